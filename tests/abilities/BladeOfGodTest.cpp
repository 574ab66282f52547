// The Blade of God: the 52 tics of the strike, its reach from the camera, the smites it gains
// from its own hits only, what a smite costs and deals (Fire half again, halves to even), whose
// stack counts, where the ability is offered, when its cooldown survives clearing, and the
// walking hero picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "abilities/AbilityClock.h"
#include "abilities/BladeOfGodActivatedAbility.h"
#include "abilities/BladeOfGodActivationState.h"
#include "abilities/HeroBodySpriteBladeOfGod.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "game/level/FloatingText.h"
#include "game/level/GameCamera.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

class TrialEvents : public EventController {
 public:
  bool trial = false;
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return trial && id == u"titan_trial_2";
  }
};

// Compares the four channels exactly, with no tolerance, so it suits colours copied from the
// constant and not blended ones.
bool IsMagenta(const engine::Color& c) {
  const engine::Color m = ColorConstants::magenta;
  return c.r == m.r && c.g == m.g && c.b == m.b && c.a == m.a;
}

// The defaults let a test name just the stats it cares about.
struct BladeStats {
  float damage = 10, perFoe = 1, stack = 5, smite = 3;
};

class BladeOfGodTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    // The ability types have to be registered before a template that names them is instantiated.
    RegisterAbilityComponents();
    StartRun(MakeQuest("{id:undead_crypt,seconds:600}"));
    // With the camera at 0 a foe is in reach below x 30; the tests place their foes by that unless
    // they move the camera.
    level->gameCamera().PositionX = 0;
    BladeOfGodActivationState::smiteStack.clear();
    // A smite lasts 600 tics, far longer than the 52 of a strike, so it does not run out between
    // the strike and the checks.
    WriteAsset("Mods/Smite",
               "{type:DebuffStatMod,id:smite,stacks:True,isPositiveBuff:True,cleansable:False,"
               "ticDuration:600}");
    WriteAsset("Actors/FireFoe",
               "{type:Enemy,id:fire_foe,hitpoints:100,tags:[Fire],floatingTextPrefab:Texts/Floating}");
    WriteAsset("Mods/Buff", "{type:DebuffStatMod,id:buff,isPositiveBuff:True,ticDuration:60}");
    WriteAsset("Mods/Curse", "{type:DebuffStatMod,id:curse,stacks:True,ticDuration:60}");
  }
  void TearDown() override {
    BladeOfGodActivationState::smiteStack.clear();
    // A test may leave a callback here that refers to its own locals, so it is dropped before the
    // next test.
    BladeOfGodActivatedAbility::goalStep = {};
    AbilityClock::ResetForTests();
    ModifierFixture::TearDown();
  }

  static std::string Stat(const char* id, float value) {
    return std::string("{id:") + id + ",stat:{type:Custom,baseValue:" + std::to_string(value) + "}}";
  }

  // A blade in the hero's right hand; its state is the child "Strike".
  BladeOfGodActivatedAbility* Blade(const BladeStats& s = {}, const std::string& smitePath = "Mods/Smite") {
    // The counter gives every blade its own template path, so a second blade in one test doesn't
    // overwrite the first one's template.
    const std::string path = "W/Blade" + std::to_string(++made);
    WriteAsset(path,
               "{type:BladeOfGodWeapon,id:blade_of_god,handType:LeftOrRight,cast:2,perf:8,cooldown:2,"
               "bulletPrefab:Actors/Shot,components:[{type:BladeOfGodActivatedAbility,abilityId:blade,"
               "baseActivationState:Strike,abilityStats:[" +
                   Stat("blade_activated_damage", s.damage) + "," + Stat("blade_smite_per_foe", s.perFoe) +
                   "," + Stat("blade_smite_stack", s.stack) + "," + Stat("blade_smite_damage", s.smite) +
                   "]}],children:[{name:Strike,type:BladeOfGodActivationState,smiteBuffPrefab:" + smitePath +
                   "}]}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    EXPECT_NE(obj, nullptr);
    if (!obj) return nullptr;
    weapon = obj->GetComponent<Weapon>();
    hero->EquipRight(weapon);
    auto* ability = obj->GetComponent<BladeOfGodActivatedAbility>();
    // From here on state belongs to the blade built last; a test that builds a second one no
    // longer checks the first through it. A missing ability or a state of another type gives null,
    // which the next check reports.
    state = dynamic_cast<BladeOfGodActivationState*>(ability ? ability->baseActivationState.get() : nullptr);
    EXPECT_NE(state, nullptr);
    return ability;
  }

  // Runs the activation as the game loop does; the tics it took.
  int Run(BladeOfGodActivatedAbility& ability) {
    SuperAbilityActivationState* s = ability.ActivateAbility();
    EXPECT_EQ(s, state);
    if (!s) return -1;
    s->Activate();
    int tics = 0;
    // The cap ends the loop if the state never finishes; the caller then sees 1000 instead of a
    // hanging test.
    while (!s->IsDone() && tics < 1000) {
      s->UpdateTic();
      ++tics;
    }
    return tics;
  }

  // Smites of the hero's, all kinds.
  size_t Smites() const {
    size_t n = 0;
    if (const StatModController* c = hero->statModController.get()) {
      // Counts from the hero's modifiers rather than the blade's stack, so smites from other
      // sources are included; empty handles and ended modifiers are not.
      for (const auto& h : c->statModifiers) n += h && h->id == u"smite" && !h->done ? 1 : 0;
    }
    return n;
  }

  Weapon* weapon = nullptr;
  BladeOfGodActivationState* state = nullptr;
  int made = 0;
};

