// A player's program using the hero's and a foe's script members in the shipped first run:
// the host's machine is given the two binding objects by name (the player's vocabulary has no
// name for them), and the program hurts the targeted foe through DealDamage every tic, reads
// the record it gets back and slows the hero's walk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "app/ShippedGameHarness.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/runtime/Machine.h"

namespace glyphrun {
namespace {

class ActorScriptsInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
};

TEST_F(ActorScriptsInPlayTest, AProgramHurtsTheTargetedFoeAndPacesTheHero) {
  // The run starts with a program of one print, as --program gives it; once the host's machine
  // exists it learns the two names and takes the program, as it does when the editor closes.
  const std::filesystem::path first = std::filesystem::temp_directory_path() /
                                      ("glyphrun_actor_program_" + std::to_string(::getpid()) + ".txt");
  std::ofstream(first) << ">`0,0,start\n";
  options.programFile = first.string();
  options.questId = "rocky_plateau";
  Start();
  ZidaRaderController* host = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        host = ZidaRaderController::singleton();
        return state() == State::Playing && host && host->runeweave();
      },
      3000));
  std::filesystem::remove(first);
  Runeweave::Machine* runeweave = host->runeweave();
  runeweave->RegisterVariable(u"hero", [] {
    Hero* hero = GameStates::Singleton() ? GameStates::Singleton()->hero.get() : nullptr;
    return hero ? hero->RWObject() : Runeweave::Value();
  });
  runeweave->RegisterVariable(u"target", [] {
    Hero* hero = GameStates::Singleton() ? GameStates::Singleton()->hero.get() : nullptr;
    HeroAI* ai = hero ? hero->AI() : nullptr;
    Enemy* foe = ai ? ai->targetEnemy.get() : nullptr;
    return foe ? foe->rwObject() : Runeweave::Value();
  });
  // The top level lives across tics: `var` declares once, so the hit is assigned each tic.
  host->SetProgram({u"var d = null", u"?target", u"  d = target.DealDamage(1, \"Melee\", hero)",
                    u"  >`0,0,@target.id@ @target.hitpoints@ @d.type@ @d.owner.isHero@ @hero.ticsPerMove@",
                    u"hero.ticsPerMove = 4"});
  host->Activate();
  std::vector<std::string> results;
  ZidaRaderController::scriptTrace = [&](int32_t, const Runeweave::RuneweaveResult& result) {
    results.push_back(engine::Utf16ToUtf8(result.ToString()));
  };
  bool paced = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        const Hero* hero = machine().hero.get();
        if (state() == State::Playing && hero && hero->AI()) paced = paced || hero->AI()->baseMovesPerSecondX == 7;
        return BackOnATab();
      },
      20000));
  ZidaRaderController::scriptTrace = {};
  EXPECT_TRUE(paced) << "30 / 4 columns a second";
  EXPECT_TRUE(machine().level->levelComplete);
  int hurt = 0;
  for (const std::string& r : results) {
    if (r.find("Melee True 4") != std::string::npos) ++hurt;
    EXPECT_EQ(r.find("Error"), std::string::npos) << r;
  }
  EXPECT_GT(hurt, 10) << (results.empty() ? "no result" : results.front());
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
