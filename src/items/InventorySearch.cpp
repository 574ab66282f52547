// Finding a weapon for a search text and a hand: each owned weapon gets a description of its
// name, element, stars, bonuses, ability letters and marks, and the words of the search score
// against it. Descriptions are rebuilt only after the weapon set changed.
#include <algorithm>

#include "actors/Weapon.h"
#include "foundation/Te.h"
#include "foundation/core/EnumNames.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "script/InvariantCase.h"

namespace glyphrun {

namespace {

// Words scored per search; later words change nothing.
constexpr size_t MAX_SCORED_WORDS = 12;

bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view word) {
  return Runeweave::ToLowerInvariant(text).find(Runeweave::ToLowerInvariant(word)) != std::u16string::npos;
}

bool Contains(std::u16string_view text, std::u16string_view word) { return text.find(word) != std::u16string_view::npos; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && Runeweave::ToUpperInvariant(a) == Runeweave::ToUpperInvariant(b);
}

// A two-handed weapon fits only a request for either hand or for both; a one-handed weapon fits
// its own hand, any hand when it has no side, and every weapon fits a request for either hand.
bool FitsHand(const Weapon& weapon, Inventory::TargetHand hand) {
  using H = Weapon::HandType;
  using T = Inventory::TargetHand;
  if (weapon.handType == H::DoubleHanded) return hand != T::LeftOnly && hand != T::RightOnly;
  return static_cast<int32_t>(hand) == static_cast<int32_t>(weapon.handType) || hand == T::LeftOrRight ||
         weapon.handType == H::LeftOrRight;
}

std::u16string Describe(const Weapon& weapon) {
  std::u16string d = Te::xt(weapon.displayName);
  const std::u16string replacement = Te::xt(ItemData::ReplacementTidForElement(weapon.element));
  for (size_t at = d.find(u"<element>"); at != std::u16string::npos; at = d.find(u"<element>", at + replacement.size()))
    d.replace(at, 9, replacement);
  d += u" " + EnumToName(weapon.element) + u" " + weapon.id;
  const int32_t display = ItemFactory::GetLevelDisplayIntegerForItem(weapon);
  d += display == ItemFactory::MAX_DISPLAY_LEVEL ? std::u16string(u" *10*max*") : u" *" + ToText(display - 1) + u"*";
  if (!weapon.secondaryId.empty()) d += u" " + weapon.secondaryId;
  d += u" +" + ToText(weapon.GetRarityBonus()) + u"/" + ToText(weapon.GetSecondRarityBonus()) + u" ";
  if (weapon.procGenAbilities && weapon.abilities) {
    for (const ItemData::Ability& ability : *weapon.abilities) {
      if (ability.abbreviation && !ability.abbreviation->empty()) d.push_back(ability.abbreviation->front());
    }
  }
  if (weapon.isShiny) d += u" shiny";
  if (weapon.isLost) d += u" lost";
  if (weapon.isNamed()) d = weapon.nameTag + u" " + d;
  if (weapon.cosmeticId) d += u" " + *weapon.cosmeticId;
  if (weapon.gems && !weapon.gems->IsEmpty()) d += u" " + weapon.gems->GetGemSequenceId();
  return d;
}

}  // namespace

void Inventory::CacheWeaponDescriptions() {
  if (!weaponSearchNeedsClear) return;
  weaponSearchNeedsClear = false;
  dictDescriptionsToWeapons.clear();
  allWeaponDescriptions.clear();
  allWeaponNameTags.clear();
  std::vector<Weapon*> sorted;
  for (const auto& handle : weapons) sorted.push_back(handle.get());
  sorted.erase(std::remove(sorted.begin(), sorted.end(), nullptr), sorted.end());
  Sort(sorted);
  weapons.clear();
  for (Weapon* weapon : sorted) weapons.emplace_back(weapon);
  for (Weapon* weapon : sorted) {
    if (weapon->handType == Weapon::HandType::CannotEquip) continue;
    std::u16string d = Describe(*weapon);
    if (dictDescriptionsToWeapons.contains(d)) continue;
    dictDescriptionsToWeapons.emplace(d, engine::Handle<Weapon>(weapon));
    allWeaponDescriptions.push_back(d);
    allWeaponNameTags.push_back(weapon->nameTag);
    weapon->cachedSearchDescription = std::move(d);
  }
}

