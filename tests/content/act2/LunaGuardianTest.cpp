// The moon guardian from its shipped template: where its jump lands and ends, who dodges it,
// the walk of a hero left behind it, the punches before a jump, the armour of each pose and
// the jump's own bullet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/screens/AbilityComponents.h"
#include "actors/ActorComponents.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/act2/bosses/LunaGuardian.h"
#include "content/act2/screens/Act2Components.h"
#include "content/screens/ContentComponents.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemComponents.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using EState = Enemy::State;
using Mode = LunaGuardian::AttackMode;

// Drives the guardian mostly through its own steps and less through whole fights: a test sets
// positions, calls the step that prepares, resolves or completes an attack, and reads the fields
// that step left behind. SetUp registers the components before the template is built, then puts
// the guardian into a level with a hero and a quest. The tests share that one guardian, level and
// hero only within a single run, but cases looped inside a test reuse them and must reset what the
// last case changed.
class LunaGuardianTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterItemComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    RegisterAct2Components();
    RegisterAbilityComponents();
    LoadEnglish();
    Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    // A large round number, so a blow shows up as a plain difference from 1000.
    hero->MaxHitpoints = 1000;
    hero->SetHitpoints(1000);
    hero->PositionZ = 20;
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    quests->LoadQuestData(u"{quests:[{id:moon_sanctum,sections:[{},{}]}]}", u"{quests:[]}", {});
    // The guardian reads this quest's twoWay setting when a jump ends, and one test changes it
    // through the same pointer.
    level->questData = quests->GetQuestById(u"moon_sanctum");
    guardian = FromTemplate<LunaGuardian>("Enemies/Bosses/luna_guardian");
    level->AddCharacter(guardian);
    Frame();
    errors.clear();
  }
  void TearDown() override {
    // `states` belongs to the fixture, so the singleton must stop pointing at it before it is
    // destroyed.
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }

  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  Level* level = nullptr;
  GameStates states;
  LunaGuardian* guardian = nullptr;
};

TEST_F(LunaGuardianTest, TheJumpLandsOnTheHeroWithinTheSidesAndSlidesOnToTheFarSide) {
  ASSERT_TRUE(guardian->jumpWeapon && guardian->defenciveWeapon && guardian->punchWeapon);
  // Nothing in SetUp gives the guardian an X, so -11 is where it was placed on joining the level.
  EXPECT_EQ(guardian->PositionX, -11) << "placed on its left side";
  struct Case {
    int guardianX, heroX, landing, stop, direction;
  };
  // The landing is the hero's X held within -11 to 11, and the stop is the side opposite the
  // start. From -11 a hero at 4 gives landing 4 and stop 11; a hero at 20 gives 11 for both. From
  // 11 everything is mirrored and the direction is -1.
  for (const Case c : {Case{-11, 4, 4, 11, 1}, Case{-11, 20, 11, 11, 1}, Case{11, -30, -11, -11, -1},
                       Case{11, 0, 0, -11, -1}}) {
    guardian->PositionX = c.guardianX;
    hero->PositionX = c.heroX;
    guardian->PrepareJumpAttack();
    EXPECT_EQ(guardian->jumpLandingX, c.landing) << c.guardianX << " " << c.heroX;
    EXPECT_EQ(guardian->jumpStopX, c.stop) << c.guardianX << " " << c.heroX;
    EXPECT_EQ(guardian->jumpTravelDirection, c.direction) << c.guardianX << " " << c.heroX;
  }
}

TEST_F(LunaGuardianTest, AHeroFourCellsBackDodgesTheLandingAndThreeCellsTakeItsBlow) {
  const int blow = guardian->jumpWeapon->baseDamage;
  // With a blow of 0 a hit and a dodge would leave the same hitpoints, and the cases below would
  // prove nothing.
  ASSERT_GT(blow, 0);
  struct Case {
    int heroAtLanding;
    bool dodged;
  };
  // The landing is fixed at 4 when the jump is prepared, and the hero moves afterwards. At 0 he is
  // 4 cells away and dodges; at 1 he is 3 away and is hit, as he is at 4, right on the landing.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{4, false}}) {
    guardian->PositionX = -11;
    hero->PositionX = 4;
    hero->SetHitpoints(1000);
    // Preparing a jump also makes its landing count again; without it the later cases would find
    // the blow already spent.
    guardian->PrepareJumpAttack();
    hero->PositionX = c.heroAtLanding;
    EXPECT_EQ(guardian->HasHeroDodgedJumpAttack(hero), c.dodged) << c.heroAtLanding;
    guardian->ResolveJumpLanding();
    guardian->ResolveJumpLanding();  // once per jump
    EXPECT_EQ(hero->Hitpoints(), c.dodged ? 1000 : 1000 - blow) << c.heroAtLanding;
  }
}

