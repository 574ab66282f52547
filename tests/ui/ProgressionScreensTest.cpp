// The talent merge's painting and phases, the character card's contents and sizing, the gate
// screen's taps and opening, and the gate score tally.
#include <memory>
#include <string>

#include "actors/Enemy.h"
#include "content/BronzeGateLooseStone.h"
#include "game/gates/GateData.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFixture.h"
#include "ui/screens/GateScoreDialog.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/TalentMergeScreen.h"

namespace glyphrun::uitest {
namespace {

using TS = TalentMergeScreen::State;


// Drives the merge screen by hand: the tests set the mouse and call UpdateTic themselves, so the
// length of each phase can be counted in tics. The picture's column 0 lies at cx - 9 and its row 0
// at cy - 2, and the cell checks below convert from that.
class TalentMergeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Give and the merge test reach the inventory through its singleton, so one has to exist
    // before they run.
    Make<Inventory>("Inventory");
    screen = FromTemplate<TalentMergeScreen>("UI/Screens/TalentMerge");
    Frame();
    screen->Draw(*r, cx, cy);  // the grid it is painted on
  }
  // Hands back what AddItem returns, not the item made here, so a caller holds whatever the
  // inventory reports.
  Item* Give(const char16_t* id, int level = 1) {
    auto* item = Make<Item>("Item");
    item->id = id;
    item->level = level;
    return Inventory::singleton()->AddItem(item, 1, false);
  }
  // Writes straight into the mouse's fields, which keep these values until the next call. The
  // press edge is off by default, so painting is driven by a button that is merely held.
  void Hold(int x, int y, bool down, bool pressed = false) {
    mouse->x = x;
    mouse->y = y;
    mouse->isDown0 = down;
    mouse->down0 = pressed;
  }
  // Every cell of the picture under a held pointer, then the release.
  void PaintAll() {
    // Ten tics pass before the pointer goes down, the same lead the single-cell test below gives
    // the screen.
    for (int i = 0; i < 10; ++i) screen->UpdateTic();
    // Seven rows of 21 columns at one tic each make 147 tics. The columns run from 36 to 56, past
    // both sides of the 18-column picture at 37 to 54.
    for (int y = cy - 3; y <= cy + 3; ++y) {
      for (int x = cx - 10; x <= cx + 10; ++x) {
        Hold(x, y, true);
        screen->UpdateTic();
      }
    }
    screen->Draw(*r, cx, cy);
    // The release is not followed by a tic, so the phase change that a finished painting brings is
    // left to the caller's next UpdateTic.
    Hold(cx, cy, false);
  }
  const int cx = 46;
  const int cy = 13;
  TalentMergeScreen* screen = nullptr;
};

// One held tic must paint the glyphs around the pointer and nothing else. The pointer stands at
// (39, 13), which is picture cell (2, 2) counted from the picture's corner at (37, 11).
TEST_F(TalentMergeTest, OnlyGlyphCellsArePaintedAndOnlyPaintedOnesShow) {
  screen->Activate();
  for (int i = 0; i < 10; ++i) screen->UpdateTic();
  // Picture row 2 is "|  +  |####|  ~  |": the pointer over cell (2, 2) reaches columns 1 to 3.
  Hold(cx - 9 + 2, cy - 2 + 2, true);
  screen->UpdateTic();
  // The array is indexed by picture column, then row: [3][2] is the + in the third row, and [0][2]
  // is the wall at that row's left end.
  EXPECT_FALSE(screen->paintData[1][2]) << "a blank needs no paint";
  EXPECT_FALSE(screen->paintData[2][2]);
  EXPECT_TRUE(screen->paintData[3][2]) << "the + beside it is a glyph";
  EXPECT_TRUE(screen->paintData[1][1]) << "the stone's rim above";
  EXPECT_FALSE(screen->paintData[0][2]) << "the wall is out of reach";
  r->Clear();
  screen->Draw(*r, cx, cy);
  // Picture row 2 is drawn at cy - 2 + 2, which is cy, so the + of picture column 3 is looked for
  // at column 40.
  EXPECT_EQ(Glyph(cx - 9 + 3, cy), '+');
  EXPECT_NE(Glyph(cx - 9, cy), '|') << "the unpainted wall is not drawn";
  EXPECT_FALSE(screen->paintingComplete);
}

