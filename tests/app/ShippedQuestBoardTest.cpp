// The quest board in the shipped game: once the quest stone is held its starting quests run,
// every shipped program compiles on the board's machine and takes its first run, init, start
// and each hook it defines on a shipped location without an error or a warning; a copy of a
// program in the player's own script folder runs in its place, and what the programs queue is
// applied each tic as the player's program's results are.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "abilities/Potion.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "app/ShippedGameHarness.h"
#include "content/UndeadCryptIntro.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/Assets.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "items/TreasureItem.h"
#include "persistence/AStorage.h"
#include "persistence/SaveFiles.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "script/bindings/quests/CustomQuestScripts.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/runtime/Machine.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

class ShippedQuestBoardTest : public ShippedGameHarness {
 protected:
  void SetUp() override {
    ShippedGameHarness::SetUp();
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
      if (s == engine::LogSeverity::Warning) warnings.emplace_back(t);
    });
  }
  CustomQuestsController& Board() {
    CustomQuestsController* board = CustomQuestsController::singleton();
    if (!board) throw std::logic_error("no board");
    return *board;
  }
  CustomQuestScripts& Scripts() {
    CustomQuestScripts* scripts = CustomQuestScripts::Of(Board());
    if (!scripts) throw std::logic_error("the board runs no scripts");
    return *scripts;
  }
  // A new game's first run, the quest stone found, and the board's starting quests running.
  void StartWithTheStone() {
    StartANewGame();
    ASSERT_NE(Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"quest_stone"), 1, false), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Scripts().QuestObjectCount() == 2; }, 120));
  }
  // The running location again, from its start.
  void Restart() {
    machine().StartQuest(machine().level->questData, false, true);
    ASSERT_TRUE(RunUntil([this] { return state() == State::Playing && !machine().isTransitioning; }, 600));
  }
  std::u16string Status(std::size_t i = 0) {
    RWCustomQuest* quest = Scripts().QuestObject(i);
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
  std::vector<std::string> warnings;
};

TEST_F(ShippedQuestBoardTest, WithTheStoneTheStartingQuestsRunAndTheFirstCountsAFinishedLocation) {
  StartANewGame();
  EXPECT_EQ(Board().questCounter, 0) << "no stone, no quests";
  ASSERT_NE(Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"quest_stone"), 1, false), nullptr);
  ASSERT_TRUE(RunUntil([this] { return Scripts().QuestObjectCount() == 2; }, 120));
  ASSERT_EQ(Board().activeQuests.size(), 2u);
  EXPECT_EQ(Board().activeQuests[0]->customQuestId.value_or(u""), u"quest_1");
  EXPECT_EQ(Board().activeQuests[1]->customQuestId.value_or(u""), u"quest_2");
  Restart();
  EXPECT_EQ(engine::Utf16ToUtf8(Status()), engine::Utf16ToUtf8(Te::xt(*machine().level->questData->Name())))
      << "the location's name";
  const auto first = Board().activeQuests[0];
  EXPECT_EQ(first->target, 1);
  QuestController::singleton()->OnQuestCompleted.Raise(*machine().level->questData, true);
  EXPECT_TRUE(first->completed);
  ASSERT_NE(first->reward.get(), nullptr) << "its chest waits for the claim";
  EXPECT_NE(Board().ClaimReward(first), nullptr);
  EXPECT_FALSE(Board().IsActive(u"quest_1"));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each game session makes a board; the one it leaves behind must free its quests.
TEST_F(ShippedQuestBoardTest, ADestroyedBoardLetsGoOfItsQuests) {
  StartWithTheStone();
  const Runeweave::Ref<RWCustomQuest> held(Scripts().QuestObject(0));
  engine::World::Get().Destroy(&Board().gameObject());
  Frame();
  EXPECT_EQ(CustomQuestsController::singleton(), nullptr);
  EXPECT_EQ(held->RefCount(), 1u);
}

