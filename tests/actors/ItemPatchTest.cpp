// Repairs of items from older saves: the renames of elemental abilities, the version and flag
// gates, name tag quotes, lost and signed levels kept in range, and the bow warning.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "actors/ItemAbilityPatch.h"
#include "engine/Log.h"
#include "foundation/Features.h"
#include "foundation/SaveLoading.h"
#include "game/quests/ProgressFlags.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {
namespace {

using Ids = std::vector<std::u16string>;
using Element = ItemData::Element;

// Builds items as an old save would hold them, runs the patches on them and checks the repaired
// fields. What a patch does depends on shared static state: whether a load is going on, the
// version of the save and the progress flags. SetUp therefore starts as in a load with no flags
// set, each test picks the version before it applies patches, and TearDown puts all of it back for
// the next test. Warnings are collected because one repair announces itself.
class ItemPatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgressFlags::ClearProgress();
    SaveLoading::isLoading = true;
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Warning) warnings.emplace_back(t);
    });
  }
  void TearDown() override {
    SaveLoading::isLoading = false;
    Features::PREV_VERSION = {};
    ProgressFlags::ClearProgress();
    engine::Log::SetListener({});
  }
  std::vector<std::string> warnings;
};

// The two old ids are renamed to those of the hammer, and Fire and Ice each add one ability of
// their own while Air adds none. A hammer with the element Stone is left as it was.
TEST_F(ItemPatchTest, AHammerOfAnOldSaveGetsItsRenamedAbilitiesAndItsElementsOwn) {
  Features::PREV_VERSION = Version(3, 10, 0);
  struct Case {
    Element element;
    Ids expected;
  };
  for (const Case& c :
       {Case{Element::Fire, {u"element_armor_onenemy", u"element_damage_hammer", u"dot_onhit"}},
        Case{Element::Ice, {u"element_armor_onenemy", u"element_damage_hammer", u"chill_onhit"}},
        Case{Element::Air, {u"element_armor_onenemy", u"element_damage_hammer"}},
        Case{Element::Stone, {u"element_armor_onenemy_2", u"element_damage_sword"}}}) {
    // The patch changes the item in place, so each case starts from a new hammer with the old ids.
    Item hammer(u"socketed_hammer", 8);
    hammer.element = c.element;
    hammer.extraAbilityIds = Ids{u"element_armor_onenemy_2", u"element_damage_sword"};
    ItemAbilityPatch::ApplyPatches(hammer);
    EXPECT_EQ(*hammer.extraAbilityIds, c.expected) << static_cast<int>(c.element);
    EXPECT_EQ(hammer.element, c.element) << "an item with extra abilities keeps its element";
  }
  // Once the flags are set after a load, the flag-guarded rename no longer runs.
  ItemAbilityPatch::AfterProgressLoaded();
  Features::PREV_VERSION = Version(3, 20, 0);
  Item hammer(u"socketed_hammer", 8);
  hammer.element = Element::Fire;
  hammer.extraAbilityIds = Ids{u"element_damage_sword"};
  ItemAbilityPatch::ApplyPatches(hammer);
  EXPECT_EQ(*hammer.extraAbilityIds, Ids{u"element_damage_sword"});
}

// The repair halves the level, 8 to 4, and halving is not safe to repeat: a second run would give
// 2. The progress flag is what limits it to one time.
TEST_F(ItemPatchTest, ALongbowWithAnElementIsStrippedAndHalvedWhileItsFlagIsNeeded) {
  Features::PREV_VERSION = Version(4, 20, 0);
  Item bow(u"longbow", 8);
  bow.element = Element::Fire;
  bow.isSocketed = true;
  ItemAbilityPatch::ApplyPatches(bow);
  EXPECT_EQ(bow.element, Element::Stone);
  EXPECT_EQ(bow.level, 4);
  EXPECT_FALSE(bow.isSocketed);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "Removed sockets, proc gen abilities, element and extra abilities from longbow to fix bow socket "
            "flags issue.");
  // A second load with the flags set leaves a longbow alone: it does not halve again.
  ItemAbilityPatch::AfterProgressLoaded();
  // The element is put back so that the bow looks again like one in need of repair, and only the
  // flag can hold the patch off.
  bow.element = Element::Fire;
  ItemAbilityPatch::ApplyPatches(bow);
  EXPECT_EQ(bow.level, 4);
  EXPECT_EQ(warnings.size(), 1u);
}

