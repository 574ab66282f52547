// Bullets: movement and waiting, pierce and pierce defence, repeated hits, area hits, misses by
// immunity and evasion, critical multipliers, pushback, lifesteal, the order of the level's
// draws in one hit, and a shot fired into a running section.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "actors/Bullet.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/World.h"
#include "persistence/progress/TalentTreeController.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using testing_support::FakeTalentTree;

// Flies bullets at foes or hands their damage over directly, then reads positions, hit points,
// events and the number of random draws. Fire spawns a bullet outside the level, applies the
// test's settings and only then adds it, so they are in place when it joins. A test of flight or
// contact calls UpdateTic and lets the bullet find its target. A test of one damage rule calls
// CreateDamage and InflictDamageTo, which skips the flight and the contact test. Rules with chance
// take their rolls from ScriptDraws in a fixed order, so an additional roll shifts the ones after
// it.
class BulletTest : public ActorFixture {
 protected:
  Bullet* Fire(int32_t x, const std::function<void(Bullet&)>& configure = {}) {
    auto* bullet = Spawn<Bullet>("Actors/Shot", x, 0, false);
    bullet->lookDirection = Character::LookDirection::Right;
    bullet->SetDamage(10);
    // Runs after the defaults, so a test can override the direction or the damage of 10, and
    // before AddCharacter.
    if (configure) configure(*bullet);
    level->AddCharacter(bullet);
    return bullet;
  }
  Enemy* Foe(int32_t x, int32_t z = 0) { return Spawn<Enemy>("Actors/Foe", x, z); }
  // Relies on foes starting with 100 hit points; a single default hit leaves 90.
  static bool Hurt(const Character* c) { return c->Hitpoints() < 100; }

  // A weapon held by an owner whose talents the test sets.
  Weapon* ArmedOwner(Character*& owner, std::shared_ptr<FakeTalentTree>& talents) {
    // Depth 5 keeps the owner out of the bullets' row at depth 0. The talents are handed back too,
    // so that the test can set them after the weapon exists.
    owner = Spawn("Actors/Dummy", 0, 5);
    owner->Init();
    talents = std::make_shared<FakeTalentTree>();
    owner->talentTree = talents;
    auto* weapon = engine::World::Get().CreateGameObject("Weapon")->AddComponent<Weapon>();
    weapon->Owner = engine::Handle<Character>(owner);
    return weapon;
  }

  void Tics(Bullet* bullet, int n) {
    // The lower-case alive() tells whether the object still exists, so the loop stops before it
    // would update a destroyed bullet. Alive() asks whether the character has died.
    for (int i = 0; i < n && bullet->alive(); ++i) bullet->UpdateTic();
  }
};

TEST_F(BulletTest, FractionsOfAColumnAccumulateAndContactIsTestedOncePerTic) {
  struct Case {
    float velocity;
    std::vector<int32_t> columns;
  };
  // The exact position is kept and the column is its whole part. From 10 at 0.5 it goes 10.5, 11,
  // 11.5, 12, 12.5, shown as 10, 11, 11, 12, 12; at 2.5 the first steps are 12.5 and 15.
  for (const Case& c : std::vector<Case>{{0.5f, {10, 11, 11, 12, 12}}, {2.5f, {12, 15, 17, 20, 22}}}) {
    Bullet* bullet = Fire(10, [&](Bullet& b) { b.velocity = c.velocity; });
    std::vector<int32_t> seen;
    for (size_t i = 0; i < c.columns.size(); ++i) {
      bullet->UpdateTic();
      seen.push_back(bullet->PositionX);
    }
    EXPECT_EQ(seen, c.columns) << c.velocity;
  }
  // A fast bullet only tests where it ends the tic: it flies over a foe in between.
  Enemy* skipped = Foe(13);
  // One tic takes it from 10 straight to 15, past the foe at 13.
  Bullet* fast = Fire(10, [](Bullet& b) { b.velocity = 5; });
  fast->UpdateTic();
  EXPECT_FALSE(Hurt(skipped));
}

