// The craft book's recipe ids, found count, page contents, rules page and saved section.
#include "ui/screens/books/CraftBookScreen.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemCombination.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "render/sprites/SpriteFields.h"
#include "services/platform/AchievementController.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Ties the anvil's crafts to the recipe pages through one string id, built in the same form from a
// recipe entry and from the items of a real craft. A craft report adds its id to discoveredCrafts,
// the list that is also saved and loaded. Show takes a snapshot of the owned items and counts the
// found recipes before it hands over to the base booklet. Turning to a craft page rebuilds that
// page's PageData from the snapshot and the list, and drawing reads the prepared data without
// looking recipes up again.
std::u16string ReplaceElementMark(std::u16string text, const std::u16string& with) {
  constexpr std::u16string_view MARK = u"<element>";
  // The search resumes behind the inserted text, so a replacement that itself held the mark could
  // not loop forever.
  for (size_t at = text.find(MARK); at != std::u16string::npos; at = text.find(MARK, at + with.size())) {
    text.replace(at, MARK.size(), with);
  }
  return text;
}

// Without a factory this yields an empty list, so callers can loop over it with no null check.
const std::vector<CraftPage>& Pages() {
  static const std::vector<CraftPage> none;
  const ItemFactory* factory = ItemFactory::singleton();
  return factory ? factory->craftBookPages : none;
}

// Ingredient ids in the order of their plain ids, then the result.
std::u16string JoinRecipe(std::u16string_view plainA, const std::u16string& a, std::u16string_view plainB,
                          const std::u16string& b, const std::u16string& result) {
  // The plain ids decide the order and the "_e" suffix plays no part in it: "sword" with an
  // elemental "shield" gives "shield_e_sword_" plus the result, whichever slot each was in.
  const bool aFirst = plainA < plainB;
  return (aFirst ? a : b) + u"_" + (aFirst ? b : a) + u"_" + result;
}

}  // namespace

CraftBookScreen::CraftBookScreen() : operatorColor(ColorConstants::thirdGrey) {}

std::u16string CraftBookScreen::AttachE(std::u16string_view itemId, bool hasElement) {
  std::u16string id(itemId);
  if (hasElement) id += u"_e";
  return id;
}

std::u16string CraftBookScreen::GetUniqueIdForEntry(const CraftEntry& e) {
  return JoinRecipe(e.itemA, AttachE(e.itemA, e.elementA), e.itemB, AttachE(e.itemB, e.elementB),
                    AttachE(e.result, e.element_result));
}

// Must match GetUniqueIdForEntry character for character, or a craft would never mark its recipe
// as found. Elements other than Stone share the one "_e" mark, so the id does not tell which
// element was used.
std::u16string CraftBookScreen::GetUniqueIdForCraftResult(const Item& a, const Item& b, const Item& result) {
  // One stack in both slots takes the same form as two stacks: a sword's boost stays
  // "sword_sword_sword", and a shield's is the shield's.
  const auto elemental = [](const Item& i) { return i.element != ItemData::Element::Stone; };
  return JoinRecipe(a.id, AttachE(a.id, elemental(a)), b.id, AttachE(b.id, elemental(b)),
                    AttachE(result.id, elemental(result)));
}

std::u16string CraftBookScreen::GetResultIdForEntry(const CraftEntry& entry) {
  return AttachE(entry.result, entry.element_result);
}

void CraftBookScreen::ReportCraft(const Item* itemA, const Item* itemB, const Item* result) {
  CraftBookScreen* book = singleton();
  if (!book || !itemA || !itemB || !result) return;
  book->RecordCraft(*itemA, *itemB, *result);
}

void CraftBookScreen::RecordCraft(const Item& itemA, const Item& itemB, const Item& result) {
  const std::u16string id = GetUniqueIdForCraftResult(itemA, itemB, result);
  // Repeating a craft leaves the list as it is, so the saved section does not grow with each use
  // of the anvil.
  if (std::find(discoveredCrafts.begin(), discoveredCrafts.end(), id) == discoveredCrafts.end())
    discoveredCrafts.push_back(id);
}

bool CraftBookScreen::HasDiscovered(const CraftEntry& entry) const {
  const std::u16string id = GetUniqueIdForEntry(entry);
  return std::find(discoveredCrafts.begin(), discoveredCrafts.end(), id) != discoveredCrafts.end();
}

// Looks at the snapshot taken by Show, so an item gained afterwards counts from the next Show on.
// The key's presence decides; the stored bool is not read.
bool CraftBookScreen::IsKnown(const CraftEntry& entry) const {
  return knownItems.contains(GetResultIdForEntry(entry));
}

// Null when there is no loader or no path; DrawItemIcon turns that into a question mark.
AsciiSprite* CraftBookScreen::LoadIcon(std::string_view iconPath, bool element) {
  IconLoader* icons = IconLoader::Singleton();
  if (!icons || iconPath.empty()) return nullptr;
  if (!element) return icons->GetSharedIcon(iconPath);
  return icons->GetSharedIcon(iconPath, u'o', ItemData::CharForElement(ItemData::Element::Vigor),
                              RarityType::Common, false, std::nullopt);
}

