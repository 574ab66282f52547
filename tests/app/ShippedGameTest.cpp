// Plays the shipped game in process: the start-up and every template as they ship, input as a
// player gives it, and the game's own controllers, reached only through their public API.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Bullet.h"
#include "actors/Hero.h"
#include "actors/SlowMotion.h"
#include "actors/Weapon.h"
#include "app/ShippedGameHarness.h"
#include "engine/Singleton.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "game/GameStates.h"
#include "game/level/HeadStonePickup.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/Pickup.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectedContextButtons.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun {
namespace {

class ShippedGameTest : public ShippedGameHarness {};

TEST_F(ShippedGameTest, AFirstStartPassesTheMenusAndPlaysTheFirstLocationWithoutAnError) {
  std::vector<State> seen;
  GameStates::stateTrace = [&](State now, State, bool) { seen.push_back(now); };
  StartANewGame();
  EXPECT_TRUE(engine::Singletons::MissingExpected().empty());
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  EXPECT_TRUE(machine().level->levelComplete) << "the first location is won bare-handed";
  const std::vector<State> boot = {State::LanguageSelectionScreen, State::Logo, State::StorageLoading,
                                   State::MainMenu, State::Intro};
  ASSERT_GE(seen.size(), boot.size());
  EXPECT_EQ(std::vector<State>(seen.begin(), seen.begin() + 5), boot);
  EXPECT_NE(std::find(seen.begin(), seen.end(), State::SightstonePlayTransition), seen.end());
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedGameTest, TheShippedSwordWinsCausticCavesThatFistsLose) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  EXPECT_EQ(Play(u"caustic_caves"), "died");
  GiveAndEquip(u"sword");
  EXPECT_EQ(Play(u"caustic_caves"), "completed");
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedGameTest, ADeathShowsItsPictureAndLeavesAHeadStoneForTheNextRun) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  QuestController* quests = QuestController::singleton();
  machine().HandleOnQuestSelected(quests->GetQuestById(u"caustic_caves"));
  ASSERT_TRUE(RunUntil([this] { return state() == State::HeadDroppingDeath; }, 20000));
  const int heroX = machine().hero->PositionX;
  AsciiAnimation* picture = machine().headDroppingAnm.get();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->Sprite.get(), nullptr);
  EXPECT_GT(picture->Sprite->FrameCount(), 1) << "the head-dropping animation has its frames";
  ASSERT_TRUE(RunUntil([this] { return machine().stateElapsedTics >= 120; }, 600));
  EXPECT_GT(picture->Sprite->GetFrameIndex(), 0) << "the head has dropped by now";
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 2000));

  machine().HandleOnQuestSelected(quests->GetQuestById(u"caustic_caves"));
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600));
  int stones = 0;
  int stoneX = -1;
  for (const auto& pickup : machine().level->pickups) {
    if (pickup && pickup->GetComponent<HeadStonePickup>()) {
      ++stones;
      stoneX = pickup->PositionX;
    }
  }
  EXPECT_EQ(stones, 1);
  EXPECT_EQ(stoneX, heroX);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// A hero lost in the very first run (before the sight stone) comes back to the location list,
// and the plateau's row starts the run again when tapped.
TEST_F(ShippedGameTest, AFirstRunLostIsPlayedAgainFromItsRow) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return machine().hero && machine().hero->Alive(); }, 600));
  machine().hero->Die(Character::DeathReason::DamageTaken);
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000)) << ScreenText();
  ASSERT_TRUE(RunUntil([this] { return TapText(u"Rocky Plateau"); }, 600)) << ScreenText();
  EXPECT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600)) << ScreenText();
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedGameTest, ACriticalHitInPlayStopsTheGameForAMoment) {
  StartANewGame();
  // Every roll of this run's bullets is a critical hit.
  engine::ScopedSubscription crits =
      Bullet::OnCritGoingToRoll.SubscribeScoped([](Bullet* b) { b->criticalChance = 100; });
  bool critical = false;
  float scaleAfter = 1;
  engine::ScopedSubscription hits =
      Character::OnCharacterTookDamage.SubscribeScoped([&](Character*, const Damage& d) {
        if (!critical && d.isCritical && d.amount > 0) critical = true;
      });
  ASSERT_TRUE(RunUntil([&] { return critical; }, 6000));
  scaleAfter = engine::Time::timeScale();
  EXPECT_LT(SlowMotion::singleton()->timeScale, 0) << "a critical hit dips below a full stop";
  EXPECT_EQ(scaleAfter, 0);
  ASSERT_TRUE(RunUntil([] { return engine::Time::timeScale() == 1; }, 60)) << "and the game eases back";
}

