// Every item data file the game ships loads without an error: the item list and abilities,
// each prototype it names, the factory and inventory templates, and the hand-to-hand weapons.
#include <gtest/gtest.h>

#include <string>

#include "actors/ThrowStone.h"
#include "actors/Weapon.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"

namespace glyphrun {
namespace {

// Loads the shipped item templates and data through the real asset path and fails on any logged
// error. The first test swaps the empty test factory for the shipped one, runs frames until its
// prototypes are in, and then makes items from them; the second loads the templates that need no
// filled factory. The log starts to listen after the types are registered and before the first
// template is loaded, so it covers the whole load.
TEST(ItemContentTest, TheShippedItemsLoadWithoutErrors) {
  itemtest::Prototypes registration;  // registers the types; its own empty factory steps aside
  // The empty factory has to go first, so that the shipped one can become the singleton that
  // ItemFactory's static calls use.
  engine::World::Get().Destroy(&registration.factory->gameObject());
  itemtest::LogLines log;
  engine::GameObject* object = engine::Templates::Instantiate("Items/ItemFactory");
  ASSERT_NE(object, nullptr);
  ItemFactory* factory = object->GetComponent<ItemFactory>();
  ASSERT_EQ(ItemFactory::singleton(), factory);
  const size_t listed = factory->itemPrefabPaths.size();
  EXPECT_GE(listed, 6u);
  EXPECT_FALSE(factory->allAbilities.empty());
  // Prototypes load over several frames. The limit of 1000, almost 17 seconds of game time, turns
  // a load that never ends into a failure instead of a hang.
  for (int frame = 0; frame < 1000 && !factory->HasLoadedAllPrefabs(); ++frame)
    engine::World::Get().Frame(1.0f / 60);
  EXPECT_TRUE(factory->HasLoadedAllPrefabs());
  // The streamed message is evaluated only when the check fails, so front() isn't called on an
  // empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();

  for (const char16_t* id : {u"sword", u"shield", u"bow", u"great_axe", u"stones", u"crystal_powder"}) {
    SCOPED_TRACE(engine::Utf16ToUtf8(id));
    Item* item = ItemFactory::MakeItemWithLevelAndAbilities(id, 3, ItemData::Element::Fire, 7, std::nullopt,
                                                            std::nullopt, std::nullopt, true);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->displayName.empty());
    EXPECT_EQ(item->GetName().find(u"<element>"), std::u16string::npos);
    // Comparing the two texts shows that reading an item back loses nothing that its text holds.
    EXPECT_EQ(ItemFactory::ItemFromString(item->ToString())->ToString(), item->ToString());
  }
  EXPECT_NE(dynamic_cast<const ThrowStone*>(ItemFactory::GetPrefabForId(u"stones")), nullptr);
  EXPECT_EQ(dynamic_cast<const Weapon*>(ItemFactory::GetPrefabForId(u"great_axe"))->handType,
            Weapon::HandType::DoubleHanded);
  EXPECT_EQ(dynamic_cast<const Weapon*>(ItemFactory::GetPrefabForId(u"shield"))->handType,
            Weapon::HandType::LeftOnly);
  // Both seeds find abilities for every socketed weapon.
  for (const char16_t* id : {u"sword", u"shield", u"bow", u"great_axe"}) {
    for (int32_t seed : {3, 4}) {
      Item* item = ItemFactory::MakeItemWithLevelAndAbilities(id, 1, ItemData::Element::Ice, seed,
                                                              std::nullopt, std::nullopt, std::nullopt, true);
      EXPECT_EQ(item->extraAbilityIds->size(), seed % 2 ? 2u : 1u) << engine::Utf16ToUtf8(id);
    }
  }
  // Asked again because making the items can log errors that loading the prototypes didn't.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(ItemContentTest, TheOtherItemTemplatesLoad) {
  itemtest::Prototypes registration;
  itemtest::LogLines log;
  auto* inventory = engine::Templates::Instantiate("Items/Inventory");
  ASSERT_NE(inventory, nullptr);
  EXPECT_NE(inventory->GetComponent<Inventory>(), nullptr);
  for (const char* path : {"Weapons/HandToHand/punch", "Weapons/HandToHand/kick"}) {
    engine::GameObject* fist = engine::Templates::Instantiate(path);
    ASSERT_NE(fist, nullptr) << path;
    auto* weapon = fist->GetComponent<Weapon>();
    ASSERT_NE(weapon, nullptr) << path;
    // Fists are weapons but must never go into a hand slot.
    EXPECT_EQ(weapon->handType, Weapon::HandType::CannotEquip);
  }
  for (const char* readme : {"Items/README.md", "Weapons/README.md"}) {
    EXPECT_TRUE(engine::Assets::ResolveFile(readme)) << readme;
  }
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace glyphrun
