// The perfected form and its energy ball from their shipped templates: the opening talk once,
// the attack rhythm with its flight and super attack and their tics, the wake-up refused on the
// way back, the critical hits in the loops, the defence swing, the ball's flight, and the defeat's
// timeline up to the hand-over that finds no next form.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Bullet.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/DysangelosDevolvedReturning.h"
#include "content/screens/DysangelosEpilogue.h"
#include "content/screens/DysangelosPerfected.h"
#include "content/screens/DysangelosSuperEnergyBall.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/Text.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/FloatingText.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "render/effects/CameraShake.h"
#include "services/platform/AchievementController.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = DysangelosPerfected::PerfectedState;
using Ball = DysangelosSuperEnergyBall;
using BubbleState = NPCDialogBubble::NPCDialogState;

// Both records carry the id rocky_plateau; Place() therefore looks up by id and difficulty and
// expects a quest for difficulty 5.
constexpr std::u16string_view QUESTS =
    u"{quests:[{id:rocky_plateau,sections:[{}]},{id:rocky_plateau,sequel:rocky_plateau,level:1,procGenLevel:"
    u"12}]}";
// Neither workstation is opened by the fixture. The defeat test expects both to be available after
// the tic of the hand-over.
constexpr std::u16string_view WORKSTATION =
    u"{quests:[{id:mutate,workstation:True},{id:make_bowl,workstation:True}]}";

