// The hero: the equip family and the hand setters, the right hand's extra column, fighting by
// hand with punch and kick, kill prediction, pick-up timing, freezing, the shield, its death
// outside a run, the missed blow and the drawing of body and arms.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ActorFixture.h"
#include "actors/Hero.h"
#include "actors/ThrowStone.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "items/InventoryResources.h"
#include "items/Pickup.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;
using HS = Hero::State;
using WS = Weapon::State;

// Builds a run around one hero with small test weapons and drives it tic by tic, checking hands,
// states, ranges and events after each step. SetUp writes the templates, starts the run and then
// steps world frames until the hero has its punch and kick, since the fist tests read those
// pointers. Make turns a template path into a weapon for the hands, and Hands reads both hands
// back as ids. The cases of a table share one hero, so a case first sets the hands or the state it
// depends on.
class HeroTest : public ActorFixture {
 protected:
  // The templates are written before StartRun because the hero's first frames load punch and kick
  // from them. Both fists have cast 2, perf 1 and cooldown 1, so one blow takes 4 tics, and they
  // reach one column. Templates without a handType, such as Either, can go into both hands.
  void SetUp() override {
    ActorFixture::SetUp();
    WriteAsset("Bullets/Poke", "{type:Bullet,id:poke,velocity:0,tags:[melee]}");
    WriteAsset("Bullets/Heavy", "{type:Bullet,id:heavy,velocity:0}");
    WriteAsset("Weapons/HandToHand/punch",
               "{type:Weapon,id:punch,handType:CannotEquip,baseRange:1,cast:2,perf:1,cooldown:1,"
               "bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/HandToHand/kick",
               "{type:Weapon,id:kick,handType:CannotEquip,baseRange:1,cast:2,perf:1,cooldown:1,"
               "bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/Either", "{type:Weapon,id:either,baseRange:3,bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/LeftOnly", "{type:Weapon,id:left_only,handType:LeftOnly,bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/RightOnly",
               "{type:Weapon,id:right_only,handType:RightOnly,bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/Double", "{type:Weapon,id:double,handType:DoubleHanded,bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/Never", "{type:Weapon,id:never,handType:CannotEquip,bulletPrefab:Bullets/Poke}");
    // The damage of 50 is the limit that the kill prediction cases are built around, and the reach
    // of 5 tells this weapon from the 3 of Either in the range table.
    WriteAsset("Weapons/Heavy",
               "{type:Weapon,id:heavy,baseRange:5,baseDamage:50,bulletPrefab:Bullets/Heavy}");
    WriteAsset("Weapons/Stones", "{type:ThrowStone,id:stones,baseRange:5,bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/StarStone", "{type:Weapon,id:star_stone,bulletPrefab:Bullets/Poke}");
    WriteAsset("Weapons/Shield",
               "{type:Weapon,id:shield,handType:LeftOnly,tags:[shield,blunt],bulletPrefab:Bullets/Poke}");
    StartRun(MakeQuest("{id:t,seconds:60}"));
    hero->floatingTextPrefab = "Texts/Floating";
    // The first frames run the hero's first frame and finish the preloads of punch and kick.
    for (int i = 0; i < 10 && !(hero->punchWeapon && hero->kickWeapon); ++i)
      engine::World::Get().Frame(1.0f / 60);
    // The loop also ends after ten frames without the two weapons. A fatal failure in SetUp makes
    // gtest skip the test body, so no test goes on to read a null punch or kick.
    ASSERT_TRUE(hero->punchWeapon && hero->kickWeapon);
  }

  // A path that gives no object, or an object without a Weapon, yields null and a failure that
  // names the path. EXPECT does not stop the caller, so this message comes before whatever fails
  // next.
  Weapon* Make(const std::string& path) {
    engine::GameObject* o = engine::Templates::Instantiate(path);
    Weapon* w = o ? o->GetComponent<Weapon>() : nullptr;
    EXPECT_NE(w, nullptr) << path;
    return w;
  }
  // The hands as (left id, right id), "-" for an empty hand.
  [[nodiscard]] std::pair<std::u16string, std::u16string> Hands() const {
    return {hero->LeftHand() ? hero->LeftHand()->id : u"-", hero->RightHand() ? hero->RightHand()->id : u"-"};
  }
  // Runs the hero's own tic and no world frame, so a test can count tics exactly.
  void HeroTics(int n) {
    for (int i = 0; i < n; ++i) hero->UpdateTic();
  }
};

