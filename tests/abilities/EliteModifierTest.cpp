// The elite modifiers on small foes: each modifier by id with its texts and icon, the numbers
// (products rounded to even in single precision), the monarch's one crowned foe, the
// metamorph's draw from the run's source, and the spawners: the hydra's copies taken when the
// modifier is applied, the pillar's template left whole for the location's own pillars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "abilities/EliteModifierBase.h"
#include "abilities/EliteModifierSpawners.h"
#include "abilities/EliteModifiers.h"
#include "actors/CharacterBurstSpawner.h"
#include "actors/CharacterCriticalModifier.h"
#include "actors/CharacterImmortalityOnWouldDie.h"
#include "actors/CharacterOnlyTakesCriticalDamage.h"
#include "actors/CharacterPeriodicSpawner.h"
#include "actors/EnemyApplyDebuffOnHit.h"
#include "actors/EnemyIncreaseDebuffDuration.h"
#include "actors/EnemyTimedImmortality.h"
#include "actors/ModifierFixture.h"
#include "actors/Weapon.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPShiny.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

// Gives the draws the test lists (as Next(a, b) results), and counts them.
class ListedDraws : public engine::IRandom {
 public:
  // The list holds finished results, not raw random numbers: a listed 4 is what the caller of
  // Next(a, b) gets back, with no check that it lies in the requested range.
  explicit ListedDraws(std::vector<int> draws) : draws_(std::move(draws)) {}
  int Next() override { return Take(0); }
  int Next(int /*maxExclusive*/) override { return Take(0); }
  // Once the list is used up the lower bound comes back, a value that is legal for any non-empty
  // range.
  int Next(int minInclusive, int /*maxExclusive*/) override { return Take(minInclusive); }
  // Not routed through Take, so a double drawn here neither uses up a listed value nor shows up in
  // drawsMade.
  double NextDouble() override { return 0.99; }
  void NextBytes(std::span<std::uint8_t> /*buffer*/) override {}
  int drawsMade = 0;

 private:
  // The counter goes up before the lookup, so the first draw reads index 0. Draws past the end of
  // the list are counted too, which lets a test notice that more were made than it listed.
  int Take(int fallback) {
    ++drawsMade;
    return drawsMade <= static_cast<int>(draws_.size()) ? draws_[static_cast<size_t>(drawsMade - 1)]
                                                        : fallback;
  }
  std::vector<int> draws_;
};

class EliteModifierTest : public ModifierFixture {
 protected:
  // The templates are written before the run starts and before any foe is spawned from them. The
  // numbers in the elite's template are the starting points of the sums below: 10 base damage, 1
  // hitpoint per level, the tags enemy and Fire, and a Walk sprite that is inactive.
  void SetUp() override {
    ModifierFixture::SetUp();
    WriteAsset(
        "Foes/Elite",
        "{type:Enemy,id:elite,hitpoints:100,hitpointsPerLevel:1,ticsPerMove:5,tags:[enemy,Fire],"
        "floatingTextPrefab:Texts/Floating,components:[{type:AsciiSprite}],children:[{type:AsciiSprite,"
        "name:Walk,active:False},{name:Weapon,type:Weapon,id:claw,baseDamage:10,cast:1,perf:0,"
        "cooldown:0,bulletPrefab:Actors/Shot}]}");
    WriteAsset("Foes/Minion", "{type:Enemy,id:minion,hitpoints:4,glyph:m}");
    // The pillar has a periodic spawner with one entry in randomSpawns. The pillar test relies on
    // that entry: it must be gone from the pillars an elite releases and still be there on a
    // pillar spawned directly.
    WriteAsset("Quests/IcyRidge/Enemies/CyanIcePillar",
               "{type:Enemy,id:pillar,hitpoints:10,glyph:P,components:[{type:CharacterPeriodicSpawner,"
               "randomSpawns:[Foes/Minion],randomSpawnCount:3}]}");
    StartRun(MakeQuest("{id:t,level:20,seconds:600}"));
    hero->PositionX = 0;
  }

  Enemy* Foe(int32_t x = 20) { return Spawn<Enemy>("Foes/Elite", x); }