TEST_F(LunaGuardianTest, AHeroLeftBehindAfterAJumpIsWalkedBackInFrontOfTheGuardian) {
  guardian->PositionX = -11;
  hero->PositionX = 4;
  guardian->PrepareJumpAttack();
  // Moved beyond the stop at 11 only after the jump is prepared, so he ends up one cell behind the
  // guardian.
  hero->PositionX = 12;
  guardian->CompleteJumpAttackTransition();
  EXPECT_EQ(guardian->PositionX, 11);
  ASSERT_TRUE(guardian->heroSideCorrectionActive);
  std::vector<int> steps;
  // The limit of 5 keeps a correction that never ends from hanging the test; the exact list of
  // steps then shows the failure.
  for (int i = 0; i < 5 && guardian->heroSideCorrectionActive; ++i) {
    const int before = hero->PositionX;
    guardian->UpdateHeroSideCorrection();
    steps.push_back(before - hero->PositionX);
  }
  // The hero goes 12, 10, 9, 8: a first step of 2, then single cells, until he stands 3 cells left
  // of the guardian at 11. The list has three entries, so the correction switched itself off on
  // arrival.
  EXPECT_EQ(steps, (std::vector<int>{2, 1, 1}));
  EXPECT_EQ(hero->PositionX, 8);
  // A hero already in front is left alone.
  guardian->CompleteJumpAttackTransition();
  EXPECT_FALSE(guardian->heroSideCorrectionActive);
}

TEST_F(LunaGuardianTest, InAOneWaySanctumAJumpEndingOnTheLeftStillLeavesTheHeroInFrontOfIt) {
  // The hero only fights what lies ahead of it, to the right: left on the guardian's right it
  // could never reach the guardian again, so it is walked to 3 cells left of the left side.
  for (const bool twoWay : {false, true}) {
    level->questData->twoWay = twoWay;
    guardian->PositionX = 11;
    hero->PositionX = 6;
    guardian->PrepareJumpAttack();
    // The hero at 6 is now to the right of where the jump ends, which is the one situation in
    // which twoWay decides.
    ASSERT_EQ(guardian->jumpStopX, -11);
    guardian->CompleteJumpAttackTransition();
    // From 6 to -14 is 20 cells, so 20 calls are enough even at one cell per call. With twoWay on,
    // the correction is not active and the loop does not run.
    for (int i = 0; i < 20 && guardian->heroSideCorrectionActive; ++i) guardian->UpdateHeroSideCorrection();
    EXPECT_EQ(hero->PositionX, twoWay ? 6 : -14) << twoWay;
  }
}

TEST_F(LunaGuardianTest, ItPunchesAtLeastOnceAndAsOftenAsItsTemplateSaysBeforeItJumps) {
  guardian->SetState(EState::Engaging);
  struct Case {
    int loops, punchesBeforeJump;
  };
  // 0 loops count as 1, so a template cannot make the guardian jump without punching first.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
    guardian->punchLoopsPerCycle = c.loops;
    // The previous case ended in Jump mode; this brings the sequence back to punching before the
    // count starts.
    guardian->ResetAttackSequence();
    int punches = 0;
    // Each pass stands for one finished punch: the finish is reported first, then the mode may
    // advance. The limit of 5 turns a guardian that never jumps into a wrong count.
    for (; punches < 5 && guardian->currentAttackMode == Mode::Punch; ++punches) {
      guardian->HandleAttackFinished();
      guardian->AdvanceAttackModeIfReady();
    }
    EXPECT_EQ(punches, c.punchesBeforeJump) << c.loops;
    EXPECT_EQ(guardian->currentAttackMode, Mode::Jump);
    EXPECT_EQ(guardian->weapon.get(), guardian->jumpWeapon.get());
    // The jump weapon must be idle when it is taken up.
    EXPECT_TRUE(guardian->weapon->IsWaiting());
  }
}

