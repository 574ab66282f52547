// The quest board's rows and screen as shipped: an epic row's unfolding, its action buttons,
// its start presses and titles; the board's placing of its list, the unlock ceremony, and
// golden dumps of the unlock row and of epic rows open, locked, restricted and in error.
#include <algorithm>
#include <memory>
#include <string>

#include "content/quests/CustomQuestsController.h"
#include "content/screens/ContentComponents.h"
#include "content/screens/CustomQuestsRowAdvanced.h"
#include "content/screens/CustomQuestsRows.h"
#include "content/screens/CustomQuestsScreen.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "events/screens/EventComponents.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using RowState = CustomQuestsRowAdvanced::RowState;
using RowMode = CustomQuestsRowAdvanced::RowMode;
using BoardState = CustomQuestsScreen::State;

// The board's programs are not the screens' concern: a machine that runs none.
struct NoPrograms : CustomQuestsController::Scripts {
  void InitRuneweave() override {}
  void LoadProgram(const CustomQuestsController::DefPtr&, const CustomQuestsController::InstancePtr&,
                   Loaded done) override {
    // Answers at once and with success, inside the call, so a quest never waits for a program to
    // load.
    done(true, {});
  }
  bool IsCompiling(const CustomQuestsController::DefPtr&) const override { return false; }
  void RunProgram(const CustomQuestsController::InstancePtr&, bool) override {}
  void Call(const CustomQuestsController::InstancePtr&, std::u16string_view, bool) override {}
  std::optional<SlimMap> Variables(const CustomQuestsController::InstancePtr&) override {
    return std::nullopt;
  }
  void Drop(const CustomQuestsController::InstancePtr&) override {}
  void UpdateTic() override {}
  void Update() override {}
  // Hands the quest back unchanged, as the next method does the difficulty, so the controller
  // works with exactly the data a test gave it.
  CustomQuestsController::QuestPtr HandlePreLoc(const CustomQuestsController::QuestPtr& questData) override {
    return questData;
  }
  int32_t OverrideLocationDifficulty(const Data::Quest&, int32_t difficulty) override { return difficulty; }
  void HandleQuestButtonPressed(const CustomQuestsController::InstancePtr&) override {}
  void ConnectToAnvilScreen() override {}
  void ConnectToCauldronScreen() override {}
};

// The fixture puts the quest board on a controller that runs no programs, and offers helpers that
// build rows and quest instances in a chosen condition. Rows and controller share static members
// (makeScripts, callAction, startButtonLastPressedTime), so SetUp and TearDown must bring them to
// a known value around each test.
class QuestBoardScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Kept before it is replaced, so that TearDown can put the real factory back for tests that
    // follow in the same process.
    shippedScripts = CustomQuestsController::makeScripts;
    CustomQuestsController::makeScripts = [](CustomQuestsController&) {
      return std::make_unique<NoPrograms>();
    };
    RegisterContentComponents();
    RegisterEventComponents();  // the board holds the event row and its reward track
    LoadEnglish();
    // The time of the last press is static and would carry over from another test. A value far in
    // the past lets the first press count even with the clock at zero.
    CustomQuestsRowAdvanced::startButtonLastPressedTime = -1e9;
    def = std::make_shared<Data::CustomQuest>();
    def->id = u"epic_croaked";
    def->title = u"An Epic Quest\nCroaked";
    def->intro = u"The frogs of the valley are restless.";
    def->showProgress = false;
  }
  void TearDown() override {
    CustomQuestsController::makeScripts = shippedScripts;
    // A test's callAction may capture its local variables by reference, so it must not outlive
    // that test.
    CustomQuestsRowAdvanced::callAction = {};
    UiTest::TearDown();
  }
  decltype(CustomQuestsController::makeScripts) shippedScripts;
  // A running basic quest of that status, two of three done.
  static std::shared_ptr<Data::CustomQuestInstance> Basic(const char16_t* status) {
    auto daily = std::make_shared<Data::CustomQuest>();
    daily->id = status;
    auto q = std::make_shared<Data::CustomQuestInstance>();
    q->def = std::shared_ptr<const Data::CustomQuest>(daily);
    // Both flags are set, so the instance counts as running and no program has to be loaded first.
    q->started = q->loaded = true;
    q->status = status;
    q->progress = 2;
    q->target = 3;
    return q;
  }
  // An epic row of the shipped template.
  CustomQuestsRowAdvanced* EpicRow() {
    return FromTemplate<CustomQuestsRowAdvanced>("UI/QuestBoard/EpicRow");
  }
  // A running, loaded instance of the definition with these actions (callback name first).
  std::shared_ptr<Data::CustomQuestInstance> Running(std::vector<std::u16string> actions) {
    auto q = std::make_shared<Data::CustomQuestInstance>();
    q->customQuestId = def->id;
    q->def = std::shared_ptr<const Data::CustomQuest>(def);
    q->started = q->loaded = true;
    q->status = u"Find the frog king by the river.";
    // The first entry is the name of the script callback and the others are button labels, so n
    // entries make n - 1 buttons.
    q->actions = std::move(actions);
    return q;
  }
  void DrawRow(CustomQuestsRowAdvanced& row) {
    r->Clear();
    row.Draw(*r, 2, 1);
  }

  // Counts the plays of one clip in the recording backend, so audio must have been opened with the
  // Recording output before this is called.
  [[nodiscard]] static int StonePlays() {
    const auto& plays = engine::Audio::Recording()->plays();
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [](const engine::RecordedPlay& p) {
      return p.clip == "audio/quest_stone_unlock";
    }));
  }

  std::shared_ptr<Data::CustomQuest> def;
};

