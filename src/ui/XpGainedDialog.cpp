// The experience scroll's states, its clip to the opened part and its labels.
#include "ui/XpGainedDialog.h"

#include "actors/Hero.h"
#include "actors/OuroborosWeapon.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "persistence/progress/XPController.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"
#include "ui/XPBar.h"

namespace glyphrun {

namespace {

// Plays out an experience award on an opening scroll. Setup_Pre copies the controller's level and
// amounts into the bar, Setup_Post adds the gain and enters Waiting, and UpdateTic then moves
// through FillingBar to either NoLevelUpDone or LevelUp and LevelUpDone, where input or a timeout
// closes the scroll. A level-up is detected by comparing the level copied earlier with the
// controller's current one, so Setup_Pre has to run before the award is applied. The bar advances
// in its own Update; this dialog only starts it and watches its playing flag.
void PlaySound(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id);
}

}  // namespace

void XpGainedDialog::ReadFields(const engine::TemplateFields& f) {
  ScrollBG::ReadFields(f);
  ReadStringField(f, "xpGainedLabel", xpGainedLabel);
  ReadStringField(f, "levelUpLabel", levelUpLabel);
  ReadStringField(f, "healthGainedLabel", healthGainedLabel);
  ReadStringField(f, "x3_Label", x3_Label);
  barPosX = f.Int("barPosX", barPosX);
  barPosY = f.Int("barPosY", barPosY);
  barPosXLevelUp = f.Int("barPosXLevelUp", barPosXLevelUp);
  waitingDuration = f.Int("waitingDuration", waitingDuration);
  levelUpDuration = f.Int("levelUpDuration", levelUpDuration);
  xpBarTemplate_ = engine::Utf16ToUtf8(f.String("xpBar"));
  vfxTemplate_ = engine::Utf16ToUtf8(f.String("vfxAnm"));
}

void XpGainedDialog::Awake() {
  ScrollBG::Awake();
  SetCurrentState(State::Disabled);
  // A bar that is already set is kept, and an empty template name means no bar, without an error.
  // The other methods check for a null bar, so the dialog also runs without one.
  if (xpBar || xpBarTemplate_.empty()) return;
  engine::GameObject* object = engine::Templates::Instantiate(xpBarTemplate_, &transform());
  xpBar = engine::Handle<XPBar>(object ? object->GetComponent<XPBar>() : nullptr);
  if (!xpBar) Utils::LogError("XpGainedDialog: no level bar from the template \"" + xpBarTemplate_ + "\"");
}

void XpGainedDialog::Start() {
  ScrollBG::Start();
  if (xpBar) xpBar->Load();
  // The same rule as for the bar: an effect already set or an empty name ends here quietly.
  if (vfxAnm || vfxTemplate_.empty()) return;
  engine::GameObject* object = engine::Templates::Instantiate(vfxTemplate_, &transform());
  vfxAnm = engine::Handle<AsciiAnimation>(object ? object->GetComponent<AsciiAnimation>() : nullptr);
  if (!vfxAnm) Utils::LogError("XpGainedDialog: no level-up effect from the template \"" + vfxTemplate_ + "\"");
}

void XpGainedDialog::Setup_Pre() {
  const XPController* xp = XPController::singleton();
  if (XPBar* bar = xpBar.get(); bar && xp) {
    bar->levelNumber = xp->currentLevel;
    bar->startXP = xp->currentXP;
    bar->totalXP = xp->nextXpThreshold();
    // Also clears the flag that a bar filled to the end in an earlier showing has set on itself.
    bar->isMaxLevel = xp->isMaxLevel();
  }
}

void XpGainedDialog::Setup_Post(int32_t xpGained) {
  if (XPBar* bar = xpBar.get()) {
    bar->playing = false;
    // The gain is cut at the threshold: from 80 of 100, a gain of 50 fills to 100, and the surplus
    // is not animated.
    bar->endXP = std::min(bar->startXP + xpGained, bar->totalXP);
    bar->elapsedTime = 0;
    // Needed before RefreshVisuals, since the new endXP changes the span and the fill time.
    bar->ProcomputeVariables();
    bar->RefreshVisuals();
  }
  xpGainedLabel.SetValue(Format(Te::xt(u"tid_xp_gained"), xpGained));
  const EventController* events = EventController::instance();
  // The label is emptied explicitly, so an x3 from an earlier showing does not linger.
  x3_Label.SetValue(events && events->CanPlayerSeeEvents() && events->IsEventActive(u"3xXP") ? u"x3" : u"");
  SetXpDialogState(XpDialogState::Waiting);
}

void XpGainedDialog::Show() {
  PlaySound(u"treasure_close");
  ScrollBG::Show();
}

void XpGainedDialog::Hide() {
  PlaySound(u"treasure_close");
  ScrollBG::Hide();
}

