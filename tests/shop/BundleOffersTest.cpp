// What the bundles give: contents in order, made-once weapons, the lost-count threshold, the
// lollipop wand, the titanic blade on an owned blade, and the contents lists.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureFactory.h"
#include "shop/bundles/BundleOffers.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"
#include "shop/ShopStatics.h"

namespace glyphrun {
namespace {

// Turns contents into comparable texts, id, "x" and count: 3000 pieces of stone become
// "stonex3000", and 8000 of "ki" become "kix8000". Missing contents give an empty list.
std::vector<std::u16string> Ids(const std::optional<std::vector<Item*>>& items) {
  std::vector<std::u16string> ids;
  for (const Item* item : items.value_or(std::vector<Item*>{})) ids.push_back(item->id + u"x" + ToText(item->count));
  return ids;
}

// Bundles are reached through statics that keep state between lookups, such as the items they make
// once. The shop is therefore reset both before and after each test, and prototypes, inventory and
// treasure factory are built anew.
class BundleOffersTest : public testing::Test {
 protected:
  void SetUp() override {
    shoptest::ResetShopStatics();
    engine::Clock::UseFake();
    // Prototypes for the ids the tested bundles and the tests themselves make items from, split by
    // kind: plain items, socketed weapons and treasures. The resources in the expected contents,
    // such as stone and wood, have no entry here.
    for (const char16_t* id : {u"moonbloom", u"resonant_clay", u"hourglass", u"name_tag", u"shiny", u"big_o",
                               u"ki_crystal", u"lollipop_wand", u"moonbloom_petal", u"event_ticket",
                               u"vigor_talisman_voucher", u"runestone"})
      protos.AddPlain(id);
    for (const char16_t* id : {u"socketed_hammer", u"socketed_sword", u"wand", u"fire_talisman", u"blade_of_god",
                               u"vigor_talisman", u"bashing_shield", u"compound_shield"})
      protos.Add(u"{type:Weapon,id:" + std::u16string(id) + u",isSocketed:True}");
    for (const char16_t* id : {u"lost", u"treasure_gold", u"skullnata", u"treasure_4", u"treasure_glitch", u"treasure_prismatic"})
      protos.Add(u"{type:TreasureItem,id:" + std::u16string(id) + u",treasureType:Gold}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    engine::World::Get().CreateGameObject("Treasures")->AddComponent<TreasureFactory>();
  }
  void TearDown() override {
    shoptest::ResetShopStatics();
    engine::Clock::Reset();
  }
  static std::shared_ptr<ShopData::LimitedTimeBundle> B(std::u16string_view id) {
    // Looking a bundle up again doesn't start afresh: an item made once by an earlier call is
    // still there for the next.
    return LimitedTimeBundleFactory::GetEntryData(id).entryData;
  }
  Item* Own(std::u16string_view id, int32_t lostCount) {
    Item* item = inventory->AddItem(ItemFactory::MakeItem(id), 1, false);
    // The count is set on the item AddItem returns, since that is the one the inventory answers
    // for.
    item->lostCount = lostCount;
    return item;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
};

// The main weapon is one shared object: MakeInventoryItem and repeated GetItems calls return the
// same pointer. Whatever is changed on it therefore shows in every later listing of the bundle.
TEST_F(BundleOffersTest, ContentsComeInOrderAndTheMainWeaponIsMadeOnce) {
  const auto oblivion = B(u"iap_oblivion");
  const auto items = oblivion->GetItems();
  EXPECT_EQ(Ids(items), (std::vector<std::u16string>{u"socketed_hammerx1", u"treasure_goldx1", u"stonex3000",
                                                     u"woodx3000", u"tarx3000", u"bronzex3000"}));
  Item* hammer = items->front();
  EXPECT_EQ(hammer, oblivion->MakeInventoryItem());
  EXPECT_EQ(hammer, oblivion->GetItems()->front());
  EXPECT_EQ(hammer->element, ItemData::Element::AEther);
  EXPECT_TRUE(hammer->isShiny);
  EXPECT_EQ(hammer->nameTag, u"tid_shop_oblivion_0");
  // Resources reach the purse, not the item list.
  for (Item* item : *items) inventory->AddItem(item, item->count, false);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood), 3000);
  EXPECT_EQ(Ids(B(u"bundle_my_precious")->GetItems()),
            (std::vector<std::u16string>{u"lostx1", u"resonant_clayx1", u"kix8000"}));
}

// Cases on both sides of the limit: at 31 the bundle still gives its talisman or the voucher, at
// 32 a "lost" chest takes that place. The same bundle gives both results in turn, so the count is
// read on every GetItems call and not remembered.
TEST_F(BundleOffersTest, ALostCountOf32GivesALostChestInPlaceOfTheItem) {
  struct Case {
    const char16_t* bundle;
    const char16_t* owned;
    int32_t lostCount;
    const char16_t* last;
  };
  const Case cases[] = {{u"bundle_scorching_hot", u"fire_talisman", 31, u"fire_talismanx1"},
                        {u"bundle_scorching_hot", u"fire_talisman", 32, u"lostx1"},
                        {u"bundle_healthy", u"vigor_talisman", 31, u"vigor_talisman_voucherx1"},
                        {u"bundle_healthy", u"vigor_talisman", 32, u"lostx1"},
                        {u"bundle_iron_defense", u"bashing_shield", 32, u"lostx1"}};
  for (const Case& c : cases) {
    Item* owned = Own(c.owned, c.lostCount);
    const auto ids = Ids(B(c.bundle)->GetItems());
    // In this bundle the replaced item is the second entry, while in the others it is the last.
    const std::u16string last = std::u16string(c.bundle) == u"bundle_iron_defense" ? ids[1] : ids.back();
    EXPECT_EQ(last, c.last) << engine::Utf16ToUtf8(c.bundle) << " " << c.lostCount;
    // Left in the inventory, the talisman with 31 would still be there when the case with 32 is
    // looked up.
    inventory->RemoveItem(owned);
  }
  // The healthy bundle hands its made-once sword and wand twice each.
  const auto healthy = B(u"bundle_healthy")->GetItems();
  ASSERT_GE(healthy->size(), 4u);
  // These are equal pointers, not just equal items: the list names one object twice, so code that
  // walks it meets the same sword or wand a second time.
  EXPECT_EQ((*healthy)[0], (*healthy)[1]);
  EXPECT_EQ((*healthy)[2], (*healthy)[3]);
}

// Owning one wand is enough, whatever its lost count. Ownership is looked up when the contents are
// asked for, so the same bundle grows from 3 to 4 entries, with the extra wand at the end.
TEST_F(BundleOffersTest, TheLollipopBundleAddsAWandOnlyForAnOwner) {
  EXPECT_EQ(B(u"bundle_lollipop")->GetItems()->size(), 3u);
  Own(u"lollipop_wand", 0);
  const auto items = B(u"bundle_lollipop")->GetItems();
  ASSERT_EQ(items->size(), 4u);
  EXPECT_EQ(items->back()->id, u"lollipop_wand");
}

// Asking for the contents has a side effect: the blade in the inventory gets the signature and the
// golden look during GetItems, before anything is handed over. Calling it merely to show the
// contents changes the player's item too.
TEST_F(BundleOffersTest, TheTitanicBladeSignsTheBladeAlreadyOwned) {
  Item* owned = Own(u"blade_of_god", 0);
  const auto items = B(u"iap_titanic_bundle")->GetItems();
  EXPECT_EQ(Ids(items).front(), u"blade_of_godx1");
  EXPECT_EQ(owned->signature, u"tid_shop_indie_patron");
  EXPECT_EQ(owned->cosmeticId, std::optional<std::u16string>(u"golden"));
  EXPECT_EQ(items->size(), 7u);
}

TEST_F(BundleOffersTest, ContentsListsShowAmountsAsEachClassSays) {
  // This bundle has no weapon to show, so it makes a "big_o" placeholder whose description lists
  // the contents.
  Item* exotic = B(u"bundle_exotic")->MakeInventoryItem();
  ASSERT_NE(exotic, nullptr);
  EXPECT_EQ(exotic->id, u"big_o");
  // No texts are loaded here, so an entry named by a text id shows the id itself. This list leaves
  // amounts out, while the shining bundle below adds " x1" to each line.
  EXPECT_EQ(exotic->description.line1, u"Contains:\n \u2022 Moonbloom\n \u2022 tid_relic_61\n \u2022 Hourglass");
  EXPECT_EQ(B(u"bundle_shining")->MakeInventoryItem()->description.line1,
            u"Contains:\n \u2022 tid_treasure_GLD x1\n \u2022 tid_treasure_GLI x1\n \u2022 tid_treasure_PRI x1");
  EXPECT_EQ(B(u"bundle_exotic")->MakeInventoryItem(), exotic) << "the placeholder is made once";
  EXPECT_TRUE(B(u"iap_poisons_edge")->CheckStartConditions());
  EXPECT_FALSE(B(u"iap_adaptive")->CheckStartConditions());
}

}  // namespace
}  // namespace glyphrun