TEST_F(QuestBoardScreenTest, AnEpicRowUnfoldsALinePerRowTicToItsOpenedHeight) {
  CustomQuestsRowAdvanced* row = EpicRow();
  Frame();
  // Both heights are set so that the closed height is a known 5, whatever the template says; the
  // sums below start from it.
  row->Height = row->initialHeight = 5;
  row->titleBox.positionY = 6;
  auto quest = Running({u"OnAction", u"First", u"Second", u"Third"});
  quest->status = u"one\ntwo\nthree\nfour";
  row->Setup(quest, false);
  ASSERT_EQ(row->currentRowMode, RowMode::Active);
  ASSERT_EQ(row->actionButtons.size(), 3u);
  ASSERT_EQ(row->initialActionButtonHeight, 3);
  ASSERT_EQ(row->titleBox.lineCount(), 4);
  // Closed height 5, four title lines, 3 fixed rows, and three buttons of three rows each make 21.
  // From 5 to 21 is 16 rows, hence the 16 tics of the loops below.
  EXPECT_EQ(row->ComputeOpenedHeight(), 5 + 4 + 3 + 9);
  EXPECT_EQ(row->Height, 5) << "set up closed";
  row->SetRowState(RowState::Opening);
  for (int tic = 1; tic <= 16; ++tic) {
    row->UpdateTic();
    // Checked on each tic, so a jump or a pause in the unfolding fails even if the final height is
    // right.
    EXPECT_EQ(row->Height, 5 + tic);
  }
  EXPECT_EQ(row->currentRowState, RowState::Open);
  row->SetRowState(RowState::Closing);
  // Folding takes as many tics as unfolding and must return to exactly the closed height, or a row
  // would change size each time it is used.
  for (int tic = 0; tic < 16; ++tic) row->UpdateTic();
  EXPECT_EQ(row->currentRowState, RowState::Closed);
  EXPECT_EQ(row->Height, 5);
}

TEST_F(QuestBoardScreenTest, AnActionButtonIsItsLabelAndTwoWideWithinTheTemplatesWidthAndTwoMore) {
  CustomQuestsRowAdvanced* row = EpicRow();
  Frame();
  // The width is the label length plus 2, held between 12 and 14. Twenty letters ask for 22 and
  // get 14, "Go on" asks for 7 and gets 12, and eleven letters get their 13.
  row->initialActionButtonWidth = 12;
  struct Case {
    std::u16string label;
    int width;
  };
  for (const Case& c :
       {Case{std::u16string(20, u'x'), 14}, Case{u"Go on", 12}, Case{std::u16string(11, u'y'), 13}}) {
    DialogButton* button = row->AddActionButton(c.label);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Width, c.width) << engine::Utf16ToUtf8(c.label);
    // Integer division: a 13-wide button has its label at column 6.
    EXPECT_EQ(button->label.PositionX, c.width / 2);
  }
  // The sound follows the label's text id: the completing action sounds like a purchase, while an
  // ordinary label keeps the confirm sound.
  EXPECT_EQ(row->AddActionButton(u"tid_quest_button_complete")->pressedSfxId, u"buy");
  EXPECT_EQ(row->actionButtons.front()->pressedSfxId, u"confirm");
}

