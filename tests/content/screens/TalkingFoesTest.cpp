// The foes that talk through a bubble of their own: Xyloalgus after a sight-stone look (its two
// lines, its guard while it talks, the hatchet's bonus, its death line), and the slave master's
// shout as the hero comes near.
#include <gtest/gtest.h>

#include <string>

#include "actors/HeroAI.h"
#include "actors/ModifierFixture.h"
#include "actors/OuroborosWeapon.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/FirstSlaveMasterEnemy.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/Xyloalgus.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;
using XS = Xyloalgus::XyloState;
using NS = FirstSlaveMasterEnemy::NpcState;

// Builds small foe templates as assets, starts a run and drives the foes by hand through
// UpdateTic. Each test spawns a foe at this column, places the hero relative to it, and reads the
// foe's talk state together with two things a talk can take from the player: the hero's AI and the
// leave to pause. Both are shared by the whole run, so a test that spawns several foes must have
// them back, or set them again, before the next foe.
constexpr int32_t FOE_X = 50;

class TalkingFoesTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterContentComponents();
    WriteAsset("UI/Bubble", "{type:NPCDialogBubble,Width:20,Height:3}");
    WriteAsset("Foes/Xylo",
               "{type:Xyloalgus,id:xyloalgus,hitpoints:100,immobile:True,includeDeathMessage:True,"
               "deathDurationTics:24,dialogBubblePrefab:UI/Bubble,children:["
               "{type:Weapon,name:W,baseRange:1,cast:2,perf:1,cooldown:2,bulletPrefab:Actors/Shot}]}");
    WriteAsset("Foes/Master",
               "{type:FirstSlaveMasterEnemy,id:slave_master,hitpoints:20,immobile:True,"
               "dialogBubblePrefab:UI/Bubble,components:[{type:AsciiSprite}]}");
    // Has no includeDeathMessage, unlike Foes/Xylo, so the death test can tell the template's
    // leave from the stone's effect.
    WriteAsset("Foes/Xylo2", "{type:Xyloalgus,id:xyloalgus,hitpoints:100,dialogBubblePrefab:UI/Bubble}");
    WriteAsset("Foes/Mute",
               "{type:FirstSlaveMasterEnemy,id:slave_master,hitpoints:20,dialogBubblePrefab:UI/None}");
    Play(1);
    // Fifty columns from the foes, outside both the 40 columns of the look and the 5 of the shout,
    // so no talk starts until a test moves the hero.
    hero->PositionX = 0;
  }
  void TearDown() override {
    // The flag is static and outlives the test; left on, it would make a later test's Xyloalgus
    // speak as it dies.
    OuroborosWeapon::enabled = false;
    ModifierFixture::TearDown();
  }

  void Play(int32_t questLevel) {
    StartRun(MakeQuest("{id:virovova_valley,seconds:600,level:" + std::to_string(questLevel) + "}"));
    // Starts as true so that a talk which clears it can be noticed.
    states.userCanLeaveQuest = true;
  }
  // Back in play from the sight stone's look at a foe, on the tic `tic` of play.
  void BackFromTheLook(int32_t tic = 1, GameStateId from = GameStateId::SightstoneCharacterDialog) {
    states.previousState = from;
    states.stateElapsedTics = tic;
  }
  // The bubble closes (the player's tap), ticked by its owner until it reports done.
  template <class Foe>
  static void CloseBubble(Foe& foe) {
    // The foe is ticked instead of the bubble, because the foe has to see the bubble finish to
    // move on to its next talk state.
    NPCDialogBubble* bubble = foe.dialogBubble.get();
    ASSERT_NE(bubble, nullptr);
    // A few tics in, as a player reads it.
    for (int i = 0; i < 5; ++i) foe.UpdateTic();
    bubble->Hide();
    // Bounded, so a bubble that never reports Done fails the caller's next check instead of
    // hanging the test.
    for (int i = 0; i < 30 && bubble->npcDialogState() != NPCDialogBubble::NPCDialogState::Done; ++i)
      foe.UpdateTic();
  }
  [[nodiscard]] bool AIOn() const { return heroAI->enabled(); }

  // Returns the hit points really lost from a hit of 5, so a blocked hit gives 0 and a bonus shows
  // as more than 5.
  static int32_t Hit(Character& c, TagList tags = {}) {
    const int32_t before = c.Hitpoints();
    Damage d;
    d.amount = 5;
    d.tags = std::move(tags);
    c.InflictDamage(d);
    return before - c.Hitpoints();
  }
};

