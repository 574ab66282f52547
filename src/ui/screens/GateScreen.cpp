// The gate screen's picture, lock, taps and the opening's white-out.
#include "ui/screens/GateScreen.h"

#include <cstdlib>

#include "content/BronzeGateLooseStone.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AnalyticsMacros.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = GateScreen::State;

// Takes a gate's picture from idle through its opening and white-out to done. SetGateData loads
// the picture and enters Idle; a tap on the lock starts Opening when CanOpen allows it, and
// UpdateTic then waits for the animation and a timer before raising the open event. Escape ends in
// Back with an event of its own. Draw centres the picture on the grid and keeps that grid, by
// which UpdateTic places the taps.
void PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id, true);
}

}  // namespace

void GateScreen::ReadFields(const engine::TemplateFields& f) {
  lockTapAreaWidth = f.Int("lockTapAreaWidth", lockTapAreaWidth);
  lockTapAreaHeight = f.Int("lockTapAreaHeight", lockTapAreaHeight);
  whiteOutTicDuration = f.Int("whiteOutTicDuration", whiteOutTicDuration);
  looseStonePath_ = ReadPathField(f, "looseStone");
}

void GateScreen::Awake() {
  looseStone = ResolveChild<BronzeGateLooseStone>(*this, "looseStone", looseStonePath_);
}

void GateScreen::Update() {
  if (currentState == S::Idle && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    // The event comes before the change of state, so listeners still find the screen idle, and a
    // state they set is replaced by Back.
    FireOnEscape();
    SetState(S::Back);
  }
}

void GateScreen::SetGateData(std::shared_ptr<GateData> gate) {
  gateData_ = std::move(gate);
  LoadBackground();
  // Comes after loading, because entering Idle stops the new picture's animation.
  SetState(S::Idle);
}

void GateScreen::LoadBackground() {
  // The old picture and its handles go before the gate is checked, so a null gate leaves nothing
  // of the last one behind.
  if (engine::GameObject* old = backgroundObject_.get()) engine::World::Get().Destroy(old);
  backgroundObject_ = {};
  background = {};
  pictureStone_ = {};
  if (!gateData_) return;
  engine::GameObject* picture =
      gateData_->background.empty()
          ? nullptr
          : Utils::InstantiatePrefab("Quests/" + engine::Utf16ToUtf8(gateData_->background));
  AsciiAnimation* animation = picture ? picture->GetComponent<AsciiAnimation>() : nullptr;
  if (picture) {
    backgroundObject_ = picture->handle();
    picture->transform().SetParent(&transform(), false);
    pictureStone_ =
        engine::Handle<BronzeGateLooseStone>(picture->GetComponentInChildren<BronzeGateLooseStone>(true));
  }
  if (animation) {
    background = engine::Handle<AsciiAnimation>(animation);
    if (animation->Sprite) animation->Sprite->Load();
  } else {
    // Reached for an empty background name, a picture that could not be made and one without an
    // animation. The gate stays usable: its opening goes straight on to the white-out.
    Utils::LogError(u"Could not load background for Gate " + gateData_->id);
  }
}

BronzeGateLooseStone* GateScreen::Stone() const {
  if (BronzeGateLooseStone* own = pictureStone_.get()) return own;
  return looseStone.get();
}

bool GateScreen::CanOpen() const {
  if (!gateData_) return true;
  for (const std::u16string& requirement : gateData_->unlockRequires) {
    // Each requirement may be met by a progress flag or by an item of that id, and one unmet is
    // enough to bar the gate; an empty list bars nothing.
    if (!ProgressFlags::GetFlag(requirement) && !Inventory::HasItemById(requirement)) return false;
  }
  return true;
}

// Entry effects run even when the state is set to the one it already has, and the tic count starts
// again.
void GateScreen::SetState(State newState) {
  switch (newState) {
    case S::Opening:
      if (AsciiMouse* mouse = AsciiMouse::singleton) mouse->Hide();
      if (AsciiAnimation* a = background.get()) a->Play();
      break;
    case S::Idle:
      if (AsciiAnimation* a = background.get()) a->Stop();
      if (AmbianceController* ambience = AmbianceController::singleton())
        ambience->AddAmbient(u"ambient_bronze_gate");
      AnalyticsMacros::ExamineBronzeGate();
      break;
    default:
      break;
  }
  stateElapsedTics = 0;
  previousState = currentState;
  currentState = newState;
}

void GateScreen::UpdateTic() {
  ++stateElapsedTics;
  switch (currentState) {
    case S::Idle: {
      const AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
      const int cx = grid ? grid->width / 2 : 0;
      const int cy = grid ? grid->height / 2 : 0;
      const bool located = gateData_ && background;
      // The lock's position is an offset from the grid's centre; without a gate or a picture the
      // centre itself is the lock.
      const int lx = located ? cx + gateData_->lockX : cx;
      const int ly = located ? cy + gateData_->lockY : cy;
      const AsciiMouse* mouse = AsciiMouse::singleton;
      const bool down = mouse && mouse->down0;
      // The sizes reach out to each side: 5 and 3 accept 11 columns by 7 rows around the lock.
      if (down && std::abs(mouse->x - lx) <= lockTapAreaWidth &&
          std::abs(mouse->y - ly) <= lockTapAreaHeight) {
        if (CanOpen()) {
          PlaySfx(u"wand_drop");
          SetState(S::Opening);
          AnalyticsMacros::BronzeGateOpened();
        } else {
          if (gateData_) PlaySfx(gateData_->lockedSfx);
          FireOnCannotOpen();
        }
      } else if (down && std::abs(mouse->x - cx) <= 12 && std::abs(mouse->y - cy) <= 12) {
        PlaySfx(u"metal_drop");
      } else if (BronzeGateLooseStone* stone = Stone()) {
        // The loose stone gets its tic only when no tap has hit the lock or the gate.
        stone->UpdateTic();
      }
      break;
    }
    case S::Opening:
      // Without a picture there is nothing to wait for.
      if (!background || !background->Playing()) SetState(S::WhiteOut);
      break;
    case S::WhiteOut:
      // The count is raised before this test, so a duration of 30 ends on the 30th tic after
      // entry.
      if (stateElapsedTics >= whiteOutTicDuration) {
        SetState(S::Done);
        // Done is set first here, so a listener that sets another state, or another gate, is not
        // overruled.
        FireOnOpen();
      }
      break;
    case S::Done:
    case S::Back:
      break;
  }
}

void GateScreen::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  lastGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  const int cx = r.width / 2;
  const int cy = r.height / 2;
  if (AsciiAnimation* a = background.get(); a && a->Sprite) a->Sprite->Draw(r, cx, cy);
  BronzeGateLooseStone* stone = Stone();
  if (!stone) return;
  // The stone stays for the first 101 tics of the opening, then is gone through the white-out and
  // the Done that follows it; a Done set from another state still shows it.
  const bool shown = currentState == S::Idle || currentState == S::Back ||
                     (currentState == S::Opening && stateElapsedTics <= 101) ||
                     (currentState == S::Done && previousState != S::WhiteOut);
  if (shown) stone->Draw(r, cx, cy);
}

}  // namespace glyphrun
