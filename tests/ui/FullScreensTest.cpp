// The full-screen scenes: the intro's taps (and the confirm keys that count as taps), reveals
// and stone count, the soulstone screen's tap point, fade and flash, and the relic painting.
#include <string>

#include "foundation/AdditionalSettings.h"
#include "foundation/records/Resource.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/MenuKeys.h"
#include "ui/UiFixture.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"

namespace glyphrun::uitest {
namespace {

using IS = IntroScreen::State;
using SS = SoulstoneScreen::State;

// Steps the intro, the soulstone screen and the relic painting tic by tic and checks the state
// each step leaves. Taps are made by writing the mouse's fields directly, while key presses go
// through the engine's input and MenuKeys before a tic sees them. The two stone screens are drawn
// once before they are touched, since the pointer is matched against the grid of a draw. Stone
// counts and owned items live in singletons shared with the screens, so a test that runs a case
// twice empties them in between.
class FullScreensTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The counts sit in a singleton, so stones collected in one test would otherwise add to those
    // of the next.
    InventoryResources::singleton().Clear();
  }
  // Tics of the screen with a tap in the last one.
  template <class Screen>
  void TicThenTap(Screen& s, int tics, int x = -1, int y = -1) {
    // One tic fewer than asked, because the tap belongs to the last one: with tics = 1 the loop is
    // skipped and the tap comes at once.
    for (int i = 0; i < tics - 1; ++i) s.UpdateTic();
    mouse->down0 = true;
    // The default of -1 leaves the pointer where it is, for calls where the place of the tap does
    // not matter.
    if (x >= 0) {
      mouse->x = x;
      mouse->y = y;
    }
    s.UpdateTic();
    // Lowered by hand, or the plain UpdateTic calls that follow would each look like another tap.
    mouse->down0 = false;
  }
  static int64_t Stones() { return InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone); }
};

TEST_F(FullScreensTest, IntroTapsCountOnlyAfterTheirLineIsShown) {
  auto* intro = FromTemplate<IntroScreen>("UI/Screens/Intro");
  intro->Activate();
  TicThenTap(*intro, 19);
  EXPECT_EQ(intro->CurrentState(), IS::Dot) << "a tap in the first 19 tics of the dot is ignored";
  // 19 + 1 = 20: the refused tap did not restart the count of tics.
  TicThenTap(*intro, 1);
  EXPECT_EQ(intro->CurrentState(), IS::SeeNothing) << "from tic 20";
  // Two lines of 40 tics each, SeeNothing and HearNothing, lie between the dot and FeelSomething.
  TicThenTap(*intro, 40);
  TicThenTap(*intro, 40);
  ASSERT_EQ(intro->CurrentState(), IS::FeelSomething);
  TicThenTap(*intro, 69);
  EXPECT_EQ(intro->CurrentState(), IS::FeelSomething);
  TicThenTap(*intro, 1);
  EXPECT_EQ(intro->CurrentState(), IS::TheGroundIsRocky) << "from tic 70";
  r->Clear();
  // No tic has passed since the state changed, so the line is drawn without its button.
  intro->Draw(*r, r->width / 2, r->height / 2);
  EXPECT_EQ(Dump().find("Collect"), std::string::npos) << "the button shows after 30 tics";
  for (int i = 0; i < 30; ++i) intro->UpdateTic();
  intro->Draw(*r, r->width / 2, r->height / 2);
  EXPECT_NE(Dump().find("Collect"), std::string::npos);
  EXPECT_NE(Dump().find("The ground, it feels rocky"), std::string::npos);
}

TEST_F(FullScreensTest, ReturnAndSpaceAdvanceTheIntroAsATapDoes) {
  using engine::KeyCode;
  auto* intro = FromTemplate<IntroScreen>("UI/Screens/Intro");
  // MenuKeys keeps its presses in static state, so one caught earlier could advance the intro
  // here.
  MenuKeys::Clear();
  intro->Activate();
  // A frame with the key down and the tic it hands the press to, as the game loop runs them.
  const auto press = [&](KeyCode key) {
    // The order matters: a new frame opens, the key goes down in it, CatchFrame keeps the press,
    // and the tic uses it up. The release in a frame of its own lets the next press of the same
    // key count as new.
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(key, true);
    MenuKeys::CatchFrame();
    intro->UpdateTic();
    engine::Input::BeginFrame();
    engine::Input::KeyEvent(key, false);
  };
  const auto tics = [&](int n) {
    for (int i = 0; i < n; ++i) intro->UpdateTic();
  };
  // 10 tics, the press's own and 10 more make 21, past the dot's limit of 20. A press that was
  // stored would have fired by now.
  tics(10);
  press(KeyCode::Return);
  tics(10);
  EXPECT_EQ(intro->CurrentState(), IS::Dot) << "too early, and not kept for later";
  // The press brings a tic of its own, so 39 stands for a delay of 40 and 69 for 70. The first
  // wait is 0 because the dot has already had its 21 tics.
  const struct {
    KeyCode key;
    int wait;  // tics before the press: the tap's delay
    IS next;
  } lines[] = {{KeyCode::Space, 0, IS::SeeNothing},
               {KeyCode::Return, 39, IS::HearNothing},
               {KeyCode::KeypadEnter, 39, IS::FeelSomething},
               {KeyCode::Space, 69, IS::TheGroundIsRocky}};
  for (const auto& line : lines) {
    tics(line.wait);
    press(line.key);
    EXPECT_EQ(intro->CurrentState(), line.next) << static_cast<int>(line.next);
  }
  intro->SetState(IS::Collecting);
  // Two is the lowest count at which a press is accepted, so this tests the edge: 2 + 3 = 5.
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 2);
  press(KeyCode::Return);
  EXPECT_EQ(Stones(), 5) << "from two stones a press completes the five";
  EXPECT_EQ(intro->CurrentState(), IS::FoundSightstone);
}

