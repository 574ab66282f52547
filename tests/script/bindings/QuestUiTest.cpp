// The quest scripts' dialog layer "questUi" in play: a choice and its way back (a second one
// while it is open is ignored), story pages and their callbacks, speech dialogs and their pool,
// where a bubble stands, and the errors of calls with the wrong targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Character.h"
#include "content/screens/CustomQuestsStoryDialog.h"
#include "content/screens/CustomQuestsUi.h"
#include "content/screens/NPCDialogBubble.h"
#include "game/GameStates.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/TreasureItem.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/ProgramHarness.h"
#include "script/expose/RWScriptableObject.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/screens/items/OpenTreasureDialog.h"

namespace glyphrun::testing_bindings {
namespace {

using Runeweave::Value;
using testing_states::State;

// Two machines are at work: "machine" holds the states of the game, while h.machine runs the
// scripts of the test. The globals registered in SetUp connect them.
class QuestUiTest : public PlayFixture {
 protected:
  // The order matters: the layer is taken from the state machine once play has started, and its
  // script object is registered after the first frame. Heron then gets a position and a global of
  // its own as the target for dialogs.
  void SetUp() override {
    PlayFixture::SetUp();
    Play({"var idle = 0"});
    ui = machine->customQuestsUi();
    ASSERT_NE(ui, nullptr);
    engine::World::Get().Frame(1.0f / 60);  // the layer's first frame makes its dialogs
    const RWScriptableObject* own = ui->GetComponent<RWScriptableObject>();
    ASSERT_NE(own, nullptr);
    h.machine.RegisterGlobal(u"questUi", Value(own->Target()));
    engine::GameObject* npcObject = engine::World::Get().CreateGameObject("Heron");
    npc = npcObject->AddComponent<Character>();
    npc->lastDrawX = 30;
    npc->lastDrawY = 12;
    h.machine.RegisterGlobal(u"heron", Value(RWScriptableObject::Of(*npcObject)));
  }
  // Compiles and runs the program; its error and warning lines.
  std::vector<std::string> Run(const std::string& program) {
    EXPECT_TRUE(h.Compile(program)) << program;
    return h.Run();
  }
  // Reads a variable of the test's script, not of the game.
  int Int(const char* name) { return h.machine.GetVariable(engine::U16(name)).AsInt(); }
  // One step is a tic of the layer followed by one frame of a sixtieth of a second.
  void LayerTics(int n) {
    for (int i = 0; i < n; ++i) {
      ui->UpdateTic();
      engine::World::Get().Frame(1.0f / 60);
    }
  }

