// The thundering fortress as the built game plays it for a new Tidemark hero: a player's program
// sees the hydra wake and fight with its heads, the head-cycle log starts with the first head's
// bite, and the run ends; in process, the shipped hydra fights a kept-standing hero for 3,000
// tics, loses heads and grows them back, and nothing logs an error.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "actors/Hero.h"
#include "app/GameRun.h"
#include "app/ShippedGameHarness.h"
#include "content/act2/bosses/Hydra.h"

namespace glyphrun {
namespace {

using namespace gamerun;

TEST(ThunderingFortressRunTest, ANewHeroMeetsTheHydraWhichLogsItsFirstHeadsBite) {
  TempDir dir;
  const fs::path program = dir.path / "program.txt";
  std::ofstream(program) << ">FOE @foe.id@ @foe.state@\n";
  const HeadlessRun run =
      RunHeadlessIn(dir.path / "data",
                    "--edition Tidemark --seed 3 --quest thundering_fortress --frames 40000 "
                    "--program " +
                        Quote(program) + " --trace-script");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  int highest = -1;
  std::istringstream out(run.out);
  for (std::string line; std::getline(out, line);) {
    const size_t at = line.find("FOE hydra ");
    if (at != std::string::npos) highest = std::max(highest, std::stoi(line.substr(at + 10)));
  }
  EXPECT_GE(highest, 100) << "awake, with its heads";
  EXPECT_NE(run.log.find("Hydra slot=1 head=1 result=attack gap=first"), std::string::npos) << run.log;
  EXPECT_TRUE(run.out.find("quest thundering_fortress: completed") != std::string::npos ||
              run.out.find("quest thundering_fortress: hero died") != std::string::npos)
      << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

class ThunderingFortressInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
};

TEST_F(ThunderingFortressInPlayTest, TheShippedHydraFightsAKeptStandingHeroForThreeThousandTics) {
  options.questId = "thundering_fortress";
  options.edition = "Tidemark";
  options.seed = 3;
  Start();
  Hydra* hydra = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Hero* hero = machine().hero.get(); hero && hero->Alive()) hero->SetHitpoints(hero->MaxHitpoints);
        const auto found = engine::World::Get().FindObjectsOfType<Hydra>();
        hydra = found.empty() ? nullptr : found.front();
        return hydra && hydra->IsAwake();
      },
      20000));
  std::set<int> values;
  std::set<Hydra::HeadState> headStates;
  const engine::Handle<Hydra> boss(hydra);
  // Two frames a tic. The boss is kept alive too, past its head losses, so the fight lasts.
  int frame = 0;
  for (; frame < 6000 && boss && boss->Alive(); ++frame) {
    if (Hero* hero = machine().hero.get(); hero && hero->Alive()) hero->SetHitpoints(hero->MaxHitpoints);
    if (boss->Hitpoints() < boss->MaxHitpoints / 5) boss->SetHitpoints(boss->MaxHitpoints);
    values.insert(boss->GetStateNumericRepresentation() / 100 * 100);
    for (const Hydra::HeadRuntime& r : boss->headRuntime) headStates.insert(r.state);
    Frame(PromptKey());
  }
  EXPECT_EQ(frame, 6000);
  EXPECT_TRUE(values.contains(100));
  EXPECT_TRUE(values.contains(200)) << "a head down";
  EXPECT_TRUE(headStates.contains(Hydra::HeadState::Decapitating)) << "the hero's blows took a head";
  EXPECT_TRUE(headStates.contains(Hydra::HeadState::Regrowing));
  EXPECT_GE(boss->headCycleDebug.slotNumber, 3000 / 60 - 5) << "a slot a weapon cycle";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