  // Sets the current and maximum values only. DefaultHitpoints and DefaultMaxArmor keep what the
  // template gave them, so a test that finds them changed knows that the modifier wrote them.
  static void SetHitpoints(Character& c, int32_t maxHp, float armor = 0) {
    c.MaxHitpoints = maxHp;
    c.SetHitpoints(maxHp);
    c.MaxArmor = armor;
    c.Armor = armor;
  }

  // The id alone is not enough, since a hydra's copies share the id "elite" with the foe they come
  // from. The "spawn" tag separates released characters from those a test placed itself. Handles
  // that have gone null are skipped.
  std::vector<Character*> Spawned(std::u16string_view id) const {
    std::vector<Character*> out;
    for (const auto& handle : level->characters) {
      Character* c = handle.get();
      if (c && c->id == id && c->HasTag(u"spawn")) out.push_back(c);
    }
    return out;
  }
};

TEST_F(EliteModifierTest, EachIdMakesItsModifierWithItsTextsAndIcon) {
  // The three keys are kept apart because they can differ for one id: spawn_ice_elemental takes
  // its title from spawn_elemental, its description from spawn_generic and its icon from its own
  // id.
  struct Case {
    const char16_t* id;
    const char16_t* title;
    const char16_t* description;
    const char* icon;
  };
  // The ids whose keys differ, and one plain modifier of each family.
  for (const Case& c :
       {Case{u"immortal", u"last_stand", u"last_stand", "last_stand"},
        Case{u"spawn_ice_elemental", u"spawn_elemental", u"spawn_generic", "spawn_ice_elemental"},
        Case{u"spawn_pillar", u"spawn_pillar", u"spawn_generic", "spawn_pillar"},
        Case{u"spawn_hydra", u"spawn_hydra", u"spawn_hydra", "spawn_hydra"},
        Case{u"berserker", u"berserker", u"berserker", "berserker"},
        Case{u"stoic", u"stoic", u"stoic", "stoic"}}) {
    SCOPED_TRACE(engine::Utf16ToUtf8(c.id));
    const auto modifier = EliteModifierBase::Create(c.id);
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->id, c.id);
    EXPECT_EQ(modifier->name, u"tid_elite_" + std::u16string(c.title) + u"_title");
    EXPECT_EQ(modifier->description, u"tid_elite_" + std::u16string(c.description) + u"_desc");
    EXPECT_EQ(modifier->iconPath, "Elite/elite_mod_" + std::string(c.icon) + "_icon");
  }
  // The count is written out, so adding or removing an id has to be matched here. The loop then
  // checks that each listed id can be created, reports the same id back and has an icon other than
  // the default.
  ASSERT_EQ(EliteModifierBase::AllIds().size(), 26U);
  for (const std::u16string& id : EliteModifierBase::AllIds()) {
    const auto made = EliteModifierBase::Create(id);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->id, id);
    EXPECT_NE(made->iconPath, EliteModifierBase::DEFAULT_ICON_PATH);
  }
  // Each call makes a fresh object, so one encounter's state is its own.
  EXPECT_NE(EliteModifierBase::Create(u"monarch").get(), EliteModifierBase::Create(u"monarch").get());
  // "last_stand" is only the text and icon key of the id "immortal". Looking a modifier up by its
  // text key must give null, as must an empty id.
  EXPECT_EQ(EliteModifierBase::Create(u"last_stand"), nullptr);
  EXPECT_EQ(EliteModifierBase::Create(u""), nullptr);
}

