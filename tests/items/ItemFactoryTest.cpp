// Prototype loading over frames with its bounded retries, levels and stars, making items
// with elements and drawn abilities, combined abilities and recipe keys.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/LoadingAccountant.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureItem.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

using itemtest::LogLines;
using itemtest::Prototypes;

// Loads nothing at once; each load waits until the test finishes it.
class HeldLoader : public ItemFactory::PrefabLoader {
 public:
  // A queued load: the path asked for and the callback that ends it. The callback gets the
  // template on success and null on failure.
  struct Pending {
    std::string path;
    std::function<void(const engine::Template*)> done;
  };
  // The list belongs to the fixture and is only borrowed here, so the test can still see and
  // finish loads after the loader has been moved into the factory.
  explicit HeldLoader(std::vector<Pending>* pending) : pending_(pending) {}
  // Null means nothing is at hand, which sends the factory on to LoadLater, so no load ends before
  // the test calls Finish.
  const engine::Template* TryLoadNow(const std::string&) override { return nullptr; }
  void LoadLater(const std::string& path, std::function<void(const engine::Template*)> done,
                 const engine::Object*) override {
    pending_->push_back({path, std::move(done)});
  }

 private:
  std::vector<Pending>* pending_;
};

// Puts each load's end in the test's hands: LoadNextPrefab plays one frame of the factory, and
// Finish plays the answer from the loader.
class ItemFactoryLoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    factory->SetPrefabLoader(std::make_unique<HeldLoader>(&pending));
    std::string error;
    // A single template answers for whichever path is loaded, so every successful load registers
    // the id thing, whatever the path was.
    prototype = *engine::Templates::Parse(u"{type:Item,id:thing}", "thing", error);
  }
  // Finishes the oldest pending load.
  void Finish(bool succeeded) {
    // A failed ASSERT leaves only this helper, not the calling test, so the caller carries on
    // after it.
    ASSERT_FALSE(pending.empty());
    // The entry is moved out and erased before its callback runs, so a callback that queued
    // another load could not move or invalidate the one being finished.
    auto load = std::move(pending.front());
    pending.erase(pending.begin());
    load.done(succeeded ? &prototype : nullptr);
  }

  Prototypes protos;
  // Initialised from protos, so it has to stay declared after it.
  ItemFactory* factory = protos.factory;
  std::vector<HeldLoader::Pending> pending;
  engine::Template prototype;
};

// Ten paths against a limit of four: calls one to four each start a load, calls five and six start
// none because nothing has finished.
TEST_F(ItemFactoryLoadingTest, OneLoadStartsPerFrameAndAtMostFourAtOnce) {
  for (int i = 0; i < 10; ++i) factory->itemPrefabPaths.push_back("Items/p" + std::to_string(i));
  for (int frame = 1; frame <= 6; ++frame) {
    factory->LoadNextPrefab();
    EXPECT_EQ(pending.size(), static_cast<size_t>(std::min(frame, 4))) << frame;
  }
  // Ending p0 frees one of the four places. The next call fills it with p4, the fifth path, which
  // shows that the queue is taken in order.
  Finish(true);
  factory->LoadNextPrefab();
  EXPECT_EQ(pending.size(), 4u);
  EXPECT_EQ(pending.back().path, "Items/p4");
  EXPECT_FALSE(factory->HasLoadedAllPrefabs());
  // Four loads wait on entry, so the first pass only finishes p1. The next five start p5 to p9
  // while finishing older ones, and the last three drain the rest. Finish therefore never meets an
  // empty list.
  while (!factory->HasLoadedAllPrefabs()) {
    factory->LoadNextPrefab();
    Finish(true);
  }
  // The lookup goes by the id inside the template, not by the path it was loaded from.
  EXPECT_NE(ItemFactory::GetPrefabForId(u"thing"), nullptr);
  EXPECT_FALSE(LoadingAccountant::IsBusy());
}

