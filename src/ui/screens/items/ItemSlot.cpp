// The item slot's strings, badge, ability letters and drawing.
#include "ui/screens/items/ItemSlot.h"

#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "foundation/core/Format.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "items/MoonbloomBudItem.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"
#include "ui/screens/workstations/GemScreen.h"

namespace glyphrun {

namespace {

// Turns an item and a count into a slot's labels, badge, icon and ability letters, and draws them.
// SetContent stores both and runs the Update methods, which leave their results in fields that
// Draw reads. UpdateTic refreshes the strings when the item differs from the values last noted.
// Awake has to run before SetContent, because it saves the colours that tints start from. Colours
// are compared with a tolerance, and black in abbreviationColors stands for a rainbow letter.
bool SameColor(const engine::Color& a, const engine::Color& b) {
  const engine::Color d = a - b;
  // This is a squared distance, so the bound on the distance itself is about 0.00001; a difference
  // of 0.001 in one channel gives 0.000001 and counts as different.
  return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace

void ItemSlot::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  iconPosX = f.Int("iconPosX", iconPosX);
  ReadStringField(f, "levelLabel", levelLabel);
  ReadStringField(f, "countLabel", countLabel);
  ReadStringField(f, "rarityBonusLabel", rarityBonusLabel);
  ReadStringField(f, "timer", timer);
  abbreviationsX = f.Int("abbreviationsX", abbreviationsX);
  abbreviationsY = f.Int("abbreviationsY", abbreviationsY);
  overLevel5CountOffsetY = f.Int("overLevel5CountOffsetY", overLevel5CountOffsetY);
  overCount1LevelOffsetX = f.Int("overCount1LevelOffsetX", overCount1LevelOffsetX);
  showBadge = f.Bool("showBadge", showBadge);
  lostItemCombineStarAndCount = f.Bool("lostItemCombineStarAndCount", lostItemCombineStarAndCount);
  leftGemsOffsetX = f.Int("leftGemsOffsetX", leftGemsOffsetX);
  rightGemsOffsetX = f.Int("rightGemsOffsetX", rightGemsOffsetX);
}

void ItemSlot::Awake() {
  DialogButton::Awake();
  // Tinting changes the labels' colours and UpdateBadge moves the badge, so later updates start
  // from these saved values.
  initialLevelLabelColor = levelLabel.color;
  initialRarityBonusLabelColor = rarityBonusLabel.color;
  initialBadgePosX = badge.badgeString.PositionX;
}

void ItemSlot::SetCount(int value) {
  count_ = value;
  UpdateCountString();
}

void ItemSlot::SetContent(Item* item, int count) {
  item_ = engine::Handle<Item>(item);
  count_ = count;
  UpdateCountString();
  if (!item) {
    icon_ = {};
  } else {
    icon_ = engine::Handle<AsciiSprite>(item->GetIcon());
    const int bonus = item->GetRarityBonus();
    if (bonus < 1) {
      rarityBonusLabel.Clear();
    } else {
      // Bonuses 2 and 3 read +2/3, and 2 with no second reads +2. With the first below 1 the label
      // is empty, whatever the second is.
      std::u16string text = u"+" + ToText(bonus);
      if (item->GetSecondRarityBonus() >= 1) text += u"/" + ToText(item->GetSecondRarityBonus());
      rarityBonusLabel.SetValue(text);
      ItemData::Rarity::TintString(rarityBonusLabel, initialRarityBonusLabelColor, *item, false);
    }
  }
  UpdateLevelString();
  UpdateBadge();
  UpdateAbilityAbbreviations();
}

void ItemSlot::UpdateCountString() {
  const Item* it = item_.get();
  // Lost items show progress to the next goal, such as 3/5, in place of a stack size, and nothing
  // at the top level; other items show a count from x2 up.
  if (it && it->isLost) {
    if (ItemFactory::GetLevelDisplayIntegerForItem(*it) == ItemFactory::MAX_DISPLAY_LEVEL) {
      countLabel.Clear();
    } else {
      countLabel.SetValue(ToText(it->lostCount) + u"/" + ToText(it->GetNextLostCountGoal()));
      ItemData::Rarity::TintString(countLabel, initialLevelLabelColor, *it, false);
    }
  } else if (count_ < 2) {
    countLabel.Clear();
  } else {
    countLabel.SetValue(u"x" + ToText(count_));
    // Resets what an earlier lost item's tint may have left on this slot.
    countLabel.color = initialLevelLabelColor;
    countLabel.isRainbow = false;
  }
  lastItemCount = count_;
}

void ItemSlot::UpdateLevelString() {
  const Item* it = item_.get();
  if (!it || ItemFactory::GetLevelDisplayValueForItem(*it, true) <= 1.0f) {
    levelLabel.Clear();
  } else {
    countOffsetY = 0;
    const int display = ItemFactory::GetLevelDisplayIntegerForItem(*it);
    isMaxLevel = display == ItemFactory::MAX_DISPLAY_LEVEL;
    if (it->isLost && lostItemCombineStarAndCount) {
      if (isMaxLevel) {
        levelLabel.SetValue(ItemFactory::GetStarRatingStringForItem(*it));
      } else {
        const int goal = it->GetNextLostCountGoal();
        const std::u16string inner = ToText(it->lostCount) + u"/" + ToText(goal);
        // A goal of one digit gets spaces inside the brackets: 3 of 5 reads [ 3/5 ], while 3 of 12
        // reads [3/12].
        levelLabel.SetValue(goal < 10 ? u"[ " + inner + u" ]" : u"[" + inner + u"]");
      }
    } else if (it->showLevelInTitle) {
      const std::u16string stars = ItemFactory::GetStarRatingStringForItem(*it);
      levelLabel.SetValue(stars);
      const size_t n = stars.size();
      // The count moves out of the way of a long star string. At three to five characters it moves
      // once stars and count together reach eight: four with x100 make 8 and move, four with x99
      // make 7 and stay. Above five it moves whatever the count.
      if (n > 5 || (n == 3 && count_ > 999) || (n == 4 && count_ > 99) || (n == 5 && count_ > 9))
        countOffsetY = overLevel5CountOffsetY;
    } else {
      levelLabel.Clear();
    }
    ItemData::Rarity::TintString(levelLabel, isMaxLevel ? ColorConstants::white : initialLevelLabelColor, *it,
                                 false);
  }
  lastItemLevel = it ? it->level : -1;
  lastLostCount = it ? it->lostCount : -1;
}

void ItemSlot::UpdateAbilityAbbreviations() {
  abbreviationSymbols.clear();
  abbreviationColors.clear();
  const Item* it = item_.get();
  if (!it || !it->abilities) return;
  if (!it->procGenAbilities && !it->gems) return;
  for (const ItemData::Ability& ability : *it->abilities) {
    if (!ability.abbreviation || ability.abbreviation->empty()) continue;
    engine::Color color = ColorConstants::lightGrey;
    bool fromRarity = false;
    ItemData::Rarity::Type type = ItemData::Rarity::Type::Common;
    // The first rarity wins when both flags are set; with neither, the letter stays light grey.
    if (ability.applyRarity) {
      color = it->GetLabelColor(), fromRarity = true, type = it->GetRarityType();
    } else if (ability.applyRarity2) {
      color = it->GetSecondLabelColor(), fromRarity = true, type = it->GetSecondRarityType();
    }
    // A white rarity letter of a Transcendent item is drawn as a rainbow, marked black.
    if (fromRarity && SameColor(color, ColorConstants::white) && type == ItemData::Rarity::Type::Transcendent)
      color = ColorConstants::black;
    // Only the first character is used, so abilities whose abbreviations begin alike share one
    // letter.
    AddAbbreviation((*ability.abbreviation)[0], color);
  }
}

// The two vectors run in parallel with one entry for each symbol. A repeat keeps the place of the
// first and can only change its colour.
void ItemSlot::AddAbbreviation(int symbol, const engine::Color& color) {
  for (size_t i = 0; i < abbreviationSymbols.size(); ++i) {
    if (abbreviationSymbols[i] != symbol) continue;
    if (ShouldReplaceAbbreviationColor(abbreviationColors[i], color)) abbreviationColors[i] = color;
    return;
  }
  abbreviationSymbols.push_back(symbol);
  abbreviationColors.push_back(color);
}

// Light grey ranks lowest and black, the rainbow mark, highest; between two other colours the
// first stays. Grey then blue gives blue, blue then green stays blue, and blue then black gives
// black.
bool ItemSlot::ShouldReplaceAbbreviationColor(const engine::Color& existing, const engine::Color& candidate) {
  if (SameColor(existing, candidate)) return false;
  if (SameColor(existing, ColorConstants::lightGrey)) return true;
  return SameColor(candidate, ColorConstants::black);
}

void ItemSlot::UpdateBadge() {
  const Item* it = item_.get();
  if (!it || it->hasInteracted() || !showBadge) {
    badge.SetNumber(0);
    return;
  }
  badge.SetNumber(-1);
  // Counted from the saved position, so repeated calls do not push the badge further: from 4 it
  // goes to 5 each time for an item that is not Common.
  badge.badgeString.PositionX =
      initialBadgePosX + (it->GetRarityType() != ItemData::Rarity::Type::Common ? 1 : 0);
}

std::u16string ItemSlot::FormatBloomTimer(int64_t totalSeconds) {
  if (totalSeconds < 0) totalSeconds = 0;
  // Hours are not wrapped into days. 3725 seconds give 1, 62 % 60 = 2 and 5, shown as 1:02:05, and
  // 360000 give 100 hours.
  const int64_t hours = totalSeconds / 3600;
  const int64_t minutes = totalSeconds / 60 % 60;
  const int64_t seconds = totalSeconds % 60;
  return Format(u"{0}:{1:00}:{2:00}", hours, minutes, seconds);
}

void ItemSlot::UpdateTic() {
  DialogButton::UpdateTic();
  const Item* it = item_.get();
  if (it && (it->level != lastItemLevel || it->count != lastItemCount || it->lostCount != lastLostCount)) {
    UpdateLevelString();
    UpdateCountString();
  }
}

bool ItemSlot::IsNewIndicating() const {
  const Item* it = item_.get();
  return it && !it->hasInteracted();
}

void ItemSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  Item* it = item_.get();
  if (!it) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (AsciiSprite* sprite = icon_.get()) sprite->Draw(r, x + iconPosX, y + Height / 2);
  if (auto* bud = dynamic_cast<MoonbloomBudItem*>(it)) {
    const auto left = static_cast<int64_t>(bud->GetTimeUntilBloom().TotalSeconds());
    if (left > 0) {
      timer.SetValue(FormatBloomTimer(left));
      timer.Draw(r, x + iconPosX, y + Height / 2 + 2);
    }
  }
  int d = count_ >= 2 ? overCount1LevelOffsetX : 0;
  // Overrides the shift for a count, since such a slot shows lost progress like 3/5 and not a
  // stack size.
  if (it->isLost && !isMaxLevel && !lostItemCombineStarAndCount) d = -3;
  levelLabel.Draw(r, x + d, y);
  // In the combined form the level label already holds the progress, so the count label would
  // repeat it.
  if (!(it->isLost && lostItemCombineStarAndCount)) DrawCountLabel(r, offsetX, offsetY);
  for (size_t i = 0; i < abbreviationSymbols.size(); ++i) {
    // Black is only a mark here and is not drawn as such; the letter's index goes into the rainbow
    // colour instead.
    const bool rainbow = SameColor(abbreviationColors[i], ColorConstants::black);
    r.SetCell(x + abbreviationsX + static_cast<int>(i), y + abbreviationsY, abbreviationSymbols[i],
              rainbow ? AsciiString::GetRainbowColor(static_cast<int>(i), 2) : abbreviationColors[i]);
  }
  DrawGemIndicators(r, offsetX, offsetY);
  rarityBonusLabel.Draw(r, IsNewIndicating() ? x - 1 : x, y);
}

void ItemSlot::DrawCountLabel(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  countLabel.Draw(r, offsetX + PositionX, offsetY + PositionY + countOffsetY);
}

void ItemSlot::DrawBadge(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  badge.Draw(r, offsetX + PositionX + Width - 1, offsetY + PositionY);
}

void ItemSlot::DrawGemIndicators(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const Item* it = item_.get();
  if (!it) return;
  // The right gem column is counted from the slot's last column: at x 10 with Width 13 and an
  // offset of -1 it lies at 21. Both columns use the slot's middle row.
  GemScreen::DrawWeaponIconGemSymbols(r, it->gems, offsetX + PositionX + leftGemsOffsetX,
                                      offsetX + PositionX + Width + rightGemsOffsetX - 1,
                                      offsetY + PositionY + Height / 2);
}

}  // namespace glyphrun
