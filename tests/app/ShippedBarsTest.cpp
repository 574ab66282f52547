// The shipped tab column and resource bar after a first run: the location list right of the
// tab column, the top row's counters settling, and the HUD flag that hides them.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGameHarness.h"
#include "engine/Text.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/MainNavigationBar.h"
#include "ui/screens/Hud.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/QuestScreen.h"

namespace glyphrun {
namespace {

class ShippedBarsTest : public ShippedGameHarness {
 protected:
  std::u16string Row(int y) {
    std::u16string s;
    for (int x = 0; x < grid().width; ++x) {
      const AsciiCellProcedural& c = *grid().GetCell(x, y);
      s += c.unicodeValue != 0 ? c.unicodeValue : SpecialSymbols::ReverseMap(c.GetValue());
    }
    return s;
  }
};

TEST_F(ShippedBarsTest, AfterTheFirstRunTheLocationsSitRightOfTheTabsUnderTheCounters) {
  ASSERT_TRUE(TapUntil(engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
  ASSERT_TRUE(RunUntil(
      [this] {
        return state() == State::QuestScreen && !machine().isTransitioning && !machine().navBar->IsTransitioning();
      },
      20000));
  ASSERT_EQ(grid().width, 92);
  Frame();
  // The first location row's frame right of the tabs (6 columns of margin, 13 of tabs), with
  // nothing between them.
  const std::vector<QuestRow*> rows = machine().questScreen->QuestRows();
  ASSERT_FALSE(rows.empty());
  const int x = rows.front()->lastDrawX();
  const int y = rows.front()->lastDrawY();
  EXPECT_GE(x, 19);
  EXPECT_EQ(Row(y)[static_cast<size_t>(x)], u'┌');
  EXPECT_EQ(Row(y).substr(19, static_cast<size_t>(x - 19)), std::u16string(static_cast<size_t>(x - 19), u' '));
  EXPECT_NE(Row(3).find(u"Locations"), std::u16string::npos);

  ProgressFlags::SetFlag(u"show_stone", true);
  ProgressFlags::SetFlag(u"show_xi", true);
  InventoryResources::singleton().SetResourceOfType(Data::Resource::Stone, 12345);
  InventoryResources::singleton().SetResourceOfType(Data::Resource::Xi, 12345);
  for (int i = 0; i < 200; ++i) Frame();
  const std::u16string top = Row(0);
  EXPECT_EQ(top.substr(29, 8), u"o 12,345") << engine::Utf16ToUtf8(top);
  EXPECT_EQ(top.substr(56, 7), u"@12,345") << engine::Utf16ToUtf8(top);

  Hud::Disable(Hud::Flag::RESOURCES);
  Frame();
  EXPECT_EQ(Row(0).find(u"12,345"), std::u16string::npos);
  Hud::EnableAll();
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