TEST_F(TalkingFoesTest, XyloalgusTalksOnlyRightAfterANearbyLookAtLowStars) {
  struct Case {
    const char* what;
    int32_t distance, questLevel, tic;
    GameStateId from;
    bool talks;
  };
  // The first row talks with distance and stars both at their limit: hero at column 10, foe at 50,
  // five stars. The next two rows go one past a limit each, and the last two use one star so that
  // only the tic or the previous state can be what stops the talk.
  const Case cases[] = {
      {"near, at five stars, on the first tic back", 40, 5, 1, GameStateId::SightstoneCharacterDialog, true},
      {"one column too far", 41, 5, 1, GameStateId::SightstoneCharacterDialog, false},
      {"at six stars", 40, 6, 1, GameStateId::SightstoneCharacterDialog, false},
      {"on the second tic back", 40, 1, 2, GameStateId::SightstoneCharacterDialog, false},
      {"back from the pause", 40, 1, 1, GameStateId::PlayPaused, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(c.questLevel);
    auto* xylo = Spawn<Xyloalgus>("Foes/Xylo", FOE_X);
    hero->PositionX = FOE_X - c.distance;
    BackFromTheLook(c.tic, c.from);
    xylo->UpdateTic();
    EXPECT_EQ(xylo->xyloState == XS::Talking1, c.talks);
    EXPECT_EQ(AIOn(), !c.talks);
    EXPECT_EQ(states.userCanLeaveQuest, !c.talks);
    // A foe that talked has switched the AI off, so it is restored here, and the foe removed,
    // before the next case expects a fresh start.
    hero->RestoreAI();
    xylo->Die(Character::DeathReason::DecorationCleanup);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TalkingFoesTest, XyloalgusCannotBeHurtWhileItTalksAndTheHatchetHurtsItMore) {
  auto* xylo = Spawn<Xyloalgus>("Foes/Xylo", FOE_X);
  hero->PositionX = FOE_X - 10;
  xylo->WakeUp();
  BackFromTheLook();
  xylo->UpdateTic();
  ASSERT_EQ(xylo->xyloState, XS::Talking1);
  EXPECT_EQ(Hit(*xylo), 0);
  // The guard comes before the hatchet's bonus: the tagged hit also costs nothing during the talk,
  // though it costs 8 once the talk is over.
  EXPECT_EQ(Hit(*xylo, {u"hatchet"}), 0);
  for (int i = 0; i < 20; ++i) {
    xylo->UpdateTic();
    ASSERT_EQ(xylo->CurrentState(), Enemy::State::Engaging) << "it holds its attack while it talks";
    ASSERT_EQ(xylo->weapon->CurrentState(), Weapon::State::Waiting);
  }
  CloseBubble(*xylo);
  EXPECT_EQ(xylo->xyloState, XS::Talking2);
  EXPECT_FALSE(AIOn());
  CloseBubble(*xylo);
  EXPECT_EQ(xylo->xyloState, XS::Done);
  EXPECT_TRUE(AIOn());
  EXPECT_TRUE(states.userCanLeaveQuest) << "pause is given back after the talk";
  EXPECT_EQ(Hit(*xylo), 5);
  EXPECT_EQ(Hit(*xylo, {u"hatchet"}), 8);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TalkingFoesTest, WithTheOuroborosStoneXyloalgusSpeaksAsItDiesElseItDiesSilently) {
  auto& achievements = AchievementController::singleton();
  // The counter belongs to a singleton that other tests may have raised, so only the difference
  // from here is checked.
  const int before = achievements.xyloDefeatsReported;

  auto* silent = Spawn<Xyloalgus>("Foes/Xylo", FOE_X);
  silent->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(silent->xyloState, XS::Waiting);
  EXPECT_TRUE(AIOn());
  EXPECT_EQ(achievements.xyloDefeatsReported, before + 1);

  OuroborosWeapon::enabled = true;
  auto* xylo = Spawn<Xyloalgus>("Foes/Xylo", FOE_X);
  xylo->Die(Character::DeathReason::DamageTaken);
  ASSERT_EQ(xylo->xyloState, XS::DeathTalk);
  EXPECT_FALSE(AIOn());
  EXPECT_FALSE(states.userCanLeaveQuest);
  // Counted at the moment of death, before the death line has been heard.
  EXPECT_EQ(achievements.xyloDefeatsReported, before + 2);
  // While the line is fully shown the body stays; from tic 120 the bubble goes.
  const int32_t kept = xylo->deathDurationTics;
  for (int i = 0; i < 60; ++i) xylo->UpdateTic();
  // The template gives the body 24 tics, fewer than the 60 just run, so the talk has to keep
  // raising the duration or the body would go in mid-sentence.
  EXPECT_GT(xylo->deathDurationTics, kept);
  // With the 60 tics above this allows 160 in all, which leaves 40 after tic 120 for the bubble to
  // close.
  for (int i = 0; i < 100 && xylo->xyloState == XS::DeathTalk; ++i) xylo->UpdateTic();
  EXPECT_EQ(xylo->xyloState, XS::Done);
  EXPECT_EQ(xylo->xyloStateElapsedTics, 0);
  EXPECT_EQ(xylo->deathDurationTics, 0) << "its body is cleaned up";
  EXPECT_TRUE(AIOn());
  EXPECT_FALSE(states.userCanLeaveQuest) << "pause stays off after its death line";

  // Without the template's leave, the stone changes nothing.
  auto* mute = Spawn<Xyloalgus>("Foes/Xylo2", FOE_X);
  // The stone's flag is still on here, so only the template differs from the foe that spoke.
  mute->Die(Character::DeathReason::DamageTaken);
  EXPECT_EQ(mute->xyloState, XS::Waiting);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TalkingFoesTest, TheSlaveMasterShoutsWhenTheHeroReachesFiveColumnsBeforeItNeverInThePause) {
  auto* master = Spawn<FirstSlaveMasterEnemy>("Foes/Master", FOE_X);
  GameStateId now = GameStateId::Playing;
  // The run's state is read through `now` by reference, so the plain assignments below pause and
  // resume the game for the foe without a real state change.
  ActorRun::Running().state = [&now] { return now; };
  hero->PositionX = FOE_X - 6;
  master->UpdateTic();
  EXPECT_EQ(master->currentNpcState, NS::Waiting);
  // Column 45 is the first that counts; 44 above was one short. The hero then stays put, so the
  // shout after the pause comes from the resumed play and not from a new step.
  hero->PositionX = FOE_X - 5;
  now = GameStateId::PlayPaused;
  master->UpdateTic();
  EXPECT_EQ(master->currentNpcState, NS::Waiting) << "not while the game is paused";
  now = GameStateId::Playing;
  master->UpdateTic();
  ASSERT_EQ(master->currentNpcState, NS::GetBackToWork);
  EXPECT_FALSE(AIOn());
  EXPECT_EQ(master->dialogBubble->CurrentState(), NPCDialogBubble::State::In);
  CloseBubble(*master);
  EXPECT_EQ(master->currentNpcState, NS::Done);
  EXPECT_TRUE(AIOn());
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Without a bubble it logs once, and its line counts as heard.
  WriteAsset("Foes/Mute",
             "{type:FirstSlaveMasterEnemy,id:slave_master,hitpoints:20,dialogBubblePrefab:UI/None}");
  auto* mute = Spawn<FirstSlaveMasterEnemy>("Foes/Mute", FOE_X);
  // Stops the test here when an error is lacking, since the next line reads the second entry.
  ASSERT_EQ(errors.size(), 2u) << "the missing template, then the master";
  EXPECT_EQ(errors[1], "The slave master: no speech bubble at UI/None; it stays silent.");
  // The first master is ticked again with the hero still in range, and its state Done keeps it
  // from a second shout or from taking the AI.
  master->UpdateTic();
  mute->UpdateTic();
  mute->UpdateTic();
  EXPECT_EQ(mute->currentNpcState, NS::Done);
  EXPECT_TRUE(AIOn());
  EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
}  // namespace glyphrun
