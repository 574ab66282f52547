// The drop-down list, the slider and the navigation group, from their shipped templates.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "ui/ComboBox.h"
#include "ui/DialogButton.h"
#include "ui/NavigationGroup.h"
#include "ui/Slider.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Builds the shipped widgets and drives them by direct calls or by a pointer placed on grid cells,
// then reads their state and the drawn glyphs. Where the pointer matters, the control is drawn
// first, the pointer is set next and UpdateTic runs last, so the tic works on cells that are
// already on the grid.
class ControlsTest : public UiTest {};

// SetValues puts a space before each text and leaves the first row current, so currentValue is "
// A" without a SetCurrentIndex. The row is held through a Handle because a raw pointer could not
// show that Clear destroyed it.
TEST_F(ControlsTest, ValuesKeepALeadingSpaceAndAClearDestroysTheirRows) {
  auto* box = FromTemplate<ComboBox>("UI/Widgets/DropDown");
  box->SetValues({u"A", u"B"});
  EXPECT_EQ(box->allValues, (std::vector<std::u16string>{u" A", u" B"}));
  EXPECT_EQ(box->currentValue(), u" A");
  const engine::Handle<DialogButton> row = box->allButtons[1];
  EXPECT_EQ(row->label.initialString, u" B");
  box->Clear();
  EXPECT_FALSE(row) << "the box made its rows and nothing else holds them";
  EXPECT_EQ(box->currentValue(), u"");
}

TEST_F(ControlsTest, OpeningScrollsTheCurrentRowIntoView) {
  auto* box = FromTemplate<ComboBox>("UI/Widgets/DropDown");
  std::vector<std::u16string> values;
  // The letters wrap after 26, so rows 26 to 29 repeat the texts of rows 0 to 3; the checks below
  // go by index.
  for (int i = 0; i < 30; ++i)
    values.push_back(u"Value " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
  box->SetValues(values);
  box->SetCurrentIndex(15);
  box->SetState(ComboBox::State::Open);
  EXPECT_EQ(box->Height, 10);
  // Ten rows are visible, so row 15 is the last of them when the scroll is 6 and rows 6 to 15
  // show.
  EXPECT_EQ(box->ScrollY(), 15 - 9) << "just into view at the bottom";
  EXPECT_EQ(box->activeButton.get(), box->allButtons[15].get());
  box->SetState(ComboBox::State::Closed);
  box->SetCurrentIndex(-1);
  box->SetState(ComboBox::State::Open);
  // 30 rows less the 10 visible ones put the bottom at 20.
  EXPECT_EQ(box->ScrollY(), 20) << "a negative index opens at the bottom";
}

TEST_F(ControlsTest, PickingARowClosesTheListAndReportsOnlyAChange) {
  auto* box = FromTemplate<ComboBox>("UI/Widgets/DropDown");
  box->SetValues({u"A", u"B", u"C"});
  std::vector<int> changes;
  box->OnIndexChanged.Subscribe([&](ComboBox* b) { changes.push_back(b->currentIndex()); });
  box->SetState(ComboBox::State::Open);
  // Row 0 is current since SetValues, so this pick closes the list without raising OnIndexChanged.
  box->allButtons[0]->FireOnPressed();
  EXPECT_EQ(box->currentState(), ComboBox::State::Closed);
  EXPECT_TRUE(changes.empty()) << "the current row";
  box->SetState(ComboBox::State::Open);
  box->allButtons[2]->FireOnPressed();
  EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(ControlsTest, AReleaseOutsideTheOpenListClosesItForOneTic) {
  auto* box = FromTemplate<ComboBox>("UI/Widgets/DropDown");
  box->SetValues({u"A", u"B", u"C"});
  box->SetState(ComboBox::State::Open);
  box->Draw(*r, 10, 2);
  Pointer(60, 20, Phase::Up);
  box->UpdateTic();
  EXPECT_EQ(box->currentState(), ComboBox::State::Closing);
  // The tic that saw the release stops at Closing; a second one, with the pointer idle, reaches
  // Closed.
  Pointer(60, 20, Phase::None);
  box->UpdateTic();
  EXPECT_EQ(box->currentState(), ComboBox::State::Closed);
}

TEST_F(ControlsTest, ASliderMapsItsColumnsOverTheSpanLeftByTheHandle) {
  auto* slider = FromTemplate<Slider>("UI/Widgets/Slider");
  std::vector<float> reported;
  slider->OnPercentChanged.Subscribe([&](Slider* s) { reported.push_back(s->percent); });
  slider->Draw(*r, 30, 5);
  EXPECT_EQ(Glyph(30, 6), SpecialSymbols::Map(u'‾'));
  // The percent is column / 8, held between 0 and 1: column 4 gives 0.5, 9 stays at 1 and -3 at 0.
  const struct {
    int column;
    float percent;
  } cases[] = {{0, 0.0f}, {4, 0.5f}, {8, 1.0f}, {9, 1.0f}, {-3, 0.0f}};
  Pointer(30, 5, Phase::Down);
  slider->UpdateTic();
  for (const auto& c : cases) {
    Pointer(30 + c.column, 5, Phase::Held);
    slider->UpdateTic();
    EXPECT_EQ(slider->percent, c.percent) << "column " << c.column;
  }
  // Five moves give three reports: column 0 keeps the starting 0, and column 9 keeps the 1 set by
  // column 8.
  EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f, 0.0f})) << "only changes are reported";
  Pointer(30, 5, Phase::Up);
  slider->UpdateTic();
  EXPECT_FALSE(slider->isDraggingHandle());
}

TEST_F(ControlsTest, TheNavigationMarkerFollowsOnlyItsMembers) {
  auto* group = FromTemplate<NavigationGroup>("UI/Widgets/Navigation");
  auto* play = group->gameObject().Find("Play")->GetComponent<DialogButton>();
  auto* quit = group->gameObject().Find("Quit")->GetComponent<DialogButton>();
  auto* stranger = Make<DialogButton>("Stranger");
  stranger->PositionX = 40, stranger->Width = 10, stranger->Height = 3;
  Frame();
  // The group is drawn after its tic so the marker shows the selection that tic made. Clear wipes
  // the marker of the previous call, which the last search for '>' would otherwise find.
  auto frame = [&](int x, int y) {
    r->Clear();
    play->Draw(*r, 20, 5);
    quit->Draw(*r, 20, 5);
    stranger->Draw(*r, 0, 0);
    Pointer(x, y, Phase::None);
    group->UpdateTic();
    group->Draw(*r, 0, 0);
  };
  frame(25, 9);
  EXPECT_EQ(group->selectedIndex, 1);
  EXPECT_EQ(Cell(quit->GetCenterX() - 8, quit->GetCenterY()).GetValue(), '>');
  frame(42, 1);
  EXPECT_EQ(group->selectedIndex, -1) << "over a control that is not a member";
  EXPECT_EQ(Dump().find('>'), std::string::npos);
}

}  // namespace
}  // namespace glyphrun::uitest