// The third weapon replaces the one in the right hand and the fourth the one in the left, so the
// oldest held weapon goes first each time.
TEST_F(HeroTest, EitherHandWeaponsFillTheRightThenTheLeftThenTakeTurnsReplacing) {
  Weapon* w[4];
  for (int i = 0; i < 4; ++i) {
    w[i] = Make("Weapons/Either");
    // The four weapons come from one template and share its id, so each gets its own, w0 to w3, or
    // Hands could not tell them apart.
    w[i]->id = u"w" + std::u16string(1, static_cast<char16_t>(u'0' + i));
  }
  using Hand = std::pair<std::u16string, std::u16string>;
  hero->Equip(w[0]);
  EXPECT_EQ(Hands(), (Hand{u"-", u"w0"}));
  hero->Equip(w[1]);
  EXPECT_EQ(Hands(), (Hand{u"w1", u"w0"}));
  hero->Equip(w[2]);
  EXPECT_EQ(Hands(), (Hand{u"w1", u"w2"}));
  EXPECT_FALSE(w[0]->gameObject().activeSelf()) << "the replaced weapon is put away";
  hero->Equip(w[3]);
  EXPECT_EQ(Hands(), (Hand{u"w3", u"w2"}));
  EXPECT_FALSE(w[1]->gameObject().activeSelf());
  EXPECT_TRUE(w[3]->gameObject().activeSelf());
  EXPECT_EQ(w[3]->Owner.get(), hero);
  EXPECT_EQ(w[1]->Owner.get(), nullptr);
  hero->Equip(w[3]);
  EXPECT_EQ(Hands(), (Hand{u"w3", u"w2"})) << "a held weapon is not equipped again";
}

// Each row sets both hands directly, equips one weapon and compares both hands afterwards. A
// left-only or right-only weapon changes just its own hand, a double-handed one goes to the right
// and empties the left, and one that cannot be equipped changes nothing.
TEST_F(HeroTest, HandTypesDecideWhichHandsChange) {
  struct Case {
    const char* left;   // held before, or nullptr
    const char* right;  // held before, or nullptr
    const char* equip;
    std::u16string expectLeft, expectRight;
  };
  const Case cases[] = {
      {"Weapons/Either", "Weapons/Either", "Weapons/LeftOnly", u"left_only", u"either"},
      {"Weapons/Either", "Weapons/Either", "Weapons/RightOnly", u"either", u"right_only"},
      {"Weapons/Either", "Weapons/Either", "Weapons/Double", u"-", u"double"},
      {"Weapons/Either", nullptr, "Weapons/Never", u"either", u"-"},
      {nullptr, "Weapons/Double", "Weapons/LeftOnly", u"left_only", u"-"},
      {nullptr, "Weapons/Double", "Weapons/Either", u"-", u"either"},
  };
  for (const Case& c : cases) {
    hero->SetLeftHand(c.left ? Make(c.left) : nullptr);
    hero->SetRightHand(c.right ? Make(c.right) : nullptr);
    // Read before Equip, which may take this weapon off. Only the two rows that start with Double
    // reach the check below; there the right hand ends empty for LeftOnly and holds the new weapon
    // for Either.
    Weapon* held = hero->RightHand();
    hero->Equip(Make(c.equip));
    EXPECT_EQ(Hands(), std::make_pair(c.expectLeft, c.expectRight)) << c.equip;
    if (held && held->handType == Weapon::HandType::DoubleHanded) {
      EXPECT_FALSE(held->gameObject().activeSelf()) << "a double-handed weapon is taken off first";
    }
  }
}

