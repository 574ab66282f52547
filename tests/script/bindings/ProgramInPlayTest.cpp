// The player's program in play on a fixture location: results applied after each run (prints
// every tic, commands once per change of the list), prints drawn where their codes say, the
// game elements, the key input, the script storage, and programs that fail or do not compile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Input.h"
#include "foundation/SlimJson.h"
#include "game/level/Level.h"
#include "persistence/PlayerPrefsStorage.h"
#include "persistence/SaveFiles.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/input/AsciiMouse.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/ProgramHarness.h"
#include "script/runtime/Machine.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/Hud.h"

namespace glyphrun::testing_bindings {
namespace {

using Strings = std::vector<std::string>;

class ProgramInPlayTest : public PlayFixture {
 protected:
  // The text the grid shows from a cell, as long as `length`.
  std::u16string Row(int x, int y, size_t length) {
    std::u16string text;
    for (size_t i = 0; i < length; ++i) {
      const AsciiCellProcedural* cell = machine->asciiRenderer->GetCell(x + static_cast<int>(i), y, false);
      text += !cell                     ? u'?'
              : cell->unicodeValue != 0 ? cell->unicodeValue
                                        : SpecialSymbols::ReverseMap(cell->Value());
    }
    return text;
  }
};

// The hands follow `time`: each change of the command list applies its one Equip once, and the
// print (worked out during the run) shows the hands as they were before that tic's equip.
TEST_F(ProgramInPlayTest, TheHandsFollowTheProgramTicByTic) {
  ASSERT_NE(Give(u"sword"), nullptr);
  ASSERT_NE(Give(u"bow"), nullptr);
  Play({"?time % 60 < 30", "  equip sword", ":", "  equip bow", ">`0,0,@item.left.id@ @item.right.id@"});
  const Hero& hero = *machine->hero;
  int equips = 0;
  std::string hands = "`0,0, ";
  for (int tic = 0; tic < 130; ++tic) {
    const Strings results = Tic();
    const int32_t time = machine->level->gameTime();  // what the program read
    const bool changes = tic == 0 || time % 30 == 0;
    ASSERT_EQ(results.size(), changes ? 2u : 1u)
        << "tic " << tic << " time " << time << " state "
        << engine::U8(GameStates::StateName(machine->CurrentState()));
    EXPECT_EQ(results[0], "Print " + hands) << "tic " << tic;
    if (changes) {
      ++equips;
      EXPECT_EQ(results[1], time % 60 < 30 ? "Equip sword" : "Equip bow") << "tic " << tic;
    }
    const Weapon* left = hero.LeftHand();
    const Weapon* right = hero.RightHand();
    hands = "`0,0," + (left ? engine::U8(left->GetGroupId()) : "") + " " +
            (right ? engine::U8(right->GetGroupId()) : "");
    ASSERT_NE(right, nullptr);
    // First the sword in the right hand, then the bow takes that hand, then the sword the left.
    EXPECT_EQ(right->id, time < 30 ? u"sword" : u"bow") << "tic " << tic;
    EXPECT_EQ(left != nullptr, time >= 60) << "tic " << tic;
  }
  EXPECT_EQ(equips, 5);
  // The sword went to the free hand when the bow kept the right one.
  ASSERT_NE(hero.LeftHand(), nullptr);
  EXPECT_EQ(hero.LeftHand()->id, u"sword");
}

TEST_F(ProgramInPlayTest, PrintsFollowTheirOriginsAndBadOnesBecomeTheActionMessage) {
  Play({">o1,-2,Hi", ">`0,0,#ff0000,Top", ">c10,10,", ">`0,1,#nosuch,x", ">short"});
  (void)Tic();
  EXPECT_EQ(GameplayActionMessages::lastMessage, u"short");
  machine->Draw();
  const Hero& hero = *machine->hero;
  const int x = hero.lastDrawX + hero.headPivotX + 1;
  const int y = hero.lastDrawY + hero.headPivotY - 2;
  EXPECT_EQ(Row(x, y, 2), u"Hi");
  EXPECT_EQ(Row(0, 0, 3), u"Top");
  EXPECT_EQ(machine->asciiRenderer->GetCell(0, 0, false)->GetForeground().g, 0.0f);
  // A colour code that is no colour stays part of the text, "#" leaving its cell untouched.
  EXPECT_EQ(Row(1, 1, 8), u"nosuch,x");
  // Passes the queue test but has nothing after its second comma: shown as the message when drawn.
  EXPECT_EQ(GameplayActionMessages::lastMessage, u"c10,10,");
  // The attached print moves with the hero: drawn where the hero is drawn, frame after frame.
  machine->hero->PositionX += 5;
  machine->hero->PositionZ += 1;
  machine->Draw();
  ASSERT_EQ(hero.lastDrawX + hero.headPivotX + 1, x + 5);
  EXPECT_EQ(Row(hero.lastDrawX + hero.headPivotX + 1, hero.lastDrawY + hero.headPivotY - 2, 2), u"Hi");
}

TEST_F(ProgramInPlayTest, DrawingStaysOnTheGrid) {
  Play({"draw.Bg(0, 0, \"#ff0000\", 2147483647, 2147483647)", "draw.Bg(-5, 3, \"#00ff00\", 2147483647, 1)",
        "draw.Bg(-2147483647 - 1, 4, \"#00ff00\", 2147483647, 1)", "draw.Bg(2, 5, \"#0000ff\")",
        "draw.Bg(3, 5, \"#0000ff\", 9)", ">`2147483647,-2147483648,far",
        "draw.Box(0, 0, 2147483647, -2147483647 - 1, \"#ffffff\", -2147483647 - 1)",
        ">@draw.GetSymbol(-1, 99999)@|"});
  if (AsciiMouse* mouse = AsciiMouse::singleton) mouse->Hide();
  EXPECT_EQ(Tic(), (Strings{"Print `2147483647,-2147483648,far", "Print  |"}));
  machine->Draw();
  AsciiRenderProcedural& r = *machine->asciiRenderer;
  EXPECT_EQ(r.GetCell(r.width - 1, r.height - 1, false)->GetBackground().r, 1.0f);
  EXPECT_EQ(r.GetCell(r.width - 1, 3, false)->GetBackground().g, 1.0f);
  EXPECT_EQ(r.GetCell(0, 4, false)->GetBackground().g, 0.0f);  // it ends at column -1
  EXPECT_EQ(r.GetCell(2, 5, false)->GetBackground().b, 1.0f);
  // Three or four arguments colour one cell.
  EXPECT_EQ(r.GetCell(4, 5, false)->GetBackground().b, 0.0f);
  EXPECT_EQ(ProgramHarness::Eval("draw.Bg(1, 2)", host->GameModel()),
            "error: Invalid parameters for Bg function");
  EXPECT_EQ(ProgramHarness::Eval("draw.Box(1, 2, 3, 4)", host->GameModel()),
            "error: Invalid parameters for DrawBox function");
  EXPECT_EQ(ProgramHarness::Eval("draw.GetSymbol(1)", host->GameModel()),
            "error: Invalid parameters for GetSymbol function");
}

TEST_F(ProgramInPlayTest, GameElementsAndAbilities) {
  Play({"disable hud", "enable hudpf", "activate Pebble", "disable player", "disable abilities"});
  Hud::Disable(Hud::Flag::PAUSE);
  (void)Tic();
  // "hud" alone switches every part but the pause button; letters switch single parts.
  EXPECT_FALSE(Hud::IsEnabled(Hud::Flag::PAUSE));
  EXPECT_TRUE(Hud::IsEnabled(Hud::Flag::PLAYER));
  EXPECT_TRUE(Hud::IsEnabled(Hud::Flag::FOE));
  EXPECT_FALSE(Hud::IsEnabled(Hud::Flag::ABILITIES));
  EXPECT_FALSE(Hud::IsEnabled(Hud::Flag::TOASTS));
  // No ability has the id, and it begins with "P": the potion fires.
  EXPECT_EQ(machine->abilityActivationHUD->firedSlots, (std::vector<std::u16string>{u"potion"}));
  EXPECT_FALSE(machine->hero->renderingEnabled);
  EXPECT_TRUE(AbilityActivationHUD::activationFullDisable);
  // The next run's preparation turns the player, the HUD and the pause button on again; the
  // ability switch stays.
  host->Activate();
  EXPECT_TRUE(machine->hero->renderingEnabled);
  EXPECT_TRUE(Hud::IsEnabled(Hud::Flag::PAUSE));
  EXPECT_TRUE(Hud::IsEnabled(Hud::Flag::TOASTS));
  EXPECT_TRUE(AbilityActivationHUD::activationFullDisable);
}

TEST_F(ProgramInPlayTest, AnEditedListIsAppliedAgainInFull) {
  ASSERT_NE(Give(u"sword"), nullptr);
  Play({"equip sword", "?time > 2", "  disable banner"});
  EXPECT_EQ(Tic(), (Strings{"Equip sword"}));
  EXPECT_EQ(Tic(), Strings{});
  // The list changed: every command of it applies again, in order.
  EXPECT_EQ(Tic(), (Strings{"Equip sword", "DisableGameElement banner"}));
  EXPECT_EQ(Tic(), Strings{});
}

TEST_F(ProgramInPlayTest, KeyInput) {
  Play({">[@key@]"});
  EXPECT_EQ(Tic(), (Strings{"Print [ ]"}));
  auto frame = [this](engine::KeyCode down, engine::KeyCode up) {
    engine::Input::BeginFrame();
    if (up != engine::KeyCode::None) engine::Input::KeyEvent(up, false);
    if (down != engine::KeyCode::None) engine::Input::KeyEvent(down, true);
    input->Update();
  };
  frame(engine::KeyCode::LeftArrow, engine::KeyCode::None);
  frame(engine::KeyCode::None, engine::KeyCode::None);
  EXPECT_EQ(Tic(), (Strings{"Print [left leftBegin]"}));
  // Held: named again once per read after a frame has passed, the press only once.
  frame(engine::KeyCode::None, engine::KeyCode::None);
  frame(engine::KeyCode::None, engine::KeyCode::None);
  EXPECT_EQ(Tic(), (Strings{"Print [left]"}));
  EXPECT_EQ(Tic(), (Strings{"Print [left]"}));  // no frame between: the same text
  frame(engine::KeyCode::None, engine::KeyCode::LeftArrow);
  EXPECT_EQ(Tic(), (Strings{"Print [leftEnd]"}));
  // Return and a left click in one frame count the press twice: not reported.
  if (!AsciiMouse::singleton) engine::World::Get().CreateGameObject("Mouse")->AddComponent<AsciiMouse>();
  AsciiMouse* mouse = AsciiMouse::singleton;
  ASSERT_NE(mouse, nullptr);
  mouse->down0 = true;
  frame(engine::KeyCode::Return, engine::KeyCode::None);
  mouse->down0 = false;
  EXPECT_EQ(input->Count(ZidaraderInputProvider::primaryBegin), 2);
  EXPECT_FALSE(input->IsPrimaryBegin());
  const Strings results = Tic();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].find("primaryBegin"), std::string::npos) << results[0];
}