std::vector<std::u16string> CraftBookScreen::EnabledRecipeIds() const {
  std::vector<std::u16string> ids;
  for (const CraftPage& page : Pages()) {
    for (const CraftEntry& entry : page.entries) {
      if (!entry.IsEnabled()) continue;
      std::u16string id = GetUniqueIdForEntry(entry);
      // A recipe listed on two pages has one id, so it adds one to the total; the first place it
      // appears sets the order.
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
    }
  }
  return ids;
}

int CraftBookScreen::GetTotalContentAmount() {
  return static_cast<int>(EnabledRecipeIds().size());
}

int CraftBookScreen::GetPageCount() {
  // The two extra indices are the cover and the rules page: with 3 craft pages the count is 5,
  // with the cover at 0, crafts at 1 to 3 and rules at 4.
  return static_cast<int>(Pages().size()) + 2;
}

void CraftBookScreen::Show() {
  knownItems.clear();
  if (const Inventory* inventory = Inventory::singleton()) {
    for (const auto& item : inventory->GetAllItems()) {
      // Two stacks of the same item share a key, and emplace keeps the first.
      if (item) knownItems.emplace(AttachE(item->id, item->element != ItemData::Element::Stone), true);
    }
  }
  if (allDataEntryIds.empty()) {
    for (const CraftPage& page : Pages()) {
      for (const CraftEntry& entry : page.entries) allDataEntryIds.push_back(GetUniqueIdForEntry(entry));
    }
  }
  // Each enabled recipe counts once, so the cover never reads more found than there are.
  const std::vector<std::u16string> enabled = EnabledRecipeIds();
  amountFoundNum = 0;
  for (const std::u16string& id : enabled) {
    if (DEBUG_SHOW_ALL ||
        std::find(discoveredCrafts.begin(), discoveredCrafts.end(), id) != discoveredCrafts.end())
      ++amountFoundNum;
  }
  if (amountFoundNum >= static_cast<int>(enabled.size()))
    AchievementController::singleton().ReportAllCraftRecipiesDiscovered();
  BaseBookScreen::Show();
}

void CraftBookScreen::UpdateContentForPage(int index) {
  const std::vector<CraftPage>& pages = Pages();
  // The cover and the rules page have no PageData, so their indices end here.
  if (index < 1 || index > static_cast<int>(pages.size())) return;
  const size_t c = static_cast<size_t>(index - 1);
  while (pageData.size() <= c) pageData.emplace_back();
  PageData& data = pageData[c];
  // The page may have been turned to before; without clearing, its recipes would be appended a
  // second time.
  data.entryNames.clear();
  data.iconsA.clear();
  data.iconsB.clear();
  data.iconsResult.clear();
  data.showStar.clear();
  data.entryCountToDisplay = 0;
  const CraftPage& page = pages[c];
  const auto enabled = std::count_if(page.entries.begin(), page.entries.end(),
                                     [](const CraftEntry& e) { return e.IsEnabled(); });
  // Shifts the first row up to centre the entries, which stand 5 rows apart: 3 enabled recipes
  // start at -5 and fall on -5, 0 and 5. The enabled count is used, not the shown one, so the
  // first row stays put as more recipes are discovered.
  data.pageAdjustY = enabled == 2 ? -2 : enabled == 3 ? -5 : enabled == 4 ? -7 : 0;
  for (const CraftEntry& entry : page.entries) {
    bool hideIngredients = false;
    if (!HasDiscovered(entry) && !DEBUG_SHOW_ALL) {
      if (!IsKnown(entry)) continue;
      hideIngredients = true;
    }
    if (!entry.IsEnabled()) continue;
    // From here on nothing skips the entry, so the name, the three icons and the star flag each
    // gain one element and share an index.
    ++data.entryCountToDisplay;
    const Item* result =
        ItemFactory::HasPrefab(entry.result) ? ItemFactory::GetPrefabForId(entry.result) : nullptr;
    AsciiString name;
    name.alignment = AsciiString::Alignment::Center;
    // An override wins over the result's own name; a result without a prefab falls back to a
    // question mark.
    if (!entry.name_override.empty()) {
      name.SetValue(Te::xt(entry.name_override));
    } else if (result) {
      const std::u16string element = Te::xt(entry.element_result ? u"Runestone" : u"tid_replacement_stone");
      name.SetValue(ReplaceElementMark(Te::xt(result->displayName), element));
    } else {
      name.SetValue(u"?");
    }
    data.entryNames.push_back(std::move(name));
    data.iconsResult.emplace_back(
        result ? LoadIcon(engine::Utf16ToUtf8(result->iconPath), entry.element_result) : nullptr);
    const auto iconOf = [](std::u16string_view id, bool element) -> AsciiSprite* {
      const Item* proto = ItemFactory::HasPrefab(id) ? ItemFactory::GetPrefabForId(id) : nullptr;
      return proto ? LoadIcon(engine::Utf16ToUtf8(proto->iconPath), element) : nullptr;
    };
    // Null icons are drawn as question marks, which keeps the ingredients of a recipe secret while
    // just its result is owned.
    data.iconsA.emplace_back(hideIngredients ? nullptr : iconOf(entry.itemA, entry.elementA));
    data.iconsB.emplace_back(hideIngredients ? nullptr : iconOf(entry.itemB, entry.elementB));
    data.showStar.push_back(entry.itemA == entry.itemB);
  }
}