TEST_F(EliteModifierTest, PlatedAndTitanRoundTheirProductsToEven) {
  struct Case {
    const char16_t* id;
    int32_t maxHp;
    int32_t hp;
    float armor;
  };
  // The odd values show what is rounded. Plated fits a rounded half taken off: for 5, 2.5 rounds
  // to 2 and leaves 3; for 3, 1.5 rounds to 2 and leaves 1. Titan fits a rounded 1.5 times added:
  // for 5, 7.5 rounds to 8 and gives 13; for 3, 4.5 rounds to 4 and gives 7. Rounding the final
  // product instead would give 2 and 2, then 12 and 8.
  for (const Case& c : {Case{u"plated", 100, 50, 200}, Case{u"plated", 5, 3, 10}, Case{u"plated", 3, 1, 6},
                        Case{u"titan", 100, 250, 0}, Case{u"titan", 5, 13, 0}, Case{u"titan", 3, 7, 0}}) {
    SCOPED_TRACE(engine::Utf16ToUtf8(c.id) + " " + std::to_string(c.maxHp));
    Enemy* foe = Foe();
    SetHitpoints(*foe, c.maxHp);
    // With 1 hitpoint per level, level 4 accounts for 4 hitpoints. The default must therefore be
    // stored without them: 50 in total means a default of 46, and counting the level again gives
    // 50, not 54.
    foe->level = 4;
    EliteModifierBase::Create(c.id)->Apply(*foe);
    EXPECT_EQ(foe->Hitpoints(), c.hp);
    EXPECT_EQ(foe->MaxHitpoints, c.hp);
    EXPECT_EQ(foe->DefaultHitpoints, c.hp - 4);
    EXPECT_EQ(foe->Armor, c.armor);
    EXPECT_EQ(foe->MaxArmor, c.armor);
    if (c.armor > 0) {
      EXPECT_EQ(foe->DefaultMaxArmor, c.armor);
    }
  }
}

TEST_F(EliteModifierTest, GraniteHalvesStepsToEvenAndMultipliesTheStrike) {
  // Here the halved value itself is rounded: 2.5 goes to 2, 3.5 to 4, 1.5 to 2 and 0.5 to 0.
  // Rounding halves upwards would give 3 for the first pair and 1 for the last.
  for (const auto& [before, after] :
       std::vector<std::pair<int32_t, int32_t>>{{5, 2}, {7, 4}, {3, 2}, {1, 0}}) {
    Enemy* foe = Foe();
    foe->ticsPerMove = before;
    EliteModifierBase::Create(u"granite")->Apply(*foe);
    EXPECT_EQ(foe->ticsPerMove, after) << before;
    // The template's 10 times 8, the same factor that the critical-only component carries in the
    // next check.
    EXPECT_EQ(foe->weapon->baseDamage, 80);
    EXPECT_EQ(foe->GetComponent<CharacterOnlyTakesCriticalDamage>()->damageMultFromCrit, 8);
  }
  // A character that is no foe still only takes critical hits.
  auto* dummy = Spawn<Character>("Actors/Dummy", 10);
  // Apply gets a plain Character here, so it cannot count on its target being an Enemy. The
  // critical-only component has to be added whatever the type.
  EliteModifierBase::Create(u"granite")->Apply(*dummy);
  EXPECT_NE(dummy->GetComponent<CharacterOnlyTakesCriticalDamage>(), nullptr);
}

TEST_F(EliteModifierTest, BerserkerQuickensWithinItsFloors) {
  Enemy* foe = Foe();
  // Two steps down to one, and the second Apply below must leave it at one. The weapon times have
  // a floor of zero instead: cast falls from 1 to 0, while perf and cooldown start at 0 and must
  // not go negative.
  foe->ticsPerMove = 2;
  EliteModifierBase::Create(u"berserker")->Apply(*foe);
  EXPECT_EQ(foe->ticsPerMove, 1);
  Weapon& w = *foe->weapon;
  EXPECT_EQ(w.cast, 0);
  EXPECT_EQ(w.perf, 0);
  EXPECT_EQ(w.cooldown, 0);
  // 10 + 7.5 rounded to even.
  EXPECT_EQ(w.baseDamage, 18);
  w.baseDamage = 2;
  EliteModifierBase::Create(u"berserker")->Apply(*foe);
  // 2 + 1.5 is 3.5, which rounds to 4. The second Apply works from the weapon's current damage,
  // not from the template's 10.
  EXPECT_EQ(w.baseDamage, 4);
  EXPECT_EQ(foe->ticsPerMove, 1);
}

