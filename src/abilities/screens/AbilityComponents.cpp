// Component types of abilities, potions and elites, by the names templates use.
#include "abilities/screens/AbilityComponents.h"

#include "abilities/BardicheActivatedAbility.h"
#include "abilities/BladeOfGodActivatedAbility.h"
#include "abilities/BladeOfGodActivationState.h"
#include "abilities/BladeOfGodWeapon.h"
#include "abilities/BossDefeatedEventDispatcher.h"
#include "abilities/Cinderwisp.h"
#include "abilities/CinderwispDevourAbility.h"
#include "abilities/CrusaderActivatedAbility.h"
#include "abilities/CrusaderActivationState.h"
#include "abilities/CrusaderShield.h"
#include "abilities/CultMask.h"
#include "abilities/CultMaskActivatedAbility.h"
#include "abilities/CultMaskActivationState.h"
#include "abilities/DynamicActivatedAbilityProvider.h"
#include "abilities/EnemyApplyDebuffOnDeath.h"
#include "abilities/EnemyConstructAlarm.h"
#include "abilities/HatchetActivatedAbility.h"
#include "abilities/HeavyHammerActivatedAbility.h"
#include "abilities/HeroBodySpriteBladeOfGod.h"
#include "abilities/LollipopWandActivatedAbility.h"
#include "abilities/LongbowActivatedAbility.h"
#include "abilities/Potion.h"
#include "abilities/PotionActivationStates.h"
#include "abilities/QuarterstaffActivatedAbility.h"
#include "abilities/ShovelActivatedAbility.h"
#include "abilities/SkeletonArmActivatedAbility.h"
#include "abilities/SkeletonArmActivationState.h"
#include "abilities/StaffActivatedAbilities.h"
#include "abilities/StaffActivationState.h"
#include "abilities/StaffStatMods.h"
#include "abilities/Summon.h"
#include "abilities/SummonJumpBack.h"
#include "abilities/SummonManager.h"
#include "abilities/TalismanActivatedAbility.h"
#include "abilities/Voidweaver.h"
#include "abilities/VoidweaverDevourAbility.h"
#include "abilities/WandActivatedAbilities.h"
#include "abilities/WeaponActivatedAbility.h"
#include "abilities/elementalist_buff_vigor.h"
#include "abilities/screens/ElitePauseUI.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

