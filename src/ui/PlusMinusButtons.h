// A pair of plus and minus buttons that repeat while held: once at the press, then after a
// countdown of repeatTicDelay tics every repeatFrameSkip + 1 tics, as long as the pointer holds
// the button or its key is held. Plus keys: + = keypad + and up; minus keys: - keypad - down.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiObject.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class AsciiAnimation;

class PlusMinusButtons : public AsciiObject {
 public:
  static constexpr int repeatTicDelay = 4;
  // (sender, true for a repeat)
  using StepEvent = engine::Event<PlusMinusButtons*, bool>;

  engine::Handle<AsciiAnimation> inAnm;
  engine::Handle<AsciiAnimation> outAnm;
  engine::Handle<DialogButton> plusButton;
  engine::Handle<DialogButton> minusButton;
  engine::Color labelColorEnabled{1, 1, 1, 1};
  engine::Color labelColorDisabled{0.5f, 0.5f, 0.5f, 1};
  StepEvent OnPlus;
  StepEvent OnMinus;
  bool showing = false;
  bool plusEngaged = false;
  bool minusEngaged = false;
  int plusRepeatCountdown = 0;
  int minusRepeatCountdown = 0;
  bool isPlusKeyDown = false;
  bool isMinusKeyDown = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Keys, once per frame (after the state machine's frame, like the buttons).
  void LateUpdate() override;

  [[nodiscard]] int repeatFrameSkip() const { return repeatFrameSkip_; }
  void SetRepeatFrameSkip(int value) { repeatFrameSkip_ = value; }

  void Show();
  void Hide();
  void BeginPlus();
  void BeginMinus();
  void FireOnPlus(bool isRepeating) { OnPlus.Raise(this, isRepeating); }
  void FireOnMinus(bool isRepeating) { OnMinus.Raise(this, isRepeating); }

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  // One button's tic and its repeats while engaged.
  void Step(DialogButton* button, bool& engaged, int& countdown, bool keyHeld, bool plus);

  int repeatFrameSkip_ = 0;
  std::string inPath_;
  std::string outPath_;
  std::string plusPath_;
  std::string minusPath_;
};

}  // namespace glyphrun
