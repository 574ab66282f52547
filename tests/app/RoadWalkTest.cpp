// The first edition's road on the shipped assets through the shipped start-up: a new game, then
// each step in order, the locations played to their end with a strong sword in the hand (and
// the hero's health kept full) and the workstation's tasks completed as their timers do; each step's
// completion, or the item it gives, makes the next one available.
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Weapon.h"
#include "app/ShippedGameHarness.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/items/ItemScreen.h"

namespace glyphrun {
namespace {

class RoadWalkTest : public ShippedGameHarness {
 protected:
  QuestController& quests() { return *QuestController::singleton(); }
  static bool Holds(std::u16string_view id) { return Inventory::HasItemById(id); }
  static int32_t CountOf(std::u16string_view id) {
    int32_t n = 0;
    for (const auto& item : Inventory::singleton()->GetAllItems())
      if (item && item->id == id) n += item->count;
    return n;
  }
  bool Open(std::u16string_view id) { return quests().IsAvailable(id); }
  bool Settled() {
    return !machine().isTransitioning &&
           (BackOnATab() || state() == State::WorkstationScreen || state() == State::CustomQuests);
  }

  // A location from its row to the tab after it: found items taken, the soulstone screens
  // tapped, and the pause dialog that ends a won run left. The outcome as the harness names it.
  std::string Walk(std::u16string_view id) {
    const auto quest = quests().GetQuestById(id);
    EXPECT_NE(quest, nullptr) << engine::Utf16ToUtf8(id);
    if (!quest) return "missing";
    machine().HandleOnQuestSelected(quest);
    bool died = false, completed = false;
    engine::ScopedSubscription sub = machine().OnStateChanged.SubscribeScoped(
        [&](State now, State) { died = died || now == State::HeadDroppingDeath; });
    // A scene (the plateau's guide) may complete the run itself, without the level's own end.
    engine::ScopedSubscription done = quests().OnQuestCompleted.SubscribeScoped(
        [&](const Data::Quest& q, bool) { completed = completed || q.id == id; });
    EXPECT_TRUE(RunUntil(State::Playing, 600)) << engine::Utf16ToUtf8(id);
    for (int i = 0; i < 30000 && !Settled(); ++i) {
      // The hero is kept whole: this walks the road, not its fights.
      if (machine().hero) machine().hero->ReplenishHitpoints();
      if (state() == State::PlayPaused) {
        Frame(engine::KeyCode::L);
      } else if (state() == State::Soulstone && i % 30 == 15) {
        TapStone();
      } else if (!AnswerName()) {
        Frame(PromptKey());
      }
    }
    EXPECT_TRUE(Settled()) << engine::Utf16ToUtf8(id) << " stuck in "
                           << engine::Utf16ToUtf8(GameStates::StateName(state()));
    return died ? "died" : completed || machine().level->levelComplete ? "completed" : "ended";
  }
  // A press on the stone of the soulstone screen, held for two frames.
  // A task as its row's timer ends it; an outro is closed as its button does.
  void Finish(std::u16string_view id) {
    ASSERT_TRUE(Open(id)) << engine::Utf16ToUtf8(id);
    const auto quest = quests().GetQuestById(id);
    ASSERT_NE(quest, nullptr);
    machine().CompleteQuest(quest, false);
    if (state() == State::WorkstationOutroDialog || state() == State::QuestOutroDialog) {
      machine().CompleteQuest(quest, true);
    }
    ASSERT_TRUE(RunUntil([this] { return Settled(); }, 600)) << engine::Utf16ToUtf8(id);
    EXPECT_TRUE(quests().HasCompleted(id)) << engine::Utf16ToUtf8(id);
    if (quest->oneShot) {
      EXPECT_FALSE(Open(id)) << "done once: " << engine::Utf16ToUtf8(id);
    }
  }
};

TEST_F(RoadWalkTest, EachStepOpensTheNext) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  ASSERT_TRUE(quests().HasCompleted(u"rocky_plateau")) << "the new game's first run";
  // Every id of the road is in the shipped catalogue.
  for (const char16_t* id :
       {u"build_workstation", u"dig_cave", u"prospect_cliff", u"clean_sword", u"upgrade_workstation_2",
        u"upgrade_workstation_3", u"utility_belt", u"craft_anvil_hammer", u"craft_anvil", u"anvil",
        u"automate", u"fungus_forest", u"brew_potion", u"undead_crypt_intro", u"undead_crypt"}) {
    EXPECT_NE(quests().GetQuestById(id), nullptr) << engine::Utf16ToUtf8(id);
  }
  for (const char16_t* id :
       {u"dirty_sword", u"metal_piece_1", u"metal_piece_2", u"metal_piece_3", u"bronze_key"}) {
    Item* made = ItemFactory::MakeItem(id);
    ASSERT_NE(made, nullptr) << engine::Utf16ToUtf8(id);
    EXPECT_NE(made->GetName(), std::u16string(id)) << "named in English";
  }
  Item* blade = ItemFactory::MakeItemWithLevel(u"sword", 20);
  ASSERT_NE(blade, nullptr);
  auto* strong = dynamic_cast<Weapon*>(Inventory::singleton()->AddItem(blade, 1, false));
  ASSERT_NE(strong, nullptr);
  machine().hero->EquipRight(strong);

