// No section of the progress data is lost: the owners that keep nothing of their own yet (and
// the owners the scene has not made) write back the text they read, "{}" after a reset, and
// the player level keeps its two counters.
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/Text.h"

#include <string>

#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "items/cosmetics/CosmeticController.h"
#include "persistence/ProgressSections.h"
#include "persistence/SaveFiles.h"
#include "persistence/progress/XPController.h"
#include "support/GameStatics.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

constexpr std::u16string_view KEPT[] = {
    u"treasure_factory", u"foe_book",
    u"utility_belt",     u"craft_book",
    u"events",    u"custom_quests",    u"weekly_quest", u"goals",        u"leaderboards",
    u"talents",   u"zida_rader"};

std::u16string SectionText(std::u16string_view key) {
  return u"{mark:" + std::u16string(key) + u",list:[1,2]}";
}

class ProgressSectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    xp = engine::World::Get().CreateGameObject("XP")->AddComponent<XPController>();
  }
  void TearDown() override { ResetGameStatics(); }
  ScopedPreferences preferences;
  XPController* xp = nullptr;
};

TEST_F(ProgressSectionsTest, EverySectionReadComesBackWhenSaved) {
  // One owner made by the scene, the others not made at all or kept by their stand-ins.
  engine::World::Get().CreateGameObject("Cosmetics")->AddComponent<CosmeticController>();
  std::u16string data = u"{version:4.33.0,rng:1,xp:{currentLevel:7,currentXP:30},ouroboros:{hasBeenTapped:True}";
  for (std::u16string_view key : KEPT) data += u"," + std::u16string(key) + u":" + SectionText(key);
  data += u",cosmetics:" + SectionText(u"cosmetics") + u",mutator:{seed:42},crypt_intro:{timesPlayed:3}}";
  SaveFiles::singleton().LoadSaveFileSJson(data);
  EXPECT_EQ(xp->currentLevel, 7);
  EXPECT_EQ(xp->currentXP, 30);

  const std::u16string saved = SaveFiles::SerializeProgressData();
  for (std::u16string_view key : KEPT)
    EXPECT_EQ(SlimJson::Parse(saved, key), std::optional<std::u16string>(SectionText(key)))
        << engine::Utf16ToUtf8(key);
  EXPECT_EQ(SlimJson::Parse(saved, u"xp"), std::optional<std::u16string>(u"{currentLevel:7,currentXP:30}"));
  // The cosmetics keep a section of their own: a key that names no collection is dropped.
  EXPECT_EQ(SlimJson::Parse(saved, u"cosmetics"), std::optional<std::u16string>(u"{}"));
  EXPECT_EQ(SlimJson::Parse(saved, u"ouroboros"), std::optional<std::u16string>(u"{hasBeenTapped:True}"));
  EXPECT_EQ(SlimJson::ParseInt(SlimJson::Parse(saved, u"crypt_intro").value_or(u""), u"timesPlayed", -1), 3);
  // The moondial's generator, reseeded from the save, writes the next value it draws.
  engine::SubtractiveRandom reseeded(42);
  EXPECT_EQ(SlimJson::Parse(saved, u"mutator"),
            std::optional<std::u16string>(u"{seed:" + engine::Utf8ToUtf16(std::to_string(reseeded.Next())) + u"}"));

  SaveFiles::singleton().ClearActiveMemory();
  const std::u16string cleared = SaveFiles::SerializeProgressData();
  for (std::u16string_view key : KEPT) {
    if (key == u"talents") {
      EXPECT_FALSE(SlimJson::HasKey(cleared, key));  // its controller does not exist
    } else {
      EXPECT_EQ(SlimJson::Parse(cleared, key), std::optional<std::u16string>(u"{}"))
          << engine::Utf16ToUtf8(key);
    }
  }
  EXPECT_EQ(xp->currentLevel, 0);
  EXPECT_EQ(SlimJson::Parse(cleared, u"ouroboros"), std::optional<std::u16string>(u"{hasBeenTapped:False}"));
  EXPECT_EQ(SlimJson::ParseInt(SlimJson::Parse(cleared, u"crypt_intro").value_or(u""), u"timesPlayed", -1), 0);
}

TEST_F(ProgressSectionsTest, AMissingSectionResetsItsOwner) {
  SaveFiles::singleton().LoadSaveFileSJson(
      u"{version:4.33.0,events:{a:1},crypt_intro:{timesPlayed:2},xp:{currentLevel:3}}");
  EXPECT_EQ(xp->currentLevel, 3);
  SaveFiles::singleton().LoadSaveFileSJson(u"{version:4.33.0}");
  EXPECT_EQ(xp->currentLevel, 0);
  const std::u16string saved = SaveFiles::SerializeProgressData();
  EXPECT_EQ(SlimJson::Parse(saved, u"events"), std::optional<std::u16string>(u"{}"));
  EXPECT_EQ(SlimJson::ParseInt(SlimJson::Parse(saved, u"crypt_intro").value_or(u""), u"timesPlayed", -1), 0);
}

}  // namespace
}  // namespace glyphrun