// The right hand adds 1 to baseRange and leaving it must take that 1 away again. Either starts at
// 3, so it reads 4 on the right and 3 on the left however often it moves. If the 1 were not taken
// back, the loop would read 5, 6 and 7.
TEST_F(HeroTest, TheRightHandReachesOneFurtherAndMovingBetweenHandsNeverDrifts) {
  Weapon* w = Make("Weapons/Either");
  hero->EquipRight(w);
  EXPECT_EQ(w->baseRange, 4);
  EXPECT_EQ(w->range, 4);
  for (int i = 0; i < 3; ++i) {
    hero->EquipLeft(w);
    EXPECT_EQ(hero->RightHand(), nullptr) << "moved, not copied";
    EXPECT_EQ(hero->LeftHand(), w);
    EXPECT_EQ(w->baseRange, 3);
    EXPECT_FALSE(w->IsOnRightHand);
    hero->EquipRight(w);
    EXPECT_EQ(hero->LeftHand(), nullptr);
    EXPECT_EQ(w->baseRange, 4);
  }
  hero->Unequip(w);
  EXPECT_EQ(w->baseRange, 3);
  EXPECT_FALSE(w->gameObject().activeSelf());

  // An occupied left hand passes its either-hand weapon over to an empty right hand.
  Weapon* a = Make("Weapons/Either");
  Weapon* b = Make("Weapons/Either");
  hero->EquipLeft(a);
  // The left hand already holds a, so a moves to the empty right hand and gains the extra column,
  // 3 + 1 = 4, while b takes its place.
  hero->EquipLeft(b);
  EXPECT_EQ(hero->LeftHand(), b);
  EXPECT_EQ(hero->RightHand(), a);
  EXPECT_EQ(a->baseRange, 4);
}

// With canChangeEquipment false the five calls of the equip family return without effect, whether
// they would put on, move or take off. SetRightHand ignores the lock and still does the whole
// exchange, with owners and events.
TEST_F(HeroTest, ALockStopsTheEquipFamilyButNotTheHandSetters) {
  Weapon* dbl = Make("Weapons/Double");
  hero->Equip(dbl);
  hero->canChangeEquipment = false;
  Weapon* w = Make("Weapons/Either");
  hero->Equip(w);
  hero->EquipLeft(w);
  hero->EquipRight(w);
  hero->Unequip(dbl);
  hero->UnequipIfDoublehanded();
  EXPECT_EQ(hero->RightHand(), dbl);
  EXPECT_EQ(hero->LeftHand(), nullptr);
  EXPECT_TRUE(dbl->gameObject().activeSelf());

  // The listeners are added after the locked calls, so the list holds only what SetRightHand
  // raises. The old weapon's event must come before the new one's, as a listener that tracks what
  // is held would otherwise see both in one hand. The list is declared before the subscriptions
  // that write to it, so it outlives them.
  std::vector<std::pair<std::string, Weapon*>> events;
  auto on = Character::OnCharacterEquippedWeapon.SubscribeScoped(
      [&](Character* c, Weapon* x) { events.emplace_back(c == hero ? "on" : "?", x); });
  auto off = Character::OnCharacterUnequippedWeapon.SubscribeScoped(
      [&](Character* c, Weapon* x) { events.emplace_back(c == hero ? "off" : "?", x); });
  hero->SetRightHand(w);
  EXPECT_EQ(hero->RightHand(), w);
  EXPECT_EQ(events, (std::vector<std::pair<std::string, Weapon*>>{{"off", dbl}, {"on", w}}));
  EXPECT_EQ(dbl->Owner.get(), nullptr);
  EXPECT_EQ(w->Owner.get(), hero);
}

