// The quest board with its machine on fixture definitions and programs: records and cooldowns,
// location requirements, names with stars, progress, the day's quests and the special ones, the
// life of a program (restored values, init, compile errors), the hooks' order and answers, and
// what the board does when a program loops, raises or a save is partly unreadable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "services/platform/ABTesting.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Templates.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "game/GameConfig.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/quests/CustomQuestScripts.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/runtime/Machine.h"

namespace glyphrun::testing_bindings {
namespace {

using Runeweave::Value;
using Board = CustomQuestsController;

// The test's own asset folder, searched before the shipped ones.
struct AssetDir {
  // The process id in the folder name gives two test processes running at once separate folders.
  AssetDir()
      : path(std::filesystem::temp_directory_path() / ("glyphrun_board_" + std::to_string(::getpid()))) {
    // A folder left behind by an earlier process with the same id would serve its old files, so it
    // goes first. Removing a path that does not exist is no error.
    std::filesystem::remove_all(path);
  }
  ~AssetDir() { std::filesystem::remove_all(path); }
  // The parent folders are made first because a file stream creates none. The stream is a
  // temporary, so the text is flushed and the file closed before the call returns, and writing the
  // same path again replaces the text.
  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::create_directories((path / relative).parent_path());
    std::ofstream(path / relative) << text;
  }
  std::filesystem::path path;
};

// A test writes its programs, builds the board from definition records with MakeBoard and starts
// quests by id with Started. The object is made anew for each test, and with it an empty asset
// folder.
class QuestBoardTest : public PlayFixture {
 protected:
  // The base set-up runs first, since the prototypes and the inventory used below come from it.
  // The asset roots are read after it too, so whatever it has set stays behind the test's folder.
  void SetUp() override {
    PlayFixture::SetUp();
    std::vector<std::filesystem::path> roots = engine::Assets::Roots();
    roots.insert(roots.begin(), dir_.path);
    engine::Assets::SetRoots(roots);
    protos.AddPlain(u"quest_stone");
    inventory->AddItem(ItemFactory::MakeItem(u"quest_stone"), 1, false);
    config = engine::World::Get().CreateGameObject("Config")->AddComponent<GameConfig>();
    // The instance is static and outlives a test, so it is cleared at both ends. A test that
    // publishes nothing runs without a remote configuration.
    ABTesting::instance.reset();
  }
  void TearDown() override {
    ABTesting::instance.reset();
    PlayFixture::TearDown();
  }
  // A remote configuration with the defaults handed over and this switch published.
  static void Publish(const std::string& key, bool on) {
    // The cast gives null both when there is no instance and when it is of another kind, and a new
    // configuration is built in either case. Later calls find that one again, so switches
    // published earlier keep their values.
    auto config = std::dynamic_pointer_cast<InMemoryRemoteConfig>(ABTesting::instance);
    if (!config) {
      config = std::make_shared<InMemoryRemoteConfig>();
      config->SetDefaults(ABTesting::GetDefaults(), nullptr);
      // Both switches start on, and the requested key is written over them afterwards. Publishing
      // only the location switch as off therefore leaves the refresh on.
      config->active = {{ABTesting::CONFIG_REFRESH_ALL_DAILIES, "true"}, {ABTesting::CONFIG_DAILY_LOCATION_COMPLETE, "true"}};
      ABTesting::instance = config;
    }
    config->active[key] = on ? "true" : "false";
  }
  // A program of the board, by its script name.
  void Program(const std::string& name, const std::string& text) {
    // The file name is the scriptName of the definitions: program "d" is CustomQuests/d.txt, found
    // through a record with scriptName:d.
    dir_.Write("CustomQuests/" + name + ".txt", text);
  }
  // The board on these definitions (one record each), initialised and framed once.
  Board& MakeBoard(const std::vector<std::string>& defs, const std::string& starting = "") {
    // Two records a and b with no starting quests give {custom_quests:[a,b],starting_quests:[]}.
    // The records are pasted in as they are, so each must be a complete object in this notation.
    std::string file = "{custom_quests:[";
    for (std::size_t i = 0; i < defs.size(); ++i) file += (i ? "," : "") + defs[i];
    file += "],starting_quests:[" + starting + "]}";
    dir_.Write("Board/defs.txt", file);
    // The template names the definitions without the extension, while the file on disk is
    // Board/defs.txt.
    dir_.Write("Board/Board.tmpl", "{type:CustomQuestsController,definitionsFile:Board/defs}");
    engine::GameObject* object = engine::Templates::Instantiate("Board/Board");
    // This is an EXPECT because the ASSERT forms of gtest return without a value and cannot stand
    // in a function that returns a reference.
    EXPECT_NE(object, nullptr);
    board = object->GetComponent<Board>();
    Frame();
    return *board;
  }
  // One frame: the board finishes the compiles asked for and counts the waits down.
  void Frame() { engine::World::Get().Frame(1.0f / 60); }
  // The id must be among the definitions given to MakeBoard. The quest is only asked for by
  // CreateQuest; its program compiles and its OnQuestStart runs in the frame that follows, so
  // callers see the state after the start.
  Board::InstancePtr Started(std::u16string_view id) {
    Board::InstancePtr quest = board->CreateQuest(board->GetQuestDefinitionById(id), true);
    Frame();
    return quest;
  }
  // A quest without a program yields an empty Value: the cast of a null pointer is null, and no
  // scope is read.
  Value Var(const Board::InstancePtr& quest, std::u16string_view name) {
    auto* scope = dynamic_cast<RWCustomQuest*>(quest->rwQuest.get());
    return scope ? scope->GetVariable(name) : Value();
  }
  // The comparison adds 0 or 1 for each collected error, so an error holding the part twice still
  // counts once.
  int Errors(const std::string& part) const {
    int n = 0;
    for (const std::string& e : errors) n += e.find(part) != std::string::npos;
    return n;
  }
  // The division drops the fraction of a second, so the result can lie almost one second behind
  // the clock. Comparisons with it need a tolerance.
  static int64_t UnixNow() {
    return (DateWrapper::UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) /
           engine::TimeSpan::TicksPerSecond;
  }