  ProgramHarness h;
  CustomQuestsUi* ui = nullptr;
  Character* npc = nullptr;
};

// A second choice while the first is open would take the first's way back and its answer.
TEST_F(QuestUiTest, AChoiceReturnsToPlayWithItsPickAndASecondOneWhileItIsOpenIsIgnored) {
  // Both variables start at -1 because 0 is a valid pick, so an untouched value means that the
  // callback never ran.
  EXPECT_TRUE(Run("var picked = -1\nvar other = -1\n"
                  "func Pick(i)\n  picked = i\n"
                  "func Other(i)\n  other = i\n"
                  "questUi.ShowOptionDialog(\"Which way?\", \"Left\", \"Right\", Pick)\n"
                  "questUi.ShowOptionDialog(\"Again?\", \"Yes\", \"No\", Other)\n")
                  .empty());
  EXPECT_EQ(machine->CurrentState(), State::PlayChoiceDialog);
  // Had the second call been accepted, the state to return to would be the choice dialog itself,
  // and play would not resume after the pick.
  EXPECT_EQ(ui->optionPrevState, State::Playing);
  PlayChoiceDialog* dialog = machine->playChoiceDialog.get();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->button2.get(), nullptr);
  // The second button carries the second option, whose index is 1.
  EXPECT_EQ(dialog->button2->label.Value(), u"Right");
  dialog->button2->FireOnPressed();
  EXPECT_EQ(Int("picked"), 1);
  EXPECT_EQ(Int("other"), -1);
  EXPECT_EQ(machine->CurrentState(), State::Playing);
  // A pick after a pick does nothing more: the handlers are gone.
  dialog->button1->FireOnPressed();
  EXPECT_EQ(Int("picked"), 1);
}

TEST_F(QuestUiTest, AChoiceOfOneOptionWithAParameterlessCallbackAndOptionsThatAreNotTexts) {
  // With a single option the function comes third. The question 12 and the option 3.5 are turned
  // into texts, and Done is called although it takes no index.
  EXPECT_TRUE(Run("var n = 0\nfunc Done()\n  n = n + 1\nquestUi.ShowOptionDialog(12, 3.5, Done)\n").empty());
  PlayChoiceDialog* dialog = machine->playChoiceDialog.get();
  ASSERT_TRUE(dialog->IsSingle());
  EXPECT_EQ(dialog->buttonSingle->label.Value(), u"3.5");
  dialog->buttonSingle->FireOnPressed();
  EXPECT_EQ(Int("n"), 1);
}

// For n pages the page callback hears 0 .. n - 1 as they show and n when the fade has ended,
// just before the ended callback.
TEST_F(QuestUiTest, StoryPagesCallBackWithEachIndexThenTheEnd) {
  // Two pages give the calls 0, 1 and 2, which the script joins to "012". The second page is a
  // number on purpose.
  EXPECT_TRUE(Run("var pages = \"\"\nvar ended = 0\n"
                  "func Page(i)\n  pages = pages + i\n"
                  "func Ended()\n  ended = ended + 1\n"
                  "questUi.ShowStoryDialog([\"One page.\", 2], Ended, Page)\n")
                  .empty());
  ASSERT_TRUE(ui->storyShowing);
  ASSERT_NE(ui->storyDialog.get(), nullptr);
  EXPECT_EQ(ui->storyDialog->message, u"One page.");
  // Half a second of play is enough to bring up the second page.
  LayerTics(30);
  EXPECT_EQ(ui->storyDialog->message, u"2") << "a page that is no text shows its text form";
  // The limit of 300 steps lets a dialog that never ends fail the test in place of hanging it.
  for (int i = 0; i < 300 && ui->storyShowing; ++i) LayerTics(1);
  EXPECT_FALSE(ui->storyShowing);
  EXPECT_EQ(h.machine.GetVariable(u"pages").AsString(), u"012");
  EXPECT_EQ(Int("ended"), 1);
}

TEST_F(QuestUiTest, ADialogShowsItsLinesCompletesWithItsArgumentsAndGoesBackToThePool) {
  const std::vector<std::string> lines =
      Run("var got = 0\nfunc Said(a, b)\n  got = a + b\n"
          "var d = questUi.ShowNPCDialog(heron, [\"Hello.\", \"Bye.\"], Said, [3, 4])\n"
          "d.Show()\nd.Show()\n"
          "var again = questUi.CreateNPCDialog(heron)\nvar same = again = d\n");
  EXPECT_TRUE(lines.empty()) << lines.front();
  // The entries of the array arrive as separate arguments: 3 + 4 = 7.
  EXPECT_EQ(Int("got"), 7);
  EXPECT_TRUE(h.machine.GetVariable(u"same").AsBool()) << "the pooled dialog is handed out again";
  // The dialog was asked for twice but is counted once, as both calls gave the same object.
  EXPECT_EQ(ui->npcDialogsInUse.size(), 1u);
  // Clearing moves the dialog from the used ones back to the pool and does not destroy it.
  ui->ClearNPCDialogs();
  EXPECT_EQ(ui->npcDialogsInUse.size(), 0u);
  EXPECT_EQ(ui->npcDialogPool.size(), 1u);
}

// The arguments are the row of the character, an offset, the alignment and the number of lines.
// Nine lines without an alignment stand 2 higher, the lines beyond seven, so row 12 becomes 10. An
// unknown alignment behaves like none.
TEST_F(QuestUiTest, ABubbleStandsAboveItsCharacterByItsAlignment) {
  struct Case {
    const char16_t* align;
    int above;
  };
  for (const Case c :
       {Case{u"", 2}, Case{u"bottom", 10}, Case{u"center", 4}, Case{u"top", 0}, Case{u"odd", 2}}) {
    EXPECT_EQ(CustomQuestsUi::BubbleY(12, 0, c.align, 9), 12 - c.above) << engine::U8(c.align);
  }
  // Four lines need no lift, so only the offset counts: 12 - 3 = 9.
  EXPECT_EQ(CustomQuestsUi::BubbleY(12, -3, u"", 4), 9) << "seven lines or fewer stand at the offset";
}

// Every reward reported between the opening and the dialog's end reaches the callback, with its
// amount at the same index.
TEST_F(QuestUiTest, AnOpenedTreasureHandsItsRewardsAndAmountsToTheScript) {
  engine::GameObject* chestObject = engine::World::Get().CreateGameObject("Chest");
  chestObject->AddComponent<TreasureItem>()->id = u"chest_common";
  h.machine.RegisterGlobal(u"chest", Value(RWScriptableObject::Of(*chestObject)));
  // OnComplete hands back the dialog, so Show can follow in the same statement. The callback gets
  // two lists, and the sum reads one amount from each report.
  EXPECT_TRUE(Run("var n = -1\nvar total = 0\n"
                  "func Opened(rewards, amounts)\n  n = rewards.Count()\n  total = amounts[0] + amounts[1]\n"
                  "questUi.OpenTreasure(chest).OnComplete(Opened).Show()\n")
                  .empty());
  ASSERT_TRUE(ui->treasureDialog && ui->treasureDialog->showing);
  Item* sword = ItemFactory::MakeItem(u"sword");
  Item* bow = ItemFactory::MakeItem(u"bow");
  // The reports are raised by hand while the dialog is open. The second carries another id and is
  // collected all the same, so the script gets two rewards and 2 + 5 = 7.
  TreasureItem::OnTreasureOpened.Raise(u"chest_common", u"chest_common", {engine::Handle<Item>(sword)}, {2});
  TreasureItem::OnTreasureOpened.Raise(u"other", u"other", {engine::Handle<Item>(bow)}, {5});
  // The end of the inner dialog closes the outer one and runs the callback.
  ui->treasureDialog->openTreasureDialog->OnComplete.Raise();
  EXPECT_FALSE(ui->treasureDialog->showing);
  EXPECT_EQ(Int("n"), 2);
  EXPECT_EQ(Int("total"), 7);
}

TEST_F(QuestUiTest, TheSightStonesCallbackRunsInTheFirstTicAfterItsDialog) {
  EXPECT_TRUE(Run("var seen = 0\nfunc Seen()\n  seen = seen + 1\nquestUi.ShowSightStoneDialog(heron, Seen)\n")
                  .empty());
  EXPECT_EQ(machine->CurrentState(), State::SightstoneCharacterDialog);
  ui->UpdateTic();
  EXPECT_EQ(Int("seen"), 0) << "still open";
  // Leaving the state only closes the dialog; the callback waits for the next tic. The second tic
  // below shows that it does not run again.
  machine->SetState(State::Playing);
  ui->UpdateTic();
  ui->UpdateTic();
  EXPECT_EQ(Int("seen"), 1);
}

TEST_F(QuestUiTest, CallsWithTheWrongTargetsFailNamingTheCall) {
  // The message is looked for as a part of the reported line. A number as target is answered like
  // null, and CreateNPCDialog reports under the name of ShowNPCDialog. Arguments are counted from
  // 0, so "Argument 3" is the fourth, the 5 in place of a function.
  struct Case {
    std::string call;
    std::string message;
  };
  for (const Case& c :
       {Case{"questUi.ShowNPCDialog(null, \"Hi\")", "Null target for ShowNPCDialog."},
        Case{"questUi.ShowNPCDialog(questUi, \"Hi\")", "Target for ShowNPCDialog must be a character."},
        Case{"questUi.CreateNPCDialog(3)", "Null target for ShowNPCDialog."},
        Case{"questUi.ShowNPCDialog(heron, 5)", "You must pass a string or an array of strings"},
        Case{"questUi.OpenTreasure(heron)", "OpenTreasure"},
        Case{"questUi.ShowSightStoneDialog(questUi)", "ShowSightStoneDialog"},
        Case{"questUi.ShowStoryDialog(\"a\", 3)", "Invalid callback for ShowStoryDialog."},
        Case{"questUi.ShowOptionDialog(\"q\", \"a\", \"b\", 5)",
             "Argument 3 expected a function but was something else."}}) {
    const std::vector<std::string> lines = Run(c.call + "\n");
    // Each call compiles and fails only when it runs, leaving exactly one line. The size is
    // asserted because that line is read next.
    ASSERT_EQ(lines.size(), 1u) << c.call;
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    // Anything a failed call has left open is cleared, so it cannot influence the next case.
    ui->ClearAll();
  }
}

}  // namespace
}  // namespace glyphrun::testing_bindings
