// The craft book: a booklet of the anvil's recipes, one craft page a spread. A recipe shows in
// full once crafted, as its result and two question marks while only the result is owned, else
// not at all. It keeps the crafted recipes ("craft_book" in the progress data).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/screens/books/BaseBookScreen.h"

namespace glyphrun {

class AsciiSprite;
class Item;
struct CraftEntry;

class CraftBookScreen : public BaseBookScreen, public engine::Singleton<CraftBookScreen> {
 public:
  // Display data of one craft page, rebuilt each time it is turned to.
  struct PageData {
    std::vector<AsciiString> entryNames;
    std::vector<engine::Handle<AsciiSprite>> iconsA, iconsB, iconsResult;
    std::vector<bool> showStar;
    int entryCountToDisplay = 0;
    int pageAdjustY = 0;
  };

  static inline bool DEBUG_SHOW_ALL = false;

  // ---- Set on the template.
  engine::Handle<AsciiSprite> itemFrame;
  engine::Color operatorColor;
  AsciiString instructionsHeader;
  AsciiMultiColorTextBox ruleAString, ruleBString, ruleCString;
  AsciiString always, be, crafting;

  // ---- Runtime.
  std::vector<PageData> pageData;
  std::vector<std::u16string> discoveredCrafts;
  std::vector<std::u16string> allDataEntryIds;
  int amountFoundNum = 0;
  std::map<std::u16string, bool> knownItems;

  CraftBookScreen();
  [[nodiscard]] static CraftBookScreen* singleton() { return instance(); }

  // ---- Recipe ids: the two ingredients ordered by their plain ids, then the result; "_e"
  // marks an elemental variant.
  [[nodiscard]] static std::u16string AttachE(std::u16string_view itemId, bool hasElement);
  [[nodiscard]] static std::u16string GetUniqueIdForEntry(const CraftEntry& entry);
  // The same form from a real craft, also when both ingredients are one stack.
  [[nodiscard]] static std::u16string GetUniqueIdForCraftResult(const Item& itemA, const Item& itemB,
                                                                const Item& result);
  [[nodiscard]] static std::u16string GetResultIdForEntry(const CraftEntry& entry);

  // The anvil's report of a successful combination; nothing without a book or an item.
  static void ReportCraft(const Item* itemA, const Item* itemB, const Item* result);
  void RecordCraft(const Item& itemA, const Item& itemB, const Item& result);
  [[nodiscard]] bool HasDiscovered(const CraftEntry& entry) const;
  [[nodiscard]] bool IsKnown(const CraftEntry& entry) const;
  // The shared icon of the path; an elemental one shows the Vigor symbol for its 'o'.
  [[nodiscard]] static AsciiSprite* LoadIcon(std::string_view iconPath, bool element);

  [[nodiscard]] int GetContentDiscovered() override { return amountFoundNum; }
  [[nodiscard]] int GetTotalContentAmount() override;
  [[nodiscard]] int GetPageCount() override;
  void UpdateContentForPage(int index) override;
  void DrawPageContents(AsciiRenderProcedural& r, int offsetX, int offsetY, int index) override;
  void Show() override;

  [[nodiscard]] std::u16string Serialize() const;
  void Parse(const std::optional<std::u16string>& text);
  void ClearProgress() { discoveredCrafts.clear(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  // Every enabled recipe once, by its id.
  [[nodiscard]] std::vector<std::u16string> EnabledRecipeIds() const;
  void DrawItemIcon(AsciiRenderProcedural& r, const engine::Handle<AsciiSprite>& icon, int x, int y);
  void DrawRulesPage(AsciiRenderProcedural& r, int x, int y);

  std::string itemFramePath_;
};

}  // namespace glyphrun
