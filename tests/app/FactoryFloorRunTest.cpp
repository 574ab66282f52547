// The factory floor as the shipped second edition brings it: its hands back away and call up
// gulls, the last stands and fights at the camera limit, and the djinn's lamp summons bodies
// that knock a sword-bearing hero back and poison it until the lamp falls and drops its hoard;
// the built game run headless shows the body's attacks to a player's program, and the fair's
// end opens the floor on a new hero's save.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "app/ShippedGameHarness.h"
#include "content/part2/bosses/DjinnBody.h"
#include "content/part2/bosses/DjinnHand.h"
#include "content/part2/bosses/DjinnLamp.h"

namespace glyphrun {
namespace {

using namespace gamerun;

class FactoryFloorInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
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
  for (int frames = 0; frames < 30000 && !BackOnATab(); ++frames) {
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
    Frame(PromptKey());
  }
  EXPECT_TRUE(BackOnATab());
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

TEST(FactoryFloorRunTest, LeavingTheFairOpensTheFloor) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  EXPECT_EQ(Progress(data).find(u"factory_floor"), std::u16string::npos);
  const fs::path input = dir.path / "leave.txt";
  {
    // The welcome clicked through, Games, then Leave, as the fair's own run plays it.
    std::ofstream out(input);
    for (int frame = 30; frame < 880; frame += 15)
      out << frame << " pointer 46 5 1\n" << frame + 2 << " pointer 46 5 0\n";
    out << "920 pointer 35 23 1\n922 pointer 35 23 0\n1160 pointer 35 23 1\n1162 pointer 35 23 0\n";
  }
  const HeadlessRun left = RunHeadlessIn(data,
                                         "--edition Tidemark --quest ruzavadoriz_faire --seed 7 --frames 1400"
                                         " --input " +
                                             Quote(input));
  ASSERT_NE(left.out.find("quest ruzavadoriz_faire: completed"), std::string::npos) << left.out;
  EXPECT_NE(Progress(data).find(u"factory_floor"), std::u16string::npos) << "the floor is open";
}

}  // namespace
}  // namespace glyphrun
