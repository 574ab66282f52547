// Component types of the actors, by the names templates use.
#include "actors/ActorComponents.h"

#include "actors/AdaptiveDefenseStatMod.h"
#include "actors/AnimationTimeBigHeadBoss.h"
#include "actors/ApplyBuffOnHitStatMod.h"
#include "actors/ApplyBuffWhenHitStatMod.h"
#include "actors/ApplyDebuffOnEnemyStatMod.h"
#include "actors/ApplyDebuffOnHitStatMod.h"
#include "actors/ApplyDebuffWhenHitStatMod.h"
#include "actors/ArchingBullet.h"
#include "actors/AsciiOnCharacterDeathPlayAnimation.h"
#include "actors/AsciiOnFrameHideHero.h"
#include "actors/AsciiOnFrameShowHero.h"
#include "actors/BuffExperienceStatMod.h"
#include "actors/BuffInvisibilityStatMod.h"
#include "actors/BuffMirror.h"
#include "actors/BuffPotency.h"
#include "actors/BuffRebirth.h"
#include "actors/BuffStrengthStatMod.h"
#include "actors/BuffTenacious.h"
#include "actors/BuffVampiricStatMod.h"
#include "actors/Bullet.h"
#include "actors/BulletLaserRenderer.h"
#include "actors/BulletSpriteRenderer.h"
#include "actors/Character.h"
#include "actors/Character3DLoopSfx.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/CharacterBurstSpawner.h"
#include "actors/FoeArmorPerSecondAoe.h"
#include "actors/GateHardSectionEnd.h"
#include "actors/LifeDrainWeapon.h"
#include "actors/WormRider.h"
#include "actors/WormTravelComponent.h"
#include "actors/CharacterBurstTreasureById.h"
#include "actors/CharacterCleanupEvent.h"
#include "actors/CharacterCriticalModifier.h"
#include "actors/CharacterDeathEvent.h"
#include "actors/CharacterHealOthersOnDeath.h"
#include "actors/CharacterImmortalityOnWouldDie.h"
#include "actors/CharacterLifetime.h"
#include "actors/CharacterLimitedStunImmunity.h"
#include "actors/CharacterMover.h"
#include "actors/CharacterOnlyTakesCriticalDamage.h"
#include "actors/CharacterOwnedDecorationSpawner.h"
#include "actors/CharacterPeriodicSpawner.h"
#include "actors/CharacterRepeatTriggerSpawner.h"
#include "actors/CharacterSharedDeath.h"
#include "actors/CharacterSortUnder.h"
#include "actors/CharacterTravelComponent.h"
#include "actors/CharacterTreasureSpawner.h"
#include "actors/ChemicalBurnStatMod.h"
#include "actors/ConeMovement.h"
#include "actors/DashStatMod.h"
#include "actors/DebuffStatMod.h"
#include "actors/DecoProbabilityToCleanup.h"
#include "actors/Decoration.h"
#include "actors/DecorationTravelComponent.h"
#include "actors/DotStatModifier.h"
#include "actors/ElementDamageReductionStatMod.h"
#include "actors/Enemy.h"
#include "actors/EnemyApplyDebuffOnHit.h"
#include "actors/EnemyHelmet.h"
#include "actors/EnemyIncreaseDebuffDuration.h"
#include "actors/EnemyJumpBack.h"
#include "actors/EnemyOnDamageFlyup.h"
#include "actors/EnemyStealsKi.h"
#include "actors/EnemySuicider.h"
#include "actors/EnemyTimedImmortality.h"
#include "actors/GainArmorOnEnemyStatMod.h"
#include "actors/GainBuffOnHitStatMod.h"
#include "actors/Heal1ThenDieStat.h"
#include "actors/HealWhenHitStatMod.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/HeroCinematicController.h"
#include "actors/HeroInput.h"
#include "actors/IgnitionStatMod.h"
#include "actors/InstaKillOnHitStatMod.h"
#include "actors/InstaKillWhenHitStatMod.h"
#include "actors/LoseHPOverTime.h"
#include "actors/MultiDamageToArmorStatMod.h"
#include "actors/MultiplyDamageFromMagic.h"
#include "actors/ParallaxCharacter.h"
#include "actors/PlayAnimationOnPeriodicSpawn.h"
#include "actors/PreventHealingStatModifier.h"
#include "actors/PureStatMod.h"
#include "actors/PushbackWhenHitStatMod.h"
#include "actors/SanctityStatMod.h"
#include "actors/SightstoneWeapon.h"
#include "actors/BigHead.h"
#include "actors/DataHeavyStat.h"
#include "actors/GrapplingHookBullet.h"
#include "actors/GunRenderer.h"
#include "actors/OuroborosWeapon.h"
#include "actors/SparkWand.h"
#include "actors/StarStoneWeapon.h"
#include "actors/StoneWeapons.h"
#include "actors/ShinyIcon.h"
#include "actors/WeaponStateSfx.h"
#include "actors/XpStoneIcon.h"
#include "actors/ZidaRaderIcon.h"
#include "actors/ZidaRaderWeapon.h"
#include "actors/HarvestBullet.h"
#include "actors/SlowMotion.h"
#include "actors/StatModController.h"
#include "actors/StatModRenderer.h"
#include "actors/StatModifier.h"
#include "actors/StoicStatMod.h"
#include "actors/SwapBulletStatMod.h"
#include "actors/ThickArmorStatMod.h"
#include "actors/ThrowStone.h"
#include "actors/TreasurePickup.h"
#include "actors/UnstableStatMod.h"
#include "actors/WayPoint.h"
#include "actors/Weapon.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

