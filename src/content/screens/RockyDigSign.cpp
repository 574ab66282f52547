// When the dig sign shows, and the arrow drawn over the label's first cell.
#include "content/screens/RockyDigSign.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "game/level/Level.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void RockyDigSign::ReadFields(const engine::TemplateFields& fields) {
  if (fields.Has("label")) label.ReadFields(fields.Record("label"));
}

void RockyDigSign::Awake() {
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  if (AsciiSprite* sprite = mySprite.get())
    draw_ = sprite->OnDraw.Subscribe(
        this, [this](AsciiSprite& s, AsciiRenderProcedural& r, int x, int y) { HandleDraw(s, r, x, y); });
}

void RockyDigSign::OnDestroy() {
  // The exchange leaves draw_ empty while its old value is unsubscribed. With the sprite already
  // gone, there is no event to leave.
  if (AsciiSprite* sprite = mySprite.get()) sprite->OnDraw.Unsubscribe(std::exchange(draw_, {}));
}

void RockyDigSign::HandleDraw(AsciiSprite& /*sprite*/, AsciiRenderProcedural& r, int x, int y) {
  const Level* run = ActorRun::TheLevel();
  if (!run || run->gameTime() < SHOW_FROM_TIC) return;
  const double now = engine::Clock::Get().RealtimeSinceStartup();
  // The fraction of the running second decides the blink: at 12.3 s it is 0.3 and the label is
  // drawn, at 12.7 s it is 0.7 and nothing is.
  const double fraction = std::clamp(now - std::floor(now), 0.0, 1.0);
  if (fraction >= 0.5) return;
  if (const Hero* hero = ActorRun::TheHero()) {
    // A prefix test, so every weapon id that begins with "shovel" hides the sign.
    if (const Weapon* right = hero->RightHand(); right && right->id.starts_with(u"shovel")) return;
  }
  label.Draw(r, x, y - 3);
  // The label has to be drawn first, because the arrow overwrites its first cell. When Map gives a
  // negative number for the arrow, the cell takes CLEAR and carries the character in unicodeValue
  // instead.
  if (AsciiCellProcedural* cell = r.GetCell(x, y - 3)) {
    const int glyph = SpecialSymbols::Map(ARROW);
    cell->SetValue(glyph >= 0 ? glyph : SpecialSymbols::CLEAR, label.color);
    cell->unicodeValue = glyph >= 0 ? 0 : ARROW;
  }
}

}  // namespace glyphrun
