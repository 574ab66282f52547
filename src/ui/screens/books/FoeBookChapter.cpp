// The chapter's pages and its content count.
#include "ui/screens/books/FoeBookChapter.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "ui/screens/books/FoeBookPage.h"

namespace glyphrun {

// Gathers the page components of the direct children in child order, then derives the content
// count from their unlock ids, so CollectPages must run again if the children change.
void FoeBookChapter::ReadFields(const engine::TemplateFields& f) { id = f.String("id"); }

void FoeBookChapter::Awake() { CollectPages(); }

void FoeBookChapter::CollectPages() {
  pages.clear();
  std::vector<std::u16string> ids;
  const engine::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    FoeBookPage* page = self.GetChild(i).gameObject().GetComponent<FoeBookPage>();
    if (!page) continue;
    pages.emplace_back(page);
    ids.push_back(page->unlockId);
  }
  contentAmount = CountContent(ids);
}

int32_t FoeBookChapter::CountContent(const std::vector<std::u16string>& unlockIds) {
  int32_t runs = 0;
  const std::u16string* last = nullptr;
  for (const std::u16string& unlockId : unlockIds) {
    if (unlockId.empty()) continue;
    // The ids "a", "", "a", "b", "a" give 3: the blank leaves last untouched, while the final "a"
    // starts a new run after "b".
    if (!last || *last != unlockId) ++runs;
    last = &unlockId;
  }
  return runs;
}

std::optional<std::u16string> FoeBookChapter::GetLocationUnlockId() const {
  for (const engine::Handle<FoeBookPage>& page : pages) {
    if (page && !page->unlockId.empty()) return page->unlockId;
  }
  return std::nullopt;
}

}  // namespace glyphrun
