// Harvesting on a fixture run: a harvest bullet's reach ahead of its owner, one harvest per
// resource, the yield, the wear on each hit and the reward of a resource destroyed by damage.
#include <gtest/gtest.h>

#include <utility>

#include "actors/ActorFixture.h"
#include "actors/Damage.h"
#include "actors/HarvestBullet.h"
#include "actors/HarvestableResource.h"
#include "actors/Weapon.h"
#include "items/InventoryResources.h"
#include "items/ItemComponents.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun::testing_support {
namespace {

class HarvestTest : public ActorFixture {
 protected:
  // The item components are registered before any template is instantiated. No hitpoints per level
  // means that a resource has 5 whatever its level. The axe's range of 2 and the bullet's width of
  // 3 give a reach of 2 + 1 = 3 columns.
  void SetUp() override {
    ActorFixture::SetUp();
    RegisterItemComponents();
    WriteAsset("Actors/Wood", "{type:Character,id:wood,hitpoints:5,hitpointsPerLevel:0,"
                              "components:[{type:HarvestableResource,resourceType:Wood}]}");
    WriteAsset("Actors/Rock", "{type:Character,id:rock,hitpoints:5,hitpointsPerLevel:0,"
                              "components:[{type:HarvestableResource,resourceType:Stone}]}");
    WriteAsset("Actors/Chop", "{type:Bullet,id:chop,collisionWidth:3,"
                              "components:[{type:HarvestBullet,resourceType:Wood,resourcesPerAttack:2}]}");
    WriteAsset("Weapons/Axe", "{type:Weapon,id:axe,baseRange:2,cast:1,perf:1,cooldown:1,bulletPrefab:Actors/Chop}");
    StartRun(MakeQuest("{id:t,seconds:60}"));
    hero->PositionX = 10;
    hero->PositionZ = 5;
    axe = engine::Templates::Instantiate("Weapons/Axe")->GetComponent<Weapon>();
  }

  // A harvest bullet of the axe, owned by the hero, and its component.
  HarvestBullet* Chop() {
    // The bullet starts on the hero's own cell. It needs both the weapon and the owner set here,
    // or HarvestStep refuses to work.
    auto* bullet = Spawn<Bullet>("Actors/Chop", hero->PositionX, hero->PositionZ);
    bullet->SetWeapon(axe);
    bullet->Owner = engine::Handle<Character>(hero);
    return bullet->GetComponent<HarvestBullet>();
  }
  // The stock is a running total, so tests that harvest several times compare it before and after.
  static int64_t Wood() { return InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood); }

  Weapon* axe = nullptr;
};

TEST_F(HarvestTest, TheReachRunsFromTheOwnerToRangePlusHalfTheBulletOneRowEitherWay) {
  struct Case {
    int dx, dz;
    bool harvested;
  };
  // Three columns ahead is the last one reached and four the first missed. The owner's own column
  // counts, the one behind does not, and a row more or less is still in reach while two are not.
  for (const Case c : {Case{0, 0, true}, {3, 0, true}, {4, 0, false}, {-1, 0, false}, {2, 1, true},
                       {2, -1, true}, {2, 2, false}}) {
    auto* wood = Spawn("Actors/Wood", hero->PositionX + c.dx, hero->PositionZ + c.dz);
    const int64_t before = Wood();
    Chop()->HarvestStep(nullptr);
    EXPECT_EQ(Wood() - before, c.harvested ? 2 : 0) << c.dx << "," << c.dz;
    // The 2 units gained are also taken from the resource's hitpoints: 5 - 2 = 3.
    EXPECT_EQ(wood->Hitpoints(), c.harvested ? 3 : 5) << c.dx << "," << c.dz;
    // The tree is removed so that the next case finds only its own.
    wood->Die(Character::DeathReason::Custom);
  }
}

TEST_F(HarvestTest, OneBulletHarvestsEachMatchingResourceInReachOnce) {
  auto* a = Spawn("Actors/Wood", 11, 5);
  auto* b = Spawn("Actors/Wood", 12, 6);
  auto* rock = Spawn("Actors/Rock", 12, 5);
  HarvestBullet* chop = Chop();
  chop->HarvestStep(nullptr);
  // The second step of the same bullet must add nothing, since the bullet remembers what it has
  // harvested.
  chop->HarvestStep(nullptr);
  EXPECT_EQ(Wood(), 4) << "two trees, each once";
  EXPECT_EQ(a->Hitpoints(), 3);
  EXPECT_EQ(b->Hitpoints(), 3);
  EXPECT_EQ(rock->Hitpoints(), 5) << "another resource type";
  // A nearly spent resource yields what it has left, at least 1.
  a->SetHitpoints(1);
  // A new bullet starts with nothing harvested, so both trees yield again: 1 from the spent one
  // and 2 from the other, 4 + 1 + 2 = 7 in all.
  Chop()->HarvestStep(nullptr);
  EXPECT_EQ(Wood(), 4 + 1 + 2);
}

TEST_F(HarvestTest, ABulletWithoutWeaponOrOwnerHarvestsNothingAndSaysWhy) {
  Spawn("Actors/Wood", 11, 5);
  auto* bullet = Spawn<Bullet>("Actors/Chop", 10, 5);
  // The weapon is asked for before the owner. This bullet has neither and complains of the weapon;
  // once it has one, the missing owner is named. Each refused step logs one error.
  bullet->GetComponent<HarvestBullet>()->HarvestStep(nullptr);
  bullet->SetWeapon(axe);
  bullet->GetComponent<HarvestBullet>()->HarvestStep(nullptr);
  EXPECT_EQ(Wood(), 0);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("does not have a weapon."), std::string::npos);
  EXPECT_EQ(errors[1], "Harvest bullet must have an owner.");
}

TEST_F(HarvestTest, HitsWearThePictureAndADestroyedResourcePaysByItsLevel) {
  // The figures fit the level divided by 5 and rounded up: 7 gives 2, 11 gives 3, and level 0 pays
  // nothing.
  for (const auto& [lvl, reward] : {std::pair{10, 2}, {7, 2}, {11, 3}, {1, 1}, {0, 0}})
    EXPECT_EQ(HarvestableResource::RewardFor(lvl), reward) << lvl;

  auto* wood = Spawn("Actors/Wood", 11, 5);
  auto* sprite = wood->gameObject().AddComponent<AsciiSprite>();
  sprite->Load(u"a\n%%\nb\n%%\nc\n");
  // The sprite was added after the spawn, so the character must be told about it before a hit can
  // change its page.
  wood->mySprite = engine::Handle<AsciiSprite>(sprite);
  wood->level = 10;
  // Three hits of 1 leave 2 of the 5 hitpoints. Each turns one page until the last of the three,
  // where the picture stays.
  for (int expectedPage : {1, 2, 2}) {
    Damage hit;
    hit.amount = 1;
    wood->InflictDamage(hit);
    EXPECT_EQ(sprite->GetFrameIndex(), expectedPage);
  }
  Damage finish;
  finish.amount = 10;
  wood->InflictDamage(finish);
  EXPECT_FALSE(wood->Alive());
  // Level 10 pays 2, both as experience and as Xi.
  EXPECT_EQ(level->XpEarned, 2);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 2);

  auto* other = Spawn("Actors/Wood", 12, 5);
  other->level = 10;
  // This tree would also pay 2, so an unchanged total shows that the reason of death decides.
  other->Die(Character::DeathReason::DecorationCleanup);
  EXPECT_EQ(level->XpEarned, 2) << "only a resource destroyed by damage pays";
}

}  // namespace
}  // namespace glyphrun::testing_support
