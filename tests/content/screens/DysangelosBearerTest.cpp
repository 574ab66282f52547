// The bearer from his shipped template: the order of his states at each star level and visit,
// the delayed super attack, the wake-up gate, the flash and its end outside play, his defeats
// and the hand-over that finds no next form.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/DysangelosBearer.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/Text.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "foundation/HeroSettings.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "render/grid/AsciiCellProcedural.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = DysangelosBearer::BearerState;
using BubbleState = NPCDialogBubble::NPCDialogState;

// Both entries share one id, the second being its sequel. The tests look runs up by this id and a
// star count, from 2 up to 12.
constexpr std::u16string_view QUESTS =
    u"{quests:[{id:rocky_plateau,sections:[{}]},{id:rocky_plateau,sequel:rocky_plateau,level:1,procGenLevel:"
    u"12}]}";

// Drives one bearer at a time, from Place to his defeat. A second Place in the same test stands
// for a later visit: progress flags and quest results carry over, while the trace starts anew.
class DysangelosBearerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterContentComponents();
    LoadEnglish();
    // The return-visit test makes a moon stone through the item factory, which needs this
    // prototype.
    protos.AddPlain(u"moon_stone");
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
    // Enough hitpoints to live through tests that fight for thousands of tics. The maximum is
    // raised first, so the new value fits under it.
    hero->MaxHitpoints = 1000;
    hero->SetHitpoints(1000);
    states.hero = engine::Handle<Hero>(hero);
    states.asciiRenderer = engine::Handle<AsciiRenderProcedural>(r);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    states.stateElapsedTics = 100;
    Frame();
    quests->LoadQuestData(std::u16string(QUESTS), u"{quests:[]}", {});
    StoryScene::sceneTrace = [this](const std::string& line) { trace.push_back(line); };
    // The bare state machine's own complaints are not the bearer's.
    errors.clear();
  }
  void TearDown() override {
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // A bearer on the boss screen of a run at `stars`, the hero far to his left.
  DysangelosBearer* Place(int stars) {
    // The run is chosen before the bearer is built, so he finds his quest and star count when he
    // starts. The trace is cleared before that too, so that his opening Waiting is part of it.
    states.parentQuest = quests->GetQuestByIdAndDifficulty(u"rocky_plateau", stars);
    EXPECT_NE(states.parentQuest, nullptr) << stars;
    trace.clear();
    bearer = FromTemplate<DysangelosBearer>("Enemies/Bosses/dysangelos_bearer");
    bearer->PositionX = 60;
    bearer->PositionZ = 10;
    bearer->SetLevel(stars);
    hero->PositionX = 0;
    hero->PositionZ = 10;
    bearer->Init();
    Frame();
    return bearer;
  }
  // One frame and one tic of the stage, as the loop gives them.
  void Tic(Phase pointer = Phase::None) {
    // The pointer is set after the frame, so a tap is there for the bearer's tic. The machine's
    // tic count is advanced by hand, as no loop does it here.
    Frame();
    Pointer(0, 0, pointer);
    bearer->UpdateTic();
    ++states.stateElapsedTics;
  }
  // Tics until the bearer is in `s`, tapping each typed line away; -1 after 3000.
  int TicsUntil(S s) {
    for (int i = 1; i <= 3000; ++i) {
      // The bubble is fetched again for each tic because it can come and go between lines. A tap
      // is sent only while it waits to be skipped, so none falls on a line still being typed.
      const NPCDialogBubble* bubble = bearer->dialogBubble.get();
      Tic(bubble && bubble->npcDialogState() == BubbleState::WaitingForSkip ? Phase::Down : Phase::None);
      if (bearer->bearerState == s) return i;
    }
    return -1;
  }
  // The hero steps up to him (the test moves it).
  void WalkUp() {
    // He stands at 60, so the hero is first 30 and then 18 columns away. The tic after each step
    // takes him one state further, from Waiting to Approach and on to the pause.
    hero->PositionX = 30;
    Tic();
    hero->PositionX = 42;
    Tic();
  }
  // The state names of the trace, in order.
  std::vector<std::string> States() const {
    std::vector<std::string> names;
    for (const std::string& line : trace) {
      // A trace line is a fixed prefix, the state's name, a blank and more. The name is what lies
      // between the prefix and the next blank.
      const size_t from = std::string("scene DysangelosBearer ").size();
      names.push_back(line.substr(from, line.find(' ', from) - from));
    }
    return names;
  }
  // Straight into the fight: the hero walked up and the theft over.
  void ToTheFight() {
    WalkUp();
    // Jumping here leaves out the talk and the theft. ASSERT can only be used in a function
    // returning void, and when it fails it leaves this helper, not the calling test.
    bearer->SetBearerState(S::PreFightPause);
    ASSERT_NE(TicsUntil(S::Fighting), -1);
  }
  // Ends him directly, whatever hitpoints he has left.
  void Beat() { bearer->Die(Character::DeathReason::DamageTaken, nullptr); }
  [[nodiscard]] bool Completed(int stars) const {
    return quests->HasCompletedAtDifficulty(u"rocky_plateau", stars);
  }
  bool Logged(std::string_view text) const {
    for (const std::string& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  DysangelosBearer* bearer = nullptr;
  GameStates states;
  std::vector<std::string> trace;
};

// The first visit sets the intro flag, and the second Place, with that flag still set, goes from
// the pause after the entrance straight to Stealing. The defeat is followed through as well, since
// that is where the quest is completed and the experience scheduled.
TEST_F(DysangelosBearerTest, AtThreeStarsTheFirstVisitTellsAllAndTheSecondGoesStraightToTheTheft) {
  Place(3);
  WalkUp();
  ASSERT_NE(TicsUntil(S::Fighting), -1);
  Beat();
  ASSERT_NE(TicsUntil(S::Completed), -1);
  const std::vector<std::string> expected = {"Waiting",
                                             "Approach",
                                             "PreEnterSmallPause",
                                             "DysangelosEnter",
                                             "PostEnterSmallPause",
                                             "TalkGreetings",
                                             "TalkNothingHappened",
                                             "RevealsIn",
                                             "TalkStonehead",
                                             "RevealsOut",
                                             "TalkTruePower",
                                             "Stealing",
                                             "WhiteFlash",
                                             "WhiteFadeBack",
                                             "PreFightPause",
                                             "Fighting",
                                             "TalkDefeated",
                                             "ExperienceDialog",
                                             "Completed"};
  EXPECT_EQ(States(), expected);
  EXPECT_TRUE(states.xpDialogScheduled) << "the defeat's experience";
  EXPECT_TRUE(Completed(3));
  EXPECT_TRUE(ProgressFlags::GetFlag(DysangelosBearer::DYSANGELOS_BEARER_INTRO));
  EXPECT_TRUE(errors.empty()) << errors.front();

  Place(3);
  WalkUp();
  ASSERT_NE(TicsUntil(S::Stealing), -1);
  const std::vector<std::string> second = {
      "Waiting", "Approach", "PreEnterSmallPause", "DysangelosEnter", "PostEnterSmallPause", "Stealing"};
  EXPECT_EQ(States(), second);
}

TEST_F(DysangelosBearerTest, EachOfTheFourthAndFifthStarsHasItsOwnTalkOnce) {
  struct Case {
    int stars;
    std::vector<std::string> talk;
  } cases[] = {
      {4, {"PostEnterSmallPause", "TalkUnmakingYou", "Stealing"}},
      {5,
       {"PostEnterSmallPause", "TalkBelieveInLight", "TalkYourMemories", "TalkRealmOfDarkness", "Stealing"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    // The first visit has the talk of its star level, the second none. No three-star visit comes
    // before, so these talks do not depend on the intro having been seen.
    for (int visit = 0; visit < 2; ++visit) {
      Place(c.stars);
      WalkUp();
      ASSERT_NE(TicsUntil(S::Stealing), -1);
      std::vector<std::string> names = States();
      // Drops Waiting, Approach, PreEnterSmallPause and DysangelosEnter, which are the same for
      // all of these visits.
      names.erase(names.begin(), names.begin() + 4);
      const std::vector<std::string> later = {"PostEnterSmallPause", "Stealing"};
      EXPECT_EQ(names, visit == 0 ? c.talk : later);
    }
  }
}

TEST_F(DysangelosBearerTest, AtFourStarsOnlyTheFirstDefeatWarnsOfTheReturnToStone) {
  // Two full fights in a row: the first defeat goes through TalkEvolving and sets the flag, the
  // second finds it set and evolves at once.
  for (const S expected : {S::TalkEvolving, S::EvolvingToElementalist}) {
    Place(4);
    ToTheFight();
    Beat();
    EXPECT_EQ(bearer->bearerState, expected);
    EXPECT_TRUE(ProgressFlags::GetFlag(DysangelosBearer::DYSANGELOS_BEARER_RETURN_TO_STONE));
  }
}

TEST_F(DysangelosBearerTest, WithoutItsNextFormTheHandOverLogsTheTemplateAndCompletesTheRun) {
  Place(5);
  // Replaced before the fight, so the hand-over looks for a template that does not exist.
  bearer->elementalistPrefab = "Enemies/Bosses/no_such_form";
  ToTheFight();
  Beat();
  ASSERT_EQ(bearer->bearerState, S::EvolvingToElementalist);
  EXPECT_EQ(TicsUntil(S::EvolvingWhiteFlash), DysangelosBearer::EVOLVING_TICS);
  EXPECT_TRUE(bearer->IsFlashing());
  // One tic more than the flash lasts, so the hand-over at its end has surely been tried.
  for (int i = 0; i <= DysangelosBearer::EVOLVING_FLASH_TICS; ++i) Tic();
  EXPECT_TRUE(Logged("Enemies/Bosses/no_such_form")) << (errors.empty() ? "" : errors.front());
  // With no next form to beat, the run would otherwise never be completed. The flash has to end as
  // well, or the screen would stay covered.
  EXPECT_TRUE(Completed(5));
  EXPECT_FALSE(bearer->IsFlashing());
  const size_t logged = errors.size();
  Tic();
  EXPECT_EQ(errors.size(), logged) << "the hand-over is tried once";
}

TEST_F(DysangelosBearerTest, BelowThreeStarsHeCountsAsThreeAndSaysSo) {
  Place(2);
  ToTheFight();
  Beat();
  // At two stars his defeat is the three-star one, with talk and no evolving, yet the completion
  // is recorded at the run's real two stars.
  EXPECT_EQ(bearer->bearerState, S::TalkDefeated);
  ASSERT_NE(TicsUntil(S::Completed), -1);
  EXPECT_TRUE(Completed(2));
  EXPECT_TRUE(Logged("rocky_plateau")) << "the error names the quest";
}

TEST_F(DysangelosBearerTest, DeathsOutsideTheFightChangeNothing) {
  Place(3);
  ToTheFight();
  Beat();
  ASSERT_EQ(bearer->bearerState, S::TalkDefeated);
  EXPECT_FALSE(bearer->Alive());
  for (const S s : {S::TalkDefeated, S::TalkEvolving, S::EvolvingToElementalist, S::Completed}) {
    // The field is written directly, so nothing that entering a state does takes place, and only
    // the death that follows can change it.
    bearer->bearerState = s;
    Beat();
    EXPECT_EQ(bearer->bearerState, s);
  }
}

TEST_F(DysangelosBearerTest, AWakeRequestIsHeardOnlyFromTheFadeBackOn) {
  struct Case {
    S state;
    bool wakes;
  } cases[] = {{S::Waiting, false},      {S::Stealing, false},     {S::WhiteFlash, false},
               {S::WhiteFadeBack, true}, {S::PreFightPause, true}, {S::TalkDefeated, false}};
  // Only WhiteFadeBack and PreFightPause let the request through here. In the earlier states he
  // has to go on sleeping or he would fight during his own scene, and after the defeat he must not
  // rise again.
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Utf16ToUtf8(DysangelosBearer::StateName(c.state)));
    Place(3);
    bearer->bearerState = c.state;
    bearer->SetState(Enemy::State::WakingUp);
    EXPECT_EQ(bearer->CurrentState() != Enemy::State::Sleeping, c.wakes);
  }
}

TEST_F(DysangelosBearerTest, ScriptsReadHisOwnStateOutsideTheFightAndTheFoeCycleInIt) {
  Place(3);
  WalkUp();
  // WalkUp has left him in PreEnterSmallPause, which scripts read as 102, with no tic spent in it
  // yet. In the fight the same call gives the number of his Enemy::State instead.
  EXPECT_EQ(bearer->GetStateNumericRepresentation(), 102);
  EXPECT_EQ(bearer->GetStateTimeRepresentation(), 0);
  Tic();
  EXPECT_EQ(bearer->GetStateTimeRepresentation(), 1) << "a state's first tic counts 1";
  bearer->SetBearerState(S::PreFightPause);
  ASSERT_NE(TicsUntil(S::Fighting), -1);
  EXPECT_EQ(bearer->GetStateNumericRepresentation(), static_cast<int>(bearer->CurrentState()));
  EXPECT_NE(bearer->CurrentState(), Enemy::State::Sleeping) << "the fight's entry woke him";
}

TEST_F(DysangelosBearerTest, TheSuperAttackHitsForNothingThenInFull25FightingTicsLater) {
  Place(4);
  ToTheFight();
  // Through the list: the two basic attacks, then the super attack.
  std::vector<std::u16string> order;
  // Entering Attacking picks the next weapon in the list, and after the third it starts over, so
  // the fourth is the strike again.
  for (int i = 0; i < 4; ++i) {
    bearer->SetState(Enemy::State::Attacking);
    order.push_back(bearer->weapon->id);
  }
  EXPECT_EQ(order, (std::vector<std::u16string>{u"dysangelos_bearer_strike", u"dysangelos_bearer_bolt",
                                                u"super_attack", u"dysangelos_bearer_strike"}));
  // Two more entries, the bolt and then the super attack, which has to be in hand for the hit
  // below.
  bearer->SetState(Enemy::State::Attacking);
  bearer->SetState(Enemy::State::Attacking);
  ASSERT_EQ(bearer->weapon->id, u"super_attack");
  // He stands still: the countdown is the test, not his next attack.
  bearer->hostile = false;

  std::vector<Damage> taken;
  // The event is static and tells of damage to any character, so only the hero's is kept.
  auto sub = Character::OnCharacterTookDamage.SubscribeScoped([&](Character* c, const Damage& d) {
    if (c == hero) taken.push_back(d);
  });
  Damage hit;
  hit.Owner = engine::Handle<Character>(bearer);
  hit.amount = 7;
  // The first hit with the super attack is reduced to 0 and arms the countdown; the real damage
  // comes when that runs out.
  hero->InflictDamage(hit);
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].amount, 0);
  // A second hit while armed is not swallowed.
  hit.amount = 7;
  hero->InflictDamage(hit);
  EXPECT_EQ(taken.back().amount, 7);
  // 24 tics, one short of the delay. The next is the 25th and brings the hit: 10 + 3 * 4 = 22 at
  // four stars. The countdown then reads -1, which means it is no longer armed.
  for (int i = 1; i < DelayedSuperAttack::DELAY; ++i) Tic();
  EXPECT_EQ(taken.size(), 2u) << "nothing before the 25th fighting tic";
  Tic();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[2].amount, 10 + 3 * 4);
  EXPECT_TRUE(taken[2].isCritical);
  EXPECT_EQ(taken[2].type, Damage::Type::Ranged);
  EXPECT_EQ(bearer->superAttack.superAttackDamageCountdown, -1);
}

