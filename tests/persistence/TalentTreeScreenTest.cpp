// The talent tree screen from its shipped templates: what shows at level 5 with one point in
// damage, the counter's blink when no point is left, the bubble fitting each text, the reset
// of dependants, selection by taps and its delay, and panning only from empty space.
#include <string>
#include <vector>

#include "persistence/PersistenceComponents.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/screens/TalentTreeScreen.h"
#include "persistence/progress/XPController.h"
#include "foundation/ColorConstants.h"
#include "ui/PlusMinusButtons.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Works the talent tree screen through its handlers and through a simulated pointer, and compares
// the result with the talents, the spent-point count and the drawn cells. The fixture opens the
// screen at level 5, which gives five points to spend. Tic() is the clock: it draws before it
// updates, and Tap() relies on the positions that drawing leaves in the slots. Tests that call a
// handler directly skip the pointer's timing and reach the state they need at once.
class TalentTreeScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterPersistenceComponents();
    LoadEnglish();
    xp = Make<XPController>("XP");
    xp->currentLevel = 5;
    talents = Make<TalentTreeController>("Talents");
    screen = FromTemplate<TalentTreeScreen>("UI/Screens/TalentTree");
    Frame();
    Tic();  // the screen knows its grid from its first draw
    screen->Show();
    for (int i = 0; i < 12; ++i) Tic();
  }

  // One tic and one frame, drawn first as the workstation does.
  void Tic() {
    r->Clear();
    screen->Draw(*r, 0, 0);
    screen->UpdateTic();
    Frame();
  }
  // Returns null for an id without a slot, and passes over empty entries.
  TalentSlot* Slot(std::u16string_view id) {
    for (const auto& s : screen->talentSlots) {
      if (s && s->node()->talent->id == id) return s.get();
    }
    return nullptr;
  }
  Talent& T(std::u16string_view id) { return talents->GetTalent(id); }
  // Expects a talent at 0: the points are set, not added, while the same number is added to the
  // count. From 2 points, Spend(id, 3) would leave the talent at 3 and the count 3 higher instead
  // of 1.
  void Spend(std::u16string_view id, int points) {
    T(id).SetCurrentPoints(points);
    talents->spentPoints += points;
  }
  std::vector<std::u16string> Shown() {
    std::vector<std::u16string> ids;
    for (const auto& s : screen->talentSlots) {
      if (screen->IsNodeUnlocked(*s->node())) ids.push_back(s->node()->talent->id);
    }
    return ids;
  }
  // A tap on the middle of a slot as drawn last.
  void Tap(const TalentSlot* slot) {
    const int x = slot->lastDrawnX() + slot->Width / 2;
    const int y = slot->lastDrawnY() + slot->Height / 2;
    Pointer(x, y, Phase::Down);
    Tic();
    // Touch input: the press starts 4 tics after the finger goes down.
    for (int i = 0; i < 5; ++i) {
      Pointer(x, y, Phase::Held);
      Tic();
    }
    Pointer(x, y, Phase::Up);
    Tic();
    Pointer(x, y, Phase::None);
  }

  XPController* xp = nullptr;
  TalentTreeController* talents = nullptr;
  TalentTreeScreen* screen = nullptr;
};

