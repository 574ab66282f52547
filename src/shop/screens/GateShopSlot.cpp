// Filling a shop slot from its entry, its title lines, and its affordability check.
#include "shop/screens/GateShopSlot.h"

#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "items/EnchantmentWeapon.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "persistence/progress/XPController.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "shop/ShopController.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// With no event controller running this answers false, so counts are shown undoubled.
bool DoubleKi() {
  const EventController* events = EventController::instance();
  return events && events->IsEventActive(u"2xKi");
}

// Strips spaces at both ends but carriage returns only at the back, where a text broken with
// "\r\n" leaves them once it is cut at the "\n".
std::u16string Trim(std::u16string s) {
  while (!s.empty() && s.front() == u' ') s.erase(s.begin());
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\r')) s.pop_back();
  return s;
}

}  // namespace

void GateShopSlot::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  iconPosX = f.Int("iconPosX", iconPosX);
  iconPosY = f.Int("iconPosY", iconPosY);
  maxNameCharactersPerLine = f.Int("maxNameCharactersPerLine", maxNameCharactersPerLine);
  tallIconOffsetY = f.Int("tallIconOffsetY", tallIconOffsetY);
  ReadStringField(f, "nameLabel0", nameLabel0);
  ReadStringField(f, "nameLabel1", nameLabel1);
  ReadStringField(f, "nameLabel2", nameLabel2);
  ReadStringField(f, "nameLabel3", nameLabel3);
  ReadStringField(f, "costLabel", costLabel);
  ReadStringField(f, "kiRewardLabel", kiRewardLabel);
  ReadStringField(f, "itemCountLabel", itemCountLabel);
  ReadStringField(f, "soldLabel", soldLabel);
}

void GateShopSlot::Awake() {
  DialogButton::Awake();
  // Taken before any title is set, because SetTitle can push nameLabel1 down later. This keeps the
  // row that a one-line title goes back to.
  label2_defaultY = nameLabel1.PositionY;
}

// Negative copies mean unlimited stock. Otherwise something must be left: 3 copies with 2 bought
// is available, 3 with 3 bought is not. The subtraction is done in 64 bits.
bool GateShopSlot::IsAvailable(const ShopData::Entry& e) {
  return e.copies < 0 || static_cast<int64_t>(e.copies) - e.amountPurchased > 0;
}

// Can be called again on the same slot, so mode and the reward label are reset before the entry is
// looked at. A null entry leaves the slot sold. After that the order of the cases matters:
// watch-to-earn entries are told by their id prefix and return early with a reward in place of a
// cost, then treasures, then plain items.
void GateShopSlot::SetContent(const std::shared_ptr<ShopData::Entry>& entryData) {
  entry = entryData;
  kiRewardLabel.Clear();
  mode = Mode::Normal;
  isWatchToEarn = false;
  if (!entry) {
    mode = Mode::Sold;
    return;
  }
  const ShopData::Entry& e = *entry;
  if (e.id.starts_with(u"watch_to_earn")) {
    isWatchToEarn = true;
    if (IsAvailable(e)) {
      SetupIcon(e, nullptr);
      SetupTitle(e, nullptr);
      const XPController* xp = XPController::singleton();
      const int64_t level = xp ? xp->currentLevel : 0;
      // The reward grows with the player's level: kiReward 100 and kiPerLevel 10 at level 5 give
      // 150. Without an XP controller the level counts as 0.
      kiRewardLabel.SetValue(u"+@" + Utils::FormatNumber(e.kiReward + e.kiPerLevel * level));
      costLabel.Clear();
    } else {
      mode = Mode::Sold;
      icon = {};
      ClearTitle();
    }
    return;
  }
  if (e.HasTreasures()) {
    if (!IsAvailable(e)) {
      mode = Mode::Sold;
      return;
    }
    // The first treasure id stands for the whole entry. An id without a prefab gives a null
    // prototype, which SetupIcon and SetupTitle both accept.
    const Item* prototype = ItemFactory::HasPrefab(e.TreasureIds().front()) ? ItemFactory::GetPrefabForId(e.TreasureIds().front()) : nullptr;
    SetupIcon(e, prototype);
    SetupTitle(e, prototype);
    SetupCost(e);
    SetupCount(e);
    return;
  }
  if (!IsAvailable(e)) {
    mode = Mode::Sold;
    icon = {};
    ClearTitle();
    return;
  }
  // A non-empty itemId wins over the entry's own id, so an entry can be named differently from the
  // item it sells.
  const std::u16string id = e.itemId && !e.itemId->empty() ? *e.itemId : e.id;
  const Item* prototype = !id.empty() && ItemFactory::HasPrefab(id) ? ItemFactory::GetPrefabForId(id) : nullptr;
  SetupIcon(e, prototype);
  SetupTitle(e, prototype);
  SetupCost(e);
  SetupCount(e);
}

// An icon named by the entry takes precedence and needs no prototype. With neither, the slot is
// turned to sold, so an entry for an unknown item can't be shown as buyable. This is why
// SetContent must set the mode before calling here.
void GateShopSlot::SetupIcon(const ShopData::Entry& e, const Item* prototype) {
  IconLoader* loader = IconLoader::Singleton();
  if (e.iconId && !e.iconId->empty()) {
    icon = engine::Handle<AsciiSprite>(loader ? loader->GetSharedIcon(engine::Utf16ToUtf8(*e.iconId)) : nullptr);
    return;
  }
  if (!prototype) {
    mode = Mode::Sold;
    return;
  }
  // Bonuses below 1 are kept away from the tier lookup and count as common.
  const RarityType rarity = e.rarityBonus < 1 ? RarityType::Common : ItemData::Rarity::GetTypeForBonus(e.rarityBonus);
  const char16_t glyph = e.element == ItemData::Element::Stone ? u'o' : ItemData::CharForElement(e.element);
  icon = engine::Handle<AsciiSprite>(
      loader ? loader->GetSharedIcon(engine::Utf16ToUtf8(prototype->iconPath), u'o', glyph, rarity, false, std::nullopt)
             : nullptr);
}

