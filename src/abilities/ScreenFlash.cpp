// The fading grid flash of the staffs and wands.
#include "abilities/ScreenFlash.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "engine/Time.h"
#include "foundation/AdditionalSettings.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

// Pulls the cells of the game's grid towards one colour by a strength that changes each frame.
// Start resets the strength and registers the owner's effect, dropping an entry left on a
// different grid. The grid's calls then reach Apply, which blends with the present strength before
// lowering it, so the first frame uses the starting value. Stop, or the end test in Apply, takes
// the entry off again.
void ScreenFlash::Start(IPostAsciiRendererEffect& effect) {
  _flashPercent = flashPercent;
  AsciiRenderProcedural* r = ActorRun::TheRenderer();
  if (!r) return;
  if (AsciiRenderProcedural* old = renderer_.get(); old && old != r) old->RemovePostEffect(&effect);
  renderer_ = engine::Handle<AsciiRenderProcedural>(r);
  r->AddPostEffect(&effect);
  registered_ = true;
}

void ScreenFlash::Stop(IPostAsciiRendererEffect& effect) {
  if (AsciiRenderProcedural* r = renderer_.get()) r->RemovePostEffect(&effect);
  renderer_ = {};
  registered_ = false;
}

engine::Color ScreenFlash::Target() const {
  if (AdditionalSettings::isScreenFlash()) return flashColour;
  return settingOffColour ? *settingOffColour : flashColour * settingOffScale;
}

// At the default speed of 2.5 a strength of 1 is used up after 0.4 seconds.
void ScreenFlash::Apply(AsciiRenderProcedural& r, IPostAsciiRendererEffect& effect) {
  // A flash ends once faded, and as soon as the game is no longer in play.
  if ((_flashPercent <= 0 && !keepWhileDark) ||
      static_cast<int>(ActorRun::State()) < static_cast<int>(GameStateId::Playing)) {
    r.RemovePostEffect(&effect);
    if (renderer_.get() == &r) {
      renderer_ = {};
      registered_ = false;
    }
  } else {
    const engine::Color target = Target();
    // A strength outside 0 to 1 would overshoot the target colour or push cells away from it.
    const float t = std::clamp(_flashPercent, 0.0f, 1.0f);
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        AsciiCellProcedural* cell = r.GetCell(x, y, true);
        if (!cell) continue;
        const engine::Color fg = cell->GetForeground();
        const engine::Color bg = cell->GetBackground();
        cell->SetForeground(fg + (target - fg) * t);
        cell->SetBackground(bg + (target - bg) * t);
      }
    }
  }
  _flashPercent -= engine::Time::deltaTime() * flashSpeed;
}

}  // namespace glyphrun