// Follows the queue through two failures: [a, b] becomes [b, a] when a fails, b then loads and
// leaves [a], a fails again and returns to [a], and the third try succeeds.
TEST_F(ItemFactoryLoadingTest, AFailedPathIsRetriedAtTheEndOfTheQueue) {
  factory->itemPrefabPaths = {"Items/a", "Items/b"};
  for (int round = 0; round < 2; ++round) {
    factory->LoadNextPrefab();
    ASSERT_EQ(pending.back().path, "Items/a");
    Finish(false);
    EXPECT_EQ(GameplayActionMessages::lastMessage, u"Couldn't load Items/a, trying again.");
    EXPECT_FLOAT_EQ(GameplayActionMessages::lastDuration, 7.0f);
    // The message is static and would outlast the round. Clearing it makes the second round prove
    // that a new one was shown.
    GameplayActionMessages::lastMessage.clear();
    EXPECT_EQ(factory->itemPrefabPaths.back(), "Items/a");
    EXPECT_FALSE(factory->HasLoadedAllPrefabs());
    // b is now first; let it load so a comes round again.
    if (round == 0) {
      factory->LoadNextPrefab();
      Finish(true);
    }
  }
  // The third attempt at a, still within the allowed number, so two earlier failures do not keep
  // start-up from completing.
  factory->LoadNextPrefab();
  Finish(true);
  EXPECT_TRUE(factory->HasLoadedAllPrefabs());
}

// The only path fails in the same frame it starts, so each frame uses up exactly one attempt and
// the frame count equals MAX_LOAD_ATTEMPTS.
TEST_F(ItemFactoryLoadingTest, AMissingPrototypeIsGivenUpSoStartUpCompletes) {
  LogLines log;
  factory->itemPrefabPaths = {"Items/missing"};
  int frames = 0;
  // The bound of 100 turns endless retrying into a failed expectation instead of a test that
  // hangs.
  while (!factory->HasLoadedAllPrefabs() && frames < 100) {
    factory->LoadNextPrefab();
    // Finish asserts that a load is waiting, so it is called only when this frame has one.
    if (!pending.empty()) Finish(false);
    ++frames;
  }
  EXPECT_TRUE(factory->HasLoadedAllPrefabs());
  EXPECT_EQ(frames, ItemFactory::MAX_LOAD_ATTEMPTS);
  EXPECT_EQ(log.CountErrors("Gave up loading item prototype Items/missing after 5 attempts."), 1);
}

// No HeldLoader is set here, so the factory's own loader meets the missing file, and the retries
// are driven by world frames rather than direct calls. Forty frames is the most it may take to
// give up.
TEST(ItemFactoryAssetTest, TheRealLoaderGivesUpOnAMissingFileToo) {
  Prototypes protos;
  LogLines log;
  protos.factory->itemPrefabPaths = {"Items/no_such_prototype"};
  for (int frame = 0; frame < 40 && !protos.factory->HasLoadedAllPrefabs(); ++frame) {
    engine::World::Get().Frame(1.0f / 60);
  }
  EXPECT_TRUE(protos.factory->HasLoadedAllPrefabs());
  EXPECT_EQ(log.CountErrors("Gave up loading item prototype Items/no_such_prototype"), 1);
}

// Adding relic twice must replace the prototype yet list its id once in uniqueIds. The chest,
// which is not lost, stays out of that list.
TEST(ItemFactoryTest, RegistersPrototypesAndAnswersForThem) {
  Prototypes protos;
  LogLines log;
  protos.Add(u"{type:Item,id:relic,isLost:True,appearInDrops:True}");
  protos.Add(u"{type:Item,id:relic,isLost:True,appearInDrops:True,level:2}");
  protos.Add(u"{type:TreasureItem,id:chest}");
  EXPECT_EQ(protos.factory->uniqueIds, (std::vector<std::u16string>{u"relic"}));
  EXPECT_EQ(log.CountErrors("Duplicate item with id relic. Replacing."), 1);
  // Level 2 comes from the second record, so the later prototype is the one in use.
  EXPECT_EQ(ItemFactory::GetPrefabForId(u"relic")->level, 2);
  EXPECT_TRUE(ItemFactory::IsTreasure(u"chest"));
  EXPECT_FALSE(ItemFactory::IsTreasure(u"relic"));
  EXPECT_FALSE(ItemFactory::IsTreasure(u"ghost"));
  EXPECT_EQ(log.CountErrors("IsTreasure() Could not find item prefab with id ghost"), 1);
  EXPECT_EQ(ItemFactory::MakeItem(u"ghost"), nullptr);
  // CountErrors matches parts of lines. The IsTreasure error above contains this text too, so it
  // counts once and MakeItem adds the second.
  EXPECT_EQ(log.CountErrors("Could not find item prefab with id ghost"), 2);

  engine::GameObject* plain = engine::World::Get().CreateGameObject("plain");
  // An object without an Item component is reported with its path.
  protos.factory->AddPrefab(plain, "Items/plain");
  EXPECT_EQ(log.CountErrors("Loaded Items/plain but it is not an item."), 1);

  // Copies are new objects; the prototype never runs.
  Item* copy = ItemFactory::MakeItem(u"relic");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, ItemFactory::GetPrefabForId(u"relic"));
  // Creating a copy sets a lost item's count to 1. The prototype still has 0, so that step ran on
  // the copy alone.
  EXPECT_EQ(copy->lostCount, 1);
  EXPECT_EQ(ItemFactory::GetPrefabForId(u"relic")->lostCount, 0);
}

