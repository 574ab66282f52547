// Unicode overlay: elements follow the grid's Unicode cells from frame to frame, Thai mark
// stacks, the bold rule and the per-language font scale, the overlay's bounds, and what the
// front ends are handed.
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/frontend/Display.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "render/grid/ForeignLanguageRenderer.h"
#include "render/grid/TextGridFixture.h"

namespace glyphrun {
namespace {

// Adds the overlay to the fitted grid of the base fixture. The tests call Draw themselves after
// changing cells, because elements are compared with the grid as it stood at the last Draw.
class OverlayTest : public TextGridTest {
 protected:
  // The base set-up has to come first, as it prepares the world, the screen and the grid. The
  // overlay component belongs to the world, which the base TearDown resets, so the raw pointer
  // must not be deleted here.
  void SetUp() override {
    TextGridTest::SetUp();
    overlay_ = engine::World::Get().CreateGameObject("Overlay")->AddComponent<ForeignLanguageRenderer>();
  }
  ForeignLanguageRenderer* overlay_ = nullptr;
};

TEST_F(OverlayTest, ElementFollowsTheCell) {
  r_->SetCell(3, 2, u'\u0416', ColorConstants::red);
  overlay_->Draw(*r_);
  EXPECT_EQ(overlay_->ActiveElementCount(), 1);
  ForeignLanguageCell* e = overlay_->GetCellAt(3, 2);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->active());
  EXPECT_EQ(e->element().text, u"\u0416");
  EXPECT_TRUE(ColorConstants::Equal(e->element().color, ColorConstants::red));
  // Centred on its cell: 12-pixel cells, rows downward as negative y.
  EXPECT_EQ(e->element().position, engine::Vector2(12 * 3 + 6, -24 * 2));
  EXPECT_EQ(e->element().size, engine::Vector2(0, 24));
  EXPECT_EQ(overlay_->canvasSize(), engine::Vector2(12.0f * r_->width, 24.0f * r_->height));
  // The same element stays while the cell keeps a character.
  r_->SetCell(3, 2, u'\u0417', ColorConstants::green);
  // The pointer is compared as well as the text: a changed character must update the existing
  // element and not replace it.
  overlay_->Draw(*r_);
  EXPECT_EQ(overlay_->GetCellAt(3, 2), e);
  EXPECT_EQ(e->element().text, u"\u0417");
  r_->Clear();
  overlay_->Draw(*r_);
  EXPECT_EQ(overlay_->ActiveElementCount(), 0);
  // A vacated cell no longer reports an element, but the element itself is only switched off. The
  // next check still reads through the old pointer, so destroying elements in Draw would break it.
  EXPECT_EQ(overlay_->GetCellAt(3, 2), nullptr);
  EXPECT_FALSE(e->active());
}

TEST_F(OverlayTest, ThaiMarksGetAStackOfTheirOwn) {
  // The cell holds a base letter followed by two marks. The overlay splits them into one base
  // element and one element for each mark, in text order, which makes the three active elements
  // counted below.
  r_->SetCell(1, 0, std::u16string(u"\u0E17\u0E35\u0E48"), ColorConstants::yellow);
  overlay_->Draw(*r_);
  ASSERT_NE(overlay_->GetCellAt(1, 0), nullptr);
  EXPECT_EQ(overlay_->GetCellAt(1, 0)->element().text, u"\u0E17");
  auto marks = overlay_->GetMarksAt(1, 0);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0]->element().text, u"\u0E35");
  EXPECT_EQ(marks[1]->element().text, u"\u0E48");
  // At the base cell's right edge, in the base's colour.
  EXPECT_EQ(marks[0]->element().position, engine::Vector2(24, 0));
  EXPECT_TRUE(ColorConstants::Equal(marks[1]->element().color, ColorConstants::yellow));
  EXPECT_EQ(overlay_->ActiveElementCount(), 3);
  // A shorter cluster has to release the surplus mark, and a lone letter the whole stack; a
  // leftover mark would show in the counts.
  r_->SetCell(1, 0, std::u16string(u"\u0E17\u0E48"), ColorConstants::yellow);
  overlay_->Draw(*r_);
  marks = overlay_->GetMarksAt(1, 0);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->element().text, u"\u0E48");
  EXPECT_EQ(overlay_->ActiveElementCount(), 2);
  r_->SetCell(1, 0, u'\u0E17', ColorConstants::yellow);
  overlay_->Draw(*r_);
  EXPECT_TRUE(overlay_->GetMarksAt(1, 0).empty());
  EXPECT_EQ(overlay_->ActiveElementCount(), 1);
}

