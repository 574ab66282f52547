// The quest board in the shipped game: its shipped quest's script gets each location start and
// keeps the location as its status; a copy of that script in the player's own script folder runs
// in its place, with the level's per-tic functions and an item handed over by the found scroll;
// what the scripts queue is applied each tic as the player's program's results are.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/ShippedGameHarness.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/World.h"
#include "foundation/records/CustomQuestInstance.h"
#include "persistence/AStorage.h"
#include "persistence/SaveFiles.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "script/bindings/quests/CustomQuestScripts.h"
#include "script/runtime/Machine.h"
#include "ui/screens/GameplayActionMessages.h"
#include "script/bindings/quests/RWCustomQuest.h"

namespace glyphrun {
namespace {

class ShippedQuestBoardTest : public ShippedGameHarness {
 protected:
  CustomQuestsController& Board() {
    CustomQuestsController* board = CustomQuestsController::singleton();
    EXPECT_NE(board, nullptr);
    return *board;
  }
  // The board's script glue, there once its quests have started.
  CustomQuestScripts& Scripts() {
    CustomQuestScripts* scripts = CustomQuestScripts::Of(Board());
    if (!scripts) throw std::logic_error("the board runs no scripts");
    return *scripts;
  }
  std::u16string Status() {
    RWCustomQuest* quest = Scripts().QuestObject(0);
    return quest && quest->quest->status ? *quest->quest->status : std::u16string();
  }
  std::u16string LocationId() { return machine().level->questData->id.value_or(u""); }
  std::string Row(int y) {
    std::u16string s;
    for (int x = 0; x < grid().width; ++x) {
      const AsciiCellProcedural* c = grid().GetCell(x, y);
      s += c->unicodeValue ? c->unicodeValue : SpecialSymbols::ReverseMap(c->GetValue());
    }
    return engine::Utf16ToUtf8(s);
  }
};

TEST_F(ShippedQuestBoardTest, TheShippedQuestCountsTheLocationsStarted) {
  StartANewGame();
  ASSERT_EQ(Scripts().QuestObjectCount(), 1u);
  const RWCustomQuest* quest = Scripts().QuestObject(0);
  EXPECT_EQ(quest->quest->customQuestId.value_or(u""), u"first_steps");
  EXPECT_EQ(engine::Utf16ToUtf8(Status()), engine::Utf16ToUtf8(LocationId()));
  EXPECT_EQ(quest->quest->progress, 1);
  EXPECT_EQ(quest->quest->target, 10);
  EXPECT_NE(Scripts().CurrentLevel(), nullptr);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each game session makes a board; the one it leaves behind must free its quests.
TEST_F(ShippedQuestBoardTest, ADestroyedBoardLetsGoOfItsQuests) {
  StartANewGame();
  ASSERT_EQ(Scripts().QuestObjectCount(), 1u);
  const Runeweave::Ref<RWCustomQuest> held(Scripts().QuestObject(0));
  engine::World::Get().Destroy(&Board().gameObject());
  Frame();
  EXPECT_EQ(CustomQuestsController::singleton(), nullptr);
  EXPECT_EQ(held->RefCount(), 1u);
}

TEST_F(ShippedQuestBoardTest, ThePlayersOwnCopyRunsWithTheLevelAndTheFoundScroll) {
  Frame();
  ASSERT_NE(SaveFiles::singleton().storage, nullptr);
  SaveFiles::singleton().storage->SaveTextFile(
      u"Runeweave/Quests/FirstSteps.txt",
      u"var tics = 0\n"
      u"func OnLocStart()\n  level.RegisterUpdate(Tick)\n  CollectItem(\"sword\", 1, Found)\n"
      u"func Tick()\n  tics = tics + 1\n"
      u"func Found()\n  SetStatus(\"found \" + level.quest.id)\n");
  StartANewGame();
  ASSERT_EQ(Scripts().QuestObjectCount(), 1u);
  const std::u16string found = u"found " + LocationId();
  // The harness confirms the found scroll as a player would; the quest hears of it then.
  ASSERT_TRUE(RunUntil([&] { return Status() == found; }, 1200)) << engine::Utf16ToUtf8(Status());
  EXPECT_GT(Scripts().QuestObject(0)->GetVariable(u"tics").AsInt(), 0);
  bool holdsSword = false;
  for (const auto& item : Inventory::singleton()->items) holdsSword = holdsSword || (item && item->id == u"sword");
  EXPECT_TRUE(holdsSword);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A print is drawn on the tic it is given, a line that fails every tic is logged and shown once,
// nothing piles up from tic to tic, and the level's foes are the location's.
TEST_F(ShippedQuestBoardTest, WhatTheScriptsQueueIsAppliedEachTic) {
  Frame();
  ASSERT_NE(SaveFiles::singleton().storage, nullptr);
  SaveFiles::singleton().storage->SaveTextFile(
      u"Runeweave/Quests/FirstSteps.txt",
      u"var most = 0\nfunc OnTic()\n  var foes = level.FindAllEnemies().Count()\n  ?foes > most\n    most = foes\n"
      u"  >`0,0,BOARD @foes@ @level.GetTime()@\n  nosuch()\n");
  StartANewGame();
  ASSERT_EQ(Scripts().QuestObjectCount(), 1u);
  ASSERT_TRUE(RunUntil([&] { return Scripts().QuestObject(0)->GetVariable(u"most").AsInt() > 0; }, 1200));
  for (int i = 0; i < 30; ++i) Frame();
  ASSERT_EQ(state(), State::Playing);
  const std::string top = Row(0);
  EXPECT_EQ(top.rfind("BOARD ", 0), 0u) << top;
  int logged = 0;
  for (const std::string& e : errors) logged += e.find("nosuch") != std::string::npos;
  EXPECT_EQ(logged, 1) << (errors.empty() ? std::string() : errors.front());
  EXPECT_NE(engine::Utf16ToUtf8(GameplayActionMessages::lastMessage).find("nosuch"), std::string::npos)
      << engine::Utf16ToUtf8(GameplayActionMessages::lastMessage);
  ASSERT_NE(Scripts().runeweave(), nullptr);
  EXPECT_TRUE(Scripts().runeweave()->Results().empty());
}

}  // namespace
}  // namespace glyphrun