// The colour is chosen in Activate: a level 1 stone gives the uncommon colour, and an override on
// the foreground picture wins over it.
TEST_F(TalentMergeTest, ThePaintIsTheNextLevelsColourUnlessThePictureHasItsOwn) {
  Give(u"talent_stone", 1);
  screen->Activate();
  EXPECT_TRUE(ColorConstants::Equal(screen->foregroundPaintColor, ColorConstants::rarityUncommon));
  screen->foreground->colorOverride = ColorConstants::rarityEpic;
  // Activated a second time because the override was set after the first choice had been made.
  screen->Activate();
  EXPECT_TRUE(ColorConstants::Equal(screen->foregroundPaintColor, ColorConstants::rarityEpic));
}

// Walks the whole chain in order. The tic after the painting enters HammerTime, which lasts 30
// tics; then come the merged stone's animation, a pause of 10 tics and a flash of 45.
TEST_F(TalentMergeTest, TheHammerTheMergedStoneThePauseAndTheFlashFollowThePainting) {
  screen->Activate();
  PaintAll();
  ASSERT_TRUE(screen->paintingComplete);
  screen->UpdateTic();
  ASSERT_EQ(screen->currentState, TS::HammerTime);
  // Six tics, so that the next single one is the seventh and pins the moment the stone appears.
  for (int i = 0; i < 6; ++i) screen->UpdateTic();
  EXPECT_FALSE(screen->showMergedStone);
  screen->UpdateTic();
  EXPECT_TRUE(screen->showMergedStone) << "the hammer lands at tic 7";
  // The 23 tics from 7 to 29 bring the hammer phase to its full 30.
  for (int i = 7; i < 30; ++i) screen->UpdateTic();
  ASSERT_EQ(screen->currentState, TS::TalentStoneAnimation);
  screen->UpdateTic();
  EXPECT_EQ(screen->currentState, TS::TalentStoneAnimation) << "the merged stone still plays";
  // This phase has no fixed tic count here, so each tic is paired with a Frame to let the
  // animation advance. The bound of 120 turns an animation that never ends into a failed assertion
  // instead of a hang.
  for (int i = 0; i < 120 && screen->currentState == TS::TalentStoneAnimation; ++i) {
    Frame();
    screen->UpdateTic();
  }
  ASSERT_EQ(screen->currentState, TS::PreMagicDelay);
  for (int i = 0; i < 10; ++i) screen->UpdateTic();
  ASSERT_EQ(screen->currentState, TS::MagicTransition);
  for (int i = 0; i < 45; ++i) screen->UpdateTic();
  EXPECT_EQ(screen->currentState, TS::Done);
}

// The animation phase is still entered without a merged stone, but a single tic leaves it, whereas
// the test above stays in it after that same tic.
TEST_F(TalentMergeTest, WithoutAMergedStoneTheHammerLeadsToThePauseAndShowsThePaintedStones) {
  // Cleared before Activate, so the whole run goes without it.
  screen->mergedStone = {};
  screen->Activate();
  PaintAll();
  // One tic enters the hammer phase and 30 more complete it.
  for (int i = 0; i < 31; ++i) screen->UpdateTic();
  EXPECT_EQ(screen->currentState, TS::TalentStoneAnimation);
  screen->UpdateTic();
  EXPECT_EQ(screen->currentState, TS::PreMagicDelay);
  // With no merged stone to cover them, the painted stones are drawn during the pause: the + at
  // picture column 3 and the ~ at column 14.
  r->Clear();
  screen->Draw(*r, cx, cy);
  EXPECT_EQ(Glyph(cx - 9 + 3, cy), '+');
  EXPECT_EQ(Glyph(cx - 9 + 14, cy), '~') << "both stones, whole";
}

