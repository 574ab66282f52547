// A board quest's object: waits fired by the frame update (due ones from the newest, a failing
// one reported once and dropped), ids shared by every quest, sanitised texts, CollectItem's
// argument rules and its found scroll, the locations scripts make and visit; and the level's
// and the global objects' makers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Decoration.h"
#include "actors/OuroborosWeapon.h"
#include "content/quests/CustomQuestsController.h"
#include "foundation/records/QuestStats.h"
#include "game/quests/OfflineFarmController.h"
#include "engine/Clock.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/sprites/MultilayerSprite.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/items/ItemFoundDialog.h"
#include "foundation/records/CustomQuestInstance.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/ProgramHarness.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/bindings/quests/RWLevel.h"
#include "game/level/Level.h"
#include "script/expose/RWScriptableObject.h"
#include "script/runtime/Machine.h"

namespace glyphrun::testing_bindings {
namespace {

using Runeweave::Value;
using Strings = std::vector<std::string>;

class CustomQuestTest : public PlayFixture {
 protected:
  // A quest object with the program compiled into it, as the board compiles a quest's script.
  Runeweave::Ref<RWCustomQuest> MakeQuest(const std::string& program, CustomQuestsController* board = nullptr) {
    auto instance = std::make_shared<Data::CustomQuestInstance>();
    instance->customQuestId = u"quest";
    // On the board, as a started quest is.
    if (board) board->activeQuests.push_back(instance);
    auto quest = Runeweave::MakeRef<RWCustomQuest>(instance, board);
    quest->executable = h.machine.Compile(Runeweave::Ref<Runeweave::RuneweaveObject>(quest.get()),
                                          engine::U16(program), u"Quest", false);
    EXPECT_NE(quest->executable, nullptr) << program;
    if (quest->executable) (void)h.machine.Execute(*quest->executable);
    return quest;
  }
  // One frame of `seconds` for the waits.
  void Frame(RWCustomQuest& quest, float seconds) {
    engine::World::Get().Frame(seconds);
    quest.Update();
  }

  // The level's binding as `level`, and the global makers, on the harness's machine.
  void BindLevel() {
    boundLevel = Runeweave::MakeRef<RWLevel>(*machine->level, Value());
    h.machine.RegisterGlobal(u"level", Value(Runeweave::Ref<Runeweave::RuneweaveObject>(boundLevel.get())));
    RWLevel::RegisterStatics(h.machine);
  }
  template <class T>
  T* Component(const char16_t* variable) {
    RWScriptableObject* s = RWScriptableObject::From(h.machine.GetVariable(variable));
    return s ? s->GetComponent<T>() : nullptr;
  }

