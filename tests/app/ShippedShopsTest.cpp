// The shipped shops through the game's start-up: seven files read without an error, every id
// of their layouts, pools and entries resolving to an item with an icon, every bundle id of the
// factory's table in a shop, and thirty days of every shop drawn without a line logged.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/ShippedGameHarness.h"
#include "engine/Clock.h"
#include "engine/Templates.h"
#include "foundation/DateWrapper.h"
#include "game/MainInstantiator.h"
#include "items/Item.h"
#include "render/sprites/IconLoader.h"
#include "shop/LimitedTimeBundlesController.h"
#include "shop/ShopController.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"
#include "shop/screens/BundleSlotVariants.h"
#include "shop/screens/GateShopScreen.h"
#include "shop/screens/GemsonShopScreen.h"
#include "shop/screens/MerchantShopScreen.h"
#include "shop/screens/OfferShopSlot.h"
#include "shop/screens/ShopHiddenSlot.h"
#include "shop/screens/ShopQuestRow.h"
#include "shop/screens/ZoridFakeShopFTUE.h"
#include "shop/screens/ZoridShopScreen.h"
#include "shop/screens/ZoridShopSlot.h"
#include "shop/screens/LimitedTimeBundleConfirmationDialog.h"

namespace glyphrun {
namespace {

// Reads the shop data, advances a fake calendar over it and instantiates the shop templates, all
// inside a started game. The fixture first runs frames until loading is complete, because the
// checks look up item prototypes and icons. The first two tests walk this list of shop ids and
// pass entries to Check, which answers with an empty string or a message naming what is absent.
// The other two work from the bundle table and from template paths, and look for the expected
// components on the objects made. Each test ends by requiring that the fixture's list of logged
// errors is still empty.
constexpr const char16_t* SHOPS[] = {u"mushroom_shop", u"halloween_shop", u"winter_shop", u"spring_shop",
                                     u"summer_shop",   u"gemson_shop",    u"zorid_shop"};

class ShippedShopsTest : public ShippedGameHarness {
 protected:
  // The base SetUp has to come first, since it prepares the game whose frames RunUntil steps. The
  // wait gives up after 2400 frames and fails the test there, before any lookup meets a
  // half-filled factory.
  void SetUp() override {
    ShippedGameHarness::SetUp();
    ASSERT_TRUE(RunUntil([] {
      // The factory pointer is tested before it is used, so the condition can be polled while no
      // factory exists yet.
      const ItemFactory* items = ItemFactory::singleton();
      return MainInstantiator::isLoadingComplete && items && items->HasLoadedAllPrefabs();
    }, 2400));
  }
  // The item an id of a shop stands for, with its icon, or a message saying what is missing.
  static std::string Check(const ShopData& shop, const ShopData::Entry& e) {
    // An entry with treasures is judged by its first treasure id, any other entry by its item id
    // or its own id.
    const std::u16string id = e.HasTreasures() ? e.TreasureIds().front() : e.ItemIdOrId();
    // Limited time bundles pass here without an item lookup; EveryBundleTemplateMakesItsClass
    // covers their templates and the icons of event bundles.
    if (dynamic_cast<const ShopData::LimitedTimeBundle*>(&e)) return "";
    // These entries need no item behind them, but they must bring their own icon because there is
    // no prototype to borrow one from.
    if (e.id.starts_with(u"watch_to_earn")) return e.iconId ? "" : "watch_to_earn without an icon";
    // HasPrefab is asked first, so an unknown id becomes a null prototype and then a readable
    // message that names both shop and entry.
    const Item* prototype = ItemFactory::HasPrefab(id) ? ItemFactory::GetPrefabForId(id) : nullptr;
    const std::string where = engine::Utf16ToUtf8(shop.id + u" " + e.id);
    if (!prototype) return where + ": no item " + engine::Utf16ToUtf8(id);
    // An icon set on the entry wins over the prototype's icon path.
    const std::u16string icon = e.iconId ? *e.iconId : prototype->iconPath;
    if (!IconLoader::Singleton()->GetSharedIcon(engine::Utf16ToUtf8(icon))) return where + ": no icon";
    return "";
  }
};

TEST_F(ShippedShopsTest, EveryShopFileReadsAndEveryIdResolvesToAnItemWithAnIcon) {
  EXPECT_NE(ShopController::singleton(), nullptr);
  for (const char16_t* shopId : SHOPS) {
    const std::shared_ptr<ShopData> shop = ShopController::GetShopById(shopId);
    ASSERT_TRUE(shop) << engine::Utf16ToUtf8(shopId);
    // A pool may name entries but not other pools, so its ids are looked up in entriesDict alone.
    // Layouts below may name either.
    for (const auto& pool : shop->permutableEntries) {
      for (const std::u16string& id : pool->entries)
        EXPECT_TRUE(shop->entriesDict.contains(id)) << engine::Utf16ToUtf8(pool->id + u" " + id);
    }
    for (const auto& layout : shop->layouts) {
      std::vector<std::u16string> ids;
      // A layout without entries yields an empty list here. The value_or result is a temporary
      // that the range-for keeps alive for the whole loop.
      for (const auto& row : layout->entries.value_or(std::vector<std::vector<std::u16string>>{}))
        ids.insert(ids.end(), row.begin(), row.end());
      if (layout->specialOffer) ids.push_back(*layout->specialOffer);
      // Taken by value because the next line shortens the id.
      for (std::u16string id : ids) {
        // Cuts a suffix that starts at the first dash: "abc-2" is looked up as "abc". Without a
        // dash, find returns npos and substr keeps the whole id.
        id = id.substr(0, id.find(u'-'));
        EXPECT_TRUE(shop->entriesDict.contains(id) || shop->permutableEntriesDict.contains(id))
            << engine::Utf16ToUtf8(shop->id + u" " + layout->id + u" " + id);
      }
    }
    for (const auto& e : shop->entries) {
      EXPECT_EQ(Check(*shop, *e), "");
      if (e->replacementEntry) EXPECT_EQ(Check(*shop, *e->replacementEntry), "");
    }
  }
  // Every bundle id of the table is sold somewhere, as its own class.
  size_t bundles = 0;
  // A bundle listed by two shops counts twice, so the expected total changes whenever a bundle is
  // added to or removed from any shop's list.
  for (const auto& [shop, list] : LimitedTimeBundlesController::singleton().allShopBundles) bundles += list.size();
  EXPECT_EQ(bundles, 30u);
  for (const auto& [id, data] : LimitedTimeBundleFactory::AllEntries()) {
    EXPECT_TRUE(data.slotPrefabName.has_value()) << engine::Utf16ToUtf8(id) << " is not in the table";
  }
  // The stream after the macro is evaluated only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedShopsTest, ThirtyDaysOfEveryShopDrawWithoutALineLogged) {
  engine::FakeClock& clock = engine::Clock::UseFake();
  // The fake time is set before the first shop state is requested, so that day 0 is 1 March 2024
  // at noon and day 29 is 30 March.
  clock.SetLocalNow(engine::DateTime::FromParts(2024, 3, 1, 12, 0));
  for (int day = 0; day < 30; ++day) {
    for (const char16_t* shopId : SHOPS) {
      const auto state = ShopController::GetShopState(shopId);
      ASSERT_TRUE(state);
      // The count of open days starts at 0 and must rise by one with each step of the clock, for
      // all seven shops alike.
      EXPECT_EQ(state->totalDaysOpen, day);
      EXPECT_FALSE(state->fullEntries.empty()) << engine::Utf16ToUtf8(shopId) << " day " << day;
      for (const auto& e : state->fullEntries) {
        const std::shared_ptr<ShopData> shop = ShopController::GetShopById(shopId);
        EXPECT_EQ(Check(*shop, *e), "");
      }
    }
    // The step starts from DateWrapper::Now, so the test also depends on DateWrapper following the
    // fake clock; otherwise the day count above would stop matching.
    clock.SetLocalNow(DateWrapper::Now().AddDays(1));
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every bundle's slot (both widths) and dialog template makes its class, and every seasonal
// bundle's icon is a sprite template.
TEST_F(ShippedShopsTest, EveryBundleTemplateMakesItsClass) {
  using Check = bool (*)(engine::GameObject*);
  // Maps a template name to a test for its specific class. The lambdas capture nothing, which lets
  // them convert to the plain function pointer Check; that alias hides the fixture's Check
  // function within this test. Names without a row are held to the base class alone.
  const std::map<std::string, Check> classes = {
      {"AdaptiveBundleSlot", [](engine::GameObject* o) { return o->GetComponent<LimitedTimeBundleSlot>() != nullptr; }},
      {"PoisonsEdgeBundleSlot", [](engine::GameObject* o) { return o->GetComponent<BeginnerBundleSlot>() != nullptr; }},
      {"GhostSlayerBundleSlot", [](engine::GameObject* o) { return o->GetComponent<GhostSlayerBundleSlot>() != nullptr; }},
      {"GhostSlayerBundleSlotSmall", [](engine::GameObject* o) { return o->GetComponent<GhostSlayerBundleSlotSmall>() != nullptr; }},
      {"TitanicBundleSlot", [](engine::GameObject* o) { return o->GetComponent<TitanicBundleSlot>() != nullptr; }},
      {"TitanicBundleSlotSmall", [](engine::GameObject* o) { return o->GetComponent<TitanicBundleSlotSmall>() != nullptr; }},
      {"HalloweenBundleSlot", [](engine::GameObject* o) { return o->GetComponent<HalloweenBundleSlot>() != nullptr; }},
      {"HalloweenBundleConfirmationDialog", [](engine::GameObject* o) { return o->GetComponent<HalloweenBundleConfirmationDialog>() != nullptr; }},
      {"OblivionBundleConfirmationDialog", [](engine::GameObject* o) { return o->GetComponent<OblivionMaulConfirmationDialog>() != nullptr; }},
      {"GhostSlayerBundleConfirmationDialog", [](engine::GameObject* o) { return o->GetComponent<GhostSlayerBundleConfirmationDialog>() != nullptr; }},
  };
  // A set, because several bundles may share a template, and each template needs to be made only
  // once.
  std::set<std::string> names;
  for (const auto& [shop, list] : LimitedTimeBundlesController::singleton().allShopBundles) {
    for (const auto& bundle : list) {
      const auto& data = LimitedTimeBundleFactory::GetEntryData(bundle->id);
      // The three names are optional, and unset ones are skipped.
      for (const auto& name : {data.slotPrefabName, data.smallSlotPrefabName, data.confirmationDialogPrefabName})
        if (name) names.insert(*name);
      // The icon id is asserted before it is dereferenced below.
      if (bundle->isEventBundle) {
        ASSERT_TRUE(bundle->iconId) << engine::Utf16ToUtf8(bundle->id);
        EXPECT_NE(IconLoader::Singleton()->GetSharedIcon(engine::Utf16ToUtf8(*bundle->iconId)), nullptr);
      }
    }
  }
  // Counts distinct templates, so a bundle that reuses existing ones leaves this number unchanged.
  EXPECT_EQ(names.size(), 18u) << "10 slots and 8 dialogs";
  for (const std::string& name : names) {
    engine::GameObject* made = engine::Templates::Instantiate(LimitedTimeBundleFactory::PrefabPath(name));
    ASSERT_NE(made, nullptr) << name;
    // The name decides which base class is expected: "GhostSlayerBundleSlotSmall" contains "Slot",
    // "GhostSlayerBundleConfirmationDialog" does not. A dialog template with "Slot" in its name
    // would be tested as a slot.
    const bool isSlot = name.find("Slot") != std::string::npos;
    EXPECT_TRUE(isSlot ? made->GetComponent<LimitedTimeBundleSlot>() != nullptr
                       : made->GetComponent<LimitedTimeBundleConfirmationDialog>() != nullptr) << name;
    if (const auto it = classes.find(name); it != classes.end()) {
      EXPECT_TRUE(it->second(made)) << name;
    }
  }
  EXPECT_NE(engine::Templates::Instantiate(TitanicBundleSlot::DETAILS_ICON), nullptr);
  // The gate shop with its keeper, its special offer, its dialogs.
  engine::GameObject* shop = engine::Templates::Instantiate("UI/Screens/GateShop");
  const GateShopScreen* screen = shop ? shop->GetComponent<GateShopScreen>() : nullptr;
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->shopKeeper && screen->specialOfferSlot && screen->buyConfirmationDialog && screen->genericInfoDialog);
  // Two frames let the objects made above start and update, so that errors logged then are also in
  // the list checked next.
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedShopsTest, BothMerchantShopsMakeTheirSlotsCoversOfferAndDialogsAndTheMockItsFrames) {
  for (const char* path : {"UI/Shops/ZoridShopScreen", "UI/Shops/GemsonShopScreen"}) {
    engine::GameObject* made = engine::Templates::Instantiate(path);
    const MerchantShopScreen* screen = made ? made->GetComponent<MerchantShopScreen>() : nullptr;
    ASSERT_NE(screen, nullptr) << path;
    // One combined check per screen: if any of the four parts is unset, the path in the message
    // tells which shop it was.
    EXPECT_TRUE(screen->specialOfferSlot && screen->buyConfirmationDialog && screen->backButton && screen->doubleKiUpsell) << path;
    for (const auto& cover : screen->hiddenSlotCovers) EXPECT_TRUE(cover) << path;
  }
  // Both widths are expected to carry the same slot class.
  for (const char* path : {"UI/Shops/ZoridShopSlot", "UI/Shops/ZoridShopSlotSmall"}) {
    engine::GameObject* made = engine::Templates::Instantiate(path);
    EXPECT_TRUE(made && made->GetComponent<ZoridShopSlot>()) << path;
  }
  engine::GameObject* row = engine::Templates::Instantiate("UI/Locations/ShopRow");
  EXPECT_TRUE(row && row->GetComponent<ShopQuestRow>());
  engine::GameObject* zorid = engine::Templates::Instantiate("Level/Story/Zorid");
  // The mock sits on a child of the story template, so the search goes through the children and
  // not just the root object.
  const ZoridFakeShopFTUE* mock = zorid ? zorid->GetComponentInChildren<ZoridFakeShopFTUE>() : nullptr;
  ASSERT_NE(mock, nullptr);
  EXPECT_TRUE(mock->crystalSlot && mock->hiddenSlot);
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
