// The elementalist from his shipped template: his states below and from the fifth star, what
// each element's hit does to the hero and what a countering hero does to him, the fire arm an
// unmaking hero burns off, the silence once he is beaten, and the hand-over that finds no form.
#include <deque>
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
#include "content/screens/DysangelosElementalist.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using S = DysangelosElementalist::ElementalistState;
using E = ItemData::Element;
using BubbleState = NPCDialogBubble::NPCDialogState;

// Two records share one id, a plain one and a sequel to itself. Place looks this id up at 4 and at
// 5 stars and expects a quest both times, though neither record names those difficulties.
constexpr std::u16string_view QUESTS =
    u"{quests:[{id:rocky_plateau,sections:[{}]},{id:rocky_plateau,sequel:rocky_plateau,level:1,procGenLevel:"
    u"12}]}";
constexpr const char* POISON = "dysangelos_elementalist_poison";

// The shipped list's order: which draw picks which element.
int AttackOf(E e) {
  // The numbers must match the order of the attack list in the shipped template, because Cast
  // queues them as draws. Ice takes the default, so an element that has no attack, such as Stone,
  // would also come back as 4.
  switch (e) {
    case E::Vigor:
      return 0;
    case E::Poison:
      return 1;
    case E::Fire:
      return 2;
    case E::AEther:
      return 3;
    default:
      return 4;
  }
}

// Answers each Next(n) with the next queued index.
class PickedRandom : public engine::IRandom {
 public:
  // Draws are used up from the front. Once the queue is empty a draw gives 0, which is the vigour
  // attack in AttackOf's order.
  std::deque<int> picks;
  int Next() override { return 0; }
  // The bound is ignored, so a queued index must already fit the list that is drawn from.
  int Next(int /*maxExclusive*/) override {
    if (picks.empty()) return 0;
    const int pick = picks.front();
    picks.pop_front();
    return pick;
  }
  // The ranged draw and the double below are constants and leave the queue alone, so other rolls
  // can't use up a pick meant for an attack.
  int Next(int minInclusive, int /*maxExclusive*/) override { return minInclusive; }
  double NextDouble() override { return 0.99; }
  void NextBytes(std::span<std::uint8_t> /*buffer*/) override {}
};