TEST_F(DysangelosBearerTest, EachAttackIsCastWithTheWeaponItChose) {
  Place(3);
  ToTheFight();
  hero->PositionX = 50;
  std::vector<std::u16string> cast;
  // The previous state is remembered so that an attack is noted once, on the tic it begins, and
  // not on each tic it lasts.
  Enemy::State last = bearer->CurrentState();
  for (int i = 0; i < 3000 && cast.size() < 3; ++i) {
    Tic();
    if (bearer->CurrentState() == Enemy::State::Attacking && last != Enemy::State::Attacking) {
      ASSERT_NE(bearer->weapon.get(), nullptr);
      // The weapon picked on entering the attack must be the one being cast, or the wrong blow
      // would go with it.
      EXPECT_TRUE(bearer->weapon->IsCasting()) << engine::Utf16ToUtf8(bearer->weapon->id);
      cast.push_back(bearer->weapon->id);
    }
    last = bearer->CurrentState();
  }
  EXPECT_EQ(cast, (std::vector<std::u16string>{u"dysangelos_bearer_strike", u"dysangelos_bearer_bolt",
                                               u"super_attack"}));
}

TEST_F(DysangelosBearerTest, AnotherWeaponHoldsTheCountdown) {
  Place(3);
  ToTheFight();
  // Armed by hand at 3, then the next attack picks a weapon other than the super attack. Ten tics
  // would have run it out more than three times over, so an unchanged 3 shows that it is held.
  bearer->superAttack.superAttackDamageCountdown = 3;
  bearer->SetState(Enemy::State::Attacking);
  ASSERT_NE(bearer->weapon->id, u"super_attack");
  for (int i = 0; i < 10; ++i) Tic();
  EXPECT_EQ(bearer->superAttack.superAttackDamageCountdown, 3);
}

