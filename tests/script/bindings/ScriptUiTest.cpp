// The controls scripts build through `ui`: the layer's pools and styles, layout by anchor and
// dock, visibility, the panel's child lists, canvases, button callbacks, and the controls in play
// (kept by a loop of the location, dropped by a new run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Templates.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/ProgramHarness.h"
#include "script/bindings/RWUILayer.h"
#include "script/bindings/ui/UIButton.h"
#include "script/bindings/ui/UIPanel.h"
#include "ui/DialogButton.h"

namespace glyphrun::testing_bindings {
namespace {

using Strings = std::vector<std::string>;

// Runs short programs against one UI layer and checks them from three sides: the text they print,
// the control objects under the root panel, and the cells drawn on the grid. Run() uses a new
// machine for every program, but the controls and styles belong to the layer, so a later program
// in the same test finds what an earlier one left. Grid checks need a Draw() first, because
// changing a control does not touch the cells. Tests about the game's own life cycle go through
// Play() and Tic() instead.
class ScriptUiTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    engine::GameObject* object = engine::Templates::Instantiate("Runeweave/RWUILayer");
    // A fatal failure in SetUp() makes gtest skip the test body, so tests can use `layer` and its
    // root panel without checking them again.
    ASSERT_NE(object, nullptr);
    layer = object->GetComponent<RWUILayer>();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->uiRootPanel(), nullptr);
  }

  // Runs a program once on a machine of its own (every `ui` object acts on the one layer).
  static Strings Run(const std::string& program) {
    ProgramHarness h;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that returns one. The program's text is printed with the failure.
    EXPECT_TRUE(h.Compile(program)) << program;
    return h.Run();
  }

  // Reads `length` cells to the right from (x, y) as text. A cell the grid does not have becomes
  // '?', so a read past the edge shows up in the comparison.
  std::u16string Row(int x, int y, size_t length) {
    std::u16string text;
    for (size_t i = 0; i < length; ++i) {
      const AsciiCellProcedural* cell = machine->asciiRenderer->GetCell(x + static_cast<int>(i), y, false);
      // A non-zero unicodeValue wins. With 0 the cell holds a glyph value, which is mapped back to
      // its character.
      text += !cell                     ? u'?'
              : cell->unicodeValue != 0 ? cell->unicodeValue
                                        : SpecialSymbols::ReverseMap(cell->Value());
    }
    return text;
  }

  RWUILayer* layer = nullptr;
};

TEST_F(ScriptUiTest, StylesAreNumberedFromNineAndKeptForTheirText) {
  // The same nine glyphs give the same number again, so the second call prints 9 and only the new
  // text moves on to 10.
  EXPECT_EQ(Run(">@ui.AddStyle(\"123456789\")@ @ui.AddStyle(\"123456789\")@ @ui.AddStyle(\"abcdefghi\")@\n"),
            (Strings{"Print 9 9 10"}));
  // Clear() does not empty the style table. If it did, "abcdefghi" would be the first style again
  // and print 9, not 10.
  layer->Clear();
  EXPECT_EQ(Run(">@ui.AddStyle(\"abcdefghi\")@\n"), (Strings{"Print 10"}));
  // Eight glyphs, ten glyphs and a number. The first two fail on length and the third on type,
  // with different messages. A failed call does not end the program, so all three errors are
  // queued.
  const Strings failed = Run("ui.AddStyle(\"12345678\")\nui.AddStyle(\"1234567890\")\nui.AddStyle(5)\n");
  ASSERT_EQ(failed.size(), 3u);
  EXPECT_NE(failed[0].find("ui.AddStyle(string) requires exactly 9 glyphs"), std::string::npos) << failed[0];
  EXPECT_NE(failed[1].find("ui.AddStyle(string) requires exactly 9 glyphs"), std::string::npos) << failed[1];
  EXPECT_NE(failed[2].find("Invalid parameters ui.AddStyle(string)"), std::string::npos) << failed[2];
}

