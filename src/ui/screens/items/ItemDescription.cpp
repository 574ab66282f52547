// The details dialog's description block (collection, description, merged ability lines) and
// the weapon's stat grid.
#include <cmath>

#include "abilities/WeaponActivatedAbility.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "actors/Hero.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "ui/screens/items/ItemDetailsDialog.h"

namespace glyphrun {

namespace {

// Turns an item into the text lines and stat cells of the details dialog. BuildDescription writes
// the item's own text, merges abilities that share a key into one line, and totals the health,
// attack speed, evade and armour values into members. BuildBasicStats reads those totals, so it
// has to run after BuildDescription for the same item. LayoutBasicStats comes last, since it
// computes one offset for each cell in baseStats.
bool HasBreakMarker(const std::u16string& s) { return s.find(u"\\n") != std::u16string::npos; }

// Searching resumes behind the inserted text, so a replacement that contains the searched text
// does not loop. The searched text must not be empty, since find would match it again at every
// step.
std::u16string ReplaceAll(std::u16string s, std::u16string_view what, std::u16string_view with) {
  for (size_t at = s.find(what); at != std::u16string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
  return s;
}

}  // namespace

void ItemDetailsDialog::AddDescriptionLine(const std::u16string& message, bool rarityTint, bool breakLinesIfNeeded,
                                           bool secondRarityTint) {
  const int width = Width - 2;
  // Besides overlong text, a literal backslash followed by n in the message also asks for a break.
  if (breakLinesIfNeeded && (static_cast<int>(message.size()) > width || HasBreakMarker(message))) {
    const std::vector<std::u16string> pieces = Utils::BreakIntoLines(message, width);
    if (pieces.size() >= 2) {
      // Pieces are added with breaking turned off, so the recursion goes one level deep. A message
      // that yields fewer than two pieces falls through and is added whole.
      for (const std::u16string& piece : pieces) AddDescriptionLine(piece, rarityTint, false, secondRarityTint);
      return;
    }
  }
  AsciiString line;
  line.color = descriptionLine1.color;
  line.alignment = descriptionLine1.alignment;
  line.PositionX = descriptionLine1.PositionX;
  constexpr std::u16string_view DROP_DATA = u"treasureDropData:";
  if (message.starts_with(DROP_DATA)) {
    const std::u16string text = message.substr(DROP_DATA.size());
    auto mask = std::make_shared<AsciiString::ColorList>();
    // The prefix is cut off and the rest coloured by word, starting at Uncommon and moving up one
    // rarity after each space. In "9 5 1" the 9 is Uncommon, the 5 takes the next rarity and the 1
    // the one after. The space has the colour of the word before it, and the mask holds one colour
    // per character.
    int rarity = static_cast<int>(ItemData::Rarity::Type::Uncommon);
    for (char16_t ch : text) {
      mask->push_back(ItemData::Rarity::GetColorForRarity(static_cast<ItemData::Rarity::Type>(rarity)));
      if (ch == u' ') ++rarity;
    }
    line.SetValue(text);
    line.SetColorMask(mask, 0);
  } else {
    line.SetValue(message);
  }
  const Item* it = item_.get();
  // When both tints are asked for, the first rarity wins. Without an item, neither applies and the
  // line gets the plain description colour.
  if (rarityTint && it) {
    ItemData::Rarity::TintString(line, initialDescriptionColor, *it, false);
  } else if (secondRarityTint && it) {
    ItemData::Rarity::TintString(line, initialDescriptionColor, *it, true);
  } else {
    line.color = initialDescriptionColor;
    line.isRainbow = false;
  }
  descriptionLines.push_back(std::move(line));
}

// Abilities with equal keys share one line, so the order of the checks matters. Those without a
// stat merge by id. Those with a sub-ability, and the ids kept separate, take the caller's
// fallback key, which must be unique in the list. The four "your_attacks" ids and Custom stats
// merge by id, and the rest by stat type, even when their ids differ.
std::u16string ItemDetailsDialog::GetAbilityDescriptionCombineKey(const ItemData::Ability* ability,
                                                                  const std::u16string& fallbackUniqueKey) {
  if (!ability) return u"id:";
  if (!ability->stat) return u"id:" + ability->id;
  if (ability->applySubAbility) return fallbackUniqueKey;
  const std::u16string& id = ability->id;
  if (id == u"your_attacks_damage" || id == u"your_attacks_critical_chance" || id == u"your_attacks_critical_mult" ||
      id == u"your_attacks_double_damage_to_armor")
    return u"id:" + id;
  if (ShouldKeepAbilityDescriptionSeparate(*ability)) return fallbackUniqueKey;
  if (ability->stat->type == ItemData::Stat::Type::Custom) return u"id:" + id;
  return u"stat:" + EnumToName(ability->stat->type);
}

// These ids get the caller's index-based key, so two of them on one item stay two lines and their
// values are not added up.
bool ItemDetailsDialog::ShouldKeepAbilityDescriptionSeparate(const ItemData::Ability& ability) {
  const std::u16string& id = ability.id;
  return id == u"insta_kill_melee_onhit" || id == u"insta_kill_ranged_onhit" || id == u"insta_kill_whenhit" ||
         id == u"when_attacked_heal" || id == u"ability_pierce";
}

float ItemDetailsDialog::CombineAbilityDescriptionStatValues(const ItemData::Ability& ability, float existingValue,
                                                             float nextValue) {
  // Damage multipliers combine by multiplication, so 2 and 3 give 6. Other values are added, so 2
  // and 3 give 5.
  if (ability.id == u"double_damage_to_armor" || ability.id == u"your_attacks_double_damage_to_armor")
    return existingValue * nextValue;
  return existingValue + nextValue;
}

void ItemDetailsDialog::BuildDescription() {
  // Old lines go before the item check, so a dialog without an item ends up with no description
  // lines.
  RecycleDescriptionLines();
  Item* it = item_.get();
  if (!it) return;
  if (it->collectionGoal > 0) {
    AddDescriptionLine(Format(Te::xt(u"tid_x_of_y"), it->count, it->collectionGoal), false, true, false);
    AddDescriptionLine(u"", false, true, false);
  }
  // A description supplied by the item replaces all three template lines. Of those, only the first
  // has its element mark filled in.
  if (const std::optional<std::u16string> text = it->GetDescription()) {
    AddDescriptionLine(*text, false, true, false);
  } else {
    if (!it->description.line1.empty()) {
      const std::u16string element = Te::xt(ItemData::ReplacementTidForElement(it->element));
      AddDescriptionLine(ReplaceAll(Te::xt(it->description.line1), u"<element>", element), false, true, false);
    }
    if (!it->description.line2.empty()) AddDescriptionLine(Te::xt(it->description.line2), false, true, false);
    if (!it->description.line3.empty()) AddDescriptionLine(Te::xt(it->description.line3), false, true, false);
  }

  std::vector<AbilityEntry> entries;
  // The first ability with a key keeps its place, its wording and its tint flags, and later ones
  // only fold their value into it. An ability without a value leaves the total untouched. Entries
  // hold pointers into the item's ability lists, so those lists must not change until the lines
  // are written.
  auto collect = [&entries](const ItemData::Ability& ability, const std::u16string& key, float value, bool has) {
    for (AbilityEntry& e : entries) {
      if (e.key != key) continue;
      if (has) {
        e.value = CombineAbilityDescriptionStatValues(ability, e.value, value);
        e.hasValue = true;
      }
      return;
    }
    entries.push_back(AbilityEntry{&ability, key, value, has});
  };
  const auto* activated = it->gameObject().GetComponent<WeaponActivatedAbility>();
  if (activated) {
    for (size_t j = 0; j < activated->abilityStats.size(); ++j) {
      const ItemData::Ability& a = activated->abilityStats[j];
      // Leaves out only a rare-only stat that no rarity applies to and that is not marked to be
      // computed anyway.
      const bool take = a.applyRarity || a.applyRarity2 || !a.stat || a.stat->computeEvenIfRareOnly ||
                        !a.stat->rareStatOnly;
      if (!take) continue;
      const std::u16string key = GetAbilityDescriptionCombineKey(&a, u"activated:" + ToText(static_cast<int>(j)));
      // Added directly and not through collect, so activated abilities do not merge with one
      // another. An item ability collected later can still fold into one with the same key.
      entries.push_back(AbilityEntry{&a, key, a.stat ? a.ComputeDescriptionStatValue(*it, 1) : 0.0f, a.stat.has_value()});
    }
  }
  // Cleared before the abilities check, so an item without abilities does not show the totals of
  // the item before it.
  healthSum_ = 0, attackSpeedSum_ = 0, evadeSum_ = 0, armorPerSecondSum_ = 0, maxArmorSum_ = 0;
  if (it->abilities) {
    const float display = ItemFactory::GetLevelDisplayValueForItem(*it, true);
    for (size_t i = 0; i < it->abilities->size(); ++i) {
      const ItemData::Ability& a = (*it->abilities)[i];
      bool describe = !a.stat;
      float level = 0;
      if (a.stat) {
        const ItemData::Stat& s = *a.stat;
        // A rare-only stat counts just the rarity bonus, others add it to the display level: with
        // level 5 and bonus 3 the stat is computed at 3 or at 8. The second rarity works the same
        // way with its own bonus.
        if (a.applyRarity) {
          const int bonus = it->GetRarityBonus();
          level = s.rareStatOnly ? static_cast<float>(bonus) : display + static_cast<float>(bonus);
        } else if (!a.applyRarity2) {
          // With no rarity applied, a rare-only stat is skipped entirely, or computed at level 0
          // if it is marked for that. Other stats use the display level alone.
          if (s.rareStatOnly && !s.computeEvenIfRareOnly) continue;
          level = s.rareStatOnly ? 0.0f : display;
        } else {
          const int bonus = it->GetSecondRarityBonus();
          level = s.rareStatOnly ? static_cast<float>(bonus) : display + static_cast<float>(bonus);
        }
        // This value feeds only the totals. A described ability gets its number from
        // ComputeDescriptionStatValue further down.
        const float v = s.Compute(level, 1);
        using T = ItemData::Stat::Type;
        switch (s.type) {
          case T::Damage:
            // Damage that applies to the item itself gets no line here, while damage applied
            // elsewhere does.
            describe = a.applyTo != ItemData::Ability::ApplyTo::Item;
            break;
          case T::Health:
            // Rounded down per ability before adding, so two abilities of 2.6 give 4, not 5.
            healthSum_ += static_cast<int>(std::floor(v));
            break;
          case T::AttackSpeed:
            // Rounded to the nearest whole number per ability. In the default rounding mode a half
            // goes to the even side, so 2.5 adds 2 and 3.5 adds 4.
            attackSpeedSum_ += static_cast<int>(std::nearbyint(v));
            break;
          case T::EvadeChance:
            evadeSum_ += v;
            break;
          case T::ArmorPerSecond:
            armorPerSecondSum_ += v;
            break;
          case T::MaxArmor:
            maxArmorSum_ += v;
            break;
          // Range is neither described nor totalled, because BuildBasicStats reads it from the
          // weapon.
          case T::Range:
            break;
          default:
            describe = true;
            break;
        }
      }
      if (!describe) continue;
      const std::u16string key = GetAbilityDescriptionCombineKey(&a, u"item:" + ToText(static_cast<int>(i)));
      collect(a, key, a.stat ? a.ComputeDescriptionStatValue(*it, 1) : 0.0f, a.stat.has_value());
    }
  }
  const int width = std::min(Width - 2, descriptionMaxWidth);
  for (const AbilityEntry& e : entries) {
    const ItemData::Ability& a = *e.ability;
    float v = e.value;
    if (a.id == u"cooldown") {
      // Applied to the merged value, so several cooldown abilities are scaled once as a sum. For
      // an item that is not a weapon the cast passes null.
      v *= WeaponActivatedAbility::ComputeCooldownReductionMultiplier(dynamic_cast<const Weapon*>(it));
    }
    const std::u16string text = a.GetDescription(*it, 1, e.hasValue ? std::optional<float>(v) : std::nullopt);
    if (text.empty()) {
      Utils::LogWarning("Ability " + engine::U8(a.id) + " has no description.");
      continue;
    }
    // A Common rarity leaves the line untinted even when the ability applies it.
    const bool tint1 = a.applyRarity && it->rarity() && it->GetRarityType() != ItemData::Rarity::Type::Common;
    const bool tint2 =
        a.applyRarity2 && it->secondRarity() && it->GetSecondRarityType() != ItemData::Rarity::Type::Common;
    if (static_cast<int>(text.size()) > width || HasBreakMarker(text)) {
      // The text is already broken to the narrower of the two widths, so AddDescriptionLine is
      // told not to break it again.
      for (const std::u16string& piece : Utils::BreakIntoLines(text, width)) AddDescriptionLine(piece, tint1, false, tint2);
    } else {
      AddDescriptionLine(text, tint1, false, tint2);
    }
  }
}

// Passes a local copy of the base damage through the weapon's stat modifiers one after another and
// returns what is left in it.
int ItemDetailsDialog::ComputeDamageDisplay(const Weapon& weapon) {
  Damage damage;
  damage.amount = weapon.baseDamage;
  weapon.ForEachStatModController([&damage](StatModController& c) { c.ModDamage(damage, nullptr); });
  return damage.amount;
}

std::u16string ItemDetailsDialog::FormatDamagePerSecond(int damage, int castTics, int perfTics, int cooldownTics) {
  // Converts tics at 30 to the second. 7 damage over 20 + 10 + 15 tics takes 1.5 seconds and shows
  // as 4.67. The tics must add up to more than zero for the division to give a usable number.
  const float seconds = static_cast<float>(castTics + perfTics + cooldownTics) / 30.0f;
  const float dps = static_cast<float>(damage) / seconds;
  return Format(u"{0:0.##}", dps);
}

ItemData::Rarity::Type ItemDetailsDialog::GetRarityTypeForStatType(const Item& item, ItemData::Stat::Type type,
                                                                   bool& useSecondRarity) {
  useSecondRarity = false;
  if (item.abilities) {
    for (const ItemData::Ability& a : *item.abilities) {
      // The first ability of this stat type with a rarity flag decides the tint. One of the right
      // type but without a flag is passed over, and if none is left the result is Common.
      if (!a.stat || a.stat->type != type) continue;
      if (a.applyRarity) return item.GetRarityType();
      if (a.applyRarity2) {
        useSecondRarity = true;
        return item.GetSecondRarityType();
      }
    }
  }
  return ItemData::Rarity::Type::Common;
}

void ItemDetailsDialog::AddBasicStat(const std::u16string& label, const std::u16string& value,
                                     ItemData::Rarity::Type rarity, bool useSecondRarity) {
  StatCell cell;
  cell.label.alignment = cell.value.alignment = AsciiString::Alignment::Center;
  cell.label.SetValue(label);
  cell.value.SetValue(value);
  const Item* it = item_.get();
  if (rarity != ItemData::Rarity::Type::Common && it) {
    ItemData::Rarity::TintString(cell.label, baseStatLabel.color, *it, useSecondRarity);
    ItemData::Rarity::TintString(cell.value, baseStatValue.color, *it, useSecondRarity);
  } else {
    cell.label.color = baseStatLabel.color, cell.label.isRainbow = false;
    cell.value.color = baseStatValue.color, cell.value.isRainbow = false;
  }
  baseStats.push_back(std::move(cell));
}

void ItemDetailsDialog::BuildBasicStats() {
  // Cleared before the checks, so an item that is not a weapon, or hides its basic stats, leaves
  // an empty grid.
  baseStats.clear();
  Item* it = item_.get();
  auto* weapon = dynamic_cast<Weapon*>(it);
  if (!it || !it->showBasicStats || !weapon) return;
  using T = ItemData::Stat::Type;
  auto add = [this, it](std::u16string_view tid, const std::u16string& value, T type) {
    bool second = false;
    const ItemData::Rarity::Type rarity = GetRarityTypeForStatType(*it, type, second);
    AddBasicStat(Te::xt(tid), value, rarity, second);
  };
  const int d = ComputeDamageDisplay(*weapon);
  // A weapon whose computed damage is not positive shows no damage, damage per second or range
  // cell.
  if (d > 0) {
    add(u"tid_item_damage", ToText(d), T::Damage);
    // The attack speed total has to be applied before the three tic counts are read below, or the
    // rate would miss the bonus. UpdateRange likewise comes before range is read.
    weapon->UpdateAttackTicsWithAttackSpeed(attackSpeedSum_);
    add(u"tid_item_dmgsec",
        FormatDamagePerSecond(d, weapon->GetCastTics(), weapon->GetPerfTics(), weapon->GetCooldown()), T::AttackSpeed);
    weapon->UpdateRange();
    add(u"tid_item_range", ToText(weapon->range), T::Range);
  }
  if (healthSum_ > 0) add(u"tid_item_health", u"+" + ToText(healthSum_), T::Health);
  if (armorPerSecondSum_ > 0) {
    const GameStates* gs = GameStates::Singleton();
    const Hero* hero = gs ? gs->hero.get() : nullptr;
    // The hero's own rate is added to the item's, and counts as 0 when there is no game state or
    // hero. An item that gives none itself gets no cell.
    const float own = hero ? hero->armorPerSecond : 0.0f;
    add(u"tid_item_aps", Format(u"{0:0.##}", armorPerSecondSum_ + own), T::ArmorPerSecond);
  }
  if (maxArmorSum_ > 0) add(u"tid_item_armor", Format(u"{0:0.##}", maxArmorSum_), T::MaxArmor);
  if (evadeSum_ > 0) add(u"tid_item_evade", Format(u"{0:0.##}", evadeSum_) + u"%", T::EvadeChance);
}

void ItemDetailsDialog::LayoutBasicStats(int columnCount, int columnSpacing, int rowSpacing) {
  statCellOffsets.clear();
  const int n = static_cast<int>(baseStats.size());
  if (n == 0 || columnCount < 1) {
    basicStatsLayoutSpaceY = 0;
    return;
  }
  // Rounds up, so 5 cells in 3 columns take 2 rows.
  const int rowCount = (n - 1) / columnCount + 1;
  // A row takes two lines plus the spacing, which is dropped after the last row, and one line is
  // added at the end. With a spacing of 1, two rows need 3 * 2 - 1 + 1 = 6.
  basicStatsLayoutSpaceY = (rowSpacing + 2) * rowCount - rowSpacing + 1;
  basicStatsRowCount = rowCount;
  for (int i = 0; i < rowCount; ++i) {
    const int first = columnCount * i;
    const int last = std::min(first + columnCount - 1, n - 1);
    const int m = last - first + 1;
    // Centres the row on iconPosX by the number of cells it really has. At a spacing of 10, three
    // cells sit at -10, 0 and 10, and a last row of two at -5 and 5.
    int offset = -((m - 1) * columnSpacing / 2);
    for (int k = first; k <= last; ++k, offset += columnSpacing)
      statCellOffsets.emplace_back(iconPosX + offset, (rowSpacing + 2) * i);
  }
}

}  // namespace glyphrun
