// The shipped treasure descriptions, shops and chest prototypes: every starting location's
// collection rolls kinds in the shares its probabilities promise, and every entry names an
// item the factory makes or a resource.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "actors/ActorComponents.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureFactory.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

bool IsResourceId(std::u16string_view id) {
  return id == u"ki" || id == u"stone" || id == u"wood" || id == u"tar" || id == u"bronze" || id == u"coin";
}

TEST(ShippedTreasuresTest, EachStartingCollectionRollsItsSharesAndMakesOnlyKnownItems) {
  ResetGameStatics();
  itemtest::Prototypes registration;
  RegisterActorComponents();  // the chest actors the factory preloads
  engine::World::Get().Destroy(&registration.factory->gameObject());
  itemtest::LogLines log;
  ASSERT_NE(engine::Templates::Instantiate("Items/ItemFactory"), nullptr);
  engine::GameObject* object = engine::Templates::Instantiate("Items/TreasureFactory");
  ASSERT_NE(object, nullptr);
  auto* factory = object->GetComponent<TreasureFactory>();
  ASSERT_NE(factory, nullptr);
  for (int frame = 0; frame < 100 && !ItemFactory::singleton()->HasLoadedAllPrefabs(); ++frame)
    engine::World::Get().Frame(1.0f / 60);
  ASSERT_FALSE(factory->treasureCollectionsById.empty());
  ASSERT_TRUE(log.errors.empty()) << log.errors.front();

  for (const char16_t* location : {u"rocky_plateau", u"virovova_valley", u"caustic_caves", u"fungus_forest",
                                   u"bronze_mine", u"icy_ridge", u"temple", u"undead_crypt"}) {
    const std::u16string id = std::u16string(location) + u"_drops";
    ASSERT_TRUE(factory->treasureCollectionsById.contains(id)) << engine::Utf16ToUtf8(id);
    for (int32_t stars : {0, 1, 5, 6}) {
      SCOPED_TRACE(engine::Utf16ToUtf8(id) + " stars " + std::to_string(stars));
      factory->SetSeed(7);
      constexpr int N = 10000;
      std::array<int, 10> counts{};
      for (int i = 0; i < N; ++i) {
        const auto treasure = factory->GetTreasureWithId(id, stars, u"");
        ASSERT_TRUE(treasure);
        const auto kind = static_cast<int32_t>(treasure->type);
        ASSERT_LE(kind, 4);
        ++counts[static_cast<size_t>(kind)];
        for (const auto& entry : *treasure->items) {
          ASSERT_TRUE(entry.id);
          EXPECT_TRUE(IsResourceId(*entry.id) || ItemFactory::GetPrefabForId(*entry.id))
              << engine::Utf16ToUtf8(*entry.id);
        }
      }
      const auto p = factory->GetTreasureProbabilities(id, stars, u"");
      for (size_t slot = 0; slot < 5; ++slot) EXPECT_NEAR(counts[slot] / double(N), p[slot], 0.02) << slot;
    }
  }
  EXPECT_EQ(log.CountErrors("Insufficient itemIds"), 0);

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
  Utils::SetRandom(nullptr);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  ResetGameStatics();
}

}  // namespace
}  // namespace glyphrun