TEST_F(ScriptUiTest, ControlsLayOutByAnchorAndDock) {
  AsciiRenderProcedural& r = *machine->asciiRenderer;
  layer->Draw(r, 0, 0);
  // A new panel is centred. Half of its width 9 is 4 in whole numbers, so on a grid 80 wide it
  // would start at 40 - 4 = 36.
  EXPECT_EQ(Run("var p = ui.AddPanel()\np.w = 9\n>@p.absoluteX@ @ui.root.w@ @ui.root.h@\n"),
            (Strings{"Print " + std::to_string(r.width / 2 - 4) + " " + std::to_string(r.width) + " " +
                     std::to_string(r.height)}));
  // Both orders of the names, any case; one name alone fails with the split text.
  EXPECT_EQ(Run("var a = ui.AddButton()\na.anchor = \"bottom_right\"\nvar b = ui.AddButton()\n"
                "b.anchor = \"RIGHT_Bottom\"\n>@a.ax@ @a.ay@ @b.ax@ @b.ay@\nb.anchor = \"bottom\"\n"
                "b.dock = \"left\"\n"),
            (Strings{"Print right bottom right bottom",
                     "Error Zidarader.main line 6: Component.anchor expects \"a_b\", e.g.\"top_left\"",
                     "Error Zidarader.main line 7: Component.dock expects \"a_b\", e.g. \"top_left\""}));
  // Docked top-left inside a panel docked top-left: the positions add up.
  EXPECT_EQ(Run("var p = ui.AddPanel()\np.dock = \"top_left\"\np.anchor = \"top_left\"\np.x = 3\np.y = 2\n"
                "var t = ui.AddText(\"hi\")\np.Add(t)\nt.dock = \"top_left\"\nt.anchor = \"top_left\"\nt.x = 1\n"
                ">@t.absoluteX@ @t.absoluteY@ @t.parent.x@\n"),
            (Strings{"Print 4 2 3"}));
}

TEST_F(ScriptUiTest, VisibilityInheritsUntilSet) {
  // A control that was never set reads as the word "inherit", not as the value it inherits. A set
  // one reads as True or False.
  EXPECT_EQ(Run("var p = ui.AddPanel()\nvar a = ui.AddText()\nvar b = ui.AddText()\np.Add(a)\np.Add(b)\n"
                ">@a.visible@\np.visible = false\nb.visible = true\n>@p.visible@ @b.visible@\n"),
            (Strings{"Print inherit", "Print False True"}));
  const UIPanel* root = layer->uiRootPanel();
  // New controls start under the root. Adding the two texts to the panel moved them, so the root
  // is left with the panel alone.
  ASSERT_EQ(root->GetChildren().size(), 1u);
  const auto* panel = dynamic_cast<const UIPanel*>(root->GetChildren()[0].get());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetChildren().size(), 2u);
  // The hidden panel hides the child that inherits and shows the one set visible.
  EXPECT_FALSE(panel->IsVisibleInHierarchy());
  EXPECT_FALSE(panel->GetChildren()[0]->IsVisibleInHierarchy());
  EXPECT_TRUE(panel->GetChildren()[1]->IsVisibleInHierarchy());
  // A new program reaches the same controls through ui.root. The word "inherit" brings back the
  // unset state, while null counts as false and hides the control.
  EXPECT_EQ(Run("var b = ui.root.children[0].children[1]\nb.visible = \"inherit\"\n>@b.visible@\n"
                "b.visible = null\n>@b.visible@\n"),
            (Strings{"Print inherit", "Print False"}));
  // The root stays invisible, so its own box is never drawn.
  EXPECT_FALSE(root->IsVisibleInHierarchy());
}

TEST_F(ScriptUiTest, PanelsKeepTheirChildListsAndRefuseLoops) {
  // Insert positions are clamped: b at 1000 goes to the end and c at -5 to the front, giving
  // "cab". Removal is not clamped: Remove(1000) does nothing and Remove(0) takes out c, leaving a
  // and b. The root still counts 1, so a removed control does not return to it. The loop check
  // looks at descendants too, as q already sits in p when q.Add(p) is refused.
  EXPECT_EQ(Run("var p = ui.AddPanel()\nvar a = ui.AddText(\"a\")\nvar b = ui.AddText(\"b\")\n"
                "var c = ui.AddText(\"c\")\np.Add(a)\np.Add(b, 1000)\np.Add(c, -5)\n"
                ">@p.children[0].text@@p.children[1].text@@p.children[2].text@ @p.children.Count()@\n"
                "p.Remove(1000)\np.Remove(0)\n>@p.children[0].text@ @p.children.Count()@ @ui.root.children.Count()@\n"
                "var q = ui.AddPanel()\np.Add(q)\nq.Add(p)\nq.Add(q)\np.Add(ui.root)\np.Add(3)\np.Add(a, \"x\")\n"
                "p.Remove(\"x\")\n"),
            (Strings{"Print cab 3", "Print a 2 1",
                     "Error Zidarader.main line 14: Panel.Add() cannot add a panel into itself or its own children.",
                     "Error Zidarader.main line 15: Panel.Add() cannot add a panel into itself or its own children.",
                     "Error Zidarader.main line 16: The UI root cannot be added as child of a Panel.",
                     "Error Zidarader.main line 17: Panel.Add() requires UIControl parameter.",
                     "Error Zidarader.main line 18: Panel.Add() optional second param must be integer.",
                     "Error Zidarader.main line 19: Panel.Remove() requires UIControl or integer parameter."}));
  // The root is refused because the layer needs it for as long as it lives; other controls hang
  // under it.
  EXPECT_EQ(Run("ui.root.Recycle()\n"),
            (Strings{"Error Zidarader.main line 1: ui.root cannot be recycled."}));
}

