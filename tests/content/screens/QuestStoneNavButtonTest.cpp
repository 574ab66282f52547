// The quest-stone tab: its nudge over the eight-second cycle and its tint, which takes even
// before the tab was ever drawn.
#include "content/screens/QuestStoneNavButton.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Checks the nudge as a value of time alone through the static NudgeAt, then puts a tab beside a
// sprite on one object to check that SetState colours that sprite without a draw.
class QuestStoneNavButtonTest : public UiTest {};

bool Same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(QuestStoneNavButtonTest, TheNudgeIsRightAtTheCyclesStartLeftJustAfterAndInPlaceBetween) {
  struct Case {
    double seconds;
    int columns;
  };
  // The cycle repeats every eight seconds, so 8.1 and 16.1 fold back to 0.1 and give +1; 0.25 and
  // 0.35 sit on either side of the left nudge at 0.3.
  for (const Case& c : {Case{0.1, 1}, Case{8.1, 1}, Case{16.1, 1}, Case{0.3, -1}, Case{0.2, 0}, Case{0.25, 0},
                        Case{0.35, 0}, Case{4.0, 0}, Case{7.99, 0}}) {
    EXPECT_EQ(QuestStoneNavButton::NudgeAt(c.seconds), c.columns) << c.seconds;
  }
}

TEST_F(QuestStoneNavButtonTest, AStateSetBeforeTheFirstDrawTintsTheSprite) {
  engine::GameObject* object = engine::World::Get().CreateGameObject("QuestStoneTab");
  auto* sprite = object->AddComponent<AsciiSprite>();
  auto* tab = object->AddComponent<QuestStoneNavButton>();
  tab->SetState(QuestStoneNavButton::State::RewardAvailable);
  EXPECT_EQ(tab->currentState, QuestStoneNavButton::State::RewardAvailable);
  // No frame runs before this, so the tint has to come from SetState itself.
  EXPECT_TRUE(Same(sprite->colorOverride, ColorConstants::rewardGreen));
  tab->SetState(QuestStoneNavButton::State::Idle);
  EXPECT_TRUE(Same(sprite->colorOverride, ColorConstants::grey));
}

}  // namespace
}  // namespace glyphrun::uitest