TEST_F(EliteModifierTest, OnlyTheFirstFoeNotASpawnerIsCrowned) {
  // One modifier object serves all five foes, because it has to remember that a foe has already
  // been crowned. A new object for each foe would start without that memory.
  auto monarch = EliteModifierBase::Create(u"monarch");
  std::vector<Enemy*> foes;
  foes.reserve(5);
  for (int i = 0; i < 5; ++i) foes.push_back(Foe(20 + i));
  // The first foe in line is tagged as a spawner, so it must be passed over without using up the
  // crown, which then falls to foes[1].
  foes[0]->tags.push_back(u"spawner");
  for (Enemy* foe : foes) {
    SetHitpoints(*foe, 40, 10);
    foe->ticsPerMove = 1;
    // Attached before Apply, so that the modifier finds an existing UnmakeResist of 30 on the foe.
    // On the king it must have become 100 afterwards.
    auto* stability = Make<DebuffStatMod>(u"stability", ItemData::Stat::Type::UnmakeResist, 30);
    Attach(*foe, stability);
  }
  for (Enemy* foe : foes) monarch->Apply(*foe);

  Enemy& king = *foes[1];
  EXPECT_TRUE(king.HasTag(u"monarch"));
  // Hitpoints and armor are both four times what was set above: 40 becomes 160 and 10 becomes 40.
  EXPECT_EQ(king.Hitpoints(), 160);
  EXPECT_EQ(king.MaxHitpoints, 160);
  EXPECT_EQ(king.Armor, 40);
  EXPECT_EQ(king.MaxArmor, 40);
  EXPECT_EQ(king.DefaultMaxArmor, 40);
  // No floor on the steps.
  EXPECT_EQ(king.ticsPerMove, 0);
  EXPECT_EQ(king.weapon->baseDamage, 12);
  EXPECT_TRUE(ColorConstants::Equal(king.colorTint, ColorConstants::gold));
  EXPECT_EQ(king.statModController->debuffs.front().get().front()->statData->baseValue, 100);
  // The idle sprite and the inactive walk sprite both shine.
  const auto shines = king.gameObject().GetComponentsInChildren<AsciiSpritePPShiny>(true);
  // The search was made with true, which takes in inactive objects. Without it the Walk child
  // would be left out and only one sprite found.
  ASSERT_EQ(shines.size(), 2U);
  EXPECT_FLOAT_EQ(shines[0]->darken, 0.6f);
  EXPECT_FLOAT_EQ(shines[0]->power, 3.15f);
  // Index 0 is the spawner that was passed over; 2 to 4 came after the crown was given. None of
  // them may show any of the king's changes.
  for (size_t i : {0U, 2U, 3U, 4U}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(foes[i]->HasTag(u"monarch"));
    EXPECT_EQ(foes[i]->MaxHitpoints, 40);
    EXPECT_EQ(foes[i]->ticsPerMove, 1);
    EXPECT_EQ(foes[i]->gameObject().GetComponentInChildren<AsciiSpritePPShiny>(true), nullptr);
  }
}

TEST_F(EliteModifierTest, MetamorphDrawsItsElementFromTheRunsSource) {
  struct Case {
    int draw;
    const char16_t* tag;
  };
  for (const Case& c : {Case{0, u"Fire"}, Case{4, u"AEther"}, Case{5, u"stone"}}) {
    auto source = std::make_unique<ListedDraws>(std::vector<int>{c.draw});
    // Ownership moves to the level on the next line, so a plain pointer is kept for reading the
    // counter. It is used only within this pass, before the next SetRNG replaces the source.
    ListedDraws* draws = source.get();
    Level::SetRNG(std::move(source));
    // The foe is spawned after the source is in place, so the single draw expected below covers
    // spawning as well as Apply.
    Enemy* foe = Foe();
    // A second element besides the template's Fire, to show that all the foe's elements are
    // removed and not just the first one found.
    foe->tags.push_back(u"Ice");
    EliteModifierBase::Create(u"metamorph")->Apply(*foe);
    EXPECT_EQ(draws->drawsMade, 1);
    // The foe's Fire and Ice went; the drawn tag is there exactly once, Fire drawn again too.
    const std::vector<std::u16string> tags(foe->tags.begin(), foe->tags.end());
    // The comparison includes order: the untouched tag stays in front and the drawn one is
    // appended. For draw 0 Fire is removed and then added again, so it must not appear twice.
    EXPECT_EQ(tags, (std::vector<std::u16string>{u"enemy", c.tag}));
  }
  // Mundane takes the elements away and puts nothing in their place, so the template's Fire goes
  // and only enemy remains.
  Enemy* plain = Foe();
  EliteModifierBase::Create(u"mundane")->Apply(*plain);
  EXPECT_EQ(std::vector<std::u16string>(plain->tags.begin(), plain->tags.end()),
            std::vector<std::u16string>{u"enemy"});
}

