// The location rows, the selection and the pick.
#include "ui/screens/QuestScreen.h"

#include <algorithm>

#include "foundation/Te.h"
#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

void QuestScreen::RefreshRows() {
  std::vector<QuestRow> fresh;
  if (const QuestController* quests = QuestController::singleton()) {
    for (const QuestPtr& quest : quests->AvailableQuests()) {
      if (!quest || quest->workstation) continue;
      QuestRow row;
      row.questData = quest;
      row.shownStarDifficulty = quests->GetStarDifficultyForQuest(quest->id.value_or(u""));
      for (const QuestRow& old : rows) {
        if (old.questData == quest) row.shownStarDifficulty = old.shownStarDifficulty;
      }
      fresh.push_back(std::move(row));
    }
  }
  rows = std::move(fresh);
  selectedRow = rows.empty() ? 0 : std::clamp(selectedRow, 0, static_cast<int32_t>(rows.size()) - 1);
}

void QuestScreen::UpdateTic() {
  RefreshRows();
  if (rows.empty()) return;
  if (MenuKeys::Take(MenuKeys::Key::Up)) selectedRow = std::max(0, selectedRow - 1);
  if (MenuKeys::Take(MenuKeys::Key::Down)) {
    selectedRow = std::min(static_cast<int32_t>(rows.size()) - 1, selectedRow + 1);
  }
  if (MenuKeys::Take(MenuKeys::Key::Confirm)) {
    const QuestPtr quest = rows[static_cast<size_t>(selectedRow)].questData;
    OnQuestSelected.Raise(quest);
  }
}

void QuestScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  GridText::Write(r, offsetX, offsetY + 1, u"Locations", ColorConstants::white);
  for (size_t i = 0; i < rows.size(); ++i) {
    const Data::Quest& quest = *rows[i].questData;
    const std::u16string name = Te::xt(quest.Name().value_or(quest.id.value_or(u"")), true);
    const bool selected = static_cast<int32_t>(i) == selectedRow;
    const int y = offsetY + 3 + static_cast<int>(i);
    GridText::Write(r, offsetX, y, selected ? u">" : u" ", ColorConstants::yellow);
    GridText::Write(r, offsetX + 2, y, name, selected ? ColorConstants::white : ColorConstants::grey);
  }
}

}  // namespace glyphrun