class DysangelosElementalistTest : public UiTest {
 protected:
  // Components are registered before any template is built, and the GameStates singleton is set
  // before its state changes. The hero gets 1000 hit points so that the small hits of these tests
  // leave him standing.
  void SetUp() override {
    UiTest::SetUp();
    RegisterActorComponents();
    RegisterContentComponents();
    LoadEnglish();
    auto random = std::make_unique<PickedRandom>();
    // The raw pointer is taken before the move, since Level owns the generator afterwards. It may
    // be used only until TearDown replaces the generator.
    picks = random.get();
    Level::SetRNG(std::move(random));
    inventory = Make<Inventory>("Inventory");
    quests = Make<QuestController>("Quests");
    hero = Make<Hero>("Hero");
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
    // Damage is sorted by comparing pointers at the time of the event. The boss pointer is null
    // until Place runs and changes with each Place, so hits on an earlier boss are no longer
    // recorded.
    tookSub = Character::OnCharacterTookDamage.SubscribeScoped([this](Character* c, const Damage& d) {
      if (c == hero) heroTook.push_back(d);
      if (c == boss) bossTook.push_back(d);
    });
    // Cleared last, so that messages logged during the set-up don't count in tests that expect no
    // errors.
    errors.clear();
  }
  void TearDown() override {
    // The handler captures this fixture, and the singleton below points at its member, so both are
    // undone before the fixture goes away.
    tookSub.Unsubscribe();
    Level::SetRNG(nullptr);
    GameStates::SetSingleton(nullptr);
    UiTest::TearDown();
  }
  // The form as the bearer leaves it: at his place, at the run's star level, initialised.
  DysangelosElementalist* Place(int stars, int level = -1) {
    // The star count chooses the quest, and with it whether he evolves when beaten. The level set
    // further down is separate: it follows the stars unless a case passes its own, and 0 is a
    // valid level because only negative values mean none.
    states.parentQuest = quests->GetQuestByIdAndDifficulty(u"rocky_plateau", stars);
    EXPECT_NE(states.parentQuest, nullptr) << stars;
    // Emptied before the form is built, so the trace starts with this boss's first state.
    trace.clear();
    boss = FromTemplate<DysangelosElementalist>("Enemies/Bosses/dysangelos_elementalist");
    boss->PositionX = 60;
    boss->PositionZ = 10;
    boss->SetLevel(level < 0 ? stars : level);
    hero->PositionX = 42;
    hero->PositionZ = 10;
    // Init comes after place, level and hero position are set, so it can rely on all of them.
    boss->Init();
    Frame();
    return boss;
  }
  // The order is frame, pointer, then his tic, so a tap is in place when he reads it. The tic
  // counter of the game state is advanced by hand here.
  void Tic(Phase pointer = Phase::None) {
    Frame();
    Pointer(0, 0, pointer);
    boss->UpdateTic();
    ++states.stateElapsedTics;
  }
  // Tics until he is in `s`, tapping each typed line away; -1 after 3000.
  int TicsUntil(S s) {
    // The state is checked after the tic, so the smallest answer is 1, even if he was in that
    // state already. The limit turns a stuck scene into a failed expectation instead of an endless
    // loop.
    for (int i = 1; i <= 3000; ++i) {
      const NPCDialogBubble* bubble = boss->dialogBubble.get();
      Tic(bubble && bubble->npcDialogState() == BubbleState::WaitingForSkip ? Phase::Down : Phase::None);
      if (boss->elementalistState == s) return i;
    }
    return -1;
  }
  std::vector<std::string> States() const {
    std::vector<std::string> names;
    for (const std::string& line : trace) {
      // Cuts the fixed prefix by its length and keeps the word up to the next space, so a line
      // starting "scene DysangelosElementalist Fighting " gives "Fighting". The prefix isn't
      // compared, so the trace must hold only his lines.
      const size_t from = std::string("scene DysangelosElementalist ").size();
      names.push_back(line.substr(from, line.find(' ', from) - from));
    }
    return names;
  }
  // A failed ASSERT leaves only this helper, and the calling test carries on. The same holds for
  // Cast.
  void ToTheFight() { ASSERT_NE(TicsUntil(S::Fighting), -1); }
  // Kills him directly instead of through damage, so the result doesn't depend on his hit points,
  // his level or the hero's weapon.
  void Beat() { boss->Die(Character::DeathReason::DamageTaken, nullptr); }
  // His next attack is the one of the element.
  void Cast(E e) {
    // The pick is queued first because entering the attack state draws it. The check on the
    // element catches an order in AttackOf that differs from the template, or a pick left over
    // from before.
    picks->picks.push_back(AttackOf(e));
    boss->SetState(Enemy::State::Attacking);
    ASSERT_EQ(boss->currentElement, e);
  }
  // A weapon of the element in the hero's right hand.
  void Wield(E e) {
    auto* w = Make<Weapon>("Held");
    w->id = u"held";
    w->element = e;
    hero->SetRightHand(w);
  }
  // A hit of `amount` on the hero by a shot of his current weapon.
  Damage HitHero(int32_t amount) {
    Bullet* shot = Make<Bullet>("Shot");
    // The shot carries the weapon he holds now, so Cast has to come first for the hit to have the
    // wanted element.
    shot->SetWeapon(boss->weapon.get());
    Damage d;
    d.Owner = engine::Handle<Character>(boss);
    d.bullet = engine::Handle<Bullet>(shot);
    d.amount = amount;
    const size_t before = heroTook.size();
    hero->InflictDamage(d);
    // Returns the damage as the event reported it, after any change made on the way. If no event
    // came, the damage is returned as it was sent, so an unchanged amount alone doesn't prove that
    // the hit landed.
    return heroTook.size() > before ? heroTook.back() : d;
  }
  // A hit of `amount` on him by a shot of the hero's right hand.
  Damage HitBoss(int32_t amount) {
    Bullet* shot = Make<Bullet>("Shot");
    // The element that may counter him comes from this weapon, so Wield is called before this
    // helper when a counter is tested.
    shot->SetWeapon(hero->RightHand());
    Damage d;
    d.Owner = engine::Handle<Character>(hero);
    d.bullet = engine::Handle<Bullet>(shot);
    d.amount = amount;
    const size_t before = bossTook.size();
    boss->InflictDamage(d);
    return bossTook.size() > before ? bossTook.back() : d;
  }
  [[nodiscard]] size_t Stacks(const Character& c, const char* id) const {
    const StatModController* controller = c.statModController.get();
    // A missing controller, a missing entry and a null list all count as no stacks.
    if (!controller) return 0;
    const auto it = controller->statModifierDict.find(engine::Utf8ToUtf16(id));
    return it == controller->statModifierDict.end() || !it->second ? 0 : it->second->size();
  }
  [[nodiscard]] const StatModifier* First(const Character& c, const char* id) const {
    const StatModController* controller = c.statModController.get();
    if (!controller) return nullptr;
    const auto it = controller->statModifierDict.find(engine::Utf8ToUtf16(id));
    // The pointer is borrowed from the controller's list, so it shouldn't be read again after a
    // cleanse or anything else that removes modifiers.
    return it == controller->statModifierDict.end() || !it->second || it->second->empty()
               ? nullptr
               : it->second->front().get();
  }
  [[nodiscard]] bool Completed(int stars) const {
    return quests->HasCompletedAtDifficulty(u"rocky_plateau", stars);
  }
  bool Logged(std::string_view text) const {
    // Matches any part of any logged message, so tests can look for a path or a phrase without
    // knowing the full wording.
    for (const std::string& e : errors)
      if (e.find(text) != std::string::npos) return true;
    return false;
  }