  ProgramHarness h;
  Runeweave::Ref<RWLevel> boundLevel;
};

TEST_F(CustomQuestTest, DueWaitsFireNewestFirstAndAFailingOneIsDroppedOnce) {
  auto quest = MakeQuest(
      "var log = \"\"\nfunc Ping(x)\n  log = log + x\n"
      "var a = Wait(\"Ping\", 100, [\"a\"])\nvar b = Wait(\"Ping\", 50, [\"b\"])\nvar m = Wait(\"Missing\", 10)\n"
      "var c = Wait(\"Ping\", 1500, [\"c\"])\nWait(\"Ping\", 1, 5)\n");
  EXPECT_EQ(h.Take(), (Strings{"Error Quest line 8: Invalid callback parameters: array expected"}));
  EXPECT_EQ(quest->waitCallbacks.size(), 4u);
  EXPECT_EQ(quest->GetVariable(u"a").AsInt() + 1, quest->GetVariable(u"b").AsInt());
  Frame(*quest, 0.2f);
  // b and a were due in the same frame: the newer first; the missing function is reported once.
  EXPECT_EQ(engine::U8(quest->GetVariable(u"log").AsString()), "ba");
  const Strings reported = h.Take();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("Missing"), std::string::npos) << reported[0];
  ASSERT_EQ(quest->waitCallbacks.size(), 1u);
  for (int i = 0; i < 14; ++i) Frame(*quest, 0.1f);
  EXPECT_EQ(engine::U8(quest->GetVariable(u"log").AsString()), "bac");
  EXPECT_TRUE(quest->waitCallbacks.empty());
  EXPECT_TRUE(h.Take().empty());
  // Ids are shared by every quest of the game.
  auto other = MakeQuest("var d = Wait(\"Ping\", 10)\n");
  EXPECT_EQ(other->GetVariable(u"d").AsInt(), quest->GetVariable(u"c").AsInt() + 1);
}

TEST_F(CustomQuestTest, TextsAreSanitisedAndCollectItemNamesTheCallbackPlace) {
  Play({});
  auto quest = MakeQuest(
      "SetStatus(\"say \\\"hi\\\"\")\nCollectItem()\nCollectItem(5)\nCollectItem(\"sword\", 3, 5)\n"
      "CollectItem(\"sword\", 5)\nvar got = CollectItem(\"sword\", 2)\n");
  EXPECT_EQ(quest->quest->status.value_or(u""), u"say \uFF02hi\uFF02");
  EXPECT_EQ(h.Take(), (Strings{"Error Quest line 2: CollectItem must receive an Item parameter.",
                                "Error Quest line 3: CollectItem did not receive a valid item.",
                                "Error Quest line 4: CollectItem argument 2 expected a function but received something else."}));
  // The last call gave two swords to the player.
  EXPECT_NE(quest->GetVariable(u"got").ObjectOrNull(), nullptr);
}

TEST_F(CustomQuestTest, ScriptPathsNameAssetsOnly) {
  WriteAsset("Quests/Spawned/Rock", "{type:AsciiSprite,name:Rock}");
  engine::Assets::Rescan();
  struct Case {
    const char* path;
    bool safe;
  };
  for (const Case& c : {Case{"Foes/Grunt", true}, Case{"Quests/Spawned/Rock", true}, Case{"Foes/../Foes/Grunt", false},
                        Case{"../assets/Foes/Grunt", false}, Case{"/etc/passwd", false}, Case{"C:/x", false},
                        Case{"Foes\\Grunt", false}, Case{"Foes/Nobody", false}, Case{"", false}}) {
    EXPECT_EQ(RWLevel::IsSafeAssetPath(c.path), c.safe) << c.path;
  }
}

TEST_F(CustomQuestTest, TheLevelSpawnsFindsAndRemovesCharacters) {
  Play({});
  auto level = Runeweave::MakeRef<RWLevel>(*machine->level, Value());
  h.machine.RegisterGlobal(u"level", Value(Runeweave::Ref<Runeweave::RuneweaveObject>(level.get())));
  ASSERT_TRUE(h.Compile("var g = level.Spawn(\"Foes/Grunt\", 12, 14, \"boss\")\n"
                        "var f = level.FindCharacter(\"boss\")\n>@level.Remove(\"nobody\")@|@level.Remove(42)@|\n"
                        "level.Spawn(\"../Foes/Grunt\")\nlevel.Spawn()\nlevel.Remove(\"boss\")\n"
                        "var gone = level.FindCharacter(\"boss\")\nlevel.SetCompletable(true)\nlevel.SetCompletable()\n"
                        "level.RegisterUpdate(3)\n"));
  const Strings results = h.Run();
  EXPECT_EQ(results, (Strings{"Print ||", "Error Zidarader.main line 4: Unable to spawn \"../Foes/Grunt\".",
                              "Error Zidarader.main line 5: Spawn requires parameters",
                              "Error Zidarader.main line 9: level.SetCompletable expects at least 1 parameter.",
                              "Error Zidarader.main line 10: RegisterUpdate expects a function parameter but recieved "
                              "something else."}));
  // Found by its instance id while in the level, gone once removed.
  EXPECT_NE(h.machine.GetVariable(u"g").ObjectOrNull(), nullptr);
  EXPECT_EQ(h.machine.GetVariable(u"f").ObjectOrNull(), h.machine.GetVariable(u"g").ObjectOrNull());
  EXPECT_TRUE(h.machine.GetVariable(u"gone").IsNull());
  ASSERT_TRUE(machine->level->completable);
  EXPECT_TRUE(machine->level->completable());
}

TEST_F(CustomQuestTest, CollectItemWaitsForTheFoundScrollThenCallsBack) {
  Play({});
  ItemFoundDialog* dialog = SequentialPopupManager::singleton()->itemFoundDialog.get();
  ASSERT_NE(dialog, nullptr);
  auto quest = MakeQuest("var log = \"\"\nfunc Done()\n  log = log + \"done\"\nvar got = CollectItem(\"sword\", 2, Done)\n");
  EXPECT_TRUE(h.Take().empty());
  // The scroll shows the quest's item; the callback waits for it to close.
  EXPECT_EQ(dialog->mode, ItemFoundDialog::DialogMode::CustomQuest);
  EXPECT_EQ(engine::U8(quest->GetVariable(u"log").AsString()), "");
  EXPECT_NE(quest->GetVariable(u"got").ObjectOrNull(), nullptr);
  dialog->FireDone();
  EXPECT_EQ(engine::U8(quest->GetVariable(u"log").AsString()), "done");
  EXPECT_EQ(dialog->mode, ItemFoundDialog::DialogMode::Normal);
  // Once only: a later scroll of the player's own does not call the quest again.
  dialog->FireDone();
  EXPECT_EQ(engine::U8(quest->GetVariable(u"log").AsString()), "done");
}

TEST_F(CustomQuestTest, TheBoardCompletesOnceAndGoToLocationTakesTheOuroborosWay) {
  Play({});
  auto* board = engine::World::Get().CreateGameObject("Board")->AddComponent<CustomQuestsController>();
  auto quest = MakeQuest(
      "var first = Complete()\nvar second = Complete()\nSetCooldown(\"x\")\nMakeAvailable()\n"
      "MakeAvailable(\"{name:nobody}\")\nvar made = CreateQuest(\"{id:made_here,name:Made}\")\n"
      "GoToLocation(5)\nGoToLocation(\"nowhere\")\nGoToLocation(\"empty_field\", \"ouroboros\")\n",
      board);
  EXPECT_EQ(h.Take(), (Strings{"Error Quest line 4: MakeAvailable requires a quest id or object",
                                "Error Quest line 5: Invalid quest",
                                "Error Quest line 7: Invalid location passed to GoToLocation.",
                                "Error Quest line 8: Quest \"nowhere\" does not exist."}));
  // A quest already completed answers true again.
  EXPECT_TRUE(quest->GetVariable(u"first").AsBool());
  EXPECT_TRUE(quest->GetVariable(u"second").AsBool());
  EXPECT_TRUE(quest->quest->completed);
  // A cooldown without whole seconds is the board's default.
  const auto* record = board->FindRecord(u"quest");
  ASSERT_NE(record, nullptr);
  const int64_t now =
      (engine::Clock::Get().UtcNow().Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
  EXPECT_GT(record->cooldownTimestamp, now + board->defaultCooldown - 5);
  EXPECT_NE(quest->GetVariable(u"made").ObjectOrNull(), nullptr);
  // The ouroboros way: the location to replay and its stone, with no stop button.
  ASSERT_NE(OuroborosWeapon::questToReplay, nullptr);
  EXPECT_EQ(OuroborosWeapon::questToReplay->id.value_or(u""), u"empty_field");
  EXPECT_TRUE(SoulstoneScreen::hideStopButton);
}

TEST_F(CustomQuestTest, TheGlobalObjectsMakeItemsActorsAndTreasure) {
  Play({});
  BindLevel();
  auto* belt = engine::World::Get().CreateGameObject("Belt")->AddComponent<UtilityBeltKeyShortcuts>();
  belt->Parse(u"{loadouts:[{index:2,leftHand:sword,rightHand:shield},{index:4,leftHand:bow7}]}");
  ASSERT_TRUE(h.Compile(
      "var plain = Item.New(\"sword\", 5)\nvar rare = Item.New(\"sword\", \"fire\", 3, 2)\nItem.New()\n"
      "var deco = decoration.New()\nvar walker = neutral.New(\"guide\")\n"
      "var f7 = loadout.FindItem(7)\nvar fShield = loadout.FindItem(\"shield\")\nvar fAxe = loadout.FindItem(\"axe\")\n"
      "var e1 = loadout.Equip(\"x\")\nvar e2 = loadout.Equip(4)\n"
      "level.Spawn({})\nlevel.Spawn({id: \"imp\", type: \"tree\"})\n"
      "var imp = level.Spawn({id: \"imp\", type: \"decoration\", positionX: 12, source: \"ab\\\\ncd\"})\n"));
  EXPECT_EQ(h.Run(), (Strings{"Error Zidarader.main line 3: Item.New requires at least an item id.",
                               "Error Zidarader.main line 9: loadout.Equip requires an integer index.",
                               "Error Zidarader.main line 11: You must specify an id for the spawned object.",
                               "Error Zidarader.main line 12: Invalid spawn type \"tree\"."}));
  // The text of a number is searched for; the first loadout in the belt's order that holds it.
  EXPECT_EQ(h.machine.GetVariable(u"f7").AsInt(), 4);
  EXPECT_EQ(h.machine.GetVariable(u"fShield").AsInt(), 2);
  EXPECT_EQ(h.machine.GetVariable(u"fAxe").AsInt(), -1);
  EXPECT_EQ(belt->selectedIndex, 4) << "loadout.Equip(4) recalled loadout 4";
  const Item* plain = Component<Item>(u"plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->level, 5);
  EXPECT_EQ(plain->element, ItemData::Element::Stone);
  EXPECT_FALSE(plain->rarity().has_value());
  EXPECT_EQ(plain->count, 1);
  const Item* rare = Component<Item>(u"rare");
  ASSERT_NE(rare, nullptr);
  EXPECT_EQ(rare->level, 3);
  // An element takes only on socketed items; the sword keeps Stone.
  ASSERT_TRUE(rare->rarity().has_value());
  EXPECT_EQ(rare->rarity()->levelBonus(), 2);
  // Made actors stand in the level; the spawn record's decoration at its column with its animation.
  const Decoration* deco = Component<Decoration>(u"deco");
  ASSERT_NE(deco, nullptr);
  EXPECT_EQ(deco->gameObject().name, "Decoration");
  EXPECT_NE(Component<Character>(u"walker"), nullptr);
  EXPECT_EQ(Component<Character>(u"walker")->instanceId.value_or(u""), u"guide");
  const Decoration* imp = Component<Decoration>(u"imp");
  ASSERT_NE(imp, nullptr);
  EXPECT_EQ(imp->PositionX, 12);
  auto* body = imp->GetComponent<MultilayerSprite>();
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->additionalLayers.size(), 1u);
  int inLevel = 0;
  for (const auto& c : machine->level->characters) {
    if (c.get() == deco || c.get() == imp || c.get() == Component<Character>(u"walker")) ++inLevel;
  }
  EXPECT_EQ(inLevel, 3);
}

TEST_F(CustomQuestTest, GoToLocationPicksTheHighestStarLevelFromThreeThatFarmRunsTook) {
  Play({});
  // The fixture's locations and one with star levels up to 5.
  std::string file(testing_states::FIXTURE_QUESTS);
  file.insert(file.rfind(']'), ",{id:hill,name:tid_hill,level:0,procGenLevel:5,walkLimitTop:10,walkLimitBot:16,sections:[{}]}");
  quests->LoadQuestData(engine::U16(file), u"{quests:[]}", {});
  quests->MakeAvailable(u"hill");
  auto* farm = engine::World::Get().CreateGameObject("Farm")->AddComponent<OfflineFarmController>();
  std::vector<int32_t> started;
  engine::ScopedSubscription sub = GameStates::OnQuestStarting.SubscribeScoped(
      [&](const GameStates::QuestPtr& q) { started.push_back(q->level); });
  auto quest = MakeQuest("func Go()\n  GoToLocation(\"hill\")\nfunc GoAt(n)\n  GoToLocation(\"hill\", n)\n");
  const auto go = [&] { (void)quest->executable->Execute(Runeweave::Id(u"Go"), {}, nullptr, false); };
  // No statistics, or none from 3 up: the plain record, which a run plays at the star level.
  quests->SetStarDifficultyForQuest(5, u"hill");
  go();
  farm->GetStatsForQuest(u"hill", 2, true)->averageTime = 30;
  go();
  // 0.4 tics rounds to none; 2.5 rounds to 2, halves to even.
  farm->GetStatsForQuest(u"hill", 5, true)->averageTime = 0.4f;
  farm->GetStatsForQuest(u"hill", 3, true)->averageTime = 2.5f;
  go();
  std::vector<Value> four{Value(4)};
  (void)quest->executable->Execute(Runeweave::Id(u"GoAt"), four, nullptr, false);
  EXPECT_EQ(started, (std::vector<int32_t>{5, 5, 3, 4}));
  EXPECT_TRUE(h.Take().empty());
}

}  // namespace
}  // namespace glyphrun::testing_bindings
