// The host of the player's program: the bridge mode from the first line, the tic in each mode,
// the program's change stamp and recompiles, the progress section, what the floors below ask of
// the host, and a cleared game.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/ZidaRaderIcon.h"
#include "engine/World.h"
#include "foundation/LocalizationFile.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "persistence/PlayerPrefsStorage.h"
#include "persistence/SaveFiles.h"
#include "render/grid/GlyphMap.h"
#include "script/bindings/PlayFixture.h"
#include "script/runtime/Machine.h"
#include "ui/screens/SoulstoneScreen.h"

namespace glyphrun::testing_bindings {
namespace {

using Strings = std::vector<std::string>;

class HostTest : public PlayFixture {};

TEST_F(HostTest, TheBridgeModeComesFromTheFirstLine) {
  struct Case {
    std::vector<std::u16string> program;
    std::u16string mode;
  };
  const std::vector<Case> cases = {
      {{u"// RodeDevuvor :sync", u">x"}, u"sync"},
      {{u"//RodeDevuvor:exclusive"}, u"exclusive"},
      {{u" //  RodeDevuvor : async "}, u"async"},
      {{u"// rodedevuvor : sync"}, u"none"},
      {{u"//\tRodeDevuvor:sync"}, u"none"},
      {{u">x", u"//RodeDevuvor:sync"}, u"none"},
      {{}, u"none"},
  };
  for (const Case& c : cases) {
    host->SetProgram(c.program);
    EXPECT_EQ(host->GetCurrentRodeDevuvorMode(), c.mode)
        << engine::U8(c.program.empty() ? u"" : c.program[0]);
  }
}

TEST_F(HostTest, InExclusiveModeTheProgramDoesNotRun) {
  Play({"//RodeDevuvor:exclusive", ">hi"});
  EXPECT_EQ(Tic(), Strings{});
  EXPECT_EQ(host->frameTime(), -1);
  host->SetProgram({u">hi"});
  host->Activate();
  EXPECT_EQ(Tic(), (Strings{"Print hi"}));
  const int32_t measured = host->frameTime();
  EXPECT_GE(measured, 0);
  host->SetProgram({u"//RodeDevuvor:exclusive", u">@perf.frameTime@"});
  host->Activate();
  EXPECT_EQ(Tic(), Strings{});
  EXPECT_EQ(host->frameTime(), measured);
}

TEST_F(HostTest, OnlyAChangedProgramIsCompiledAgain) {
  Play({">one"});
  EXPECT_EQ(Tic(), (Strings{"Print one"}));
  const engine::DateTime stamp = host->programModified();
  host->SetProgram({u">one"});
  EXPECT_EQ(host->programModified(), stamp);
  host->SetProgram({u">two"});
  EXPECT_GT(host->programModified(), stamp);
  EXPECT_EQ(Tic(), (Strings{"Print one"}));  // until the next activation
  host->Activate();
  EXPECT_EQ(Tic(), (Strings{"Print two"}));
  // An edit that does not compile leaves the last good program running; its errors show once.
  host->SetProgram({u">three", u"?("});
  host->Activate();
  const Strings results = Tic();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], "Print two");
  EXPECT_EQ(results[1].rfind("Error Zidarader.main line 2", 0), 0u) << results[1];
  EXPECT_EQ(Tic(), (Strings{"Print two"}));
}

TEST_F(HostTest, TheProgressSection) {
  // Lines as the editor keeps them: its quotes and brackets are the full-width forms.
  const std::vector<std::u16string> lines = {
      u"?hp < 7", SpecialSymbols::NormalizeInputString(u"  x = [\"a, b\"]"), u">`0,0,@time@: {c}"};
  host->SetProgram(lines);
  host->SetEnabled(true);
  const std::u16string text = host->Serialize();
  EXPECT_FALSE(SlimJson::HasKey(text, u"saveId")) << engine::U8(text);
  EXPECT_TRUE(SlimJson::ParseBool(text, u"enabled", false));
  host->Parse(u"");
  EXPECT_FALSE(host->enabled());
  host->Parse(text);
  EXPECT_TRUE(host->enabled());
  EXPECT_EQ(host->saveId(), -1);
  EXPECT_EQ(host->program(), lines);
  host->SetSaveId(3);
  host->Parse(host->Serialize());
  EXPECT_EQ(host->saveId(), 3);
  host->Parse(u"{enabled:True,saveId:null}");
  EXPECT_EQ(host->saveId(), 0);
}

