// One active objective inside the event's quest-board row: title, description, points, and a
// progress bar with an info button or, once complete, a claim button. It unfolds from its
// centre, folds from its edges and slides to its place; the animation state lives in the
// objective, so a row rebuilt for the same objective carries on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "events/EventObjectiveBase.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class DialogButton;
class FilledProgressBar;

class EventObjectiveRow : public AsciiObject {
 public:
  using State = EventObjectiveBase::RowState;
  static constexpr int32_t UNFOLD_TICS = 60;

  AsciiString title;
  AsciiMultiColorTextBox description;
  AsciiString pointsLabel;
  engine::Handle<FilledProgressBar> progressBar;
  engine::Handle<DialogButton> claimButton;
  engine::Handle<DialogButton> infoButton;
  engine::Event<EventObjectiveRow*> OnClaimed;
  engine::Event<const std::u16string&, const std::u16string&> OnExtraInfo;
  EventObjectiveBase* objData = nullptr;
  float f_posY = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void Setup(EventObjectiveBase* objective);
  void UpdateDescription();
  [[nodiscard]] State currentState() const { return objData ? objData->state : State::Hidden; }
  [[nodiscard]] int32_t stateElapsedTics() const { return objData ? objData->elapsedTics : 0; }
  void SetState(State state);
  void Idle() { SetState(State::Idle); }
  void Expand(int32_t delay);
  void Collapse() { SetState(State::Collapsing); }
  [[nodiscard]] bool IsExpanding() const { return currentState() == State::Expanding; }
  [[nodiscard]] bool IsCollapsing() const { return currentState() == State::Collapsing; }
  [[nodiscard]] bool IsHidden() const { return currentState() == State::Hidden; }
  [[nodiscard]] bool IsClaimEnabled() const;

  // The first clipped column on each side while unfolding and folding, at e tics.
  [[nodiscard]] static int UnfoldInset(int width, int32_t e);
  [[nodiscard]] static int FoldInset(int32_t e);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string progressPath_, claimPath_, infoPath_;
  bool hasTitle_ = false;
};

}  // namespace glyphrun
