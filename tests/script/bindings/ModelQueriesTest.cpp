// The game model's queries on a fixture level: the primary foe, distances in the hero's walking
// direction, the foe count, the armour's whole part and tenths, modifier texts, the per-tic
// caches and their markers, summons, and the hero's turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "abilities/Summon.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "game/level/LevelFixture.h"
#include "script/bindings/ProgramHarness.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "support/GameStatics.h"
#include "ui/DialogButton.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun::testing_bindings {
namespace {

// The queries are asked of one model over a level with a hero and hand-placed foes, modifiers and
// summons. Foe and Stack put actors and modifiers in place, and Eval turns an expression into a
// one-line program and returns its value as text. With the hero at 20 looking right, a foe's
// distance is its x minus 20, negative when it stands behind.
class ModelQueriesTest : public testing_support::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    ResetGameStatics();
    StartRun(MakeQuest("{id:field,sections:[{}]}"));
    hero->PositionX = 20;
    hero->lookDirection = Character::LookDirection::Right;
    model = std::make_shared<ZidaRaderGameModel>();
  }
  // Taken down in the reverse order of SetUp: the model goes before the level and hero it was
  // asked about.
  void TearDown() override {
    model.reset();
    ResetGameStatics();
    LevelFixture::TearDown();
  }

  // The foes get no weapon, so sleepIfNoWeapon is cleared before the level takes them; otherwise
  // being unarmed could put them to sleep. For Sleeping no state is set, and the foe stays in the
  // one it starts with.
  Enemy* Foe(int32_t x, Enemy::State state = Enemy::State::Engaging, std::u16string id = u"grunt") {
    auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Enemy>();
    foe->id = std::move(id);
    foe->PositionX = x;
    foe->sleepIfNoWeapon = false;
    level->AddCharacter(foe);
    if (state != Enemy::State::Sleeping) foe->SetState(state);
    return foe;
  }
  // The time left is `duration` minus `elapsed`. Stacking is on so that two modifiers with one id
  // can sit side by side. ElapsedTics is written last, so it holds the given value whatever Init
  // and attaching did to it.
  void Stack(Character* c, const std::u16string& id, int32_t duration, int32_t elapsed, bool positive) {
    auto* m = engine::World::Get().CreateGameObject("Modifier")->AddComponent<DebuffStatMod>();
    m->id = id;
    m->stacks = true;
    m->ticDuration = duration;
    m->isPositiveBuff = positive;
    m->Init();
    c->AddStatModifier(m);
    m->ElapsedTics = elapsed;
  }
  // Each call compiles in a new harness but shares this test's model, so anything the model keeps
  // between queries carries over.
  std::string Eval(const std::string& expression) { return ProgramHarness::Eval(expression, model); }

  std::shared_ptr<ZidaRaderGameModel> model;
};

TEST_F(ModelQueriesTest, ThePrimaryFoe) {
  Enemy* behind = Foe(15);
  Enemy* near = Foe(30, Enemy::State::Engaging, u"near");
  Foe(30, Enemy::State::Engaging, u"tie");
  Foe(24, Enemy::State::Sleeping, u"sleeper");
  Foe(40, Enemy::State::Engaging, u"far");
  // The AI's target has fallen behind: the nearest awake foe ahead, the earlier one on a tie.
  heroAI->targetEnemy = engine::Handle<Enemy>(behind);
  // Distances here are -5 for `behind`, 10 for `near` and the tie, 4 for the sleeper and 20 for
  // `far`.
  EXPECT_EQ(model->GetPrimaryFoe(), near);
  EXPECT_EQ(Eval("foe.id"), "string near");
  EXPECT_EQ(Eval("foe.distance"), "int 10");
  // The sleeping foe is never primary by search but counts.
  EXPECT_EQ(Eval("foe.count"), "int 4");
  // A negative range looks behind the hero: only the foe at -5 lies within 10. That foe is also
  // the one missing from foe.count, which gives 4 of the five.
  EXPECT_EQ(Eval("foe.GetCount(-10)"), "int 1");
  EXPECT_EQ(Eval("foe.GetCount(0)"), "int 0");
  // The limit is inclusive, as the sleeper stands at exactly 4.
  EXPECT_EQ(Eval("foe.GetCount(4)"), "int 1");
  EXPECT_EQ(Eval("foe.GetCount(\"4\")"), "error: Invalid parameters for foe.GetCount function");
  // A target ahead is primary whatever stands nearer.
  heroAI->targetEnemy = engine::Handle<Enemy>(level->enemies.back().get());
  EXPECT_EQ(Eval("foe.id"), "string far");
}

