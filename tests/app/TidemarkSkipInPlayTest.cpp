// The opening's skip in the shipped game: the run marks "tidemark" played before its scene is
// made, so the scene asks what the list said as the run began. A first viewer's press shows the
// button and does nothing; on the next visit the same press falls into the courtyard at once.
#include <gtest/gtest.h>

#include "app/ShippedGameHarness.h"
#include "content/act2/screens/TidemarkLogic.h"
#include "engine/World.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "ui/DialogButton.h"

namespace glyphrun {
namespace {

class TidemarkSkipInPlayTest : public ShippedGameHarness {
 protected:
  void SetUp() override {}
  TidemarkLogic* Opening() {
    const auto found = engine::World::Get().FindObjectsOfType<TidemarkLogic>();
    return found.empty() ? nullptr : found.front();
  }
  std::u16string Running() {
    Level* level = machine().level.get();
    return level && level->questData ? level->questData->id.value_or(u"") : u"";
  }
};

TEST_F(TidemarkSkipInPlayTest, OnlyAReturningViewersPressSkipsToTheCourtyard) {
  options.questId = "tidemark";
  Start();
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing && Opening(); }, 3000));
  TidemarkLogic* first = Opening();
  ASSERT_TRUE(QuestController::singleton()->HasPlayed(u"tidemark")) << "marked as the run began";
  ASSERT_NE(first->skipButton.get(), nullptr);
  first->skipButton->FireOnPressed();
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(Running(), u"tidemark") << "a first viewer's press does nothing";
  EXPECT_FALSE(first->courtyardStarted());

  machine().StartQuest(machine().level->questData, false, false);
  ASSERT_TRUE(RunUntil([this, first] { return Opening() && Opening() != first; }, 600));
  Opening()->skipButton->FireOnPressed();
  ASSERT_TRUE(RunUntil([this] { return Running() == u"leuce_courtyard"; }, 600)) << "skipped at once";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