TEST_F(ProgramInPlayTest, AProgramThatFailsOrDoesNotCompileNeverStopsPlay) {
  std::vector<std::string> logged;
  engine::Log::SetListener([&](engine::LogSeverity s, std::string_view t) {
    if (s == engine::LogSeverity::Error) logged.emplace_back(t);
  });
  Play({"var a = nosuch()", "math.Abs(\"x\")", ">still here"});
  const Strings first = Tic();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0], "Print still here");
  EXPECT_EQ(first[1].rfind("Error Zidarader.main line 1: ", 0), 0u) << first[1];
  EXPECT_EQ(first[2], "Error Zidarader.main line 2: math.Abs expects an int or float.");
  EXPECT_EQ(GameplayActionMessages::lastMessage,
            u" Zidarader.main line 2: math.Abs expects an int or float. ");
  EXPECT_EQ(GameplayActionMessages::lastColor.g, 0.0f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Tic(), (Strings{"Print still here"}));
  EXPECT_EQ(logged.size(), 2u);
  engine::Log::SetListener({});

  // Not compiling on a new machine: nothing runs, the errors apply once, and play goes on.
  host->ClearProgress();
  host->SetProgram({u"?("});
  host->SetEnabled(true);
  host->Activate();
  EXPECT_EQ(host->main(), nullptr);
  const Strings compileErrors = Tic();
  ASSERT_FALSE(compileErrors.empty());
  EXPECT_EQ(compileErrors[0].rfind("Error Zidarader.main line 1", 0), 0u) << compileErrors[0];
  EXPECT_EQ(Tic(), Strings{});
  EXPECT_EQ(machine->CurrentState(), testing_states::State::Playing);
  // An edit that compiles again runs.
  host->SetProgram({u">back"});
  host->Activate();
  EXPECT_EQ(Tic(), (Strings{"Print back"}));
}