void CraftBookScreen::DrawItemIcon(AsciiRenderProcedural& r, const engine::Handle<AsciiSprite>& icon, int x,
                                   int y) {
  if (AsciiSprite* sprite = icon.get()) {
    // The frame goes first so that the icon is drawn over it.
    if (AsciiSprite* frame = itemFrame.get()) frame->Draw(r, x, y);
    sprite->Draw(r, x, y);
  } else {
    r.SetCell(x, y, SpecialSymbols::Map(u'?'), engine::Color{1, 1, 1, 1});
  }
}

void CraftBookScreen::DrawRulesPage(AsciiRenderProcedural& r, int x, int y) {
  instructionsHeader.Draw(r, x - 15, y - 8);
  AsciiMultiColorTextBox* rules[] = {&ruleAString, &ruleBString, &ruleCString};
  int lines = 0;
  for (AsciiMultiColorTextBox* rule : rules) lines += rule->lineCount();
  // Fewer lines leave room for wider gaps: 11 lines with gaps of 2 fill 15 rows from y - 5 to y +
  // 9, while 14 lines with gaps of 1 start a row higher and also end at y + 9.
  const int gap = lines < 12 ? 2 : 1;
  int row = lines <= 13 ? y - 5 : y - 6;
  for (AsciiMultiColorTextBox* rule : rules) {
    rule->Draw(r, x - 26, row);
    row += rule->lineCount() + gap;
  }
  always.Draw(r, x, y);
  be.Draw(r, x, y);
  crafting.Draw(r, x, y);
}

void CraftBookScreen::DrawPageContents(AsciiRenderProcedural& r, int x, int y, int index) {
  if (index == 0) return;
  const int c = index - 1;
  // The first test also keeps c inside pageData, which grows as pages are reached.
  if (c >= static_cast<int>(pageData.size()) || index > static_cast<int>(Pages().size())) {
    DrawRulesPage(r, x, y);
    return;
  }
  PageData& data = pageData[static_cast<size_t>(c)];
  for (int k = 0; k < data.entryCountToDisplay && k < static_cast<int>(data.entryNames.size()); ++k) {
    const size_t i = static_cast<size_t>(k);
    const int row = y + data.pageAdjustY + 5 * k;
    data.entryNames[i].Draw(r, x - 15, row);
    r.SetCell(x + 10, row, SpecialSymbols::Map(u'+'), operatorColor);
    r.SetCell(x + 20, row, SpecialSymbols::Map(u'='), operatorColor);
    DrawItemIcon(r, data.iconsA[i], x + 5, row);
    DrawItemIcon(r, data.iconsB[i], x + 15, row);
    DrawItemIcon(r, data.iconsResult[i], x + 25, row);
    if (data.showStar[i]) r.SetCell(x + 25, row + 2, SpecialSymbols::Map(u'☆'), engine::Color{1, 1, 1, 1});
  }
}

std::u16string CraftBookScreen::Serialize() const {
  SlimJson::BeginSerialization();
  // The found count and the owned items are left out because Show works them out afresh. Parse
  // reads the same key.
  SlimJson::AddProperty(u"discovered_crafts", discoveredCrafts);
  return SlimJson::EndSerialization();
}

void CraftBookScreen::Parse(const std::optional<std::u16string>& text) {
  // Clearing first means that absent text or a missing list leaves an empty book, not the crafts
  // held before.
  discoveredCrafts.clear();
  if (!text) return;
  if (auto list = SlimJson::ParseArray(*text, u"discovered_crafts")) discoveredCrafts = std::move(*list);
}

void CraftBookScreen::ReadFields(const engine::TemplateFields& f) {
  BaseBookScreen::ReadFields(f);
  // Keeps just the path; Awake resolves it to the sprite, so the fields must be read before then.
  itemFramePath_ = ReadPathField(f, "itemFrame");
  ReadColorField(f, "operatorColor", operatorColor);
  ReadStringField(f, "instructionsHeader", instructionsHeader);
  ReadTextBoxField(f, "ruleAString", ruleAString);
  ReadTextBoxField(f, "ruleBString", ruleBString);
  ReadTextBoxField(f, "ruleCString", ruleCString);
  ReadStringField(f, "always", always);
  ReadStringField(f, "be", be);
  ReadStringField(f, "crafting", crafting);
}

void CraftBookScreen::Awake() {
  BaseBookScreen::Awake();
  itemFrame = ResolveChild<AsciiSprite>(*this, "itemFrame", itemFramePath_);
  instructionsHeader.Init();
  always.Init();
  be.Init();
  crafting.Init();
}

}  // namespace glyphrun