TEST_F(EliteModifierTest, BehaviourPartsCarryTheModifiersNumbers) {
  Enemy* foe = Foe();
  // Four modifiers are stacked on one foe, so each must add its own part without disturbing what
  // the earlier ones left.
  EliteModifierBase::Create(u"venom")->Apply(*foe);
  EliteModifierBase::Create(u"immortal")->Apply(*foe);
  EliteModifierBase::Create(u"persistence")->Apply(*foe);
  EliteModifierBase::Create(u"blessed")->Apply(*foe);
  const auto* crit = foe->GetComponent<CharacterCriticalModifier>();
  ASSERT_NE(crit, nullptr);
  EXPECT_EQ(crit->crit_multi, 0);
  EXPECT_EQ(crit->crit_chance, 100);
  const auto* venom = foe->GetComponent<EnemyApplyDebuffOnHit>();
  ASSERT_NE(venom, nullptr);
  EXPECT_EQ(venom->debuffBaseValue, -2);
  EXPECT_EQ(venom->debuffDuration, 60);
  EXPECT_EQ(venom->element, ItemData::Element::Poison);
  EXPECT_EQ(venom->customHudSymbol, u"?");
  EXPECT_EQ(foe->GetComponent<CharacterImmortalityOnWouldDie>()->duration, 60);
  EXPECT_EQ(foe->GetComponent<EnemyIncreaseDebuffDuration>()->debuffTicDuraton, 1800);
  EXPECT_TRUE(foe->IsImmuneTo(u"critical"));

  // The false god leaves an unpushable foe as it is.
  Enemy* god = Foe();
  EliteModifierBase::Create(u"false_god")->Apply(*god);
  EXPECT_EQ(god->GetComponent<EnemyTimedImmortality>()->duration, 300);
  EXPECT_TRUE(god->HasTag(u"undamageable"));
  Enemy* rock = Foe();
  // The tag has to be there before Apply, since that is when the modifier decides whether to leave
  // the foe alone.
  rock->tags.push_back(u"unpushable");
  EliteModifierBase::Create(u"false_god")->Apply(*rock);
  EXPECT_EQ(rock->GetComponent<EnemyTimedImmortality>(), nullptr);
  EXPECT_FALSE(rock->HasTag(u"undamageable"));

  Enemy* regen = Foe();
  EliteModifierBase::Create(u"regen")->Apply(*regen);
  // This one sets a field of the character itself, so there is no component to look up.
  EXPECT_EQ(regen->hitpointsPerSecond, 100);
}

TEST_F(EliteModifierTest, ABuffModifierLoadsItsTemplateOnceAndAMissingOneAddsNothing) {
  // Written before the modifier is created, so the template can be found whenever the modifier
  // loads it.
  WriteAsset("Weapons/StatModifiers/buff_rebirth",
             "{type:DebuffStatMod,id:buff_rebirth,isPositiveBuff:True}");
  auto rebirth = EliteModifierBase::Create(u"rebirth");
  Enemy* a = Foe();
  Enemy* b = Foe();
  rebirth->Apply(*a);
  rebirth->Apply(*b);
  for (Enemy* foe : {a, b}) {
    ASSERT_NE(foe->statModController.get(), nullptr);
    EXPECT_EQ(foe->statModController->debuffs.front().get().front()->id, u"buff_rebirth");
  }
  // Cleared so that the errors checked at the end come from the steps below. The null controller
  // then shows that no stat modifier was attached in place of the one that failed to load.
  errors.clear();
  Enemy* c = Foe();
  EliteModifierBase::Create(u"tenacious")->Apply(*c);
  EXPECT_EQ(c->statModController.get(), nullptr);
  EXPECT_FALSE(errors.empty());
}

