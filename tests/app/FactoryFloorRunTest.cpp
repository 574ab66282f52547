// The factory floor as the shipped second edition brings it: its hands back away and call up
// gulls, the last stands and fights at the camera limit, and the djinn's lamp summons bodies
// that knock a sword-bearing hero back and poison it until the lamp falls and drops its hoard;
// the built game run headless shows the body's attacks to a player's program, and the fair's
// completion opens the floor.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "app/GameRun.h"
#include "app/ShippedGameHarness.h"
#include "content/act2/bosses/DjinnBody.h"
#include "content/act2/bosses/DjinnHand.h"
#include "content/act2/bosses/DjinnLamp.h"
#include "engine/Text.h"
#include "game/quests/QuestController.h"

namespace glyphrun {
namespace {

using namespace gamerun;

class FactoryFloorInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
  // A second edition's run ends back on a tab, its workstations among them.
  bool RunOver() {
    return BackOnATab() || (!machine().isTransitioning && state() == State::WorkstationScreen);
  }
};

TEST_F(FactoryFloorInPlayTest, TheDjinnFightsASwordBearerThroughItsCycleAndItsLampFalls) {
  options.edition = "Tidemark";
  options.questId = "factory_floor";
  options.seed = 3;
  Start();
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing && machine().hero; }, 3000));
  GiveAndEquip(u"sword");
  std::set<DjinnLamp::Behavior> lamp;
  std::set<DjinnBody::Behavior> body;
  std::set<DjinnHand::Behavior> hand;
  std::set<Character::DeathReason> handEnds;
  std::vector<std::u16string> bosses;
  int bodies = 0, knockedFar = 0;
  engine::ScopedSubscription boss = Enemy::OnBossDefeated.SubscribeScoped(
      [&](Enemy* foe, Character::DeathReason, const Damage*) { bosses.push_back(foe->id); });
  engine::ScopedSubscription died = Character::OnCharacterDied.SubscribeScoped(
      [&](Character* c, Character::DeathReason reason, const Damage*) {
        if (dynamic_cast<DjinnHand*>(c)) handEnds.insert(reason);
        if (dynamic_cast<DjinnBody*>(c)) ++bodies;
      });
  int tics = 0;
  for (int frames = 0; frames < 30000 && !RunOver(); ++frames) {
    if (state() == State::Playing && machine().level) {
      Hero* hero = machine().hero.get();
      // Kept standing for the first 3,000 tics, so every phase comes round; then on its own.
      if (hero && hero->Alive() && tics < 3000) hero->SetHitpoints(hero->MaxHitpoints);
      for (const auto& h : machine().level->enemies) {
        if (const auto* l = dynamic_cast<const DjinnLamp*>(h.get())) {
          lamp.insert(l->CurrentBehavior());
          if (hero && l->CurrentBehavior() == DjinnLamp::Behavior::KnockBackDone &&
              hero->PositionX == l->PositionX - l->idleHeroDistance)
            ++knockedFar;
        }
        if (const auto* b = dynamic_cast<const DjinnBody*>(h.get())) body.insert(b->CurrentBehavior());
        if (const auto* d = dynamic_cast<const DjinnHand*>(h.get())) hand.insert(d->CurrentBehavior());
      }
      ++tics;
    }
    // A found stone's screen waits for a tap on the stone.
    if (state() == State::Soulstone && frames % 30 == 15) {
      TapStone();
      continue;
    }
    Frame(PromptKey());
  }
  EXPECT_TRUE(RunOver()) << engine::Utf16ToUtf8(GameStates::StateName(state()));
  EXPECT_TRUE(machine().level->levelComplete);
  for (auto b :
       {DjinnLamp::Behavior::FirstBody, DjinnLamp::Behavior::Defensive, DjinnLamp::Behavior::SpawnBody,
        DjinnLamp::Behavior::KnockBack, DjinnLamp::Behavior::KnockBackDone})
    EXPECT_TRUE(lamp.contains(b)) << static_cast<int>(b);
  EXPECT_EQ(body, (std::set<DjinnBody::Behavior>{DjinnBody::Behavior::Reveal, DjinnBody::Behavior::Attacking,
                                                 DjinnBody::Behavior::FinalAttack}));
  for (auto b : {DjinnHand::Behavior::Intro, DjinnHand::Behavior::Retreat, DjinnHand::Behavior::Waiting,
                 DjinnHand::Behavior::Spawning, DjinnHand::Behavior::AfterSpawn, DjinnHand::Behavior::Fight})
    EXPECT_TRUE(hand.contains(b)) << static_cast<int>(b);
  EXPECT_TRUE(handEnds.contains(Character::DeathReason::DecorationCleanup)) << "a hand left at the limit";
  EXPECT_TRUE(handEnds.contains(Character::DeathReason::DamageTaken)) << "the guard was beaten";
  EXPECT_GE(bodies, 2);
  EXPECT_GT(knockedFar, 0);
  EXPECT_EQ(bosses, std::vector<std::u16string>{u"djinn_lamp"});
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The player's program prints the foe ahead and its state every tic.
TEST(FactoryFloorRunTest, ANewGameShowsTheBodysAttacksToTheProgramAndEndsQuietly) {
  TempDir dir;
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << ">`0,0,@foe.id@ @foe.state@\n";
  const HeadlessRun run = RunHeadlessIn(dir.path / "data",
                                        "--edition Tidemark --seed 3 --quest factory_floor"
                                        " --frames 30000 --trace-script --program " +
                                            Quote(program));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  int highest = 0;
  const std::string key = "Print `0,0,djinn_body ";
  for (size_t at = run.out.find(key); at != std::string::npos; at = run.out.find(key, at + 1))
    highest = std::max(highest, std::stoi(run.out.substr(at + key.size())));
  EXPECT_GT(highest, 130) << run.out.substr(0, 2000);
  const bool ended = run.out.find("quest factory_floor: completed") != std::string::npos ||
                     run.out.find("quest factory_floor: hero died") != std::string::npos;
  EXPECT_TRUE(ended) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_EQ(run.out.find(": Error"), std::string::npos);
}

TEST_F(FactoryFloorInPlayTest, TheFairsCompletionOpensTheFloor) {
  options.edition = "Tidemark";
  Start();
  ASSERT_TRUE(RunUntil([] { return QuestController::singleton() != nullptr; }, 600));
  QuestController& quests = *QuestController::singleton();
  const auto floor = quests.GetQuestById(u"factory_floor");
  const auto faire = quests.GetQuestById(u"ruzavadoriz_faire");
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(faire, nullptr);
  EXPECT_FALSE(quests.IsAvailable(floor));
  quests.ProcessOnComplete(*faire);
  EXPECT_TRUE(quests.IsAvailable(floor));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
