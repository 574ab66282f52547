// The foes the game ships: every one the location quests name loads with its state sprites,
// weapon, bullet and sounds without a logged error, and each wakes, reaches a target and hurts it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "abilities/screens/AbilityComponents.h"
#include "actors/Bullet.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/EnemySuicider.h"
#include "actors/Weapon.h"
#include "actors/WormRider.h"
#include "content/screens/AcronianScout.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/DysangelosBearer.h"
#include "content/screens/DysangelosElementalist.h"
#include "content/screens/FirstSlaveMasterEnemy.h"
#include "content/screens/Xyloalgus.h"
#include "content/story/bosses/Yeti.h"
#include "engine/Assets.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiLineSprite.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;

constexpr const char* FINAL_BOSS = "Enemies/Bosses/dysangelos_bearer";
// His second form, which he names as his next.
constexpr const char* FINAL_BOSS_2 = "Enemies/Bosses/dysangelos_elementalist";

class ShippedFoesTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    // The closing bosses and the special foes carry the abilities' foe components; the final
    // boss's stages, the temple's serpent and its cultist are the story's.
    RegisterAbilityComponents();
    RegisterContentComponents();
    UseShippedAssetsFirst();
    StartRun(MakeQuest("{id:t,seconds:600}"));
    hero->PositionX = 0;
  }

  // A foe template whose own type this program knows (the content's types are not registered here).
  static bool IsActorFoe(const std::string& path) {
    const auto text = engine::Assets::LoadText(path);
    if (!text) return true;
    const size_t at = text->find("{type:");
    if (at == std::string::npos) return true;
    const size_t from = at + 6;
    return engine::ComponentRegistry::Has(text->substr(from, text->find_first_of(",}", from) - from));
  }

  // The foe templates that the location quests of both editions name, in file order, then the foes those
  // foes put into the level (their spawners name them by path).
  static std::vector<std::string> NamedFoes(bool withSpawned = false) {
    std::vector<std::string> out;
    std::set<std::string> seen;
    const std::string key = "prefab:Enemies/";
    std::vector<std::string> quests = engine::Assets::ListFolder("Quests/Locations");
    for (const std::string& quest : engine::Assets::ListFolder("Quests/Act2")) quests.push_back(quest);
    for (const std::string& quest : quests) {
      const auto text = engine::Assets::LoadText(quest);
      if (!text) {
        ADD_FAILURE() << quest;
        continue;
      }
      for (size_t at = text->find(key); at != std::string::npos; at = text->find(key, at + 1)) {
        const size_t end = text->find_first_of(",}", at);
        const std::string path = text->substr(at + 7, end - at - 7);
        // The second edition's bosses and the djinn's kin are content types of their own, tested
        // with their scenes and fights.
        if (quest.rfind("Quests/Act2/", 0) == 0 && !IsActorFoe(path)) continue;
        if (seen.insert(path).second) out.push_back(path);
      }
    }
    for (size_t i = 0; withSpawned && i < out.size(); ++i) {
      const auto text = engine::Assets::LoadText(out[i]);
      const std::string ref = "Enemies/";
      for (size_t at = text ? text->find(ref) : std::string::npos; at != std::string::npos;
           at = text->find(ref, at + 1)) {
        if (at > 0 && (*text)[at - 1] != '[' && (*text)[at - 1] != ',' && (*text)[at - 1] != ':') continue;
        const std::string path = text->substr(at, text->find_first_of(",]}", at) - at);
        if (path.rfind("Enemies/", 0) == 0 && seen.insert(path).second) out.push_back(path);
      }
    }
    return out;
  }

  // The sound template of the id loads and each of its clips decodes.
  void ExpectSound(const std::u16string& id) {
    ASSERT_FALSE(id.empty());
    const std::string path = "sfx_" + engine::Utf16ToUtf8(id);
    engine::GameObject* object = engine::Templates::Instantiate(path);
    ASSERT_NE(object, nullptr) << path;
    const auto sources = object->GetComponents<engine::AudioSource>();
    ASSERT_FALSE(sources.empty()) << path;
    for (const engine::AudioSource* source : sources) {
      EXPECT_NE(source->clip(), nullptr) << path;
    }
    engine::World::Get().Destroy(object);
  }

  std::set<std::string> spriteSources;
};

