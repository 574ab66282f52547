// The soulstones taken and given back: the fixed step clock and its carried rest, the count
// with and without the moon stone, the colours by level, nothing before the delay, the swirl's
// launch spacing and a returned stone's vanishing.
#include <cmath>
#include <string>
#include <vector>

#include "content/screens/ContentComponents.h"
#include "content/story/ReturningSoulstonesSprite.h"
#include "content/story/StealSoulstonesSprite.h"
#include "foundation/ColorConstants.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

bool Same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class SoulstoneSpritesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterContentComponents();
    for (std::u16string_view id : {u"star_stone", u"xp_stone", u"moon_stone", u"ouroboros_stone"})
      protos.AddPlain(id);
    inventory = Make<Inventory>("Inventory");
  }
  void Own(std::u16string_view id, int level = 1) {
    Item* item = ItemFactory::MakeItemWithLevel(std::u16string(id), level);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(inventory->AddItem(item, 1, false), nullptr);
  }
  // Every stone glyph on the grid, as (column, row, colour).
  struct Stone {
    int x, y;
    engine::Color color;
  };
  std::vector<Stone> Stones() {
    std::vector<Stone> found;
    const int glyph = SpecialSymbols::Map(u'\u0298');
    for (int y = 0; y < r->height; ++y)
      for (int x = 0; x < r->width; ++x)
        if (Cell(x, y).GetValue() == glyph) found.push_back({x, y, Cell(x, y).GetForeground()});
    return found;
  }
  template <class T>
  T* MakeSprite() {
    T* sprite = Make<T>("Stones");
    sprite->Reset();
    return sprite;
  }
  void Redraw(AsciiSprite& sprite, int x = 40, int y = 13) {
    r->Clear();
    sprite.Draw(*r, x, y);
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
};

TEST_F(SoulstoneSpritesTest, AFrameRunsItsWholeStepsAndKeepsTheRest) {
  auto* steal = MakeSprite<StealSoulstonesSprite>();
  steal->UpdateTics(0.05f);
  EXPECT_NEAR(steal->elapsedTime, 3 * 0.015f, 1e-6f);
  EXPECT_NEAR(steal->accumulatedTicTime, 0.005f, 1e-6f);
  // The rest counts towards the next frame: 0.005 + 0.01 makes one more step.
  steal->UpdateTics(0.01f);
  EXPECT_NEAR(steal->elapsedTime, 4 * 0.015f, 1e-6f);

  auto* back = MakeSprite<ReturningSoulstonesSprite>();
  back->UpdateTics(0.05f);
  EXPECT_NEAR(back->elapsedTime, 3 * 0.015f, 1e-6f);
  EXPECT_NEAR(back->accumulatedTicTime, 0.005f, 1e-6f);
}

TEST_F(SoulstoneSpritesTest, NothingShowsBeforeTheDelayAlthoughDrawingStartsTheClock) {
  auto* steal = MakeSprite<StealSoulstonesSprite>();
  EXPECT_FALSE(steal->isPlaying);
  Redraw(*steal);
  EXPECT_TRUE(steal->isPlaying);
  EXPECT_TRUE(Stones().empty());
  // Frames run the clock only once it plays.
  for (int i = 0; i < 60; ++i) Frame(1.0f / 30);
  EXPECT_GT(steal->elapsedTime, 1.9f);
  Redraw(*steal);
  EXPECT_TRUE(Stones().empty()) << "still inside the two seconds";
  Frame(1.0f / 30);
  Redraw(*steal);
  EXPECT_EQ(Stones().size(), 1u) << "the first stone is launched, the rest still wait";
}

TEST_F(SoulstoneSpritesTest, StonesLeaveOneAfterAnotherAndArePulledToTheCentre) {
  auto* steal = MakeSprite<StealSoulstonesSprite>();
  steal->start = {-10, 0};
  steal->center = {0, 0};
  steal->startVelocity = {0, 0};
  steal->gravity = 0.5f;
  steal->initialDelay = 0;
  steal->Reset();
  // Two steps: stone 0 has moved and gained speed towards the centre; stone 1 waits 5 steps.
  steal->UpdateTics(2 * 0.015f + 0.001f);
  EXPECT_FLOAT_EQ(steal->positions[0].x, -10 + 0.5f * 0.994f);
  EXPECT_FLOAT_EQ(steal->velocities[0].x, (0.5f * 0.994f + 0.5f) * 0.994f);
  EXPECT_FLOAT_EQ(steal->positions[1].x, -10);
  EXPECT_EQ(steal->delay[1], 3);
  EXPECT_EQ(steal->delay[7], 33);
  EXPECT_EQ(steal->delay[8], 40) << "without the moon stone the ninth never counts down";
}