TEST_F(ProgramInPlayTest, TheRunsEvents) {
  Play({"?loc.begin", "  >begin", ">@time@ @loc.id@ @foe.count@ @foe.distance@ @app.state@"});
  // The level's time as the program reads it: after the level's own tic.
  EXPECT_EQ(Tic(), (Strings{"Print begin", "Print 1 empty_field 0 9999 390000"}));
  EXPECT_EQ(Tic(), (Strings{"Print 2 empty_field 0 9999 390000"}));
  EXPECT_FALSE(host->GameModel()->IsStartEvent());
}

TEST_F(ProgramInPlayTest, ScriptStorage) {
  // A new game has no slot number yet: the host takes the first free one, so that the program
  // has its storage from the first tic.
  Play({"storage.Set(\"k\", 1)", ">after @storage.Get(\"k\")@"});
  EXPECT_EQ(Tic(), (Strings{"Print after 1"}));

  SaveFiles::singleton().storage = std::make_shared<PlayerPrefsStorage>();
  ASSERT_NE(host->GetOrCreateRuneweaveStorage(), nullptr);
  EXPECT_EQ(host->saveId(), 0);
  host->SetProgram(
      {u">@storage.Incr(\"n\")@ @storage.Incr(\"n\", 5)@ @storage.Has(\"n\")@ @storage.Get(\"x\", 7)@",
       u"storage.Incr(\"\")", u"storage.Incr(\"n\", 1.5)", u"storage.Get()"});
  host->Activate();
  EXPECT_EQ(Tic(), (Strings{"Print 1 6 True 7", "Error Zidarader.main line 2: Null key for storage.Incr",
                            "Error Zidarader.main line 3: storage.Incr amount must be an integer",
                            "Error Zidarader.main line 4: Invalid number of parameters for storage.Get"}));
  // Saved in the save system's store; a failing store is reported and the save goes on.
  host->SaveStorage();
  EXPECT_TRUE(SaveFiles::singleton().storage->Exists(u"Runeweave/save_0.txt"));
  SaveFiles::singleton().storage.reset();
  (void)Tic();
  host->SetProgram({u"storage.Set(\"k\", 2)"});
  host->Activate();
  (void)Tic();
  std::vector<std::string> logged;
  engine::Log::SetListener([&](engine::LogSeverity s, std::string_view t) {
    if (s == engine::LogSeverity::Error) logged.emplace_back(t);
  });
  EXPECT_NO_THROW(host->SaveStorage());
  engine::Log::SetListener({});
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Script storage could not be saved"), std::string::npos);
}

}  // namespace
}  // namespace glyphrun::testing_bindings
