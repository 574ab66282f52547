// A reward column's icons, labels, greying and presses.
#include "events/screens/EventRewardsColumn.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/EventRewards.h"
#include "events/EventTreasureItem.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Destroys the item's whole game object and then empties the handle, also when the item was
// already gone. Callers can pass an empty handle.
void DestroyItem(engine::Handle<Item>& h) {
  if (Item* item = h.get()) {
    engine::World::Get().Destroy(&item->gameObject());
  }
  h = {};
}

}  // namespace

// The two button paths are only stored here. Awake resolves them to children, so the fields have
// to be read before Awake runs.
void EventRewardsColumn::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  lockX = f.Int("lockX", lockX);
  ReadStringField(f, "topCountLabel", topCountLabel);
  ReadStringField(f, "botCountLabel", botCountLabel);
  ReadStringField(f, "topRarityLabel", topRarityLabel);
  ReadStringField(f, "botRarityLabel", botRarityLabel);
  ReadStringField(f, "topLevelLabel", topLevelLabel);
  topPath_ = ReadPathField(f, "topButton");
  botPath_ = ReadPathField(f, "botButton");
}

void EventRewardsColumn::Awake() {
  // One grey mask of eight entries is shared by the five labels; ApplyMasks attaches or clears it.
  grayTextMask = std::make_shared<AsciiString::ColorList>(8, ColorConstants::lightGrey);
  topButton = ResolveChild<DialogButton>(*this, "topButton", topPath_);
  botButton = ResolveChild<DialogButton>(*this, "botButton", botPath_);
  if (DialogButton* b = topButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { FireItemPressed(true); });
  if (DialogButton* b = botButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { FireItemPressed(false); });
}

void EventRewardsColumn::OnDestroy() { ReleaseItems(); }

// Leaves both handles empty, which matters because GetIcon and ItemFor reuse whatever item a
// handle still holds.
void EventRewardsColumn::ReleaseItems() {
  DestroyItem(topItem);
  DestroyItem(botItem);
}

// Only counts above one are shown: 12 gives "x12", while 1, 0 and negative counts give an empty
// string.
std::u16string EventRewardsColumn::CountText(int32_t count) {
  return count > 1 ? u"x" + Utils::FormatNumber(count) : std::u16string();
}

// A bonus of 15 shows "+15" in the colour for that bonus; 16 and up turn the rainbow on and leave
// the plain colour as it was. Below 1 the label is just emptied.
void EventRewardsColumn::SetRarityLabel(AsciiString& label, int32_t bonus) {
  if (bonus < 1) {
    label.Clear();
    return;
  }
  label.SetValue(u"+" + engine::Utf8ToUtf16(std::to_string(bonus)));
  label.isRainbow = bonus > 15;
  if (!label.isRainbow) label.color = ItemData::Rarity::GetColorForBonus(bonus);
}

// Tries the sources in order: the reward's own icon path, an item already made, a cosmetic, then
// the prototype's icon path. Null means there is nothing to show, and Draw skips that sprite. Only
// the cosmetic branch fills the made handle.
AsciiSprite* EventRewardsColumn::GetIcon(const Data::EventReward& entry, engine::Handle<Item>& made) {
  IconLoader* loader = IconLoader::Singleton();
  if (entry.iconPath && !entry.iconPath->empty()) {
    return loader ? loader->GetSharedIcon(engine::Utf16ToUtf8(*entry.iconPath)) : nullptr;
  }
  if (Item* item = made.get()) return item->GetIcon();
  const std::u16string itemId = entry.itemId.value_or(u"");
  const Item* prototype = itemId.empty() ? nullptr : ItemFactory::GetPrefabForId(itemId);
  if (!prototype) return nullptr;
  if (entry.cosmeticId && !entry.cosmeticId->empty()) {
    // The icon only: the cosmetic is made to be shown, not marked as collected.
    CosmeticController* cosmetics = CosmeticController::instance();
    CosmeticController::Collection* collection = cosmetics ? cosmetics->GetCollection(*entry.cosmeticId) : nullptr;
    if (!collection) return nullptr;
    auto itemEntry = std::make_shared<CosmeticController::ItemEntry>(itemId, entry.element);
    Item* cosmetic = cosmetics->InstantiateCosmeticItem(itemEntry, *collection);
    // Keeping the cosmetic in the handle lets ReleaseItems destroy it later and lets ItemFor hand
    // out the same one on a press.
    made = engine::Handle<Item>(cosmetic);
    return cosmetic ? cosmetic->GetIcon() : nullptr;
  }
  if (!loader || prototype->iconPath.empty()) return nullptr;
  // Bonuses below 1 count as Common here, without asking the bonus table.
  const RarityType rarity =
      entry.rarityBonus < 1 ? RarityType::Common : ItemData::Rarity::GetTypeForBonus(entry.rarityBonus);
  return loader->GetSharedIcon(engine::Utf16ToUtf8(prototype->iconPath), u'o',
                               ItemData::CharForElement(entry.element), rarity, false, std::nullopt);
}