TEST_F(SoulstoneSpritesTest, EightStonesWithoutTheMoonStoneNineWithIt) {
  struct Case {
    bool moon;
    int count;
  } cases[] = {{false, 8}, {true, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moon);
    if (c.moon) Own(u"moon_stone");
    auto* steal = MakeSprite<StealSoulstonesSprite>();
    steal->initialDelay = 0;
    steal->delayBetweenStones = 0;
    steal->Reset();
    // Stones spread on a line so each has its own cell.
    for (int i = 0; i < StealSoulstonesSprite::NUMBER_OF_STONES; ++i) steal->positions[i] = {2.0f * i, 0};
    Redraw(*steal);
    EXPECT_EQ(steal->numStones, c.count);
    EXPECT_EQ(static_cast<int>(Stones().size()), c.count);

    auto* back = MakeSprite<ReturningSoulstonesSprite>();
    back->initialDelay = 0;
    back->Reset();
    for (int i = 0; i < ReturningSoulstonesSprite::NUMBER_OF_STONES; ++i) back->positions[i] = {2.0f * i, 0};
    Redraw(*back);
    EXPECT_EQ(static_cast<int>(Stones().size()), c.count);
  }
}

TEST_F(SoulstoneSpritesTest, AStoneTakesItsLevelColourFromLevelTwoOn) {
  Own(u"star_stone", 1);
  Own(u"xp_stone", 3);
  Own(u"ouroboros_stone", 2);
  auto* steal = MakeSprite<StealSoulstonesSprite>();
  EXPECT_TRUE(Same(steal->starstoneColor, ColorConstants::white));
  EXPECT_TRUE(Same(steal->xpStoneColor, ColorConstants::GetColorForLevel(3)));
  EXPECT_TRUE(Same(steal->ouroborosColor, ColorConstants::GetColorForLevel(2)));
  EXPECT_TRUE(Same(steal->kiStoneColor, ColorConstants::white)) << "not owned";

  // Stones bought or upgraded since show after a reset.
  inventory->GetFirstItemWithId(u"star_stone")->level = 2;
  steal->reset = true;
  Redraw(*steal);
  Frame();
  EXPECT_FALSE(steal->reset);
  EXPECT_TRUE(Same(steal->starstoneColor, ColorConstants::GetColorForLevel(2)));

  // Given back, only the star stone and the quest stone's place (in the ouroboros colour) are coloured.
  auto* back = MakeSprite<ReturningSoulstonesSprite>();
  back->initialDelay = 0;
  for (int i = 0; i < ReturningSoulstonesSprite::NUMBER_OF_STONES; ++i) back->positions[i] = {2.0f * i, 0};
  Redraw(*back, 10, 5);
  const std::vector<Stone> shown = Stones();
  ASSERT_EQ(shown.size(), 8u);
  for (const Stone& s : shown) {
    const int index = (s.x - 10) / 2;
    const engine::Color expected = index == 0   ? ColorConstants::GetColorForLevel(2)
                                   : index == 3 ? ColorConstants::GetColorForLevel(2)
                                                : ColorConstants::white;
    EXPECT_TRUE(Same(s.color, expected)) << index;
  }
}

TEST_F(SoulstoneSpritesTest, AReturnedStoneVanishesOnceItIsHome) {
  auto* back = MakeSprite<ReturningSoulstonesSprite>();
  back->initialDelay = 0;
  back->growTime = 0;
  back->drag = 1;
  back->accelerationToTarget = 0;
  back->target = {10, 0};
  back->Reset();
  // Stone 0 will stand 0.9 (squared) from the target after its next step; the others stand still
  // in cells of their own.
  for (int i = 1; i < ReturningSoulstonesSprite::NUMBER_OF_STONES; ++i) {
    back->positions[i] = {-20.0f + 2.0f * static_cast<float>(i), 0};
    back->velocities[i] = {0, 0};
  }
  back->positions[0] = {10 - std::sqrt(0.9f) - 0.5f, 0};
  back->velocities[0] = {0.5f, 0};
  Redraw(*back, 20, 5);
  EXPECT_EQ(Stones().size(), 8u);
  back->UpdateTics(0.015f);
  EXPECT_FALSE(back->isActive[0]);
  EXPECT_TRUE(back->isActive[1]);
  Redraw(*back, 20, 5);
  EXPECT_EQ(Stones().size(), 7u) << "the stone at home is no longer drawn";
}

}  // namespace
}  // namespace glyphrun::uitest