// Raw levels double for each display level, after division by 2 for each point of complexity and
// once more for an element other than Stone.
TEST(ItemFactoryTest, DisplayLevelsAndStars) {
  struct Case {
    int32_t rawLevel, complexity;
    ItemData::Element element;
    float value;
    int32_t whole;
    const char16_t* text;
  };
  using E = ItemData::Element;
  // Raw 8 on Stone gives log2(8) + 1 = 4, and raw 12 gives 4.58. Raw 4096 would give 13 but is
  // capped at 11. Raw 16 with complexity 1 and Fire is 16 / 4 = 4, so 3; raw 2 there falls below
  // one and is raised to 1. Raw 0 has the value 1 but is shown as 0.
  for (const Case& c : {Case{0, 0, E::Stone, 1.0f, 0, u"0"}, Case{1, 0, E::Stone, 1.0f, 1, u"1"},
                        Case{8, 0, E::Stone, 4.0f, 4, u"4"}, Case{12, 0, E::Stone, 4.5849625f, 4, u"4.58"},
                        Case{4096, 0, E::Stone, 11.0f, 11, u"11"}, Case{16, 1, E::Fire, 3.0f, 3, u"3"},
                        Case{2, 1, E::Fire, 1.0f, 1, u"1"}}) {
    Item item(u"x", c.rawLevel);
    item.complexity = c.complexity;
    item.element = c.element;
    EXPECT_FLOAT_EQ(ItemFactory::GetLevelDisplayValueForItem(item, true), c.value) << c.rawLevel;
    EXPECT_EQ(ItemFactory::GetLevelDisplayIntegerForItem(item), c.whole) << c.rawLevel;
    EXPECT_EQ(ItemFactory::GetLevelDisplayStringForItem(item), c.text) << c.rawLevel;
  }
  Item fire(u"x", 1);
  fire.complexity = 1;
  fire.element = E::Fire;
  // The reverse direction: display level 3 is 2^2 = 4, times 2 for complexity and 2 for Fire,
  // which makes 16. The plain calculation below knows no item and stops at 4.
  ItemFactory::SetItemLevelByDisplayLevel(fire, 3);
  EXPECT_EQ(fire.level, 16);
  EXPECT_EQ(ItemFactory::CalculateItemLevelFromDisplayLevel(3), 4);
  EXPECT_EQ(ItemFactory::CalculateItemLevelFromDisplayLevel(1), 1);

  // The stars number one less than the display level: none at 1, two at 3. At 7 the row becomes a
  // number between stars, and at 11 it becomes MAX.
  EXPECT_EQ(ItemFactory::GetStarRatingStringForDisplayLevel(1), u"");
  EXPECT_EQ(ItemFactory::GetStarRatingStringForDisplayLevel(3), u"\u2606\u2606");
  EXPECT_EQ(ItemFactory::GetStarRatingStringForDisplayLevel(7), u"\u2606\u00B76\u00B7\u2606");
  EXPECT_EQ(ItemFactory::GetStarRatingStringForDisplayLevel(11), u"\u2606MAX\u2606");
  Item lost(u"relic", 256);  // whole display level 9
  lost.isLost = true;
  // For a lost item the number stands between the stars without the middle dots used above.
  EXPECT_EQ(ItemFactory::GetStarRatingStringForItem(lost), u"\u26068\u2606");
  lost.level = 1024;
  EXPECT_EQ(ItemFactory::GetStarRatingStringForItem(lost), u"\u2606MAX\u2606");
}

