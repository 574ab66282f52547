// The cult mask: cult sleepers and who wakes them, the stretched buff, the longer debuffs, the
// serpent's timing and spits, and the feeble a spit leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/CultMask.h"
#include "abilities/CultMaskActivatedAbility.h"
#include "abilities/CultMaskActivationState.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/ModifierFixture.h"
#include "actors/StatModController.h"
#include "engine/Assets.h"
#include "game/level/GameCamera.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

// Wears masks made from template text on a hero at position 0 and checks what they do to foes,
// buffs and debuffs. Stat() writes one ability stat as text, and MakeMask() joins five of them
// into a mask, keeping the newest mask and its activation state in the fixture. Activate() then
// ticks that state alone to its end, while other tests call the mask's own UpdateTic() or land
// hits directly. Cases in a loop share the hero and the level, so they take the mask off or remove
// leftovers before the next one.
std::string Stat(const char* id, float value) {
  return std::string("{id:") + id + ",stat:{type:Custom,baseValue:" + std::to_string(value) + "}}";
}

class CultMaskTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    RegisterAbilityComponents();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    // With the camera and the hero both at 0, a foe's X is also its distance from them, which the
    // edges tested below (29 and 30, 50 and 51, 60 and 61) rely on.
    level->gameCamera().PositionX = 0;
    hero->PositionX = 0;
    // The cult tag is what the mask looks for, and the 20 is the distance that an untouched
    // sleeper must keep.
    WriteAsset("Actors/Cultist",
               "{type:Enemy,id:cultist,tags:[enemy,cult],hitpoints:100,wakeupDistance:20,wakeupTics:5,"
               "floatingTextPrefab:Texts/Floating}");
    WriteAsset("Bullets/Spit", "{type:Bullet,id:spit,velocity:2}");
    WriteAsset("Mods/Feeble", "{type:DebuffStatMod,id:debuff_feeble,stacks:True,maxStack:5,ticDuration:10}");
    WriteAsset("Mods/Buff", "{type:DebuffStatMod,id:buff,isPositiveBuff:True,ticDuration:100}");
  }

  // A mask with its ability and activation state, equipped in the right hand.
  CultMask* MakeMask(float count, float extend = 0, float longer = 0,
                     const std::string& feeble = "Mods/Feeble") {
    // A new path for each mask, so masks with different stats never share a template. `made` also
    // gives the debuffs of one test their distinct ids.
    const std::string path = "W/Mask" + std::to_string(++made);
    // `feeble_damage` of 4.7 is there to show rounding down to 4, and `feeble_duration` of 2 s
    // gives 60 tics before any lengthening.
    WriteAsset(path,
               "{type:CultMask,id:cult_mask,cast:2,perf:2,cooldown:2,components:["
               "{type:CultMaskActivatedAbility,abilityId:mask,abilityStats:[" +
                   Stat("feeble_count", count) + "," + Stat("extend_buffs", extend) + "," +
                   Stat("increase_debuff_durations", longer) + "," + Stat("feeble_damage", 4.7f) + "," +
                   Stat("feeble_duration", 2) +
                   "]},{type:CultMaskActivationState,poisonBulletPrefab:Bullets/Spit,feebleDebuffPrefab:" +
                   feeble + "}]}");
    engine::Assets::SetRoots(engine::Assets::Roots());
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    mask = obj ? obj->GetComponent<CultMask>() : nullptr;
    EXPECT_NE(mask, nullptr);
    // Only puts the mask on. A caller that loops takes the old one off itself.
    if (mask) hero->EquipRight(mask);
    state = obj ? obj->GetComponent<CultMaskActivationState>() : nullptr;
    return mask;
  }

  // Runs an activation to its end; the tics it took and the spits it made.
  std::pair<int, int> Activate() {
    // The ability must hand back the very state found on the same object, since the loop below
    // ticks that one.
    auto* ability = mask->gameObject().GetComponent<CultMaskActivatedAbility>();
    EXPECT_EQ(ability->ActivateAbility(), state);
    state->Activate();
    int tics = 0;
    // The limit of 1000 is far above the longest run expected here, 117 tics, and only stops a
    // state that never finishes.
    while (!state->IsDone() && tics < 1000) {
      state->UpdateTic();
      ++tics;
    }
    return {tics, state->spitCount};
  }

  // Both point into the object made last by MakeMask(); they are replaced on its next call.
  CultMask* mask = nullptr;
  CultMaskActivationState* state = nullptr;
  int made = 0;
};