TEST_F(OverlayTest, BoldAndFontSizeFollowTheLanguage) {
  struct Case {
    std::u16string language;
    bool boldPreference;
    bool bold;
    float fontSize;  // for 10-pixel cells with the default scales
  };
  // The size is the cell width of 10 times 1.2 or 1.4. Bold needs both the preference and a
  // language that permits it: Japanese, Korean and the two Chinese codes stay regular even with
  // the preference on. Thai shows that the two rules are separate, with the smaller scale but bold
  // allowed.
  const Case cases[] = {
      {u"JP", true, false, 12}, {u"ZH-CN", true, false, 12}, {u"ZH-TW", true, false, 12},
      {u"KR", true, false, 12}, {u"RU", true, true, 14},     {u"TH", true, true, 12},
      {u"TK", true, true, 14},  {u"EN", true, true, 14},     {u"RU", false, false, 14},
  };
  // The scale is set by hand and no engine frame follows in this test, so the grid is not fitted
  // again in between.
  r_->transform().localScale = engine::Vector3(10, 20, 1);
  for (const Case& c : cases) {
    Te::id = c.language;
    AdditionalSettings::SetIsBoldFont(c.boldPreference);
    r_->SetCell(0, 0, u'\u0416');
    overlay_->Draw(*r_);
    const ForeignLanguageCell::Element& e = overlay_->GetCellAt(0, 0)->element();
    EXPECT_EQ(e.bold, c.bold) << engine::Utf16ToUtf8(c.language);
    EXPECT_FLOAT_EQ(e.fontSize, c.fontSize) << engine::Utf16ToUtf8(c.language);
  }
  // One element may take another language's scale, once.
  Te::id = u"EN";
  overlay_->Draw(*r_);
  ForeignLanguageCell* e = overlay_->GetCellAt(0, 0);
  e->SetSizeOverrideLanguage(u"KR");
  e->SetFontSize(10);
  // The override gives 10 x 1.2 = 12 and is used up by that call; the next one is back to the
  // English 10 x 1.4 = 14.
  EXPECT_FLOAT_EQ(e->element().fontSize, 12);
  e->SetFontSize(10);
  EXPECT_FLOAT_EQ(e->element().fontSize, 14);
}

TEST_F(OverlayTest, TemplateScalesAndMissingGlyphs) {
  overlay_->cellPrototype.fontScale = 2;
  r_->SetCell(0, 0, u'\u0E3F');  // the baht sign becomes the bitcoin sign the font has
  overlay_->Draw(*r_);
  EXPECT_EQ(overlay_->GetCellAt(0, 0)->element().text, u"\u20BF");
  // The 12-pixel cell times the template's scale of 2 makes 24; the 1.4 seen for other languages
  // is not applied on top.
  EXPECT_FLOAT_EQ(overlay_->GetCellAt(0, 0)->element().fontSize, 24);
}

TEST_F(OverlayTest, OnlyTheFirst92ColumnsAnd27RowsAreMirrored) {
  engine::Screen::SetSize(1400, 900);
  // Both limits are raised so that 1400 / 12 and 900 / 24 can give more than 92 columns and 27
  // rows. The frame then refits the grid, and the two assertions stop the test if it did not grow
  // enough for the cells written below.
  r_->bestFitMaxColumns = 120;
  r_->bestFitMaxRows = 40;
  engine::World::Get().Frame(1.0f / 60.0f);
  ASSERT_GT(r_->width, 92);
  ASSERT_GT(r_->height, 27);
  r_->SetCell(91, 26, u'\u0416');
  r_->SetCell(92, 0, u'\u0416');
  r_->SetCell(0, 27, u'\u0416');
  overlay_->Draw(*r_);
  EXPECT_EQ(overlay_->ActiveElementCount(), 1);
  EXPECT_NE(overlay_->GetCellAt(91, 26), nullptr);
  EXPECT_EQ(overlay_->GetCellAt(92, 0), nullptr);
  // Coordinates outside the mirrored area, negative ones included, give null.
  EXPECT_EQ(overlay_->GetCellAt(-1, 0), nullptr);
}

TEST_F(OverlayTest, ShrunkenGridLeavesNothingBehind) {
  r_->SetCell(60, 0, u'\u0416');
  overlay_->Draw(*r_);
  ASSERT_EQ(overlay_->ActiveElementCount(), 1);
  // Column 60 keeps its character but now lies outside the width, so a Draw that visited only the
  // current columns would leave its element active.
  r_->width = 50;  // as after a fit to a smaller screen
  overlay_->Draw(*r_);
  EXPECT_EQ(overlay_->ActiveElementCount(), 0);
}

TEST_F(OverlayTest, FrontEndsGetOneEntryPerCell) {
  // The cells are filled out of reading order on purpose for the order check. The Thai cluster
  // comes out as one entry with its marks, although the overlay holds three elements for it.
  r_->SetCell(5, 1, std::u16string(u"\u0E17\u0E35\u0E48"), ColorConstants::cyan);
  r_->SetCell(2, 1, u'\u4F60', ColorConstants::red);
  r_->SetCell(9, 0, u'\u2605');
  Te::id = u"EN";
  overlay_->Draw(*r_);
  std::vector<engine::OverlayText> out;
  overlay_->CollectOverlay(out);
  ASSERT_EQ(out.size(), 3u);
  // Row by row, left to right.
  EXPECT_EQ(out[0].column, 9);
  EXPECT_EQ(out[0].text, u"\u2605");
  EXPECT_EQ(out[1].column, 2);
  EXPECT_EQ(out[1].row, 1);
  EXPECT_EQ(out[2].text, u"\u0E17\u0E35\u0E48");
  EXPECT_TRUE(ColorConstants::Equal(out[2].color, ColorConstants::cyan));
  // The size handed over is relative to the cell: the English scale of 1.4, not multiplied by the
  // 12 pixels.
  EXPECT_FLOAT_EQ(out[2].fontSize, 1.4f);
}

}  // namespace
}  // namespace glyphrun