TEST_F(BladeOfGodTest, TheStrikeTakes52TicsAndHitsLivingFoesBeforeTheCameraPlus30) {
  // The camera at 10 moves the reach to below x 40, so the foes at 39 and 40 stand on either side
  // of the edge.
  level->gameCamera().PositionX = 10;
  auto* blade = Blade({.damage = 10, .perFoe = 2, .stack = 10, .smite = 3});
  ASSERT_NE(blade, nullptr);
  Enemy* near = Spawn<Enemy>("Actors/Foe", 39);
  Enemy* edge = Spawn<Enemy>("Actors/Foe", 40);
  Enemy* fire = Spawn<Enemy>("Actors/FireFoe", 20);
  Enemy* dead = Spawn<Enemy>("Actors/Foe", 15);
  dead->Die(Character::DeathReason::Unknown);
  Enemy* weak = Spawn<Enemy>("Actors/Foe", 25);
  // With 5 hitpoints against a strike of 10 this foe dies, but it was hit and so still earns its
  // smites: 3 foes at 2 each make 6.
  weak->SetHitpoints(5);
  std::vector<int32_t> gained;
  auto sub =
      BladeOfGodActivationState::OnSmiteGained.SubscribeScoped([&](int32_t n) { gained.push_back(n); });
  std::vector<Character*> killed;
  auto kills = BladeOfGodActivationState::OnFoeKilledByStrike.SubscribeScoped(
      [&](Character* c) { killed.push_back(c); });

  int phaseEnter = -1, strikeAt = -1, tics = 0;
  SuperAbilityActivationState* s = blade->ActivateAbility();
  ASSERT_EQ(s, state);
  s->Activate();
  EXPECT_EQ(weapon->CurrentState(), Weapon::State::Performing);
  EXPECT_EQ(weapon->StateElapsedTics(), 0);
  while (!s->IsDone() && tics < 100) {
    // Read before each tic, so that the drop in hitpoints can be pinned to the tic that caused it.
    const int32_t before = near->Hitpoints();
    s->UpdateTic();
    ++tics;
    if (tics <= 7) {
      EXPECT_EQ(weapon->StateElapsedTics(), tics) << "the blade shows frame " << tics;
    }
    // The test for a negative value keeps the first tic of the phase; later tics in the same phase
    // don't overwrite it.
    if (phaseEnter < 0 && s->currentState == &BladeOfGodActivationState::BladeState::PallasEnter)
      phaseEnter = tics;
    if (strikeAt < 0 && near->Hitpoints() != before) strikeAt = tics;
  }
  EXPECT_EQ(tics, 52);
  EXPECT_EQ(phaseEnter, 12);
  EXPECT_EQ(strikeAt, 42);
  EXPECT_EQ(near->Hitpoints(), 90);
  EXPECT_EQ(edge->Hitpoints(), 100) << "x 40 is not before 10 + 30";
  // 100 less twice the 10 of the strike.
  EXPECT_EQ(fire->Hitpoints(), 80) << "Fire takes the strike twice";
  EXPECT_FALSE(weak->Alive());
  EXPECT_EQ(killed, std::vector<Character*>{weak});
  EXPECT_EQ(state->validDamageObjects.size(), 3u) << "the dead foe is left out";
  EXPECT_EQ(Smites(), 6u) << "two for each of the three foes hit";
  EXPECT_EQ(BladeOfGodActivationState::smiteStack.size(), 6u);
  EXPECT_EQ(state->GetSmiteCount(), 6);
  EXPECT_EQ(gained, std::vector<int32_t>{6}) << "reported once, as the strike ends";

  std::vector<engine::Color> colours;
  std::vector<std::u16string> texts;
  for (const auto& entry : level->asciiObjects) {
    // Entries that are no longer live are passed over before their object is looked at.
    if (!entry.Live()) continue;
    if (auto* text = dynamic_cast<FloatingText*>(entry.object)) {
      texts.push_back(text->message.Value());
      colours.push_back(text->message.color);
    }
  }
  // Stops the test if the count is wrong, since the checks below index into both lists.
  ASSERT_EQ(texts.size(), 3u);
  // From the last foe to the first: the weak one, the Fire one, the near one.
  EXPECT_EQ(texts[0], u"\u202210\u2022");
  EXPECT_TRUE(IsMagenta(colours[0])) << "the foe the strike killed";
  EXPECT_EQ(texts[1], u"\u202220\u2022");
  EXPECT_FALSE(IsMagenta(colours[1]));
}