TEST_F(FullScreensTest, CollectingTakesSixHundredTicsOrATapFromTwoStones) {
  auto* intro = FromTemplate<IntroScreen>("UI/Screens/Intro");
  intro->SetState(IS::Collecting);
  int tics = 0;
  // The cap of 1000 makes a state that never ends fail the check below instead of hanging the run.
  while (intro->CurrentState() == IS::Collecting && tics < 1000) {
    intro->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 600);
  EXPECT_EQ(Stones(), 5);

  // The first half left five stones, which would let the early tap through.
  InventoryResources::singleton().Clear();
  intro->SetState(IS::Collecting);
  TicThenTap(*intro, 100);
  EXPECT_EQ(intro->CurrentState(), IS::Collecting) << "with one stone a tap does nothing";
  // 100 + 200 = 300 tics bring the third stone. The count is asserted because the tap after it is
  // judged by how many stones it adds.
  for (int i = 0; i < 200; ++i) intro->UpdateTic();
  ASSERT_EQ(Stones(), 3);
  TicThenTap(*intro, 1);
  EXPECT_EQ(Stones(), 5) << "a tap at three stones adds two";
  EXPECT_EQ(intro->CurrentState(), IS::FoundSightstone);
}

TEST_F(FullScreensTest, TheCountLineMovesOneColumnForOneStone) {
  auto* intro = FromTemplate<IntroScreen>("UI/Screens/Intro");
  intro->SetState(IS::Collecting);
  const int cx = r->width / 2;
  const int cy = r->height / 2;
  for (int n : {1, 2}) {
    // AddResourceOfType adds to what is there; without the clear the second round would show three
    // stones, not two.
    InventoryResources::singleton().Clear();
    InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, n);
    intro->Draw(*r, cx, cy);
    const std::string row = Cells(0, cy + 2, r->width);
    EXPECT_NE(row.find(n == 1 ? "1 stone" : "2 stones"), std::string::npos) << row;
  }
}

TEST_F(FullScreensTest, TheSoulstoneTapPointAndTheFlash) {
  auto* screen = FromTemplate<SoulstoneScreen>("UI/Screens/SoulstoneScreen");
  Frame();
  screen->Draw(*r, r->width / 2, r->height / 2);  // the grid it is tapped on
  screen->Setup(SoulstoneScreen::Type::XpStone);
  const int cx = r->width / 2;
  // Entry 3 is the one that serves XpStone here; its offset is in rows from the middle of the
  // screen.
  const int cy = r->height / 2 + screen->soulstoneEntries[3].clickOffsetY;
  TicThenTap(*screen, 14, cx, cy);
  EXPECT_EQ(screen->currentState, SS::WaitingForTap) << "before tic 15";
  // This tap falls on tic 15, late enough, so only its distance from the stone can refuse it. The
  // next, four columns off, is accepted.
  TicThenTap(*screen, 1, cx + 5, cy);
  EXPECT_EQ(screen->currentState, SS::WaitingForTap) << "five columns off";
  TicThenTap(*screen, 1, cx + 4, cy);
  EXPECT_EQ(screen->currentState, SS::StoneTappedAnimation);
  int tics = 0;
  while (screen->currentState == SS::StoneTappedAnimation && tics < 200) {
    // A frame as long as a tic goes with each tic, so whatever follows frame time keeps pace with
    // whatever counts tics.
    Frame(1.0f / 30);
    screen->UpdateTic();
    ++tics;
  }
  // Asserted, since the lines below read the transition's sprite.
  ASSERT_EQ(screen->currentState, SS::MagicTransition);
  AsciiSprite* flash = screen->transitionAnimation->Sprite.get();
  ASSERT_NE(flash, nullptr);
  const engine::Color own = flash->colorOverride;
  const int fx = r->width / 2;
  const int fy = r->height / 2 + screen->soulstoneEntries[3].clickOffsetY;
  // Cleared before each of the two draws, so the cell holds one flash and not the second laid over
  // the first.
  r->Clear();
  screen->Draw(*r, r->width / 2, r->height / 2);
  EXPECT_NEAR(Cell(fx, fy).GetBackground().g, own.g, 1e-5f);
  // With the flash turned off in the settings the sprite is still drawn, but at 35 % of its own
  // colour: a green of 1 would become 0.35.
  AdditionalSettings::SetIsScreenFlash(false);
  r->Clear();
  screen->Draw(*r, r->width / 2, r->height / 2);
  EXPECT_NEAR(Cell(fx, fy).GetBackground().g, own.g * 0.35f, 1e-5f);
  EXPECT_NEAR(Cell(fx, fy).GetBackground().a, own.a * 0.35f, 1e-5f) << "alpha included";
  // The setting is static and would stay off for later tests. The checks above are EXPECTs, so
  // this line is reached even when one fails.
  AdditionalSettings::SetIsScreenFlash(true);
  for (int i = 0; i < 45; ++i) screen->UpdateTic();
  EXPECT_EQ(screen->currentState, SS::Done);
}