  PickedRandom* picks = nullptr;
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
  Hero* hero = nullptr;
  DysangelosElementalist* boss = nullptr;
  GameStates states;
  std::vector<std::string> trace;
  std::vector<Damage> heroTook, bossTook;
  engine::ScopedSubscription tookSub;
};

TEST_F(DysangelosElementalistTest, BelowTheFifthStarHeFightsTalksAndTheRunCompletes) {
  Place(4);
  EXPECT_TRUE(boss->IsFlashing()) << "he comes out of the bearer's flash";
  EXPECT_EQ(TicsUntil(S::PreFightPause), DysangelosElementalist::FADE_BACK_TICS + 1);
  EXPECT_TRUE(boss->EyeOpen()) << "the eye opens on the fade-back's 30th tic";
  EXPECT_EQ(TicsUntil(S::Fighting), DysangelosElementalist::PRE_FIGHT_TICS);
  EXPECT_TRUE(boss->Alive());
  Beat();
  EXPECT_FALSE(boss->Alive());
  // The typed lines of the talk are tapped away inside TicsUntil. Without the taps he would wait
  // on the first finished line.
  ASSERT_NE(TicsUntil(S::Completed), -1);
  const std::vector<std::string> expected = {"WhiteFadeBack", "PreFightPause",    "Fighting",
                                             "TalkDefeated",  "ExperienceDialog", "Completed"};
  // The whole list is compared, so an extra state, such as one of the evolving ones, fails the
  // test as surely as a missing one.
  EXPECT_EQ(States(), expected);
  EXPECT_TRUE(states.xpDialogScheduled);
  EXPECT_TRUE(Completed(4));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DysangelosElementalistTest, FromTheFifthStarHeEvolvesAndWithoutTheNextFormTheRunCompletes) {
  Place(5);
  // The path of the next form is replaced by one that has no template. The run must still
  // complete, or the player would be stuck after the flash.
  boss->perfectedPrefab = "Enemies/Bosses/no_such_form";
  ToTheFight();
  Beat();
  ASSERT_EQ(boss->elementalistState, S::EvolvingToPerfected);
  Beat();
  EXPECT_EQ(boss->elementalistState, S::EvolvingToPerfected) << "a second death changes nothing";
  EXPECT_EQ(TicsUntil(S::EvolvingWhiteFlash), DysangelosElementalist::EVOLVING_TICS);
  EXPECT_TRUE(boss->IsFlashing());
  // The loop includes its upper bound, so it runs one tic more than the constant. That last tic
  // makes the hand-over happen.
  for (int i = 0; i <= DysangelosElementalist::EVOLVING_FLASH_TICS; ++i) Tic();
  EXPECT_FLOAT_EQ(boss->whiteScreenPercent(), 1) << "held at full until the hand-over";
  EXPECT_TRUE(Logged("Enemies/Bosses/no_such_form")) << (errors.empty() ? "" : errors.front());
  EXPECT_TRUE(Completed(5));
  EXPECT_FALSE(boss->IsFlashing());
  const size_t logged = errors.size();
  Tic();
  EXPECT_EQ(errors.size(), logged) << "the hand-over is tried once";
}

