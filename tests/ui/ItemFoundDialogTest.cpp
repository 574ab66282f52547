// The item-found scroll: its rows for counts, stars and lost progress, their layout, the
// ability letters, and the delay before a press may close it.
#include <string>
#include <vector>

#include "items/Item.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "ui/UiFixture.h"
#include "ui/screens/items/ItemFoundDialog.h"

namespace glyphrun::uitest {
namespace {

class ItemFoundDialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dialog = FromTemplate<ItemFoundDialog>("UI/Popups/ItemFound");
    Frame();  // the first frame records the labels' colours and rows
    item = Make<Item>("Item");
    item->id = u"thing";
    item->displayName = u"Thing";
  }
  ItemFoundDialog* dialog = nullptr;
  Item* item = nullptr;
};

TEST_F(ItemFoundDialogTest, RowsForCountsStarsAndLostProgress) {
  struct Case {
    int displayLevel;
    bool lost;
    int lostCount;
    int count;
    std::u16string level, amount;
    int levelRow;  // from the level row's own
  };
  const std::vector<Case> cases = {
      {1, false, 0, 1, u"", u"", 0},           // one plain item: neither row
      {1, false, 0, 3, u"", u"x3", 0},         //
      {8, true, 3, 1, u"[ 3/4 ]", u"", 0},     // a goal below 10 keeps inner spaces
      {10, true, 12, 1, u"[12/16]", u"", 0},   //
      {8, true, 1, 1, u"tid_anvil_11", u"", 1},  // one lost copy: its text a row lower
  };
  const int levelRow = dialog->levelLabel.PositionY;
  for (const Case& c : cases) {
    item->isLost = c.lost;
    item->lostCount = c.lostCount;
    item->level = 0;
    if (c.displayLevel > 1) ItemFactory::SetItemLevelByDisplayLevel(*item, c.displayLevel);
    dialog->Setup(item, c.count, false);
    EXPECT_EQ(dialog->levelLabel.Value(), c.level) << c.lostCount;
    EXPECT_EQ(dialog->amountLabel.Value(), c.amount) << c.count;
    EXPECT_EQ(dialog->amountShowing, !c.amount.empty());
    EXPECT_EQ(dialog->levelShowing, !c.level.empty());
    if (dialog->levelShowing) {
      EXPECT_EQ(dialog->levelLabel.PositionY, levelRow + c.levelRow);
    }
  }
  // One row alone is centred; both, or neither, sit side by side.
  item->isLost = false;
  item->level = 0;
  dialog->Setup(item, 3, false);
  EXPECT_EQ(dialog->amountLabel.alignment, AsciiString::Alignment::Center);
  dialog->Setup(item, 1, false);
  EXPECT_EQ(dialog->levelLabel.alignment, AsciiString::Alignment::Right);
  EXPECT_EQ(dialog->amountLabel.alignment, AsciiString::Alignment::Left);
  EXPECT_EQ(dialog->amountLabel.PositionX, 2);
}

TEST_F(ItemFoundDialogTest, APressClosesOnlyOnceTheDelayHasPassed) {
  dialog->Setup(item, 1, false);
  dialog->Show();
  for (int i = 0; i < 40 && dialog->CurrentState() != DialogNineSlice::State::Idle; ++i) dialog->UpdateTic();
  ASSERT_EQ(dialog->CurrentState(), DialogNineSlice::State::Idle);
  auto press = [this] {
    Pointer(40, 12, Phase::Down);
    dialog->UpdateTic();
    Pointer(40, 12, Phase::Up);
    dialog->UpdateTic();
  };
  press();
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::Idle) << "too early";
  while (dialog->ElapsedStateTics() < dialog->CloseTicDelay()) dialog->UpdateTic();
  press();
  EXPECT_NE(dialog->CurrentState(), DialogNineSlice::State::Idle) << "rolled up";
}

}  // namespace
}  // namespace glyphrun::uitest