TEST_F(DysangelosBearerTest, TheFlashHoldsThenFadesTowardOffWhiteOrBlackAndEndsOutsidePlay) {
  struct Case {
    bool flashSetting;
    engine::Color target;
  } cases[] = {{true, ColorConstants::offWhite}, {false, engine::Color{0, 0, 0, 1}}};
  // The screen-flash setting changes only the colour the screen goes to, off-white when on and
  // black when off; the timing checked below is the same for both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flashSetting);
    AdditionalSettings::SetIsScreenFlash(c.flashSetting);
    Place(3);
    WalkUp();
    bearer->SetBearerState(S::WhiteFlash);
    ASSERT_TRUE(bearer->IsFlashing());
    r->Clear();
    bearer->ApplyPostEffect(*r);
    const engine::Color full = Cell(10, 10).GetBackground();
    EXPECT_FLOAT_EQ(full.r, c.target.r) << "held at full";
    EXPECT_FLOAT_EQ(full.a, c.target.a);
    EXPECT_FLOAT_EQ(bearer->whiteScreenPercent(), 1);
    bearer->SetBearerState(S::WhiteFadeBack);
    // The flash moves on when the effect is applied, so this first call of the fade already takes
    // it below 1.
    bearer->ApplyPostEffect(*r);
    EXPECT_LT(bearer->whiteScreenPercent(), 1);
    states.SetState(GameStates::State::QuestScreen);
    // Leaving play does not end the flash by itself; the next time the effect is applied it sees
    // the other state and drops out.
    bearer->ApplyPostEffect(*r);
    EXPECT_FALSE(bearer->IsFlashing()) << "leaving play drops the flash";
    // Back to play, since the next case needs the bearer's scene to run again.
    states.SetState(GameStates::State::Playing);
  }
}