TEST_F(CultMaskTest, CultFoesWithinSixtySleepTillTheHeroIsOneCellAway) {
  ASSERT_NE(MakeMask(1), nullptr);
  Enemy* near = Spawn<Enemy>("Actors/Cultist", 60);
  Enemy* far = Spawn<Enemy>("Actors/Cultist", 61);
  Enemy* plain = Spawn<Enemy>("Actors/Foe", 10);
  // Given the same 20 as the cultists, so that the missing tag is the only reason it keeps it.
  plain->wakeupDistance = 20;
  // One tic is enough: the mask looks for sleepers on its own update, not when it is put on.
  mask->UpdateTic();
  EXPECT_EQ(near->wakeupDistance, 1);
  EXPECT_EQ(far->wakeupDistance, 20);
  EXPECT_EQ(plain->wakeupDistance, 20) << "not of the cult";
}

TEST_F(CultMaskTest, ACultSleeperKilledByTheHeroWakesTheCultUpToFiftyAhead) {
  ASSERT_NE(MakeMask(1), nullptr);
  // The two cases differ only in who owns the killing hit. With the hero as owner the cultist at
  // 50 wakes and the one at 51 does not; with another owner both sleep on.
  struct Case {
    bool heroOwned;
    bool woken50, woken51;
  } cases[] = {{true, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroOwned);
    // The reach is not counted from the sleeper at 5, from where 51 would be only 46 away, but
    // from 0, where the hero stands.
    Enemy* sleeper = Spawn<Enemy>("Actors/Cultist", 5);
    Enemy* at50 = Spawn<Enemy>("Actors/Cultist", 50);
    Enemy* at51 = Spawn<Enemy>("Actors/Cultist", 51);
    // The distance the mask itself would give a cult sleeper near the hero.
    sleeper->wakeupDistance = 1;
    Enemy* other = Spawn<Enemy>("Actors/Foe", 8);
    // The cast gives both branches one pointer type. 1000 is well above the cultist's 100
    // hitpoints, so the hit surely kills.
    Damage kill = Hit(c.heroOwned ? static_cast<Character*>(hero) : other, 1000);
    sleeper->InflictDamage(kill);
    ASSERT_FALSE(sleeper->Alive());
    EXPECT_EQ(at50->CurrentState() != Enemy::State::Sleeping, c.woken50);
    EXPECT_EQ(at51->CurrentState() != Enemy::State::Sleeping, c.woken51);
  }
}

TEST_F(CultMaskTest, DebuffsOnOthersLastLongerInWholeTicsAndPermanentOnesStayPermanent) {
  struct Case {
    float percent;
    int32_t duration;
    bool positive, onHero;
    int32_t expected;
  } cases[] = {
      {25, 30, false, false, 37},  // 30 x 125 / 100 = 37.5, towards zero
      {25, -1, false, false, -1},  // permanent
      {25, 30, true, false, 30},   // a buff
      {25, 30, false, true, 30},   // on the hero
      {0, 30, false, false, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << " " << c.duration << c.positive << c.onHero);
    ASSERT_NE(MakeMask(1, 0, c.percent), nullptr);
    Enemy* foe = Spawn<Enemy>("Actors/Foe", 5);
    // A new id for each case, from 'b' for the first mask onwards, so no debuff meets an earlier
    // one of the same id on the shared hero.
    auto* m = Make<DebuffStatMod>(u"slow" + std::u16string(1, static_cast<char16_t>(u'a' + made)),
                                  ItemData::Stat::Type::None, 0, c.duration);
    m->isPositiveBuff = c.positive;
    // The duration is changed as the debuff is attached, so it can be read at once without a tic.
    Attach<DebuffStatMod>(c.onHero ? static_cast<Character&>(*hero) : *foe, m);
    EXPECT_EQ(m->ticDuration, c.expected);
    // Taken off and destroyed, so a mask of 25 percent cannot lengthen anything in the last case,
    // which expects 30 to stay 30.
    hero->Unequip(mask);
    engine::World::Get().DestroyImmediate(&mask->gameObject());
  }
}