  // It is destroyed with the fixture object, after TearDown, so the files exist as long as the
  // board may read them.
  AssetDir dir_;
  GameConfig* config = nullptr;
  // Null until MakeBoard has run; Started reads it unchecked.
  Board* board = nullptr;
};

TEST_F(QuestBoardTest, CooldownsRunFromTheUtcClockAndANegativeLengthIsTheDefault) {
  MakeBoard({"{id:epic,isEnabled:true,showProgress:false}"});
  const Data::CustomQuest& def = *board->GetQuestDefinitionById(u"epic");
  // An instance made by hand with nothing but its definition id is enough for SetCooldown to reach
  // the record of "epic".
  auto quest = std::make_shared<Data::CustomQuestInstance>();
  quest->customQuestId = u"epic";
  // endFromNow is in seconds: a length of -1 ends a day from now (86400), 0 ends at once and 90
  // ends in a minute and a half.
  struct Case {
    int32_t length;
    bool onCooldown;
    int64_t endFromNow;
  };
  for (const Case& c : {Case{-1, true, 86400}, Case{0, false, 0}, Case{90, true, 90}}) {
    // All cases write the same record. When 0 is set, the end one day ahead is still there, so the
    // second case also shows that a zero length replaces an older cooldown.
    board->SetCooldown(quest, c.length);
    EXPECT_EQ(board->IsOnCooldown(def), c.onCooldown) << c.length;
    EXPECT_NEAR(static_cast<double>(board->FindRecord(u"epic")->cooldownTimestamp - UnixNow()),
                static_cast<double>(c.endFromNow), 2.0)
        << c.length;
  }
  // No cooldown at all: the playable date is the clock's.
  board->GetOrCreatePlayerQuestRecord(u"epic").cooldownTimestamp = 0;
  EXPECT_FALSE(board->IsOnCooldown(u"epic"));
  EXPECT_LE((board->GetQuestPlayableDate(def) - DateWrapper::UtcNow()).TotalSeconds(), 1.0);
  // An id with neither a definition nor a record reads as not on cooldown.
  EXPECT_FALSE(board->IsOnCooldown(u"no_such_epic"));
}

// The requirement is returned as an optional that holds a value while it is unmet and is empty
// once it is met. The entry "empty_field=2" asks for the location with two stars.
TEST_F(QuestBoardTest, ALocationRequirementWithStarsIsUnmetBelowThemAndAnUnknownOneReadsAsAnError) {
  MakeBoard(
      {"{id:e1,locReqs:[\"empty_field=2\"]}", "{id:e2,locReqs:[empty_field]}", "{id:e3,locReqs:[nowhere]}"});
  const auto req = [&](std::u16string_view id) {
    return board->GetQuestLocationRequirement(*board->GetQuestDefinitionById(id));
  };
  // One star is below the two that e1 asks for, but the plain entry of e2 is already satisfied.
  quests->SetStarDifficultyForQuest(1, u"empty_field");
  EXPECT_TRUE(req(u"e1").has_value());
  EXPECT_FALSE(req(u"e2").has_value()) << "an entry without stars needs only the location";
  // Exactly the required number is enough: with two stars, "empty_field=2" is met.
  quests->SetStarDifficultyForQuest(2, u"empty_field");
  EXPECT_FALSE(req(u"e1").has_value());
  EXPECT_EQ(board->GetQuestRestriction(*board->GetQuestDefinitionById(u"e3")).value_or(u""),
            u"An error occurred");
}

TEST_F(QuestBoardTest, ALocationNameCarriesItsStars) {
  MakeBoard({});
  // The expected name is translated once, before the loop changes the language, so the cases
  // differ only in their star suffix.
  const std::u16string name = Te::xt(quests->GetQuestById(u"empty_field")->name.value_or(u""));
  struct Case {
    int32_t difficulty;
    std::u16string_view language;
    std::u16string expected;
  };
  // Zero stars leave the bare name, two are drawn one by one, and five are shortened to the number
  // between two stars. In ZH-CN the space before the stars is left out.
  for (const Case& c : {Case{0, u"EN", name}, Case{2, u"EN", name + u" ☆☆"}, Case{5, u"EN", name + u" ☆5☆"},
                        Case{5, u"ZH-CN", name + u"☆5☆"}}) {
    Te::id = std::u16string(c.language);
    EXPECT_EQ(engine::U8(Board::GenerateQuestNameAndDifficultyText(u"empty_field", c.difficulty)),
              engine::U8(c.expected));
  }
  // The language is shared by the whole process, so it is put back for the tests that follow.
  Te::id = u"EN";
}

TEST_F(QuestBoardTest, ProgressIsCappedAtTheTargetAndReportedAgainstTheGivenPrevious) {
  // The program reports 7 of 5 once, at its start. The board is expected to store 5 of 5 and to
  // report 0 as the previous progress.
  Program("p", "func OnQuestStart()\n  UpdateProgress(7, 5)\n");
  MakeBoard({"{id:q,scriptName:p}"});
  std::vector<int32_t> previous;
  // The subscription must exist before the quest starts, because the only update comes in
  // OnQuestStart. Being declared after the vector, it also ends before the vector it writes to.
  engine::ScopedSubscription sub = board->OnQuestProgress.SubscribeScoped(
      [&](const Board::InstancePtr&, int32_t before) { previous.push_back(before); });
  const auto quest = Started(u"q");
  // Reaching the target does not finish the quest; it is still active at 5 of 5.
  ASSERT_TRUE(board->IsActive(u"q"));
  EXPECT_EQ(quest->progress, 5);
  EXPECT_EQ(quest->target, 5);
  EXPECT_EQ(previous, std::vector<int32_t>{0});
}

TEST_F(QuestBoardTest, TheDaysBasicQuestsAreOnePerDayMissedWithTheRefreshOffAndAFillWithItOn) {
  Program("d", "func OnQuestStart()\n  SetStatus(\"on\")\n");
  MakeBoard({"{id:d1,scriptName:d,weight:1}", "{id:d2,scriptName:d,weight:1}",
             "{id:d3,scriptName:d,weight:1}", "{id:d4,scriptName:d,weight:1}"});
  // The location switch stays off throughout, so the cases differ only in the refresh switch, the
  // date and the quests already active.
  Publish(ABTesting::CONFIG_DAILY_LOCATION_COMPLETE, false);
  // made is how far questCounter moves during one screen update. With the refresh off it equals
  // the days missed: two days ago makes 2, yesterday makes 1. With it on, one active quest and two
  // made come to three. On the same day nothing is made.
  struct Case {
    bool refresh;
    int daysAgo;
    int activeBefore;
    int made;
  };
  for (const Case& c :
       {Case{false, 2, 0, 2}, Case{false, 1, 0, 1}, Case{true, 1, 1, 2}, Case{false, 0, 0, 0}}) {
    // Quests of the previous case would otherwise still be active and change how many this one has
    // to make.
    board->ClearProgress();
    for (int i = 0; i < c.activeBefore; ++i) (void)Started(u"d4");
    Publish(ABTesting::CONFIG_REFRESH_ALL_DAILIES, c.refresh);
    board->lastBasicQuestDate = DateWrapper::Today().AddDays(-c.daysAgo);
    // The counter is read after the d4 quests have started, so they do not count as made.
    const int32_t before = board->questCounter;
    board->HandleScreenUpdateContents();
    EXPECT_EQ(board->questCounter - before, c.made) << c.refresh << " " << c.daysAgo;
    // The date moves to today in each case, and the last case shows that an update on the same day
    // makes none.
    EXPECT_EQ(board->lastBasicQuestDate, DateWrapper::Today());
    // The compiles asked for in this case finish here, before the next case clears the progress.
    Frame();
  }
}

TEST_F(QuestBoardTest, WhenBothSpecialQuestsQualifyTheLegendOneIsMade) {
  Program("d", "func OnQuestStart()\n  SetStatus(\"on\")\n");
  MakeBoard({"{id:quest_3,scriptName:d,autoGen:false}",
             "{id:basic_complete_legend,scriptName:d,autoGen:false}",
             "{id:epic_croaked,isEnabled:true,showProgress:false,autoGen:false}"});
  // In the first steps the location goal is the crypt at two stars: it qualifies.
  EXPECT_EQ(board->GetNextLocationGoalId(), u"undead_crypt");
  // The stars belong to the goal found by the preceding call, so they are read after it.
  EXPECT_EQ(board->nextLocationGoalStars, 2);
  // Revealing the epic without completing it is what lets the legend quest qualify beside quest_3.
  board->SetEpicRevealed(u"epic_croaked");
  board->GenerateRandomBasicQuest();
  // Before the next frame the chosen definition is still waiting for its program, which makes the
  // choice visible here. The size is asserted because the next check reads the first entry.
  ASSERT_EQ(board->questDefsLoading.size(), 1u);
  EXPECT_EQ(board->questDefsLoading[0]->id.value_or(u""), u"basic_complete_legend");
  Frame();
  EXPECT_TRUE(board->IsActive(u"basic_complete_legend"));
  EXPECT_TRUE(board->questDefsLoading.empty());
}

TEST_F(QuestBoardTest, TheLocationGoalIsNoneOnAnEmptySequenceOrUnknownLocations) {
  MakeBoard({"{id:quest_3,autoGen:false}"});
  // The first steps have a fixed goal, so the board is put past them to make it read the sequence
  // of the edition.
  board->ftueStep = Board::FTUEStep::FtueDone;
  // The fixture's catalogue holds none of the edition's locations; the island edition's second
  // sequence names only "...".
  for (GameConfig::SequelType edition : {GameConfig::SequelType::VLRPG, GameConfig::SequelType::Hollowdeep}) {
    config->sequelType = edition;
    const std::u16string id = board->GetNextLocationGoalId();
    // Only the second edition has its result compared. The pass of the first counts through the
    // error check at the end.
    if (edition == GameConfig::SequelType::Hollowdeep) {
      EXPECT_EQ(id, u"");
      EXPECT_EQ(board->nextLocationGoalStars, -1);
    }
  }
  // The configuration still holds the last edition of the loop, so there is no location goal when
  // the basic quest is asked for.
  const int32_t before = board->questCounter;
  Publish(ABTesting::CONFIG_REFRESH_ALL_DAILIES, true);
  board->GenerateRandomBasicQuest();
  EXPECT_EQ(board->questCounter, before) << "no goal, no quest_3";
  EXPECT_EQ(Errors("undead"), 0);
}

TEST_F(QuestBoardTest, ARestoredQuestKeepsItsValuesAndItsInitIsNotCalledAgain) {
  // The script counts its own Init calls. A second call after loading would raise inits to 2 and
  // set count back to the 3 of the definition's data.
  Program("keep",
          "var count = 0\nvar inits = 0\nfunc Init(data)\n  inits = inits + 1\n  count = data.start\n"
          "func OnQuestStart()\n  SetStatus(\"go\")\n");
  MakeBoard({"{id:keep,scriptName:keep,init:Init,data:{start:3}}"});
  const auto fresh = Started(u"keep");
  EXPECT_EQ(Var(fresh, u"count").AsInt(), 3);
  EXPECT_EQ(Var(fresh, u"inits").AsInt(), 1);
  const std::u16string section = board->Serialize();
  // The hero and the level are the game's: never saved.
  const std::u16string active = SlimJson::Parse(section, u"active").value_or(u"");
  EXPECT_EQ(active.find(u"hero"), std::u16string::npos) << engine::U8(active);
  // The saved text is edited in place, seven characters for seven. The value 7 is neither the 0 of
  // the declaration nor the 3 that Init sets, so reading it later proves that it came from the
  // save. Should "count:3" not be found, replace throws and the test fails.
  board->Parse(std::u16string(section).replace(section.find(u"count:3"), 7, u"count:7"));
  Frame();
  // A size of one also shows that loading replaces the running quest and does not add to it.
  ASSERT_EQ(board->activeQuests.size(), 1u);
  const auto restored = board->activeQuests[0];
  EXPECT_TRUE(restored->loaded);
  EXPECT_EQ(Var(restored, u"count").AsInt(), 7);
  EXPECT_EQ(Var(restored, u"inits").AsInt(), 1);
  EXPECT_NE(Var(restored, u"hero").ObjectOrNull(), nullptr) << "the live hero, not a saved one";
}

TEST_F(QuestBoardTest, HooksVisitTheQuestsFromTheLastAndTheirAnswersFollowTheirOrder) {
  // OnUnitKilled takes two parameters and writes "none" only when both are null, which tells a
  // call without arguments from one that received the unit.
  Program("a",
          "var killed = \"\"\nfunc OnQuestStart()\n  SetStatus(\"a\")\n"
          "func OverrideLocDifficulty(location, difficulty)\n  return 11\n"
          "func OnPreLoc(location)\n  return CreateLocation(\"{id:from_a,name:A}\")\n"
          "func OnUnitKilled(x, y)\n  ?x = null & y = null\n    killed = \"none\"\n");
  // The program keeps the id of the location it was handed, so the test can tell whether it was
  // asked before or after the other quest.
  Program("b",
          "var seen = \"\"\nfunc OnQuestStart()\n  SetStatus(\"b\")\n"
          "func OverrideLocDifficulty(location, difficulty)\n  return 22\n"
          "func OnPreLoc(location)\n  seen = location.id\n  return CreateLocation(\"{id:from_b,name:B}\")\n");
  // The order of starting is the order in activeQuests: qa at 0 and qb at 1. The hooks go from the
  // end, so qb is asked before qa.
  MakeBoard({"{id:qa,scriptName:a}", "{id:qb,scriptName:b}"});
  const auto a = Started(u"qa");
  const auto b = Started(u"qb");
  ASSERT_EQ(board->activeQuests.size(), 2u);
  // With no quest taking part the answers are the given ones.
  const Data::Quest& field = *quests->GetQuestById(u"empty_field");
  // The later quest is asked first: its integer decides.
  EXPECT_EQ(board->OverrideLocationDifficulty(field, 3), 22);
  // The earlier quest has the last word, having received the other's choice.
  const auto chosen = board->HandlePreLoc(quests->GetQuestById(u"empty_field"));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->id.value_or(u""), u"from_a");
  // qb received the original location, so it was asked first. Its own answer from_b was then
  // passed on to qa, which replaced it with from_a.
  EXPECT_EQ(Var(b, u"seen").AsString(), u"empty_field");
  // Two parameters: called without arguments.
  auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Character>();
  Character::OnCharacterDied.Raise(foe, Character::DeathReason::Unknown, nullptr);
  EXPECT_EQ(engine::U8(Var(a, u"killed").AsString()), "none");
  // The message is only evaluated when the check fails, and then the list has a first entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(QuestBoardTest, AnInvalidPreLocAnswerIsReportedAndTheLocationChosenSoFarPlays) {
  Program("bad", "func OnPreLoc(location)\n  return 5\n");
  Program("good", "func OnPreLoc(location)\n  return CreateLocation(\"{id:picked,name:P}\")\n");
  // qgood is started later and so is asked first. Its location is already chosen when qbad answers
  // with the number 5, and that answer must not displace it.
  MakeBoard({"{id:qbad,scriptName:bad}", "{id:qgood,scriptName:good}"});
  (void)Started(u"qbad");
  (void)Started(u"qgood");
  const auto chosen = board->HandlePreLoc(quests->GetQuestById(u"empty_field"));
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->id.value_or(u""), u"picked");
  board->UpdateTic();  // the tic applies the error's result
  EXPECT_EQ(Errors("OnPreLoc returned an invalid object"), 1);
}