TEST_F(BladeOfGodTest, OnlyTheStrikesOwnDamagesGainSmitesAndANewStrikeEndsTheOldOnes) {
  auto* blade = Blade({.damage = 4, .perFoe = 1, .stack = 10, .smite = 3});
  ASSERT_NE(blade, nullptr);
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 5);
  // This hit copies the strike's amount, type and tag but is not one of the objects in
  // validDamageObjects, and membership there is what earns a smite.
  Damage lookalike = Hit(hero, 4);
  lookalike.type = Damage::Type::Super;
  lookalike.tags.push_back(u"blade_of_god");
  foe->InflictDamage(lookalike);
  EXPECT_EQ(Smites(), 0u) << "the same kind of hit, but not one of the strike's";

  ASSERT_EQ(Run(*blade), 52);
  ASSERT_EQ(Smites(), 1u);
  // Held as a handle because the next strike may end the smite or destroy it altogether; the later
  // check accepts either.
  const engine::Handle<DebuffStatMod> first = BladeOfGodActivationState::smiteStack.front();
  // Inflicting the listed damage object again earns a second smite, which shows that the list, not
  // the moment of the strike, decides.
  foe->InflictDamage(*state->validDamageObjects.front());
  EXPECT_EQ(Smites(), 2u) << "a damage of the strike still counts while it is listed";

  ASSERT_EQ(Run(*blade), 52);
  EXPECT_TRUE(!first || first->done) << "the second activation ended the first one's smites";
  EXPECT_EQ(Smites(), 1u);
  EXPECT_EQ(BladeOfGodActivationState::smiteStack.size(), 1u);

  // The new foe stands at 60, past the reach of 30, and the old one is killed, so the strike hits
  // nobody but still ends the smites of the one before.
  Spawn<Enemy>("Actors/Foe", 60);
  foe->Die(Character::DeathReason::Unknown);
  ASSERT_EQ(Run(*blade), 52) << "a strike with nobody in reach runs its full length";
  EXPECT_EQ(Smites(), 0u);
}