// The dirty sword that the cliff's task gives after virovova valley is equipped on the item
// screen during the next run, as a new player would: I, the hint under the sword, a tap, Use,
// the dimmed grid, the left frame, its cleaning offered, I back to play.
TEST_F(ShippedGameTest, TheItemScreenEquipsTheSwordDuringARun) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  // A player who falls in the valley plays it again.
  std::string outcome;
  for (int attempt = 0; attempt < 10 && outcome != "completed"; ++attempt) outcome = Play(u"virovova_valley");
  ASSERT_EQ(outcome, "completed");
  ASSERT_NE(Inventory::singleton()->GetFirstItemWithId(u"sword"), nullptr) << "virovova valley gives a sword";
  // The cliff's task, as its timer ends it, gives the dirty sword and ends on the item tab.
  QuestController* quests = QuestController::singleton();
  ASSERT_TRUE(quests->IsAvailable(u"prospect_cliff")) << "the valley opens the cliff";
  machine().CompleteQuest(quests->GetQuestById(u"prospect_cliff"), false);
  ASSERT_TRUE(RunUntil([this] { return !machine().isTransitioning && state() == State::ItemScreen; }, 600));
  Item* sword = Inventory::singleton()->GetFirstItemWithId(u"dirty_sword");
  ASSERT_NE(sword, nullptr);
  EXPECT_FALSE(machine().hero->IsEquipped(dynamic_cast<Weapon*>(sword)));
  EXPECT_FALSE(quests->IsAvailable(u"clean_sword"));

  machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(u"caustic_caves"));
  ASSERT_TRUE(RunUntil(State::Playing, 600));
  Frame(engine::KeyCode::I);
  ASSERT_TRUE(RunUntil(State::PlayItemScreen, 10));
  ItemScreen& screen = *machine().itemScreen.get();
  Frame();
  ItemSlot* slot = screen.FindSlotOf(u"dirty_sword");
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(screen.rightEquippedFrame->lastDrawnX() - screen.leftEquippedFrame->lastDrawnX(), 26);
  EXPECT_EQ(screen.leftEquippedFrame->item(), nullptr);
  auto rowText = [this](int y) {
    std::u16string text;
    for (int x = 0; x < grid().width; ++x) {
      const AsciiCellProcedural* c = grid().GetCell(x, y);
      if (c) text += c->unicodeValue != 0 ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue());
    }
    return engine::Utf16ToUtf8(text);
  };
  // The first-time hint shows under the sword's slot, though the runs before brought other
  // new things (the belt, loot): the sword is the first weapon, and nothing has been looked at.
  EXPECT_GT(Inventory::singleton()->GetItemCount(), 5);
  bool hint = false;
  for (int i = 0; i < 60 && !hint; ++i, Frame()) {
    hint = rowText(slot->lastDrawnY() + slot->Height + 1).find("Tap to equip Sword") != std::string::npos;
  }
  EXPECT_TRUE(hint);

  // A tap held for a few frames, as a finger gives it.
  auto tap = [this](int x, int y) {
    Pointer(x, y, 1);
    for (int i = 0; i < 4; ++i) Pointer(x, y, -1);
    Pointer(x, y, 0);
    Frame();
  };
  for (int i = 0; i < 60; ++i) Frame();  // the player reads the hint
  tap(slot->lastDrawnX() + 2, slot->lastDrawnY() + 2);
  ASSERT_TRUE(RunUntil(
      [&] {
        return screen.itemSelectedContextButtons->currentState() == ItemSelectedContextButtons::State::Idle;
      },
      30));
  Frame();
  DialogButton* use = screen.itemSelectedContextButtons->equipButton.get();
  EXPECT_EQ(use->label.Value(), u"Use");
  EXPECT_EQ(screen.itemSelectedContextButtons->detailsButtonDouble->label.Value(), u"Details");
  // Outside the frames the first time dims the grid while the sword waits: the slot's corner.
  auto brightness = [this](int x, int y) {
    const engine::Color c = grid().GetCell(x, y)->GetForeground();
    return c.r + c.g + c.b;
  };
  const float before = brightness(slot->lastDrawnX(), slot->lastDrawnY());
  tap(use->lastDrawnX() + 2, use->lastDrawnY() + 1);
  ASSERT_TRUE(RunUntil([&] { return screen.currentState == ItemScreen::State::EquipPending; }, 10));
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_LT(brightness(slot->lastDrawnX(), slot->lastDrawnY()), before * 0.8f) << "the first-time dimming";
  ItemSlot* left = screen.leftEquippedFrame.get();
  tap(left->lastDrawnX() + 3, left->lastDrawnY() + 2);
  ASSERT_TRUE(RunUntil([&] { return machine().hero->LeftHand() == sword; }, 10));
  EXPECT_TRUE(RunUntil([] { return ProgressFlags::GetFlag(u"ftue_equip_sword"); }, 30)) << "the hint is done";
  // The sword's first use offers its cleaning at the workstation.
  EXPECT_TRUE(quests->IsAvailableWorkstation(u"clean_sword"));
  Frame(engine::KeyCode::I);
  ASSERT_TRUE(RunUntil(State::Playing, 30));
  EXPECT_EQ(machine().hero->LeftHand(), sword);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
