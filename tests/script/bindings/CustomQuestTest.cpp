// A board quest's object: waits fired by the frame update (due ones from the newest, a failing
// one reported once and dropped), ids shared by every quest, sanitised texts, and CollectItem's
// argument rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/records/CustomQuestInstance.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/ProgramHarness.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/bindings/quests/RWLevel.h"
#include "game/level/Level.h"
#include "script/runtime/Machine.h"

namespace glyphrun::testing_bindings {
namespace {

using Runeweave::Value;
using Strings = std::vector<std::string>;

class CustomQuestTest : public PlayFixture {
 protected:
  // A quest object with the program compiled into it, as the board compiles a quest's script.
  Runeweave::Ref<RWCustomQuest> MakeQuest(const std::string& program) {
    auto instance = std::make_shared<Data::CustomQuestInstance>();
    auto quest = Runeweave::MakeRef<RWCustomQuest>(instance, nullptr);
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

  ProgramHarness h;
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

}  // namespace
}  // namespace glyphrun::testing_bindings
