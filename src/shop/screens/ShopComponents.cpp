// Component types of the shops, by the names templates use.
#include "shop/screens/ShopComponents.h"

#include "engine/ComponentRegistry.h"
#include "shop/ShopController.h"
#include "shop/screens/BundleSlotVariants.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"
#include "shop/screens/GateShopScreen.h"
#include "shop/screens/GateShopSlot.h"
#include "shop/screens/GemsonShopScreen.h"
#include "shop/screens/HalloweenShopSlot.h"
#include "shop/screens/LimitedTimeBundleConfirmationDialog.h"
#include "shop/screens/LimitedTimeBundleSlot.h"
#include "shop/screens/OfferShopSlot.h"
#include "shop/screens/SeasonalShopScreen.h"
#include "shop/screens/ShopHiddenSlot.h"
#include "shop/screens/ShopKeeper.h"
#include "shop/screens/ShopQuestRow.h"
#include "shop/screens/ZoridFakeShopFTUE.h"
#include "shop/screens/ZoridShopScreen.h"
#include "shop/screens/ZoridShopSlot.h"

namespace glyphrun {

// Binds each shop component type to the string that templates ask for it by, so it has to run
// before a template naming one of them is loaded.
void RegisterShopComponents() {
  using engine::ComponentRegistry;
  // The string is separate from the C++ type name: renaming a class leaves templates working as
  // long as its string stays the same, while changing the string means changing the templates that
  // use it.
  ComponentRegistry::Register<ShopController>("ShopController");
  ComponentRegistry::Register<GateShopBuyConfirmationDialog>("GateShopBuyConfirmationDialog");
  ComponentRegistry::Register<GateShopScreen>("GateShopScreen");
  ComponentRegistry::Register<GateShopSlot>("GateShopSlot");
  ComponentRegistry::Register<GemsonShopScreen>("GemsonShopScreen");
  ComponentRegistry::Register<ZoridFakeShopFTUE>("ZoridFakeShopFTUE");
  // MerchantShopScreen, the shared base of the merchants' shops, has pure virtual methods and
  // can't be created itself, so concrete screens are listed instead.
  ComponentRegistry::Register<ZoridShopScreen>("ZoridShopScreen");
  ComponentRegistry::Register<ShopKeeper>("ShopKeeper");
  ComponentRegistry::Register<ShopHiddenSlot>("ShopHiddenSlot");
  ComponentRegistry::Register<ShopQuestRow>("ShopQuestRow");
  // Registering a base does not cover what derives from it: SpecialOfferShopSlot extends this type
  // and still has its own entry below.
  ComponentRegistry::Register<ZoridShopSlot>("ZoridShopSlot");
  // The four seasonal screens differ only in currency, sign and colour, yet each needs an entry,
  // since SeasonalShopScreen leaves those methods pure virtual. A further season needs its own
  // subclass and a line here.
  ComponentRegistry::Register<HalloweenShopScreen>("HalloweenShopScreen");
  ComponentRegistry::Register<SpringShopScreen>("SpringShopScreen");
  ComponentRegistry::Register<SummerShopScreen>("SummerShopScreen");
  ComponentRegistry::Register<WinterShopScreen>("WinterShopScreen");
  ComponentRegistry::Register<HalloweenShopSlot>("HalloweenShopSlot");
  ComponentRegistry::Register<SpecialOfferShopSlot>("SpecialOfferShopSlot");
  ComponentRegistry::Register<LimitedTimeBundleSlot>("LimitedTimeBundleSlot");
  ComponentRegistry::Register<BeginnerBundleSlot>("BeginnerBundleSlot");
  ComponentRegistry::Register<GhostSlayerBundleSlot>("GhostSlayerBundleSlot");
  // The small variants are types with names of their own, so a template picks the size by the
  // component it names.
  ComponentRegistry::Register<GhostSlayerBundleSlotSmall>("GhostSlayerBundleSlotSmall");
  ComponentRegistry::Register<HalloweenBundleSlot>("HalloweenBundleSlot");
  ComponentRegistry::Register<TitanicBundleSlot>("TitanicBundleSlot");
  ComponentRegistry::Register<TitanicBundleSlotSmall>("TitanicBundleSlotSmall");
  ComponentRegistry::Register<LimitedTimeBundleConfirmationDialog>("LimitedTimeBundleConfirmationDialog");
  ComponentRegistry::Register<HalloweenBundleConfirmationDialog>("HalloweenBundleConfirmationDialog");
  ComponentRegistry::Register<OblivionMaulConfirmationDialog>("OblivionMaulConfirmationDialog");
  ComponentRegistry::Register<GhostSlayerBundleConfirmationDialog>("GhostSlayerBundleConfirmationDialog");
}

}  // namespace glyphrun