TEST_F(QuestBoardTest, ALoopingOrRaisingProgramFailsEachCallWhileTheOthersProgressAndSave) {
  // The two nested loops come to about a hundred million steps, far more than one call is allowed,
  // so the machine breaks off each OnTic.
  Program("loop",
          "func OnQuestStart()\n  SetStatus(\"x\")\nfunc OnTic()\n  var n = 0\n  for i = 0..9999\n"
          "    for j = 0..9999\n      n++\n");
  // No OnQuestStart, and a native's raise in every hook it has.
  Program("raise", "func OnTic()\n  Wait(\"x\", 1, 5)\nfunc OnLocStart()\n  Wait(\"x\", 1, 5)\n");
  // The progress equals the number of tics the program has seen, so a tic lost to another quest's
  // failure would show in it.
  Program("count",
          "var tics = 0\nfunc OnQuestStart()\n  SetStatus(\"c\")\nfunc OnTic()\n  tics = tics + 1\n"
          "  UpdateProgress(tics, 100)\n");
  MakeBoard({"{id:qloop,scriptName:loop}", "{id:qraise,scriptName:raise}", "{id:qcount,scriptName:count}"});
  (void)Started(u"qloop");
  // The definition is put among the loading ones by hand. The list being empty afterwards shows
  // that it is taken out even though the start fails.
  board->questDefsLoading.push_back(board->GetQuestDefinitionById(u"qraise"));
  (void)Started(u"qraise");
  EXPECT_TRUE(board->questDefsLoading.empty()) << "the ready steps finish after a start that raised";
  EXPECT_GE(Errors("\"OnQuestStart\" is not a function."), 1);
  const auto counter = Started(u"qcount");
  // The failed start does not remove its quest; all three are active.
  ASSERT_EQ(board->activeQuests.size(), 3u);
  errors.clear();
  Runeweave::Machine& rw = *CustomQuestScripts::Of(*board)->runeweave();
  std::vector<std::string> reported;
  // The handler already in place is kept and called from the new one, so errors are still shown
  // while their messages are collected here.
  const auto shown = rw.OnError;
  rw.OnError = [&](const std::exception& e) {
    reported.emplace_back(e.what());
    shown(e);
  };
  // The frame of Started may already have run a tic, so the test compares with the progress at
  // this point and not with zero.
  const int32_t before = counter->progress;
  for (int i = 0; i < 3; ++i) board->UpdateTic();
  // Each call is reported: the loop by the budget, the raise by the native's message.
  int overruns = 0, raises = 0;
  for (const std::string& r : reported) {
    overruns += r.find("Execution took too long.") != std::string::npos;
    raises += r.find("Invalid callback parameters") != std::string::npos;
  }
  EXPECT_EQ(overruns, 3);
  EXPECT_EQ(raises, 3);
  EXPECT_EQ(counter->progress, before + 3);
  const int32_t tics = Var(counter, u"tics").AsInt();
  // Saving goes on and a load keeps every quest.
  const std::u16string section = board->Serialize();
  // Loading builds new instances, so the counter pointer no longer stands for the running quest.
  // From here on it is read as activeQuests[2], the place it had before saving.
  board->Parse(section);
  Frame();
  ASSERT_EQ(board->activeQuests.size(), 3u);
  // Its saved count, and the frame's own tic since.
  EXPECT_GE(Var(board->activeQuests[2], u"tics").AsInt(), tics);
}