// The floors below reach the host without including it: the save's "zida_rader" section, the
// stone icon's question and the soulstone's tap. Without a host the section read is kept.
TEST_F(HostTest, TheSaveTheIconAndTheSoulstoneReachTheHost) {
  host->SetProgram({u">one"});
  host->SetEnabled(false);
  EXPECT_FALSE(ZidaRaderIcon::ProgramRuns());
  SoulstoneScreen::OnZidaRaderPressed.Raise();
  EXPECT_TRUE(host->enabled());
  EXPECT_TRUE(ZidaRaderIcon::ProgramRuns());
  EXPECT_EQ(SlimJson::Parse(SaveFiles::SerializeProgressData(), u"zida_rader"),
            std::optional<std::u16string>(host->Serialize()));
  SaveFiles::singleton().LoadSaveFileSJson(u"{version:4.33.0,zida_rader:{enabled:False,program:[\">two\"]}}");
  EXPECT_EQ(host->program(), std::vector<std::u16string>{u">two"});
  EXPECT_FALSE(host->enabled());

  engine::World::Get().DestroyImmediate(&host->gameObject());
  host = nullptr;
  EXPECT_FALSE(ZidaRaderIcon::ProgramRuns());
  SaveFiles::singleton().LoadSaveFileSJson(u"{version:4.33.0,zida_rader:{mark:1}}");
  EXPECT_EQ(SlimJson::Parse(SaveFiles::SerializeProgressData(), u"zida_rader"),
            std::optional<std::u16string>(u"{mark:1}"));
}

TEST_F(HostTest, ANewGamesProgramAndAClearedOne) {
  Te::InitEnglish({u"EN",
                   u"General",
                   u"English",
                   {u"tid_runeweave_instructions", u"Your program runs every tic.\\n\\nChange it freely."}});
  host->ClearProgress();
  const std::vector<std::u16string>& program = host->program();
  ASSERT_GE(program.size(), 6u);
  EXPECT_EQ(program[0], u"// Your program runs every tic.");
  EXPECT_EQ(program[1], u"");
  EXPECT_EQ(program[2], u"// Change it freely.");
  EXPECT_EQ(program[3], u"");
  EXPECT_EQ(program[4], u"import UI/ZidaraderButton");
  EXPECT_EQ(std::vector<std::u16string>(program.begin() + 4, program.end()),
            ZidaRaderController::defaultProgram());
  EXPECT_FALSE(host->enabled());

  Play({">first"});
  EXPECT_EQ(Tic(), (Strings{"Print first"}));
  const Runeweave::Machine* before = host->runeweave();
  host->ClearProgress();
  EXPECT_EQ(host->runeweave(), nullptr);
  EXPECT_EQ(host->GameModel(), nullptr);
  EXPECT_EQ(Tic(), Strings{});
  // The restored program runs on a new machine against a new model (its import has no fetcher).
  host->SetEnabled(true);
  host->Activate();
  ASSERT_NE(host->runeweave(), nullptr);
  EXPECT_NE(host->runeweave(), before);
  RWSystemProperties::ResetFileURL();
  const Strings results = Tic();
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results[0], "Error Zidarader.main line 5: Unable to find script \"UI/ZidaraderButton\".");
}

// --program's lines stand over the saved program at every load and clear of the progress, and
// a new game's program has its script storage from its first tic.
TEST_F(HostTest, AProgramOverrideHoldsOverEveryLoadWithItsStorageFromTheFirstTic) {
  const std::vector<std::u16string> file = {u"storage.Set(\"k\", 5)", u">@storage.Get(\"k\")@"};
  host->SetProgramOverride(file);
  EXPECT_TRUE(host->enabled());
  host->Parse(u"{enabled:False,program:[\">saved\"],saveId:2}");
  EXPECT_EQ(host->program(), file);
  EXPECT_TRUE(host->enabled());
  EXPECT_EQ(host->saveId(), 2);
  host->ClearProgress();
  EXPECT_EQ(host->program(), file);
  EXPECT_TRUE(host->enabled());
  EXPECT_EQ(host->saveId(), -1);

  SaveFiles::singleton().storage = std::make_shared<PlayerPrefsStorage>();
  machine->isLocationBegin = true;
  machine->StartQuest(Quest(u"empty_field"), false, true);
  ASSERT_TRUE(TicUntil(testing_states::State::Playing));
  machine->level->preventLevelComplete = 1;
  EXPECT_EQ(Tic(), (Strings{"Print 5"}));
  EXPECT_GE(host->saveId(), 0);
  ASSERT_NE(host->storage(), nullptr);
  SaveFiles::singleton().storage.reset();
}

TEST_F(HostTest, LockedUntilTheWorkstationQuestIsAvailable) {
  quests->MakeUnavailable(u"automate");
  Play({">hi"});
  EXPECT_FALSE(host->hasZidaRader());
  EXPECT_EQ(host->runeweave(), nullptr);
  EXPECT_EQ(Tic(), Strings{});
  EXPECT_FALSE(host->GameModel());
}

TEST_F(HostTest, TheMasterSwitch) {
  // The program reads the level's time after the level's own tic: 1 on the first.
  Play({">on", "?time = 2", "  disable zidarader"});
  EXPECT_EQ(Tic(), (Strings{"Print on"}));
  EXPECT_EQ(Tic(), (Strings{"Print on", "DisableGameElement zidarader"}));
  EXPECT_FALSE(host->zidaraderEnabledMasterSwitch());
  EXPECT_EQ(Tic(), Strings{});
  // A location's beginning turns it on again.
  host->ClearVariables();
  EXPECT_TRUE(host->zidaraderEnabledMasterSwitch());
}

}  // namespace
}  // namespace glyphrun::testing_bindings
