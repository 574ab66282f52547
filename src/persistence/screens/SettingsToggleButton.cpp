// The switch's animation on a change of state.
#include "persistence/screens/SettingsToggleButton.h"

#include "engine/TemplateFields.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Plays the switch's two animations so that the one matching isOn is drawn over the background.
// Draw compares isOn with lastState and restarts the matching animation on a difference, so a
// change made from anywhere shows at the next draw. JumpAnimation instead stops both animations on
// their last frame and records the current state as seen, which keeps the next Draw from replaying
// the change.
void ShowLastFrame(AsciiAnimation* a) {
  if (!a) return;
  a->Stop();
  if (AsciiSprite* s = a->Sprite.get()) {
    s->EnsureLoaded();
    // A sprite with 8 frames gets index 7; one without frames gets 0 rather than -1.
    s->SetFrameIndex(s->FrameCount() > 0 ? s->FrameCount() - 1 : 0);
  }
}

}  // namespace

void SettingsToggleButton::ReadFields(const engine::TemplateFields& f) {
  ToggleButton::ReadFields(f);
  backgroundPath_ = ReadPathField(f, "background");
  onPath_ = ReadPathField(f, "onAnm");
  offPath_ = ReadPathField(f, "offAnm");
}

void SettingsToggleButton::Awake() {
  ToggleButton::Awake();
  background = ResolveChild<AsciiSprite>(*this, "background", backgroundPath_);
  onAnm = ResolveChild<AsciiAnimation>(*this, "onAnm", onPath_);
  offAnm = ResolveChild<AsciiAnimation>(*this, "offAnm", offPath_);
}

void SettingsToggleButton::Start() {
  ToggleButton::Start();
  LoadSprites();
}

void SettingsToggleButton::LoadSprites() {
  if (AsciiSprite* s = background.get()) s->EnsureLoaded();
  for (AsciiAnimation* a : {onAnm.get(), offAnm.get()}) {
    if (a && a->Sprite) a->Sprite->EnsureLoaded();
  }
}

void SettingsToggleButton::JumpAnimation() {
  LoadSprites();
  ShowLastFrame(onAnm.get());
  ShowLastFrame(offAnm.get());
  lastState = isOn();
  hasChecked = true;
}

void SettingsToggleButton::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (AsciiSprite* s = background.get()) s->Draw(r, x, y);
  // lastState starts as true, so without hasChecked a switch that is on at its first draw would
  // not start its animation.
  if (isOn() != lastState || !hasChecked) {
    lastState = isOn();
    hasChecked = true;
    if (AsciiAnimation* a = isOn() ? onAnm.get() : offAnm.get()) {
      a->Stop();
      a->initialFrame = 0;
      a->Play();
    }
  }
  AsciiAnimation* shown = isOn() ? onAnm.get() : offAnm.get();
  if (shown && shown->Sprite) shown->Sprite->Draw(r, x, y);
}

}  // namespace glyphrun
