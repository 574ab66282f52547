// The fair's mini-game host in a location run: compiling before a play, the first run that
// leaves, the fixed location and the reported scores, the switches and the ambience kept around
// a play, fresh variables and kept storage, and the bad programs (missing, failing, looping) that
// end in their red message and a neutral stop.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "content/faire/RuzavadorizFaireRuneweaveGame.h"
#include "content/quests/CustomQuestsController.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Assets.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/ColorConstants.h"
#include "render/audio/AmbianceController.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/faire/RuzavadorizFaireRuneweaveGameModel.h"
#include "script/runtime/Machine.h"
#include "script/runtime/engine/Machine.h"
#include "script/storage/FileStorage.h"
#include "script/storage/RuneweaveStorage.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/Hud.h"

namespace glyphrun::testing_bindings {
namespace {

using Game = RuzavadorizFaireRuneweaveGame;
using Strings = std::vector<std::string>;

// Drives a mini-game host through its cycle of preload, compile, start, tic and stop, and checks
// what is left after a play. Loaded writes a program to disk, makes a new host and waits for the
// compile; a test then calls Start and runs tics with GameTic, which returns the prints the model
// applied. The host reports back through two callbacks that add to finished and scores. Those two
// run on for the whole test, even when Loaded replaces the host. A compile result arrives when the
// machine's component is drained, so Compile has to run between Preload and a Start that should
// succeed.
class FaireGameTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    folder = engine::Assets::Roots().front();
    store = std::make_unique<Runeweave::FileStorage>(folder / "data");
    storage = std::make_shared<Runeweave::RuneweaveStorage>(*store, u"ruzavadoriz_faire");
    Play({">player"});
  }

  void TearDown() override {
    // The host's callbacks capture this fixture and its storage is shared with the fixture, so the
    // host goes while both still stand and before the base tears down its part.
    game.reset();
    PlayFixture::TearDown();
  }