// Ties component types to the text names by which templates ask for them, one call for each type.
// The stones' weapons and icons have a function of their own because the items' list needs them
// too; the actors' function calls it in the middle of its own list, so a caller that wants all the
// actors' types needs just that one call. The type is checked by the compiler but the text is not,
// so a misspelt name still builds. Renaming a class must leave its text alone, or the templates
// that use the old name must change with it.
void RegisterStoneComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ZidaRaderWeapon>("ZidaRaderWeapon");
  ComponentRegistry::Register<StarStoneWeapon>("StarStoneWeapon");
  ComponentRegistry::Register<OuroborosWeapon>("OuroborosWeapon");
  // From here to XpGainWeapon the classes have no include named after them; they arrive through
  // another header of the list above, so an include that seems unused may be what declares them.
  ComponentRegistry::Register<MoonStoneWeapon>("MoonStoneWeapon");
  ComponentRegistry::Register<QuestStoneWeapon>("QuestStoneWeapon");
  ComponentRegistry::Register<ResonantClayWeapon>("ResonantClayWeapon");
  ComponentRegistry::Register<ShinyWeapon>("ShinyWeapon");
  ComponentRegistry::Register<TriskelionWeapon>("TriskelionWeapon");
  ComponentRegistry::Register<XiGainWeapon>("XiGainWeapon");
  ComponentRegistry::Register<XpGainWeapon>("XpGainWeapon");
  // The icons are types apart from the weapons, and their names can't be derived from them: there
  // is an XpStoneIcon but no XpStoneWeapon, only XpGainWeapon.
  ComponentRegistry::Register<XpStoneIcon>("XpStoneIcon");
  ComponentRegistry::Register<ZidaRaderIcon>("ZidaRaderIcon");
  ComponentRegistry::Register<ShinyIcon>("ShinyIcon");
}