TEST_F(ScriptUiTest, ControlsArePooledAndComeBackReset) {
  // x and style are changed first so that the next program can tell a reset control from one that
  // kept its values. The text sits two panels deep, so Clear() has to recycle nested children as
  // well.
  EXPECT_EQ(Run("var p = ui.AddPanel()\np.x = 5\np.style = 3\np.Add(ui.AddButton())\np.Add(ui.AddCanvas())\n"
                "var inner = ui.AddPanel()\ninner.Add(ui.AddText(\"t\"))\np.Add(inner)\nui.Clear()\n"
                ">@ui.root.children.Count()@\n"),
            (Strings{"Print 0"}));
  // Two panels, a button, a canvas and a text.
  EXPECT_EQ(layer->PooledCount(), 5u);
  // Made again: the same controls, reset, each the root's last child.
  EXPECT_EQ(Run("var a = ui.AddPanel()\nvar b = ui.AddPanel()\n"
                ">@a.x@ @a.style@ @a.children.Count()@ @ui.root.children.Count()@ @b.w@ @b.h@ @a.ax@ @a.dy@\n"
                "var t = ui.AddText()\n>@t.text@|\n"),
            (Strings{"Print 0 1 0 2 9 5 center center", "Print |"}));
  // Two panels and the text were taken out of the five, which leaves the button and the canvas.
  EXPECT_EQ(layer->PooledCount(), 2u);
}

TEST_F(ScriptUiTest, CanvasCellsAndTheirBounds) {
  // Positions outside the canvas are treated in three ways: Get() returns "#", the same as for an
  // unset cell, SetFG() does nothing, and Set() raises an error. Blend names are read in any case
  // but printed with a capital.
  EXPECT_EQ(Run("var c = ui.AddCanvas()\n>@c.Get(-1, 0)@@c.Get(150, 0)@@c.Get(3, 3)@ @c.blend@\n"
                "c.Set(3, 3, \"x\")\nc.Set(4, 3, \"#ff0000\", \"y\")\nc.SetFG(150, 0, \"#ff0000\")\n"
                ">@c.Get(3, 3)@@c.Get(4, 3)@\nc.blend = \"multiply\"\n>@c.blend@\n"
                "c.Set(150, 0, \"x\")\nc.Set(1, 1, \"\")\nc.Set(1, 1)\nc.SetFG(1)\nc.Get(1)\n"),
            (Strings{"Print ### Opaque", "Print xy", "Print Multiply",
                     "Error Zidarader.main line 9: Invalid parameters canvas.Set()",
                     "Error Zidarader.main line 10: Invalid parameters canvas.Set()",
                     "Error Zidarader.main line 11: Invalid parameters canvas.Set()",
                     "Error Zidarader.main line 12: Invalid parameters canvas.SetFG()",
                     "Error Zidarader.main line 13: Invalid parameters canvas.Get()"}));
  // Filled with the transparent glyph in opaque mode, the canvas leaves the grid alone.
  AsciiRenderProcedural& r = *machine->asciiRenderer;
  // A marker in the middle of the grid, where a new canvas is centred, so the canvas covers it
  // when drawn.
  r.SetCell(r.width / 2, r.height / 2, u'Q');
  (void)Run("ui.Clear()\nvar c = ui.AddCanvas()\nc.Set(\"#\")\n");
  layer->Draw(r, 0, 0);
  // "#" is the transparent glyph here, so the marker has to survive the draw. The "z" that follows
  // proves that the canvas really lies over this cell.
  EXPECT_EQ(Row(r.width / 2, r.height / 2, 1), u"Q");
  (void)Run("ui.root.children[0].Set(\"z\")\n");
  layer->Draw(r, 0, 0);
  EXPECT_EQ(Row(r.width / 2, r.height / 2, 1), u"z");
}