TEST_F(BulletTest, AnInitialDelayHoldsTheBulletForThatManyTics) {
  Bullet* bullet = Fire(10, [](Bullet& b) { b.initialDelay = 3; });
  std::vector<int32_t> seen;
  for (int i = 0; i < 5; ++i) {
    bullet->UpdateTic();
    seen.push_back(bullet->PositionX);
  }
  // Three tics are spent waiting at 10, then the bullet moves one column a tic, so the fourth tic
  // is the first with a new position.
  EXPECT_EQ(seen, (std::vector<int32_t>{10, 10, 10, 11, 12}));
}

TEST_F(BulletTest, PiercesStrikeFurtherFoesAndEveryHitCarriesPierceOnce) {
  Enemy* a = Foe(12);
  Enemy* b = Foe(15);
  Enemy* c = Foe(18);
  Enemy* d = Foe(21);
  std::vector<int> pierceTags;
  auto took = Character::OnCharacterTookDamage.SubscribeScoped([&](Character*, const Damage& dmg) {
    // Counts the tag within each damage, so a tag added again at every pierced foe would show as
    // 1, 2, 3.
    pierceTags.push_back(static_cast<int>(std::count(dmg.tags.begin(), dmg.tags.end(), u"pierce")));
  });
  // Two pierces allow three hits: the foes at 12, 15 and 18. Twelve tics would carry the bullet to
  // 22, so the foe at 21 is spared because the bullet is used up, not because the flight was too
  // short.
  Bullet* bullet = Fire(10, [](Bullet& bl) { bl.pierces = 2; });
  Tics(bullet, 12);
  EXPECT_TRUE(Hurt(a) && Hurt(b) && Hurt(c));
  EXPECT_FALSE(Hurt(d));
  EXPECT_FALSE(bullet->Alive());
  EXPECT_EQ(bullet->deathReason, Character::DeathReason::ProjectileImpacted);
  EXPECT_EQ(pierceTags, (std::vector<int>{1, 1, 1}));
}

TEST_F(BulletTest, PierceDefenceStopsTheBulletAtThatFoe) {
  Foe(12);
  Enemy* wall = Foe(15);
  wall->tags = {u"pierce_defence"};
  Enemy* behind = Foe(18);
  // The first foe uses one pierce and one is left, so it is the wall's tag that stops the bullet
  // at 15.
  Bullet* bullet = Fire(10, [](Bullet& bl) { bl.pierces = 2; });
  Tics(bullet, 12);
  EXPECT_TRUE(Hurt(wall));
  EXPECT_FALSE(Hurt(behind));
  EXPECT_FALSE(bullet->Alive());
}

TEST_F(BulletTest, RepeatedHitsFlyAgainFromTheStartAfterTheirDelay) {
  Enemy* foe = Foe(12);
  std::vector<int> hitTics;
  // Declared outside the loop because the handler reads it to record the tic of each hit.
  int tic = 0;
  auto took = Character::OnCharacterTookDamage.SubscribeScoped(
      [&](Character*, const Damage&) { hitTics.push_back(tic); });
  Bullet* bullet = Fire(10, [](Bullet& bl) {
    bl.multiHitCount = 3;
    bl.multiHitDelay = 5;
  });
  for (tic = 1; tic <= 30 && bullet->Alive(); ++tic) bullet->UpdateTic();
  // The flight from 10 to 12 takes 2 tics. Each repeat adds 5 tics of waiting and the same 2 of
  // flight, so the hits are 7 tics apart.
  EXPECT_EQ(hitTics, (std::vector<int>{2, 9, 16}));
  EXPECT_EQ(foe->Hitpoints(), 70);
  EXPECT_FALSE(bullet->Alive());
}

