// The buff and debuff templates and the foe traits the game ships: every member of the family
// has a template that loads whole, the ids other code looks for are there, the numbers that
// would stall or run away are sane, and the starting locations' foes and scenery carry every
// behaviour, spawner, trait and movement component among them.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ModifierFixture.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/CharacterTravelComponent.h"
#include "actors/ChemicalBurnStatMod.h"
#include "actors/ConeMovement.h"
#include "actors/DotStatModifier.h"
#include "actors/IgnitionStatMod.h"
#include "actors/InstaKillOnHitStatMod.h"
#include "content/screens/ContentComponents.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "shop/screens/ShopComponents.h"
#include "ui/UiComponents.h"

namespace glyphrun {
namespace {

using testing_support::ModifierFixture;

// Checks shipped modifier and foe templates in two ways: by instantiating them and reading their
// components, and by walking template data without building objects. The walk is done by Visit and
// CollectTypes, which call each other: Visit loads a path once, CollectTypes records its component
// types and passes the paths it finds back to Visit. Both fill two sets owned by the calling test,
// one of type names and one of paths already met. The last test starts that walk from the text of
// the location quests, then instantiates the paths gathered to check their movement numbers.
class ShippedStatModifiersTest : public ModifierFixture {
 protected:
  void SetUp() override {
    ModifierFixture::SetUp();
    // The special foe components and the vigor buff are the abilities' types; the story
    // scenes, with their name dialog and the merchants' shop slots, stand among the locations'
    // encounters.
    RegisterAbilityComponents();
    RegisterContentComponents();
    RegisterShopComponents();
    RegisterUiComponents();
    UseShippedAssetsFirst();
    StartRun(MakeQuest("{id:t,seconds:600}"));
  }

  // Every component type in the template's tree, with the templates it names by path.
  void CollectTypes(const engine::Template& t, std::set<std::string>& types, std::set<std::string>& seen) {
    for (const auto& c : t.components) {
      types.insert(c.type);
      for (const auto& [key, value] : c.fields.entries()) {
        const std::string text = engine::Utf16ToUtf8(value);
        // Only paths under these three folders are followed from component fields; other text in a
        // field is ignored.
        for (const char* folder : {"Enemies/", "Decorations/", "Effects/"}) {
          // One field may name several templates, so the search resumes one character past each
          // match until none is left.
          for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at + 1)) {
            // A match counts only at the start of the value or right after a list's bracket or
            // comma. This skips a folder name that is merely the inner part of a longer path.
            if (at > 0 && text[at - 1] != '[' && text[at - 1] != ',') continue;
            // The path ends before the next comma or closing bracket. In [Enemies/a,Enemies/b] the
            // first match is at 1 and the comma at 10, giving the nine characters Enemies/a; the
            // second starts at 11 and ends before the bracket at 20. With no delimiter left,
            // substr simply runs to the end of the text.
            const std::string path = text.substr(at, text.find_first_of(",]}", at) - at);
            Visit(path, types, seen);
          }
        }
      }
    }
    for (const auto& child : t.children) {
      // A child can point at another template and also carry components of its own, so the
      // reference is visited and the child's own data is collected as well.
      if (!child.reference.empty()) Visit(child.reference, types, seen);
      CollectTypes(child, types, seen);
    }
  }
  void Visit(const std::string& path, std::set<std::string>& types, std::set<std::string>& seen) {
    // The path is marked before it is loaded, so templates that name each other in a circle end
    // the recursion here. A path that then fails to load stays in the set too.
    if (!seen.insert(path).second) return;
    const engine::Template* t = engine::Templates::Load(path);
    // Ends only this visit; the walk that called it carries on with the remaining paths.
    ASSERT_NE(t, nullptr) << path;
    CollectTypes(*t, types, seen);
  }
};