TEST_F(TalentTreeScreenTest, AtLevelFiveWithOnePointInDamageTheRootsAndItsTargetsShow) {
  Spend(u"damage", 1);
  // Spend() went past the screen, so the counter and the label are brought up to date here.
  screen->UpdatePointsHud();
  Slot(u"damage")->UpdatePointsLabel();
  for (int i = 0; i < 30; ++i) Tic();  // easing and icons
  // crit_chance and splash are open through the point in damage; health and max_treasures show
  // without any point before them.
  EXPECT_EQ(Shown(),
            (std::vector<std::u16string>{u"damage", u"crit_chance", u"splash", u"health", u"max_treasures"}));
  EXPECT_EQ(Cells(2, 1, 26), "Talent points available: 4");
  ExpectGolden("talent_tree_level5_damage1", Dump());
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(TalentTreeScreenTest, PlusWithoutPointsLeftBlinksTheCounterAndChangesNothing) {
  // Uses up all five points, so the plus below has nothing to give.
  Spend(u"health", 5);
  screen->SelectActiveSlot(Slot(u"damage"));
  screen->HandlePlusPressed(screen->plusMinusButtons.get(), false);
  std::vector<bool> red;
  for (int i = 0; i < 11; ++i) {
    // Read before the tic, so the first entry is the colour the press itself left.
    red.push_back(ColorConstants::Equal(screen->pointsHud.color, ColorConstants::red));
    screen->UpdateTic();
  }
  // The press itself turns it red; then 3 tics red, 3 default, 3 red, 1 default.
  EXPECT_EQ(red, (std::vector<bool>{true, true, true, true, false, false, false, true, true, true, false}));
  EXPECT_EQ(T(u"damage").currentPoints(), 0);
  EXPECT_EQ(talents->spentPoints, 5);
}

// The slots are kept between openings; the counter must not be.
TEST_F(TalentTreeScreenTest, TheCounterShowsALevelGainedSinceTheLastOpening) {
  EXPECT_EQ(Cells(2, 1, 26), "Talent points available: 5");
  screen->Hide();
  // Gives the closing time to run, so that the level changes while the screen is hidden.
  for (int i = 0; i < 30; ++i) Tic();
  xp->currentLevel = 6;
  // No counter update is called by hand here: Show() has to bring the new level in.
  screen->Show();
  for (int i = 0; i < 12; ++i) Tic();
  EXPECT_EQ(Cells(2, 1, 26), "Talent points available: 6");
}

TEST_F(TalentTreeScreenTest, TheBubbleFitsEachTextItShows) {
  ASSERT_EQ(T(u"health").currentPoints(), 0);
  screen->SelectActiveSlot(Slot(u"health"));
  for (int i = 0; i < 12; ++i) Tic();
  TalentDescriptionBubble* bubble = screen->descriptionBubble.get();
  ASSERT_NE(bubble, nullptr);
  // Taken at 0 points, when the text is the description alone, as the measure for the height with
  // and without the stat line.
  const int firstHeight = bubble->Height;
  // The first point adds the stat line under the description.
  screen->HandlePlusPressed(screen->plusMinusButtons.get(), false);
  ASSERT_EQ(T(u"health").currentPoints(), 1);
  for (int i = 0; i < 12; ++i) Tic();
  const std::vector<std::u16string>& lines = bubble->textBox.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(bubble->Height, firstHeight + 1);
  EXPECT_EQ(bubble->textBox.lineCount(), static_cast<int>(lines.size()));
  const std::string shown = Dump();
  // Each wrapped line must be found in the drawing; a bubble too low for its text would lose one.
  for (const std::u16string& line : lines) {
    EXPECT_NE(shown.find(engine::Utf16ToUtf8(line)), std::string::npos) << engine::Utf16ToUtf8(line) << "\n" << shown;
  }
  // And back: the minus takes the line away again.
  screen->HandleMinusPressed(screen->plusMinusButtons.get(), false);
  for (int i = 0; i < 12; ++i) Tic();
  EXPECT_EQ(bubble->Height, firstHeight);
}

TEST_F(TalentTreeScreenTest, TheFirstPointUnlocksTargetsAndTheLastOneResetsEveryDependant) {
  xp->currentLevel = 60;
  screen->SelectActiveSlot(Slot(u"damage"));
  screen->HandlePlusPressed(screen->plusMinusButtons.get(), false);
  EXPECT_EQ(Shown(),
            (std::vector<std::u16string>{u"damage", u"crit_chance", u"splash", u"health", u"max_treasures"}))
      << "lifesteal waits for health too";
  for (const auto& [id, p] : std::vector<std::pair<std::u16string, int>>{{u"crit_chance", 2},
                                                                         {u"crit_mult", 1},
                                                                         {u"splash", 3},
                                                                         {u"range", 1},
                                                                         {u"attack_speed", 1},
                                                                         {u"cooldown_reduction", 4},
                                                                         {u"health", 1},
                                                                         {u"armor", 2},
                                                                         {u"lifesteal", 1}})
    Spend(id, p);
  // 1 in damage from the plus and 16 from the list.
  EXPECT_EQ(talents->spentPoints, 17);
  // Takes damage's last point. Its dependants fall with it all the way down the tree, and 1 + 2 +
  // 1 + 3 + 1 + 1 + 4 + 1 = 14 points come back. Health with 1 and armor with 2 stay, which leaves
  // 3.
  screen->HandleMinusPressed(screen->plusMinusButtons.get(), false);
  // lifesteal is in this list although health, which it also waits for, keeps its point: losing
  // one of the two is enough.
  for (const char16_t* id : {u"damage", u"crit_chance", u"crit_mult", u"splash", u"range", u"attack_speed",
                             u"cooldown_reduction", u"lifesteal"})
    EXPECT_EQ(T(id).currentPoints(), 0) << engine::Utf16ToUtf8(id);
  EXPECT_EQ(T(u"health").currentPoints(), 1);
  EXPECT_EQ(T(u"armor").currentPoints(), 2);
  EXPECT_EQ(talents->spentPoints, 3);
  EXPECT_EQ(Shown(),
            (std::vector<std::u16string>{u"damage", u"health", u"armor", u"armor_regen", u"max_treasures"}));
}

TEST_F(TalentTreeScreenTest, TapsSelectDeselectAndSwitchFiveTicsLater) {
  TalentSlot* damage = Slot(u"damage");
  TalentSlot* health = Slot(u"health");
  Tap(damage);
  ASSERT_EQ(screen->activeSlot.get(), damage);
  EXPECT_TRUE(screen->plusMinusButtons->showing);
  for (int i = 0; i < 12; ++i) Tic();
  EXPECT_NE(Dump().find("Every hit of your weapons deals more"), std::string::npos) << Dump();

  screen->HandleSlotPressed(health);
  EXPECT_FALSE(screen->plusMinusButtons->showing) << "hidden at once";
  int tics = 0;
  // The limit of 10 ends the loop if the switch never comes, so the test fails on the count
  // instead of hanging.
  while (screen->activeSlot.get() != health && tics < 10) {
    // Until the delay has run out the old slot stays selected, though the buttons are already
    // hidden.
    EXPECT_EQ(screen->activeSlot.get(), damage);
    screen->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 5);
  // Deselecting has no delay: no tic runs before the check.
  screen->HandleSlotPressed(health);
  EXPECT_EQ(screen->activeSlot.get(), nullptr) << "the selected slot again deselects";

  screen->SelectActiveSlot(health);
  Tic();
  Pointer(r->width - 10, r->height - 2, Phase::Down);  // empty space
  Tic();
  EXPECT_EQ(screen->activeSlot.get(), nullptr);
}

TEST_F(TalentTreeScreenTest, OnlyADragFromEmptySpacePansAndTheOffsetStays) {
  // Waits for the offset to come to rest, so that a later change can be put down to the drag.
  for (int i = 0; i < 30; ++i) Tic();
  const float x0 = screen->f_offsetX;
  const TalentSlot* damage = Slot(u"damage");
  const int sx = damage->lastDrawnX() + 3;
  const int sy = damage->lastDrawnY() + 1;
  Pointer(sx, sy, Phase::Down);
  Tic();
  Pointer(sx + 5, sy, Phase::Held);
  Tic();
  Pointer(sx + 5, sy, Phase::Up);
  Tic();
  EXPECT_EQ(screen->f_offsetX, x0) << "a drag from a slot does not pan";

  const int ex = r->width - 8;
  const int ey = r->height - 2;
  Pointer(ex, ey, Phase::Down);
  Tic();
  Pointer(ex - 4, ey - 1, Phase::Held);
  Tic();
  // One cell of drag moves the tree by one: 4 to the left gives x0 - 4.
  EXPECT_EQ(screen->f_offsetX, x0 - 4);
  Pointer(ex - 4, ey - 1, Phase::Up);
  Tic();
  Pointer(ex - 4, ey - 1, Phase::None);
  // Ten more tics would show the tree sliding back. The target has to match the offset as well, or
  // later tics could pull the tree away.
  for (int i = 0; i < 10; ++i) Tic();
  EXPECT_EQ(screen->f_offsetX, x0 - 4);
  EXPECT_EQ(screen->f_targetOffsetX, x0 - 4);
}

}  // namespace
}  // namespace glyphrun::uitest
