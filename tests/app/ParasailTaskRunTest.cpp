// The second edition's first task, as a new Tidemark game meets it: the intro ends on the
// workstation with "craft_parasail" listed, and its timer's end opens the location list and
// starts saving.
#include <gtest/gtest.h>

#include "app/ShippedGameHarness.h"
#include "game/quests/ProgressFlags.h"

namespace glyphrun {
namespace {

class ParasailTaskRunTest : public ShippedGameHarness {};

TEST_F(ParasailTaskRunTest, TheIntroListsTheParasailWhoseEndShowsTheLocations) {
  options.edition = "Tidemark";
  Start();
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::WorkstationScreen; }, 6000))
      << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
  QuestController* quests = QuestController::singleton();
  ASSERT_NE(quests, nullptr);
  const auto parasail = quests->GetQuestById(u"craft_parasail");
  ASSERT_NE(parasail, nullptr);
  EXPECT_TRUE(parasail->workstation);
  EXPECT_TRUE(quests->IsAvailable(parasail));
  EXPECT_FALSE(ProgressFlags::GetFlag(u"show_locations")) << "the list waits for the parasail";
  machine().HandleOnQuestTimerCompleted(parasail);
  EXPECT_TRUE(quests->HasCompleted(u"craft_parasail"));
  EXPECT_TRUE(ProgressFlags::GetFlag(u"show_locations"));
}

}  // namespace
}  // namespace glyphrun