// The merge takes its ingredients by id. The xp_stone is given as well to show that a stone which
// is no ingredient stays, and the talent stone owned beforehand must survive too.
TEST_F(TalentMergeTest, OwningATalentStoneTheMergeTakesOneXiStoneAndTheSapAndMakesNothing) {
  Give(u"talent_stone");
  Give(u"xi_stone");
  Give(u"xp_stone");
  Give(u"blue_tree_sap");
  screen->UpgradeRelic();
  const Inventory& inventory = *Inventory::singleton();
  EXPECT_EQ(inventory.GetFirstItemWithId(u"xi_stone"), nullptr);
  EXPECT_EQ(inventory.GetFirstItemWithId(u"blue_tree_sap"), nullptr);
  EXPECT_NE(inventory.GetFirstItemWithId(u"xp_stone"), nullptr);
  EXPECT_NE(inventory.GetFirstItemWithId(u"talent_stone"), nullptr);
}

// ---- The character card

class CharacterCardTest : public UiTest {
 protected:
  // English has to be loaded before the tests compare titles such as Hitpoints, and the first Draw
  // gives the card the grid that Setup later measures against.
  void SetUp() override {
    UiTest::SetUp();
    LoadEnglish();
    card = FromTemplate<SightstoneCharacterDialog>("UI/SightstoneCharacterDialog");
    Frame();
    card->Draw(*r, 46, 13);  // the grid it sizes itself for
  }
  // Builds n lines joined by n - 1 breaks, with no trailing break, so the text is exactly n rows
  // tall; 0 gives an empty text.
  static std::u16string Lines(int n) {
    std::u16string text;
    for (int i = 0; i < n; ++i) text += i ? u"\nline" : u"line";
    return text;
  }
  // Joins a row's titles with a semicolon after each, the last one included, so one comparison
  // checks their number, order and wording. A row that does not exist throws from at() and fails
  // the test.
  std::u16string Titles(int row) {
    std::u16string s;
    for (const auto& e : card->statBox.rows.at(static_cast<size_t>(row)).entries) s += e.titleLabel.Value() + u";";
    return s;
  }
  SightstoneCharacterDialog* card = nullptr;
};

// One foe covers the cases of both rows: no weapon reads as damage 0, armor keeps its fraction,
// and the Ice tag yields the opposing Fire. The second Setup reuses the same card, so it must
// replace the earlier rows and not add to them.
TEST_F(CharacterCardTest, AFoeShowsItsFiguresElementWeaknessAndImmunities) {
  auto* foe = Make<Enemy>("Foe");
  foe->displayName = u"Frost Wisp";
  foe->MaxHitpoints = 15;
  foe->MaxArmor = 0.5f;
  foe->tags = TagList{u"enemy", u"Ice"};
  // One immunity that is filtered out and one that is listed, so the expected list holds a single
  // text.
  foe->immuneTo = {u"stun", u"Poison"};
  card->Setup(foe);
  EXPECT_EQ(card->title.Value(), u"Frost Wisp");
  ASSERT_EQ(card->statBox.rows.size(), 2u);
  EXPECT_EQ(Titles(0), u"Hitpoints;Damage;Armor;");
  EXPECT_EQ(card->statBox.rows[0].entries[0].statStrings, std::vector<std::u16string>{u"15"});
  EXPECT_EQ(card->statBox.rows[0].entries[1].statStrings, std::vector<std::u16string>{u"0"}) << "no weapon";
  EXPECT_EQ(card->statBox.rows[0].entries[2].statStrings, std::vector<std::u16string>{u"0.5"});
  EXPECT_EQ(Titles(1), u"Element;Weakness;Immune to;");
  EXPECT_EQ(card->statBox.rows[1].entries[1].statStrings, std::vector<std::u16string>{u"Fire attacks"});
  EXPECT_EQ(card->statBox.rows[1].entries[2].statStrings, std::vector<std::u16string>{u"Poison attacks"})
      << "stun is never listed";

  foe->immuneTo = {u"Fire"};
  // Zero armor drops the whole Armor entry, while a weakness cancelled by an immunity keeps its
  // entry and only loses its text.
  foe->MaxArmor = 0;
  card->Setup(foe);
  EXPECT_EQ(Titles(0), u"Hitpoints;Damage;");
  EXPECT_TRUE(card->statBox.rows[1].entries[1].statStrings.empty()) << "a weakness it is immune to is left out";
}