// Sets up small ability pools in which the seed, the item's tags and its element decide what a
// sword can draw.
class ItemFactoryAbilitiesTest : public testing::Test {
 protected:
  void SetUp() override {
    protos.Add(u"{type:Item,id:sword,tags:[sword],isSocketed:True,procGenAbilities:True}");
    protos.Add(u"{type:Item,id:club,tags:[club],complexity:1}");
    // Two entries are there for their errors: ghost is in a pool but never defined, and a1 is
    // defined a second time. The ability iceonly sits in the passive pool to show that the element
    // filters it out for a Fire sword.
    protos.factory->ReadAbilities(
        u"{abilities:[{id:a1,items:[sword],elements:[fire]},{id:a2,items:[sword],elements:[fire,ice]},"
        u"{id:b1,items:[sword],elements:[fire]},{id:p1,items:[sword],elements:[fire]},"
        u"{id:iceonly,items:[sword],elements:[ice]},{id:a1,items:[none]}],"
        u"base_stats_1:[a1,a2,ghost],base_stats_2:[b1],passive:[p1,iceonly]}");
  }
  Prototypes protos;
};

// The log starts after SetUp, so errors from reading the ability list are not among those counted
// here.
TEST_F(ItemFactoryAbilitiesTest, ElementsAndDrawnAbilities) {
  using E = ItemData::Element;
  LogLines log;
  Item* club = ItemFactory::MakeItemWithLevelAndAbilities(u"club", 2, E::Fire, 7, std::nullopt, std::nullopt,
                                                          std::nullopt, true);
  ASSERT_NE(club, nullptr);
  EXPECT_EQ(club->element, E::Stone);  // not socketed
  EXPECT_EQ(club->level, 4);           // 2 x 2^1
  // The club's prototype does not set procGenAbilities, so the list stays unset, which is
  // different from the empty list that a failed draw leaves.
  EXPECT_FALSE(club->extraAbilityIds);
  EXPECT_TRUE(club->abilitiesLoaded);

  Item* odd = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 3, E::Fire, 7, std::nullopt, std::nullopt,
                                                         std::nullopt, false);
  ASSERT_TRUE(odd->extraAbilityIds);
  ASSERT_EQ(odd->extraAbilityIds->size(), 2u);
  // Both a1 and a2 fit a Fire sword, so either may be drawn. The passive can only be p1, as
  // iceonly does not allow Fire.
  EXPECT_TRUE((*odd->extraAbilityIds)[0] == u"a1" || (*odd->extraAbilityIds)[0] == u"a2");
  EXPECT_EQ((*odd->extraAbilityIds)[1], u"p1");
  EXPECT_EQ(odd->level, 6);  // 3 x 2^1 for the element
  EXPECT_EQ(odd->rngSeed, 7);
  Item* again = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 3, E::Fire, 7, std::nullopt,
                                                           std::nullopt, std::nullopt, false);
  // Equal id, level, element and seed must repeat the draw, or an item made again from its seed
  // would change its abilities.
  EXPECT_EQ(again->extraAbilityIds, odd->extraAbilityIds);

  Item* even = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 1, E::Fire, 4, std::nullopt, std::nullopt,
                                                          std::nullopt, false);
  // Seed 4 draws from base_stats_2, where b1 is the one entry, and adds no passive.
  EXPECT_EQ(even->extraAbilityIds, (std::vector<std::u16string>{u"b1"}));
  Item* negative = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 1, E::Fire, -3, std::nullopt,
                                                              std::nullopt, std::nullopt, false);
  // An engaged but empty list. Seed -3 takes nothing from the pools and, as the count below shows,
  // does not log a failed draw.
  EXPECT_EQ(negative->extraAbilityIds, std::vector<std::u16string>{});
  // No ability in the list allows Air, so this draw finds nothing and causes the single "valid
  // ability" error.
  Item* air = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 1, E::Air, 4, std::nullopt, std::nullopt,
                                                         std::nullopt, false);
  EXPECT_EQ(air->extraAbilityIds, std::vector<std::u16string>{});
  EXPECT_EQ(log.CountErrors("Couldn't find a valid ability for item sword"), 1);
  // One error for each of the two draws with seed 7, the only ones here that go through
  // base_stats_1 and meet ghost.
  EXPECT_EQ(log.CountErrors("Could not find ability with id 'ghost'"), 2);
  Item* given = ItemFactory::MakeItemWithLevelAndAbilities(
      u"sword", 1, E::Fire, 7, ItemData::Rarity(ItemData::Rarity::Type::Common), ItemData::Rarity(4),
      std::vector<std::u16string>{u"mine"}, false);
  // A list handed in is used as it is and replaces the draw, although seed 7 would otherwise have
  // given two abilities.
  EXPECT_EQ(given->extraAbilityIds, std::vector<std::u16string>{u"mine"});
  // A Common enchantment leaves the item with none, while the second one, with a bonus of 4, is
  // kept.
  EXPECT_FALSE(given->rarity());
  EXPECT_TRUE(given->secondRarity());
}