// Tests reach the form through Place() or ToTheFight(), move him on with TicsUntil() and Swing(),
// and read the outcome from his state, the recorded trace, the logged errors and the level's
// lists.
class DysangelosPerfectedTest : public UiTest {
 protected:
  // The components are registered before anything is built from a template, and the quests are
  // loaded before Place() can ask for one. Errors are cleared last, so a test's errors.empty()
  // check covers only what happened after the set-up.
  void SetUp() override {
    UiTest::SetUp();
    RegisterGameComponents();
    RegisterActorComponents();
    RegisterContentComponents();
    LoadEnglish();
    protos.AddPlain(u"moon_stone");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    level = Make<Level>("Level");
    hero = Make<Hero>("Hero");
    // Hit points far above the 55 a ball deals in these tests, so the hero outlives each hit.
    hero->MaxHitpoints = 10000;
    hero->SetHitpoints(10000);
    shake = Make<CameraShake>("Shake");
    states.hero = engine::Handle<Hero>(hero);
    states.level = engine::Handle<Level>(level);
    states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(r);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
    quests->LoadQuestData(std::u16string(QUESTS), std::u16string(WORKSTATION), {});
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    errors.clear();
  }
  // The singleton points at the member states, so it is reset before the fixture and that member
  // go away.
  void TearDown() override {
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // The form as the second one leaves it: at its place, at five stars, the hero far to its left.
  DysangelosPerfected* Place() {
    // Looked up on every call, because a case may have ended the earlier run and the new form
    // needs a running quest again.
    states.parentQuest = quests->GetQuestByIdAndDifficulty(u"rocky_plateau", 5);
    EXPECT_NE(states.parentQuest, nullptr);
    // Emptied before the form is made, so States() begins with the new form's first state and
    // holds nothing from an earlier one.
    trace.clear();
    // Each call points boss at a new form and does not destroy the old one. Tic(), Swing() and
    // Beat() then act on the newest, while Balls() and Texts() still look through the whole level.
    boss = FromTemplate<DysangelosPerfected>("Enemies/Bosses/dysangelos_perfected");
    boss->PositionX = 60;
    boss->PositionZ = 10;
    hero->PositionX = 0;
    hero->PositionZ = 10;
    level->AddCharacter(boss);
    // Later numbers rest on this level: the ward's armour is 12 + 2 * 5 = 22, the ball's damage 30
    // + 5 * 5 = 55, and the devolved return must stand at level 5.
    boss->SetLevel(5);
    Frame();
    return boss;
  }
  // The tap is placed after the frame and before the form's tic, so it is there when UpdateTic
  // runs. Only the form gets a tic here; a test that follows a ball has to step it itself.
  void Tic(Phase pointer = Phase::None) {
    Frame();
    Pointer(0, 0, pointer);
    boss->UpdateTic();
    ++states.stateElapsedTics;
  }
  // Tics until the form is in `s`, tapping each typed line away; -1 after 3000.
  int TicsUntil(S s) {
    // The state is compared after each tic, so at least one tic runs even when the form is already
    // in the wanted state. Successive calls each count from where the last one stopped.
    for (int i = 1; i <= 3000; ++i) {
      const NPCDialogBubble* bubble = boss->dialogBubble.get();
      // The bubble is read before the tic and may be null between lines; a tap is sent only when
      // the line was already fully typed.
      Tic(bubble && bubble->npcDialogState() == BubbleState::WaitingForSkip ? Phase::Down : Phase::None);
      if (boss->perfectedState == s) return i;
    }
    return -1;
  }
  std::vector<std::string> States() const {
    std::vector<std::string> names;
    for (const std::string& line : trace) {
      // The name is cut out by position: the prefix is 26 characters long, so "scene
      // DysangelosPerfected Fighting ..." gives "Fighting". With no further space the rest of the
      // line is taken. The prefix itself is not checked, so the trace must hold only this scene's
      // lines.
      const size_t from = std::string("scene DysangelosPerfected ").size();
      names.push_back(line.substr(from, line.find(' ', from) - from));
    }
    return names;
  }
  // With the flag set beforehand the form skips both talk states and goes from the fade back
  // through the pause into the fight. The ASSERT leaves only this helper, not the test that called
  // it.
  void ToTheFight() {
    ProgressFlags::SetFlag(DysangelosPerfected::DYSANGELOS_PERFECTED_INTRO, true);
    Place();
    ASSERT_NE(TicsUntil(S::Fighting), -1);
  }
  // One swing as the foe cycle gives it: the attack chosen, then the ask to engage after it.
  std::u16string Swing() {
    boss->SetState(Enemy::State::Attacking);
    // Read between the two calls, so the result is the attack just chosen, whatever the ask to
    // engage then does to the foe. It is empty when no weapon was chosen.
    const std::u16string id = boss->weapon ? boss->weapon->id : u"";
    boss->SetState(Enemy::State::Engaging);
    return id;
  }
  // Calls Die directly with no Damage, so the defeat begins at once whatever hit points and armour
  // he has left.
  void Beat() { boss->Die(Character::DeathReason::DamageTaken, nullptr); }
  // Matches any part of a message, so a template path alone is enough to find the error that names
  // it.
  bool Logged(std::string_view text) const {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
  }
  // The energy balls in the level.
  std::vector<Ball*> Balls() const {
    std::vector<Ball*> balls;
    // A dynamic_cast of a null pointer gives null, so emptied handles drop out together with
    // characters that are not balls. Alive() leaves out a burst ball that is still listed.
    for (const auto& h : level->characters)
      if (auto* ball = dynamic_cast<Ball*>(h.get()); ball && ball->Alive()) balls.push_back(ball);
    return balls;
  }
  // The floating texts in the level.
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> out;
    // Live() is asked before the object pointer is touched; a dead entry counts as no text.
    for (const auto& entry : level->asciiObjects)
      if (auto* text = entry.Live() ? dynamic_cast<FloatingText*>(entry.object) : nullptr)
        out.push_back(text->message.Value());
    return out;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  Level* level = nullptr;
  Hero* hero = nullptr;
  CameraShake* shake = nullptr;
  // Null until Place() has run. Tic(), TicsUntil(), Swing() and Beat() use it unchecked, so one of
  // the placing helpers must come first.
  DysangelosPerfected* boss = nullptr;
  GameStates states;
  // Filled by the callback set in SetUp and emptied by each Place().
  std::vector<std::string> trace;
};

// The second half depends on the first: the opening talk leaves the intro flag set, and that flag
// is what sends the second form from the fade back straight to the pause.
TEST_F(DysangelosPerfectedTest, TheFirstFightOpensWithBothLinesAndLaterOnesGoStraightToThePause) {
  Place();
  EXPECT_TRUE(boss->IsFlashing()) << "he fades in from the flash";
  ASSERT_NE(TicsUntil(S::Fighting), -1);
  EXPECT_EQ(States(), (std::vector<std::string>{"WhiteFadeBack", "TalkIAmPerfect", "TalkAcropolisWillKneel",
                                                "PreFightPause", "Fighting"}));
  EXPECT_TRUE(ProgressFlags::GetFlag(DysangelosPerfected::DYSANGELOS_PERFECTED_INTRO));
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();

  Place();
  EXPECT_EQ(TicsUntil(S::PreFightPause), 60) << "the fade back's counter passes 59";
  EXPECT_EQ(TicsUntil(S::Fighting), DysangelosPerfected::PRE_FIGHT_TICS);
  EXPECT_EQ(States(), (std::vector<std::string>{"WhiteFadeBack", "PreFightPause", "Fighting"}));
  EXPECT_NE(boss->CurrentState(), Enemy::State::Sleeping) << "the pause's wake-up is heard";
  // During the fight the number is the plain Enemy::State; outside it his own state plus 100 is
  // reported, as the flight shows with 106 for ArmedOut, whose value is 6.
  EXPECT_EQ(boss->GetStateNumericRepresentation(), static_cast<int>(boss->CurrentState()));
}

// The swings go claw, orb, ward and start again at claw after a flight or a super attack. The
// first round has three and ends in the flight, the second has two and ends in the super attack,
// the third has three again.
TEST_F(DysangelosPerfectedTest, ThreeAttacksAFlightTwoAttacksTheSuperAttackAndAgain) {
  ToTheFight();
  const std::u16string claw = u"dysangelos_perfected_claw", orb = u"dysangelos_perfected_orb",
                       ward = u"dysangelos_perfected_ward";
  EXPECT_EQ(Swing(), claw);
  EXPECT_EQ(Swing(), orb);
  // Two swings do not end this round, though two are enough to end the one after the flight.
  EXPECT_EQ(boss->perfectedState, S::Fighting);
  EXPECT_EQ(Swing(), ward);
  ASSERT_EQ(boss->perfectedState, S::ArmedOut);
  EXPECT_EQ(boss->CurrentState(), Enemy::State::Sleeping);
  EXPECT_EQ(boss->GetStateNumericRepresentation(), 106) << "his own state + 100 outside the fight";
  struct Step {
    S next;
    int tics;
  };
  // Each count starts at the entry into the state before it, so the flight lasts 9 + 300 + 14 =
  // 323 tics.
  const Step flight[] = {{S::Unarmed, 9}, {S::ArmedIn, 300}, {S::Fighting, 14}};
  for (const Step& step : flight) EXPECT_EQ(TicsUntil(step.next), step.tics) << static_cast<int>(step.next);
  EXPECT_EQ(boss->CurrentState(), Enemy::State::Sleeping) << "the wake-up from the flight is refused";
  // The hero has been at column 0 since Place(), with the form placed at 60. Bringing him to 30
  // lets the next tic wake the form by distance.
  hero->PositionX = 30;
  Tic();
  EXPECT_NE(boss->CurrentState(), Enemy::State::Sleeping) << "he wakes by distance on a later tic";

  EXPECT_EQ(Swing(), claw);
  EXPECT_EQ(Swing(), orb);
  ASSERT_EQ(boss->perfectedState, S::PreSuperAttackPause);
  // Counted like the flight's steps: 60 + 15 + 90 + 84 + 45 + 15 + 90 = 399 tics from the pause
  // before the attack until he fights again.
  const Step super[] = {{S::SuperAttackIn, 60},    {S::SuperAttackLoopA, 15}, {S::SuperAttackLoopB, 90},
                        {S::SuperAttackLoopC, 84}, {S::SuperAttackOut, 45},   {S::PostSuperAttackPause, 15},
                        {S::Fighting, 90}};
  for (const Step& step : super) {
    EXPECT_EQ(TicsUntil(step.next), step.tics) << static_cast<int>(step.next);
    if (step.next == S::SuperAttackLoopC) {
      EXPECT_EQ(Balls().size(), 1u) << "the ball comes with the third loop";
    }
  }
  EXPECT_EQ(Swing(), claw);
  EXPECT_EQ(Swing(), orb);
  EXPECT_EQ(boss->perfectedState, S::Fighting) << "after the super attack the third attack comes again";
  EXPECT_EQ(Swing(), ward);
  EXPECT_EQ(boss->perfectedState, S::ArmedOut);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DysangelosPerfectedTest, CriticalHitsInTheLoopsDealOneAndAHalfTimes) {
  ToTheFight();
  // The product is cut down to a whole number: 11 * 1.5 = 16.5 deals 16 and 3 * 1.5 = 4.5 deals 4.
  // The last three cases lack either the critical hit or the loop, so 11 stays 11.
  struct Case {
    S state;
    bool critical;
    int amount, dealt;
  } cases[] = {{S::SuperAttackLoopA, true, 11, 16}, {S::SuperAttackLoopB, true, 11, 16},
               {S::SuperAttackLoopC, true, 3, 4},   {S::SuperAttackLoopA, false, 11, 11},
               {S::Fighting, true, 11, 11},         {S::SuperAttackOut, true, 11, 11}};
  std::vector<Damage> taken;
  // The event is shared by all characters, hence the test for boss. The subscription is declared
  // after the list it fills, so it is destroyed first and cannot write into a list that is gone.
  auto sub = Character::OnCharacterTookDamage.SubscribeScoped([&](Character* c, const Damage& d) {
    if (c == boss) taken.push_back(d);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Utf16ToUtf8(DysangelosPerfected::StateName(c.state)));
    // Written straight into the field, so no transition runs and no earlier state has to be played
    // through.
    boss->perfectedState = c.state;
    // Without armour and with 1000 hit points for every case, the reported amount depends only on
    // the state and the critical flag, and no hit defeats him.
    boss->Armor = 0;
    boss->SetHitpoints(1000);
    Damage hit;
    hit.Owner = engine::Handle<Character>(hero);
    hit.amount = c.amount;
    hit.isCritical = c.critical;
    boss->InflictDamage(hit);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().amount, c.dealt);
    EXPECT_EQ(boss->lastDamageTaken.isCritical, c.critical) << "the hit is remembered for the defeat";
  }
}