TEST_F(CultMaskTest, TheOldestBuffGainsATicEveryFewTicksAndNoneWithZero) {
  struct Case {
    float every;
    int tics;
    int32_t gained;
  } cases[] = {{3, 9, 3}, {3, 8, 2}, {0, 9, 0}};
  // With one tic gained every 3, 9 tics give 3 and 8 give 2, as the third step is not complete. An
  // interval of 0 means no extension and must not be divided by.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.every);
    ASSERT_NE(MakeMask(1, c.every), nullptr);
    auto* oldest = AttachTemplate<StatModifier>(*hero, "Mods/Buff");
    auto* younger = AttachTemplate<StatModifier>(*hero, "Mods/Buff");
    ASSERT_TRUE(oldest && younger);
    const int32_t before = oldest->ticDuration;
    int raised = 0;
    // Raised once for each tic gained, so the event count must match the added duration.
    auto sub = CultMask::OnBuffExtended.SubscribeScoped([&] { ++raised; });
    // Only the mask is ticked. The buffs do not run down meanwhile, which is why the younger one
    // still reads exactly 100.
    for (int i = 0; i < c.tics; ++i) mask->UpdateTic();
    EXPECT_EQ(oldest->ticDuration - before, c.gained);
    EXPECT_EQ(younger->ticDuration, 100);
    EXPECT_EQ(raised, c.gained);
    // Both are ended so that the next case's first buff is the oldest again; otherwise the
    // extension would go to a leftover.
    oldest->End();
    younger->End();
    hero->Unequip(mask);
  }
}

TEST_F(CultMaskTest, TheSerpentSpitsAtLeastOnceWithFoesInReachAndLeavesAfterItsArrivalWithout) {
  // The arrival takes 69 tics and each spit 16 more: 3 spits make 69 + 48 = 117. With no foe in
  // reach the state ends right after the arrival.
  struct Case {
    float count;
    bool foeInReach;
    int tics, spits;
  } cases[] = {
      {0, true, 69 + 16, 1},  // a count of 0 still spits once
      {3, true, 69 + 48, 3},
      {2.9f, true, 69 + 32, 2},  // floored
      {3, false, 69, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ASSERT_NE(MakeMask(c.count), nullptr);
    // The reach ends between 29 and 30.
    Spawn<Enemy>("Actors/Foe", c.foeInReach ? 29 : 30);
    auto* draws = ScriptDraws({});
    (void)draws;
    hero->renderingEnabled = true;
    const auto [tics, spits] = Activate();
    EXPECT_EQ(tics, c.tics);
    EXPECT_EQ(spits, c.spits);
    EXPECT_TRUE(hero->renderingEnabled) << "shown again at the end";
    // By the end no spit may still be in flight, because the bullets are moved by the state and
    // nothing would tick them afterwards.
    EXPECT_TRUE(state->activeBullets.empty());
    // Foes left at 29 would be targets in the last case, which needs none in reach.
    for (auto& f : level->enemies) {
      if (f) f->Die(Character::DeathReason::Custom);
    }
    hero->Unequip(mask);
  }
  ASSERT_NE(MakeMask(1), nullptr);
  // The state must put back the visibility it found, not simply switch it on.
  hero->renderingEnabled = false;
  (void)Activate();
  EXPECT_FALSE(hero->renderingEnabled) << "hidden for another reason, it stays hidden";
}

TEST_F(CultMaskTest, TheSpitsFlyOnTheStatesTicsAndTheirHitsLeaveFeeble) {
  ASSERT_NE(MakeMask(1), nullptr);
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 10);
  const int32_t hp = foe->Hitpoints();
  (void)Activate();
  // Nothing but the state was ticked, so the spit flew and hit within its tics. The loss is 4.7
  // rounded down.
  EXPECT_EQ(hp - foe->Hitpoints(), 4);
  const StatModController* c = foe->statModController.get();
  ASSERT_TRUE(c && !c->debuffs.empty());
  EXPECT_EQ(c->debuffs[0].get().front()->id, u"debuff_feeble");
}