TEST_F(ModelQueriesTest, TwoWayDistancesFollowTheHerosLook) {
  // The new run replaces the one from SetUp, so the hero's place and look are set again.
  StartRun(MakeQuest("{id:both,twoWay:True,sections:[{}]}"));
  hero->PositionX = 20;
  hero->lookDirection = Character::LookDirection::Left;
  Foe(15);
  Foe(23);
  // Looking left turns the sign round: the foe at 15 is 5 ahead and the one at 23 is 3 behind. The
  // one ahead is primary although the other stands nearer.
  EXPECT_EQ(Eval("foe.distance"), "int 5");
  EXPECT_EQ(Eval("foe.GetCount(-5)"), "int 1");
  EXPECT_EQ(Eval("loc.twoWay"), "bool True");
}

TEST_F(ModelQueriesTest, ArmourAsWholePartAndTenths) {
  struct Case {
    float armor;
    const char* whole;
    const char* tenths;
  };
  // Tenths are rounded up and may carry into the whole part: 2.34 gives 2 and 4, while 2.95
  // becomes 3 and 0 rather than 2 and 10.
  for (const Case c :
       {Case{2.34f, "int 2", "int 4"}, Case{2.95f, "int 3", "int 0"}, Case{3.0f, "int 3", "int 0"}}) {
    hero->Armor = c.armor;
    hero->MaxArmor = c.armor;
    EXPECT_EQ(Eval("armor"), c.whole) << c.armor;
    EXPECT_EQ(Eval("armor.f"), c.tenths) << c.armor;
    EXPECT_EQ(Eval("maxarmor"), c.whole) << c.armor;
  }
}

TEST_F(ModelQueriesTest, ModifierTexts) {
  Enemy* foe = Foe(25);
  Stack(foe, u"haste", 40, 10, true);
  Stack(foe, u"haste", 20, 8, true);
  Stack(foe, u"weak", 50, 0, false);
  const std::string text = Eval("foe.buffs.string");
  ASSERT_GE(text.size(), 4u);
  // The text ends with the stack count and a time left: 2 hastes, and 20 - 8 = 12 from the second,
  // not 40 - 10 = 30 from the first.
  EXPECT_EQ(text.substr(text.size() - 5), ":2:12") << text;
  EXPECT_NE(text.find(":haste:"), std::string::npos) << text;
  EXPECT_EQ(Eval("foe.buffs.count"), "int 2");
  EXPECT_EQ(Eval("foe.debuffs.count"), "int 1");
  // The id is matched by part, so "ast" finds both hastes.
  EXPECT_EQ(Eval("foe.buffs.GetCount(\"ast\")"), "int 2");
  EXPECT_EQ(Eval("foe.buffs.GetTime(\"haste\")"), "int 12");
  EXPECT_EQ(Eval("foe.debuffs.GetTime(\"haste\")"), "int 0");
  EXPECT_EQ(Eval("foe.buffs.GetCount(1)"), "error: Invalid parameters for foe.buffs.GetCount function");
  // Without the `foe.` prefix the hero's own modifiers are meant, and he has none.
  EXPECT_EQ(Eval("buffs.string"), "string ");
  EXPECT_EQ(Eval("buffs.oldest"), "null");
}