void EventRewardsColumn::Setup(const Data::EventReward& topReward, const Data::EventReward& botReward,
                               const std::u16string& signature, const engine::DateTime& startDate) {
  // Has to come before the GetIcon calls: a leftover item would supply the previous reward's icon,
  // and ItemFor would return it on a press.
  ReleaseItems();
  topData = topReward;
  botData = botReward;
  eventSignature = signature;
  eventStartDate = startDate;
  topSprite = engine::Handle<AsciiSprite>(GetIcon(topData, topItem));
  botSprite = engine::Handle<AsciiSprite>(GetIcon(botData, botItem));
  topCountLabel.SetValue(CountText(topData.count));
  botCountLabel.SetValue(CountText(botData.count));
  SetRarityLabel(topRarityLabel, topData.rarityBonus);
  SetRarityLabel(botRarityLabel, botData.rarityBonus);
  if (topData.level < 1) {
    topLevelLabel.Clear();
  } else {
    topLevelLabel.SetValue(ItemFactory::GetStarRatingStringForDisplayLevel(topData.level));
  }
  flashValue = 0;
  isFlashingBG = false;
  // The greyed state is not reset by Setup, so the masks are applied again to match it.
  ApplyMasks();
}

void EventRewardsColumn::ApplyMasks() {
  for (AsciiString* label : {&topCountLabel, &botCountLabel, &topRarityLabel, &botRarityLabel, &topLevelLabel}) {
    if (grayedOut_) {
      label->SetColorMask(grayTextMask, 0);
    } else {
      label->ClearColorMask();
    }
  }
}

// The labels change at once through their masks; the icons and the rest of the cells are greyed in
// Draw while the flag is set.
void EventRewardsColumn::SetGrayedOut(bool value) {
  grayedOut_ = value;
  ApplyMasks();
}

// Starts the flash at full strength. Draw fades both values and clears the flag.
void EventRewardsColumn::FlashRewardsWhite() {
  flashValue = 4;
  bgFlashColor = ColorConstants::grey;
  isFlashingBG = true;
}

// Makes the item on the first press and returns the same one afterwards, until Setup or OnDestroy
// releases it. A treasure takes its maxima at that moment, so changing them later does not reach
// an item already made. A null result is not remembered, so the next press tries again.
Item* EventRewardsColumn::ItemFor(bool top) {
  engine::Handle<Item>& made = top ? topItem : botItem;
  if (Item* item = made.get()) return item;
  const Data::EventReward& entry = top ? topData : botData;
  const std::u16string itemId = entry.itemId.value_or(u"");
  if (itemId.empty()) return nullptr;
  Item* item = nullptr;
  if (ItemFactory::IsTreasure(itemId)) {
    // A fresh treasure, never the shared prototype, carries this track's maxima.
    item = ItemFactory::MakeItem(itemId);
    if (auto* treasure = dynamic_cast<EventTreasureItem*>(item)) {
      treasure->_maxEnchantmentBonus = maxEnchantmentBonus;
      treasure->_maxTreasureLevel = maxTreasureLevel;
      if (entry.IsSpecialEventTreasure() && !eventSignature.empty()) treasure->signature = eventSignature;
    }
  } else {
    item = EventRewards::InstantiateItem(entry, eventStartDate);
  }
  made = engine::Handle<Item>(item);
  return item;
}

