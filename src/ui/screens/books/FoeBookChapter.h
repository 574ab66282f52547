// A chapter of the foe book: one location's pages, its child objects in order. A foe spread over
// two facing pages counts once in the chapter's content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class FoeBookPage;

class FoeBookChapter : public engine::Component {
 public:
  // The quest id of the chapter's location.
  std::u16string id;
  std::vector<engine::Handle<FoeBookPage>> pages;
  int32_t contentAmount = 0;
  // The book page index at which the chapter begins; set by the controller.
  int32_t startingPageIndex = 0;

  void ReadFields(const engine::TemplateFields& f) override;
  void Awake() override;

  // Takes the child pages and counts the runs of equal, non-empty unlock ids; an empty id is
  // skipped and does not end a run.
  void CollectPages();
  [[nodiscard]] static int32_t CountContent(const std::vector<std::u16string>& unlockIds);
  // The first non-empty unlock id of the pages.
  [[nodiscard]] std::optional<std::u16string> GetLocationUnlockId() const;
};

}  // namespace glyphrun
