// The progress patches on a loaded inventory and quest list: each applies only to saves older
// than its version, so a save of this version runs none but the file pass of an updated app.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/World.h"
#include "foundation/Features.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemTestSupport.h"
#include "persistence/GeneralPatches.h"
#include "persistence/SaveTestSupport.h"
#include "support/GameStatics.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

// Runs the patches on a small inventory and quest list built in the game world. A test fills them
// by hand, sets Features::PREV_VERSION to the version the save is to come from, calls
// GeneralPatches::AfterProgressLoaded and looks at what changed. The world, the version fields and
// the progress flags are static, so they are reset before and after each test.
class GeneralPatchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    for (std::u16string_view id : {u"ki_crystal", u"shiny", u"throwing_axe", u"foe_book", u"utility_belt"})
      protos.AddPlain(id);
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    quests = engine::World::Get().CreateGameObject("Quests")->AddComponent<QuestController>();
    // Two quests at level 0 stand in for the game's list, so that one of them can be made
    // available later.
    quests->LoadQuestData(u"{quests:[{id:rocky_plateau,level:0},{id:virovova_valley,level:0}]}",
                          u"{quests:[]}", {});
    quests->SetEnabled(false);
    // With equal versions the app does not count as updated, which keeps the file pass out of
    // these tests.
    Features::PREV_APP_VERSION = Features::VERSION;
  }
  void TearDown() override { ResetGameStatics(); }

  // Goes straight into the list, so stacks of the same id stay separate entries, as the shiny
  // tests need.
  Item* Add(std::u16string_view id, int count, std::u16string_view signature = u"") {
    Item* item = ItemFactory::MakeItem(id);
    item->signature = std::u16string(signature);
    item->count = count;
    inventory->items.emplace_back(item);
    return item;
  }
  std::vector<int> ShinyCounts() const {
    std::vector<int> counts;
    // Counts come in list order, and empty handles are skipped.
    for (const auto& handle : inventory->items)
      if (handle && handle->id == u"shiny") counts.push_back(handle->count);
    return counts;
  }

  ScopedPreferences preferences;
  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
};

TEST_F(GeneralPatchesTest, CrystalsOfASaveBeforeTheChangeCountFiveTimes) {
  struct Case {
    Version saved;
    int expected;
  };
  // 3.1.9 is older than the change, so 7 becomes 35. 3.2.0 already has it and keeps 7. A save
  // without a version counts as older.
  for (const Case& c : {Case{{3, 1, 9}, 35}, Case{{3, 2, 0}, 7}, Case{{}, 35}}) {
    inventory->items.clear();
    Item* crystals = Add(u"ki_crystal", 7);
    Features::PREV_VERSION = c.saved;
    GeneralPatches::AfterProgressLoaded();
    EXPECT_EQ(crystals->count, c.expected) << engine::Utf16ToUtf8(c.saved.ToString());
  }
}

TEST_F(GeneralPatchesTest, SignedShinyStacksGiveAllButOneToTheUnsignedStack) {
  Add(u"shiny", 3, u"Ann");
  Add(u"shiny", 2, u"Bo");
  Add(u"shiny", 10);
  Features::PREV_VERSION = Version(4, 25, 0);
  GeneralPatches::AfterProgressLoaded();
  // Ann's 3 gives 2 and Bo's 2 gives 1, so the unsigned 10 becomes 13.
  EXPECT_EQ(ShinyCounts(), (std::vector<int>{1, 1, 13}));
}

TEST_F(GeneralPatchesTest, WithoutAnUnsignedShinyStackANewOneHoldsTheRest) {
  Add(u"shiny", 3, u"Ann");
  Add(u"shiny", 2, u"Bo");
  Features::PREV_VERSION = Version(4, 25, 0);
  GeneralPatches::AfterProgressLoaded();
  // The 2 and 1 given up have no stack to join, so a new one of 3 is added at the end.
  EXPECT_EQ(ShinyCounts(), (std::vector<int>{1, 1, 3}));
}

TEST_F(GeneralPatchesTest, ARenamedItemIdComesBackAsItsNewItem) {
  inventory->itemDataWhichFailedToLoad = {u"{id:other}", u"{id:throwing_blades,co:4}"};
  Features::PREV_VERSION = Version(4, 28, 9);
  savetest::LogLines log;
  GeneralPatches::AfterProgressLoaded();
  // Just the renamed entry leaves the list; the unknown one stays as it was.
  EXPECT_EQ(inventory->itemDataWhichFailedToLoad, std::vector<std::u16string>{u"{id:other}"});
  EXPECT_TRUE(Inventory::HasItemById(u"throwing_axe"));
  EXPECT_TRUE(log.Any("Replaced unloaded item 'throwing_blades' with 'throwing_axe' due to item ID change."));
}

TEST_F(GeneralPatchesTest, ASaveOfThisVersionIsLeftAsItIs) {
  Item* crystals = Add(u"ki_crystal", 7);
  Add(u"shiny", 3, u"Ann");
  Add(u"utility_belt", 1)->SetHasInteracted(true);
  inventory->groupIdsWeHaveSeen = {u"sword:1", u"bow_lv16", u"stones"};
  quests->MakeAvailable(u"rocky_plateau");
  // Cleared after MakeAvailable, so a flag found set below comes from the patches.
  ProgressFlags::ClearProgress();
  Features::PREV_VERSION = Features::VERSION;
  GeneralPatches::AfterProgressLoaded();
  EXPECT_EQ(crystals->count, 7);
  EXPECT_EQ(ShinyCounts(), std::vector<int>{3});
  EXPECT_EQ(inventory->groupIdsWeHaveSeen.size(), 3u);
  EXPECT_FALSE(ProgressFlags::GetFlag(u"show_locations"));
  EXPECT_FALSE(ProgressFlags::GetFlag(u"utility_belt"));
  // An older save gets every patch whose other conditions hold.
  Features::PREV_VERSION = Version(3, 0, 0);
  // Runs on the same inventory, which the first call left untouched, so 7 crystals again become
  // 35.
  GeneralPatches::AfterProgressLoaded();
  EXPECT_EQ(crystals->count, 35);
  const std::vector<std::u16string>& seen = inventory->groupIdsWeHaveSeen;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), u"sword:1"), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), u"bow_lv16"), 0);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), u"stones"), 1);
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_locations"));
  EXPECT_TRUE(ProgressFlags::GetFlag(u"utility_belt"));
  // The belt's mark of having been used is taken off, and the progress flag above holds that fact
  // instead.
  EXPECT_FALSE(inventory->GetFirstItemWithId(u"utility_belt")->hasInteracted());
}

}  // namespace
}  // namespace glyphrun
