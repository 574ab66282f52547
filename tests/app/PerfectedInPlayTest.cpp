// The final boss's perfected form from its shipped template in the shipped game, put into a
// plateau run ahead of a hero with a strong sword, as his second form leaves him: his talk, the
// unarmed flight, the super attack and its ball, his defence, his defeat and the hand-over. Both
// are kept standing, the boss until he has shown his whole cycle once. His epilogue follows to
// the run's end, its Moondial's screen tapped as a player taps it. Nothing logs an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/ShippedGameHarness.h"
#include "content/screens/DysangelosPerfected.h"
#include "content/screens/DysangelosSuperEnergyBall.h"
#include "engine/Templates.h"
#include "game/quests/QuestController.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using S = DysangelosPerfected::PerfectedState;

class PerfectedInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
};

TEST_F(PerfectedInPlayTest, HeFightsThroughHisWholeCycleAndIsBeatenIntoTheHandOver) {
  options.questId = "rocky_plateau";
  Start();
  ASSERT_TRUE(
      RunUntil([this] { return state() == State::Playing && machine().hero && machine().level; }, 3000));
  auto* blade = dynamic_cast<Weapon*>(
      Inventory::singleton()->AddItem(ItemFactory::MakeItemWithLevel(u"sword", 20), 1, false));
  ASSERT_NE(blade, nullptr);
  machine().hero->EquipRight(blade);

  engine::GameObject* object = engine::Templates::Instantiate("Enemies/Bosses/dysangelos_perfected");
  ASSERT_NE(object, nullptr);
  auto* boss = object->GetComponent<DysangelosPerfected>();
  ASSERT_NE(boss, nullptr);
  Hero* hero = machine().hero.get();
  boss->PositionX = hero->PositionX + 40;
  boss->PositionZ = hero->PositionZ;
  machine().level->AddCharacter(boss);
  boss->SetLevel(5);
  const engine::Handle<DysangelosPerfected> handle(boss);
  const int reports = AchievementController::singleton().dysangelosDefeatsReported;

  // The ball's burst is seen as it reaches the hero.
  bool burst = false;
  engine::ScopedSubscription watch =
      Character::OnCharacterTookDamage.SubscribeScoped([&](Character* c, const Damage& d) {
        burst = burst || (c == hero && handle && d.Owner.get() == handle.get() && d.tags.Contains(u"magic"));
      });
  std::set<S> seen;
  bool ball = false, defended = false;
  int frames = 0;
  for (; frames < 40000 && !BackOnATab(); ++frames) {
    if (state() == State::Playing && handle) {
      // No hit fells him: the ball's burst alone is more than a new hero's hit points.
      if (hero->Alive()) {
        hero->MaxHitpoints = std::max(hero->MaxHitpoints, 1000);
        hero->SetHitpoints(hero->MaxHitpoints);
      }
      seen.insert(handle->perfectedState);
      // He is kept standing until he has shown his whole cycle once.
      if (!seen.contains(S::PostSuperAttackPause)) handle->SetHitpoints(handle->MaxHitpoints);
      defended =
          defended || handle->lastAdaptiveDefenseType != ItemData::Element::Stone || handle->MaxArmor >= 22;
      for (const auto& h : machine().level->characters)
        ball = ball || dynamic_cast<const DysangelosSuperEnergyBall*>(h.get()) != nullptr;
    }
    if (frames % 30 == 15 && TapMoondialScreen()) continue;
    if (frames % 30 == 25 && TapBesideTheChatSlide()) continue;
    Frame(PromptKey());
  }
  ASSERT_TRUE(BackOnATab()) << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()))
                            << ", he in " << (handle ? static_cast<int>(handle->perfectedState) : -1);
  EXPECT_TRUE(QuestController::singleton()->HasCompleted(u"rocky_plateau"))
      << "the epilogue completes the run";
  for (const S s : {S::TalkIAmPerfect, S::TalkAcropolisWillKneel, S::Fighting, S::Unarmed,
                    S::SuperAttackLoopC, S::PostSuperAttackPause, S::Defeated}) {
    EXPECT_TRUE(seen.contains(s)) << static_cast<int>(s);
  }
  EXPECT_TRUE(ball) << "the third loop summons the ball";
  EXPECT_TRUE(burst) << "which bursts on the hero";
  EXPECT_TRUE(defended) << "the third weapon's swing armours him";
  EXPECT_EQ(AchievementController::singleton().dysangelosDefeatsReported, reports + 1);
  EXPECT_TRUE(QuestController::singleton()->IsAvailable(u"mutate"));
  EXPECT_TRUE(Inventory::HasItemById(u"moon_stone")) << "the epilogue's Moondial is picked up";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
