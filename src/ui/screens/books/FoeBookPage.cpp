// The page's elements.
#include "ui/screens/books/FoeBookPage.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/screens/books/FoeBookPageElement.h"

namespace glyphrun {

// Gathers the elements from the page's direct children on the first call and returns that same
// list afterwards, so children added later are not picked up; children without an element are
// skipped.
const std::vector<engine::Handle<FoeBookPageElement>>& FoeBookPage::GetElements() {
  if (elementsFound_) return elements_;
  elementsFound_ = true;
  const engine::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    if (auto* element = self.GetChild(i).gameObject().GetComponent<FoeBookPageElement>())
      elements_.emplace_back(element);
  }
  return elements_;
}

}  // namespace glyphrun