TEST_F(DysangelosElementalistTest, EachAttackNamesItsElementInHisTagsAndOnHisEye) {
  Place(4);
  ToTheFight();
  // Fetched once before the loop, so the checks below also require that he keeps the same eye
  // sprite and changes only its replacement.
  const AsciiSprite* eye = boss->eyeAnm ? boss->eyeAnm->Sprite.get() : nullptr;
  ASSERT_NE(eye, nullptr);
  for (const E e : {E::Fire, E::AEther, E::Ice, E::Poison, E::Vigor}) {
    SCOPED_TRACE(static_cast<int>(e));
    Cast(e);
    EXPECT_EQ(boss->GetElement(), e);
    EXPECT_EQ(boss->tags[2], EnumToName(e));
    ASSERT_TRUE(eye->stringReplacements && !eye->stringReplacements->empty());
    EXPECT_EQ(eye->stringReplacements->front().replaceWith, std::u16string(1, ItemData::CharForElement(e)));
    EXPECT_EQ(boss->weapon->element, e);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DysangelosElementalistTest, AFireHeroAgainstIceIsNotChilledAndHitsTwiceAsHardCritically) {
  Place(4);
  ToTheFight();
  Cast(E::Ice);
  HitHero(3);
  const StatModifier* chill = First(*hero, "debuff_chill");
  ASSERT_NE(chill, nullptr) << "a hero without fire is chilled";
  // At level 4 this is 660 + 240 = 900 tics.
  EXPECT_EQ(chill->ticDuration, 660 + 60 * 4);
  // Removes the first chill, so that a count of zero after the next hit shows that none was added.
  hero->Cleanse();
  Frame();

  Wield(E::Fire);
  HitHero(3);
  EXPECT_EQ(Stacks(*hero, "debuff_chill"), 0u);
  const Damage countered = HitBoss(7);
  EXPECT_EQ(countered.amount, 14);
  EXPECT_TRUE(countered.isCritical);
  Cast(E::Poison);
  const Damage plain = HitBoss(7);
  EXPECT_EQ(plain.amount, 7) << "fire counters only ice";
  EXPECT_FALSE(plain.isCritical);
}

TEST_F(DysangelosElementalistTest, TwoVigorAttacksHealOnceAndAnotherAttackBetweenReArmsIt) {
  Place(4);
  ToTheFight();
  boss->SetHitpoints(10);
  Cast(E::Vigor);
  HitHero(2);
  // At level 4 the heal is 400 + 200, so 10 hit points become 610, or his maximum if that is
  // lower.
  EXPECT_EQ(boss->Hitpoints(), std::min(10 + 100 * 4 + 200, boss->MaxHitpoints));
  EXPECT_TRUE(boss->addedVigorBuff);
  EXPECT_EQ(Stacks(*boss, "dysangelos_elementalist_vigor"), 1u);
  EXPECT_EQ(First(*boss, "dysangelos_elementalist_vigor")->ticDuration, 900);

  // Set low again, so that even a small second heal would show.
  boss->SetHitpoints(10);
  Cast(E::Vigor);
  HitHero(2);
  EXPECT_EQ(boss->Hitpoints(), 10) << "the second vigour attack in a row heals nothing";

  Cast(E::Ice);
  HitHero(2);
  // A hit with another element clears the flag, and that lets the next vigour attack heal again.
  EXPECT_FALSE(boss->addedVigorBuff);
  Cast(E::Vigor);
  HitHero(2);
  EXPECT_GT(boss->Hitpoints(), 10);

  // A hero with poison, vigour's counter, sees it miss: no heal, no damage.
  Cast(E::Ice);
  // This ice hit clears the flag first. Otherwise the missing heal below could come from the
  // repeat rule instead of the counter.
  HitHero(2);
  Wield(E::Poison);
  boss->SetHitpoints(10);
  Cast(E::Vigor);
  // The 0 must come from a reported event, since HitHero would return the 5 it sent if there had
  // been none.
  EXPECT_EQ(HitHero(5).amount, 0);
  EXPECT_EQ(boss->Hitpoints(), 10);
  EXPECT_EQ(Stacks(*boss, "dysangelos_elementalist_vigor"), 1u) << "the buff comes all the same";
}

TEST_F(DysangelosElementalistTest, PoisonStacksByHisLevelDoubledOnAWeakHero) {
  // Stone stands for an empty hand. The unarmed rows sit at levels where the count has changed: 1
  // at level 5, 2 at 6, 3 at 16, 4 at 26. Vigour is weak to poison, so level 20 gives 6, twice the
  // 3 of level 16. Ice counters poison and gets none.
  struct Case {
    int level;
    E held;
    size_t stacks;
  } cases[] = {{5, E::Stone, 1},  {6, E::Stone, 2}, {16, E::Stone, 3}, {26, E::Stone, 4},
               {20, E::Vigor, 6}, {0, E::Vigor, 1}, {20, E::Ice, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.level << " " << static_cast<int>(c.held));
    Place(4, c.level);
    // The hero is shared by all cases, so the weapon of the last one is taken away first.
    hero->SetRightHand(nullptr);
    if (c.held != E::Stone) Wield(c.held);
    ToTheFight();
    Cast(E::Poison);
    // Poison from earlier cases may still be on the hero, so the difference is compared and not
    // the total.
    const size_t before = Stacks(*hero, POISON);
    HitHero(1);
    EXPECT_EQ(Stacks(*hero, POISON) - before, c.stacks);
    if (const StatModifier* poison = First(*hero, POISON)) {
      EXPECT_GE(poison->ticDuration, DysangelosElementalist::POISON_TICS);
    }
  }
}

TEST_F(DysangelosElementalistTest, FireBurnsAndAEtherHalvesHitPointsAndArmourUnlessCountered) {
  Place(4);
  ToTheFight();
  Cast(E::Fire);
  HitHero(3);
  const StatModifier* burn = First(*hero, "dysangelos_elementalist_burn");
  ASSERT_NE(burn, nullptr);
  // At level 4 this is 120 + 120 = 240 tics.
  EXPECT_EQ(burn->ticDuration, 30 * 4 + 120);

  // The hit's own amount is replaced by half of hit points plus armour, rounded up: (100 + 5) / 2
  // = 52.5 gives 53, and (3 + 0) / 2 = 1.5 gives 2. The 9 of the last row plays no part.
  struct Case {
    int32_t hitpoints;
    float armor;
    int32_t amount;
    E held;
    int32_t expected;
    bool critical;
  } cases[] = {
      {100, 5, 3, E::Stone, 53, true},  // ceiling of 52.5
      {100, 5, 0, E::Stone, 0, false},  // a hit of nothing stays nothing
      {100, 5, 3, E::Vigor, 3, false},  // vigour counters aether
      {3, 0, 9, E::Stone, 2, true},     // ceiling of 1.5, whatever the hit was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    hero->SetRightHand(nullptr);
    if (c.held != E::Stone) Wield(c.held);
    hero->SetHitpoints(c.hitpoints);
    hero->Armor = c.armor;
    Cast(E::AEther);
    const Damage d = HitHero(c.amount);
    if (c.amount > 0) {
      EXPECT_EQ(d.amount, c.expected);
      EXPECT_EQ(d.isCritical, c.critical);
    }
    hero->SetHitpoints(1000);
  }
}

TEST_F(DysangelosElementalistTest, AnUnmakingHeroBurnsOffTheFireArmOnceAndHeEvolvesWithoutIt) {
  Place(5);
  ToTheFight();
  engine::GameObject* unmaking = engine::Templates::Instantiate("Weapons/StatModifiers/insta_kill");
  ASSERT_NE(unmaking, nullptr);
  auto* modifier = unmaking->GetComponent<StatModifier>();
  // The modifier is built by hand here, so it needs its owner and its Init before it is added to
  // the hero.
  modifier->character = engine::Handle<Character>(hero);
  modifier->Init();
  hero->AddStatModifier(modifier);
  ASSERT_TRUE(DysangelosElementalist::HasUnmakeAbility(hero->statModController.get()));

  Cast(E::Fire);
  // Emptied so that the damage counted below can come only from the fire hit that follows.
  bossTook.clear();
  HitHero(3);
  EXPECT_TRUE(boss->fireArmUnmade);
  ASSERT_EQ(bossTook.size(), 1u);
  // Two percent of his maximum, rounded to the nearest whole number: a maximum of 1240 gives 24.8,
  // so 25. The damage names the hero as owner, although it was the boss who fired.
  EXPECT_EQ(bossTook[0].amount, static_cast<int32_t>(std::nearbyint(boss->MaxHitpoints * 0.02)));
  EXPECT_TRUE(bossTook[0].isCritical);
  EXPECT_EQ(bossTook[0].Owner.get(), hero);
  EXPECT_EQ(boss->fireArmIdleSprite->pivotX, 1000);
  EXPECT_EQ(boss->weapon->bulletPrefab, boss->doNothingBulletPrefab);
  HitHero(3);
  EXPECT_EQ(bossTook.size(), 1u) << "the arm is lost once";

  Beat();
  ASSERT_EQ(boss->elementalistState, S::EvolvingToPerfected);
  // The loss of the arm carries over into the evolving form, which uses the sprite without fire.
  EXPECT_EQ(boss->mySprite.get(), boss->evolvingSansFireAnm->Sprite.get());
}

TEST_F(DysangelosElementalistTest, OnceBeatenEveryDamageAnywhereIsNothing) {
  Place(4);
  ToTheFight();
  Beat();
  ASSERT_EQ(boss->elementalistState, S::TalkDefeated);
  // A second enemy is needed to show that damage between two characters is cancelled even when the
  // boss is neither of them. It is tried in both directions.
  auto* other = Make<Enemy>("Other");
  other->MaxHitpoints = 50;
  other->SetHitpoints(50);
  Damage d;
  d.Owner = engine::Handle<Character>(other);
  d.amount = 9;
  hero->InflictDamage(d);
  EXPECT_EQ(hero->Hitpoints(), 1000);
  Damage back;
  back.Owner = engine::Handle<Character>(hero);
  back.amount = 9;
  other->InflictDamage(back);
  EXPECT_EQ(other->Hitpoints(), 50);
}

TEST_F(DysangelosElementalistTest, AWakeRequestIsHeardOnlyFromTheFadeBackToTheFight) {
  struct Case {
    S state;
    bool wakes;
  } cases[] = {{S::Waiting, false}, {S::WhiteFadeBack, true}, {S::PreFightPause, true},
               {S::Fighting, true}, {S::TalkDefeated, false}, {S::EvolvingToPerfected, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::Utf16ToUtf8(DysangelosElementalist::StateName(c.state)));
    Place(4);
    // The qualified call skips his own override and puts him to sleep directly. The wake request
    // below goes through the override, which is the part under test.
    boss->Enemy::SetState(Enemy::State::Sleeping);
    boss->elementalistState = c.state;
    boss->SetState(Enemy::State::WakingUp);
    EXPECT_EQ(boss->CurrentState() != Enemy::State::Sleeping, c.wakes);
  }
}

TEST_F(DysangelosElementalistTest, ADebuffTemplateThatMakesNothingIsLoggedAndNothingIsPut) {
  Place(4);
  ToTheFight();
  // Changed on the live boss before the cast, so only the ice debuff fails to build while his
  // other effects keep their shipped paths.
  boss->iceDebuff = "Weapons/StatModifiers/no_such_chill";
  Cast(E::Ice);
  HitHero(3);
  EXPECT_EQ(Stacks(*hero, "debuff_chill"), 0u);
  // The message gives just the last part of the path, without the folders in front of it.
  EXPECT_TRUE(Logged("Could not instantiate debuff no_such_chill for "))
      << (errors.empty() ? "" : errors.front());
}

}  // namespace
}  // namespace glyphrun::uitest