// TryToAttack is called on each tic, but a blow starts only while both fists are waiting, and the
// fists take turns beginning with punch. The even entries of the list are therefore punch and the
// odd ones kick.
TEST_F(HeroTest, EmptyHandsFightWithPunchAndKickInTurnOnlyWhenBothAreReady) {
  Character* foe = Spawn("Actors/Foe", hero->PositionX + 1, hero->PositionZ);
  std::vector<std::u16string> attacks;
  auto sub = Character::OnCharacterAttackEnded.SubscribeScoped([&](Character* a, Character*, Weapon* w) {
    if (a == hero) attacks.push_back(w->id);
  });
  for (int tic = 0; tic < 40; ++tic) {
    hero->TryToAttack(foe);
    hero->UpdateTic();
  }
  ASSERT_GE(attacks.size(), 4u);
  for (size_t i = 0; i < attacks.size(); ++i) EXPECT_EQ(attacks[i], i % 2 ? u"kick" : u"punch") << i;
  // One blow of 2 + 1 + 1 tics, and the next starts only once both are waiting.
  EXPECT_LE(attacks.size(), 10u);
  EXPECT_TRUE(hero->enableHandToHand);

  // Out of the fists' reach nothing starts.
  hero->CancelAttack();
  foe->PositionX = hero->PositionX + 2;
  hero->TryToAttack(foe);
  EXPECT_TRUE(hero->punchWeapon->IsWaiting());
  EXPECT_TRUE(hero->kickWeapon->IsWaiting());
}

// A stone thrower with no stones in the resource counter leaves the fight to the fists, and the
// hero's range falls to theirs. One stone in the counter is enough to turn both back.
TEST_F(HeroTest, StonesFightByHandOnlyWhileTheCounterIsEmpty) {
  Character* foe = Spawn("Actors/Foe", hero->PositionX + 1, hero->PositionZ);
  Weapon* stones = Make("Weapons/Stones");
  hero->Equip(stones);
  ASSERT_TRUE(hero->OnlyHasStones());
  hero->TryToAttack(foe);
  EXPECT_TRUE(hero->enableHandToHand);
  EXPECT_TRUE(hero->punchWeapon->IsCasting());
  EXPECT_TRUE(stones->IsWaiting());
  EXPECT_EQ(hero->ComputeMaxWeaponRange(foe), 1) << "the fists' reach";

  // The punch begun above is cancelled first; the fists would otherwise still be busy when the
  // next attack is chosen.
  hero->CancelAttack();
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 1);
  hero->TryToAttack(foe);
  EXPECT_FALSE(hero->enableHandToHand);
  EXPECT_TRUE(stones->IsCasting());
  // The stones went to the empty right hand, so their base range of 5 counts as 6.
  EXPECT_EQ(hero->ComputeMaxWeaponRange(foe), 6);
}

// When the damage on its way is at least the foe's hitpoints, the foe is marked with
// willProbablyDie and the hero stays idle although the weapon is still casting. With 50 damage the
// limit lies between 50 hitpoints, which is a predicted kill, and 51, which holds the hero in
// Attacking.
TEST_F(HeroTest, AShotPredictedToKillLeavesTheHeroFreeToWalkOn) {
  struct Case {
    int32_t foeHitpoints;
    HS after;
  };
  for (const Case c : {Case{10, HS::Idle}, Case{50, HS::Idle}, Case{51, HS::Attacking}}) {
    hero->SetState(HS::Idle);
    Character* foe = Spawn("Actors/Foe", hero->PositionX + 2, hero->PositionZ);
    foe->SetHitpoints(c.foeHitpoints);
    Weapon* heavy = Make("Weapons/Heavy");
    hero->SetRightHand(heavy);
    hero->TryToAttack(foe);
    EXPECT_TRUE(heavy->IsCasting());
    EXPECT_EQ(foe->willProbablyDie, c.after == HS::Idle) << c.foeHitpoints;
    // Read straight after TryToAttack with no tic in between, so this is the state chosen at the
    // start of the cast and not one reached when it ends.
    EXPECT_EQ(hero->CurrentState(), c.after) << c.foeHitpoints;
    hero->SetRightHand(nullptr);
  }
}

