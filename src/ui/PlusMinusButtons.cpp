// The plus and minus pair: presses, keys, repeats and drawing.
#include "ui/PlusMinusButtons.h"

#include <array>
#include <climits>

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using engine::KeyCode;
// Turns presses on a plus and a minus button, or on their keys, into FireOnPlus and FireOnMinus
// calls that repeat while held. BeginPlus and BeginMinus fire at once and start a countdown, which
// Step runs down on each tic before firing again. LateUpdate samples the keys that Step relies on.
// While showing is false no press or repeat fires, and Draw shows only the slide-out.
constexpr std::array<KeyCode, 4> PLUS_KEYS{KeyCode::Plus, KeyCode::Equals, KeyCode::KeypadPlus,
                                           KeyCode::UpArrow};
constexpr std::array<KeyCode, 3> MINUS_KEYS{KeyCode::Minus, KeyCode::KeypadMinus, KeyCode::DownArrow};

template <size_t N>
bool AnyDown(const std::array<KeyCode, N>& keys) {
  for (KeyCode k : keys) {
    if (engine::Input::GetKeyDown(k)) return true;
  }
  return false;
}

// LateUpdate starts a press with AnyDown and keeps its repeat alive with AnyHeld.
template <size_t N>
bool AnyHeld(const std::array<KeyCode, N>& keys) {
  for (KeyCode k : keys) {
    if (engine::Input::GetKey(k)) return true;
  }
  return false;
}

bool On(const DialogButton* b) {
  return b && b->enabled();
}

void PlayClick() {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"click");
}

void Restart(AsciiAnimation* animation) {
  if (!animation) return;
  animation->Stop();
  animation->Play();
}

}  // namespace

void PlusMinusButtons::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  inPath_ = ReadPathField(f, "inAnm");
  outPath_ = ReadPathField(f, "outAnm");
  plusPath_ = ReadPathField(f, "plusButton");
  minusPath_ = ReadPathField(f, "minusButton");
  ReadColorField(f, "labelColorEnabled", labelColorEnabled);
  ReadColorField(f, "labelColorDisabled", labelColorDisabled);
  repeatFrameSkip_ = f.Int("repeatFrameSkip", repeatFrameSkip_);
}

void PlusMinusButtons::Awake() {
  if (!inAnm) inAnm = ResolveChild<AsciiAnimation>(*this, "inAnm", inPath_);
  if (!outAnm) outAnm = ResolveChild<AsciiAnimation>(*this, "outAnm", outPath_);
  if (!plusButton) plusButton = ResolveChild<DialogButton>(*this, "plusButton", plusPath_);
  if (!minusButton) minusButton = ResolveChild<DialogButton>(*this, "minusButton", minusPath_);
  if (DialogButton* plus = plusButton.get()) {
    // The click sounds only for presses that arrive through the button's OnDown; LateUpdate calls
    // BeginPlus directly. The test mirrors the one in BeginPlus, so a refused press stays silent.
    plus->OnDown.Subscribe(this, [this](DialogButton*) {
      if (showing && On(plusButton.get())) PlayClick();
      BeginPlus();
    });
  }
  if (DialogButton* minus = minusButton.get()) {
    minus->OnDown.Subscribe(this, [this](DialogButton*) {
      if (showing && On(minusButton.get())) PlayClick();
      BeginMinus();
    });
  }
}

void PlusMinusButtons::Show() {
  showing = true;
  Restart(inAnm.get());
}

void PlusMinusButtons::Hide() {
  // A second Hide must not replay the slide-out. Show has no such test, so calling it again
  // restarts the slide-in.
  if (!showing) return;
  showing = false;
  Restart(outAnm.get());
}

void PlusMinusButtons::BeginPlus() {
  if (!showing || !On(plusButton.get())) return;
  // The argument is false for the press itself and true for the repeats from Step.
  FireOnPlus(false);
  plusEngaged = true;
  plusRepeatCountdown = repeatTicDelay;
}

