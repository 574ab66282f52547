// The engaged and cleaned-up handlers; the armour is held to its ceiling without a bonus.
#include "actors/GainArmorOnEnemyStatMod.h"

#include "actors/Enemy.h"
#include "items/Item.h"

namespace glyphrun {

void GainArmorOnEnemyStatMod::Init() {
  StatModifier::Init();
  Listen(Enemy::OnEnemyEngaged, [this](Enemy* e) {
    const Item* source = sourceItem.get();
    Character* owner = source ? source->Owner.get() : nullptr;
    if (!e || !owner || e->GetElement() != ItemData::Counters(source->element) || enemiesEngaged.Contains(e))
      return;
    enemiesEngaged.Add(e);
    owner->Armor += ComputeStatForSourceItemLevelAndRarity();
    owner->LimitArmorToCeiling(0);
  });
  Listen(Character::OnCharacterCleanedUp, [this](Character* c) { enemiesEngaged.Remove(c); });
}

void GainArmorOnEnemyStatMod::End() {
  ReleaseListeners();
  enemiesEngaged.Clear();
  StatModifier::End();
}

}  // namespace glyphrun