// With a target, only weapons that can attack count, and the fists stand in when there are none.
// Without a target, a held weapon counts even if it has no bullet. With blunt on the left and far
// on the right, the minimum is thus 6 against a foe but 3 without one.
TEST_F(HeroTest, WeaponRangesFollowTheHandsThatCanAttack) {
  Character* foe = Spawn("Actors/Foe", hero->PositionX + 1, hero->PositionZ);
  Weapon* far = Make("Weapons/Heavy");  // range 5, 6 in the right hand
  Weapon* near = Make("Weapons/Either");
  Weapon* blunt = Make("Weapons/Either");
  blunt->bulletPrefab.clear();  // without a bullet it cannot attack
  struct Case {
    Weapon* left;
    Weapon* right;
    int32_t max, min, maxNoTarget, minNoTarget;
  };
  // The first four numbers to follow by hand: near on the left keeps 3 and far on the right has 5
  // + 1 = 6. With the two swapped, far has 5 and near 3 + 1 = 4.
  const Case cases[] = {
      {nullptr, nullptr, 1, 1, 1, 1},  // the fists
      {near, far, 6, 3, 6, 3},        {far, near, 5, 4, 5, 4},
      {blunt, far, 6, 6, 6, 3},       {blunt, nullptr, 1, 1, 3, 3},
  };
  for (const Case& c : cases) {
    // The rows reuse the same weapons on opposite sides, so both hands are emptied first and a
    // weapon gives up its right-hand column before it is placed again.
    hero->SetLeftHand(nullptr);
    hero->SetRightHand(nullptr);
    hero->SetLeftHand(c.left);
    hero->SetRightHand(c.right);
    EXPECT_EQ(hero->ComputeMaxWeaponRange(foe), c.max);
    EXPECT_EQ(hero->ComputeMinWeaponRange(foe), c.min);
    EXPECT_EQ(hero->ComputeMaxWeaponRange(), c.maxNoTarget);
    EXPECT_EQ(hero->ComputeMinWeaponRange(), c.minNoTarget);
  }
}

// Both kinds of pickup take the coin on tic 15. The hero then stays in PickingUp until tic 30, but
// with a star_stone in hand it is free one tic after the taking, on tic 16.
TEST_F(HeroTest, PickingUpTakesTheItemOnTic15AndEndsOnTic30) {
  struct Case {
    const char* held;
    int taken, ends;
  };
  for (const Case c : {Case{nullptr, 15, 30}, Case{"Weapons/StarStone", 15, 16}}) {
    hero->SetRightHand(c.held ? Make(c.held) : nullptr);
    auto* coin = Spawn<Pickup>("Pickups/Coin", hero->PositionX + 2, hero->PositionZ);
    auto* other = Spawn<Pickup>("Pickups/Coin", hero->PositionX + 3, hero->PositionZ);
    hero->Pickup(coin);
    hero->Pickup(other);
    EXPECT_EQ(hero->pickupTarget.get(), coin) << "a pending pickup is kept";
    int taken = -1;
    int ends = -1;
    // The limit of 40 lies past the latest expected end, so a pickup that never finishes leaves
    // ends at -1 and fails the check instead of looping on.
    for (int tic = 1; tic <= 40 && ends < 0; ++tic) {
      hero->UpdateTic();
      // Once taken is set, the short circuit keeps later tics from reading the coin, which is gone
      // by then.
      if (taken < 0 && !coin->Alive()) taken = tic;
      if (hero->CurrentState() != HS::PickingUp) ends = tic;
    }
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(ends, c.ends);
    EXPECT_TRUE(other->Alive());
  }
}

// A frozen tic passes without running the state, so stateElapsedTics stays at 0 through all 90.
// The next one runs as normal, and Attacking falls back to Idle because no weapon is casting.
TEST_F(HeroTest, FreezingKeepsTheTicIdleForExactlyThatManyTics) {
  hero->SetState(HS::Attacking);
  hero->frozenTics = 90;
  HeroTics(90);
  EXPECT_EQ(hero->stateElapsedTics, 0);
  EXPECT_EQ(hero->CurrentState(), HS::Attacking);
  HeroTics(1);
  EXPECT_EQ(hero->CurrentState(), HS::Idle) << "the 91st tic runs: nothing is casting";

  hero->SetState(HS::Walking);
  HeroTics(3);
  hero->SetState(HS::Walking);
  EXPECT_EQ(hero->stateElapsedTics, 3) << "the same state does not restart its count";
}

