// The hidden replacement items that a reroll at the maximum level may turn an item into, by
// element, from a release date on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "items/ItemData.h"

namespace glyphrun {

class HiddenMaxLevelAbilities : public engine::Component {
 public:
  struct KeyValuePair {
    ItemData::Element element = ItemData::Element::Stone;
    std::string prefab;
  };

  std::u16string releaseDate = u"20250206";
  std::vector<KeyValuePair> replacementPrefabs;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override { releaseDate_ = ParseReleaseDate(releaseDate); }
  // Eight digits read as year, month, day; the other date forms of records too. A text that
  // does not read logs an error and gives the default date.
  [[nodiscard]] static engine::DateTime ParseReleaseDate(std::u16string_view text);
  [[nodiscard]] bool IsReleased() const;
  // The template of the first entry for that element; empty when there is none.
  [[nodiscard]] std::string GetPrefabForElement(ItemData::Element element) const;

 private:
  engine::DateTime releaseDate_ = engine::DateTime::FromParts(2025, 2, 6);
};

}  // namespace glyphrun
