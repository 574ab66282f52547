// The one entry object of each limited-time bundle id, its class, the templates of its slot and
// confirmation dialog, and where the shop screen places the slot; loads those templates.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shop/ShopData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace glyphrun {

class LimitedTimeBundleFactory {
 public:
  struct GroupedEntryData {
    std::shared_ptr<ShopData::LimitedTimeBundle> entryData;
    std::optional<std::string> slotPrefabName;
    std::optional<std::string> smallSlotPrefabName;
    std::optional<std::string> confirmationDialogPrefabName;
    bool isSlotAbove = false;
  };
  // The new instance of the slot template (the screen takes its slot component), whether the
  // narrow variant was chosen, and whether the slot goes above the rows.
  using SlotCallback = std::function<void(engine::GameObject* slot, bool isSmall, bool isSlotAbove)>;
  using DialogCallback = std::function<void(engine::GameObject* dialog)>;

  // The text holds "limitedDays" or "isEventBundle".
  [[nodiscard]] static bool IsLimitedTimeBundleEntryData(std::u16string_view sjson);
  // The object of the text's "id"; the caller parses the text into it.
  [[nodiscard]] static std::shared_ptr<ShopData::LimitedTimeBundle> InstantiateEntryData(std::u16string_view sjson);
  [[nodiscard]] static const GroupedEntryData& GetEntryData(std::u16string_view id);
  [[nodiscard]] static std::optional<std::string> GetSlotPrefabName(std::u16string_view id);
  // The game's grid is less than 81 cells wide.
  [[nodiscard]] static bool IsSmallSlot();
  [[nodiscard]] static bool SupportsSmallSlot(std::u16string_view id);
  [[nodiscard]] static bool IsSlotAbove(std::u16string_view id);
  [[nodiscard]] static std::optional<std::string> GetConfirmationDialogPrefabName(std::u16string_view id);
  // Where a table name's template lives.
  [[nodiscard]] static std::string PrefabPath(const std::string& name) { return "UI/Shops/Bundles/" + name; }
  static void Preload(std::u16string_view id);
  static void InstantiateSlot(std::u16string_view id, engine::Transform* parent, SlotCallback callback);
  static void InstantiateConfirmationDialog(std::u16string_view id, engine::Transform* parent, DialogCallback callback);
  // Every object made so far (the bundles controller's clearing walks them).
  [[nodiscard]] static const std::map<std::u16string, GroupedEntryData, std::less<>>& AllEntries() { return entriesData_; }
  // Forgets every object (tests).
  static void Reset() { entriesData_.clear(); }

 private:
  [[nodiscard]] static GroupedEntryData PopulateData(std::u16string_view id);
  static inline std::map<std::u16string, GroupedEntryData, std::less<>> entriesData_;
};

}  // namespace glyphrun