// A shield defends when the hit shares one of its tags other than the shield tag itself. This one
// has shield and blunt: a hit of melee and blunt is covered, but a hit tagged only shield is not,
// nor is one without tags.
TEST_F(HeroTest, AShieldHalvesOnlyTheKindsOfHitItShares) {
  Weapon* shield = Make("Weapons/Shield");
  hero->Equip(shield);
  struct Case {
    std::vector<std::u16string> tags;
    bool defended;
  };
  const Case cases[] = {{{u"blunt"}, true},
                        {{u"melee", u"blunt"}, true},
                        {{}, false},
                        {{u"slash"}, false},
                        {{u"shield"}, false}};
  for (const Case& c : cases) {
    const TagList tags(c.tags);
    EXPECT_EQ(hero->HasDefenceAgainstDamageType(tags), c.defended) << c.tags.size();
  }
  hero->SetHitpoints(100);
  Damage hit;
  hit.amount = 10;
  hit.tags.push_back(u"blunt");
  hero->InflictDamage(hit);
  // Half of the 10 is taken off, so 100 becomes 95.
  EXPECT_EQ(hero->Hitpoints(), 95);
}

// Without quest data a request to die becomes a hit that brings the hitpoints below 1, while the
// hero stays alive and no death event is raised.
TEST_F(HeroTest, DyingOutsideARunAsksOnceAndLeavesTheHeroToBeHealed) {
  level->questData.reset();
  int hits = 0;
  int deaths = 0;
  auto took = Character::OnCharacterTookDamage.SubscribeScoped([&](Character* c, const Damage&) {
    if (c != hero) return;
    ++hits;
    // This runs inside the outer Die, which is still inflicting its hit. The inner request must
    // add no hit of its own, or the handler and Die would call each other without end.
    hero->Die(Character::DeathReason::Custom);  // a handler that asks again
  });
  auto died = Character::OnCharacterDied.SubscribeScoped(
      [&](Character* c, Character::DeathReason, const Damage*) { deaths += c == hero ? 1 : 0; });
  hero->Die(Character::DeathReason::Custom);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(deaths, 0);
  EXPECT_TRUE(hero->Alive());
  EXPECT_LT(hero->Hitpoints(), 1);
  // Healing brings the hero back to full, after which a new request works like the first one. The
  // guard against repeats therefore lasts for one request and not for the hero's life.
  hero->ReplenishHitpoints();
  EXPECT_EQ(hero->Hitpoints(), hero->MaxHitpoints);
  hero->Die(Character::DeathReason::Custom);
  EXPECT_EQ(hits, 2) << "a later request inflicts its hit again";
  EXPECT_EQ(deaths, 0);
  EXPECT_LT(hero->Hitpoints(), 1);
}

// The foe is in reach when the punch starts and 6 columns away when it lands, so the bullet finds
// nobody.
TEST_F(HeroTest, AMeleeBlowThatMeetsNothingShowsMissedAtItsColumn) {
  Character* foe = Spawn("Actors/Foe", hero->PositionX + 1, hero->PositionZ);
  hero->TryToAttack(foe);
  foe->PositionX += 5;  // steps away before the blow lands
  // The punch casts for 2 tics, so four rounds are enough for its bullet to appear. The level's
  // tic runs beside the hero's own here because the bullet belongs to the level.
  for (int i = 0; i < 4; ++i) {
    hero->UpdateTic();
    Tic();
  }
  ASSERT_FALSE(level->bullets.empty());
  Bullet* blow = level->bullets.front().get();
  ASSERT_NE(blow, nullptr);
  // The bullet is ended by hand with the reason it would have after running out of time; that end
  // without a hit is what puts up the text.
  blow->Die(Character::DeathReason::LifetimeEnded);
  const std::vector<std::u16string> texts = FloatingTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], u"MISSED");
}

class HeroDrawTest : public HeroTest {
 protected:
  // Gives '?' where the grid has no cell, a character that none of the drawing tests expects.
  static char16_t At(AsciiRenderProcedural& r, int x, int y) {
    const AsciiCellProcedural* cell = r.GetCell(x, y);
    return cell ? static_cast<char16_t>(cell->GetValue()) : u'?';
  }
};