// Damage taken is tallied by element, and each ward swing compares the tally and empties it. The
// three swings see a tie of 6 and 6, then Fire 7 over Ice 6, then Ice 3 alone.
TEST_F(DysangelosPerfectedTest, TheDefenceSwingArmoursHimAndAdaptsOnlyToAStrictLeader) {
  ToTheFight();
  Weapon* ward = boss->DefenseWeapon();
  ASSERT_NE(ward, nullptr);
  // A hero's fire bullet: only hits from a weapon's bullet count, by the weapon's element.
  auto* flame = Make<Weapon>("Flame");
  // The bullet has no element set on it here; it counts as Fire through the weapon it is given.
  flame->element = ItemData::Element::Fire;
  auto* shot = Make<Bullet>("Shot");
  shot->SetWeapon(flame);
  // The ward leaves him with armour, so armour and hit points are put back before each hit and the
  // hits do not depend on earlier swings. Without a bullet the hit belongs to no element.
  auto hit = [&](int amount, bool fromBullet) {
    Damage d;
    d.amount = amount;
    if (fromBullet) d.bullet = engine::Handle<Bullet>(shot);
    boss->SetHitpoints(1000);
    boss->Armor = 0;
    boss->InflictDamage(d);
  };
  auto adaptive = [&](std::u16string_view id) {
    int n = 0;
    if (const StatModController* controller = boss->statModController.get()) {
      // The whole && chain is the condition of the ?:, so an entry counts only if it exists, has
      // the id and is not done. An ended defence may still be in the list.
      for (const auto& h : controller->statModifiers) n += h && h->id == id && !h->done ? 1 : 0;
    }
    return n;
  };
  // Moves the ward through its own states without Swing(), so the test does not have to play claw
  // and orb before each defence.
  auto swingWard = [&] {
    ward->SetState(Weapon::State::Casting);
    ward->SetState(Weapon::State::Performing);
  };

  // These 9 points come from no bullet and are added to neither side, so the swing below finds Ice
  // 6 and Fire 6.
  hit(9, false);
  boss->elementalDamage.Add(ItemData::Element::Ice, 6);
  hit(6, true);
  swingWard();
  EXPECT_FLOAT_EQ(boss->MaxArmor, 12 + 2 * 5) << "the shipped form's armour";
  EXPECT_EQ(adaptive(u"dysangelos_adaptive_fire") + adaptive(u"dysangelos_adaptive_ice"), 0)
      << "Fire 6 and Ice 6 tie: no defence";
  EXPECT_TRUE(Texts().empty()) << "and no text";
  // The tally is emptied even when no defence was chosen, so a tie does not carry over into the
  // next swing.
  EXPECT_EQ(boss->elementalDamage.elementalDamageTaken, (std::array<int32_t, 7>{}));

  // Counting from zero again, 7 against 6 shows that a lead of one point is enough.
  hit(7, true);
  boss->elementalDamage.Add(ItemData::Element::Ice, 6);
  swingWard();
  EXPECT_EQ(adaptive(u"dysangelos_adaptive_fire"), 1);
  EXPECT_EQ(Texts(), std::vector<std::u16string>{u"[Fire]"});
  EXPECT_EQ(boss->lastAdaptiveDefenseType, ItemData::Element::Fire);

  // Three points are enough against zero; the 7 Fire points of the last round were cleared by its
  // swing.
  boss->elementalDamage.Add(ItemData::Element::Ice, 3);
  swingWard();
  EXPECT_EQ(adaptive(u"dysangelos_adaptive_fire"), 0) << "a new element ends the old defence";
  EXPECT_EQ(adaptive(u"dysangelos_adaptive_ice"), 1);
  EXPECT_TRUE(errors.empty()) << errors.front();

  // Ice leads again, so the swing tries to make the Ice defence once more and meets a path that
  // cannot be loaded. This comes after the check for no errors because it logs one on purpose.
  boss->adaptiveIceBuff = "Weapons/StatModifiers/no_such_defence";
  boss->elementalDamage.Add(ItemData::Element::Ice, 3);
  swingWard();
  // Here a failure can come with an empty list, so the message guards the call to back().
  EXPECT_TRUE(Logged("Could not instantiate debuff Weapons/StatModifiers/no_such_defence for "))
      << (errors.empty() ? "" : errors.back());
}