TEST_F(BulletTest, AnAreaHitDealsOneDamagePerStruckFoe) {
  Enemy* a = Foe(12);
  Enemy* b = Foe(13, 1);
  Enemy* c = Foe(14);
  Enemy* far = Foe(20);
  std::vector<int32_t> counts;
  auto took = Character::OnCharacterTookDamage.SubscribeScoped(
      [&](Character*, const Damage& d) { counts.push_back(d.targetCountHit); });
  // The first tic moves the bullet to 12, where it touches the first foe. The area then also takes
  // in the foes at 13 (one row deeper) and 14, but not the one at 20.
  Bullet* bullet = Fire(11, [](Bullet& bl) {
    bl.isAoe = true;
    bl.aoeX = 3;
    bl.aoeZ = 2;
  });
  bullet->UpdateTic();
  // Every damage already carries the full count of 3, so the struck foes have to be gathered
  // before the first of them is hurt.
  EXPECT_EQ(counts, (std::vector<int32_t>{3, 3, 3}));
  EXPECT_TRUE(Hurt(a) && Hurt(b) && Hurt(c));
  EXPECT_FALSE(Hurt(far));
}

TEST_F(BulletTest, ImmunityAndEvasionMissWithTheirOwnRules) {
  struct Case {
    const char* name;
    std::vector<std::u16string> bulletTags;
    std::vector<std::u16string> immuneTo;
    float evasion;
    double draw;
    bool hit;
    int evadedEvents;
    int draws;
    bool missedText;
  };
  // Immunity comes first and uses no draw. Evasion then succeeds when the draw times 100 is at
  // most the chance: 0.50 evades at 50, 0.51 does not. A chance of 0 makes no draw. The tag
  // cannot_miss skips evasion even at 100 but leaves immunity in force, and melee suppresses the
  // MISSED text.
  const std::vector<Case> cases = {
      {"immune", {u"fire"}, {u"fire"}, 0, 0.5, false, 0, 0, true},
      {"immune melee", {u"fire", u"melee"}, {u"fire"}, 0, 0.5, false, 0, 0, false},
      {"evaded", {}, {}, 50, 0.5, false, 1, 1, true},
      {"not evaded", {}, {}, 50, 0.51, true, 0, 1, false},
      {"no chance, no draw", {}, {}, 0, 0.0, true, 0, 0, false},
      {"cannot miss", {u"cannot_miss"}, {}, 100, 0.0, true, 0, 0, false},
      {"cannot miss is still immune", {u"cannot_miss", u"fire"}, {u"fire"}, 0, 0.0, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the texts of earlier cases, so that the count below sees only this one's.
    level->asciiObjects.clear();
    Enemy* foe = Foe(12);
    foe->immuneTo = c.immuneTo;
    foe->baseChanceToEvade = c.evasion;
    int evaded = 0;
    auto seen = Character::OnCharacterEvaded.SubscribeScoped([&](Character*, Bullet*) { ++evaded; });
    auto* draws = ScriptDraws({c.draw});
    Bullet* bullet = Fire(11, [&](Bullet& bl) { bl.tags = c.bulletTags; });
    bullet->UpdateTic();
    EXPECT_EQ(Hurt(foe), c.hit);
    EXPECT_EQ(evaded, c.evadedEvents);
    EXPECT_EQ(draws->drawsMade, c.draws);
    const auto texts = FloatingTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"MISSED"), c.missedText ? 1 : 0);
    if (!c.hit) {
      // Missed once, the foe is not tested again during the flight.
      bullet->PositionX = 11;
      bullet->UpdateTic();
      EXPECT_FALSE(Hurt(foe));
    }
    // The next case puts its foe on the same column, so this one has to go or it could take the
    // hit instead.
    engine::World::Get().Destroy(&foe->gameObject());
    engine::World::Get().Destroy(&bullet->gameObject());
  }
}

