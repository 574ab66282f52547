// The first edition's opening played from an empty data folder through the shipped start-up, as
// a player plays it: rows tapped on the location list and the workstation, story lines and
// questions answered, a name typed for the guide, the star stone tapped, the crypt's skull game
// won by following the prize; nothing logged on the way.
#include <string>

#include "app/ShippedGameHarness.h"
#include "content/screens/UndeadCryptIntroScene.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"

namespace glyphrun {
namespace {

class PlaythroughTest : public ShippedGameHarness {
 protected:
  QuestController& quests() { return *QuestController::singleton(); }
  bool Settled() {
    return !machine().isTransitioning &&
           (BackOnATab() || state() == State::WorkstationScreen || state() == State::CustomQuests);
  }
  // Frames until the text shows; false when `limit` frames pass first.
  bool WaitFor(std::u16string_view text, int limit) {
    return RunUntil(
        [&] {
          for (const std::u16string& row : Screen())
            if (row.find(text) != std::u16string::npos) return true;
          return false;
        },
        limit);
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
    bool died = false, completed = false;
    engine::ScopedSubscription sub = machine().OnStateChanged.SubscribeScoped(
        [&](State now, State) { died = died || now == State::HeadDroppingDeath; });
    engine::ScopedSubscription done =
        quests().OnQuestCompleted.SubscribeScoped([&](const Data::Quest&, bool) { completed = true; });
    Tap(row, 2);
    EXPECT_TRUE(RunUntil(State::Playing, 600)) << ScreenText();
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
    const std::vector<std::u16string> rows = Screen();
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

}  // namespace
}  // namespace glyphrun