TEST_F(QuestBoardScreenTest, StartPressesLessThanFiveSecondsApartStartOneQuest) {
  auto* board = FromTemplate<CustomQuestsScreen>("UI/Screens/CustomQuests");
  CustomQuestsRowAdvanced* first = EpicRow();
  CustomQuestsRowAdvanced* second = EpicRow();
  Frame();
  for (CustomQuestsRowAdvanced* row : {first, second}) {
    row->board = engine::Handle<CustomQuestsScreen>(board);
    // questDef is a raw pointer, so the definition must stay alive elsewhere; the fixture's def
    // holds it for the whole test.
    row->questDef = def.get();
  }
  struct Press {
    CustomQuestsRowAdvanced* row;
    double afterSeconds;
    bool starts;
  };
  // The presses fall at 0, 3, 5 and 10.5 seconds. The second comes from another row and is still
  // refused, because the time of the last press is shared by all rows. The last comes 5.5 seconds
  // after the press before it and starts a quest again.
  for (const Press& p :
       {Press{first, 0, true}, Press{second, 3, false}, Press{first, 2, false}, Press{second, 5.5, true}}) {
    clock->Advance(engine::TimeSpan::FromSeconds(p.afterSeconds));
    // A start marks the board dirty, which serves as the sign that the press was accepted. The
    // flag is cleared before each press so an earlier start cannot be mistaken for this one.
    board->isDirty = false;
    p.row->HandleStartPressed();
    EXPECT_EQ(board->isDirty, p.starts) << p.afterSeconds;
  }
}

TEST_F(QuestBoardScreenTest, ATitleSplitsAtABreakInsideIt) {
  CustomQuestsRowAdvanced* row = EpicRow();
  struct Case {
    std::u16string title, supertitle, name;
  };
  // A break splits the title only with text on both sides. At the very start or end it stays in
  // the name, so "Croaked\n" keeps its break and no part is lost.
  for (const Case& c : {Case{u"Epic\nCroaked", u"Epic", u"Croaked"}, Case{u"Croaked\n", u"", u"Croaked\n"},
                        Case{u"\nCroaked", u"", u"\nCroaked"}, Case{u"Croaked", u"", u"Croaked"}}) {
    row->SetTitle(c.title);
    EXPECT_EQ(row->supertitle.Value(), c.supertitle);
    EXPECT_EQ(row->questName.Value(), c.name);
  }
}

TEST_F(QuestBoardScreenTest, AnActionTheScriptLacksIsWarnedAndOneItHasIsCalledWithTheButtonsIndex) {
  CustomQuestsRowAdvanced* row = EpicRow();
  Frame();
  std::vector<int32_t> called;
  // Stands in for the script call: returning false says that the script has no function of that
  // name, which the row must turn into a warning.
  CustomQuestsRowAdvanced::callAction = [&](const auto&, const std::u16string& name, int32_t index) {
    if (name != u"OnAction") return false;
    called.push_back(index);
    return true;
  };
  row->Setup(Running({u"OnAction", u"A", u"B"}), true);
  row->actionButtons[1]->FireOnPressed();
  // Indices count buttons from zero and leave out the callback name: button 1 is "B", although "B"
  // is entry 2 of the actions.
  EXPECT_EQ(called, std::vector<int32_t>{1});
  // A second Setup on the same row replaces its buttons, so button 0 below belongs to the new
  // quest and its callback name.
  row->Setup(Running({u"nothere", u"A"}), true);
  row->actionButtons[0]->FireOnPressed();
  // An ASSERT, because back() on an empty list would be undefined.
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back(), "Invalid action callback \"nothere\".");
}