// 9999 for a missing foe stays cached for the tic; -9999 and a damage of -1 are computed again.
TEST_F(ModelQueriesTest, TheCacheMarkers) {
  // One compiled program is run again and again on one model, and HandleSimulationTic is called by
  // hand, so the test decides when a tic's cached values end.
  ProgramHarness h(model);
  ASSERT_TRUE(h.Compile(">@foe.distance@ @foe.z@ @foe.damage@"));
  model->HandleSimulationTic();
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print 9999 -9999 -1"}));
  Enemy* foe = Foe(26);
  foe->PositionZ = 3;
  // Still the same tic: the distance stays at 9999 although a foe now stands 6 ahead, while z and
  // damage are worked out afresh.
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print 9999 3 0"}));
  model->HandleSimulationTic();
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print 6 3 0"}));
  // A found distance is kept for the rest of the tic.
  foe->PositionX = 30;
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print 6 3 0"}));
}

TEST_F(ModelQueriesTest, SummonsByIndex) {
  // With no summons an id is null and a state is -1, not an error.
  EXPECT_EQ(Eval("summon.GetId()"), "null");
  EXPECT_EQ(Eval("summon.GetState()"), "int -1");
  for (const char16_t* id : {u"wolf", u"hawk"}) {
    auto* summon = engine::World::Get().CreateGameObject("Summon")->AddComponent<Summon>();
    summon->id = id;
    level->summons.emplace_back(summon);
  }
  EXPECT_EQ(Eval("summon.count"), "int 2");
  EXPECT_EQ(Eval("summon.GetId(1)"), "string hawk");
  EXPECT_EQ(Eval("summon.GetId(5)"), "null");
  // An index that is no number falls back to the first summon, whereas a number past the end gives
  // null.
  EXPECT_EQ(Eval("summon.GetId(\"x\")"), "string wolf");
  EXPECT_EQ(Eval("summon.GetVar(\"speed\", 1)"), "error: Unknown variable 'speed' for summon hawk");
}

TEST_F(ModelQueriesTest, TheHerosTurnAndPace) {
  auto* hud = engine::World::Get().CreateGameObject("Abilities")->AddComponent<AbilityActivationHUD>();
  states.abilityActivationHUD = engine::Handle<AbilityActivationHUD>(hud);
  // SetDirection returns null whether or not it turns the hero, so the look is checked on the hero
  // himself. Zero leaves it as it was.
  EXPECT_EQ(Eval("player.SetDirection(0)"), "null");
  EXPECT_EQ(hero->lookDirection, Character::LookDirection::Right);
  EXPECT_EQ(Eval("player.SetDirection(-1)"), "null");
  EXPECT_EQ(hero->lookDirection, Character::LookDirection::Left);
  EXPECT_EQ(Eval("player.direction"), "int -1");
  auto* toggle = engine::World::Get().CreateGameObject("Toggle")->AddComponent<DialogButton>();
  hud->directionToggle = engine::Handle<DialogButton>(toggle);
  // A disabled toggle blocks the turn: the hero still looks left after being told to look right.
  toggle->SetDisabledState(true);
  EXPECT_EQ(Eval("player.SetDirection(1)"), "null");
  EXPECT_EQ(hero->lookDirection, Character::LookDirection::Left);
  heroAI->baseMovesPerSecondX = 4;
  // Thirty frames over 4 moves make 7.5, cut to 7. A pace of zero gives the fixed 999999 instead
  // of a division by zero.
  EXPECT_EQ(Eval("player.framesPerMove"), "int 7");
  EXPECT_EQ(Eval("player.moveX"), "int 4");
  heroAI->baseMovesPerSecondX = 0;
  EXPECT_EQ(Eval("player.framesPerMove"), "int 999999");
}

TEST_F(ModelQueriesTest, RandomNumbersStayInRange) {
  ProgramHarness h(model);
  ASSERT_TRUE(
      h.Compile("var low = 9999\nvar high = -1\nfor i = 1..2000\n  var r = rng\n  ?r < low\n    low = r\n  "
                "?r > high\n    high = r\n"
                "var f = rngf\n>@low >= 0@ @high <= 9998@ @f >= 0.0@ @f <= 1.0@"));
  EXPECT_EQ(h.Run(), (std::vector<std::string>{"Print True True True True"}));
}

}  // namespace
}  // namespace glyphrun::testing_bindings
