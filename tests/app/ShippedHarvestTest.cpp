// The shipped game with the hatchet in hand: the hero fells the first location's tree and Wood
// rises; with the big head switched on it is drawn over the hero; the backdrop fills the rows
// above and below the walk band and scrolls as the hero walks.
#include <gtest/gtest.h>

#include <string>

#include "app/ShippedGameHarness.h"
#include "foundation/HeroSettings.h"
#include "game/GameStates.h"
#include "items/InventoryResources.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {
namespace {

class ShippedHarvestTest : public ShippedGameHarness {
 protected:
  std::string Row(int y) {
    std::string text;
    for (int x = 0; x < grid().width; ++x) {
      const int v = grid().GetCell(x, y)->GetValue();
      text += v >= 32 && v < 127 ? static_cast<char>(v) : '?';
    }
    return text;
  }
  bool RowBlank(int y) { return Row(y).find_first_not_of(' ') == std::string::npos; }
  std::string Screen() {
    std::string all;
    for (int y = 0; y < grid().height; ++y) all += Row(y) + "\n";
    return all;
  }
};

TEST_F(ShippedHarvestTest, TheHeroFellsATreeWithTheHatchetUnderItsBigHead) {
  StartANewGame();
  GiveAndEquip(u"hatchet_lv1");
  HeroSettings::bigHeadEnabled = true;
  const int64_t woodBefore = InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood);
  bool bigHeadSeen = false;
  std::string firstScreen;
  const bool harvested = RunUntil(
      [&] {
        const std::string screen = Screen();
        if (firstScreen.empty()) firstScreen = screen;
        for (const char* face : {"( '')", "( ,,)", "(   )", "( ^^)"})
          bigHeadSeen = bigHeadSeen || screen.find(face) != std::string::npos;
        return InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood) > woodBefore;
      },
      6000);
  EXPECT_TRUE(harvested);
  EXPECT_TRUE(bigHeadSeen);
  // Scenery above and below the walk band, moving as the camera follows the hero.
  EXPECT_FALSE(RowBlank(3)) << Screen();
  EXPECT_FALSE(RowBlank(grid().height - 3)) << Screen();
  EXPECT_NE(Screen(), firstScreen);
  HeroSettings::bigHeadEnabled = false;
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