TEST_F(ItemFactoryAbilitiesTest, CombinedAbilitiesAndDuplicates) {
  LogLines log;
  // An id with a plus is built on request: the part before it names the parent, the part after it
  // the sub-ability.
  const ItemData::Ability* combined = ItemFactory::GetAbilityById(u"a1+b1");
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->id, u"a1+b1");
  ASSERT_TRUE(combined->subAbility);
  EXPECT_EQ(combined->subAbility->id, u"b1");
  // The same pointer comes back, so the combination is kept after the first request and not built
  // twice.
  EXPECT_EQ(ItemFactory::GetAbilityById(u"a1+b1"), combined);
  EXPECT_EQ(ItemFactory::GetAbilityById(u"zz+b1"), nullptr);
  EXPECT_EQ(log.CountErrors("Could not find parent ability zz"), 1);
  EXPECT_EQ(log.CountErrors("Could not find ability with id 'zz+b1'"), 1);
  // The total shows that a missing parent causes just the two errors above and that the successful
  // combination logged nothing.
  EXPECT_EQ(log.errors.size(), 2u);
  // The first definition of a repeated id stays.
  EXPECT_TRUE(ItemFactory::GetAbilityById(u"a1")->elements);
  // Five different ids from the list plus the stored a1+b1. The repeated a1 adds no entry.
  EXPECT_EQ(protos.factory->allAbilities.size(), 6u);
}

TEST(ItemFactoryTest, RecipesCraftBookAndClones) {
  Prototypes protos;
  LogLines log;
  // The two ids are put in alphabetical order first, so a recipe is found whichever way round its
  // items are given.
  EXPECT_EQ(ItemFactory::GenerateCombinedKey(u"sword", u"axe"), u"axe_sword");
  EXPECT_EQ(ItemFactory::GenerateCombinedKey(u"axe", u"sword"), u"axe_sword");
  // Both combinations come to the key axe_sword. The first result, a, stays, and the second is
  // reported and dropped.
  protos.factory->ReadItemList(
      u"{filePaths:[Items/"
      u"x],combinations:[{itemA:sword,itemB:axe,result:a},{itemA:axe,itemB:sword,result:b}],"
      u"craft_book:[{entries:[{result:a,itemA:sword,itemB:axe,elementA:True}]}]}");
  EXPECT_EQ(protos.factory->itemPrefabPaths, (std::deque<std::string>{"Items/x"}));
  EXPECT_EQ(protos.factory->combinationsDict.at(u"axe_sword").result, u"a");
  EXPECT_EQ(log.CountErrors("Duplicate item combination key 'axe_sword'. Already in dictionary."), 1);
  ASSERT_EQ(protos.factory->craftBookPages.size(), 1u);
  EXPECT_EQ(protos.factory->craftBookPages[0].entries[0].ToString(),
            u"{result:a,itemA:sword,itemB:axe,elementA:True}");

  protos.Add(u"{type:Item,id:relic,isLost:True}");
  Item* relic = ItemFactory::MakeItemWithLevel(u"relic", 4, ItemData::Rarity(3));
  // Set to a value other than the 1 given at creation, so the check on the clone proves that the
  // count was copied.
  relic->lostCount = 6;
  relic->nameTag = u"Old";
  relic->gems = ItemData::Gems::FromString(u"{sA:R1}");
  Item* clone = ItemFactory::CloneItem(*relic, std::nullopt);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->level, 4);
  EXPECT_EQ(clone->lostCount, 6);
  EXPECT_EQ(clone->nameTag, u"Old");
  EXPECT_EQ(clone->rarity()->levelBonus(), 3);
  EXPECT_EQ(clone->gems, relic->gems);
  EXPECT_EQ(clone->GetGroupId(), relic->GetGroupId());
}

}  // namespace
}  // namespace glyphrun
