// The automatic player knows an item again by its picture: as drawn in the item list's boxes
// and, cut to five cells, in a hand's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autoplay.h"

namespace glyphrun {
namespace {

// The hands' frames above two rows of the item list, as the Items screen draws them; the
// hook's box below holds the spill of a wider picture to its left, and the sword's box wears
// its star on its top line.
const std::vector<std::u16string> SCREEN = {
    u"  ┌─────┐   ┌─────┐                   ", u"  │  _J │   │   / │                   ",
    u"  │  |  │   │  /  │                   ", u"  │ o   │   │ +   │                   ",
    u"  └─────┘   └─────┘                   ", u" ┌────────!─☆──────!────────┐         ",
    u" │   .-.  │     /  │    .   │         ", u" │   |=|  │    /   │   (e)  │         ",
    u" │   '-'  │   +    │    '   │         ", u" └────────└────────└────────┘         ",
    u" ┌────────┌────────┐                  ", u" │    _J  │   .-.  │                  ",
    u" │ // |   │   |=|  │                  ", u" │  }o    │   '-'  │                  ",
    u" └────────└────────┘                  ",
};

TEST(AutoplayItemPicture, AnItemInAHandIsFoundInTheListByItsPicture) {
  struct Case {
    size_t handColumn;  // the hand frame's left wall
    int column, row;    // the box's middle in the list
  };
  // The hook in the left hand is the list's first box of the second row; the sword in the
  // right hand its second box of the first row.
  for (const Case c : {Case{2, 6, 12}, Case{12, 15, 7}}) {
    const std::vector<std::u16string> picture = ItemPicture(SCREEN, c.handColumn + 1, 1, 5);
    int column = -1, row = -1;
    ASSERT_TRUE(FindItemPicture(SCREEN, picture, column, row)) << c.handColumn;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}

TEST(AutoplayItemPicture, APictureNotInTheListIsNotFound) {
  int column = -1, row = -1;
  // The stone's picture less its top line, and one drawn nowhere.
  EXPECT_FALSE(FindItemPicture(SCREEN, {u"(e)", u"'", u""}, column, row));
  EXPECT_FALSE(FindItemPicture(SCREEN, {u"^", u"<*>", u"v"}, column, row));
  EXPECT_TRUE(FindItemPicture(SCREEN, {u".", u"(e)", u"'"}, column, row));
  EXPECT_EQ(column, 24);
}

}  // namespace
}  // namespace glyphrun