// A plain Character gets no stat rows, so the card's height depends on its text alone: one line
// gives 5 + 1 + 4 = 10 rows, and an empty text gives 6.
TEST_F(CharacterCardTest, AStoneCharacterThatIsNoFoeShowsNoFigures) {
  auto* friendly = Make<Character>("Friend");
  friendly->displayName = u"Hermit";
  friendly->flavorText = u"He keeps to himself.";
  card->Setup(friendly);
  EXPECT_TRUE(card->statBox.rows.empty());
  EXPECT_EQ(card->Height, 5 + 1 + 4);
  EXPECT_EQ(card->separator.PositionY, 5);
  EXPECT_EQ(card->description.positionY, 7);
  friendly->flavorText.clear();
  card->Setup(friendly);
  EXPECT_EQ(card->Height, 5 + 4 - 3) << "without text the card is three rows shorter";
}

// Steps through the trimming as the text grows. 15 lines need 24 rows and are left alone; 16 need
// 25 and get 23; 20 need 29 and get 24 with the top trimmed; 22 need 31 and get 25 with the icon
// base trimmed as well.
TEST_F(CharacterCardTest, TallCardsAreTrimmed) {
  struct Case {
    int lines;  // the computed height is 9 + lines
    // The position is minus half the height, plus one for an odd height: 24 rows give -12, 23 give
    // -11 + 1 = -10, and 25 give -12 + 1 = -11.
    int height, descriptionRow, separatorRow, positionY;
    bool trimTop, trimIconBase;
  };
  // The shipped card is 20 rows at row -10 of the centre, on a grid of 27 rows.
  for (const Case& c : {Case{15, 24, 7, 5, -12, false, false}, Case{16, 23, 6, 5, -10, false, false},
                        Case{18, 24, 5, 4, -12, false, false}, Case{20, 24, 5, 4, -12, true, false},
                        Case{22, 25, 5, 4, -11, true, true}}) {
    auto* c0 = Make<Character>("Someone");
    c0->flavorText = Lines(c.lines);
    // The same card serves all the cases, so its row must be worked out anew each time; a shift
    // added to the previous one would drift away from the expected values.
    card->Setup(c0);
    EXPECT_EQ(card->Height, c.height) << c.lines;
    EXPECT_EQ(card->description.positionY, c.descriptionRow) << c.lines;
    EXPECT_EQ(card->separator.PositionY, c.separatorRow) << c.lines;
    EXPECT_EQ(card->PositionY, c.positionY) << c.lines << ": an odd card on an odd grid sits one row lower";
    EXPECT_EQ(card->trimTop, c.trimTop) << c.lines;
    EXPECT_EQ(card->trimIconBase, c.trimIconBase) << c.lines;
  }
}

TEST_F(CharacterCardTest, TheRestingCardShowsItsTitleAndEscapeClosesIt) {
  auto* friendly = Make<Character>("Friend");
  friendly->displayName = u"Hermit";
  card->Setup(friendly);
  card->Show();
  // Waits for the opening to end, with a bound so that a card that never comes to rest fails the
  // assertion below.
  for (int i = 0; i < 30 && card->CurrentState() != DialogNineSlice::State::Idle; ++i) card->UpdateTic();
  ASSERT_EQ(card->CurrentState(), DialogNineSlice::State::Idle);
  r->Clear();
  card->Draw(*r, 46, 13);
  // PositionY counts from the centre row 13, and the title stands one row below the card's top.
  EXPECT_NE(Row(13 + card->PositionY + 1).find(u"Hermit"), std::u16string::npos);
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(card->CurrentState(), DialogNineSlice::State::Out);
}

// ---- The gate screen

class CountingStone : public BronzeGateLooseStone {
 public:
  // Neither override calls its base, so the counters show exactly how often the screen ticks and
  // draws its loose stone.
  void UpdateTic() override { ++tics; }
  void Draw(AsciiRenderProcedural&, int, int) override { ++draws; }
  int tics = 0;
  int draws = 0;
};