TEST_F(DysangelosPerfectedTest, TheBallLatchesOntoTheHeroAndBurstsButNeverFindsAnInvisibleOne) {
  for (const bool invisible : {false, true}) {
    SCOPED_TRACE(invisible);
    ToTheFight();
    boss->SummonEnergyBall();
    ASSERT_EQ(Balls().size(), 1u);
    Ball* ball = Balls().front();
    // Set by hand so that the expected damage does not depend on the template's values.
    ball->damageBase = 30;
    ball->damagePerLevel = 5;
    // He stands at column 60, row 10, and the ball starts ten columns to his right and one row
    // further.
    EXPECT_EQ(ball->initialX, 70);
    EXPECT_EQ(ball->PositionZ, 11);
    // Column 45 lies between the ball's start at 70 and its turn at 40, so the ball passes the
    // hero on the way out and meets him on the way back.
    hero->PositionX = 45;
    hero->isInvisible = invisible;
    std::vector<Damage> taken;
    auto sub = Character::OnCharacterTookDamage.SubscribeScoped([&](Character* c, const Damage& d) {
      if (c == hero) taken.push_back(d);
    });
    int leftmost = ball->PositionX, latchedAt = -1, tics = 0;
    std::vector<std::pair<Ball::State, int>> seen;
    // The limit of 1000 tics makes a ball that never ends fail the check below instead of hanging
    // the test.
    while (ball->Alive() && tics < 1000) {
      const Ball::State before = ball->currentState;
      ball->UpdateTic();
      ++tics;
      leftmost = std::min(leftmost, ball->PositionX);
      // Only changes are recorded, so the state the ball starts in is not in the list.
      if (ball->currentState != before) {
        seen.emplace_back(ball->currentState, ball->PositionX);
        if (ball->currentState == Ball::State::Following) latchedAt = tics;
      }
    }
    EXPECT_FALSE(ball->Alive());
    EXPECT_LE(leftmost, 40) << "it flies past the hero to 30 columns left of its start, then turns";
    if (invisible) {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].first, Ball::State::Done);
      // Dead once more than 100 columns right of where it was made; the last step is a column or two.
      EXPECT_GT(seen[0].second, 170);
      // The start at 70 plus 100 gives the limit of 170; the first column beyond it is 171, and
      // 172 allows for a step of two.
      EXPECT_LE(seen[0].second, 172);
      EXPECT_TRUE(taken.empty());
    } else {
      ASSERT_EQ(seen.size(), 4u);
      EXPECT_EQ(seen[0], std::make_pair(Ball::State::Following, 46)) << "latched on the hero's right";
      EXPECT_EQ(seen[1].first, Ball::State::Cast);
      EXPECT_EQ(seen[3].first, Ball::State::Done);
      // Three phases lie between the latch and the end, 75 tics together.
      EXPECT_EQ(tics - latchedAt, 21 + 22 + 32);
      // One hit in all, however long the ball stays on the hero.
      ASSERT_EQ(taken.size(), 1u);
      EXPECT_EQ(taken[0].amount, 30 + 5 * 5);
      EXPECT_TRUE(taken[0].isCritical);
      EXPECT_TRUE(taken[0].tags.Contains(u"magic"));
      EXPECT_EQ(taken[0].Owner.get(), boss);
    }
    hero->isInvisible = false;
  }
}