TEST_F(ScriptUiTest, ButtonCallbacksGetTheButtonAndNull) {
  // The machine outlives the presses, as the game's does.
  ProgramHarness game;
  // `pressed` writes the button's text and overwrites it with "other" if its second argument
  // counts as true, so "Go" on screen proves that it was null. SetPressed(null) is refused and
  // must leave the earlier callback in place.
  ASSERT_TRUE(game.Compile("func pressed(btn, other)\n  var t = ui.AddText(btn.text)\n  ?other\n    t.text = \"other\"\n"
                           "func down()\n  ui.AddText(\"down\")\n"
                           "var b = ui.AddButton()\nb.text = \"Go\"\nb.SetPressed(pressed)\nb.SetDown(down)\n"
                           "b.SetUp(5)\nb.SetPressed(null)\n"));
  EXPECT_EQ(game.Run(),
            (Strings{"Error Zidarader.main line 11: SetUp expects parameter to be a function but it received "
                     "something else.",
                     "Error Zidarader.main line 12: SetPressed expects parameter to be a function but it received "
                     "something else."}));
  // The program has made only the button so far. The texts come later, when the callbacks run.
  auto* button = dynamic_cast<UIButton*>(layer->uiRootPanel()->GetChildren()[0].get());
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->button(), nullptr);
  button->button()->FireOnDown();
  button->button()->FireOnPressed();
  // "down" comes before "Go" because the texts are appended to the root in the order the events
  // were fired. Index 0 is still the button.
  EXPECT_EQ(Run("var k = ui.root.children\n>@k[1].text@|@k[2].text@\n"), (Strings{"Print down|Go"}));
}

// In play the layer ticks after the player's program; a loop of the location keeps the controls
// (the start makes a second button beside the first), a run started from the menu drops them.
TEST_F(ScriptUiTest, ALoopKeepsTheControlsAndANewRunDropsThem) {
  // The button is made only at the beginning of a location, so the number of buttons tells how
  // many beginnings the layer has kept.
  Play({"?loc.begin", "  var b = ui.AddButton()", "  b.text = \"Hello\"", "  b.y = -6"});
  (void)Tic();
  ASSERT_EQ(layer->uiRootPanel()->GetChildren().size(), 1u);
  machine->Draw();
  AsciiRenderProcedural& r = *machine->asciiRenderer;
  // Searches every row over the full width, so the check does not depend on where the layout puts
  // the button.
  auto shows = [&](const std::u16string& text) {
    for (int y = 0; y < r.height; ++y) {
      if (Row(0, y, static_cast<size_t>(r.width)).find(text) != std::u16string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(shows(u"Hello"));
  machine->StartQuest(Quest(u"empty_field"), false, true);
  ASSERT_TRUE(TicUntil(testing_states::State::Playing));
  (void)Tic();
  // The first button was kept and the new beginning added another. Had the start dropped the
  // controls, there would be 1.
  EXPECT_EQ(layer->uiRootPanel()->GetChildren().size(), 2u);
  // Going through the menu is the only difference from the start above; the StartQuest call is the
  // same.
  machine->SetState(testing_states::State::MainMenu);
  machine->StartQuest(Quest(u"empty_field"), false, true);
  ASSERT_TRUE(TicUntil(testing_states::State::Playing));
  // Unlike above, no further Tic() is run before counting, so this sees the drop itself and not a
  // button made afterwards.
  EXPECT_EQ(layer->uiRootPanel()->GetChildren().size(), 0u);
}

// The shipped script that the default program imports: one button, top right under the
// resource bar's row, that opens the in-run program editor.
TEST_F(ScriptUiTest, TheShippedButtonOpensTheProgramEditor) {
  const auto text = engine::Assets::LoadText("Runeweave/UI/ZidaraderButton.txt");
  ASSERT_TRUE(text);
  // An empty program puts the game into play without adding controls of its own, so the one child
  // found below is the shipped button.
  Play({});
  ProgramHarness game;
  ASSERT_TRUE(game.Compile(*text));
  // No results at all means that the script raised no error and printed nothing.
  EXPECT_EQ(game.Run(), Strings{});
  ASSERT_EQ(layer->uiRootPanel()->GetChildren().size(), 1u);
  auto* button = dynamic_cast<UIButton*>(layer->uiRootPanel()->GetChildren()[0].get());
  ASSERT_NE(button, nullptr);
  machine->Draw();
  AsciiRenderProcedural& r = *machine->asciiRenderer;
  // Flush with the right edge: the button's x plus its width equals the grid's width.
  EXPECT_EQ(button->GetAbsoluteX(), r.width - button->Width);
  EXPECT_EQ(button->GetAbsoluteY(), 1) << "row 0 is the resource bar's";
  // The box starts on row 1 and its label is on row 2, one row below the top edge.
  EXPECT_NE(Row(0, 2, static_cast<size_t>(r.width)).find(u"Program"), std::u16string::npos);
  button->button()->FireOnPressed();
  // Pressing calls back into the script, so `game` must still be alive here.
  EXPECT_EQ(machine->CurrentState(), testing_states::State::PlayZidaRaderEdit);
}

}  // namespace
}  // namespace glyphrun::testing_bindings
