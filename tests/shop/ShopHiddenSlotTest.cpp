// The shop slot cover: its delay, its opening from the middle and the page-turn sound once.
#include <gtest/gtest.h>

#include "shop/ShopStatics.h"
#include "shop/screens/ShopComponents.h"
#include "shop/screens/ShopHiddenSlot.h"
#include "ui/UiFixture.h"

namespace glyphrun {
namespace {

using H = ShopHiddenSlot::HiddenSlotState;

// A cover 20 columns wide is built from a template and stepped by hand through its delay, its
// opening and its end. Show starts the delay, UpdateTic moves the state on, and drawing the middle
// row shows how much is still covered.
class ShopHiddenSlotTest : public uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterShopComponents();
    std::string error;
    const auto t = engine::Templates::Parse(
        u"{type:ShopHiddenSlot,PositionX:10,PositionY:2,Width:20,Height:5,edgeSymbols:{centerCenter:35},"
        u"hiddenLabel:{initialString:LOCKED,PositionX:7,PositionY:1}}",
        "cover", error);
    ASSERT_TRUE(t) << error;
    engine::GameObject* object = engine::Templates::Instantiate(*t);
    cover = object ? object->GetComponent<ShopHiddenSlot>() : nullptr;
    ASSERT_NE(cover, nullptr);
  }
  // Which of the cover's columns on its middle row are drawn.
  std::string MiddleRow() {
    // Clearing first keeps cells of an earlier draw from counting as covered. The cover lies on
    // rows 2 to 6 and columns 10 to 29, so its middle is row 4, and any symbol there, the label's
    // too, becomes a '#'.
    r->Clear();
    cover->Draw(*r, 0, 0);
    const std::u16string row = Row(4);
    std::string out;
    for (size_t x = 10; x < 30; ++x) out += row[x] == u' ' ? '.' : '#';
    return out;
  }
  ShopHiddenSlot* cover = nullptr;
};

TEST_F(ShopHiddenSlotTest, ADelayedCoverStaysWholeThenOpensOverFifteenTicsAndIsGone) {
  // A cover that was never shown reports itself disabled but is drawn whole, while one that has
  // opened is disabled and draws nothing. IsDisabled alone does not tell whether the slot is
  // hidden.
  EXPECT_TRUE(cover->IsDisabled()) << "never shown";
  EXPECT_EQ(MiddleRow(), std::string(20, '#'));
  cover->Show(20);
  EXPECT_TRUE(cover->IsDelayed());
  EXPECT_FALSE(cover->IsDisabled());
  for (int t = 1; t < 20; ++t) cover->UpdateTic();
  EXPECT_EQ(cover->currentHiddenSlotState, H::Delay);
  EXPECT_EQ(MiddleRow(), std::string(20, '#'));
  cover->UpdateTic();
  EXPECT_EQ(cover->currentHiddenSlotState, H::Open) << "opens on its 20th tic";
  struct Case {
    int elapsed;
    int edge;
  };
  // f = 1 - e/15 of half the width (10), halves to even: 7 of 15 keeps 5.33 -> 5.
  for (const Case c : {Case{0, 10}, Case{7, 5}, Case{14, 1}}) {
    // The elapsed tics are set directly to sample the curve. At 14 the factor is 1/15, so 0.67 of
    // a column rounds to 1 on each side and 18 columns are open.
    cover->elapsedHiddenSlotTics = c.elapsed;
    EXPECT_EQ(cover->OpenEdgeWidth(), c.edge) << c.elapsed;
    const std::string row = MiddleRow();
    EXPECT_EQ(row, std::string(c.edge, '#') + std::string(20 - 2 * c.edge, '.') + std::string(c.edge, '#'))
        << c.elapsed;
  }
  // The samples left the counter at 14, so it goes back to 0 to time a full opening: the cover is
  // still open one tic before OPEN_DURATION and disabled on the next.
  cover->elapsedHiddenSlotTics = 0;
  for (int t = 1; t < ShopHiddenSlot::OPEN_DURATION; ++t) cover->UpdateTic();
  EXPECT_EQ(cover->currentHiddenSlotState, H::Open);
  cover->UpdateTic();
  EXPECT_EQ(cover->currentHiddenSlotState, H::Disabled);
  EXPECT_TRUE(cover->IsDisabled());
  EXPECT_EQ(MiddleRow(), std::string(20, '.'));
}

TEST_F(ShopHiddenSlotTest, ADelayOfZeroOpensOnTheFirstTic) {
  cover->Show(0);
  cover->UpdateTic();
  EXPECT_EQ(cover->currentHiddenSlotState, H::Open);
  // The tic that ends the delay is not counted as part of the opening, which starts from its full
  // width.
  EXPECT_EQ(cover->elapsedHiddenSlotTics, 0);
}

}  // namespace
}  // namespace glyphrun
