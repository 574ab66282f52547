// A drop-down list of strings built on the scroll container: closed it shows the current
// value in a 3-row frame with an arrow button; open it lists every value in the frame with
// the current one highlighted. A release outside the open list closes it (one Closing tic).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"
#include "ui/ModalFade.h"
#include "ui/ScrollContainer.h"

namespace glyphrun {

class ComboBox : public ScrollContainer {
 public:
  enum class State : int32_t { Closed = 0, Open = 1, Closing = 2 };

  engine::Handle<DialogNineSlice> border;
  engine::Handle<DialogButton> arrowButton;
  engine::Handle<DialogButton> rowPrototype;
  engine::Color highlightColor{1, 1, 1, 1};
  int maxHeight = 100;
  engine::Event<ComboBox*> OnIndexChanged;
  // Each value with one leading space, and the row button showing it.
  std::vector<std::u16string> allValues;
  std::vector<engine::Handle<DialogButton>> allButtons;
  engine::Handle<DialogButton> activeButton;
  engine::Handle<ModalFade> modalFade;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  using ScrollContainer::AddRow;
  void SetValues(const std::vector<std::u16string>& values);
  void AddRow(const std::u16string& value);
  // Also destroys the row buttons: the box made them and nothing else holds them.
  void Clear() override;
  // The rows "Row 0" to "Row 9", a layout aid.
  void DebugTestData();

  [[nodiscard]] std::u16string currentValue() const;
  [[nodiscard]] int currentIndex() const { return currentIndex_; }
  void SetCurrentIndex(int index) { currentIndex_ = index; }
  [[nodiscard]] State currentState() const { return currentState_; }
  void SetCurrentState(State state) { currentState_ = state; }
  void SetState(State newState);
  void UpdateHeight();
  [[nodiscard]] bool IsMouseOutside() const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void HandleRowPressed(DialogButton* button);

  State currentState_ = State::Closed;
  int currentIndex_ = 0;
  std::vector<engine::Subscription> rowSubscriptions_;
  engine::Subscription arrowSubscription_;
  std::string borderPath_;
  std::string arrowPath_;
  std::string prototypePath_;
};

}  // namespace glyphrun
