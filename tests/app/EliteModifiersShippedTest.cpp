// The elite modifiers with the shipped assets, in a run of icy_ridge: every modifier's icon,
// title and description load in English with their numbers, the spawners' templates load, and
// each modifier changes a shipped foe without an error, the spawners releasing their foes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "abilities/EliteModifierBase.h"
#include "abilities/EliteModifierSpawners.h"
#include "abilities/EliteModifiers.h"
#include "actors/CharacterPeriodicSpawner.h"
#include "actors/CharacterSpawning.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "app/ShippedGameHarness.h"
#include "engine/Templates.h"
#include "foundation/Te.h"
#include "render/sprites/IconLoader.h"

namespace glyphrun {
namespace {

// Plays the shipped location until a level and a hero exist, then tries the elite modifiers
// against the real assets. One test reads icons and texts, one instantiates the templates that
// spawners rely on, and one puts each modifier on a fresh foe, kills it and counts what appears in
// the level. The harness gathers logged errors along the way, and each test ends by turning them
// into failures, since a logged error need not upset the other checks.
class EliteModifiersShippedTest : public ShippedGameHarness {
 protected:
  void SetUp() override {
    options.questId = "icy_ridge";
    Start();
    // A fatal failure here makes gtest skip the test's body, so the tests can use the level and
    // the hero without checking for them.
    ASSERT_TRUE(RunUntil(State::Playing, 3000));
  }