// Gathers the type name of each modifier while checking its template, then compares the gathered
// set with a fixed roster. A type on the roster without a template fails; a template whose type is
// not on the roster passes that comparison.
TEST_F(ShippedStatModifiersTest, EveryMemberOfTheFamilyHasATemplateThatLoadsWhole) {
  const std::vector<std::string> paths = engine::Assets::ListFolder("Weapons/StatModifiers");
  std::set<std::string> types;
  for (const std::string& path : paths) {
    // The folder listing also holds the README, which is no template.
    if (path.find("README") != std::string::npos) continue;
    SCOPED_TRACE(path);
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    ASSERT_NE(obj, nullptr);
    auto* m = obj->GetComponent<StatModifier>();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->id.empty());
    types.insert(m->TypeName());
    // Numbers that would stall a pulse or make a length unbounded.
    if (auto* dot = dynamic_cast<DotStatModifier*>(m)) {
      EXPECT_GE(dot->damagePerPeriod, 1);
      EXPECT_GE(dot->ticPeriod, 1);
    }
    if (auto* burn = dynamic_cast<ChemicalBurnStatMod*>(m)) {
      EXPECT_GE(burn->damagePerPeriod, 1);
      EXPECT_GE(burn->ticPeriod, 1);
    }
    if (auto* ignition = dynamic_cast<IgnitionStatMod*>(m)) {
      EXPECT_GE(ignition->ticPeriod, 1);
    }
    // One kind is recognised by cast and the other two by type name; all three must have the
    // emitter on the same object as the modifier.
    if (dynamic_cast<InstaKillOnHitStatMod*>(m) || m->TypeName() == "UnstableStatMod" ||
        m->TypeName() == "InstaKillWhenHitStatMod") {
      EXPECT_NE(obj->GetComponent<AsciiParticleEmitter>(), nullptr) << "the unmaking burst";
    }
    engine::World::Get().Destroy(obj);
  }
  // This also catches an empty folder listing, for which the loop above would check nothing.
  for (const char* member : {"AdaptiveDefenseStatMod",
                             "ApplyBuffOnHitStatMod",
                             "ApplyBuffWhenHitStatMod",
                             "ApplyDebuffOnEnemyStatMod",
                             "ApplyDebuffOnHitStatMod",
                             "ApplyDebuffWhenHitStatMod",
                             "BuffExperienceStatMod",
                             "BuffInvisibilityStatMod",
                             "BuffMirror",
                             "BuffPotency",
                             "BuffRebirth",
                             "BuffStrengthStatMod",
                             "BuffTenacious",
                             "BuffVampiricStatMod",
                             "ChemicalBurnStatMod",
                             "DashStatMod",
                             "DotStatModifier",
                             "ElementDamageReductionStatMod",
                             "GainArmorOnEnemyStatMod",
                             "GainBuffOnHitStatMod",
                             "Heal1ThenDieStat",
                             "HealWhenHitStatMod",
                             "IgnitionStatMod",
                             "InstaKillOnHitStatMod",
                             "InstaKillWhenHitStatMod",
                             "MultiDamageToArmorStatMod",
                             "PreventHealingStatModifier",
                             "PureStatMod",
                             "PushbackWhenHitStatMod",
                             "SanctityStatMod",
                             "StoicStatMod",
                             "SwapBulletStatMod",
                             "ThickArmorStatMod",
                             "UnstableStatMod",
                             "elementalist_buff_vigor"}) {
    EXPECT_TRUE(types.contains(member)) << member;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedStatModifiersTest, TheTemplatesOtherCodeNamesAreThereWithTheirIds) {
  // The file name and the id are kept apart because they can differ: buff_stability carries the id
  // stability. The flag says whether the object must also have a DebuffStatMod.
  struct Case {
    const char* name;
    const char16_t* id;
    bool debuffKind;
  };
  for (const Case& c :
       {Case{"debuff_damage", u"debuff_damage", true}, Case{"buff_stability", u"stability", true},
        Case{"buff_immortal", u"immortal", true}, Case{"buff_rebirth", u"buff_rebirth", true},
        Case{"buff_mirror", u"buff_mirror", true}, Case{"debuff_stoic", u"debuff_stoic", true},
        Case{"buff_tenacious", u"buff_tenacious", true}, Case{"stun", u"stun", true},
        Case{"insta_kill", u"insta_kill", false},
        Case{"elementalist_buff_vigor", u"elementalist_buff_vigor", true}}) {
    engine::GameObject* obj = engine::Templates::Instantiate(std::string("Weapons/StatModifiers/") + c.name);
    ASSERT_NE(obj, nullptr) << c.name;
    const auto* m = obj->GetComponent<StatModifier>();
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->id, c.id) << c.name;
    // Checked in both directions: insta_kill must not have the component, and the other nine must.
    EXPECT_EQ(obj->GetComponent<DebuffStatMod>() != nullptr, c.debuffKind) << c.name;
  }
  EXPECT_TRUE(engine::Assets::ResolveFile("Weapons/StatModifiers/README.md"));
  EXPECT_TRUE(engine::Assets::ResolveFile("Decorations/README.md"));
  // The loop above has already ended the test if stun did not load or had no StatModifier, so this
  // second instance is read without a check.
  const auto* stun =
      engine::Templates::Instantiate("Weapons/StatModifiers/stun")->GetComponent<StatModifier>();
  // Fatal, because the next line reads the type through statData.
  ASSERT_TRUE(stun->statData);
  EXPECT_EQ(stun->statData->type, ItemData::Stat::Type::Stun);
}