// Counts the gate's two outcomes through its events and puts a counting stone in place of the
// gate's own. The screen's centre is (46, 13), from which the tests work out the lock and the
// taps.
class GateScreenTest : public UiTest {
 protected:
  using GS = GateScreen::State;
  void SetUp() override {
    UiTest::SetUp();
    Make<Inventory>("Inventory");
    gate = FromTemplate<GateScreen>("UI/Screens/GateScreen");
    stone = Make<CountingStone>("Stone");
    // Replaced before the first Frame, so the counting stone is in place from the start.
    gate->looseStone = engine::Handle<BronzeGateLooseStone>(stone);
    Frame();
    gate->OnOpenGate.Subscribe([this](const std::shared_ptr<GateData>&) { ++opened; });
    gate->OnCannotOpen.Subscribe([this](const std::shared_ptr<GateData>&) { ++refused; });
  }
  // Builds a gate whose lock is offset by (0, 2) from the centre, which puts it at (46, 15).
  // Without an argument it has no requirements and can be opened at once.
  std::shared_ptr<GateData> Vault(std::vector<std::u16string> needs = {}) {
    auto data = std::make_shared<GateData>();
    data->id = u"vault_gate";
    data->background = u"Gates/VaultGateBackground";
    data->lockX = 0;
    data->lockY = 2;
    data->unlockRequires = std::move(needs);
    return data;
  }
  // One press seen by exactly one tic. The pointer then goes to None without an Up phase, so a tap
  // never reaches the gate as a release.
  void Tap(int x, int y) {
    Pointer(x, y, Phase::Down);
    gate->UpdateTic();
    Pointer(x, y, Phase::None);
  }
  void Draw() {
    r->Clear();
    gate->Draw(*r, 0, 0);
  }
  GateScreen* gate = nullptr;
  CountingStone* stone = nullptr;
  int opened = 0;
  int refused = 0;
};

// Follows one gate from the tap on its lock to Done. The tic counter is set by hand to test the
// last tic that shows the stone and the first that hides it without playing up to them.
TEST_F(GateScreenTest, AGateWithoutRequirementsOpensOnTheFirstTapAndWhitesOut) {
  gate->SetGateData(Vault());
  Draw();
  Tap(46, 15);
  ASSERT_EQ(gate->currentState, GS::Opening);
  // The loose stone shows up to tic 101 of the opening.
  gate->stateElapsedTics = 101;
  // The Draw before the tap may have counted already, so the count starts again here.
  stone->draws = 0;
  Draw();
  EXPECT_EQ(stone->draws, 1);
  gate->stateElapsedTics = 102;
  Draw();
  EXPECT_EQ(stone->draws, 1);
  // The opening picture needs frames as well as tics to play out; the bound keeps a stuck opening
  // from hanging the test.
  for (int i = 0; i < 600 && gate->currentState == GS::Opening; ++i) {
    Frame();
    gate->UpdateTic();
  }
  ASSERT_EQ(gate->currentState, GS::WhiteOut);
  for (int i = 0; i < 30; ++i) gate->UpdateTic();
  EXPECT_EQ(gate->currentState, GS::Done);
  // Checked only at the end, so a second raise during the opening or the white-out would show as
  // well.
  EXPECT_EQ(opened, 1);
  Draw();
  EXPECT_EQ(stone->draws, 1) << "hidden after the white-out";
}

// All requirements must be met, each in either way: the flag alone leaves the gate shut, and the
// item with the second id completes the pair.
TEST_F(GateScreenTest, ARequirementIsAFlagOrAnOwnedItemOfThatId) {
  gate->SetGateData(Vault({u"vault_key", u"bronze_seal"}));
  EXPECT_FALSE(gate->CanOpen());
  ProgressFlags::SetFlag(u"vault_key", true);
  EXPECT_FALSE(gate->CanOpen());
  auto* seal = Make<Item>("Seal");
  seal->id = u"bronze_seal";
  Inventory::singleton()->AddItem(seal, 1, false);
  EXPECT_TRUE(gate->CanOpen());
}

// Three taps from near to far. (51, 18) is 5 columns and 3 rows from the lock and is refused; (52,
// 15) is outside that reach but still clanks; (59, 13) lies 13 columns from the centre, and the
// tic reaches the stone.
TEST_F(GateScreenTest, TapsBesideTheLockClankAndOnlyOthersTickTheStone) {
  gate->SetGateData(Vault({u"vault_key"}));
  Draw();
  Tap(46 + 5, 15 + 3);  // the corner of the lock's reach
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(gate->currentState, GS::Idle);
  Tap(46 + 6, 15);  // six columns beside the lock, within 12 of the centre
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(stone->tics, 0) << "a clank does not tick the stone";
  Tap(46 + 13, 13);
  EXPECT_EQ(stone->tics, 1);
}

