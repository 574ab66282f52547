// The tab column: the margin by grid width, the slide out and the bouncing slide in, the
// selector gliding by halves, tabs enabled and disabled, badges one tab per 0.2 s, and the
// bar as drawn at 60 and 80 columns.
#include <string>
#include <vector>

#include "engine/Time.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "ui/IActivatable.h"
#include "ui/MainNavigationBar.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleButtonGroup.h"
#include "foundation/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// A tab screen that counts its activations and writes its name at its left edge.
class TabScreen : public AsciiObject, public IActivatable {
 public:
  std::u16string label;
  int activations = 0;
  int deactivations = 0;
  void Activate() override { ++activations; }
  void Deactivate() override { ++deactivations; }
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    GridText::Write(r, offsetX, offsetY + 3, label, ColorConstants::white);
  }
};

class NavigationBarTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadEnglish();
    bar = FromTemplate<MainNavigationBar>("UI/NavigationBar");
    for (const char16_t* name : {u"[locations]", u"[workstation]", u"[items]", u"[board]"}) {
      TabScreen* screen = Make<TabScreen>("Screen");
      screen->label = name;
      screen->Width = 30;
      screens.push_back(screen);
      bar->AddScreen(screen);
    }
    bar->OnScreenChanged.Subscribe([this](int32_t index, AsciiObject*) { changes.push_back(index); });
    Frame();
    bar->ResetNavBar();
    Draw();
  }
  void Draw() {
    r->Clear();
    bar->Draw(*r, 0, 0);
  }
  void Tic() {
    bar->UpdateTic();
    Draw();
  }
  ToggleButtonGroup& Group() { return *bar->landscapeToggleGroup; }
  void Resize(int columns) {
    engine::Screen::SetSize(columns * 12, 27 * 24);
    Frame();
    ASSERT_EQ(r->width, columns);
  }

  MainNavigationBar* bar = nullptr;
  std::vector<TabScreen*> screens;
  std::vector<int32_t> changes;
};

TEST_F(NavigationBarTest, TheLeftMarginGrowsPastSixtyColumns) {
  const std::vector<std::pair<int, int>> cases{{40, 0}, {60, 0}, {64, 0}, {65, 1}, {80, 4}, {92, 6}};
  for (const auto& [width, margin] : cases) EXPECT_EQ(bar->LeftMargin(width), margin) << width;
}

TEST_F(NavigationBarTest, ASwitchSlidesOutFasterEachTicThenBouncesIn) {
  ASSERT_EQ(bar->activeScreen.get(), screens[0]);
  EXPECT_EQ(screens[0]->activations, 1);
  Group().SetSelectedIndex(1);
  EXPECT_EQ(changes, (std::vector<int32_t>{1}));
  EXPECT_EQ(screens[0]->deactivations, 1);
  std::vector<float> out;
  while (bar->activeScreen && out.size() < 20) {
    Tic();
    out.push_back(bar->transitionOffsetX);
  }
  // 2.5, 7.5, 15, 25, then past the width of 30: the incoming screen waits 30 columns right.
  EXPECT_EQ(out, (std::vector<float>{2.5f, 7.5f, 15, 25, 30}));
  EXPECT_EQ(bar->transitionOutVelocity, -9.0f);
  EXPECT_EQ(screens[1]->activations, 1);
  std::vector<float> in;
  while (bar->IsTransitioning() && in.size() < 20) {
    Tic();
    in.push_back(bar->transitionOffsetX);
  }
  // 21, 12, 3 at 9 a tic; within 5 the speed climbs by 4.5 to at most 2 (-4.5, 0, 2): -1.5, -1.5,
  // then 0.5, where offset and speed are both at least 0 and the slide ends at 0.
  EXPECT_EQ(in, (std::vector<float>{21, 12, 3, -1.5f, -1.5f, 0}));
  EXPECT_EQ(bar->activeScreen.get(), screens[1]);
  // The screen is centred in the room right of the tab column: 6 + 13 + (92 - 13 - 30 - 6) / 2.
  EXPECT_EQ(Row(3).find(u"[workstation]"), 40u);
}