TEST_F(ShippedFoesTest, EveryNamedFoeLoadsWhole) {
  const std::vector<std::string> foes = NamedFoes(true);
  EXPECT_EQ(foes.size(), 76u);
  for (const std::string& path : foes) {
    SCOPED_TRACE(path);
    Enemy* foe = Spawn<Enemy>(path, 30, 12);
    ASSERT_NE(foe, nullptr);
    foe->SetLevel(4);
    EXPECT_GE(foe->Hitpoints(), 1);
    // A location's closing foe (Enemies/Bosses/<id>) is its big foe under the same id.
    const std::string id = path.substr(path.rfind('/') + 1);
    EXPECT_EQ(foe->id, engine::Utf8ToUtf16(id));
    EXPECT_TRUE(foe->HasTag(u"enemy"));
    EXPECT_FALSE(foe->displayName.empty());
    // The final boss shows his own animations outside the fight; in it, his attack list.
    if (auto* bearer = dynamic_cast<DysangelosBearer*>(foe)) {
      EXPECT_EQ(bearer->attacks.size(), 3u);
      for (const AttackData& attack : bearer->attacks) {
        ASSERT_TRUE(attack.cast && attack.perf && attack.weapon);
        EXPECT_GE(attack.cast->FrameCount(), 1);
        EXPECT_GE(attack.perf->FrameCount(), 1);
        engine::GameObject* shot = engine::Templates::Instantiate(attack.weapon->bulletPrefab);
        ASSERT_NE(shot, nullptr) << attack.weapon->bulletPrefab;
        ASSERT_NE(shot->GetComponent<Bullet>(), nullptr);
        ExpectSound(shot->GetComponent<Bullet>()->impactSfx);
        engine::World::Get().Destroy(shot);
      }
      EXPECT_EQ(bearer->attacks.back().weapon->id, u"super_attack");
      engine::World::Get().Destroy(&foe->gameObject());
      continue;
    }
    // The elementalist: one attack per element, his modifiers, the lost arm's shot.
    if (auto* elementalist = dynamic_cast<DysangelosElementalist*>(foe)) {
      std::set<ItemData::Element> elements;
      for (const AttackData& attack : elementalist->attacks) {
        ASSERT_TRUE(attack.cast && attack.perf && attack.weapon);
        EXPECT_GE(attack.cast->FrameCount(), 1);
        EXPECT_GE(attack.perf->FrameCount(), 1);
        elements.insert(attack.weapon->element);
        engine::GameObject* shot = engine::Templates::Instantiate(attack.weapon->bulletPrefab);
        ASSERT_NE(shot, nullptr) << attack.weapon->bulletPrefab;
        ASSERT_NE(shot->GetComponent<Bullet>(), nullptr);
        ExpectSound(shot->GetComponent<Bullet>()->impactSfx);
        engine::World::Get().Destroy(shot);
      }
      EXPECT_EQ(elements, (std::set<ItemData::Element>{ItemData::Element::Ice, ItemData::Element::Fire,
                                                       ItemData::Element::Poison, ItemData::Element::Vigor,
                                                       ItemData::Element::AEther}));
      for (const std::string& modifier : {elementalist->poisonDebuff, elementalist->vigorBuff,
                                          elementalist->fireDebuff, elementalist->iceDebuff}) {
        engine::GameObject* made = engine::Templates::Instantiate(modifier);
        ASSERT_NE(made, nullptr) << modifier;
        EXPECT_NE(made->GetComponent<DebuffStatMod>(), nullptr) << modifier;
        engine::World::Get().Destroy(made);
      }
      engine::GameObject* fizzle = engine::Templates::Instantiate(elementalist->doNothingBulletPrefab);
      ASSERT_NE(fizzle, nullptr);
      EXPECT_NE(fizzle->GetComponent<Bullet>(), nullptr);
      engine::World::Get().Destroy(fizzle);
      for (AsciiSprite* arm : {elementalist->fireArmIdleSprite.get(), elementalist->fireArmCastSprite.get(),
                               elementalist->fireArmPerfSprite.get()}) {
        ASSERT_NE(arm, nullptr);
        EXPECT_GE(arm->FrameCount(), 1);
      }
      ExpectSound(u"elementalist_death");
      ExpectSound(u"elementalist_evolving");
      engine::World::Get().Destroy(&foe->gameObject());
      continue;
    }
    for (const engine::Handle<AsciiSprite>* s :
         {&foe->idleSprite, &foe->sleepingSprite, &foe->wakeupSprite, &foe->walkSprite,
          &foe->attackCastSprite, &foe->attackPerfSprite, &foe->deathSprite}) {
      ASSERT_TRUE(*s);
      EXPECT_GE((*s)->FrameCount(), 1);
    }
    for (AsciiSprite* picture : foe->gameObject().GetComponentsInChildren<AsciiSprite>(true)) {
      EXPECT_GE(picture->FrameCount(), 1) << picture->source;
      spriteSources.insert(picture->source);
    }
    EXPECT_EQ(foe->mySprite.get(), foe->sleepingSprite.get());

    Weapon* weapon = foe->weapon.get();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->Owner.get(), foe);
    EXPECT_EQ(weapon->handType, Weapon::HandType::CannotEquip);
    // A foe shoots its own bullet, or one it shares with an older foe.
    EXPECT_EQ(weapon->bulletPrefab.rfind("Bullets/Enemies/", 0), 0u) << weapon->bulletPrefab;
    engine::GameObject* shot = engine::Templates::Instantiate(weapon->bulletPrefab);
    ASSERT_NE(shot, nullptr);
    Bullet* bullet = shot->GetComponent<Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->HasTag(u"enemy"));
    // A beam is drawn from geometry and has no frames; its end's picture has.
    for (AsciiSprite* picture : shot->GetComponentsInChildren<AsciiSprite>(true)) {
      if (dynamic_cast<AsciiLineSprite*>(picture)) continue;
      EXPECT_GE(picture->FrameCount(), 1) << picture->source;
      spriteSources.insert(picture->source);
    }
    ExpectSound(bullet->impactSfx);
    engine::World::Get().Destroy(shot);

    ExpectSound(foe->awakeSfx);
    ExpectSound(foe->deathSfx);
    engine::World::Get().Destroy(&foe->gameObject());
  }
  // Every shipped foe sprite is in use.
  for (const std::string& sprite : engine::Assets::ListFolder("Sprites/Enemies")) {
    EXPECT_TRUE(spriteSources.contains(sprite)) << sprite;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each foe, woken four columns from the hero, walks or shoots until it hurts the hero.
TEST_F(ShippedFoesTest, EveryFoeHurtsTheHero) {
  hero->PositionZ = 12;
  for (const std::string& path : NamedFoes(true)) {
    SCOPED_TRACE(path);
    // The final boss fights only after his talk and theft (his own tests play them).
    if (path == FINAL_BOSS || path == FINAL_BOSS_2) continue;
    hero->SetHitpoints(100);
    // The Yeti pushes the hero back, the mine's guardian throws him back and up: each foe
    // meets him here.
    hero->PositionX = 30;
    hero->PositionY = 0;
    Enemy* foe = Spawn<Enemy>(path, 34, 12);
    ASSERT_NE(foe, nullptr);
    // The Yeti wakes only once its armour is broken.
    if (dynamic_cast<Yeti*>(foe)) foe->Armor = 0;
    // The scout talks first (its own tests play the talk); without it, it is a plain foe.
    if (auto* scout = dynamic_cast<AcronianScout*>(foe)) scout->showDialog = false;
    foe->WakeUp();
    int tics = 0;
    for (; tics < 600 && hero->Hitpoints() == 100; ++tics) {
      foe->UpdateTic();
      const std::vector<engine::Handle<Bullet>> shots = level->enemyBullets;
      for (const auto& shotHandle : shots) {
        if (Bullet* b = shotHandle.get(); b && b->Alive()) b->UpdateTic();
      }
    }
    EXPECT_LT(hero->Hitpoints(), 100) << "no hit in " << tics << " tics";
    // A bomb's blast is its attack, and it dies of it.
    if (!foe->GetComponent<EnemySuicider>()) {
      EXPECT_EQ(foe->CurrentState(), Enemy::State::Attacking);
    }
    engine::World::Get().Destroy(&foe->gameObject());
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The forest's rider wakes straight into its chase, so its walk sets off mid-stride, on its
// second page; a wake-up pause on its template would start the walk from the first.
TEST_F(ShippedFoesTest, TheForestsWormRiderSetsOffMidStride) {
  auto* rider = dynamic_cast<WormRider*>(Spawn<Enemy>("Enemies/worm_rider", 40, 12));
  ASSERT_NE(rider, nullptr);
  rider->UpdateTic();
  EXPECT_EQ(rider->CurrentState(), Enemy::State::Sleeping) << "the hero is 40 columns off";
  hero->PositionX = 20;
  rider->UpdateTic();
  ASSERT_EQ(rider->CurrentState(), Enemy::State::Engaging);
  EXPECT_EQ(rider->mySprite.get(), rider->walkSprite.get());
  const auto* walk = rider->walkSprite->GetComponent<AsciiAnimation>();
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->ElapsedTime(), WormRider::WALK_START_TIME);
  EXPECT_EQ(rider->walkSprite->GetFrameIndex(), 1);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each location's foes, taken together, hit harder and last longer than the one before, in the
// order a new game unlocks them (the plateau first, so a bare-handed hero can win it).
TEST_F(ShippedFoesTest, FoesGrowStrongerFromLocationToLocation) {
  const char* order[] = {"rocky_plateau", "virovova_valley", "caustic_caves", "fungus_forest",
                         "undead_crypt",  "bronze_mine",     "icy_ridge",     "temple"};
  int64_t previousHitpoints = 0, previousDamage = 0;
  for (const char* location : order) {
    SCOPED_TRACE(location);
    const auto text = engine::Assets::LoadText(std::string("Quests/Locations/") + location);
    ASSERT_TRUE(text);
    int64_t hitpoints = 0, damage = 0;
    const std::string key = "prefab:Enemies/";
    for (size_t at = text->find(key); at != std::string::npos; at = text->find(key, at + 1)) {
      const std::string path = text->substr(at + 7, text->find_first_of(",}", at) - at - 7);
      // The closing boss is the location's big foe again, counted once.
      if (path.starts_with("Enemies/Bosses/")) continue;
      Enemy* foe = Spawn<Enemy>(path, 30, 12);
      ASSERT_TRUE(foe && foe->weapon);
      // The story's talking foes (the mine's master, the valley's Xyloalgus) stand outside the
      // location's pools, as its boss does.
      if (dynamic_cast<FirstSlaveMasterEnemy*>(foe) || dynamic_cast<Xyloalgus*>(foe)) {
        engine::World::Get().Destroy(&foe->gameObject());
        continue;
      }
      hitpoints += foe->Hitpoints() + static_cast<int64_t>(foe->MaxArmor);
      damage += foe->weapon->baseDamage + foe->impactDamage;
      engine::World::Get().Destroy(&foe->gameObject());
    }
    EXPECT_GT(hitpoints, previousHitpoints);
    EXPECT_GE(damage, previousDamage);
    previousHitpoints = hitpoints;
    previousDamage = damage;
  }
}

// Each location's last section closes with its boss, the big foe carrying the boss-defeated
// dispatcher; the big foe met elsewhere carries none.
TEST_F(ShippedFoesTest, EveryLocationClosesWithItsBoss) {
  auto carries = [](const std::string& path, std::string_view type) {
    const engine::Template* t = engine::Templates::Load(path);
    if (!t) return false;
    for (const auto& c : t->components) {
      if (c.type == type) return true;
    }
    return false;
  };
  // The dispatcher raises it, or the boss's own class does (the mushroom pair), or the boss
  // hands the fight on to a stage its death brings (Pallas, the forest's herald).
  std::function<bool(const std::string&)> dispatches = [&dispatches](const std::string& path) {
    const engine::Template* t = engine::Templates::Load(path);
    if (!t) return false;
    for (const auto& c : t->components) {
      if (c.type == "BossDefeatedEventDispatcher" || c.type == "MushroomBossFat" || c.type == "Enoki")
        return true;
      if (c.type != "CharacterBurstSpawner" || c.fields.String("lifecycleEvent") != u"Died") continue;
      for (const std::u16string& next : c.fields.Array("fixedSpawnPaths"))
        if (dispatches(engine::Utf16ToUtf8(next))) return true;
    }
    return false;
  };
  for (const std::string& quest : engine::Assets::ListFolder("Quests/Locations")) {
    SCOPED_TRACE(quest);
    // The crypt's gate, the merchant's camp, the waterfall, the river crossing and the broken
    // bridge are scenes without foes: the skull game, the shop, the descent, the crossing's choice
    // and the bridge's message end them. The Bronze Gate is a gate with no run of its own, and the
    // mended bridge's scout is no boss: it flies away. The seasonal markets end at their shop's
    // door, and the seasonal shops' rows and the mushroom shop are gate shops with no run of their
    // own.
    if (quest == "Quests/Locations/undead_crypt_intro" || quest == "Quests/Locations/zorid_shop" ||
        quest == "Quests/Locations/mushroom_shop" ||
        quest == "Quests/Locations/waterfall" || quest == "Quests/Locations/cross_virovova_river" ||
        quest == "Quests/Locations/broken_bridge" || quest == "Quests/Locations/bronze_gate" ||
        quest == "Quests/Locations/cross_bridge" || quest == "Quests/Locations/seasonal_markets" ||
        quest == "Quests/Locations/seasonal_shops")
      continue;
    const auto text = engine::Assets::LoadText(quest);
    ASSERT_TRUE(text);
    const size_t last = text->rfind("\n\t{");
    ASSERT_NE(last, std::string::npos);
    const std::string key = "fixed:[{id:Bosses/";
    const size_t at = text->find(key, last);
    ASSERT_NE(at, std::string::npos) << "the last section's first fixed entry";
    const std::string id = text->substr(at + key.size(), text->find_first_of(",}", at) - at - key.size());
    // From three stars the plateau closes with the final boss, who ends the run himself.
    if ("Enemies/Bosses/" + id == FINAL_BOSS) {
      EXPECT_TRUE(carries(FINAL_BOSS, "DysangelosBearer"));
      continue;
    }
    EXPECT_TRUE(dispatches("Enemies/Bosses/" + id)) << id;
    EXPECT_FALSE(dispatches("Enemies/" + id)) << id;
  }
}

TEST_F(ShippedFoesTest, TheFoeFoldersHaveTheirReadme) {
  EXPECT_TRUE(engine::Assets::ResolveFile("Enemies/README.md"));
}

}  // namespace
}  // namespace glyphrun