TEST_F(DysangelosBearerTest, AReturnVisitIsGreetedAndTheGreetingClosesByItself) {
  struct Case {
    int stars;
    int closedBy;
  } cases[] = {{6, DysangelosBearer::DEVOLVED_GREETING_TICS + 1}, {12, 6}};
  inventory->AddItem(ItemFactory::MakeItem(u"moon_stone"), 1, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    Place(c.stars);
    WalkUp();
    ASSERT_EQ(TicsUntil(S::DevolvedTalking), DysangelosBearer::SMALL_PAUSE_TICS);
    int tics = 0;
    while (bearer->bearerState == S::DevolvedTalking && tics < 400) {
      // No pointer is ever pressed in this loop, so the greeting can only close by its own count.
      Tic();
      ++tics;
    }
    EXPECT_EQ(bearer->bearerState, S::DevolvedStealing);
    // Closing is not instant: up to 30 tics are allowed for the bubble to shrink after it is
    // hidden, so at twelve stars, hidden at tic 6, the state may end from the 6th to the 36th.
    EXPECT_GE(tics, c.closedBy) << "hidden at tic " << c.closedBy << ", then it shrinks out";
    EXPECT_LE(tics, c.closedBy + 30);
    std::vector<std::string> names = States();
    EXPECT_EQ(std::count(names.begin(), names.end(), "DysangelosEnter"), 0) << "no entrance";
  }
}

}  // namespace
}  // namespace glyphrun::uitest