TEST_F(QuestBoardTest, AProgramThatDoesNotCompileShowsItsFirstErrorAndIsDropped) {
  // The parameter list is never closed, so the program fails while compiling and none of it runs.
  Program("broken", "func OnQuestStart(\n  SetStatus(\"x\")\n");
  MakeBoard({"{id:epic_broken,scriptName:broken,showProgress:false}"});
  std::u16string shown;
  board->screen.showRowError = [&](const Board::DefPtr&, const std::u16string& error) { shown = error; };
  // The quest is created directly and not through Started, because the loading state has to be
  // seen before the frame that compiles it.
  const auto quest = board->CreateQuest(board->GetQuestDefinitionById(u"epic_broken"), true);
  EXPECT_TRUE(board->IsQuestLoading(board->GetQuestDefinitionById(u"epic_broken")));
  Frame();
  EXPECT_FALSE(board->IsQuestLoading(board->GetQuestDefinitionById(u"epic_broken")));
  EXPECT_FALSE(shown.empty());
  // The text shown in the row is also reported as an error, exactly once.
  EXPECT_EQ(Errors(engine::U8(shown)), 1) << engine::U8(shown);
  EXPECT_FALSE(board->IsActive(u"epic_broken"));
  // The pointer held here keeps the instance readable after the board has dropped it. No program
  // was attached to it.
  EXPECT_EQ(quest->rwQuest, nullptr);
}