TEST_F(BulletTest, CriticalMultipliersRoundHalvesToEven) {
  struct Case {
    float multiplier;
    int32_t amount;
    bool immune;
    int32_t dealt;
    bool critical;
  };
  // 1.5 x 5 = 7.5 becomes 8 and 1.5 x 3 = 4.5 becomes 4; rounding halves up would give 5 for the
  // second. Immunity to "critical" drops both the multiplier and the flag, and the plain 5 is
  // dealt.
  const std::vector<Case> cases = {{1.5f, 5, false, 8, true},
                                   {1.5f, 3, false, 4, true},
                                   {2, 3, false, 6, true},
                                   {1.5f, 5, true, 5, false}};
  for (const Case& c : cases) {
    Enemy* foe = Foe(30);
    if (c.immune) foe->immuneTo = {u"critical"};
    Bullet* bullet = Fire(0);
    Damage hit = bullet->CreateDamage();
    hit.amount = c.amount;
    hit.isCritical = true;
    hit.criticalMultiplier = c.multiplier;
    // The damage is changed in place, so the amount and the flag checked below are those that were
    // dealt.
    bullet->InflictDamageTo(hit, *foe);
    EXPECT_EQ(hit.amount, c.dealt) << c.multiplier << " x " << c.amount;
    EXPECT_EQ(hit.isCritical, c.critical);
    EXPECT_EQ(foe->Hitpoints(), 100 - c.dealt);
  }
}

TEST_F(BulletTest, PushbackMovesTheTargetUnlessItIsUnpushable) {
  struct Case {
    const char* name;
    Character::LookDirection look;
    bool unpushable;
    int32_t limit;
    int32_t xAfter;
    int events;
  };
  // A pushback of 3 moves the foe from 20 to 23 or 17. The limit only caps a move to the right: at
  // 21 the foe stops there, and at 10, which it has already passed, it stays at 20 and is not
  // pulled back. The event is raised even then, but not for an unpushable foe.
  const std::vector<Case> cases = {
      {"right", Character::LookDirection::Right, false, 1000, 23, 1},
      {"left goes left without limit", Character::LookDirection::Left, false, 1000, 17, 1},
      {"capped at the limit", Character::LookDirection::Right, false, 21, 21, 1},
      {"limit behind the target", Character::LookDirection::Right, false, 10, 20, 1},
      {"unpushable", Character::LookDirection::Right, true, 1000, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    level->heroLimitX = c.limit;
    Enemy* foe = Foe(20);
    if (c.unpushable) foe->tags = {u"unpushable"};
    int events = 0;
    auto knock = Bullet::OnAboutToApplyKnockback.SubscribeScoped([&](Bullet*) { ++events; });
    Bullet* bullet = Fire(0, [&](Bullet& bl) {
      bl.pushback = 3;
      bl.lookDirection = c.look;
    });
    Damage hit = bullet->CreateDamage();
    bullet->InflictDamageTo(hit, *foe);
    EXPECT_EQ(foe->PositionX, c.xAfter);
    EXPECT_EQ(events, c.events);
    engine::World::Get().Destroy(&foe->gameObject());
  }
}

TEST_F(BulletTest, LifestealAboveAHundredMayStealTwo) {
  struct Case {
    double roll;
    int32_t healed;
  };
  // 130 means one point for certain and a chance of 30 for a second. A roll of 0.2 steals 2, and
  // 0.4 steals 1.
  for (const Case& c : std::vector<Case>{{0.2, 2}, {0.4, 1}}) {
    Character* owner = nullptr;
    std::shared_ptr<FakeTalentTree> talents;
    Weapon* weapon = ArmedOwner(owner, talents);
    talents->Set(u"lifesteal", 130);
    owner->SetHitpoints(50);
    Enemy* foe = Foe(30);
    int32_t healed = 0;
    auto heal = Character::OnCharacterWasHealed.SubscribeScoped([&](Character* who, const Damage& d) {
      // The event is raised for every character that is healed, so only this owner's healing is
      // added up.
      if (who == owner) healed += d.amount;
    });
    auto* draws = ScriptDraws({c.roll});
    Bullet* bullet = Fire(0, [&](Bullet& bl) {
      bl.Owner = engine::Handle<Character>(owner);
      bl.SetWeapon(weapon);
    });
    Damage first = bullet->CreateDamage();
    bullet->InflictDamageTo(first, *foe);
    // A second hit from the same bullet adds neither healing nor a draw.
    Damage second = bullet->CreateDamage();
    bullet->InflictDamageTo(second, *foe);
    EXPECT_EQ(healed, c.healed) << c.roll;
    EXPECT_EQ(draws->drawsMade, 1) << "once per bullet";
  }
}

TEST_F(BulletTest, OneHitDrawsEvasionCriticalLifestealUnmakeAndResistInThatOrder) {
  Character* owner = nullptr;
  std::shared_ptr<FakeTalentTree> talents;
  Weapon* weapon = ArmedOwner(owner, talents);
  talents->Set(u"crit_chance", 50);
  talents->Set(u"lifesteal", 50);
  talents->Set(u"unmake", 50);
  Enemy* foe = Foe(12);
  foe->baseChanceToEvade = 10;
  foe->InitStatModController();
  // evasion 50 > 10: hit; critical 10 <= 50; lifesteal 90 > 50: none; unmake 20 <= 50; resist 0 <= 0.
  auto* draws = ScriptDraws({0.5, 0.1, 0.9, 0.2, 0.0});
  Bullet* bullet = Fire(11, [&](Bullet& bl) {
    bl.Owner = engine::Handle<Character>(owner);
    bl.SetWeapon(weapon);
  });
  bullet->UpdateTic();
  EXPECT_EQ(draws->drawsMade, 5);
  // The critical roll shows in the text "10!" and not in the hit points, which lose the plain 10.
  EXPECT_EQ(foe->Hitpoints(), 90);
  EXPECT_TRUE(foe->Alive()) << "resisted the instant kill";
  const auto texts = FloatingTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"10!"), texts.end());
}