// Has to run before a template that uses one of these names is loaded, as a name can be found only
// once it is registered. A new actor component needs its header included above and a line here;
// defining the class alone does not make it known to templates.
void RegisterActorComponents() {
  using engine::ComponentRegistry;
  // What ties a character to its sprite, sound and the run's camera.
  ComponentRegistry::Register<AsciiOnFrameHideHero>("AsciiOnFrameHideHero");
  // Hiding and showing the hero are two components with their own names, so a template that hides
  // the hero on one frame and shows it again on another has to name both.
  ComponentRegistry::Register<AsciiOnFrameShowHero>("AsciiOnFrameShowHero");
  ComponentRegistry::Register<AsciiOnCharacterDeathPlayAnimation>("AsciiOnCharacterDeathPlayAnimation");
  ComponentRegistry::Register<Character3DLoopSfx>("Character3DLoopSfx");
  ComponentRegistry::Register<WeaponStateSfx>("WeaponStateSfx");
  ComponentRegistry::Register<ParallaxCharacter>("ParallaxCharacter");
  // Not to be confused with BigHead further down: the two are separate types with separate names,
  // and registering one does not bring in the other.
  ComponentRegistry::Register<AnimationTimeBigHeadBoss>("AnimationTimeBigHeadBoss");
  // The general name does not stand in for the special ones: Hero and Enemy have their own lines
  // below, and a template that says Character gets exactly this type.
  ComponentRegistry::Register<Character>("Character");
  ComponentRegistry::Register<Bullet>("Bullet");
  // As with the characters, each kind of bullet has its own name, and the two bullet renderers are
  // registered as components in their own right.
  ComponentRegistry::Register<ArchingBullet>("ArchingBullet");
  ComponentRegistry::Register<BulletLaserRenderer>("BulletLaserRenderer");
  ComponentRegistry::Register<BulletSpriteRenderer>("BulletSpriteRenderer");
  ComponentRegistry::Register<Decoration>("Decoration");
  ComponentRegistry::Register<CharacterSortUnder>("CharacterSortUnder");
  ComponentRegistry::Register<CharacterAnimationManager>("CharacterAnimationManager");
  ComponentRegistry::Register<WayPoint>("WayPoint");
  ComponentRegistry::Register<SlowMotion>("SlowMotion");
  ComponentRegistry::Register<MultiplyDamageFromMagic>("MultiplyDamageFromMagic");
  // Three types share this prefix: the modifier, its controller and its renderer. Swapping their
  // texts would still build, so check each text against the type beside it.
  ComponentRegistry::Register<StatModifier>("StatModifier");
  ComponentRegistry::Register<StatModController>("StatModController");
  ComponentRegistry::Register<StatModRenderer>("StatModRenderer");
  ComponentRegistry::Register<DebuffStatMod>("DebuffStatMod");
  ComponentRegistry::Register<Weapon>("Weapon");
  ComponentRegistry::Register<ThrowStone>("ThrowStone");
  ComponentRegistry::Register<SightstoneWeapon>("SightstoneWeapon");
  ComponentRegistry::Register<BigHead>("BigHead");
  ComponentRegistry::Register<HarvestBullet>("HarvestBullet");
  // The name follows the class and not its header, which is called DataHeavyStat; templates must
  // write the full DataHeavyStatController.
  ComponentRegistry::Register<DataHeavyStatController>("DataHeavyStatController");
  // FireballWand has no include of its own name, and neither have ForceWandBullet and
  // FrostWandBullet below. Dropping a wand or bullet header from the list can therefore break
  // lines that don't mention it.
  ComponentRegistry::Register<FireballWand>("FireballWand");
  ComponentRegistry::Register<SparkWand>("SparkWand");
  ComponentRegistry::Register<ForceWandBullet>("ForceWandBullet");
  ComponentRegistry::Register<FrostWandBullet>("FrostWandBullet");
  ComponentRegistry::Register<GrapplingHookBullet>("GrapplingHookBullet");
  // Repeats the same thirteen pairs of type and name whenever the items' list has registered them
  // as well. Both go through the one function, so the two lists can't drift apart; add a new stone
  // type there and not here.
  RegisterStoneComponents();
  ComponentRegistry::Register<GunRenderer>("GunRenderer");
  // The hero's parts are registered one by one, so a template chooses them separately: naming Hero
  // does not by itself name HeroAI, HeroInput or the cinematic controller.
  ComponentRegistry::Register<Hero>("Hero");
  ComponentRegistry::Register<HeroAI>("HeroAI");
  ComponentRegistry::Register<HeroCinematicController>("HeroCinematicController");
  ComponentRegistry::Register<HeroInput>("HeroInput");
  ComponentRegistry::Register<Enemy>("Enemy");
  ComponentRegistry::Register<CharacterLifetime>("CharacterLifetime");
  // The run of stat modifiers starts here. Their names follow no single pattern, so take each from
  // its line instead of building it from the others.
  ComponentRegistry::Register<AdaptiveDefenseStatMod>("AdaptiveDefenseStatMod");
  // OnHit and WhenHit are separate types whose names differ by one word. A mix-up between this
  // line and the next would build and give templates the other component.
  ComponentRegistry::Register<ApplyBuffOnHitStatMod>("ApplyBuffOnHitStatMod");
  ComponentRegistry::Register<ApplyBuffWhenHitStatMod>("ApplyBuffWhenHitStatMod");
  // The debuff trio adds a third form, OnEnemy, beside OnHit and WhenHit; all three need their own
  // line.
  ComponentRegistry::Register<ApplyDebuffOnEnemyStatMod>("ApplyDebuffOnEnemyStatMod");
  ComponentRegistry::Register<ApplyDebuffOnHitStatMod>("ApplyDebuffOnHitStatMod");
  ComponentRegistry::Register<ApplyDebuffWhenHitStatMod>("ApplyDebuffWhenHitStatMod");
  ComponentRegistry::Register<BuffExperienceStatMod>("BuffExperienceStatMod");
  ComponentRegistry::Register<BuffInvisibilityStatMod>("BuffInvisibilityStatMod");
  // BuffMirror, BuffPotency, BuffRebirth and BuffTenacious carry no StatMod ending, unlike the
  // buffs around them.
  ComponentRegistry::Register<BuffMirror>("BuffMirror");
  ComponentRegistry::Register<BuffPotency>("BuffPotency");
  ComponentRegistry::Register<BuffRebirth>("BuffRebirth");
  ComponentRegistry::Register<BuffStrengthStatMod>("BuffStrengthStatMod");
  ComponentRegistry::Register<BuffTenacious>("BuffTenacious");
  ComponentRegistry::Register<BuffVampiricStatMod>("BuffVampiricStatMod");
  ComponentRegistry::Register<ChemicalBurnStatMod>("ChemicalBurnStatMod");
  ComponentRegistry::Register<DashStatMod>("DashStatMod");
  // Ends in StatModifier in full, as PreventHealingStatModifier does below; the shortened ending
  // would be a different name.
  ComponentRegistry::Register<DotStatModifier>("DotStatModifier");
  ComponentRegistry::Register<ElementDamageReductionStatMod>("ElementDamageReductionStatMod");
  ComponentRegistry::Register<GainArmorOnEnemyStatMod>("GainArmorOnEnemyStatMod");
  ComponentRegistry::Register<GainBuffOnHitStatMod>("GainBuffOnHitStatMod");
  // The digit is part of the name, and the ending is plain Stat.
  ComponentRegistry::Register<Heal1ThenDieStat>("Heal1ThenDieStat");
  ComponentRegistry::Register<HealWhenHitStatMod>("HealWhenHitStatMod");
  ComponentRegistry::Register<IgnitionStatMod>("IgnitionStatMod");
  ComponentRegistry::Register<InstaKillOnHitStatMod>("InstaKillOnHitStatMod");
  ComponentRegistry::Register<InstaKillWhenHitStatMod>("InstaKillWhenHitStatMod");
  ComponentRegistry::Register<MultiDamageToArmorStatMod>("MultiDamageToArmorStatMod");
  ComponentRegistry::Register<PreventHealingStatModifier>("PreventHealingStatModifier");
  ComponentRegistry::Register<PureStatMod>("PureStatMod");
  ComponentRegistry::Register<PushbackWhenHitStatMod>("PushbackWhenHitStatMod");
  ComponentRegistry::Register<SanctityStatMod>("SanctityStatMod");
  ComponentRegistry::Register<StoicStatMod>("StoicStatMod");
  ComponentRegistry::Register<SwapBulletStatMod>("SwapBulletStatMod");
  ComponentRegistry::Register<ThickArmorStatMod>("ThickArmorStatMod");
  ComponentRegistry::Register<UnstableStatMod>("UnstableStatMod");
  ComponentRegistry::Register<EnemyHelmet>("EnemyHelmet");
  ComponentRegistry::Register<EnemyJumpBack>("EnemyJumpBack");
  ComponentRegistry::Register<EnemyStealsKi>("EnemyStealsKi");
  // A type of its own, not a setting of EnemyStealsKi, though its name begins with that one's. It
  // has no include named after it.
  ComponentRegistry::Register<EnemyStealsKiAndHeal>("EnemyStealsKiAndHeal");
  ComponentRegistry::Register<LoseHPOverTime>("LoseHPOverTime");
  // These two begin with Enemy and lack the StatMod ending; ApplyDebuffOnHitStatMod and
  // ApplyDebuffWhenHitStatMod above are other types, so the prefix and ending decide which one a
  // template gets.
  ComponentRegistry::Register<EnemyApplyDebuffOnHit>("EnemyApplyDebuffOnHit");
  ComponentRegistry::Register<EnemyApplyDebuffWhenHit>("EnemyApplyDebuffWhenHit");
  ComponentRegistry::Register<EnemyIncreaseDebuffDuration>("EnemyIncreaseDebuffDuration");
  ComponentRegistry::Register<EnemyOnDamageFlyup>("EnemyOnDamageFlyup");
  ComponentRegistry::Register<EnemyTimedImmortality>("EnemyTimedImmortality");
  // The spawners are told apart by what their names put between Character and the ending, and
  // CharacterBurstTreasureById does not end in Spawner at all.
  ComponentRegistry::Register<CharacterBurstSpawner>("CharacterBurstSpawner");
  ComponentRegistry::Register<CharacterBurstTreasureById>("CharacterBurstTreasureById");
  ComponentRegistry::Register<CharacterPeriodicSpawner>("CharacterPeriodicSpawner");
  ComponentRegistry::Register<CharacterRepeatTriggerSpawner>("CharacterRepeatTriggerSpawner");
  ComponentRegistry::Register<CharacterTreasureSpawner>("CharacterTreasureSpawner");
  ComponentRegistry::Register<CharacterOwnedDecorationSpawner>("CharacterOwnedDecorationSpawner");
  ComponentRegistry::Register<PlayAnimationOnPeriodicSpawn>("PlayAnimationOnPeriodicSpawn");
  // Death and cleanup have separate event components, so a template that needs both has to name
  // both.
  ComponentRegistry::Register<CharacterDeathEvent>("CharacterDeathEvent");
  ComponentRegistry::Register<CharacterCleanupEvent>("CharacterCleanupEvent");
  ComponentRegistry::Register<CharacterSharedDeath>("CharacterSharedDeath");
  ComponentRegistry::Register<EnemySuicider>("EnemySuicider");
  // Registered beside EnemySuicider under a longer name; it too has no include named after it.
  ComponentRegistry::Register<EnemySuiciderOnFire>("EnemySuiciderOnFire");
  ComponentRegistry::Register<CharacterCriticalModifier>("CharacterCriticalModifier");
  ComponentRegistry::Register<CharacterHealOthersOnDeath>("CharacterHealOthersOnDeath");
  ComponentRegistry::Register<CharacterImmortalityOnWouldDie>("CharacterImmortalityOnWouldDie");
  ComponentRegistry::Register<CharacterLimitedStunImmunity>("CharacterLimitedStunImmunity");
  ComponentRegistry::Register<CharacterMover>("CharacterMover");
  ComponentRegistry::Register<CharacterOnlyTakesCriticalDamage>("CharacterOnlyTakesCriticalDamage");
  ComponentRegistry::Register<ConeMovement>("ConeMovement");
  // Characters and decorations have separate travel components here, and the worms' one is
  // registered near the end.
  ComponentRegistry::Register<CharacterTravelComponent>("CharacterTravelComponent");
  ComponentRegistry::Register<DecorationTravelComponent>("DecorationTravelComponent");
  // The name keeps the short Deco, while the other decoration components spell the word out.
  ComponentRegistry::Register<DecoProbabilityToCleanup>("DecoProbabilityToCleanup");
  ComponentRegistry::Register<TreasurePickup>("TreasurePickup");
  // Small foe components: the armour aura, the drain's look, the worms, a gate's hard-section end.
  ComponentRegistry::Register<FoeArmorPerSecondAoe>("FoeArmorPerSecondAoe");
  ComponentRegistry::Register<LifeDrainWeapon>("LifeDrainWeapon");
  ComponentRegistry::Register<WormTravelComponent>("WormTravelComponent");
  ComponentRegistry::Register<WormRider>("WormRider");
  ComponentRegistry::Register<GateHardSectionEnd>("GateHardSectionEnd");
}

}  // namespace glyphrun