TEST_F(QuestBoardTest, TheSectionIsWrittenWhileDisabledAndAnUnreadableEntryIsSkippedAlone) {
  Program("p", "var v = 1\nfunc OnQuestStart()\n  v = 2\n");
  MakeBoard({"{id:q1,scriptName:p}", "{id:q2,scriptName:p}"});
  (void)Started(u"q1");
  // A completed count gives q1 a record with contents that can be looked for in the saved text.
  board->GetOrCreatePlayerQuestRecord(u"q1").completedCount = 2;
  board->SetEnabled(false);
  const std::u16string section = board->Serialize();
  EXPECT_FALSE(section.empty());
  EXPECT_NE(section.find(u"records"), std::u16string::npos);
  // A second record of one id keeps the later; a broken instance is dropped, the rest loads.
  const std::u16string text =
      u"{ftueStep:CompleteFirstEpicQuest,active:[{customQuestId:q1,instanceId:0,data:{v:5}},{customQuestId:"
      u"q2,data:[1,2]},"
      u"{customQuestId:q2,instanceId:2}],counter:3,records:[{questId:q1,completed:1},{questId:q1,completed:4}"
      u"]}";
  board->Parse(text);
  Frame();
  EXPECT_EQ(board->ftueStep, Board::FTUEStep::CompleteFirstEpicQuest);
  EXPECT_EQ(board->GetCompletedCount(u"q1"), 4);
  EXPECT_EQ(board->questRecords.size(), 1u);
  // Of the three entries, the first q2 is dropped because its data is a list and not an object. q1
  // and the second q2 remain.
  ASSERT_EQ(board->activeQuests.size(), 2u);
  // The unreadable entry must not be reported as a failure of the whole section.
  EXPECT_EQ(Errors("Failed to load custom quests!"), 0);
  board->ClearProgress();
  // Without records the key itself is left out of the section.
  EXPECT_EQ(board->Serialize().find(u"records"), std::u16string::npos);
}

