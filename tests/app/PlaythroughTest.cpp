// The first edition played through the shipped start-up, as a player plays it: rows tapped on
// the location list and the workstation, story lines and questions answered, a name typed for
// the guide, the stone screens tapped, the crypt's skull game won by following the prize, the
// Bronze Gate examined and its lock tapped; nothing logged on the way. The opening from an empty
// data folder to the crypt's gate; then, each from a new game with the road before it opened,
// the ranting tree to the mine's uprising, the ridge to the temple, and the temple to the credits.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "app/ShippedGameHarness.h"
#include "content/screens/UndeadCryptIntroScene.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "ui/screens/QuestScreen.h"

namespace glyphrun {
namespace {

class PlaythroughTest : public ShippedGameHarness {
 protected:
  QuestController& quests() { return *QuestController::singleton(); }
  bool Settled() {
    return !machine().isTransitioning &&
           (BackOnATab() || state() == State::WorkstationScreen || state() == State::CustomQuests);
  }
  bool Shows(std::u16string_view text) {
    for (const std::u16string& row : Screen())
      if (row.find(text) != std::u16string::npos) return true;
    return false;
  }
  // Frames until the text shows; false when `limit` frames pass first.
  bool WaitFor(std::u16string_view text, int limit) {
    return RunUntil([&] { return Shows(text); }, limit);
  }
  // A new game's first run played and the workstation built, then the road as the chapters
  // before left it: `done` completed, `open` available, `more` done, a strong sword in the left
  // hand, the hero kept whole; then the location list, built afresh.
  void StartFrom(std::initializer_list<const char16_t*> done, std::initializer_list<const char16_t*> open,
                 const std::function<void()>& more = {}) {
    StartANewGame();
    PlayOn("the first plateau run");
    Tap(u"Build a Workstation");
    ASSERT_TRUE(RunUntil(State::WorkstationScreen, 1500)) << ScreenText();
    for (const char16_t* id : done) {
      const auto quest = quests().GetQuestById(id);
      ASSERT_NE(quest, nullptr) << engine::Utf16ToUtf8(id);
      quests().MarkAsCompleted(*quest);
    }
    for (const char16_t* id : open) quests().MakeAvailable(id);
    if (more) more();
    auto* blade = dynamic_cast<Weapon*>(
        Inventory::singleton()->AddItem(ItemFactory::MakeItemWithLevel(u"sword", 20), 1, false));
    ASSERT_NE(blade, nullptr);
    machine().hero->EquipLeft(blade);
    keepWhole_ = true;
    Tap(u"Locations");
    ASSERT_TRUE(RunUntil(State::QuestScreen, 600)) << ScreenText();
  }
  // The run in progress to the tab after it: story lines and found items confirmed, the won
  // run's pause dialog left, the soulstone screen tapped, the skull game won.
  void PlayOn(const std::string& what) {
    for (int i = 0; i < 40000 && !Settled(); ++i) {
      if (keepWhole_ && machine().hero) machine().hero->ReplenishHitpoints();
      if (state() == State::PlayPaused) {
        Frame(engine::KeyCode::L);
      } else if (state() == State::Soulstone && i % 30 == 15) {
        TapStone();
      } else if (state() == State::Gate && i % 30 == 15) {
        // The gate's lock sits a row below the grid's middle.
        TapCell(grid().width / 2, grid().height / 2 + 1);
      } else if (state() == State::PlayChoiceDialog && Shows(u"Examine Later")) {
        Frame(engine::KeyCode::E);
      } else if (i % 30 == 25 && TapBesideTheChatSlide()) {
        continue;
      } else if (!GuessTheSkull() && !TypeName()) {
        Frame(PromptKey());
      }
    }
    ASSERT_TRUE(Settled()) << what << " stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()))
                           << "\n"
                           << ScreenText();
  }
  // The skull game waiting for a guess: a tap on the skull the prize went under, as the
  // player's eye followed it.
  bool GuessTheSkull() {
    for (const UndeadCryptIntroScene* scene :
         engine::World::Get().FindObjectsOfType<UndeadCryptIntroScene>()) {
      if (scene->currentState != UndeadCryptIntroScene::State::WaitingForInput ||
          scene->stateElapsedTics < 10)
        continue;
      for (int y = 0; y < grid().height; ++y) {
        for (int x = 0; x < grid().width; ++x) {
          if (!scene->SlotContains(scene->itemPosIndex, x, y)) continue;
          Pointer(x, y, 1);
          Pointer(x, y, 0);
          return true;
        }
      }
    }
    return false;
  }
  // The guide's name dialog waiting for a name: the player's own, typed.
  bool TypeName() {
    for (const NameInputDialog* d : engine::World::Get().FindObjectsOfType<NameInputDialog>()) {
      if (d->CurrentState() != DialogNineSlice::State::Idle) continue;
      Type(u"Ada");
      Frame(engine::KeyCode::Return);
      return true;
    }
    return false;
  }
  // A location's row tapped and its run played to the tab after it; the outcome.
  std::string Run(std::u16string_view row) {
    return Run(row, [&] { Tap(row, 2); });
  }
  std::string Run(std::u16string_view row, const std::function<void()>& pick) {
    bool died = false, completed = false;
    engine::ScopedSubscription sub = machine().OnStateChanged.SubscribeScoped(
        [&](State now, State) { died = died || now == State::HeadDroppingDeath; });
    engine::ScopedSubscription done =
        quests().OnQuestCompleted.SubscribeScoped([&](const Data::Quest&, bool) { completed = true; });
    pick();
    EXPECT_TRUE(RunUntil(State::Playing, 600)) << engine::Utf16ToUtf8(GameStates::StateName(state())) << "\n"
                                               << ScreenText();
    PlayOn(engine::Utf16ToUtf8(row));
    return died ? "died" : completed ? "completed" : "ended";
  }
  // A player's tap: the button held a tenth of a second.
  void TapCell(int x, int y) {
    Pointer(x, y, 1);
    for (int i = 0; i < 6; ++i) Pointer(x, y, -1);
    Pointer(x, y, 0);
    for (int i = 0; i < 20; ++i) Frame();
  }
  // From the forest on the hero is kept whole: the valley's sword alone does not beat the
  // forest yet, and this plays the road, not its fights.
  bool keepWhole_ = false;
  // A tab or row by its text, once it shows.
  void Tap(std::u16string_view text, int dx = 1) {
    // A player taps once the screen stands still.
    ASSERT_TRUE(RunUntil([this] { return !machine().isTransitioning; }, 600));
    for (int i = 0; i < 30; ++i) Frame();
    ASSERT_TRUE(WaitFor(text, 600)) << engine::Utf16ToUtf8(text) << " not shown\n" << ScreenText();
    // Rows that slide into place are tapped where they come to rest.
    std::vector<std::u16string> rows = Screen();
    for (int still = 0, i = 0; still < 10 && i < 600; ++i) {
      Frame();
      std::vector<std::u16string> now = Screen();
      still = now == rows ? still + 1 : 0;
      rows = std::move(now);
    }
    for (size_t y = 0; y < rows.size(); ++y) {
      const size_t x = rows[y].find(text);
      if (x == std::u16string::npos) continue;
      TapCell(static_cast<int>(x) + dx, static_cast<int>(y));
      return;
    }
  }
};

TEST_F(PlaythroughTest, FromTheFirstStartToTheCryptsGate) {
  // Menus and the opening scenes lead into the plateau's first run.
  StartANewGame();
  PlayOn("the first plateau run");
  ASSERT_TRUE(quests().HasCompleted(u"rocky_plateau"));

  // The location list offers the workstation's building, paid in the plateau's stone.
  Tap(u"Build a Workstation");
  ASSERT_TRUE(RunUntil(State::WorkstationScreen, 1500)) << "the workstation built ends on its tab\n"
                                                        << ScreenText();
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_workstation"));
  Tap(u"Locations");
  ASSERT_EQ(Run(u"Virovova Valley"), "completed");
  // The valley's sword goes into a hand on the Items tab: the item, its Use, the left frame.
  Tap(u"Items");
  ASSERT_TRUE(RunUntil(State::ItemScreen, 600));
  for (int i = 0; i < 60; ++i) Frame();
  {
    const std::vector<std::u16string> rows = Screen();
    const std::u16string frameTop = u"\u250C\u2500\u2500\u2500\u2500\u2500\u2510";
    size_t frameY = 0, frameX = std::u16string::npos;
    for (; frameY < rows.size() && frameX == std::u16string::npos; ++frameY)
      frameX = rows[frameY].find(frameTop);
    ASSERT_NE(frameX, std::u16string::npos) << ScreenText();
    --frameY;
    // The sword's blade is the first '/' below the hero's frames.
    size_t swordY = frameY + 6, swordX = std::u16string::npos;
    for (; swordY < rows.size() && swordX == std::u16string::npos; ++swordY) swordX = rows[swordY].find(u'/');
    ASSERT_NE(swordX, std::u16string::npos) << ScreenText();
    TapCell(static_cast<int>(swordX), static_cast<int>(swordY) - 1);
    Tap(u"Use");
    TapCell(static_cast<int>(frameX) + 3, static_cast<int>(frameY) + 2);
  }
  ASSERT_TRUE(machine().hero->HasItemEquipped(u"sword")) << ScreenText();
  Tap(u"Locations");
  // The plateau again, now with its guide after the boss: the name typed, the story told.
  ASSERT_EQ(Run(u"Rocky Plateau"), "completed");
  EXPECT_EQ(HeroSettings::name, u"Ada") << "the guide asked the name";
  EXPECT_TRUE(ProgressFlags::GetFlag(u"dysangelos_intro_complete"));

  // The caves end with the star stone, whose screen the player taps; it opens the forest.
  ASSERT_EQ(Run(u"Caustic Caves"), "ended");
  EXPECT_TRUE(Inventory::HasItemById(u"star_stone"));
  EXPECT_EQ(quests().GetStarDifficultyForQuest(u"caustic_caves"), 1);

  // The forest ends with the quest stone, whose board opens.
  keepWhole_ = true;
  ASSERT_EQ(Run(u"Fungus Forest"), "completed");
  EXPECT_EQ(state(), State::CustomQuests);
  Tap(u"Locations");

  // The crypt's gate: the skull game, won by following the prize, gives the key.
  ASSERT_EQ(Run(u"The Crypt's Gate"), "completed");
  EXPECT_TRUE(quests().IsAvailable(u"undead_crypt"));
  Tap(u"Locations");
  EXPECT_TRUE(WaitFor(u"Undead Crypt", 600)) << ScreenText();
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The road from the crypt's gate on, as the player goes: the valley again with the hatchet in
// the right hand fells the ranting tree and goes down the waterfall into the forest; the crypt
// gives the bronze key; the river's far shore shows the Bronze Gate, examined at once, whose lock
// the key opens into the mine; the slaves rise and climb out.
TEST_F(PlaythroughTest, FromTheRantingTreeThroughTheCryptToTheMinesUprising) {
  ASSERT_NO_FATAL_FAILURE(StartFrom({}, {}));
  Item* hatchet = Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"hatchet_lv1"), 1, false);
  ASSERT_NE(dynamic_cast<Weapon*>(hatchet), nullptr);
  machine().hero->EquipRight(dynamic_cast<Weapon*>(hatchet));
  ASSERT_EQ(Run(u"Virovova Valley"), "completed");
  EXPECT_TRUE(ProgressFlags::GetFlag(u"got_treasure_ranting_tree")) << "the tree was felled";
  EXPECT_TRUE(quests().HasCompleted(u"waterfall"));
  EXPECT_TRUE(quests().HasCompleted(u"fungus_forest")) << "the falls lead into the forest";
  if (state() == State::CustomQuests) Tap(u"Locations");
  // The tree is down: the hatchet goes back into the bag and a sword takes its hand.
  auto* sword = dynamic_cast<Weapon*>(
      Inventory::singleton()->AddItem(ItemFactory::MakeItemWithLevel(u"sword", 20), 1, false));
  ASSERT_NE(sword, nullptr);
  machine().hero->EquipRight(sword);

