// The slots through which render and foundation ask the model answer from the running game:
// a sprite's character and level, progress flags for records, the seasonal events.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "actors/Character.h"
#include "actors/Decoration.h"
#include "events/EventController.h"
#include "foundation/records/Encounter.h"
#include "foundation/records/Range.h"
#include "game/level/LevelFixture.h"
#include "game/quests/ProgressFlags.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SeasonalEvents.h"
#include "render/sprites/SpriteScriptAnswers.h"

namespace glyphrun {
namespace {

// Sets up a character, sprites, records and an events controller in the running world, then checks
// what the static askers report about them. Sprite questions go through SpriteScriptAnswers to the
// Character on the sprite's own object, and clones end up in one of the level's lists. Records
// read ProgressFlags, and SeasonalEvents forwards to whichever EventController the world holds, so
// the fake below answers for a single known id.
class FakeEvents : public EventController {
 public:
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override { return id == u"fair"; }
  [[nodiscard]] bool CanPlayerSeeEvents() const override { return true; }
};

class ModelAnswersTest : public testing_support::LevelFixture {
 protected:
  AsciiSprite* MakeSprite(const char* name) {
    return engine::World::Get().CreateGameObject(name)->AddComponent<AsciiSprite>();
  }
};

TEST_F(ModelAnswersTest, ASpriteFindsItsCharacterAndItsCloneJoinsTheLevel) {
  AsciiSprite* own = MakeSprite("Statue");
  auto* character = own->gameObject().AddComponent<Character>();
  character->PositionX = 7;
  character->PositionY = 2;
  character->PositionZ = 1;
  character->mySprite = own->handle();
  AsciiSprite* other = MakeSprite("Pose");

  EXPECT_EQ(SpriteScriptAnswers::ShownSprite(own->gameObject()), std::optional(own->handle()));
  // An object with a sprite but no Character yields no answer at all.
  EXPECT_EQ(SpriteScriptAnswers::ShownSprite(other->gameObject()), std::nullopt);
  SpriteScriptAnswers::showSprite(own->gameObject(), other);
  EXPECT_EQ(character->mySprite.get(), other);

  // A character's clone is a decoration where the character stands; a plain sprite's is an object.
  AsciiSprite* clone = MakeSprite("Statue copy");
  SpriteScriptAnswers::placeClone(own->gameObject(), *clone);
  auto* decoration = clone->GetComponent<Decoration>();
  ASSERT_NE(decoration, nullptr);
  EXPECT_EQ(decoration->PositionX, 7);
  EXPECT_EQ(decoration->PositionY, 2);
  EXPECT_EQ(decoration->PositionZ, 1);
  EXPECT_EQ(decoration->mySprite.get(), clone);
  // The size is asserted, not just expected, because the next line indexes the list and would read
  // past its end if it were empty.
  ASSERT_EQ(level->decorations.size(), 1u);
  EXPECT_EQ(level->decorations[0].get(), decoration);
  AsciiSprite* plainClone = MakeSprite("Pose copy");
  SpriteScriptAnswers::placeClone(other->gameObject(), *plainClone);
  EXPECT_EQ(plainClone->GetComponent<Decoration>(), nullptr);
  ASSERT_EQ(level->asciiObjects.size(), 1u);
  EXPECT_EQ(level->asciiObjects[0].object, plainClone);
}

TEST_F(ModelAnswersTest, RecordsAndSeasonalSpritesAskTheRunningGame) {
  const Data::Range range{10, 20, u"f"};
  // Both records name the same flag with opposite effect: 15 lies between 10 and 20, so only the
  // unset flag keeps it outside, while the encounter is allowed until the flag is set. Neither
  // record is rebuilt afterwards, so the changed answers show that the flag is read at each call.
  const Data::Encounter blocked = Data::Encounter::FromString(u"{id:a,blockedByFlag:f}");
  EXPECT_FALSE(range.IsInside(15));
  EXPECT_TRUE(blocked.EvaluateConditions());
  ProgressFlags::SetFlag(u"f", true);
  EXPECT_TRUE(range.IsInside(15));
  EXPECT_FALSE(blocked.EvaluateConditions());

  // These two checks must come before the fake is added, since it would answer true to both.
  EXPECT_FALSE(SeasonalEvents::CanPlayerSeeEvents());  // no events' controller
  EXPECT_FALSE(SeasonalEvents::IsEventActiveAndStarted(u"fair"));
  engine::World::Get().CreateGameObject("Events")->AddComponent<FakeEvents>();
  EXPECT_TRUE(SeasonalEvents::CanPlayerSeeEvents());
  EXPECT_TRUE(SeasonalEvents::IsEventActiveAndStarted(u"fair"));
  // The fake says yes to one id only, so a no here proves that the asked id reaches the
  // controller.
  EXPECT_FALSE(SeasonalEvents::IsEventActiveAndStarted(u"harvest"));
}

}  // namespace
}  // namespace glyphrun