TEST_F(QuestBoardScreenTest, GoldenEpicRowsOpenLockedRestrictedAndInError) {
  CustomQuestsRowAdvanced* row = EpicRow();
  Frame();
  // The flag true sets the row up already open, so it can be drawn at full height without stepping
  // through the unfolding.
  row->Setup(Running({u"OnAction", u"Ask the heron", u"tid_quest_button_complete"}), true);
  DrawRow(*row);
  ExpectGolden("quest_board_epic_open", Dump(0, row->Height + 1));
  // This overload takes a definition instead of a running instance; with false the quest is not
  // revealed and the row comes up Locked.
  row->Setup(*def, false);
  ASSERT_EQ(row->currentRowState, RowState::Locked) << "not revealed";
  DrawRow(*row);
  ExpectGolden("quest_board_epic_locked", Dump(0, row->Height + 1));
  // A restriction as the board gives it: its text three lines above the bottom, no button.
  row->currentRowMode = RowMode::Restricted;
  // The buttons of the earlier setup have to go, since changing the mode by hand does not run
  // Setup again.
  row->ClearActionButtons();
  row->restrictionLabel.SetValue(u"Requires Fungus Forest \u26062\u2606");
  row->SetRowState(RowState::Open);
  // Setting the state to Open directly gives the final height at once. Without buttons it is the
  // closed height, the title's lines and 4 more.
  EXPECT_EQ(row->Height, row->initialHeight + row->titleBox.lineCount() + 4);
  DrawRow(*row);
  ExpectGolden("quest_board_epic_restricted", Dump(0, row->Height + 1));
  // The state is set to Open again after the error, so the row takes its open height from the
  // error text and not from the quest's title.
  row->SetError(u"CustomQuests/Croaked line 3: \"OnQuestStart\" is not a function.");
  row->SetRowState(RowState::Open);
  DrawRow(*row);
  ExpectGolden("quest_board_epic_error", Dump(0, row->Height + 1));
  row->SetError(u"");
  (void)row->titleBox.lineCount();
  EXPECT_EQ(row->titleBox.Text(), u"An unknown error has occurred.");
  EXPECT_EQ(row->actionButtons.size(), 0u);
}

TEST_F(QuestBoardScreenTest, TheListIsCentredInTheGridAndItsContainerReachesTheBottom) {
  auto* board = FromTemplate<CustomQuestsScreen>("UI/Screens/CustomQuests");
  Frame();
  struct Case {
    int rowsHeight;
    int height;
    int top;
    int containerHeight;
  };
  for (const Case c : {Case{10, 10, 7, 30}, Case{40, 24, 1, 24}}) {
    SCOPED_TRACE(c.rowsHeight);
    board->RecycleAllRows();
    // The board is emptied first, so the filler alone decides how tall the list is.
    board->rows.clear();
    auto* filler = Make<DialogButton>("Filler");
    filler->Height = c.rowsHeight;
    board->AddRowInstance(filler);
    board->lastGridHeight = 25;
    board->UpdateContainerPosition();
    ScrollContainer& list = *board->scrollContainer;
    EXPECT_EQ(list.scrollBar.Height, c.height);
    EXPECT_EQ(list.PositionY, c.top);
    EXPECT_EQ(list.scrollBar.PositionY, c.top);
    EXPECT_EQ(list.Height, c.containerHeight);
    // Taken out again so that the next case does not add its height to this one.
    board->RemoveRow(filler);
  }
}