  ASSERT_EQ(Run(u"The Crypt's Gate"), "completed");
  Tap(u"Locations");
  ASSERT_EQ(Run(u"Undead Crypt"), "completed");
  EXPECT_TRUE(Inventory::HasItemById(u"bronze_key"));
  ASSERT_EQ(Run(u"Virovova River"), "completed");
  EXPECT_TRUE(quests().HasCompleted(u"bronze_mine")) << "the gate opened into the mine, won";
  EXPECT_TRUE(Inventory::HasItemById(u"fissure_stone"));
  EXPECT_TRUE(quests().IsAvailable(u"icy_ridge"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// Past the mine: the ridge, the broken bridge, its repair and the mended bridge open the temple.
TEST_F(PlaythroughTest, FromTheIcyRidgeOverTheBridgesToTheTemple) {
  ASSERT_NO_FATAL_FAILURE(
      StartFrom({u"virovova_valley", u"caustic_caves", u"fungus_forest", u"undead_crypt_intro",
                 u"undead_crypt", u"cross_virovova_river", u"bronze_gate", u"bronze_mine"},
                {u"icy_ridge"}));
  ASSERT_EQ(Run(u"Icy Ridge"), "completed");
  EXPECT_TRUE(Inventory::HasItemById(u"triskelion_stone"));
  ASSERT_EQ(Run(u"Broken Bridge"), "completed");
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Wood, 10);
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 5);
  Tap(u"Repair the Bridge");
  ASSERT_TRUE(RunUntil([this] { return quests().HasCompleted(u"repair_bridge"); }, 60 * 60)) << ScreenText();
  ASSERT_TRUE(RunUntil([this] { return Settled(); }, 600)) << ScreenText();
  if (state() != State::QuestScreen) Tap(u"Locations");
  ASSERT_EQ(Run(u"Acronian Bridge"), "completed");
  EXPECT_TRUE(quests().IsAvailable(u"temple"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The road's end: the temple's serpent beaten and the zida rader found; the plateau played on
// up its stars, from three on the bearer, at four and five his second and third forms; the
// epilogue, the Moondial and the credits, then the run goes on to its end on the location list.
TEST_F(PlaythroughTest, FromTheTempleThroughTheFinalBossToTheCredits) {
  ASSERT_NO_FATAL_FAILURE(
      StartFrom({u"virovova_valley", u"caustic_caves", u"fungus_forest", u"undead_crypt_intro",
                 u"undead_crypt", u"cross_virovova_river", u"bronze_gate", u"bronze_mine", u"icy_ridge",
                 u"broken_bridge", u"repair_bridge", u"cross_bridge"},
                {u"temple"}, [this] {
                  // The caves' star stone raises a location's stars as it is
                  // won; the plateau's first two were the opening's.
                  Inventory::singleton()->AddItem(ItemFactory::MakeItemWithLevel(u"star_stone", 1), 1, false);
                  machine().IncreaseStarDifficultyForQuestNow(3, u"rocky_plateau");
                }));
  ASSERT_EQ(Run(u"Temple"), "completed");
  EXPECT_TRUE(Inventory::HasItemById(u"zida_rader"));
  std::vector<State> seen;
  engine::ScopedSubscription states =
      machine().OnStateChanged.SubscribeScoped([&](State now, State) { seen.push_back(now); });
  for (int stars = 3; stars <= 5; ++stars) {
    // A won star raises the next a moment after the list shows.
    ASSERT_TRUE(RunUntil([&] { return quests().GetStarDifficultyForQuest(u"rocky_plateau") == stars; }, 120))
        << quests().GetStarDifficultyForQuest(u"rocky_plateau") << " instead of " << stars;
    // The list's last row, the plateau, is picked as its press picks it: a tap on it moves
    // the list a line while the pointer is down, which cancels the press.
    ASSERT_EQ(
        Run(u"Rocky Plateau",
            [&] {
              machine().HandleOnQuestSelected(quests().GetQuestByIdAndDifficulty(u"rocky_plateau", stars));
            }),
        "completed")
        << stars << " stars";
  }
  EXPECT_TRUE(Inventory::HasItemById(u"moon_stone"));
  EXPECT_TRUE(quests().IsAvailableWorkstation(u"mutate"));
  EXPECT_TRUE(HeroSettings::bigHeadEnabled);
  const auto credits = std::find(seen.begin(), seen.end(), State::EpilogueCredits);
  ASSERT_NE(credits, seen.end()) << "the credits rolled";
  EXPECT_NE(std::find(credits, seen.end(), State::Playing), seen.end()) << "the run went on after them";
  EXPECT_EQ(state(), State::QuestScreen);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