TEST_F(NavigationBarTest, TheSelectorFollowsByHalvesVerticallyAndAtOnceHorizontally) {
  bar->JumpSelector();
  Draw();
  const engine::Vector2 start = bar->fancySelectionPos;
  Group().SetSelectedIndex(2);  // two tabs down: rows 2 -> 10
  Draw();
  std::vector<float> moved;
  for (int i = 0; i < 3; ++i) {
    const float before = bar->fancySelectionPos.y;
    Tic();
    moved.push_back(bar->fancySelectionPos.y - before);
    EXPECT_EQ(bar->fancySelectionPos.x, start.x);
  }
  EXPECT_EQ(moved, (std::vector<float>{4, 2, 1}));
  // A 6-row move.
  bar->fancySelectionPos.y = bar->selectedButtonPos.y - 6;
  moved.clear();
  for (int i = 0; i < 3; ++i) {
    const float before = bar->fancySelectionPos.y;
    Tic();
    moved.push_back(bar->fancySelectionPos.y - before);
  }
  EXPECT_EQ(moved, (std::vector<float>{3, 1.5f, 0.75f}));
}

TEST_F(NavigationBarTest, EnablingAndChoosingTabs) {
  // Choosing the shown screen again only activates it.
  bar->SetScreen(screens[0]);
  EXPECT_EQ(screens[0]->activations, 2);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(bar->IsTransitioning());

  // Disabling the selected tab moves to the first enabled one at once, without an event.
  bar->SetIndexEnabled(7, false);
  bar->SetIndexEnabled(0, false);
  EXPECT_EQ(Group().selectedIndex(), 1);
  EXPECT_EQ(bar->activeScreen.get(), screens[1]);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Row(3).find(u"Locations"), std::u16string::npos) << "a disabled tab is not drawn";

  for (int i = 1; i < 4; ++i) bar->SetIndexEnabled(i, false);
  EXPECT_EQ(bar->FirstEnabledIndex(), 0) << "none enabled";
  EXPECT_EQ(Group().selectedIndex(), 3) << "the last one disabled while selected stays: no other is enabled";

  // A switch cut short by JumpScreen does not activate the screen.
  for (int i = 0; i < 4; ++i) bar->SetIndexEnabled(i, true);
  bar->ResetNavBar();
  const int before = screens[2]->activations;
  bar->SetScreen(screens[2]);
  EXPECT_TRUE(bar->IsTransitioning());
  bar->JumpScreen();
  EXPECT_EQ(bar->activeScreen.get(), screens[2]);
  EXPECT_EQ(screens[2]->activations, before);
}

TEST_F(NavigationBarTest, BadgesUpdateOneTabEveryFifthOfASecond) {
  auto* inventory = Make<Inventory>("Inventory");
  for (bool interacted : {false, true, false}) {
    Item* item = Make<Item>("Item");
    item->SetHasInteracted(interacted);
    inventory->items.emplace_back(item);
  }
  bar->nextUpdateBadgesTime = 0;
  bar->badgeIndexToUpdate = -1;
  std::vector<int> updated;
  for (int i = 0; i < 10; ++i) {
    const int last = bar->badgeIndexToUpdate;
    bar->UpdateTic();
    if (bar->badgeIndexToUpdate != last) updated.push_back(bar->badgeIndexToUpdate);
    clock->Advance(engine::TimeSpan::FromSeconds(0.1));
  }
  EXPECT_EQ(updated, (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(Group().buttons[2]->badge.number(), 2) << "two items not yet looked at";
  EXPECT_EQ(Group().buttons[0]->badge.number(), 0) << "no quests";
}

// The selector's frame runs over the selected tab's full width, so a badge of any width must
// end left of the frame's top-right corner.
TEST_F(NavigationBarTest, ABadgeEndsLeftOfTheSelectorsCorner) {
  bar->JumpSelector();
  Draw();
  ToggleButton& tab = *Group().buttons[0];
  const int x = tab.lastDrawX();
  const int y = tab.lastDrawY();
  const int corner = x + tab.Width - 1;
  ASSERT_EQ(Cells(corner, y, 1), "╗") << "the selector's corner before any badge";
  struct Case {
    int number;
    const char* text;
  };
  for (const Case& c : {Case{7, "7"}, Case{42, "42"}, Case{-1, "!"}}) {
    SCOPED_TRACE(c.number);
    tab.badge.SetNumber(c.number);
    tab.badge.SkipAnimation();
    Draw();
    const int length = static_cast<int>(std::string(c.text).size());
    EXPECT_EQ(Cells(corner - length - 1, y, length + 2), "═" + std::string(c.text) + "╗")
        << "the badge ends just inside the corner, which stays";
  }
}

TEST_F(NavigationBarTest, GoldenAtSixtyAndEightyColumns) {
  for (int columns : {60, 80}) {
    Resize(columns);
    bar->ResetNavBar();
    bar->JumpSelector();
    for (int i = 0; i < 8; ++i) {
      clock->Advance(engine::TimeSpan::FromSeconds(0.06));
      Tic();
    }
    ExpectGolden("navigation_bar_" + std::to_string(columns), Dump());
  }
}

}  // namespace
}  // namespace glyphrun::uitest
