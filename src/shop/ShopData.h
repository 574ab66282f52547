// A shop's definition as the game reads it so far: its name and icon, its pools of entry ids
// (the permutable entries) and its entries with their requirements; and a bundle's record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glyphrun {

struct ShopData {
  // A limited-time bundle: its title and icon, and the items it grants with their counts.
  struct LimitedTimeBundle {
    struct Data {
      std::u16string title;
      std::u16string iconId;
    } data;
    std::vector<std::pair<std::u16string, int32_t>> items;
    [[nodiscard]] const std::vector<std::pair<std::u16string, int32_t>>& GetItems() const { return items; }
  };

  // A named pool of entry ids.
  struct PermutableEntry {
    std::u16string id;
    std::vector<std::u16string> entries;
    [[nodiscard]] static PermutableEntry FromString(std::u16string_view sjson);
  };

  // One offer. Read with the short keys when the record has "abb", else with the long keys.
  struct Entry {
    std::u16string id;
    std::optional<std::u16string> itemId;
    std::optional<std::u16string> requiresFlag;
    std::optional<std::u16string> requiresItem;
    // What a slot shows: a text id, treasure kinds, an icon path, and the copies on offer.
    std::u16string title;
    std::vector<std::u16string> treasures;
    std::u16string iconId;
    int32_t copies = 0;

    [[nodiscard]] static Entry FromString(std::u16string_view sjson);
    // The flag when one is named (the item is then not looked at), else the item, else true.
    [[nodiscard]] bool EvaluateRequirements() const;
  };

  std::u16string id;
  std::u16string name;
  std::u16string iconId;
  std::vector<PermutableEntry> permutableEntries;
  std::vector<Entry> entries;
  // By id, the first record of each id (later ones are logged and left out).
  std::map<std::u16string, const PermutableEntry*, std::less<>> permutableEntriesDict;
  std::map<std::u16string, const Entry*, std::less<>> entriesDict;

  ShopData() = default;
  // The tables point into the arrays, so a copy rebuilds them.
  ShopData(const ShopData& other);
  ShopData& operator=(const ShopData& other);

  [[nodiscard]] static ShopData FromString(std::u16string_view sjson);

 private:
  void FillTables(const std::vector<std::u16string>* permutableTexts = nullptr,
                  const std::vector<std::u16string>* entryTexts = nullptr);
};

}  // namespace glyphrun