TEST_F(BladeOfGodTest, ADebuffOnAFoeSpendsOneSmiteForItsDamageFireHalfAgainToEven) {
  struct Case {
    float smite;
    bool fire;
    int32_t dealt;
  } cases[] = {{5, true, 8}, {3, true, 4}, {1, true, 2}, {5, false, 5}, {2.9f, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.smite << (c.fire ? " fire" : ""));
    auto* blade = Blade({.damage = 1, .perFoe = 2, .stack = 10, .smite = c.smite});
    ASSERT_NE(blade, nullptr);
    Enemy* struck = Spawn<Enemy>("Actors/Foe", 2);
    ASSERT_EQ(Run(*blade), 52);
    // The struck foe has served to earn two smites; killing it, and the target at the end, leaves
    // the next case one living foe in reach and so two smites again.
    struck->Die(Character::DeathReason::Unknown);
    ASSERT_EQ(state->GetSmiteCount(), 2);
    Enemy* target = Spawn<Enemy>(c.fire ? "Actors/FireFoe" : "Actors/Foe", 3);
    std::vector<int32_t> reported;
    auto sub = BladeOfGodActivationState::OnSmiteDamage.SubscribeScoped(
        [&](int32_t bonus, const Damage& d, int32_t before, Character*) {
          // The order matters to the comparison below: the smite's damage before the Fire bonus,
          // the damage dealt, and the hitpoints before it.
          reported.push_back(bonus);
          reported.push_back(d.amount);
          reported.push_back(before);
        });
    AttachTemplate(*target, "Mods/Curse");
    EXPECT_EQ(target->Hitpoints(), 100 - c.dealt);
    EXPECT_EQ(state->GetSmiteCount(), 1) << "one smite spent";
    EXPECT_EQ(reported, (std::vector<int32_t>{static_cast<int32_t>(c.smite), c.dealt, 100}));
    ASSERT_FALSE(FloatingTexts().empty());
    EXPECT_EQ(FloatingTexts().back(), u"\u2022" + engine::Utf8ToUtf16(std::to_string(c.dealt)) + u"\u2022");

    AttachTemplate(*target, "Mods/Buff");
    AttachTemplate(*hero, "Mods/Curse");
    EXPECT_EQ(state->GetSmiteCount(), 1) << "neither a buff on a foe nor a debuff on the hero spends one";
    // Spends the second smite, so the next curse finds none and must leave the hitpoints alone.
    AttachTemplate(*target, "Mods/Curse");
    EXPECT_EQ(state->GetSmiteCount(), 0);
    const int32_t left = target->Hitpoints();
    AttachTemplate(*target, "Mods/Curse");
    EXPECT_EQ(target->Hitpoints(), left) << "no smite, no damage";
    hero->Cleanse();
    target->Die(Character::DeathReason::Unknown);
  }
}

TEST_F(BladeOfGodTest, AnotherItemsSmiteAtTheHeadOfTheStackHidesTheBlades) {
  auto* blade = Blade({.damage = 1, .perFoe = 1, .stack = 10, .smite = 4});
  ASSERT_NE(blade, nullptr);
  // Attached before the strike so that it takes the head of the stack. The strike does not end it,
  // which is why two smites are counted afterwards: this one and the blade's.
  auto* foreign = AttachTemplate<DebuffStatMod>(*hero, "Mods/Smite");
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(state->GetSmiteCount(), 0);
  Spawn<Enemy>("Actors/Foe", 2);
  ASSERT_EQ(Run(*blade), 52);
  EXPECT_EQ(Smites(), 2u);
  EXPECT_EQ(state->GetSmiteCount(), 0) << "the first member of the stack is not the blade's";
  Enemy* target = Spawn<Enemy>("Actors/Foe", 3);
  AttachTemplate(*target, "Mods/Curse");
  EXPECT_EQ(target->Hitpoints(), 100);
  // Once the foreign smite ends, the blade's own moves to the head and is counted again.
  foreign->End();
  EXPECT_EQ(state->GetSmiteCount(), 1);
}

TEST_F(BladeOfGodTest, AFullStackRefreshesAndAMissingTemplateOrADeadHeroGivesNone) {
  // One foe would give 3 smites, but the stack holds 2.
  auto* blade = Blade({.damage = 1, .perFoe = 3, .stack = 2, .smite = 1});
  ASSERT_NE(blade, nullptr);
  Spawn<Enemy>("Actors/Foe", 2);
  ASSERT_EQ(Run(*blade), 52);
  EXPECT_EQ(Smites(), 2u) << "at most blade_smite_stack";
  EXPECT_EQ(state->GetSmiteCount(), 2);

  // The second blade names a template that doesn't exist. Its strike still runs in full and clears
  // the earlier smites, but adds none and logs the failure.
  auto* broken = Blade({.damage = 1, .perFoe = 1, .stack = 2, .smite = 1}, "Mods/Missing");
  ASSERT_NE(broken, nullptr);
  ASSERT_EQ(Run(*broken), 52);
  EXPECT_TRUE(BladeOfGodActivationState::smiteStack.empty()) << "the new strike spent the old smites";
  EXPECT_EQ(Smites(), 0u);
  bool logged = false;
  // Other errors may be logged as well, so the whole list is searched for a message that begins
  // with this text.
  for (const std::string& e : errors)
    logged |= e.find("Could not instantiate buff Mods/Missing for super ability") == 0;
  EXPECT_TRUE(logged);

  // With the hero at 0 hitpoints even a template that exists gives no buff.
  hero->SetHitpoints(0);
  EXPECT_EQ(state->AddBuff("Mods/Smite"), nullptr);
}