// With no picture there is no animation to wait for, so one tic takes the gate from Opening to
// WhiteOut. The error names the gate's id, not the path that failed.
TEST_F(GateScreenTest, AGateWithoutItsPictureLogsPutsTheLockAtTheCentreAndOpensAtOnce) {
  auto data = Vault();
  data->background = u"Gates/NoSuchGate";
  gate->SetGateData(data);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "Could not load background for Gate vault_gate");
  Draw();
  Tap(46, 13);
  ASSERT_EQ(gate->currentState, GS::Opening);
  gate->UpdateTic();
  EXPECT_EQ(gate->currentState, GS::WhiteOut);
}

// Leaving raises OnEscape once and ends in Back; the press alone does it, with no tic called by
// the test.
TEST_F(GateScreenTest, EscapeWhileIdleLeaves) {
  int escaped = 0;
  gate->OnEscape.Subscribe([&](const std::shared_ptr<GateData>&) { ++escaped; });
  gate->SetGateData(Vault());
  Press(engine::KeyCode::Escape);
  EXPECT_EQ(escaped, 1);
  EXPECT_EQ(gate->currentState, GS::Back);
}

// ---- The gate score tally

TEST(IncreasingNumberStringTest, CountsTowardItsTargetWithDigitGroups) {
  // The bound ends the loop if the value never arrives, and more than one tic proves that the
  // number counts up instead of jumping.
  IncreasingNumberString n;
  n.Set(0, 12345);
  int tics = 0;
  while (n.displayedValue != n.targetValue && tics < 1000) {
    n.UpdateTic();
    ++tics;
  }
  EXPECT_EQ(n.Value(), u"12,345");
  EXPECT_GT(tics, 1);
}

// Title and Subtitle last 10 tics each, so the ninth tic must still be in Title. The later lines
// advance as their numbers finish counting, which is why the wait for the high score is a bounded
// loop.
TEST_F(UiTest, TheGateScoreTallyReachesItsLinesInTurnAndTheHighScoreBlinks) {
  using Sub = GateScoreDialog::SubState;
  LoadEnglish();
  auto* dialog = FromTemplate<GateScoreDialog>("UI/GateScoreDialog");
  Frame();
  dialog->result = GateData::Result{3, 0, 20, 23};
  dialog->Show();
  for (int i = 0; i < 9; ++i) dialog->UpdateTic();
  EXPECT_EQ(dialog->currentSubState, Sub::Title);
  dialog->UpdateTic();
  EXPECT_EQ(dialog->currentSubState, Sub::Subtitle);
  for (int i = 0; i < 10; ++i) dialog->UpdateTic();
  ASSERT_EQ(dialog->currentSubState, Sub::Fiends);
  for (int i = 0; i < 10; ++i) dialog->UpdateTic();
  EXPECT_EQ(dialog->currentSubState, Sub::Money) << "3 counts up within 10 tics";
  for (int i = 0; i < 200 && dialog->currentSubState != Sub::NewHighScore; ++i) dialog->UpdateTic();
  ASSERT_EQ(dialog->currentSubState, Sub::NewHighScore);
  EXPECT_EQ(dialog->totalScoreValueLabel.Value(), u"23");
  // Draws from a blank grid each time, so text left by an earlier draw cannot pass for a visible
  // one.
  auto shown = [&] {
    r->Clear();
    dialog->Draw(*r, 46, 13);
    return Row(13 + 4).find(u"New high score!") != std::u16string::npos;
  };
  // Written directly to stand on both sides of the blink's edge: shown at 19, hidden at 20.
  dialog->subStateElapsedTime = 19;
  EXPECT_TRUE(shown());
  dialog->subStateElapsedTime = 20;
  EXPECT_FALSE(shown());
  Pointer(46, 13, Phase::Up);
  dialog->UpdateTic();
  EXPECT_EQ(dialog->CurrentState(), DialogNineSlice::State::Out);
}

}  // namespace
}  // namespace glyphrun::uitest