// Ties the component classes to the strings templates ask for them by, with one Register call per
// class. To the compiler the two are unrelated: a call that pairs a class with another class's
// name still builds, so a slip has to be caught by reading. Here every string equals its class
// name letter for letter, and none occurs twice. Renaming a class means keeping the old string or
// changing the templates along with it. A new component needs its header included above and a line
// in the fitting group.
void RegisterAbilityComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ElitePauseUI>("ElitePauseUI");
  // Weapon abilities and the hero's ability slots.
  ComponentRegistry::Register<WeaponActivatedAbility>("WeaponActivatedAbility");
  // The plain WeaponActivatedAbility above is an entry in its own right. Its cooldown, stats and
  // self buffs come from template fields, so a weapon can use it without a class of its own; the
  // classes from here on have their own names for templates to pick.
  ComponentRegistry::Register<HatchetActivatedAbility>("HatchetActivatedAbility");
  ComponentRegistry::Register<BardicheActivatedAbility>("BardicheActivatedAbility");
  ComponentRegistry::Register<HeavyHammerActivatedAbility>("HeavyHammerActivatedAbility");
  ComponentRegistry::Register<QuarterstaffActivatedAbility>("QuarterstaffActivatedAbility");
  ComponentRegistry::Register<ShovelActivatedAbility>("ShovelActivatedAbility");
  ComponentRegistry::Register<LongbowActivatedAbility>("LongbowActivatedAbility");
  ComponentRegistry::Register<LollipopWandActivatedAbility>("LollipopWandActivatedAbility");
  ComponentRegistry::Register<DynamicActivatedAbilityProvider>("DynamicActivatedAbilityProvider");
  // The lost weapons' abilities: the Blade of God and the crusader shield.
  ComponentRegistry::Register<BladeOfGodWeapon>("BladeOfGodWeapon");
  ComponentRegistry::Register<BladeOfGodActivatedAbility>("BladeOfGodActivatedAbility");
  // The state is an entry apart from the ability. WeaponActivatedAbility::Awake looks for a state
  // on its own object or on a named child and creates none, so a template that relies on that
  // lookup has to place the state there itself.
  ComponentRegistry::Register<BladeOfGodActivationState>("BladeOfGodActivationState");
  ComponentRegistry::Register<HeroBodySpriteBladeOfGod>("HeroBodySpriteBladeOfGod");
  ComponentRegistry::Register<CrusaderShield>("CrusaderShield");
  ComponentRegistry::Register<CrusaderActivatedAbility>("CrusaderActivatedAbility");
  ComponentRegistry::Register<CrusaderActivationState>("CrusaderActivationState");
  // The lost cult mask and skeleton arm.
  ComponentRegistry::Register<CultMask>("CultMask");
  // The mask has three entries, for the item, its ability and its state. The skeleton arm below
  // has only an ability and a state in this list.
  ComponentRegistry::Register<CultMaskActivatedAbility>("CultMaskActivatedAbility");
  ComponentRegistry::Register<CultMaskActivationState>("CultMaskActivationState");
  ComponentRegistry::Register<SkeletonArmActivatedAbility>("SkeletonArmActivatedAbility");
  ComponentRegistry::Register<SkeletonArmActivationState>("SkeletonArmActivationState");
  // The elemental staffs and wands, the staffs' state and modifiers.
  ComponentRegistry::Register<StaffActivatedAbilityAether>("StaffActivatedAbilityAether");
  // One class per element, with the element as the end of the name. The same six endings return in
  // the wand lines below, so a further element for both weapons takes two new lines.
  ComponentRegistry::Register<StaffActivatedAbilityFire>("StaffActivatedAbilityFire");
  ComponentRegistry::Register<StaffActivatedAbilityIce>("StaffActivatedAbilityIce");
  ComponentRegistry::Register<StaffActivatedAbilityPoison>("StaffActivatedAbilityPoison");
  ComponentRegistry::Register<StaffActivatedAbilityStone>("StaffActivatedAbilityStone");
  ComponentRegistry::Register<StaffActivatedAbilityVigor>("StaffActivatedAbilityVigor");
  ComponentRegistry::Register<WandActivatedAbilityAether>("WandActivatedAbilityAether");
  ComponentRegistry::Register<WandActivatedAbilityFire>("WandActivatedAbilityFire");
  ComponentRegistry::Register<WandActivatedAbilityIce>("WandActivatedAbilityIce");
  ComponentRegistry::Register<WandActivatedAbilityPoison>("WandActivatedAbilityPoison");
  ComponentRegistry::Register<WandActivatedAbilityStone>("WandActivatedAbilityStone");
  ComponentRegistry::Register<WandActivatedAbilityVigor>("WandActivatedAbilityVigor");
  // One state entry stands beside the six staff abilities, without an element in its name; the
  // wands have no such entry here.
  ComponentRegistry::Register<StaffActivationState>("StaffActivationState");
  // Modifiers are components as well. A path in buffsToSelf names the template that carries one,
  // not the string registered here, so the two must not be mixed up.
  ComponentRegistry::Register<BuffFrozenStatMod>("BuffFrozenStatMod");
  // This name has no StatMod ending, unlike its neighbours, and templates have to write it just
  // so.
  ComponentRegistry::Register<BuffInfernal>("BuffInfernal");
  ComponentRegistry::Register<BuffStaffBerserkStatMod>("BuffStaffBerserkStatMod");
  ComponentRegistry::Register<BuffStaffProtectionStatMod>("BuffStaffProtectionStatMod");
  ComponentRegistry::Register<DebuffWeaponSwapLockStatMod>("DebuffWeaponSwapLockStatMod");
  // Summons, their kinds and devours.
  ComponentRegistry::Register<Summon>("Summon");
  ComponentRegistry::Register<SummonManager>("SummonManager");
  ComponentRegistry::Register<SummonJumpBack>("SummonJumpBack");
  ComponentRegistry::Register<Cinderwisp>("Cinderwisp");
  ComponentRegistry::Register<Voidweaver>("Voidweaver");
  // The devour abilities are separate entries from the Cinderwisp and Voidweaver components, so
  // naming one of those in a template does not name its devour.
  ComponentRegistry::Register<CinderwispDevourAbility>("CinderwispDevourAbility");
  ComponentRegistry::Register<VoidweaverDevourAbility>("VoidweaverDevourAbility");
  ComponentRegistry::Register<TalismanActivatedAbility>("TalismanActivatedAbility");
  // The potion bottle and its drinks.
  ComponentRegistry::Register<Potion>("Potion");
  // The bottle is one component and each of the eleven drinks is a state class of its own, so a
  // further kind of drink with its own class needs another line here.
  ComponentRegistry::Register<HealingPotionActivationState>("HealingPotionActivationState");
  ComponentRegistry::Register<DefensivePotionActivationState>("DefensivePotionActivationState");
  ComponentRegistry::Register<CleansingPotionActivationState>("CleansingPotionActivationState");
  ComponentRegistry::Register<VampiricPotionActivationState>("VampiricPotionActivationState");
  ComponentRegistry::Register<StrengthPotionActivationState>("StrengthPotionActivationState");
  ComponentRegistry::Register<InvisibilityPotionActivationState>("InvisibilityPotionActivationState");
  ComponentRegistry::Register<LuckyPotionActivationState>("LuckyPotionActivationState");
  ComponentRegistry::Register<BerserkPotionActivationState>("BerserkPotionActivationState");
  ComponentRegistry::Register<LightningPotionActivationState>("LightningPotionActivationState");
  ComponentRegistry::Register<ExperiencePotionActivationState>("ExperiencePotionActivationState");
  ComponentRegistry::Register<AcrobaticPotionActivationState>("AcrobaticPotionActivationState");
  // Foe components: the boss's defeat, the vigor buff, the debuff at death, the alarm.
  ComponentRegistry::Register<BossDefeatedEventDispatcher>("BossDefeatedEventDispatcher");
  // The lower case and underscores are the exact class name; a template that writes it in the
  // style of the other entries would give a different string.
  ComponentRegistry::Register<elementalist_buff_vigor>("elementalist_buff_vigor");
  ComponentRegistry::Register<EnemyApplyDebuffOnDeath>("EnemyApplyDebuffOnDeath");
  ComponentRegistry::Register<EnemyConstructAlarm>("EnemyConstructAlarm");
}

}  // namespace glyphrun