void GateShopSlot::SetupTitle(const ShopData::Entry& e, const Item* prototype) {
  if (!e.title.empty()) {
    SetTitle(Te::xt(e.title));
    return;
  }
  // Without a title of its own or a prototype, the labels keep what they held.
  if (!prototype) return;
  std::u16string text = e.rarityBonus > 0 && prototype->id == u"enchantment"
                            ? EnchantmentWeapon::GetEnchantmentDisplayName(ItemData::Rarity::GetTypeForBonus(e.rarityBonus))
                            : Te::xt(prototype->displayName);
  const std::u16string word = Te::xt(ItemData::ReplacementTidForElement(e.element));
  // The search resumes behind the inserted word, so the loop ends even if that word contained the
  // marker itself. The 9 is the length of "<element>".
  for (size_t at = text.find(u"<element>"); at != std::u16string::npos; at = text.find(u"<element>", at + word.size()))
    text.replace(at, 9, word);
  if (e.rarityBonus > 0) text += u" +" + Utils::FormatNumber(e.rarityBonus);
  SetTitle(text);
}

void GateShopSlot::SetTitle(const std::u16string& title) {
  if (title.empty()) {
    nameLabel0.Clear();
    nameLabel1.Clear();
    nameLabel2.Clear();
    nameLabel3.Clear();
    return;
  }
  std::vector<std::u16string> lines;
  const std::u16string broken = Utils::InsertLineBreaks(title, maxNameCharactersPerLine);
  size_t start = 0;
  // The title isn't empty here, so at least one line results. The loop leaves through the break at
  // the last piece, and a trailing newline adds an empty line.
  while (start <= broken.size()) {
    const size_t end = broken.find(u'\n', start);
    lines.push_back(Trim(broken.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start)));
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  AsciiString* labels[] = {&nameLabel0, &nameLabel1, &nameLabel2, &nameLabel3};
  for (AsciiString* l : labels) l->Clear();
  // A single line sits in nameLabel2, moved up to the row nameLabel1 had at Awake.
  if (lines.size() == 1) {
    nameLabel2.SetValue(lines[0]);
    nameLabel2.PositionY = label2_defaultY;
    return;
  }
  // Two lines start at nameLabel1 and longer titles at nameLabel0. Lines beyond the last label are
  // dropped.
  const size_t first = lines.size() == 2 ? 1 : 0;
  for (size_t i = 0; i < lines.size() && first + i < 4; ++i) labels[first + i]->SetValue(lines[i]);
  if (lines.size() > 2 && nameLabel1.PositionY <= nameLabel0.PositionY) nameLabel1.PositionY = nameLabel0.PositionY + 1;
  // An earlier one-line title may have left nameLabel2 on nameLabel1's row. With both on row 3,
  // nameLabel2 moves to 4 so that the lines don't overprint.
  if (nameLabel2.PositionY <= nameLabel1.PositionY) nameLabel2.PositionY = nameLabel1.PositionY + 1;
  if (nameLabel3.PositionY <= nameLabel2.PositionY) nameLabel3.PositionY = nameLabel2.PositionY + 1;
}

void GateShopSlot::SetupCount(const ShopData::Entry& e) {
  int64_t r = static_cast<int64_t>(e.copies) - e.amountPurchased;
  // A single remaining copy shows no count, and neither does unlimited stock, whose negative
  // copies end up here too.
  if (r <= 1) {
    itemCountLabel.Clear();
    return;
  }
  // Only the displayed number doubles, not the entry: 5 left reads as 10 during the event.
  if (e.itemId && *e.itemId == u"ki_crystal" && DoubleKi()) r *= 2;
  itemCountLabel.SetValue(u"x" + Utils::FormatNumber(r));
}

void GateShopSlot::SetupCost(const ShopData::Entry& e) {
  (void)ShopController::SetCostLabel(costLabel, e, false);
  UpdateCostColor();
}

void GateShopSlot::UpdateCostColor() {
  const bool enough = entry && ShopController::HasEnoughMoney(*entry, false);
  costLabel.color = enough ? ColorConstants::white : ColorConstants::darkGrey;
}

void GateShopSlot::UpdateTic() {
  if (mode == Mode::Sold) return;
  DialogButton::UpdateTic();
  ++frameskip;
  // Affordability is checked on every 20th tic only, and the label is recoloured only when the
  // answer has changed.
  if (frameskip % 20 != 0 || !entry) return;
  const bool enough = ShopController::HasEnoughMoney(*entry, false);
  if (enough != hadEnoughMoney) {
    hadEnoughMoney = enough;
    UpdateCostColor();
  }
}

void GateShopSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  int y = offsetY + PositionY;
  if (mode == Mode::Sold) {
    soldLabel.Draw(r, x, y);
    return;
  }
  // Names keep their row, while a sprite of height 4 or more shifts itself and the reward, cost
  // and count labels by tallIconOffsetY.
  const int labelsY = y;
  AsciiSprite* sprite = icon.get();
  if (sprite && sprite->height >= 4) y += tallIconOffsetY;
  if (sprite) sprite->Draw(r, x + iconPosX, y + iconPosY);
  nameLabel0.Draw(r, x, labelsY);
  nameLabel1.Draw(r, x, labelsY);
  nameLabel2.Draw(r, x, labelsY);
  kiRewardLabel.Draw(r, x, y);
  costLabel.Draw(r, x, y);
  itemCountLabel.Draw(r, x, y);
}

}  // namespace glyphrun