TEST_F(FullScreensTest, AStoneWithoutPictureLogsAndEnds) {
  // Made bare instead of from its template, so it has no entries to take a picture from. Setup
  // must then go straight to Done, as there would be nothing to tap.
  auto* screen = Make<SoulstoneScreen>("Bare");
  screen->Setup(SoulstoneScreen::Type::MoonStone);
  EXPECT_EQ(screen->currentState, SS::Done);
  EXPECT_EQ(errors.size(), 1u);
  errors.clear();
}

}  // namespace
}  // namespace glyphrun::uitest

namespace glyphrun::uitest {
namespace {

class RelicPaintTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Make<Inventory>("Inventory");
    screen = FromTemplate<StarStonePaintScreen>("UI/Screens/StarStonePaint");
    Frame();
  }
  void GiveStar(int level) {
    auto* item = Make<Item>("Star");
    item->id = u"star_stone";
    item->level = level;
    Inventory::singleton()->AddItem(item, 1, false);
  }
  // down is the pointer being held, pressed the moment it goes down. As pressed defaults to false,
  // a row of calls makes one long hold, not a new press at each cell.
  void Hold(int x, int y, bool down, bool pressed = false) {
    mouse->x = x;
    mouse->y = y;
    mouse->isDown0 = down;
    mouse->down0 = pressed;
  }
  StarStonePaintScreen* screen = nullptr;
};

TEST_F(RelicPaintTest, ColoursFollowTheRelicsLevel) {
  struct Case {
    int level;
    engine::Color previous;
    engine::Color selected;
  };
  for (const Case& c : {Case{1, ColorConstants::white, ColorConstants::rarityUncommon},
                        Case{6, ColorConstants::rarityLegendary, ColorConstants::white}}) {
    // The screen finds its relic by id, so the star of the round before must go or it could be
    // found in place of the new one.
    while (Item* owned = Inventory::singleton()->GetFirstItemWithId(u"star_stone")) {
      Inventory::singleton()->RemoveItem(owned);
    }
    GiveStar(c.level);
    screen->Activate();
    EXPECT_TRUE(ColorConstants::Equal(screen->previousRarityColor, c.previous)) << c.level;
    // The selected colour is static, shared by all upgrade screens, and Activate has to set it
    // anew for each relic.
    EXPECT_TRUE(ColorConstants::Equal(UpgradeRelicScreen::selectedRarityColor, c.selected)) << c.level;
  }
}

TEST_F(RelicPaintTest, PaintingStartsAtTicTenAndAFinishedOneWaitsForTheRelease) {
  GiveStar(1);
  screen->Draw(*r, r->width / 2, r->height / 2);  // the grid it is painted on
  screen->Activate();
  const int cx = r->width / 2;
  const int cy = r->height / 2;
  Hold(cx, cy, true, true);
  // Nine tics with the pointer already down on the picture, so only the delay can keep the cells
  // unpainted.
  for (int i = 0; i < 9; ++i) screen->UpdateTic();
  for (const auto& column : screen->paintData) {
    for (bool painted : column) EXPECT_FALSE(painted) << "nothing is painted before tic 10";
  }
  // Sweep the whole picture with the pointer held.
  for (int y = cy - 4; y <= cy + 4; ++y) {
    // One cell a tic, 9 rows of 15 columns, 135 tics in all. The first of them is the tenth since
    // Activate, when painting opens.
    for (int x = cx - 7; x <= cx + 7; ++x) {
      Hold(x, y, true);
      screen->UpdateTic();
    }
  }
  r->Clear();
  screen->Draw(*r, cx, cy);
  EXPECT_TRUE(screen->paintingComplete);
  screen->UpdateTic();
  EXPECT_EQ(screen->currentState, UpgradeRelicScreen::State::Painting) << "held: no flash yet";
  // The release alone moves the screen on: the tic before it, with the picture finished but the
  // pointer held, changed nothing.
  Hold(cx, cy, false);
  screen->UpdateTic();
  EXPECT_EQ(screen->currentState, UpgradeRelicScreen::State::MagicTransition);
  for (int i = 0; i < 45; ++i) screen->UpdateTic();
  EXPECT_EQ(screen->currentState, UpgradeRelicScreen::State::Done);
  EXPECT_EQ(Inventory::singleton()->GetFirstItemWithId(u"star_stone")->level, 2) << "the relic rose a level";
}

}  // namespace
}  // namespace glyphrun::uitest
