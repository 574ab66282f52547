// The boss drops of the staff and wand events: the first boss of each location run drops the
// event's weapon (a Stone boss or a "dysangelos") or the rune of its element, and each drop
// collected is counted, up to 1024 of a kind, and shown on a progress card.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actors/Character.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "items/ItemData.h"

namespace glyphrun {

class Enemy;
struct Damage;
namespace Data {
struct Quest;
}

class AbilityBossDrops {
 public:
  using DeathReason = Character::DeathReason;
  using Element = ItemData::Element;

  static constexpr int32_t MAX_DROP_COUNT = 1024;

  // weaponDropPath: the Stone entry; weaponCardText: the card's text for a weapon drop.
  AbilityBossDrops(std::u16string weaponDropPath, std::u16string (*weaponCardText)());

  // Element to template, in the order the constructor enters them (Stone first).
  std::vector<std::pair<Element, std::u16string>> dropTemplates;
  // Weapon drops collected (staffs in the staff event, wands in the wand event).
  int32_t totalWandsDropped = 0;
  int32_t totalRunesDropped = 0;
  engine::Handle<Character> lastCharacterDropped;
  bool canDropThisLoop = false;

  void Activated();
  void Deactivated();
  void ClearProgress();
  void ParseMore(std::u16string_view sjson);
  void SerializeMore() const;

  void HandleLocationStarting(const std::shared_ptr<Data::Quest>& questData);
  void HandleBossDefeated(Enemy* deadChar, DeathReason reason, const Damage* dmg);
  void HandleCharacterCleanedUp(Character* c);

  [[nodiscard]] const std::u16string* TemplateFor(Element element) const;

 private:
  std::u16string (*weaponCardText_)();
  engine::ScopedSubscription starting_;
  engine::ScopedSubscription bossDefeated_;
  engine::ScopedSubscription cleanedUp_;
};

}  // namespace glyphrun