  // The plateau opens the workstation's building; it gives the hatchet and the tab.
  EXPECT_FALSE(ProgressFlags::GetFlag(u"show_workstation"));
  EXPECT_FALSE(Open(u"anvil"));
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 3);
  Finish(u"build_workstation");
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_workstation"));
  EXPECT_TRUE(Holds(u"hatchet_lv1"));
  Finish(u"dig_cave");
  EXPECT_TRUE(Holds(u"metal_piece_1"));
  EXPECT_TRUE(Holds(u"grappling_hook"));

  // With the tab open the plateau's boulder has its metal part, once.
  ASSERT_EQ(Walk(u"rocky_plateau"), "completed");
  EXPECT_TRUE(Holds(u"metal_piece_2"));
  EXPECT_TRUE(ProgressFlags::GetFlag(u"got_metal_2_from_boulder"));

  ASSERT_EQ(Walk(u"virovova_valley"), "completed");
  EXPECT_FALSE(Open(u"anvil")) << "the valley no longer opens the anvil";
  Finish(u"prospect_cliff");
  EXPECT_EQ(state(), State::ItemScreen) << "the cliff ends on the item tab";
  Item* dirty = Inventory::singleton()->GetFirstItemWithId(u"dirty_sword");
  ASSERT_NE(dirty, nullptr);
  // Taking the dirty sword in hand, as the tab's hint asks, offers its cleaning.
  machine().hero->EquipLeft(dynamic_cast<Weapon*>(dirty));
  ASSERT_TRUE(RunUntil([this] { return Open(u"clean_sword"); }, 60));
  const int32_t swords = CountOf(u"sword");
  Finish(u"clean_sword");
  EXPECT_FALSE(Holds(u"dirty_sword"));
  EXPECT_EQ(CountOf(u"sword"), swords + 1) << "one more sword";
  Finish(u"upgrade_workstation_2");

  // The caves end with the third part and the star stone, whose screen ends the run.
  EXPECT_FALSE(Open(u"fungus_forest"));
  EXPECT_EQ(Walk(u"caustic_caves"), "ended");
  EXPECT_TRUE(Holds(u"metal_piece_3"));
  EXPECT_TRUE(Holds(u"star_stone"));
  EXPECT_FALSE(quests().HasCompleted(u"caustic_caves"));
  EXPECT_EQ(quests().GetStarDifficultyForQuest(u"caustic_caves"), 1);
  EXPECT_EQ(quests().GetStarDifficultyForQuest(u"rocky_plateau"), 1);
  EXPECT_TRUE(Open(u"fungus_forest"));
  EXPECT_TRUE(Open(u"automate"));

  Finish(u"craft_anvil_hammer");
  Finish(u"craft_anvil");
  for (const char16_t* id : {u"metal_piece_1", u"metal_piece_2", u"metal_piece_3"})
    EXPECT_FALSE(Holds(id)) << engine::Utf16ToUtf8(id);
  EXPECT_TRUE(quests().IsAvailableWorkstation(u"anvil"));

  // The forest ends with the quest stone, which completes it.
  EXPECT_NE(Walk(u"fungus_forest"), "died");
  EXPECT_TRUE(Holds(u"quest_stone"));
  ASSERT_TRUE(quests().HasCompleted(u"fungus_forest"));
  EXPECT_EQ(state(), State::CustomQuests) << "the quest stone opens its board";
  EXPECT_TRUE(Open(u"brew_potion"));
  ASSERT_TRUE(Open(u"undead_crypt_intro"));
  EXPECT_FALSE(Open(u"undead_crypt"));
  Finish(u"undead_crypt_intro");
  ASSERT_TRUE(Open(u"undead_crypt"));
  EXPECT_EQ(Walk(u"undead_crypt"), "completed");
  EXPECT_TRUE(Holds(u"bronze_key"));