TEST_F(LunaGuardianTest, EachDefensivePoseAddsItsArmourOnce) {
  int gained = 0;
  // The event is shared by all characters, so the callback counts the guardian's gains only.
  engine::ScopedSubscription sub = Character::OnArmorGained.SubscribeScoped([&](Character* c, float amount) {
    if (c == guardian) gained += static_cast<int>(amount);
  });
  guardian->SetState(EState::Engaging);
  guardian->SetAttackMode(Mode::Defend, true);
  // Read after the switch to Defend, so the comparison covers only what the poses add.
  const float start = guardian->Armor;
  for (int pose = 1; pose <= 2; ++pose) {
    guardian->SetState(EState::Attacking);
    // Four calls within one pose may add the armour once. Going back to Engaging ends the pose and
    // lets the next one pay again, so a pose worth 5 would give 5 and then 10, not 20 and 40.
    for (int tic = 0; tic < 4; ++tic) guardian->GrantDefenciveArmor();
    guardian->SetState(EState::Engaging);
    EXPECT_EQ(guardian->Armor, start + static_cast<float>(pose * guardian->defencivePoseArmor)) << pose;
  }
  // The event has to report the same total that the Armor field gained.
  EXPECT_EQ(gained, 2 * guardian->defencivePoseArmor);
}

TEST_F(LunaGuardianTest, TheJumpsOwnBulletDealsNothingWhileOtherBlowsLand) {
  guardian->SetAttackMode(Mode::Jump, true);
  // Both bullets come from the same template and differ only in their weapon, so it is the weapon
  // that decides whether the damage is cancelled.
  for (Weapon* w : {guardian->jumpWeapon.get(), guardian->punchWeapon.get()}) {
    auto* bullet = FromTemplate<Bullet>("Bullets/Enemies/luna_guardian_jump");
    bullet->SetWeapon(w);
    Damage hit;
    hit.amount = 4;
    hit.Owner = engine::Handle<Character>(guardian);
    hit.bullet = engine::Handle<Bullet>(bullet);
    // Raising the event by hand reaches the guardian's handler without a real hit. The handler
    // changes `hit` in place, which is why the amount is read from it afterwards.
    Character::OnCharacterGoingToTakeDamage.Raise(hero, hit);
    EXPECT_EQ(hit.amount, w == guardian->jumpWeapon.get() ? 0 : 4) << engine::Utf16ToUtf8(w->id);
  }
}

TEST_F(LunaGuardianTest, ScriptsReadTheBehaviourAboveOneHundred) {
  // The number is 100 plus the behaviour: 0 at first, 9 after a waking tic and 10 after a tic of
  // being dead.
  EXPECT_EQ(guardian->GetStateNumericRepresentation(), 100);
  guardian->SetState(EState::WakingUp);
  guardian->UpdateTic();
  EXPECT_EQ(guardian->GetStateNumericRepresentation(), 109);
  guardian->Die(Character::DeathReason::DamageTaken);
  guardian->UpdateTic();
  EXPECT_EQ(guardian->GetStateNumericRepresentation(), 110);
}

TEST_F(LunaGuardianTest, AGuardianMissingItsPartsNamesThemAndStillFightsWithWhatItHas) {
  std::string error;
  // The punch weapon has a matching child, while NoLeap and NoPose match nothing. A part the
  // template does not mention at all is no error, hence exactly two.
  const auto t = engine::Templates::Parse(
      u"{type:LunaGuardian,id:broken_guardian,hitpoints:20,punchWeapon:Weapon,jumpWeapon:NoLeap,"
      u"jumpCast:NoPose,children:[{template:Weapons/Enemies/luna_guardian_punch,name:Weapon}]}",
      "broken_guardian", error);
  ASSERT_TRUE(t) << error;
  errors.clear();
  auto* broken = engine::Templates::Instantiate(*t)->GetComponent<LunaGuardian>();
  ASSERT_NE(broken, nullptr);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("jumpWeapon"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("jumpCast"), std::string::npos) << errors[1];
  // Cleared again, so the check after the loop covers the fight alone.
  errors.clear();
  level->AddCharacter(broken);
  broken->PositionX = -11;
  // Two cells to the left of the guardian, so the hero stands in front of it.
  hero->PositionX = -13;
  broken->SetState(EState::WakingUp);
  // Punches, then a jump with no weapon: it sleeps again rather than fight without one.
  for (int tic = 0; tic < 600; ++tic) {
    Frame();
    broken->UpdateTic();
  }
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GE(broken->GetStateNumericRepresentation(), 100);
  EXPECT_LE(broken->GetStateNumericRepresentation(), 110);
}

}  // namespace
}  // namespace glyphrun::uitest
