// The location screen: the available locations as rows, one selected with the up and down
// keys and picked with confirm (the quest-selected event), and the difficulty sub-menu.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiObject.h"
#include "ui/ScrollContainer.h"
#include "ui/screens/QuestRow.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

class QuestScreen : public AsciiObject {
 public:
  // The room the tab bar centres it in.
  void ReadFields(const engine::TemplateFields& fields) override { Width = fields.Int("Width", Width); }
  using QuestPtr = std::shared_ptr<Data::Quest>;

  struct DifficultySubMenuAdvanced {
    // The quest and the difficulty chosen for offline farming.
    engine::Event<const QuestPtr&, int32_t> OnOfflineFarmSelected;
  };

  engine::Event<const QuestPtr&> OnQuestSelected;
  engine::Event<const QuestPtr&> OnQuestTimerCompleted;
  DifficultySubMenuAdvanced difficultySubMenuAdvanced;
  // Set by the quest board: the difficulty to offer for a quest instead of its own.
  std::function<int32_t(const Data::Quest&)> difficultyOverride;
  std::vector<QuestRow> rows;
  int32_t selectedRow = 0;
  // Where the saved position goes until the screen's own list is built.
  engine::Handle<ScrollContainer> scrollContainer;

  void Awake() override { scrollContainer = ScrollContainer::AddChildTo(gameObject()); }

  // Showing the screen asks nothing more of it yet: the rows are rebuilt every tic.
  void Activate() {}
  [[nodiscard]] bool IsCurrentStateIdle() const { return true; }
  [[nodiscard]] bool IsShowingDifficultySubMenu() const { return subMenuQuest_ != nullptr; }
  void ShowDifficultySubMenu(const QuestPtr& quest) { subMenuQuest_ = quest; }
  void HideDifficultySubMenu() { subMenuQuest_.reset(); }
  [[nodiscard]] bool ShouldShowMoneyHUD() const { return true; }

  // Rebuilds the rows from the available locations, then moves the selection or picks.
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void RefreshRows();
  QuestPtr subMenuQuest_;
};

}  // namespace glyphrun
