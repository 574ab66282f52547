// The saved main screen and scroll positions, on the game's state machine: which screen is
// written from a run or dialog, which screens a load enters and where they scroll to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"
#include "game/GameStatesFixture.h"
#include "persistence/UISaveState.h"
#include "render/grid/AsciiObject.h"
#include "ui/ScrollContainer.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun::testing_states {
namespace {

// A row of the list, one cell high.
class Line : public AsciiObject {
 public:
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural&, int, int) override {}
};

class UISaveStateTest : public GameStatesTest {
 protected:
  // The list is given enough rows to stand at `y`, then put there. The location list's rows
  // share a border line, so each is two lines high to add one.
  static void Scroll(ScrollContainer& list, int y) {
    list.Height = 5;
    while (static_cast<int>(list.GetRows().size()) < y + 10) {
      auto* line = engine::World::Get().CreateGameObject("Line")->AddComponent<Line>();
      line->Height = 2;
      list.AddRow(line, false);
    }
    list.SetScrollY(y, true);
    ASSERT_EQ(list.ScrollY(), y);
  }
  std::vector<State> EnteredWhileParsing(const std::optional<std::u16string>& section) {
    std::vector<State> entered;
    const engine::Subscription sub = machine->OnStateChanged.Subscribe([&entered](State now, State) {
      // The load enters the screen it ends on once more at its end: a repeat counts once.
      if (entered.empty() || entered.back() != now) entered.push_back(now);
    });
    UISaveState::Parse(section);
    machine->OnStateChanged.Unsubscribe(sub);
    return entered;
  }
};

TEST_F(UISaveStateTest, TheScreenWrittenIsTheCurrentOrPreviousMainScreen) {
  MakeQuests();
  MakeMachineOnMainMenu();
  struct Case {
    State before, now;
    const char16_t* written;
  };
  const Case cases[] = {{State::ItemScreen, State::ExitApp, u"ItemScreen"},
                        {State::MainMenu, State::ExitApp, u"QuestScreen"},
                        {State::MainMenu, State::WorkstationScreen, u"WorkstationScreen"}};
  for (const Case& c : cases) {
    machine->SetState(c.before);
    machine->SetState(c.now);
    EXPECT_EQ(SlimJson::Parse(UISaveState::Serialize(), u"screen", u""), c.written);
  }
  // A new game without the workstation and item flags writes only the screen and one position.
  ProgressFlags::ClearProgress();
  Scroll(*machine->questScreen->scrollContainer, 4);
  EXPECT_EQ(UISaveState::Serialize(), u"{screen:WorkstationScreen,\nquest_scroll_y:4}");
  ProgressFlags::SetFlag(u"show_items", true);
  Scroll(*machine->itemScreen->scrollContainer, 6);
  EXPECT_EQ(SlimJson::ParseInt(UISaveState::Serialize(), u"items_scroll_y", 0), 6);
  EXPECT_FALSE(SlimJson::HasKey(UISaveState::Serialize(), u"workstation_scroll_y"));
}

TEST_F(UISaveStateTest, ALoadEntersTheScreensItNeedsAndSchedulesTheirScroll) {
  MakeQuests();
  MakeMachineOnMainMenu();
  ProgressFlags::SetFlag(u"show_items", true);
  EXPECT_EQ(EnteredWhileParsing(u"{screen:ItemScreen,quest_scroll_y:5,items_scroll_y:9}"),
            (std::vector<State>{State::QuestScreen, State::ItemScreen}));
  EXPECT_EQ(machine->questScreen->scrollContainer->scheduledScrollY, 5);
  EXPECT_EQ(machine->itemScreen->scrollContainer->scheduledScrollY, 9);
  EXPECT_EQ(machine->CurrentState(), State::ItemScreen);

  ProgressFlags::ClearProgress();
  EXPECT_EQ(EnteredWhileParsing(u"{screen:CustomQuests}"),
            (std::vector<State>{State::QuestScreen, State::CustomQuests}));
  EXPECT_EQ(machine->questScreen->scrollContainer->scheduledScrollY, 0);
  // Without a main screen (or naming another state) it comes back on the locations.
  machine->SetState(State::MainMenu);
  EXPECT_EQ(EnteredWhileParsing(u"{quest_scroll_y:2}"), std::vector<State>{State::QuestScreen});
  EXPECT_EQ(EnteredWhileParsing(u"{screen:Playing}").back(), State::QuestScreen);
  EXPECT_THROW(UISaveState::Parse(u"{screen:Nowhere}"), FormatError);
  // A missing section only resets: no screen changes.
  Scroll(*machine->questScreen->scrollContainer, 8);
  EXPECT_TRUE(EnteredWhileParsing(std::nullopt).empty());
  EXPECT_EQ(machine->questScreen->scrollContainer->ScrollY(), 0);
}

}  // namespace
}  // namespace glyphrun::testing_states
