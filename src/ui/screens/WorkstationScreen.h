// The workstation tab: its state (normal or one of the stone and talent views), and the same
// quest-selected and timer events as the location screen.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/ScrollContainer.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

class WorkstationScreen : public AsciiObject {
 public:
  // The room the tab bar centres it in.
  void ReadFields(const engine::TemplateFields& fields) override { Width = fields.Int("Width", Width); }
  enum class State : int32_t { Normal = 0, FissureStone = 3, TriskelionStone = 4, TalentTree = 7 };
  using QuestPtr = std::shared_ptr<Data::Quest>;

  State currentState = State::Normal;
  // Where the saved position goes until the screen's own list is built.
  engine::Handle<ScrollContainer> scrollContainer;

  void Awake() override { scrollContainer = ScrollContainer::AddChildTo(gameObject()); }
  engine::Event<const QuestPtr&> OnQuestSelected;
  engine::Event<const QuestPtr&> OnQuestTimerCompleted;

  void SetState(State state) { currentState = state; }
  void Activate() { currentState = State::Normal; }
  [[nodiscard]] bool ShouldDrawMoneyHUD() const { return true; }
  [[nodiscard]] int32_t GetStateNumericRepresentation() const { return static_cast<int32_t>(currentState); }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    GridText::Write(r, offsetX + 2, offsetY, u"Workstation", ColorConstants::white);
  }
};

}  // namespace glyphrun
