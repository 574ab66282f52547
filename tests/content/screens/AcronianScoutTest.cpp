// The Acronian scout from its shipped template: a death ignored while it waits or speaks and
// turned into its farewell in the fight, the sixth attack the super one and the seventh plain, the
// push of the super cast to nine columns, the closing line by the player's name, its walk back
// during a line, and nothing at all while the game is paused.
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/AcronianScout.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/NPCDialogBubble.h"
#include "foundation/HeroSettings.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = AcronianScout::ScoutState;

// Tests the scout's scene and fight by putting it into a chosen state and watching what a call or
// a run of tics does. Writing currentScoutState jumps into the middle of the scene, while
// SetScoutState is used where entering the state matters, since that puts up the line. The fixture
// supplies the hero, level and GameStates around it. This column is where the scout is placed and
// the home it walks back to.
constexpr int SCOUT_X = 60;

class AcronianScoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterGameComponents();
    RegisterContentComponents();
    LoadEnglish();
    hero = Make<Hero>("Hero");
    states.hero = engine::Handle<Hero>(hero);
    level = Make<Level>("Level");
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
    states.SetState(GameStates::State::Playing);
    Frame();
    scout = FromTemplate<AcronianScout>("Enemies/acronian_scout");
    // Placed before the frame and Init, so the scout starts out at the home column it later
    // returns to.
    scout->PositionX = SCOUT_X;
    scout->PositionZ = 13;
    Frame();
    scout->Init();
    hero->PositionX = SCOUT_X - 40;
    hero->PositionZ = 13;
    errors.clear();
  }
  void TearDown() override {
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // The scout's tic is called by hand after a frame of a thirtieth of a second, so a test decides
  // how many tics pass.
  void Tic() {
    Pointer(0, 0, Phase::None);
    Frame(1.0f / 30);
    scout->UpdateTic();
  }
  // Wrapped lines are joined with a space, so a phrase is found even where the bubble breaks it
  // between words.
  std::u16string Said() const {
    std::u16string text;
    for (const std::u16string& line : scout->dialogBubble->textBox.lines()) text += line + u" ";
    return text;
  }

  Hero* hero = nullptr;
  Level* level = nullptr;
  AcronianScout* scout = nullptr;
  GameStates states;
};

TEST_F(AcronianScoutTest, ADeathWhileItWaitsOrSpeaksIsIgnoredAndInTheFightStartsTheFarewell) {
  ASSERT_EQ(scout->attacksUntilSuperAttack, 5);
  for (const S state : {S::Waiting, S::Intro1, S::Intro3, S::Outro2}) {
    scout->currentScoutState = state;
    scout->Die(Character::DeathReason::Custom, nullptr);
    EXPECT_TRUE(scout->Alive()) << engine::Utf16ToUtf8(AcronianScout::StateName(state));
    EXPECT_EQ(scout->currentScoutState, state);
  }
  scout->currentScoutState = S::Attacking;
  // Even at 0 hitpoints the fight ends in the farewell, which puts them back to 1 so that the
  // scout lives on to speak.
  scout->SetHitpoints(0);
  scout->Die(Character::DeathReason::Custom, nullptr);
  EXPECT_TRUE(scout->Alive());
  EXPECT_EQ(scout->currentScoutState, S::Outro1);
  EXPECT_EQ(scout->Hitpoints(), 1);
  EXPECT_NE(Said().find(u"Enough!"), std::u16string::npos);
}

TEST_F(AcronianScoutTest, TheSixthAttackIsTheSuperAttackAndTheSeventhIsPlain) {
  scout->currentScoutState = S::Attacking;
  Weapon* plain = scout->weapon.get();
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(scout->superAttackWeapon.get(), nullptr);
  std::vector<bool> super;
  for (int attack = 1; attack <= 7; ++attack) {
    // Each attack starts from the foe's engaging state and ends with the attack-ended event.
    scout->SetState(Enemy::State::Engaging);
    super.push_back(scout->SuperAttackFitted());
    // The weapon is read after SetState, so the event names the one this attack used, super or
    // plain.
    Character::FireAttackEnded(scout, hero, scout->weapon.get());
  }
  // The counter of 5 gives five plain attacks before the super one, and then starts over.
  EXPECT_EQ(super, (std::vector<bool>{false, false, false, false, false, true, false}));
  EXPECT_EQ(scout->weapon.get(), plain);
  EXPECT_EQ(scout->attackCastSprite.get(), scout->defaultAttackCast.get());
}

TEST_F(AcronianScoutTest, TheSuperCastPushesTheHeroEveryOtherTicUntilNineColumnsLeft) {
  scout->currentScoutState = S::Attacking;
  scout->SetupSuperAttackWeapon();
  hero->PositionX = SCOUT_X - 3;
  // The qualified name calls Enemy's SetState without virtual dispatch, so no step of the scout's
  // own can change the weapon just fitted.
  scout->Enemy::SetState(Enemy::State::Attacking);
  ASSERT_TRUE(scout->SuperAttackFitted());
  scout->weapon->Attack(hero, true);
  std::vector<int> movedAt;
  int x = hero->PositionX;
  for (int tic = 1; tic <= 40; ++tic) {
    Tic();
    if (hero->PositionX != x) movedAt.push_back(scout->stateElapsedTics);
    x = hero->PositionX;
  }
  // Six pushes of one column take the hero from a distance of 3 to 9. The loop runs to 40, so a
  // push after 22 would show up as an extra entry.
  EXPECT_EQ(movedAt, (std::vector<int>{12, 14, 16, 18, 20, 22}));
  EXPECT_EQ(hero->PositionX, SCOUT_X - 9);
}

TEST_F(AcronianScoutTest, TheClosingLineNamesThePlayer) {
  // Set before the state change, because entering the state fills the name into the line.
  HeroSettings::name = u"Ada";
  scout->currentScoutState = S::Outro2;
  scout->SetScoutState(S::Outro3);
  EXPECT_NE(Said().find(u"Farewell, Ada."), std::u16string::npos) << engine::Utf16ToUtf8(Said());
  EXPECT_EQ(Said().find(u"{0}"), std::u16string::npos);
}

TEST_F(AcronianScoutTest, DuringALineItWalksBackOneColumnEveryThreeTicsAndPausedNothingMoves) {
  scout->SetScoutState(S::Intro2);
  // Four columns at three tics each take 12 tics; the other 8 of the 20 show that it stops at
  // home.
  scout->PositionX = SCOUT_X + 4;
  states.SetState(GameStates::State::PlayPaused);
  for (int i = 0; i < 30; ++i) Tic();
  EXPECT_EQ(scout->elapsedScoutTics, 0);
  EXPECT_EQ(scout->PositionX, SCOUT_X + 4);
  states.SetState(GameStates::State::Playing);
  std::vector<int> steps;
  for (int tic = 1; tic <= 20; ++tic) {
    const int before = scout->PositionX;
    Tic();
    if (scout->PositionX != before) steps.push_back(tic);
  }
  EXPECT_EQ(steps, (std::vector<int>{3, 6, 9, 12}));
  EXPECT_EQ(scout->PositionX, SCOUT_X);
  EXPECT_EQ(scout->mySprite.get(), scout->idleSprite.get()) << "home, it stands";
}

}  // namespace
}  // namespace glyphrun::uitest