std::u16string Inventory::InsertSpaceInFrontOfGlyph(std::u16string_view criteria, char16_t glyph) {
  const size_t at = criteria.find(glyph);
  std::u16string text(criteria);
  if (at == std::u16string_view::npos || at == 0) return text;
  const char16_t before = criteria[at - 1];
  if (before == u' ' || before == u'-' || (before >= u'0' && before <= u'9')) return text;
  text.insert(at, 1, u' ');
  return text;
}

const std::vector<std::u16string>& Inventory::SplitTheCriteria(std::u16string_view criteria) const {
  static const std::vector<std::u16string> none;
  if (criteria.empty()) return none;
  if (auto it = splitCriteria.find(criteria); it != splitCriteria.end()) return it->second;
  // A script may search a new text every tic; the cache is only a speed-up, so start afresh.
  if (splitCriteria.size() >= MAX_CACHED_CRITERIA) splitCriteria.clear();
  const std::u16string spaced = InsertSpaceInFrontOfGlyph(InsertSpaceInFrontOfGlyph(criteria, u'*'), u'+');
  std::vector<std::u16string> words;
  size_t start = 0;
  for (;;) {
    const size_t space = spaced.find(u' ', start);
    words.push_back(spaced.substr(start, space == std::u16string::npos ? std::u16string::npos : space - start));
    if (space == std::u16string::npos) break;
    start = space + 1;
  }
  return splitCriteria.emplace(std::u16string(criteria), std::move(words)).first->second;
}

int32_t Inventory::ScoreWeaponDescriptionForSearchCriteria(std::u16string_view description,
                                                           std::u16string_view nameTag,
                                                           const std::vector<std::u16string>& words) {
  int32_t score = 0;
  const size_t n = std::min(words.size(), MAX_SCORED_WORDS);
  for (size_t i = 0; i < n; ++i) {
    const std::u16string& word = words[i];
    if (word.size() >= 2 && word[0] == u'-') {
      if (ContainsIgnoringCase(description, std::u16string_view(word).substr(1))) return 0;
      continue;
    }
    if (!ContainsIgnoringCase(description, word)) {
      score -= 10;
    } else {
      score += Contains(description, word) ? 20 : 10;
      if (Contains(description, u" " + word)) score += 10;
    }
    if (!nameTag.empty() && !ContainsIgnoringCase(nameTag, word)) score -= 11;
  }
  return score;
}

Weapon* Inventory::FindBestWeapon(std::u16string_view criteria, TargetHand targetHand) const {
  // The descriptions are a cache of the weapon set: searching from a const view still fills it.
  const_cast<Inventory*>(this)->CacheWeaponDescriptions();
  const std::vector<std::u16string>& words = SplitTheCriteria(criteria);
  Weapon* best = nullptr;
  int32_t bestScore = 0;
  for (size_t i = 0; i < allWeaponDescriptions.size(); ++i) {
    Weapon* weapon = dictDescriptionsToWeapons.at(allWeaponDescriptions[i]).get();
    if (!weapon) continue;
    const std::u16string& nameTag = allWeaponNameTags[i];
    if (!nameTag.empty() && EqualsIgnoringCase(nameTag, criteria)) return weapon;
    const int32_t score = ScoreWeaponDescriptionForSearchCriteria(allWeaponDescriptions[i], nameTag, words);
    if (score > bestScore && FitsHand(*weapon, targetHand)) {
      best = weapon;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace glyphrun
