// The shipped treasure descriptions, shops and chest prototypes: every starting location's
// collection rolls kinds in the shares its probabilities promise, every entry names an item
// the factory makes or a resource, and an hour of play meets every kind of chest.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/CharacterTreasureSpawner.h"
#include "actors/TreasurePickup.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

bool IsResourceId(std::u16string_view id) {
  return id == u"ki" || id == u"stone" || id == u"wood" || id == u"tar" || id == u"bronze" || id == u"coin";
}

using K = TreasureItem::Type;

std::string Name(K kind) {
  return engine::Utf16ToUtf8(std::u16string(EnumToName(kind)));
}

constexpr const char16_t* STARTING_LOCATIONS[] = {u"rocky_plateau", u"virovova_valley", u"caustic_caves",
                                                  u"fungus_forest", u"bronze_mine",     u"icy_ridge",
                                                  u"temple",        u"undead_crypt"};

// The shipped item and treasure factories, their prototypes loaded.
class ShippedTreasuresTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    registration = std::make_unique<itemtest::Prototypes>();
    RegisterActorComponents();  // the chest actors the factory preloads
    engine::World::Get().Destroy(&registration->factory->gameObject());
    log = std::make_unique<itemtest::LogLines>();
    ASSERT_NE(engine::Templates::Instantiate("Items/ItemFactory"), nullptr);
    engine::GameObject* object = engine::Templates::Instantiate("Items/TreasureFactory");
    ASSERT_NE(object, nullptr);
    factory = object->GetComponent<TreasureFactory>();
    ASSERT_NE(factory, nullptr);
    for (int frame = 0; frame < 1000 && !ItemFactory::singleton()->HasLoadedAllPrefabs(); ++frame)
      engine::World::Get().Frame(1.0f / 60);
    ASSERT_FALSE(factory->treasureCollectionsById.empty());
    ASSERT_TRUE(log->errors.empty()) << log->errors.front();
  }
  void TearDown() override {
    Utils::SetRandom(nullptr);
    engine::Clock::Reset();
    ResetGameStatics();
  }

  std::unique_ptr<itemtest::Prototypes> registration;
  std::unique_ptr<itemtest::LogLines> log;
  TreasureFactory* factory = nullptr;
};

TEST_F(ShippedTreasuresTest, EachStartingCollectionRollsItsSharesAndMakesOnlyKnownItems) {
  for (const char16_t* location : STARTING_LOCATIONS) {
    const std::u16string id = std::u16string(location) + u"_drops";
    ASSERT_TRUE(factory->treasureCollectionsById.contains(id)) << engine::Utf16ToUtf8(id);
    for (int32_t stars : {0, 1, 5, 6}) {
      SCOPED_TRACE(engine::Utf16ToUtf8(id) + " stars " + std::to_string(stars));
      factory->SetSeed(7);
      constexpr int N = 10000;
      std::array<int, 17> counts{};
      for (int i = 0; i < N; ++i) {
        const auto treasure = factory->GetTreasureWithId(id, stars, u"");
        ASSERT_TRUE(treasure);
        ++counts[static_cast<size_t>(treasure->type)];
        const bool cosmetic =
            treasure->type == K::Gold || treasure->type == K::Prismatic || treasure->type == K::Glitch;
        for (const auto& entry : *treasure->items) {
          // A cosmetic chest's one entry without an id stands for a skin of the collections.
          if (!entry.id && cosmetic) continue;
          ASSERT_TRUE(entry.id);
          EXPECT_TRUE(IsResourceId(*entry.id) || ItemFactory::GetPrefabForId(*entry.id))
              << engine::Utf16ToUtf8(*entry.id);
        }
      }
      auto share = [&](K kind) { return counts[static_cast<size_t>(kind)] / double(N); };
      const auto p = factory->GetTreasureProbabilities(id, stars, u"");
      for (K kind : {K::Common, K::Giant, K::Rare, K::Epic})
        EXPECT_NEAR(share(kind), p[static_cast<size_t>(kind)], 0.02) << static_cast<int>(kind);
      // Gold is tested first on the emerald band's roll, so the display's gold slot comes out of
      // the emerald and humble ones; the three together keep their share.
      EXPECT_NEAR(share(K::Humble) + share(K::Gold) + share(K::Emerald), p[0] + p[5] + p[6], 0.02);
      EXPECT_NEAR(share(K::Skullnata), p[9], 0.01);
      // The kinds without a slot of the display take the rest.
      float shown = 0;
      for (float slot : p) shown += slot;
      EXPECT_NEAR(share(K::Prismatic) + share(K::Glitch) + share(K::Gem), 1 - shown, 0.02);
    }
  }
  EXPECT_EQ(log->CountErrors("Insufficient itemIds"), 0);

  // Offline rewards seed the loot generator: with the same seed, clock and general source the
  // same treasures come out.
  auto batch = [&] {
    factory->SetSeed(11);
    Utils::SetRandom(std::make_unique<engine::SubtractiveRandom>(3));
    std::u16string out;
    for (int i = 0; i < 200; ++i) out += factory->GetTreasureWithId(u"temple_drops", 6, u"")->ToString();
    return out;
  };
  EXPECT_EQ(batch(), batch());
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
}