// The roster is met by all locations together, not by each one: a component found in a single
// quest's foes is enough.
TEST_F(ShippedStatModifiersTest, TheStartingLocationsCarryEveryTraitAndNoRunawayMovement) {
  // Both sets are shared by all the quests, so a template named in several locations is loaded and
  // searched once.
  std::set<std::string> types;
  std::set<std::string> seen;
  for (const std::string& quest : engine::Assets::ListFolder("Quests/Locations")) {
    // The quest is scanned as plain text and not parsed, so anything that follows one of the two
    // keys is taken for a template path.
    const auto text = engine::Assets::LoadText(quest);
    ASSERT_TRUE(text) << quest;
    for (const char* key : {"prefab:", "drop:"}) {
      const std::string k = key;
      for (size_t at = text->find(k); at != std::string::npos; at = text->find(k, at + 1)) {
        // The value starts right after the colon and ends before a comma or closing brace. In
        // {prefab:Enemies/x,n:1} the key is at 1 and seven characters long, so the path runs from
        // 8 up to the comma at 17.
        const size_t begin = at + k.size();
        Visit(text->substr(begin, text->find_first_of(",}", begin) - begin), types, seen);
      }
    }
  }
  for (const char* component : {"EnemyHelmet",
                                "EnemyJumpBack",
                                "EnemyStealsKi",
                                "EnemyStealsKiAndHeal",
                                "LoseHPOverTime",
                                "EnemyApplyDebuffOnHit",
                                "EnemyApplyDebuffWhenHit",
                                "EnemyIncreaseDebuffDuration",
                                "EnemyOnDamageFlyup",
                                "EnemyTimedImmortality",
                                "EnemySuicider",
                                "EnemySuiciderOnFire",
                                "CharacterCriticalModifier",
                                "CharacterHealOthersOnDeath",
                                "CharacterImmortalityOnWouldDie",
                                "CharacterLifetime",
                                "CharacterLimitedStunImmunity",
                                "CharacterMover",
                                "CharacterOnlyTakesCriticalDamage",
                                "ConeMovement",
                                "CharacterTravelComponent",
                                "CharacterBurstSpawner",
                                "CharacterPeriodicSpawner",
                                "PlayAnimationOnPeriodicSpawn",
                                "CharacterOwnedDecorationSpawner",
                                "CharacterSharedDeath",
                                "DecoProbabilityToCleanup",
                                "CharacterRepeatTriggerSpawner",
                                "BossDefeatedEventDispatcher",
                                "EnemyApplyDebuffOnDeath",
                                "EnemyConstructAlarm"}) {
    EXPECT_TRUE(types.contains(component)) << component;
  }
  // Drifts that would move without bound, and flights that never start.
  for (const std::string& path : seen) {
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    // Visit has already recorded a failure for a path that could not be loaded, so it is passed
    // over here.
    if (!obj) continue;
    for (const auto* travel : obj->GetComponentsInChildren<CharacterTravelComponent>(true)) {
      for (const float v : {travel->velocityX, travel->velocityY, travel->velocityZ}) {
        // Each speed must lie from -4 to 4, both ends allowed; infinities and NaN fail.
        EXPECT_TRUE(std::isfinite(v) && std::fabs(v) <= 4) << path;
      }
    }
    for (const auto* cone : obj->GetComponentsInChildren<ConeMovement>(true)) {
      EXPECT_GE(cone->ticDuration, 1) << path;
    }
    // Destroyed before the next path, so the instances do not pile up in the world.
    engine::World::Get().Destroy(obj);
  }
  // Unlike the hero's tests, these look at errors only; a logged warning does not fail them.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
