// The in-play choice dialog: a message with one button (buttonSingle) or two (button1,
// button2), each pressed by the pointer or by its key or input action. The buttons belong to
// whoever set the dialog up; the dialog only fires them.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/KeyCode.h"
#include "render/input/Binding.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class PlayChoiceDialog : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> button1;
  engine::Handle<DialogButton> button2;
  engine::Handle<DialogButton> buttonSingle;

  void Awake() override;
  // Key presses are caught per frame and fired on the next tic.
  void Update() override;

  void SetupText(std::u16string_view text, std::u16string_view buttonLabel, engine::KeyCode key);
  void SetupText(std::u16string_view text, std::u16string_view label1, std::u16string_view label2,
                 engine::KeyCode key1, engine::KeyCode key2);
  void SetupText(std::u16string_view text, std::u16string_view buttonLabel, Binding::Action action);
  void SetupText(std::u16string_view text, std::u16string_view label1, std::u16string_view label2,
                 Binding::Action action1, Binding::Action action2);
  [[nodiscard]] bool IsSingle() const { return single_; }

 protected:
  void UpdateIdle() override;
  void DrawContent(AsciiRenderProcedural& r, int left, int top) override;

 private:
  struct Trigger {
    engine::KeyCode key = engine::KeyCode::None;
    Binding::Action action = Binding::Action::None;
    bool pending = false;
  };
  void Setup(std::u16string_view text, bool single);

  bool single_ = true;
  Trigger triggerSingle_;
  Trigger trigger1_;
  Trigger trigger2_;
};

}  // namespace glyphrun