TEST_F(ShippedQuestBoardTest, EveryShippedProgramRunsItsStartAndHooksWithoutAnErrorOrWarning) {
  StartWithTheStone();
  Restart();
  warnings.clear();  // the front end's own, at start-up
  CustomQuestsController& board = Board();
  Runeweave::Value ui;
  ASSERT_TRUE(Scripts().runeweave()->TryGetGlobal(u"questUi", ui) && ui.IsObject());
  for (const CustomQuestsController::DefPtr& def : board.QuestDefinitions()) {
    if (board.IsActive(*def->id)) continue;
    (void)board.CreateQuest(def, true);
  }
  ASSERT_TRUE(RunUntil([&] { return board.activeQuests.size() == board.QuestDefinitions().size(); }, 120));
  for (const auto& quest : board.activeQuests)
    EXPECT_TRUE(quest->loaded) << engine::Utf16ToUtf8(*quest->customQuestId);
  // Each hook the shipped programs define, from its own source.
  const std::shared_ptr<Data::Quest> location = machine().level->questData;
  (void)board.HandlePreLoc(location);
  (void)board.OverrideLocationDifficulty(*location, 3);
  Scripts().HandleLocStart(location);
  Character* hero = machine().hero.get();
  Scripts().HandleCharacterDamaged(hero, Damage{});
  auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Character>();
  Scripts().HandleCharacterDied(foe, 0, nullptr);
  InventoryResources::singleton().OnResourceAdded.Raise(Data::Resource::Stone, 3);
  auto* potion = engine::World::Get().CreateGameObject("Potion")->AddComponent<Potion>();
  Potion::OnPotionActivated.Raise(potion);
  Inventory::singleton()->OnItemGained.Raise(ItemFactory::MakeItem(u"sword"), 1);
  TreasureItem::OnTreasureOpened.Raise(u"chest", u"chest", {}, {});
  UndeadCryptIntro::OnSkullGameWon.Raise();
  for (int i = 0; i < 30; ++i) Frame();
  Scripts().HandleLocEnd();
  QuestController::singleton()->OnQuestCompleted.Raise(*location, true);
  for (int i = 0; i < 30; ++i) Frame();
  for (const std::string& e : errors) ADD_FAILURE() << e;
  for (const std::string& w : warnings) ADD_FAILURE() << "warning: " << w;
}

TEST_F(ShippedQuestBoardTest, ThePlayersOwnCopyRunsWithTheLevelAndTheFoundScroll) {
  Frame();
  ASSERT_NE(SaveFiles::singleton().storage, nullptr);
  SaveFiles::singleton().storage->SaveTextFile(
      u"Runeweave/Quests/FirstSteps.txt",
      u"var tics = 0\nfunc OnQuestStart()\n  SetStatus(\"\")\n"
      u"func OnLocStart()\n  level.RegisterUpdate(Tick)\n  CollectItem(\"sword\", 1, Found)\n"
      u"func Tick()\n  tics = tics + 1\n"
      u"func Found()\n  SetStatus(\"found \" + level.quest.id)\n");
  StartWithTheStone();
  Restart();
  const std::u16string found = u"found " + LocationId();
  // The harness confirms the found scroll as a player would; the quest hears of it then.
  ASSERT_TRUE(RunUntil([&] { return Status() == found; }, 1200)) << engine::Utf16ToUtf8(Status());
  EXPECT_GT(Scripts().QuestObject(0)->GetVariable(u"tics").AsInt(), 0);
  bool holdsSword = false;
  for (const auto& item : Inventory::singleton()->items)
    holdsSword = holdsSword || (item && item->id == u"sword");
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
      u"var most = 0\nfunc OnQuestStart()\n  SetStatus(\"\")\nfunc OnTic()\n  ?level = null\n    return\n  "
      u"var foes = level.FindAllEnemies().Count()\n"
      u"  ?foes > most\n    most = foes\n"
      u"  >`0,0,BOARD @foes@ @level.GetTime()@\n  nosuch()\n");
  StartWithTheStone();
  Restart();
  errors.clear();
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