// The first two rows stand on either side of a limit: a save of 3.37.3 loses the ring's element
// and one of 3.37.4 keeps it. Name tag quotes have a later limit, so both of these rows still turn
// straight and curly double quotes into single ones, while 3.46.3 keeps them.
TEST_F(ItemPatchTest, VersionGatesOfElementsAndNameTags) {
  struct Case {
    Version version;
    bool elementKept;
    std::u16string tag;
  };
  for (const Case& c : {Case{Version(3, 37, 3), false, u"'a' 'b' 'c'"}, {Version(3, 37, 4), true, u"'a' 'b' 'c'"},
                        {Version(3, 46, 3), true, u"\"a\" \u201Cb\u201D 'c'"}}) {
    Features::PREV_VERSION = c.version;
    Item ring(u"ring", 1);
    ring.element = Element::Vigor;
    ring.nameTag = u"\"a\" \u201Cb\u201D 'c'";
    ItemAbilityPatch::ApplyPatches(ring);
    EXPECT_EQ(ring.element == Element::Vigor, c.elementKept) << c.version.major << "." << c.version.minor;
    EXPECT_EQ(ring.nameTag, c.tag);
  }
  // Outside a load an item comes from this version, whatever version the last load had.
  SaveLoading::isLoading = false;
  Item fresh(u"ring", 1);
  fresh.element = Element::Vigor;
  ItemAbilityPatch::ApplyPatches(fresh);
  EXPECT_EQ(fresh.element, Element::Vigor);
  Item runestone(u"runestone", 1);
  ItemAbilityPatch::ApplyPatches(runestone);
  EXPECT_EQ(runestone.element, Element::Vigor) << "a runestone without element gets Vigor";
}

// The save has the current version here, so these repairs do not wait for an old one. They must
// cope with whatever number a save holds, which is why the extremes of int32_t are among the
// inputs.
TEST_F(ItemPatchTest, LevelRepairsEndInRangeForAnySavedValue) {
  Features::PREV_VERSION = Features::VERSION;
  for (const int32_t saved : {INT_MIN, -5, 0, 3, 5}) {
    for (const int32_t complexity : {-100, 0, 3, 1000}) {
      Item lost(u"lost_sword", saved);
      lost.isLost = true;
      lost.complexity = complexity;
      ItemAbilityPatch::ApplyPatches(lost);
      EXPECT_GT(lost.level, 0) << saved << " " << complexity;
      // A lost item must show at least level 6, whatever level was saved. With a complexity of
      // 1000 the check asks only for 1.
      EXPECT_GE(ItemFactory::GetLevelDisplayIntegerForItem(lost), complexity >= 1000 ? 1 : 6) << saved << " " << complexity;
    }
  }
  struct Signed {
    int32_t level;
    int32_t displayLevel;
  };
  // A signed sword ends between display levels 1 and 11. INT_MIN and 0 both come up to 1, 12 and
  // INT_MAX both come down to 11, and a saved level of 8 shows as 4.
  for (const Signed c : {Signed{12, 11}, {INT_MIN, 1}, {0, 1}, {8, 4}, {INT_MAX, 11}}) {
    Item item(u"sword", c.level);
    item.signature = u"Ann";
    ItemAbilityPatch::ApplyPatches(item);
    EXPECT_EQ(ItemFactory::GetLevelDisplayIntegerForItem(item), c.displayLevel) << c.level;
  }
  // An enchantment may not carry a signature, so it is cleared and not used to limit the level.
  Item enchantment(u"enchantment", 1);
  enchantment.signature = u"Ann";
  ItemAbilityPatch::ApplyPatches(enchantment);
  EXPECT_TRUE(enchantment.signature.empty());
  // These two ids have fixed upper levels of their own: a saved 9 becomes 1 for the crystal and 4
  // for the star stone.
  Item crystal(u"ki_crystal", 9), star(u"star_stone", 9);
  ItemAbilityPatch::ApplyPatches(crystal);
  ItemAbilityPatch::ApplyPatches(star);
  EXPECT_EQ(crystal.level, 1);
  EXPECT_EQ(star.level, 4);
}

}  // namespace
}  // namespace glyphrun
