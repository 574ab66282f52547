// The crypt's skeleton boss: its sword arm adopted by id and grown back on time, the numbers
// scripts read, an arm template that is missing, and the second stage's report.
#include <gtest/gtest.h>

#include "actors/ModifierFixture.h"
#include "content/screens/ContentComponents.h"
#include "content/story/bosses/Pallas.h"
#include "content/story/bosses/PallasStage2.h"
#include "engine/Assets.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using Reason = Character::DeathReason;

// The arm's template is written once for every test, while each boss gets a template of its own
// from Boss(), since the tests vary whether the arm regrows and from which template.
class PallasTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterContentComponents();
    WriteAsset("Foes/Arm", "{type:Enemy,id:skeleton_boss_sword_arm,hitpoints:5}");
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
  }

  Pallas* Boss(bool regrow = true, const std::string& arm = "Foes/Arm") {
    // Each mix of settings has its own path, so one boss's template does not overwrite another's
    // in the same test: Boss() writes Foes/Pallas1Arm and Boss(false) writes Foes/Pallas0Arm.
    const std::string path = "Foes/Pallas" + std::to_string(regrow) + arm.substr(arm.find('/') + 1);
    WriteAsset(path, std::string("{type:Pallas,id:skeleton_boss,hitpoints:100,regrowArm:") +
                         (regrow ? "True" : "False") + ",armTemplate:" + arm + "}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    auto* boss = Spawn<Pallas>(path, 40);
    boss->level = 3;
    return boss;
  }

  // Counts living arms only, because a fallen one may still be listed among the level's enemies.
  // Handles can be null and are skipped.
  std::vector<Enemy*> Arms() const {
    std::vector<Enemy*> out;
    for (const auto& h : level->enemies)
      if (h && h->Alive() && h->id == Pallas::SWORD_ARM_ID) out.push_back(h.get());
    return out;
  }
};

TEST_F(PallasTest, TheArmGrowsBackAtTheBoss90TicsAfterItFell) {
  Pallas* boss = Boss();
  auto* arm = Spawn<Enemy>("Foes/Arm", 38);
  EXPECT_EQ(boss->swordArm.get(), arm) << "adopted by its id";
  // While the arm is there, scripts read its state through the boss.
  EXPECT_EQ(boss->GetStateNumericRepresentation(), arm->GetStateNumericRepresentation());

  // The boss moves away from both its own spawn column, 40, and the arm's, 38, so the new arm's
  // place shows that it grows where the boss stands at that moment.
  boss->PositionX = 45;
  boss->PositionZ = 2;
  arm->Die(Reason::DamageTaken);
  EXPECT_EQ(boss->swordArm.get(), nullptr);
  // Covers tics 1 to 89: scripts read 100 as the state and the tics left as the time, from 89 down
  // to 1.
  for (int t = 1; t < 90; ++t) {
    boss->UpdateTic();
    ASSERT_TRUE(Arms().empty()) << "tic " << t;
    EXPECT_EQ(boss->GetStateNumericRepresentation(), 100);
    EXPECT_EQ(boss->GetStateTimeRepresentation(), 90 - t);
  }
  boss->UpdateTic();
  const auto grown = Arms();
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_EQ(boss->swordArm.get(), grown[0]);
  EXPECT_EQ(grown[0]->PositionX, 45);
  EXPECT_EQ(grown[0]->PositionZ, 2);
  EXPECT_EQ(grown[0]->level, 3) << "the boss's level";
  // More than two further periods of 90, so a countdown that started again by itself would show a
  // second arm.
  for (int t = 0; t < 200; ++t) boss->UpdateTic();
  EXPECT_EQ(Arms().size(), 1u) << "one arm per loss";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(PallasTest, WithoutRegrowthTheArmStaysGoneAndScriptsReadZero) {
  Pallas* boss = Boss(false);
  // The boss is made first, so the arm is adopted as it appears and its death is the boss's loss.
  Spawn<Enemy>("Foes/Arm", 38)->Die(Reason::DamageTaken);
  for (int t = 0; t < 200; ++t) boss->UpdateTic();
  EXPECT_TRUE(Arms().empty());
  EXPECT_EQ(boss->GetStateNumericRepresentation(), 0);
  EXPECT_EQ(boss->GetStateTimeRepresentation(), 0);
}

TEST_F(PallasTest, AFallenBossGrowsNoArmAndAMissingTemplateLogsOnceAndGrowsNothing) {
  Pallas* fallen = Boss();
  Spawn<Enemy>("Foes/Arm", 38)->Die(Reason::DamageTaken);
  fallen->Die(Reason::DamageTaken);
  // The countdown was already running when the boss fell, and 95 tics take it past the 90 at which
  // the arm would have grown.
  for (int t = 0; t < 95; ++t) fallen->UpdateTic();
  EXPECT_TRUE(Arms().empty()) << "an arm would outlive its boss";

  Pallas* boss = Boss(true, "Foes/NoSuchArm");
  // This arm comes from the template that exists; the missing one is needed only when the boss
  // tries to grow another.
  Spawn<Enemy>("Foes/Arm", 38)->Die(Reason::DamageTaken);
  for (int t = 0; t < 200; ++t) boss->UpdateTic();
  EXPECT_TRUE(Arms().empty());
  // One message in 200 tics means the failed attempt ends the countdown and is not tried again.
  // The ASSERT guards the errors[0] read below.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Foes/NoSuchArm"), std::string::npos) << errors[0];
}

TEST_F(PallasTest, TheSecondStageReportsTheBossBeatenOnce) {
  WriteAsset("Foes/Risen", "{type:PallasStage2,id:skeleton_boss_stage_2,hitpoints:10}");
  auto& achievements = AchievementController::singleton();
  const int before = achievements.pallasDefeatsReported;
  auto* risen = Spawn<PallasStage2>("Foes/Risen", 30);
  risen->Die(Reason::DamageTaken);
  // A repeated death must not add a second report.
  risen->Die(Reason::DamageTaken);
  EXPECT_EQ(achievements.pallasDefeatsReported, before + 1);
}

}  // namespace
}  // namespace glyphrun
