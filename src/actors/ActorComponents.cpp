// Component types of the actors, by the names templates use.
#include "actors/ActorComponents.h"

#include "actors/ArchingBullet.h"
#include "actors/Bullet.h"
#include "actors/BulletLaserRenderer.h"
#include "actors/BulletSpriteRenderer.h"
#include "actors/Character.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/CharacterBurstSpawner.h"
#include "actors/CharacterBurstTreasureById.h"
#include "actors/CharacterLifetime.h"
#include "actors/CharacterTravelComponent.h"
#include "actors/CharacterTreasureSpawner.h"
#include "actors/DecorationTravelComponent.h"
#include "actors/TreasurePickup.h"
#include "actors/CharacterSortUnder.h"
#include "actors/DebuffStatMod.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/HeroInput.h"
#include "actors/MultiplyDamageFromMagic.h"
#include "actors/SightstoneWeapon.h"
#include "actors/SlowMotion.h"
#include "actors/StatModController.h"
#include "actors/StatModRenderer.h"
#include "actors/StatModifier.h"
#include "actors/ThrowStone.h"
#include "actors/WayPoint.h"
#include "actors/Weapon.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterActorComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Character>("Character");
  ComponentRegistry::Register<Bullet>("Bullet");
  ComponentRegistry::Register<ArchingBullet>("ArchingBullet");
  ComponentRegistry::Register<BulletLaserRenderer>("BulletLaserRenderer");
  ComponentRegistry::Register<BulletSpriteRenderer>("BulletSpriteRenderer");
  ComponentRegistry::Register<Decoration>("Decoration");
  ComponentRegistry::Register<CharacterSortUnder>("CharacterSortUnder");
  ComponentRegistry::Register<CharacterAnimationManager>("CharacterAnimationManager");
  ComponentRegistry::Register<WayPoint>("WayPoint");
  ComponentRegistry::Register<SlowMotion>("SlowMotion");
  ComponentRegistry::Register<MultiplyDamageFromMagic>("MultiplyDamageFromMagic");
  ComponentRegistry::Register<StatModifier>("StatModifier");
  ComponentRegistry::Register<StatModController>("StatModController");
  ComponentRegistry::Register<StatModRenderer>("StatModRenderer");
  ComponentRegistry::Register<DebuffStatMod>("DebuffStatMod");
  ComponentRegistry::Register<Weapon>("Weapon");
  ComponentRegistry::Register<ThrowStone>("ThrowStone");
  ComponentRegistry::Register<SightstoneWeapon>("SightstoneWeapon");
  ComponentRegistry::Register<Hero>("Hero");
  ComponentRegistry::Register<HeroAI>("HeroAI");
  ComponentRegistry::Register<HeroCinematicController>("HeroCinematicController");
  ComponentRegistry::Register<HeroInput>("HeroInput");
  ComponentRegistry::Register<Enemy>("Enemy");
  ComponentRegistry::Register<CharacterLifetime>("CharacterLifetime");
  ComponentRegistry::Register<CharacterBurstSpawner>("CharacterBurstSpawner");
  ComponentRegistry::Register<CharacterBurstTreasureById>("CharacterBurstTreasureById");
  ComponentRegistry::Register<CharacterTreasureSpawner>("CharacterTreasureSpawner");
  ComponentRegistry::Register<CharacterTravelComponent>("CharacterTravelComponent");
  ComponentRegistry::Register<DecorationTravelComponent>("DecorationTravelComponent");
  ComponentRegistry::Register<TreasurePickup>("TreasurePickup");
}

}  // namespace glyphrun