// The weapon draws an arm of its own on the side the hero faces, so the bare arm shows only on the
// other side. Facing right leaves '/' at column 4, and facing left or nowhere leaves '\' at column
// 6, both one row above the body at 5, 5.
TEST_F(HeroDrawTest, ARightHandWeaponTakesTheFrontArmAndNoneFacesAsLeft) {
  AsciiRenderProcedural* r = MakeGrid();
  hero->PositionX = 5;
  hero->PositionZ = 5;
  hero->glyph = u'@';
  hero->SetRightHand(Make("Weapons/Either"));  // no pictures, but it draws its own arm
  struct Case {
    Character::LookDirection look;
    bool leftArm, rightArm;  // a bare arm beside the draw position, one row up
  };
  for (const Case c :
       {Case{Character::LookDirection::Right, true, false}, Case{Character::LookDirection::Left, false, true},
        Case{Character::LookDirection::None, false, true}}) {
    r->Clear();
    hero->lookDirection = c.look;
    hero->Draw(*r, 0, 0);
    EXPECT_EQ(At(*r, 5, 5), u'@');
    EXPECT_EQ(At(*r, 4, 4) == u'/', c.leftArm) << static_cast<int>(c.look);
    EXPECT_EQ(At(*r, 6, 4) == u'\\', c.rightArm) << static_cast<int>(c.look);
  }
  // With the hand empty again nothing replaces an arm, so both bare arms appear, even though the
  // hero still has the last look direction of the loop.
  hero->SetRightHand(nullptr);
  r->Clear();
  hero->Draw(*r, 0, 0);
  EXPECT_EQ(At(*r, 4, 4), u'/');
  EXPECT_EQ(At(*r, 6, 4), u'\\');
}

// While a fist is casting, its picture stands for the whole hero, so neither the body glyph nor
// the bare left arm may be drawn under it. After the cancel, the same call draws the body again.
TEST_F(HeroDrawTest, AFistInItsAttackDrawsInPlaceOfTheBodyAndItsArms) {
  AsciiRenderProcedural* r = MakeGrid();
  hero->PositionX = 5;
  hero->PositionZ = 5;
  hero->glyph = u'@';
  Character* foe = Spawn("Actors/Foe", 6, 5);
  hero->TryToAttack(foe);
  ASSERT_TRUE(hero->punchWeapon->IsCasting());
  r->Clear();
  hero->Draw(*r, 0, 0);
  EXPECT_NE(At(*r, 5, 5), u'@');
  EXPECT_NE(At(*r, 4, 4), u'/');
  hero->CancelAttack();
  r->Clear();
  hero->Draw(*r, 0, 0);
  EXPECT_EQ(At(*r, 5, 5), u'@') << "a waiting fist leaves the body to the hero";
}

// Listeners of OnPostDrawHero and readers of the last draw position need the place even when no
// glyph is drawn. The column is 7 + 2 = 9, and the row is 6 + 1 - 1 = 6, as a height of 1 lifts
// the hero one row.
TEST_F(HeroDrawTest, InvisibleHeroDrawsNothingButStillReportsWhereItStood) {
  AsciiRenderProcedural* r = MakeGrid();
  r->Clear();
  hero->PositionX = 7;
  hero->PositionZ = 6;
  hero->PositionY = 1;
  hero->glyph = u'@';
  hero->isInvisible = true;
  std::vector<std::pair<int, int>> posts;
  auto sub = hero->OnPostDrawHero.SubscribeScoped(
      [&](Hero*, AsciiRenderProcedural&, int x, int y) { posts.emplace_back(x, y); });
  hero->Draw(*r, 2, 1);
  EXPECT_EQ(posts, (std::vector<std::pair<int, int>>{{9, 6}}));
  EXPECT_EQ(hero->lastDrawX, 9);
  EXPECT_EQ(hero->lastDrawY, 6);
  EXPECT_NE(At(*r, 9, 6), u'@');
}

}  // namespace
}  // namespace glyphrun