TEST_F(EliteModifierTest, TheHydrasCopiesTakeHalfTheHitpointsTheFoeHadWhenApplied) {
  Enemy* foe = Foe();
  foe->level = 3;
  SetHitpoints(*foe, 41, 8);
  foe->tags.push_back(u"elite");
  // Commas and brackets delimit lists in the asset text, as in tags:[enemy,Fire]. A tag that
  // contains them must reach the copies as one tag, not split into several.
  foe->tags.push_back(u"odd, [tag]");
  EliteModifierBase::Create(u"spawn_hydra")->Apply(*foe);
  auto* burst = foe->GetComponent<CharacterBurstSpawner>();
  ASSERT_NE(burst, nullptr);
  ASSERT_EQ(burst->fixedSpawns.size(), 2U);
  EXPECT_EQ(burst->positionOffset, IntPosition(5, 0, 0));
  EXPECT_EQ(burst->randomSpread, IntPosition(2, 2, 2));

  // Later damage does not change what the copies get.
  foe->SetHitpoints(3);
  // Half of the 3 hitpoints left at death would be 1 or 2. The 20 expected below can only come
  // from the 41 the foe had when the modifier was applied.
  foe->Die(Character::DeathReason::DamageTaken);
  const auto copies = Spawned(u"elite");
  ASSERT_EQ(copies.size(), 2U);
  for (Character* copy : copies) {
    // Half of 41 is 20.5, which goes to the even 20.
    EXPECT_EQ(copy->Hitpoints(), 20);
    EXPECT_EQ(copy->MaxHitpoints, 20);
    // The copies keep level 3 but must gain nothing from it. With the template's 1 hitpoint per
    // level, counting the level would make 23 out of 20.
    EXPECT_EQ(copy->hitpointsPerLevel, 0);
    EXPECT_EQ(copy->level, 3);
    EXPECT_EQ(copy->MaxArmor, 8);
    EXPECT_TRUE(copy->HasTag(u"elite"));
    EXPECT_TRUE(copy->HasTag(u"odd, [tag]"));
    // The copies were made before the spawner: they release nothing themselves.
    EXPECT_EQ(copy->GetComponent<CharacterBurstSpawner>(), nullptr);
  }
}

TEST_F(EliteModifierTest, TheEliteReleasesAPillarWhileTheLocationsPillarsKeepTheirSpawns) {
  // One modifier is applied to two foes, so it must still have its pillar to give after the first
  // Apply.
  auto spawner = EliteModifierBase::Create(u"spawn_pillar");
  Enemy* first = Foe(20);
  Enemy* second = Foe(30);
  spawner->Apply(*first);
  spawner->Apply(*second);
  first->Die(Character::DeathReason::DamageTaken);
  second->Die(Character::DeathReason::DamageTaken);
  const auto pillars = Spawned(u"pillar");
  // One pillar for each dead foe. Their periodic spawner is still there, but its list is empty, so
  // they bring no minions.
  ASSERT_EQ(pillars.size(), 2U);
  for (Character* pillar : pillars)
    EXPECT_TRUE(pillar->GetComponent<CharacterPeriodicSpawner>()->randomSpawns.empty());

  // The cached template is untouched: a pillar of the location still spawns its minions.
  Enemy* own = Spawn<Enemy>("Quests/IcyRidge/Enemies/CyanIcePillar", 40);
  ASSERT_NE(own, nullptr);
  // The one entry is Foes/Minion from SetUp. Had the modifier emptied the shared template rather
  // than its own copy, this pillar would have none.
  EXPECT_EQ(own->GetComponent<CharacterPeriodicSpawner>()->randomSpawns.size(), 1U);
}

TEST_F(EliteModifierTest, ASpawnerWhoseTemplateIsMissingReleasesNothing) {
  // The log is cleared before Create and read straight after it, because the missing template is
  // reported when the modifier is made, not when it is applied.
  errors.clear();
  auto spider = EliteModifierBase::Create(u"spawn_spider");
  EXPECT_FALSE(errors.empty());
  // The list of spawns belongs to the spawner base class, so the cast is needed to read it. It
  // also proves that a missing template still gives a working modifier object instead of null.
  auto* spawner = dynamic_cast<EliteModifierSpawnerBase*>(spider.get());
  ASSERT_NE(spawner, nullptr);
  EXPECT_TRUE(spawner->fixedSpawns.empty());
  Enemy* foe = Foe();
  // The foe is taken through Apply and death with an empty list, which must pass without releasing
  // anything.
  spider->Apply(*foe);
  foe->Die(Character::DeathReason::DamageTaken);
  EXPECT_TRUE(Spawned(u"cyan_small_spider").empty());
}

}  // namespace
}  // namespace glyphrun