  // The caves at one star end with the xi stone, which completes them and opens the roof.
  EXPECT_FALSE(Open(u"upgrade_workstation_3"));
  EXPECT_NE(Walk(u"caustic_caves"), "died");
  EXPECT_TRUE(Holds(u"xi_stone"));
  EXPECT_TRUE(quests().HasCompletedAtDifficulty(u"caustic_caves", 1));
  Finish(u"upgrade_workstation_3");
  Finish(u"utility_belt");
  Item* belt = Inventory::singleton()->GetFirstItemWithId(u"utility_belt");
  ASSERT_NE(belt, nullptr);
  EXPECT_FALSE(belt->hasInteracted()) << "the belt shows as new";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// Past the icy ridge: its completion opens the broken bridge, whose message completes it and opens
// the bridge's repair; the repair opens the mended bridge and closes the broken one; the scout on
// it greets, fights with one super attack (its sixth) and flies away, and its end opens the temple.
TEST_F(RoadWalkTest, TheBridgesLeadFromTheRidgeToTheTemple) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  GiveAndEquip(u"sword");
  quests().MakeAvailable(u"icy_ridge");
  EXPECT_FALSE(Open(u"broken_bridge"));
  Finish(u"icy_ridge");
  EXPECT_FALSE(Open(u"temple")) << "the ridge no longer opens the temple";
  ASSERT_TRUE(Open(u"broken_bridge"));
  EXPECT_EQ(Walk(u"broken_bridge"), "completed");
  Finish(u"repair_bridge");
  EXPECT_TRUE(Open(u"cross_bridge"));
  EXPECT_FALSE(Open(u"broken_bridge")) << "the repair closes the broken bridge";
  std::vector<std::u16string> scoutAttacks;
  engine::ScopedSubscription attacks =
      Character::OnCharacterAttackEnded.SubscribeScoped([&](Character* attacker, Character*, Weapon* weapon) {
        if (attacker && attacker->id == u"acronian_scout" && weapon) scoutAttacks.push_back(weapon->id);
      });
  EXPECT_EQ(Walk(u"cross_bridge"), "completed");
  ASSERT_GE(scoutAttacks.size(), 7u) << "the scout fights long enough for its super attack";
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(scoutAttacks[i], i == 5 ? u"acronian_scout_super_attack" : u"acronian_scout_attack") << i + 1;
  }
  EXPECT_TRUE(Open(u"temple"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// After the final boss: the bowl's rows lead to the Ouroboros Stone's painting, and the stone
// at level 2 lets the star stone's rule offer the Star Stone's; each row's press opens its
// paint screen, and a painted stone rises a level and closes its row.
TEST_F(RoadWalkTest, TheBowlLeadsToTheOuroborosPaintingAndThatToTheStarStones) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  const auto paint = [this](std::u16string_view row, State screen, std::u16string_view stone) {
    ASSERT_TRUE(Open(row)) << engine::Utf16ToUtf8(row);
    Item* held = Inventory::singleton()->GetFirstItemWithId(stone);
    ASSERT_NE(held, nullptr);
    const int32_t before = held->level;
    machine().HandleOnQuestSelected(quests().GetQuestById(row));
    ASSERT_TRUE(RunUntil([&] { return state() == screen && !machine().isTransitioning; }, 600));
    // Painting starts ten tics in; one sweep of the held pointer covers the picture, resting
    // on each cell for two frames, as a tic may take two.
    for (int i = 0; i < 30; ++i) Frame();
    Pointer(1, 1, 1);
    for (int y = 1; y < grid().height; y += 3) {
      for (int x = 1; x < grid().width; x += 3) {
        Pointer(x, y, -1);
        Pointer(x, y, -1);
      }
    }
    Pointer(1, 1, 0);
    ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 600))
        << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
    held = Inventory::singleton()->GetFirstItemWithId(stone);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->level, before + 1) << engine::Utf16ToUtf8(stone);
    EXPECT_FALSE(Open(row)) << engine::Utf16ToUtf8(row);
  };

  // As the perfected form's defeat does; the water waits for the forest's stone.
  quests().MakeAvailable(u"make_bowl");
  Finish(u"make_bowl");
  EXPECT_FALSE(Open(u"fetch_water")) << "no ouroboros stone yet";
  Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"ouroboros_stone"), 1, false);
  for (const char16_t* step : {u"fetch_water", u"prepare_paint", u"make_paintbrush"}) {
    EXPECT_FALSE(Open(u"upgrade_ouroboros")) << "before " << engine::Utf16ToUtf8(step);
    Finish(step);
  }
  paint(u"upgrade_ouroboros", State::OuroborosPaint, u"ouroboros_stone");
  ASSERT_NE(machine().ouroborosPaintScreen.get(), nullptr);

  // Two locations at five stars with a star still to reach; the next completion offers it.
  Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"star_stone"), 1, false);
  for (const char16_t* id : {u"rocky_plateau", u"caustic_caves"}) {
    if (!Open(id)) quests().MakeAvailable(id);
    quests().SetStarDifficultyForQuest(5, id);
  }
  quests().SetAspiringStarDifficulty(u"caustic_caves", 6);
  EXPECT_FALSE(Open(u"upgrade_star_stone"));
  Finish(u"build_workstation");
  paint(u"upgrade_star_stone", State::StarStonePaint, u"star_stone");
  ASSERT_NE(machine().starStonePaintScreen.get(), nullptr);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
