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
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/Pickup.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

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

}  // namespace
}  // namespace glyphrun