void PlusMinusButtons::BeginMinus() {
  if (!showing || !On(minusButton.get())) return;
  FireOnMinus(false);
  minusEngaged = true;
  minusRepeatCountdown = repeatTicDelay;
}

void PlusMinusButtons::LateUpdate() {
  if (!showing) return;
  // If keys of both kinds go down together, plus wins and the minus press is not begun.
  if (AnyDown(PLUS_KEYS)) {
    BeginPlus();
  } else if (AnyDown(MINUS_KEYS)) {
    BeginMinus();
  }
  // Left as they were while hidden, which does no harm because Step checks showing before it uses
  // them.
  isPlusKeyDown = AnyHeld(PLUS_KEYS);
  isMinusKeyDown = AnyHeld(MINUS_KEYS);
}

void PlusMinusButtons::Step(DialogButton* button, bool& engaged, int& countdown, bool keyHeld, bool plus) {
  // Comes before the engaged test, so a press begun inside this call already uses up one tic of
  // its countdown.
  if (showing && On(button)) button->UpdateTic();
  if (!engaged) return;
  const int was = countdown;
  // Without a frame skip the countdown keeps falling below zero while held; the bound stops it
  // from overflowing.
  if (countdown > INT_MIN) --countdown;
  // Tests the value before the decrement: a countdown of 3 lets three steps pass and acts on the
  // fourth.
  if (was > 0) return;
  // A skip of 2 gives a repeat on every third tic; 0 leaves the countdown spent, so each tic
  // repeats.
  if (repeatFrameSkip_ > 0) countdown = repeatFrameSkip_;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  // Asked only when the countdown has run out, so a release is noticed at the next due repeat and
  // not at once. Mouse or key is enough, whichever began the press. On has to come first because
  // it also rules out a null button.
  const bool held =
      showing && On(button) && ((mouse && mouse->isDown0 && button->IsMouseInside()) || keyHeld);
  if (!held) {
    engaged = false;
    return;
  }
  if (plus) {
    FireOnPlus(true);
  } else {
    FireOnMinus(true);
  }
}

void PlusMinusButtons::UpdateTic() {
  Step(minusButton.get(), minusEngaged, minusRepeatCountdown, isMinusKeyDown, false);
  Step(plusButton.get(), plusEngaged, plusRepeatCountdown, isPlusKeyDown, true);
}

void PlusMinusButtons::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (!showing) {
    if (AsciiAnimation* out = outAnm.get()) {
      if (AsciiSprite* sprite = out->Sprite.get()) sprite->Draw(r, x, y);
    }
    return;
  }
  if (AsciiAnimation* in = inAnm.get()) {
    AsciiSprite* sprite = in->Sprite.get();
    if (sprite) sprite->Draw(r, x, y);
    // The buttons appear once the slide-in has shown its first four frames.
    if (sprite && sprite->GetFrameIndex() < 4) return;
  }
  DialogButton* minus = minusButton.get();
  DialogButton* plus = plusButton.get();
  // Puts the glyph at the button's middle: a button 5 wide at PositionX 2 gets it in column x + 4.
  // The colour follows isDisabledState.
  auto sign = [&](DialogButton* b, int glyph) {
    if (!b) return;
    const engine::Color& c = b->isDisabledState() ? labelColorDisabled : labelColorEnabled;
    r.SetCell(x + b->PositionX + b->Width / 2, y + b->PositionY + b->Height / 2, glyph, c);
  };
  // The signs are set for any button that exists, while the buttons themselves are drawn only when
  // enabled.
  sign(plus, 43);
  sign(minus, 45);
  if (On(minus)) minus->Draw(r, x, y);
  if (On(plus)) plus->Draw(r, x, y);
  // Drawn a second time after plus, so an activated minus ends up on top where the two overlap.
  if (On(minus) && minus->activated()) minus->Draw(r, x, y);
}

}  // namespace glyphrun
