// Component types of items, the inventory and the item factory, by the names templates use.
#include "items/ItemComponents.h"

#include "actors/ActorComponents.h"
#include "actors/ConsumableItem.h"
#include "actors/HarvestTool.h"
#include "actors/HiddenMaxLevelAbilities.h"
#include "actors/HiddenMaxLevelRevert.h"
#include "actors/LostBoostPoints.h"
#include "actors/OuroborosWeapon.h"
#include "actors/ShinyIcon.h"
#include "actors/SightstoneWeapon.h"
#include "actors/SparkWand.h"
#include "actors/StarStoneWeapon.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/StoneWeapons.h"
#include "actors/ThrowStone.h"
#include "actors/Weapon.h"
#include "actors/XpStoneIcon.h"
#include "actors/ZidaRaderIcon.h"
#include "actors/ZidaRaderWeapon.h"
#include "engine/ComponentRegistry.h"
#include "events/EventTreasureItem.h"
#include "items/EnchantmentWeapon.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/MoonbloomBudItem.h"
#include "items/StoneIcons.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "items/cosmetics/Cosmetic.h"
#include "items/cosmetics/CosmeticController.h"

namespace glyphrun {

// Binds C++ component types to the text names that item templates use. Each line pairs one type
// with one string in engine::ComponentRegistry, and one call hands a further group to
// RegisterStoneComponents. The function takes no input and returns nothing, so its whole effect is
// on the registry. Call it before items are built from templates that use these names, and before
// the actors register theirs, because some names are registered by both.
void RegisterItemComponents() {
  using engine::ComponentRegistry;
  // The string is the contract with the templates and the type argument is the contract with the
  // compiler, which doesn't compare the two. A misspelt string still builds, and a renamed class
  // must keep its old string for existing templates to match.
  ComponentRegistry::Register<Item>("Item");
  ComponentRegistry::Register<TreasureItem>("TreasureItem");
  ComponentRegistry::Register<EventTreasureItem>("EventTreasureItem");
  ComponentRegistry::Register<MoonbloomBudItem>("MoonbloomBudItem");
  ComponentRegistry::Register<Inventory>("Inventory");
  ComponentRegistry::Register<ItemFactory>("ItemFactory");
  ComponentRegistry::Register<TreasureFactory>("TreasureFactory");
  // Weapon kinds the item prototypes name; the actors take these over when they register their own.
  ComponentRegistry::Register<Weapon>("Weapon");
  // These weapon names rely on order: the actors' own registration can take a name over only if it
  // comes after this one.
  ComponentRegistry::Register<ThrowStone>("ThrowStone");
  ComponentRegistry::Register<EnchantmentWeapon>("EnchantmentWeapon");
  ComponentRegistry::Register<FissureStoneWeapon>("FissureStoneWeapon");
  ComponentRegistry::Register<FissureStoneIcon>("FissureStoneIcon");
  ComponentRegistry::Register<StarStoneIcon>("StarStoneIcon");
  ComponentRegistry::Register<OuroborosIcon>("OuroborosIcon");
  ComponentRegistry::Register<TriskelionIcon>("TriskelionIcon");
  ComponentRegistry::Register<KiCrystalIcon>("KiCrystalIcon");
  // Every cosmetic kind gets its own name beside the plain Cosmetic, so a template picks a kind by
  // name.
  ComponentRegistry::Register<CosmeticController>("CosmeticController");
  ComponentRegistry::Register<Cosmetic>("Cosmetic");
  ComponentRegistry::Register<GoldenCosmetic>("GoldenCosmetic");
  ComponentRegistry::Register<PulseCosmetic>("PulseCosmetic");
  ComponentRegistry::Register<PrismaticCosmetic>("PrismaticCosmetic");
  ComponentRegistry::Register<GlitchCosmetic>("GlitchCosmetic");
  ComponentRegistry::Register<HarvestTool>("HarvestTool");
  ComponentRegistry::Register<FireballWand>("FireballWand");
  ComponentRegistry::Register<SparkWand>("SparkWand");
  ComponentRegistry::Register<SightstoneWeapon>("SightstoneWeapon");
  // More names enter the registry through this call, so look there too before adding a stone type
  // to this list.
  RegisterStoneComponents();
  ComponentRegistry::Register<ConsumableItem>("ConsumableItem");
  ComponentRegistry::Register<LostBoostPoints>("LostBoostPoints");
  ComponentRegistry::Register<HiddenMaxLevelAbilities>("HiddenMaxLevelAbilities");
  ComponentRegistry::Register<HiddenMaxLevelRevert>("HiddenMaxLevelRevert");
  // What items' abilities make; the actors register the same.
  ComponentRegistry::Register<StatModifier>("StatModifier");
  // Keep this pair in step with the actors' registration, so that the result is the same whichever
  // of the two ran last.
  ComponentRegistry::Register<StatModController>("StatModController");
}

}  // namespace glyphrun