void EventRewardsColumn::FireItemPressed(bool top) {
  // With no listener, no item is made at all.
  if (OnItemSelected.Count() == 0) return;
  Item* item = ItemFor(top);
  if (!item) return;
  // The column still owns the item: listeners get a plain pointer that ends with the next Setup or
  // OnDestroy.
  OnItemSelected.Raise(item, top ? topData : botData);
}

void EventRewardsColumn::UpdateTic() {
  if (DialogButton* b = topButton.get()) b->UpdateTic();
  if (DialogButton* b = botButton.get()) b->UpdateTic();
}

// Replaces each visible cell's foreground with its brightness, keeping alpha; both bounds are
// inclusive. The weights add up to 1, so white stays white, while pure red becomes 0.3 grey. It
// works on cells already in the grid, so it must run after the drawing it should affect.
void EventRewardsColumn::GreyCells(AsciiRenderProcedural& r, int x0, int x1, int y0, int y1) {
  for (int yy = y0; yy <= y1; ++yy) {
    for (int xx = x0; xx <= x1; ++xx) {
      if (r.IsClipped(xx, yy)) continue;
      AsciiCellProcedural* cell = r.GetCell(xx, yy);
      if (!cell) continue;
      const engine::Color& c = cell->foregroundColor;
      const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
      cell->foregroundColor = engine::Color(l, l, l, c.a);
    }
  }
}

void EventRewardsColumn::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX + lockX;
  const int y = offsetY + PositionY;
  // The buttons go first so that icons and labels land on top of them, and they do not take the
  // lockX shift that x includes.
  if (DialogButton* b = topButton.get()) b->Draw(r, offsetX + PositionX, y);
  if (DialogButton* b = botButton.get()) b->Draw(r, offsetX + PositionX, y);
  // Fades by frame time: at 0.1 seconds a value of 4 drops to 2.8. The cap at 1 makes a long frame
  // end at zero instead of going negative.
  flashValue -= flashValue * std::min(1.0f, 3 * Utils::deltaTime());
  const engine::Color add(flashValue, flashValue, flashValue, 0);
  // The top reward's icon and count start from row 2 and the bottom's from row 10, while the
  // rarity and level rows are measured from the column's top.
  if (AsciiSprite* s = topSprite.get()) s->DrawColorAdd(r, x + topData.iconX, y + topData.iconY + 2, add);
  if (AsciiSprite* s = botSprite.get()) s->DrawColorAdd(r, x + botData.iconX, y + botData.iconY + 10, add);
  topCountLabel.Draw(r, x + topData.countX, y + topData.countY + 2);
  botCountLabel.Draw(r, x + botData.countX, y + botData.countY + 10);
  topRarityLabel.Draw(r, x + topData.rarityX, y + topData.rarityY);
  botRarityLabel.Draw(r, x + botData.rarityX, y + botData.rarityY);
  topLevelLabel.Draw(r, x, y + topData.levelY);
  // A greyed column loses colour over 13 rows. Otherwise only the top 7 rows do, for a special
  // event treasure that is not the best free reward.
  if (grayedOut_) {
    GreyCells(r, x - 5, x + 5, y, y + 12);
  } else if (topData.IsSpecialEventTreasure() && !isBestFreeReward) {
    GreyCells(r, x - 5, x + 5, y, y + 6);
  }
  if (isFlashingBG) {
    // The last pass still paints the cells, now in plain black, before the flag stops further
    // fills.
    if (flashValue < 0.01f) {
      isFlashingBG = false;
      bgFlashColor = engine::Color(0, 0, 0, 1);
    } else {
      const float t = std::min(1.0f, 3 * Utils::deltaTime());
      bgFlashColor.r += (0 - bgFlashColor.r) * t;
      bgFlashColor.g += (0 - bgFlashColor.g) * t;
      bgFlashColor.b += (0 - bgFlashColor.b) * t;
      bgFlashColor.a += (1 - bgFlashColor.a) * t;
    }
    for (int yy = y; yy < y + Height; ++yy) {
      // Covers Width + 2 cells: with a Width of 9 it runs from x - 5 to x + 5, which is 11 cells.
      for (int xx = x - 5; xx <= x + Width - 4; ++xx) {
        if (r.IsClipped(xx, yy)) continue;
        if (AsciiCellProcedural* cell = r.GetCell(xx, yy)) cell->backgroundColor = bgFlashColor;
      }
    }
  }
}

}  // namespace glyphrun