// An hour of play. A won run of a starting location takes about 3,300 frames (55 s) in the
// headless game, and its foes drop about four chests (the boss and three of the carriers);
// with the quest screen and the chests' pop-ups between runs that is some 55 runs and 220
// drops an hour. 200 drops at star 0, shared evenly by the eight locations, must hold every
// kind: on a new save, and once it is five days old, when the timed gold chance always holds
// and takes its share of every emerald band.
TEST_F(ShippedTreasuresTest, AnHourAcrossTheStartingLocationsMeetsEveryChestKind) {
  constexpr int HOUR_OF_DROPS = 200;
  constexpr int PER_LOCATION = HOUR_OF_DROPS / 8;
  const K kinds[] = {K::Humble, K::Common,    K::Giant,     K::Rare,   K::Epic, K::Gold,
                     K::Emerald, K::Skullnata, K::Prismatic, K::Glitch, K::Gem};
  engine::FakeClock& clock = engine::Clock::UseFake();
  factory->ClearProgress();
  for (int days : {0, 5}) {
    SCOPED_TRACE("save " + std::to_string(days) + " days old");
    clock.Advance(engine::TimeSpan::FromDays(days));
    factory->SetSeed(7);
    std::array<int, 17> counts{};
    for (const char16_t* location : STARTING_LOCATIONS) {
      for (int i = 0; i < PER_LOCATION; ++i) {
        const auto treasure = factory->GetTreasureWithId(std::u16string(location) + u"_drops", 0, u"");
        ASSERT_TRUE(treasure);
        ++counts[static_cast<size_t>(treasure->type)];
      }
    }
    std::string seen;
    for (K kind : kinds) seen += Name(kind) + " " + std::to_string(counts[static_cast<size_t>(kind)]) + ", ";
    for (K kind : kinds) EXPECT_GE(counts[static_cast<size_t>(kind)], 1) << Name(kind) << " in " << seen;
  }

  // Each kind lies in the location as its own chest, which is taken as a named chest of that kind
  // with an icon; the offline farm's daily upgrade makes the same skullnata chest.
  for (K kind : kinds) {
    SCOPED_TRACE(Name(kind));
    CharacterTreasureSpawner* drop = factory->GetTreasureSpawnerForType(kind);
    ASSERT_NE(drop, nullptr);
    engine::GameObject* placed = Utils::InstantiatePrefab(drop->treasurePickupPrefab);
    ASSERT_NE(placed, nullptr);
    auto* pickup = placed->GetComponent<TreasurePickup>();
    ASSERT_NE(pickup, nullptr);
    auto* chest = dynamic_cast<TreasureItem*>(ItemFactory::MakeItem(pickup->grantItemId));
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->type, kind);
    EXPECT_EQ(TreasureFactory::TypeForTreasureId(chest->id), kind);
    EXPECT_FALSE(chest->GetName().empty());
    EXPECT_NE(chest->GetName(), chest->id);
    EXPECT_FALSE(chest->iconPath.empty());
    EXPECT_NE(Utils::LoadPrefab(engine::Utf16ToUtf8(chest->iconPath)), nullptr);
  }
  TreasureItem* upgrade = factory->MakeTreasureItem(u"treasure_upgrade", u"skullnata",
                                                    factory->MakeListOfPossibleElements(), std::nullopt);
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->type, K::Skullnata);
  EXPECT_EQ(upgrade->GetName(), u"Skullnata Chest");
  EXPECT_EQ(upgrade->iconPath, u"Sprites/Icons/skullnata");
  EXPECT_GE(upgrade->itemsInTreasure.value_or(std::vector<Data::ItemInTreasure>{}).size(), 3u);
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
}

}  // namespace
}  // namespace glyphrun
