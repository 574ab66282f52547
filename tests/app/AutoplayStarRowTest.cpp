// The automatic player plays a location's sub-menu by its highest star row, the lowest box;
// the location rows behind it show stars too and are no choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autoplay.h"

namespace glyphrun {
namespace {

// A location's row, then the sub-menu's two star rows (three and four stars lit, which only
// colour shows) over the list.
const std::vector<std::u16string> SUB_MENU = {
    u"┌──────────────────────────────────────┐", u"│ Virovova Valley                      │",
    u"│   ☆ ☆ ☆ ☆ ☆                  New!    │", u"└──────────────────────────────────────┘",
    u"          ┌───────────────┐             ", u"          │               │             ",
    u"          │   ☆ ☆ ☆ ☆ ☆   │             ", u"          │               │             ",
    u"          ├───────────────┤             ", u"          │               │             ",
    u"          │   ☆ ☆ ☆ ☆ ☆   │             ", u"          │               │             ",
    u"          └───────────────┘             ",
};

TEST(AutoplayStarRow, TheLowestBoxedRowOfStarsIsTapped) {
  int column = -1, row = -1;
  ASSERT_TRUE(FindLowestStarRow(SUB_MENU, column, row));
  EXPECT_EQ(column, 18);
  EXPECT_EQ(row, 10);
}

TEST(AutoplayStarRow, ALocationRowAloneOffersNoStarRow) {
  const std::vector<std::u16string> list(SUB_MENU.begin(), SUB_MENU.begin() + 4);
  int column = -1, row = -1;
  EXPECT_FALSE(FindLowestStarRow(list, column, row));
  EXPECT_FALSE(FindLowestStarRow({}, column, row));
}

}  // namespace
}  // namespace glyphrun