// Past the first step the board lists the basic quests in the board's order, each with its
// status and progress; the count row reads its two texts.
TEST_F(QuestBoardScreenTest, TheBasicQuestsInTheBoardsOrderAndTheCountRowsTexts) {
  auto* controller = Make<CustomQuestsController>("Board");
  // In the step before this one the board would show the unlock row instead of the quests.
  controller->ftueStep = CustomQuestsController::FTUEStep::CompleteFirstBasicQuest;
  for (const char16_t* status : {u"Defeat 20 foes.", u"Open 3 chests."}) {
    controller->activeQuests.push_back(Basic(status));
  }
  auto* board = FromTemplate<CustomQuestsScreen>("UI/Screens/CustomQuests");
  Frame();
  // The controller is never handed to the board, so it must exist, with its quests in place,
  // before the contents are updated.
  board->UpdateContents();
  ASSERT_EQ(board->rows.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    auto* row = dynamic_cast<CustomQuestsRowBasic*>(board->rows[i].get());
    ASSERT_NE(row, nullptr);
    // Compares the shared pointers themselves, so each row must hold the controller's own
    // instance, in the same order, not an equal copy.
    EXPECT_EQ(row->quest, controller->activeQuests[i]);
    EXPECT_EQ(row->progressLabel.Value(), u"2/3");
    EXPECT_EQ(row->titleBox.positionY, 2) << "a one-line status stands on line 2";
  }
  CustomQuestsRowTotalCount& count = *board->totalCountRow;
  // The arguments are completed and total; when they are equal the text changes to the
  // all-completed sentence.
  count.Setup(2, 4);
  EXPECT_EQ(count.label.Value(), u"Epic quests completed: 2/4");
  count.Setup(4, 4);
  EXPECT_EQ(count.label.Value(), u"Every epic quest is completed!");
}

// Before the basic quests are unlocked the board lists its unlock row alone; pressed, the
// ceremony darkens the board for 15, 63 and 12 tics with the stone's sound, and ends in the
// first tutorial step with the board back to normal, listing the quest.
TEST_F(QuestBoardScreenTest, TheUnlockRowAloneThenTheCeremonyOf90Tics) {
  auto* controller = Make<CustomQuestsController>("Board");
  // The stone's first quests run under the unlock row.
  controller->activeQuests.push_back(Basic(u"Finish any location."));
  // Audio is opened before the sound controller is instantiated, and in recording mode, so that
  // StonePlays can later count what was played.
  engine::Audio::Open(engine::Audio::Output::Recording);
  ASSERT_NE(engine::Templates::Instantiate("audio/SfxController"), nullptr);
  auto* board = FromTemplate<CustomQuestsScreen>("UI/Screens/CustomQuests");
  Frame();
  r->Clear();
  board->Activate();
  board->Draw(*r, 0, 0);
  ASSERT_EQ(board->rows.size(), 1u);
  // A quest is already running in the controller, yet the unlock row must stand alone: the
  // tutorial step decides the list, not the number of active quests.
  EXPECT_EQ(board->rows[0].get(), board->unlockBasicsRow.get());
  ExpectGolden("quest_board_unlock_row", Dump());
  board->unlockBasicsRow->FireOnPressed();
  EXPECT_EQ(board->currentState, BoardState::QuestStoneActivation1);
  struct Step {
    int tics;
    BoardState after;
  };
  for (const Step s : {Step{15, BoardState::QuestStoneActivation2},
                       Step{63, BoardState::QuestStoneActivation3}, Step{12, BoardState::Normal}}) {
    // Runs one tic short of the step, checks that the state has not changed yet, then takes the
    // last tic. Each length is thus held exactly, and 15 + 63 + 12 gives the 90 tics.
    for (int i = 0; i < s.tics - 1; ++i) board->UpdateTic();
    EXPECT_NE(board->currentState, s.after);
    board->UpdateTic();
    EXPECT_EQ(board->currentState, s.after);
    if (s.after == BoardState::QuestStoneActivation2) {
      // The sound belongs to the entry into the second step; a frame is run first so that the
      // request reaches the recording backend before it is counted.
      Frame();
      EXPECT_EQ(StonePlays(), 1);
    }
  }
  EXPECT_EQ(controller->ftueStep, CustomQuestsController::FTUEStep::CompleteFirstBasicQuest);
  ASSERT_EQ(board->rows.size(), 1u);
  // The one row is now a basic quest row: the quest that ran hidden beneath the unlock row has
  // taken its place.
  EXPECT_NE(dynamic_cast<CustomQuestsRowBasic*>(board->rows[0].get()), nullptr);
  // The streamed text is evaluated only if the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  engine::Audio::Close();
}

}  // namespace
}  // namespace glyphrun::uitest
