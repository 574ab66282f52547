// The difficulty rows, their pool, and the offered range.
#include "ui/screens/QuestDifficultyRow.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "ui/ScrollContainer.h"
#include "ui/screens/QuestRowStarString.h"

namespace glyphrun {

// Draws a star row and keeps the rows of both sub-menus in circulation, so that opening another
// location reuses buttons already made. A sub-menu takes its range from FirstOfferedDifficulty and
// StarStoneDifficultyCap and passes it to Rebuild, which fills the list from the pool first and
// from the template after that. The handles in rows and pool may outlive their objects, so they
// are tested before use.
void QuestDifficultyRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  QuestRowStarString::Draw(r, offsetX + PositionX + 4, offsetY + PositionY + 2, difficulty);
}

void QuestDifficultyRows::Rebuild(engine::Component& owner, ScrollContainer* list, const std::string& rowTemplate,
                                  const std::shared_ptr<Data::Quest>& quest, int32_t first, int32_t last,
                                  const std::function<void(QuestDifficultyRow*)>& onPressed) {
  if (list) list->Clear();
  // Walking backwards puts the first row on top of the pool: rows 3, 4, 5 go in as 5, 4, 3, and
  // the old 3 comes out first again.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (*it) pool.push_back(*it);
  }
  rows.clear();
  for (int32_t d = first; d <= last; ++d) {
    QuestDifficultyRow* row = nullptr;
    while (!row && !pool.empty()) {
      row = pool.back().get();
      pool.pop_back();
    }
    if (!row) {
      engine::GameObject* copy = engine::Templates::Instantiate(rowTemplate, &owner.transform());
      row = copy ? copy->GetComponent<QuestDifficultyRow>() : nullptr;
      if (!row) {
        Utils::LogError("The difficulty row template " + rowTemplate + " holds no QuestDifficultyRow.");
        return;
      }
      // A reused row keeps the callback it was made with, and the onPressed of a later Rebuild
      // reaches new rows only. The callback must therefore read quest and difficulty from the row
      // it is given.
      row->OnPressed.Subscribe(&owner, [onPressed](DialogButton* b) {
        onPressed(static_cast<QuestDifficultyRow*>(b));
      });
    }
    row->quest = quest;
    row->difficulty = d;
    if (list) {
      row->Width = list->Width;
      list->AddRow(row);
    }
    rows.emplace_back(row);
  }
}

int32_t FirstOfferedDifficulty(const Data::Quest& quest) {
  return quest.id.value_or(u"") == u"rocky_plateau" ? 5 : 3;
}

int32_t StarStoneDifficultyCap() {
  const Inventory* inventory = Inventory::singleton();
  const Item* stone = inventory ? inventory->GetFirstItemWithId(u"star_stone") : nullptr;
  // A level 2 stone gives 10.
  return stone ? 5 * stone->level : 5;
}

int TemplateHeight(const std::string& rowTemplate) {
  const engine::Template* t = rowTemplate.empty() ? nullptr : engine::Templates::Load(rowTemplate);
  if (!t || t->components.empty()) return 0;
  return t->components.front().fields.Int("Height", 0);
}

}  // namespace glyphrun
