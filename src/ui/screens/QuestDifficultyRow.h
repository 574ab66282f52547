// A row of a star difficulty sub-menu: a button for one difficulty of a location, with its
// stars; and the pooled list of such rows that both sub-menus keep.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class ScrollContainer;

namespace Data {
struct Quest;
}

class QuestDifficultyRow : public DialogButton {
 public:
  std::shared_ptr<Data::Quest> quest;
  int32_t difficulty = 0;

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

// The rows of one sub-menu in display order, and the spare ones kept for reuse.
class QuestDifficultyRows {
 public:
  std::vector<engine::Handle<QuestDifficultyRow>> rows;
  std::vector<engine::Handle<QuestDifficultyRow>> pool;

  // Every row back to the pool and out of the list; then one row per difficulty from first to
  // last (none when last < first), made from the template when the pool is empty, with the
  // press handler subscribed once at making.
  void Rebuild(engine::Component& owner, ScrollContainer* list, const std::string& rowTemplate,
               const std::shared_ptr<Data::Quest>& quest, int32_t first, int32_t last,
               const std::function<void(QuestDifficultyRow*)>& onPressed);
};

// The first difficulty a sub-menu offers (rocky plateau starts at 5) and the cap a star stone
// sets (5 without one).
[[nodiscard]] int32_t FirstOfferedDifficulty(const Data::Quest& quest);
[[nodiscard]] int32_t StarStoneDifficultyCap();
// The Height a row template gives its main component (0 when it gives none).
[[nodiscard]] int TemplateHeight(const std::string& rowTemplate);

}  // namespace glyphrun