TEST_F(BladeOfGodTest, TheAbilityIsOfferedOutsideTheForbiddenQuestsAndItsClockHoldsOnlyInTheTrialAtStep3) {
  auto* blade = Blade();
  ASSERT_NE(blade, nullptr);
  struct Place {
    const char* quest;
    bool offered;
  } places[] = {{"undead_crypt", true},
                {"undead_crypt_boss_2", false},
                {"wildride_1", false},
                {"titanic_accord", false},
                {"temple", true}};
  for (const Place& p : places) {
    StartRun(MakeQuest(std::string("{id:") + p.quest + ",seconds:600}"));
    EXPECT_EQ(blade->IsAvailable(), p.offered) << p.quest;
  }
  // The loop above ends on a quest where the ability is offered, and that answer is expected to
  // remain; a different last row would change this check.
  level->questData.reset();
  EXPECT_TRUE(blade->IsAvailable()) << "the last answer stands without a quest record";

  auto* events = engine::World::Get().CreateGameObject("Events")->AddComponent<TrialEvents>();
  struct Case {
    bool trial;
    int32_t step;
    bool held;
  } cases[] = {{true, 3, true}, {true, 2, false}, {false, 3, false}};
  for (const Case& c : cases) {
    events->trial = c.trial;
    // The callback refers to the loop's current case, so each pass replaces it and it is emptied
    // after the loop.
    BladeOfGodActivatedAbility::goalStep = [&c] { return c.step; };
    (void)blade->ActivateAbility();
    EXPECT_EQ(blade->clock->cannotBeCleared, c.held) << c.trial << " " << c.step;
    AbilityClock::ClearAll();
    // IsWaiting means ready here: true once the clock could be cleared, false while the held clock
    // goes on running.
    EXPECT_EQ(blade->IsWaiting(), !c.held);
  }
  BladeOfGodActivatedAbility::goalStep = {};
  events->trial = true;
  (void)blade->ActivateAbility();
  EXPECT_FALSE(blade->clock->cannotBeCleared) << "no goals, no step 3";
}

TEST_F(BladeOfGodTest, TheWalkingPictureStepsPerCellAndRestsAfterASecond) {
  AsciiRenderProcedural* r = MakeGrid();
  // The grid installs the fake clock.
  auto& clock = const_cast<engine::FakeClock&>(dynamic_cast<const engine::FakeClock&>(engine::Clock::Get()));
  WriteAsset("S/Walk", "{type:HeroBodySpriteBladeOfGod}");
  auto* sprite = engine::Templates::Instantiate("S/Walk")->GetComponent<HeroBodySpriteBladeOfGod>();
  ASSERT_NE(sprite, nullptr);
  // The %% lines part the text into three pages, so the index wraps after 2: four steps give 1, 2,
  // 0, 1.
  sprite->Load(u"a\n%%\nb\n%%\nc");
  ASSERT_EQ(sprite->FrameCount(), 3);
  hero->PositionX = 0;
  auto frameAfterDraw = [&] {
    sprite->Draw(*r, 0, 0);
    return sprite->GetFrameIndex();
  };
  EXPECT_EQ(frameAfterDraw(), 0);
  for (int expected : {1, 2, 0, 1}) {
    ++hero->PositionX;
    EXPECT_EQ(frameAfterDraw(), expected);
  }
  clock.SetRealtime(clock.RealtimeSinceStartup() + 0.9);
  EXPECT_EQ(frameAfterDraw(), 1) << "still within the second";
  // Now 1.4 seconds have passed since the last step, enough to rest, but the pause holds the page.
  // The flag is static and has to be set back; a failed EXPECT, unlike an ASSERT, lets the test go
  // on to do that.
  AsciiAnimation::gameplayPaused = true;
  clock.SetRealtime(clock.RealtimeSinceStartup() + 0.5);
  EXPECT_EQ(frameAfterDraw(), 1) << "held while play is paused";
  AsciiAnimation::gameplayPaused = false;
  // No more time passes before this draw; lifting the pause is enough for the rest page to appear.
  EXPECT_EQ(frameAfterDraw(), 0);
  sprite->SetFrameIndex(2);
  sprite->Draw(*r, 0, 0, ColorConstants::white);
  EXPECT_EQ(sprite->GetFrameIndex(), 0) << "every draw picks the page itself";
}

}  // namespace
}  // namespace glyphrun