TEST_F(QuestBoardTest, ClaimsMoveTheFirstStepsAndTimeTheNextEpic) {
  Program("p", "func OnQuestStart()\n  SetStatus(\"on\")\n");
  MakeBoard({"{id:basic,scriptName:p}", "{id:basic_complete_legend,scriptName:p,autoGen:false}",
             "{id:epic_croaked,isEnabled:true,scriptName:p,showProgress:false,unlockQuests:[epic_two]}",
             "{id:epic_two,isEnabled:true,scriptName:p,showProgress:false}"});
  board->ftueStep = Board::FTUEStep::CompleteFirstBasicQuest;
  // The legend quest has to be active before the basic one is completed, since that claim is what
  // completes it.
  const auto legend = Started(u"basic_complete_legend");
  const auto basic = Started(u"basic");
  // Without a reward object the quest leaves the board at once, and the legend quest completes too.
  EXPECT_TRUE(board->Complete(basic));
  EXPECT_FALSE(board->IsActive(u"basic"));
  EXPECT_TRUE(legend->completed);
  EXPECT_EQ(board->GetCompletedCount(u"basic"), 1);
  EXPECT_EQ(board->ftueStep, Board::FTUEStep::CompleteFirstEpicQuest);
  Frame();
  EXPECT_TRUE(board->IsEpicUnlocked(u"epic_croaked")) << "the first epic is handed out";
  EXPECT_EQ(board->badge, QuestStoneBadge::UnlockAvailable);
  // spawnIn is in seconds: ten minutes after the first epic, an hour after the second. The third
  // claim finds that date still ahead and leaves it.
  struct Step {
    Board::FTUEStep after;
    double spawnIn;
  };
  for (const Step& s : {Step{Board::FTUEStep::CompleteSecondEpicQuest, 600},
                        Step{Board::FTUEStep::FtueDone, 3600}, Step{Board::FTUEStep::FtueDone, 3600}}) {
    // Each round starts the same epic again, and the frame lets its program begin before it is
    // claimed.
    board->ReplayQuest(board->GetQuestDefinitionById(u"epic_croaked"));
    Frame();
    ASSERT_TRUE(board->IsActive(u"epic_croaked"));
    const auto epic = board->EpicQuestsActive().front();
    EXPECT_TRUE(board->Complete(epic));
    EXPECT_EQ(board->ftueStep, s.after);
    EXPECT_TRUE(board->epicSpawnPending);
    // At the last step a date still ahead stays.
    EXPECT_NEAR((board->nextSpawnDate - DateWrapper::Now()).TotalSeconds(), s.spawnIn, 2.0);
  }
  // The next epic comes from the unlockQuests of epic_croaked.
  EXPECT_EQ(board->GetNextEpicToUnlock().value_or(u""), u"epic_two");
  // The date is moved to now in place of waiting out the hour. The next tic finds it due and
  // unlocks the epic, and the pending mark is cleared.
  board->nextSpawnDate = DateWrapper::Now();
  board->UpdateTic();
  Frame();
  EXPECT_TRUE(board->IsEpicUnlocked(u"epic_two"));
  EXPECT_FALSE(board->epicSpawnPending);
}

}  // namespace
}  // namespace glyphrun::testing_bindings
