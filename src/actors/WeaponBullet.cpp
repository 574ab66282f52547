// Executing an attack: the bullet made from the chosen template, placed at the exit point and
// tuned by talents and stat modifiers; and the kill prediction asked of the template.
#include <cmath>
#include <map>
#include <memory>

#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Enemy.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/InventoryResources.h"
#include "items/cosmetics/Cosmetic.h"
#include "render/sprites/AsciiSpritePPRainbow.h"

namespace glyphrun {

namespace {

// One switched-off bullet per template, never awoken: the kill prediction reads its fields.
struct BulletPrototype {
  std::unique_ptr<engine::Template> inactiveCopy;
  engine::Handle<Bullet> bullet;
};

// Gives the cached bullet of a template, building it on first use and again if the handle has gone
// empty. A path that fails to load or holds no Bullet gives null and is tried anew on the next
// call.
Bullet* PrototypeOf(const std::string& path) {
  static std::map<std::string, BulletPrototype> prototypes;
  BulletPrototype& entry = prototypes[path];
  if (Bullet* b = entry.bullet.get()) return b;
  const engine::Template* loaded = Utils::LoadPrefab(path);
  if (!loaded) return nullptr;
  if (!entry.inactiveCopy) {
    entry.inactiveCopy = std::make_unique<engine::Template>(*loaded);
    // The flag is cleared on the copy, so the loaded template itself stays as it was.
    entry.inactiveCopy->active = false;
  }
  engine::GameObject* object = engine::Templates::Instantiate(*entry.inactiveCopy);
  if (!object) return nullptr;
  object->name = "BulletPrototype " + path;
  entry.bullet = engine::Handle<Bullet>(object->GetComponent<Bullet>());
  if (!entry.bullet) engine::World::Get().Destroy(object);
  return entry.bullet.get();
}

Level* RunningLevel() {
  return ActorRun::TheLevel();
}

}  // namespace

// Armour is rounded up: 10 hit points and 2.3 armour need an estimate of 13 or more. The sum is
// made in 64 bits, so large hit points cannot overflow it.
bool Weapon::PredictsKill(Character& targetCharacter) {
  if (selectedBulletPrefab.empty()) return false;
  Bullet* prototype = PrototypeOf(selectedBulletPrefab);
  if (!prototype) return false;
  const int64_t estimate = prototype->EstimateDamageTo(*this, targetCharacter);
  const int64_t armor = static_cast<int64_t>(std::ceil(targetCharacter.Armor));
  return estimate >= static_cast<int64_t>(targetCharacter.Hitpoints()) + armor;
}

// CanShoot is tested here as well because the resource may have been spent since the attack began.
// Without enough of it no bullet is made, yet the end of the attack is still announced.
void Weapon::Execute() {
  Item::Execute();
  Character* holder = owner();
  Character* aimed = target.get();
  if (CanShoot()) {
    if (Bullet* bullet = MakeBullet()) {
      bullet->target = engine::Handle<Character>(aimed);
      if (Level* run = RunningLevel()) run->AddCharacter(bullet);
      // A bullet without a delay is tested where it starts, so a hit at the exit point need not
      // wait for the bullet's next tic.
      if (bullet->initialDelay < 1) bullet->TestCollision();
    }
    if (spendsResource != Data::Resource::None) {
      InventoryResources::singleton().RemoveResourceOfType(spendsResource, resourceSpentPerAttack);
    }
  }
  Character::FireAttackEnded(holder, aimed, this);
}

// The bullet is handed back set up but not yet in the level; Execute adds it. Null means that no
// bullet could be made, and Execute then skips the launch.
Bullet* Weapon::MakeBullet() {
  if (selectedBulletPrefab.empty()) {
    Utils::LogError(u"Bullet prefab missing for weapon " + ToString());
    return nullptr;
  }
  engine::GameObject* object = Utils::InstantiatePrefab(selectedBulletPrefab);
  if (!object) return nullptr;
  auto* bullet = object->GetComponent<Bullet>();
  if (!bullet) {
    Utils::LogError(selectedBulletPrefab + " holds no Bullet");
    engine::World::Get().Destroy(object);
    return nullptr;
  }

  Character* holder = owner();
  int32_t sign = 1;
  if (holder && holder->lookDirection != Character::LookDirection::None) {
    // Foes' pictures face left, so their exit points are set for that facing.
    const bool isFoe = dynamic_cast<Enemy*>(holder) != nullptr;
    const auto flipped = isFoe ? Character::LookDirection::Right : Character::LookDirection::Left;
    // A foe at 20 with exit.x -2 fires from 18 when facing left and from 22 when facing right; any
    // other holder's offset is mirrored when it faces left.
    if (holder->lookDirection == flipped) sign = -1;
  }
  const IntPosition& exit = IsOnRightHand ? projectileExit : projectileExitLeftHand;
  bullet->PositionX = RunMath::Mul(sign, exit.x);
  bullet->PositionY = exit.y;
  bullet->PositionZ = exit.z;
  if (holder) {
    bullet->PositionX = RunMath::Add(bullet->PositionX, holder->PositionX);
    bullet->PositionY = RunMath::Add(bullet->PositionY, holder->PositionY);
    bullet->PositionZ = RunMath::Add(bullet->PositionZ, holder->PositionZ);
    bullet->Owner = engine::Handle<Character>(holder);
    bullet->level = holder->level;
    bullet->lookDirection = holder->lookDirection;
  }
  bullet->SetWeapon(this);

  const ItemData::Rarity::Type rarityType = GetRarityType();
  if (rarityType == ItemData::Rarity::Type::Transcendent) {
    if (!object->GetComponent<AsciiSpritePPRainbow>()) object->AddComponent<AsciiSpritePPRainbow>();
  } else if (rarityType != ItemData::Rarity::Type::Common) {
    bullet->colorTint = ItemData::Rarity::GetColorForRarity(rarityType);
  }
  // The skin gets the bullet with its place, owner and rarity tint set, but before damage, splash,
  // miss chance and width are worked out.
  if (Cosmetic* skin = GetCosmetic()) skin->ModifyBullet(*bullet, *this);

  bullet->SetDamage(baseDamage);

  float aoeChance = baseChanceToAoe;
  if (holder && holder->talentTree) aoeChance += holder->TalentFloat(u"splash");
  ForEachStatModController([&aoeChance](StatModController& c) { aoeChance = c.ModChanceToAOE(aoeChance); });
  // The chance is in percent. The test against 0 comes first, so a weapon without any chance draws
  // no random number and cannot succeed on a roll of exactly 0.
  bullet->isAoe = aoeChance > 0 && static_cast<float>(Level::RNG().NextDouble() * 100.0) <= aoeChance;

  float miss = 0;
  ForEachStatModController([&miss](StatModController& c) { miss = c.ModChanceToMiss(miss); });
  // The modifiers are folded from 0 and the sum is added, which keeps the bullet's own chance to
  // miss; the width below is folded from the bullet's own value instead.
  bullet->chanceToMiss += miss;

  int32_t width = bullet->collisionWidth;
  ForEachStatModController([&width](StatModController& c) { width = c.ModBulletWidth(width); });
  bullet->collisionWidth = width;

  if (statModifiersToApply) {
    for (const auto& modifier : *statModifiersToApply) bullet->statModifiersToApply.push_back(modifier);
  }
  return bullet;
}

}  // namespace glyphrun