TEST_F(BulletTest, TheControllersTreeAddsDamageToEveryHitAndHitPointsToItsOwner) {
  auto* controller = engine::World::Get().CreateGameObject("Talents")->AddComponent<TalentTreeController>();
  controller->GetTalent(u"damage").SetCurrentPoints(3);
  controller->GetTalent(u"health").SetCurrentPoints(2);
  Character* owner = Spawn("Actors/Dummy", 0, 5);
  owner->Init();
  // Removes the share that comes from the level, so that the maximum checked below reflects the
  // health talent.
  owner->hitpointsPerLevel = 0;
  owner->talentTree = controller->tree;
  // The maximum is worked out here, so the points must be set and the tree assigned before this
  // call.
  owner->UpdateHitpoints();
  EXPECT_EQ(owner->MaxHitpoints, 110);
  auto* weapon = engine::World::Get().CreateGameObject("Weapon")->AddComponent<Weapon>();
  weapon->Owner = engine::Handle<Character>(owner);
  Enemy* foe = Foe(12);
  foe->InitStatModController();
  ScriptDraws({0.5, 0.9, 0.9, 0.9, 0.9});
  Bullet* bullet = Fire(11, [&](Bullet& bl) {
    bl.Owner = engine::Handle<Character>(owner);
    bl.SetWeapon(weapon);
  });
  bullet->UpdateTic();
  // The bullet's 10 plus 3 from the damage talent: 100 - 13 = 87.
  EXPECT_EQ(foe->Hitpoints(), 87);
}

TEST_F(BulletTest, AnInstantKillRemovesTheFoeOnItsNextTic) {
  Character* owner = nullptr;
  std::shared_ptr<FakeTalentTree> talents;
  Weapon* weapon = ArmedOwner(owner, talents);
  talents->Set(u"unmake", 100);
  Enemy* foe = Foe(12);
  // A long dying phase is set on purpose: the kill must cut it to 0, which lets the foe go on its
  // next tic instead of after 30.
  foe->deathDurationTics = 30;
  Enemy* boss = Foe(20);
  boss->tags = {u"boss"};
  ScriptDraws({0.99, 0.0});
  Character::DeathReason reason = Character::DeathReason::Unknown;
  auto died =
      Character::OnCharacterDied.SubscribeScoped([&](Character* c, Character::DeathReason r, const Damage*) {
        if (c == foe) reason = r;
      });
  Bullet* bullet = Fire(0, [&](Bullet& bl) { bl.SetWeapon(weapon); });
  Damage hit = bullet->CreateDamage();
  bullet->InflictDamageTo(hit, *foe);
  EXPECT_EQ(reason, Character::DeathReason::Unmake);
  EXPECT_EQ(foe->deathDurationTics, 0);
  // The same bullet and the same certain chance leave a foe tagged as boss alive.
  Damage onBoss = bullet->CreateDamage();
  bullet->InflictDamageTo(onBoss, *boss);
  EXPECT_TRUE(boss->Alive());
}