TEST_F(DysangelosPerfectedTest, TheDefeatFreezesShakesWhitensReportsAndHandsOver) {
  // The shipped next forms take his place; a next form that does not load completes the run.
  struct Case {
    // Whether the hero holds the moon_stone, which decides between the devolved return and the
    // epilogue.
    bool moondial;
    std::string next;
    bool shipped;
  } cases[] = {{false, "Level/Story/DysangelosEpilogue", true},
               {true, "Level/Story/DysangelosDevolvedReturning", true},
               {true, "Level/Story/NoSuchForm", false}};
  // The case without the stone has to come first, because the stone is not taken out of the
  // inventory between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    if (c.moondial && !Inventory::HasItemById(u"moon_stone"))
      inventory->AddItem(ItemFactory::MakeItem(u"moon_stone"), 1, false);
    ToTheFight();
    // Only the path for the stone holder is replaced, so the failing case must hold the stone to
    // reach it.
    if (!c.shipped) boss->devolvedPrefab = c.next;
    boss->SummonEnergyBall();
    ASSERT_EQ(Balls().size(), 1u);
    int bossDefeats = 0;
    auto sub = Enemy::OnBossDefeated.SubscribeScoped(
        [&](Enemy* foe, Character::DeathReason, const Damage*) { bossDefeats += foe == boss ? 1 : 0; });
    // The controller is a singleton whose count lasts over the cases, so the difference is
    // compared and not the total.
    const int reportsBefore = AchievementController::singleton().dysangelosDefeatsReported;
    Beat();
    ASSERT_EQ(boss->perfectedState, S::Defeated);
    Beat();
    EXPECT_EQ(bossDefeats, 1) << "beaten once";
    EXPECT_TRUE(Balls().empty()) << "the flying ball goes at once";
    EXPECT_EQ(hero->frozenTics, DysangelosPerfected::DEFEAT_FREEZE_TICS);
    EXPECT_TRUE(boss->IsFlashing());
    EXPECT_FLOAT_EQ(boss->whiteScreenPercent(), -1);
    // Called directly for a single draw: the value starts at -1 and one draw is enough to raise
    // it.
    boss->ApplyPostEffect(*r);
    EXPECT_TRUE(boss->IsFlashing()) << "kept while it rises out of the dark";
    EXPECT_GT(boss->whiteScreenPercent(), -1);

    std::vector<int> shakes;
    // Stops one tic short of the hand-over, so everything checked in the loop belongs to the
    // defeat itself and the next Tic() is the one that hands over.
    for (int tic = 1; tic < DysangelosPerfected::DEVOLVE_TIC; ++tic) {
      Tic();
      if (shake->shakeAmountInFrame > 0) shakes.push_back(tic);
      EXPECT_EQ(AchievementController::singleton().dysangelosDefeatsReported - reportsBefore,
                tic >= 112 ? 1 : 0)
          << tic;
    }
    // One shake every five tics from 4 on: 4 + 21 * 5 = 109 is the 22nd and last, three tics
    // before the report at 112.
    ASSERT_EQ(shakes.size(), 22u);
    EXPECT_EQ(shakes.front(), 4);
    EXPECT_EQ(shakes[1], 9);
    EXPECT_EQ(shakes.back(), 109);
    EXPECT_FALSE(Logged(c.next));
    // Taken while he still exists. After the hand-over boss may point at a destroyed object, and
    // only the handle can tell.
    const engine::Handle<DysangelosPerfected> beaten(boss);
    const size_t before = level->decorations.size();
    Tic();
    EXPECT_TRUE(quests->IsAvailable(u"mutate"));
    EXPECT_TRUE(quests->IsAvailable(u"make_bowl"));
    if (!c.shipped) {
      EXPECT_TRUE(Logged(c.next)) << "the missing next form is named";
      EXPECT_TRUE(quests->HasCompletedAtDifficulty(u"rocky_plateau", 5)) << "and the run completes instead";
      EXPECT_FALSE(boss->IsFlashing());
      const size_t logged = errors.size();
      // The form is still there when no next form loads, so it can be given another tic; the error
      // count must not grow.
      Tic();
      EXPECT_EQ(errors.size(), logged) << "the hand-over is tried once";
      errors.clear();
      continue;
    }
    // The next form stands at his place, the devolved return at his level; he is gone.
    ASSERT_EQ(level->decorations.size(), before + 1);
    const Decoration* next = level->decorations.back().get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(c.moondial, dynamic_cast<const DysangelosDevolvedReturning*>(next) != nullptr);
    EXPECT_EQ(!c.moondial, dynamic_cast<const DysangelosEpilogue*>(next) != nullptr);
    EXPECT_EQ(next->PositionX, 60);
    EXPECT_EQ(next->PositionZ, 10);
    if (c.moondial) {
      EXPECT_EQ(next->level, 5);
    }
    // The destruction is looked for only after a further frame, not right after the tic that
    // handed over.
    Frame();
    EXPECT_FALSE(beaten) << "the beaten form is destroyed";
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The next form is removed and the frame run so that the following case does not start with it
    // in the level.
    engine::World::Get().Destroy(&level->decorations.back()->gameObject());
    Frame();
    errors.clear();
  }
}

}  // namespace
}  // namespace glyphrun::uitest