void XpGainedDialog::SetXpDialogState(XpDialogState newState) {
  currentXpDialogState = newState;
  xpDialogStateElapsedTics = 0;
  // Cleared on each change of state, so a key pressed while the bar fills does not close the
  // result that follows.
  skipBuffered = false;
  XPBar* bar = xpBar.get();
  switch (newState) {
    case XpDialogState::Waiting:
      // Puts the bar back on its normal row after an earlier level-up moved it.
      currentBarY = barPosY;
      break;
    case XpDialogState::FillingBar:
      if (bar) bar->Play();
      break;
    case XpDialogState::LevelUp:
      if (bar) {
        // From here on the bar shows the new level, and the level comparison in IsThereLevelUp no
        // longer holds.
        if (const XPController* xp = XPController::singleton()) bar->levelNumber = xp->currentLevel;
        // The cleared texts stay empty because the bar has stopped playing, and a stopped bar's
        // Step returns before refreshing them.
        bar->ClearXPValues();
      }
      if (AsciiAnimation* vfx = vfxAnm.get()) {
        // Stopped first so that a run left from an earlier level-up does not carry on.
        vfx->Stop();
        vfx->Play();
      }
      PlaySound(u"level_up");
      break;
    case XpDialogState::LevelUpDone:
      if (const GameStates* machine = GameStates::Singleton()) {
        if (Hero* hero = machine->hero.get()) hero->UpdateHitpoints();
      }
      break;
    case XpDialogState::NoLevelUpDone:
      break;
  }
}

bool XpGainedDialog::IsThereLevelUp() const {
  const XPBar* bar = xpBar.get();
  const XPController* xp = XPController::singleton();
  // The second test keeps the answer true once LevelUp has overwritten the bar's level. It relies
  // on LevelUp and LevelUpDone being ordered after NoLevelUpDone, as Draw does.
  return (bar && xp && bar->levelNumber < xp->currentLevel) ||
         currentXpDialogState > XpDialogState::NoLevelUpDone;
}

void XpGainedDialog::UpdateTic() {
  ScrollBG::UpdateTic();
  // Checked after the base tick, which may itself change the state; a disabled scroll does not
  // count tics.
  if (CurrentState() == State::Disabled) return;
  ++xpDialogStateElapsedTics;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  XPBar* bar = xpBar.get();
  switch (currentXpDialogState) {
    case XpDialogState::Waiting:
      if (xpDialogStateElapsedTics >= waitingDuration) SetXpDialogState(XpDialogState::FillingBar);
      break;
    case XpDialogState::FillingBar:
      // Skipping only moves the bar's time to its end. playing drops in the bar's next Step, so
      // the change of state usually follows on a later tic.
      if (bar && mouse && mouse->down0) bar->SkipToEnd();
      if (!bar || !bar->playing) {
        SetXpDialogState(IsThereLevelUp() ? XpDialogState::LevelUp : XpDialogState::NoLevelUpDone);
      }
      break;
    case XpDialogState::LevelUp:
      // The bar rises one row on odd tics: from row 10 to 7 it moves on tics 1, 3 and 5. Despite
      // its name, barPosXLevelUp is used as a row here.
      if (xpDialogStateElapsedTics % 2 == 1 && currentBarY > barPosXLevelUp) --currentBarY;
      if (xpDialogStateElapsedTics >= levelUpDuration) SetXpDialogState(XpDialogState::LevelUpDone);
      break;
    case XpDialogState::NoLevelUpDone:
    case XpDialogState::LevelUpDone: {
      // Input and timeout count only once the scroll is Idle; a key pressed before that in this
      // state stays buffered until then.
      if (CurrentState() != State::Idle) break;
      bool close = (mouse && mouse->up0) || skipBuffered;
      if (OuroborosWeapon::IsEnabled()) {
        const XPController* xp = XPController::singleton();
        const int32_t wait = xp && xp->isMaxLevel() ? AUTO_CLOSE_TICS_AT_MAX_LEVEL : AUTO_CLOSE_TICS;
        // Measured with the scroll's own state tics, not xpDialogStateElapsedTics, which restarts
        // with each step of the sequence.
        close = close || ElapsedStateTics() >= wait;
      }
      if (close) Hide();
      break;
    }
  }
}

void XpGainedDialog::Update() {
  using engine::KeyCode;
  if (engine::Input::GetKeyDown(KeyCode::Space) || engine::Input::GetKeyDown(KeyCode::Return) ||
      engine::Input::GetKeyDown(KeyCode::KeypadEnter)) {
    // Key presses last one frame, so they are remembered here until UpdateTic reads them.
    skipBuffered = true;
  }
}

void XpGainedDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  ScrollBG::Draw(r, offsetX, offsetY);
  if (CurrentState() == State::Disabled) return;
  const int opened = TruncateToInt(scaleX * static_cast<float>(Width));
  // Below a tenth of the width nothing is drawn; this return and the one above come before
  // PushClip, so pushes and pops stay paired.
  if (static_cast<float>(opened) < 0.1f * static_cast<float>(Width)) return;
  // With Width 40 and scaleX 0.5, 20 cells are open and m lies 10 cells past offsetX + PositionX.
  const int m = offsetX + PositionX + (Width - opened) / 2;
  AsciiRenderProcedural::Clip clip;
  clip.left = m;
  clip.right = m;
  r.PushClip(clip, true);
  if (XPBar* bar = xpBar.get()) bar->Draw(r, offsetX + barPosX, offsetY + currentBarY);
  const XpDialogState s = currentXpDialogState;
  if (s <= XpDialogState::NoLevelUpDone) {
    xpGainedLabel.Draw(r, offsetX, offsetY);
    x3_Label.Draw(r, offsetX, offsetY);
  } else {
    levelUpLabel.Draw(r, offsetX, offsetY);
    if (s == XpDialogState::LevelUpDone) healthGainedLabel.Draw(r, offsetX, offsetY);
  }
  r.PopClip();
  if (s == XpDialogState::LevelUp || s == XpDialogState::LevelUpDone) {
    // Drawn after PopClip, so the effect may reach beyond the opened part of the scroll.
    if (vfxAnm && vfxAnm->Sprite) vfxAnm->Sprite->Draw(r, offsetX, offsetY);
  }
}

}  // namespace glyphrun