  // The name may hold folders: "Test/Game" becomes Runeweave/Test/Game.txt under the first asset
  // root. An existing file is overwritten, and the temporary stream closes at the end of its
  // statement, so the text is on disk before a following Preload reads it.
  void WriteGame(const std::string& name, const std::string& text) {
    const auto file = folder / "Runeweave" / (name + ".txt");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // A host for the program, compiled and waiting for its first play.
  Game& Loaded(const std::string& text, const std::u16string& name = u"Test/Game") {
    WriteGame(engine::U8(name), text);
    MakeGame();
    game->Preload(name);
    Compile();
    // An ASSERT in Compile returns from Compile alone, so a compile that timed out still gets here
    // and is reported again. This has to be an EXPECT because the method returns a value.
    EXPECT_TRUE(game->IsReady(name));
    return *game;
  }

  void MakeGame() {
    // The new host is built before the assignment destroys the old one, so for a moment both exist
    // with the same storage.
    game = std::make_unique<Game>([this] { ++finished; }, storage,
                                  [this](const std::u16string& script, int32_t score) {
                                    scores.push_back(engine::U8(script) + " " + std::to_string(score));
                                  });
  }

  // The worker's result, delivered as the machine's component does every frame.
  void Compile() {
    // Waits at least five seconds in all, 5000 rounds of 1 ms, before giving up. The machine is
    // checked every round because a failed compile drops it.
    for (int i = 0; i < 5000 && game->isPreloading; ++i) {
      if (game->machine && game->machine->Component()) game->machine->Component()->Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(game->isPreloading);
  }

  // The prints the model applied in the host's last tic.
  Strings GameTic() {
    Strings prints;
    if (game->gameModel) {
      // The callback writes to a local by reference, so it has to be taken off again before this
      // method returns. Without a model nothing is recorded and the result is empty.
      game->gameModel->onResultApplied = [&prints](const Runeweave::RuneweaveResult& r) {
        prints.push_back(engine::U8(r.ToString()));
      };
    }
    game->UpdateTic();
    if (game->gameModel) game->gameModel->onResultApplied = nullptr;
    return prints;
  }

  std::filesystem::path folder;
  // Declared before storage, which is built on it, so it is destroyed after it.
  std::unique_ptr<Runeweave::FileStorage> store;
  std::shared_ptr<Runeweave::RuneweaveStorage> storage;
  std::unique_ptr<Game> game;
  int finished = 0;
  Strings scores;
};

TEST_F(FaireGameTest, AStartBeforeTheCompileHasFinishedWaitsForIt) {
  WriteGame("Test/Game", ">hi");
  MakeGame();
  EXPECT_FALSE(game->Start(u"Test/Game"));
  EXPECT_TRUE(game->isPreloading);
  EXPECT_EQ(game->preloadingScriptName, u"Test/Game");
  // Asking again while the same compile is pending still answers false; the answer turns true once
  // Compile has delivered the result.
  EXPECT_FALSE(game->Start(u"Test/Game"));
  Compile();
  EXPECT_TRUE(game->Start(u"Test/Game"));
  EXPECT_TRUE(game->IsRunning());
}

TEST_F(FaireGameTest, TheFirstRunThatLeavesIsAppliedAndFinishesAfterItsTic) {
  Weapon* sword = Give(u"sword");
  Weapon* bow = Give(u"bow");
  machine->hero->Equip(sword);
  Loaded(
      "?loc.begin\n"
      "  >@loc.id@ @loc.name@ @loc.stars@ @totaltime@ @perf.frameTime@\n"
      "  equip bow\n"
      "  brew tar+wood\n"
      "  loc.Leave()\n"
      "  >after\n");
  ASSERT_TRUE(game->Start(u"Test/Game"));
  // The player's own program is switched off by Start itself, before the first tic.
  EXPECT_FALSE(host->zidaraderEnabledMasterSwitch());
  const Strings prints = GameTic();
  // The prints come first and the commands after them, whatever their order in the program. "Print
  // after" shows that loc.Leave() does not cut the run short: the lines below it still count.
  EXPECT_EQ(prints, (Strings{"Print waterfall Virovova Waterfall 0 1 0", "Print after", "Equip bow",
                             "Brew tar+wood"}));
  // "Equip bow" was among the applied results, yet after the play the hero holds the sword from
  // before it.
  EXPECT_TRUE(machine->hero->IsEquipped(sword));
  EXPECT_FALSE(machine->hero->IsEquipped(bow));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(game->IsRunning());
  EXPECT_TRUE(host->zidaraderEnabledMasterSwitch());
  // Compiled once, played again without a compile.
  EXPECT_TRUE(game->IsReady(u"Test/Game"));
  EXPECT_TRUE(game->Start(u"Test/Game"));
}

TEST_F(FaireGameTest, ScoresAreWholeNumbersOfTheFirstArgument) {
  Loaded(
      "faire.NewScore(250.5)\n"
      "faire.NewScore(251.5)\n"
      "faire.NewScore()\n"
      "faire.NewScore(\"300\")\n"
      "faire.NewScore(7)\n"
      "?totaltime = 2\n"
      "  loc.Pause()\n");
  ASSERT_TRUE(game->Start(u"Test/Game"));
  GameTic();
  // Halves go to the even neighbour: 250.5 gives 250 and 251.5 gives 252. A missing argument and
  // the text "300" both count as 0. The check stands before the second tic because the program
  // calls NewScore five times in every run.
  EXPECT_EQ(scores, (Strings{"Test/Game 250", "Test/Game 252", "Test/Game 0", "Test/Game 0", "Test/Game 7"}));
  EXPECT_TRUE(game->IsRunning());
  // On this tic totaltime is 2, so loc.Pause() is reached, and it ends the play just as leaving
  // does.
  GameTic();
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(finished, 1);
  // The arguments no program can write: a NaN is 0, beyond the range the nearest end.
  using Model = RuzavadorizFaireRuneweaveGameModel;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 3e9 lies above 2147483647 and -3e9 below -2147483648, so both stop at the limit. -2.5 goes to
  // the even -2, and a bool is not taken as a number.
  const std::vector<std::pair<Runeweave::Value, int32_t>> cases = {
      {Runeweave::Value(nan), 0},
      {Runeweave::Value(3e9f), std::numeric_limits<int32_t>::max()},
      {Runeweave::Value(-3e9f), std::numeric_limits<int32_t>::min()},
      {Runeweave::Value(-2.5f), -2},
      {Runeweave::Value(true), 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Runeweave::ValueList args{cases[i].first};
    EXPECT_EQ(Model::GetOptionalScore(args), cases[i].second) << "case " << i;
  }
}

TEST_F(FaireGameTest, ThePlaysSwitchesAreRestoredAndTheBoardIsOffMeanwhile) {
  CustomQuestsController* board =
      engine::World::Get().CreateGameObject("Board")->AddComponent<CustomQuestsController>();
  Loaded(
      "disable hud\n"
      "disable player\n"
      "disable level\n"
      "disable banner\n"
      "disable abilities\n"
      "disable loadout input\n"
      "disable moveSpeedBuffs\n"
      "disable npcDialog\n"
      "enable zidarader\n");
  // Set to true beforehand so that the check after the play can tell a restored value from one the
  // program left off.
  machine->bannerEnabled = true;
  const uint32_t flags = Hud::enabledFlags;
  ASSERT_TRUE(game->Start(u"Test/Game"));
  EXPECT_FALSE(board->enabled());
  GameTic();
  EXPECT_FALSE(machine->hero->renderingEnabled);
  EXPECT_FALSE(machine->level->EnableRendering);
  EXPECT_FALSE(HeroAI::moveSpeedBuffsEnabled);
  // The program never leaves by itself. The request is carried out by the tic that follows, which
  // ends the play and puts the switches back.
  game->RequestStop();
  GameTic();
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(Hud::enabledFlags, flags);
  EXPECT_TRUE(machine->hero->renderingEnabled);
  EXPECT_TRUE(machine->level->EnableRendering);
  EXPECT_TRUE(machine->bannerEnabled);
  // This flag works the other way round from its neighbours: false means that abilities can be
  // activated.
  EXPECT_FALSE(AbilityActivationHUD::activationFullDisable);
  EXPECT_TRUE(HeroAI::moveSpeedBuffsEnabled);
  EXPECT_TRUE(NPCDialogBubble::dialogEnabled);
  EXPECT_TRUE(host->zidaraderEnabledMasterSwitch());
  EXPECT_TRUE(board->enabled());
  // Nothing captured is left over, so the restored state is not held into a later play.
  EXPECT_FALSE(game->runtimeState.IsCaptured());
}

TEST_F(FaireGameTest, StoppedAmbienceComesBackAndReplacedAmbienceStays) {
  for (const char* id : {"a", "b", "c"})
    WriteAsset(std::string("Ambient/") + id, std::string("{type:Music,id:") + id + "}");
  engine::Assets::SetRoots(engine::Assets::Roots());  // the roots' files are listed once
  AmbianceController* ambience =
      engine::World::Get().CreateGameObject("Ambience")->AddComponent<AmbianceController>();
  for (const char16_t* id : {u"a", u"b", u"c"}) {
    ambience->prefabDict[id] = engine::Templates::Load("Ambient/" + engine::U8(id));
    ASSERT_NE(ambience->prefabDict[id], nullptr);
  }
  struct Case {
    std::string program;
    std::u16string after;
  };
  // The first program only stops the ambience, so a and b return. The second adds c after
  // stopping, and that choice outlives the play.
  for (const Case& c : {Case{"ambient.Stop()", u"a,b"}, Case{"ambient.Stop()\nambient.Add(\"c\")", u"c"}}) {
    // Clears what the previous case left, so both cases start from exactly a and b.
    ambience->StopAllAmbient(0);
    ambience->AddAmbient(u"a");
    ambience->AddAmbient(u"b");
    Loaded(c.program);
    ASSERT_TRUE(game->Start(u"Test/Game"));
    GameTic();
    game->Stop(true);
    EXPECT_EQ(ambience->GetCurrentAmbientIDs(), c.after) << c.program;
  }
}

TEST_F(FaireGameTest, VariablesStartAfreshEachPlayAndStorageIsKept) {
  Loaded(
      "var n = 0\n"
      "n++\n"
      "storage.Incr(\"plays\", 1)\n"
      ">@n@ @storage.Get(\"plays\")@\n");
  for (const char* expected : {"Print 1 1", "Print 1 2"}) {
    // Both plays use the one compiled program, since Loaded ran before the loop. n is 1 each time
    // because its var line starts over, while the stored count goes from 1 to 2.
    ASSERT_TRUE(game->Start(u"Test/Game"));
    const Strings prints = GameTic();
    game->Stop(true);
    EXPECT_EQ(prints, Strings{expected});
  }
  // The stop saved it under the fair's id, in the program's group.
  Runeweave::RuneweaveStorage again(*store, u"ruzavadoriz_faire");
  // A second storage object over the same files sees just what was written out, not what the
  // host's storage holds in memory.
  again.Load(true);
  EXPECT_EQ(again.Get(u"Test/Game", u"plays", Runeweave::Value()).AsInt(), 2);
}

TEST_F(FaireGameTest, BadProgramsShowTheirRedMessageAndStopNeutrally) {
  // Missing: not loaded, the next start preloads again.
  MakeGame();
  game->Preload(u"Games/Nope");
  EXPECT_FALSE(game->IsReady(u"Games/Nope"));
  EXPECT_FALSE(game->isPreloading);
  EXPECT_EQ(ActionMessageLine::lastMessage, u" Unable to find Runeweave game 'Games/Nope'. ");
  EXPECT_TRUE(ColorConstants::Equal(ActionMessageLine::lastColor, ColorConstants::red));
  EXPECT_FALSE(game->Start(u"Games/Nope"));
  EXPECT_EQ(game->machine, nullptr);
  // A program that does not compile drops its machine.
  WriteGame("Test/Broken", "?(\n");
  game->Preload(u"Test/Broken");
  Compile();
  EXPECT_FALSE(game->IsReady(u"Test/Broken"));
  EXPECT_EQ(game->machine, nullptr);
  EXPECT_EQ(game->gameModel, nullptr);
  EXPECT_NE(ActionMessageLine::lastMessage.find(u"Test/Broken"), std::u16string::npos);
  // A program that loops past its budget every run: the tic fails and the play ends.
  Loaded("var i = 0\nfor a = 1..9999\n  for b = 1..9999\n    i++\n");
  // The nested loops would take almost 100 million increments, so the lowered limit of 100000
  // steps is passed early in the run.
  game->machine->SetMaxSteps(100000);
  ASSERT_TRUE(game->Start(u"Test/Game"));
  GameTic();
  EXPECT_FALSE(game->IsRunning());
  // The counter has run since the start of the test, so 1 also shows that the missing and the
  // broken program never called finished.
  EXPECT_EQ(finished, 1);
  EXPECT_NE(ActionMessageLine::lastMessage.find(u"Execution took too long."), std::u16string::npos);
  EXPECT_TRUE(Hud::IsEnabled(Hud::Flag::PAUSE));
}

TEST_F(FaireGameTest, AStaleOrOrphanedCompileIsDroppedAndADisposedHostNeverFinishes) {
  WriteGame("Test/A", ">a");
  WriteGame("Test/B", ">b");
  MakeGame();
  game->Preload(u"Test/A");
  // The id grows with the second Preload, which sets A's request apart from B's when a late result
  // comes in.
  const int32_t first = game->preloadRequestId;
  game->Preload(u"Test/B");  // drops A's machine while A may still compile
  EXPECT_GT(game->preloadRequestId, first);
  Compile();
  EXPECT_TRUE(game->IsReady(u"Test/B"));
  EXPECT_FALSE(game->IsReady(u"Test/A"));
  // A host that goes mid-compile.
  game->Preload(u"Test/A");
  game.reset();
  // Runs a frame with the host gone, so that a result still on its way meets no owner. The test
  // passes here by getting through.
  engine::World::Get().Frame(1.0f / 60);
  // Disposing a running host ends the play without the finished call.
  Loaded(">x");
  ASSERT_TRUE(game->Start(u"Test/Game"));
  game->Dispose();
  EXPECT_FALSE(game->IsRunning());
  EXPECT_EQ(finished, 0);
  // Disposal is final: Start refuses a program that was compiled, and Preload begins nothing.
  EXPECT_FALSE(game->Start(u"Test/Game"));
  game->Preload(u"Test/A");
  EXPECT_FALSE(game->isPreloading);
}

TEST_F(FaireGameTest, TheSourceStoreFindsOnlyNamesInsideItsFolder) {
  WriteGame("Games/Inside", ">in");
  Game::StreamingAssetsRuneweaveSourceStorage source(folder);
  struct Case {
    std::u16string name;
    bool found;
  };
  // Both kinds of slash work, and a folder counts as existing. The fourth name climbs out and
  // comes back to the very same file but is refused, as is that file's absolute path: the form of
  // the name decides, not just where it ends up.
  const std::vector<Case> cases = {
      {u"Runeweave/Games/Inside.txt", true},
      {u"Runeweave\\Games\\Inside.txt", true},
      {u"Runeweave/Games", true},
      {u"../" + engine::U16(folder.filename().string()) + u"/Runeweave/Games/Inside.txt", false},
      {engine::U16((folder / "Runeweave/Games/Inside.txt").string()), false},
      {u"Runeweave\\..\\..\\etc\\passwd", false},
      {u"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(source.Exists(c.name), c.found) << engine::U8(c.name);
    if (c.name.ends_with(u".txt")) {
      EXPECT_EQ(source.LoadTextFile(c.name).has_value(), c.found) << engine::U8(c.name);
    }
  }
  // Saving through this source changes nothing, so the next read still gives the text from
  // WriteGame.
  source.SaveTextFile(u"Runeweave/Games/Inside.txt", u"overwritten");
  EXPECT_EQ(source.LoadTextFile(u"Runeweave/Games/Inside.txt"), std::optional<std::u16string>(u">in"));
}

}  // namespace
}  // namespace glyphrun::testing_bindings