TEST_F(CultMaskTest, ASpitIsOwnedByTheHeroTaggedAndItsHitLeavesFeeble) {
  // The 50 here lengthens debuffs by half, which the feeble's duration shows further down.
  ASSERT_NE(MakeMask(1, 0, 50), nullptr);
  Enemy* foe = Spawn<Enemy>("Actors/Foe", 10, 3);
  Enemy* later = Spawn<Enemy>("Actors/Foe", 12, 5);
  Spawn<Enemy>("Actors/Foe", 30, 5);  // out of reach
  ScriptDraws({});  // every index drawn is the first
  state->Activate();
  ASSERT_EQ(state->possibleTargets.size(), 2u);
  EXPECT_EQ(state->possibleTargets[0].get(), later) << "gathered from the last foe to the first";
  // Called directly, without waiting for the arrival, so that each spit can be looked at before it
  // moves.
  state->Spit();
  ASSERT_EQ(state->activeBullets.size(), 1u);
  EXPECT_EQ(state->activeBullets[0]->target.get(), later) << "the index is drawn from the run's source";
  // Leaves `foe` as the only target and empties the bullets, so index 0 is the new spit.
  state->possibleTargets.erase(state->possibleTargets.begin());
  state->activeBullets.clear();
  state->Spit();
  ASSERT_EQ(state->activeBullets.size(), 1u);
  const Bullet* spit = state->activeBullets[0].get();
  EXPECT_EQ(spit->Owner.get(), hero);
  EXPECT_EQ(spit->weapon(), mask);
  EXPECT_EQ(spit->PositionX, -13);
  // The row of the target, 3; the other foe stands in row 5.
  EXPECT_EQ(spit->PositionZ, 3);
  EXPECT_EQ(spit->damageAmount, 4) << "floored";
  for (const char16_t* tag : {u"mask", u"nagaraja", u"activated_ability"}) EXPECT_TRUE(spit->HasTag(tag));

  // A plain hit with the serpent's tag and the hero as owner stands in for the bullet: these two
  // are enough to leave feeble.
  Damage bite = Hit(hero, 3);
  bite.tags = TagList{u"nagaraja"};
  foe->InflictDamage(bite);
  const StatModController* c = foe->statModController.get();
  ASSERT_TRUE(c && !c->debuffs.empty());
  const StatModifier* feeble = c->debuffs[0].get().front().get();
  EXPECT_EQ(feeble->id, u"debuff_feeble");
  EXPECT_EQ(feeble->element, ItemData::Element::Poison);
  EXPECT_EQ(feeble->ticDuration, 90) << "2 s, then half as long again while the mask is worn";
  EXPECT_EQ(FloatingTexts().back(), u"\u221e");

  // Same tag, but owned by a foe and landing on the hero, so it must leave no debuff.
  Damage other = Hit(foe, 3);
  other.tags = TagList{u"nagaraja"};
  hero->InflictDamage(other);
  EXPECT_FALSE(hero->statModController && !hero->statModController->debuffs.empty()) << "owned by another";

  // The missing template shows only when a hit tries to leave the debuff; making the mask
  // succeeds.
  ASSERT_NE(MakeMask(1, 0, 0, "Mods/Missing"), nullptr);
  Damage missing = Hit(hero, 3);
  missing.tags = TagList{u"nagaraja"};
  foe->InflictDamage(missing);
  EXPECT_NE(errors.back().find("Could not instantiate debuff Mods/Missing for super ability"),
            std::string::npos);
}

TEST_F(CultMaskTest, WornTheHeroTakesTheMasksRarityColourAndWhiteAgainWhenItComesOff) {
  ASSERT_NE(MakeMask(1), nullptr);
  // The colour is taken when the mask is put on, so it comes off before the rarity is changed and
  // goes on again after.
  hero->Unequip(mask);
  mask->SetRarity(ItemData::Rarity(5));
  hero->EquipRight(mask);
  const engine::Color rarity = ItemData::Rarity::GetColorForRarity(mask->GetRarityType());
  EXPECT_EQ(hero->baseBodyColor.r, rarity.r);
  EXPECT_EQ(hero->baseBodyColor.g, rarity.g);
  EXPECT_EQ(hero->baseBodyColor.b, rarity.b);
  hero->Unequip(mask);
  EXPECT_EQ(hero->baseBodyColor.r, 1);
  EXPECT_EQ(hero->baseBodyColor.g, 1);
  EXPECT_EQ(hero->baseBodyColor.b, 1);
}

TEST_F(CultMaskTest, TheSerpentHidesInTheSerpentsOwnQuests) {
  ASSERT_NE(MakeMask(1), nullptr);
  const auto* ability = mask->gameObject().GetComponent<CultMaskActivatedAbility>();
  // Ids are matched by how they begin: "initiate_a" hides the serpent, while "the_initiate", which
  // only holds the word, does not.
  for (const auto& [id, available] : std::vector<std::pair<std::string, bool>>{
           {"temple", true}, {"nagaraja_2", false}, {"initiate_a", false}, {"the_initiate", true}}) {
    SCOPED_TRACE(id);
    level->questData = MakeQuest("{id:" + id + "}");
    EXPECT_EQ(ability->IsAvailable(), available);
  }
  // Without a quest the ability is not available at all, and asking must not fail on the null.
  level->questData.reset();
  EXPECT_FALSE(ability->IsAvailable());
}

}  // namespace
}  // namespace glyphrun