  // A shipped foe ahead of the hero, in the running level at a level above 16.
  Enemy* Foe(const std::string& path) {
    engine::GameObject* object = engine::Templates::Instantiate(path);
    auto* foe = object ? object->GetComponent<Enemy>() : nullptr;
    // ASSERT needs a function that returns void, so a bad template is recorded here and null is
    // returned; the caller must assert on it.
    EXPECT_NE(foe, nullptr) << path;
    if (!foe) return nullptr;
    foe->PositionX = machine().hero->PositionX + 30;
    foe->PositionZ = machine().hero->PositionZ;
    EXPECT_TRUE(CharacterSpawning::AddToLevel(*foe));
    foe->SetLevel(15);
    return foe;
  }
};

TEST_F(EliteModifiersShippedTest, EveryModifierLoadsItsIconAndItsEnglishTexts) {
  IconLoader* icons = IconLoader::Singleton();
  ASSERT_NE(icons, nullptr);
  EXPECT_NE(icons->GetSharedIcon(EliteModifierBase::DEFAULT_ICON_PATH), nullptr);
  for (const std::u16string& id : EliteModifierBase::AllIds()) {
    SCOPED_TRACE(engine::Utf16ToUtf8(id));
    const auto modifier = EliteModifierBase::Create(id);
    ASSERT_NE(modifier, nullptr);
    EXPECT_NE(icons->GetSharedIcon(modifier->iconPath), nullptr);
    EXPECT_TRUE(Te::HasTID(modifier->name));
    EXPECT_TRUE(Te::HasTID(modifier->description));
    const std::u16string description = modifier->GetDescription();
    // A brace left in the text would be a placeholder that no number filled.
    EXPECT_EQ(description.find(u'{'), std::u16string::npos);
    // Equal strings would mean that the text id itself came back instead of a title.
    EXPECT_NE(modifier->GetName(), modifier->name);
    // The cast gives null for a modifier that spawns nothing. A spawner that names its foe must
    // show the foe's localized name, not its text id.
    if (auto* spawner = dynamic_cast<EliteModifierSpawnerBase*>(modifier.get());
        spawner && !spawner->spawnName.empty()) {
      EXPECT_NE(description.find(Te::xt(spawner->spawnName)), std::u16string::npos);
    }
  }
  // The numbers the descriptions show.
  struct Case {
    // Each entry is a piece of the English text, with its sign, unit or next word where the text
    // has one, so rewording a description can call for a change here.
    const char16_t* id;
    std::vector<std::u16string> numbers;
  };
  for (const Case& c :
       {Case{u"berserker", {u"75%", u"5", u"2"}}, Case{u"granite", {u"800%"}},
        Case{u"plated", {u"50%", u"200%"}}, Case{u"false_god", {u"10 seconds"}},
        Case{u"immortal", {u"2 seconds"}}, Case{u"lucky", {u"100%", u"4"}},
        Case{u"monarch", {u"300%", u"1 tic", u"2 more"}}, Case{u"persistence", {u"60 seconds"}},
        Case{u"titan", {u"150%"}}, Case{u"venom", {u"-2"}}, Case{u"enfused", {u"30"}}}) {
    const std::u16string text = EliteModifierBase::Create(c.id)->GetDescription();
    for (const std::u16string& n : c.numbers)
      EXPECT_NE(text.find(n), std::u16string::npos)
          << engine::Utf16ToUtf8(text) << " lacks " << engine::Utf16ToUtf8(n);
  }
  // The regeneration grows with the location's level.
  const int32_t questLevel = machine().level->questData->level;
  EXPECT_NE(EliteModifierBase::Create(u"regen")->GetDescription().find(Format(u"{0}", questLevel * 5)),
            std::u16string::npos);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(EliteModifiersShippedTest, TheSpawnersTemplatesLoad) {
  for (const char* path :
       {"Quests/IcyRidge/Enemies/CyanIceElementalFromPillar", "Quests/IcyRidge/Enemies/CyanIcePillar",
        "Quests/CausticCaves/Enemies/CyanSmallSpiderSpawn", "Quests/VirovovaValley/Enemies/Wasp"}) {
    SCOPED_TRACE(path);
    engine::GameObject* object = engine::Templates::Instantiate(path);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<Enemy>(), nullptr);
  }
  engine::GameObject* pillar = engine::Templates::Instantiate("Quests/IcyRidge/Enemies/CyanIcePillar");
  ASSERT_NE(pillar, nullptr);
  // The pillar is a spawner in its own right, so it needs its tag and at least one entry to spawn
  // from.
  EXPECT_TRUE(pillar->GetComponent<Character>()->HasTag(u"spawner"));
  EXPECT_FALSE(pillar->GetComponent<CharacterPeriodicSpawner>()->randomSpawns.empty());
  engine::GameObject* blast = engine::Templates::Instantiate(EliteModifierEnfused::EXPLOSION_PREFAB);
  ASSERT_NE(blast, nullptr);
  // The blast is scenery and not a foe, so it is checked apart from the enemy templates above.
  EXPECT_NE(blast->GetComponent<Decoration>(), nullptr);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(EliteModifiersShippedTest, EachModifierChangesAShippedFoeAndTheSpawnersReleaseTheirFoes) {
  struct Released {
    const char16_t* modifier;
    const char16_t* foe;
    size_t count;
  };
  // Modifiers without a row here are still applied and taken through a death, but only for the
  // errors they may log. The hydra's foes are of the same kind as the foe that dies.
  const std::vector<Released> released = {{u"spawn_hydra", u"yeti_cub", 2},
                                          {u"spawn_ice_elemental", u"cyan_ice_elemental", 1},
                                          {u"spawn_pillar", u"cyan_ice_pillar", 1},
                                          {u"spawn_spider", u"cyan_small_spider", 1},
                                          {u"spawn_wasp", u"wasp", 1}};
  for (const std::u16string& id : EliteModifierBase::AllIds()) {
    SCOPED_TRACE(engine::Utf16ToUtf8(id));
    auto modifier = EliteModifierBase::Create(id);
    Enemy* foe = Foe("Enemies/yeti_cub");
    ASSERT_NE(foe, nullptr);
    foe->tags.push_back(u"elite");
    // The modifier stays owned by this pass of the loop, so it outlives the foe's death and the
    // frame after it.
    modifier->Apply(*foe);
    Frame();
    foe->Die(Character::DeathReason::DamageTaken);
    // The count is taken one frame after the death, when the released foes must already stand in
    // the level.
    Frame();
    for (const Released& r : released) {
      if (r.modifier != id) continue;
      size_t spawned = 0;
      for (const auto& h : machine().level->enemies) {
        // The dead yeti cub shares its id with the hydra's two, so the "spawn" tag and being alive
        // tell them apart. Slots in the list can be null.
        if (h && h->id == r.foe && h->HasTag(u"spawn") && h->Alive()) {
          ++spawned;
          // All modifiers share one level, so counted foes are killed at once; a pillar left alive
          // could go on spawning during later passes.
          h->Die(Character::DeathReason::Custom);
        }
      }
      EXPECT_EQ(spawned, r.count);
    }
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