TEST_F(BulletTest, WeaponTagsAndElementJoinTheBulletOnce) {
  Character* owner = nullptr;
  std::shared_ptr<FakeTalentTree> talents;
  Weapon* weapon = ArmedOwner(owner, talents);
  weapon->tags = {u"blunt", u"melee", u"blunt"};
  weapon->element = ItemData::Element::Fire;
  Bullet* bullet = Fire(0, [&](Bullet& bl) {
    // The bullet's own tags come before SetWeapon, because that call merges the weapon's tags into
    // them; assigning afterwards would wipe out what was merged.
    bl.tags = {u"melee"};
    bl.SetWeapon(weapon);
  });
  // Its own tag stays first, the weapon's new tags follow without repeats and the element's name
  // comes last.
  EXPECT_EQ(bullet->tags.items(), (std::vector<std::u16string>{u"melee", u"blunt", u"Fire"}));
  EXPECT_EQ(bullet->GetElement(), ItemData::Element::Fire);
}

TEST_F(BulletTest, AFoesBulletStrikesTheHero) {
  hero->SetHitpoints(50);
  hero->PositionX = 12;
  Enemy* shooter = Foe(30);
  // The owner is what makes this a foe's bullet: it flies from 14 to the hero at 12 in two tics,
  // and the third is to spare.
  Bullet* bullet = Fire(14, [&](Bullet& bl) {
    bl.Owner = engine::Handle<Character>(shooter);
    bl.lookDirection = Character::LookDirection::Left;
  });
  EXPECT_TRUE(bullet->isEnemyBullet);
  EXPECT_FALSE(bullet->IsMirroredFromDefaultFacing()) << "a foe's bullet is drawn as made when it flies left";
  Tics(bullet, 3);
  EXPECT_EQ(hero->Hitpoints(), 40);
  EXPECT_FALSE(Hurt(shooter));
}

TEST_F(BulletTest, AShotIntoARunningSectionKillsTheFoeAndTheRunGrantsItsMoney) {
  StartRun(
      MakeQuest("{id:one,walkLimitTop:0,walkLimitBot:0,encounters:[{id:g,prefab:Actors/"
                "Foe}],sections:[{fixed:[{id:g,x:40,y:0}]}]}"));
  ASSERT_EQ(CountAlive(level->enemies), 1);
  Enemy* foe = level->enemies[0].get();
  foe->Money = 3;
  // One hit of 10 leaves 5, so both bullets are needed. The second starts three columns further
  // back and arrives later than the first.
  foe->SetHitpoints(15);
  // Taken before the shots, because the foe's money of 3 is granted as experience on top of
  // whatever the run has already earned.
  const int32_t xp = level->XpEarned;
  Bullet* first = Fire(foe->PositionX - 3);
  Bullet* second = Fire(foe->PositionX - 6);
  // Tic advances the whole run and not just the bullets, so the foe's death is also counted and
  // paid out.
  for (int i = 0; i < 10; ++i) Tic();
  EXPECT_FALSE(first->alive());
  EXPECT_FALSE(second->alive());
  EXPECT_EQ(CountAlive(level->enemies), 0);
  EXPECT_EQ(level->enemiesKilled, 1);
  EXPECT_EQ(level->XpEarned, xp + 3);
}

}  // namespace
}  // namespace glyphrun
