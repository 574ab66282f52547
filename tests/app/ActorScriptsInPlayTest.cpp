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
  const std::filesystem::path program = std::filesystem::temp_directory_path() /
                                        ("glyphrun_actor_program_" + std::to_string(::getpid()) + ".txt");
  // The top level lives across tics: `var` declares once, so the hit is assigned each tic.
  std::ofstream(program) << "var d = null\n"
                            "?target != null\n"
                            "  d = target.DealDamage(1, \"Melee\", hero)\n"
                            "  >`0,0,@target.id@ @target.hitpoints@ @d.type@ @d.owner.isHero@ @hero.ticsPerMove@\n"
                            "hero.ticsPerMove = 4\n";
  options.programFile = program.string();
  Start();
  ASSERT_TRUE(RunUntil([] { return ZidaRaderController::singleton() != nullptr; }, 600));
  Runeweave::Machine* runeweave = ZidaRaderController::singleton()->runeweave();
  ASSERT_NE(runeweave, nullptr);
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
  std::vector<std::string> prints;
  ZidaRaderController::scriptTrace = [&](int32_t, const Runeweave::RuneweaveResult& result) {
    prints.push_back(engine::Utf16ToUtf8(result.ToString()));
  };
  StartANewGame();
  int slowest = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (state() == State::Playing && machine().hero && machine().hero->AI())
          slowest = std::max(slowest, machine().hero->AI()->baseMovesPerSecondX == 7 ? 1 : 0);
        return BackOnATab();
      },
      20000));
  ZidaRaderController::scriptTrace = {};
  std::filesystem::remove(program);
  EXPECT_EQ(slowest, 1) << "30 / 4 columns a second";
  EXPECT_TRUE(machine().level->levelComplete);
  int hurt = 0;
  for (const std::string& p : prints) {
    if (p.find("Melee True 4") != std::string::npos) ++hurt;
    EXPECT_EQ(p.find("Error"), std::string::npos) << p;
  }
  EXPECT_GT(hurt, 10) << (prints.empty() ? "no result" : prints.front());
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
