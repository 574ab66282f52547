// The Blade of God and the crusader shield as the shipped game has them: each template makes
// its ability, its long state with the animations it names and every stat it reads; the crypt's
// and the mine's first completions give them; and in the built game, with a board copy handing
// both over and a program firing each when it can, the blade's strike lasts 52 tics and the
// shield's cross 16, once a hit has given sanctity.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "abilities/BladeOfGodActivatedAbility.h"
#include "abilities/BladeOfGodActivationState.h"
#include "abilities/CrusaderActivatedAbility.h"
#include "abilities/CrusaderActivationState.h"
#include "abilities/CrusaderShield.h"
#include "actors/ActorRun.h"
#include "actors/DebuffStatMod.h"
#include "actors/ModifierTemplates.h"
#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "app/ShippedGameHarness.h"
#include "engine/GameObject.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {
namespace {

// Checks the two lost weapons at three levels. The first test builds both items straight from the
// factory and follows each one from its ability to its activation state; the second completes
// quests through Complete and reads the inventory after each. The last stands outside the fixture:
// it starts the built game twice as a separate process and searches the printed ability trace. The
// fixture's tests let the opening run end on a tab before they touch anything, and fail at the end
// for each message left in errors.
class ShippedLostWeaponsTest : public ShippedGameHarness {
 protected:
  // No fight has to be won: the quest is played for 60 frames and then ended by a direct call. It
  // finishes on a tab, the place its callers start from, so calls can follow one another. A failed
  // ASSERT here leaves only this helper, and the calling test goes on to its own checks.
  void Complete(const std::u16string& questId) {
    machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(questId));
    ASSERT_TRUE(RunUntil(State::Playing, 600));
    for (int i = 0; i < 60; ++i) Frame();
    ActorRun::CompleteQuest();
    ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 3000));
  }
};

TEST_F(ShippedLostWeaponsTest, BothLoadWithTheirAbilitiesStatesAndStats) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  // Stat ids are plain strings that no compiler checks, so each one is listed here and looked up
  // by name on the finished ability.
  struct Case {
    const char16_t* item;
    const char16_t* ability;
    std::vector<std::u16string> stats;
  } cases[] = {
      {u"blade_of_god",
       u"blade",
       {u"cooldown", u"blade_activated_damage", u"blade_smite_per_foe", u"blade_smite_stack",
        u"blade_smite_damage"}},
      {u"crusader_shield",
       u"crusader_shield",
       {u"cooldown", u"sanctity_stacks", u"sanctity_duration", u"pure_duration"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::U8(c.item));
    Item* item = ItemFactory::MakeItem(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isLost);
    // find gives 0 only when the name begins with the prefix, so an untranslated text id fails
    // while a name without the prefix gives npos and passes.
    EXPECT_NE(item->GetName().find(u"tid_"), 0u) << "the name is a text of the sheet";
    const auto* ability = item->gameObject().GetComponent<WeaponActivatedAbility>();
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->GetId(), c.ability);
    EXPECT_NE(ability->GetIcon(), nullptr);
    EXPECT_GT(ability->ComputeCooldown(), 0);
    for (const std::u16string& stat : c.stats) {
      EXPECT_GT(ability->ComputeStatWithId(stat), 0) << engine::U8(stat);
    }
  }
  auto* blade =
      ItemFactory::MakeItem(u"blade_of_god")->gameObject().GetComponent<BladeOfGodActivatedAbility>();
  ASSERT_NE(blade, nullptr);
  // The ability holds its state by a base type, so the cast also proves that the template wired in
  // the blade's own state; another kind would give null.
  auto* strike = dynamic_cast<BladeOfGodActivationState*>(blade->baseActivationState.get());
  ASSERT_NE(strike, nullptr);
  EXPECT_TRUE(strike->pallasAnm && strike->weaponFocusVfx);
  // The strike names its buff only by a template path, so the path is loaded and a real stack is
  // made from it; a wrong path would otherwise show only when the strike needs the buff.
  const engine::Template* smite = Utils::LoadPrefab(strike->smiteBuffPrefab);
  ASSERT_NE(smite, nullptr);
  DebuffStatMod* stack = ModifierTemplates::InstantiateDebuff(smite, strike->smiteBuffPrefab, nullptr);
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->id, u"smite");
  // The stack is made as a debuff by type, yet it has to count as a positive buff.
  EXPECT_TRUE(stack->isPositiveBuff && stack->stacks);

  auto* shield = dynamic_cast<CrusaderShield*>(ItemFactory::MakeItem(u"crusader_shield"));
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->handType, Weapon::HandType::LeftOnly);
  auto* cross = shield->gameObject().GetComponentInChildren<CrusaderActivationState>();
  ASSERT_NE(cross, nullptr);
  EXPECT_TRUE(cross->cross);
  // Compared by address: the state found among the shield's children must be the very one its
  // ability starts, not a second state of the same type.
  EXPECT_EQ(shield->activatedAbility->baseActivationState.get(), cross);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedLostWeaponsTest, TheCryptGivesTheBladeAndTheMineTheShieldAtTheirFirstCompletion) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  // The blade's absence before the crypt, and the shield's after it, tie each gift to its own
  // quest rather than to the opening run or to the other location.
  EXPECT_FALSE(Inventory::HasItemById(u"blade_of_god"));
  Complete(u"undead_crypt");
  const Item* blade = Inventory::singleton()->GetFirstItemWithId(u"blade_of_god");
  ASSERT_NE(blade, nullptr);
  // Kept as a number, since the item is looked up again after the crypt's second completion and a
  // copy added to the same item would change the count seen through this pointer.
  const int32_t count = blade->count;
  EXPECT_FALSE(Inventory::HasItemById(u"crusader_shield"));
  Complete(u"bronze_mine");
  EXPECT_TRUE(Inventory::HasItemById(u"crusader_shield"));
  Complete(u"undead_crypt");
  EXPECT_EQ(Inventory::singleton()->GetFirstItemWithId(u"blade_of_god")->count, count) << "once only";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The exit code begins at -1, so a result that was never filled in cannot pass for a successful
// run.
struct TracedRun {
  int exitCode = -1;
  std::string out, log;
};

// Each call builds its own data directory, save, board script and input, so nothing the first run
// writes can reach the second. Both output files are read into strings before the directory object
// goes out of scope.
TracedRun RunWithBoardCopy() {
  using namespace gamerun;
  TempDir dir;
  const fs::path data = dir.path / "data";
  // Opening a file for writing does not create its directories, so they have to exist before the
  // board script is written.
  fs::create_directories(data / "Runeweave" / "Quests");
  EXPECT_TRUE(NewSaveHoldingQuestStone(data));
  std::ofstream(data / "Runeweave" / "Quests" / "FirstSteps.txt")
      << "func OnLocStart()\n"
         "  CollectItem(\"blade_of_god\", 1, Got)\n"
         "  CollectItem(\"crusader_shield\", 1, Got)\n"
         "func Got()\n"
         "  SetStatus(\"got\")\n";
  const fs::path program = dir.path / "program.txt";
  // The unnamed stream closes at the end of the statement, so the whole program is on disk before
  // the game starts.
  std::ofstream(program) << "equip blade_of_god\n"
                            "equip crusader_shield\n"
                            "?item.CanActivate(\"blade\")\n"
                            "  activate blade\n"
                            "?item.CanActivate(\"crusader_shield\")\n"
                            "  activate crusader_shield\n";
  // The one-star temple, its full pools of foes past the sweeper, answered No to his chant.
  const fs::path input = dir.path / "input.txt";
  {
    // The inner block closes the stream, and so flushes the key script, before the shell command
    // runs.
    std::ofstream in(input);
    // Every 30 frames Return is tapped, and N 15 frames later, each held for 2 frames: 30 to 32
    // and 45 to 47, then 60 to 62 and so on. The last round starts at 5970 and releases N at 5987,
    // inside the 6000 frames of the run.
    for (int frame = 30; frame < 6000; frame += 30) {
      in << frame << " key down Return\n" << frame + 2 << " key up Return\n";
      in << frame + 15 << " key down N\n" << frame + 17 << " key up N\n";
    }
  }
  const fs::path out = dir.path / "out.txt", log = dir.path / "log.txt";
  TracedRun r;
  r.exitCode = Shell(Quote(GameBinary()) + " --headless --data-dir " + Quote(data) +
                     " --quest temple --stars 1 --seed 7 --frames 6000 --program " + Quote(program) +
                     " --input " + Quote(input) + " --trace-abilities >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  return r;
}

// The same seed and inputs must give the same output to the letter, so the two runs are compared
// whole before the trace of the first is searched.
TEST(LostWeaponsTraceRunTest, TheBladesStrikeLasts52TicsAndTheShieldsCross16AfterAHit) {
  const TracedRun first = RunWithBoardCopy();
  const TracedRun second = RunWithBoardCopy();
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_EQ(first.out, second.out);
  // The two lines are searched as one text, so the end must directly follow the start of the same
  // ability. The closing line break keeps 52 from matching a longer number such as 520. One such
  // strike anywhere in the run is enough.
  const size_t blade = first.out.find("ability blade BladeOfGodActivationState\nability done 52\n");
  const size_t shield = first.out.find("ability crusader_shield CrusaderActivationState\nability done 16\n");
  EXPECT_NE(blade, std::string::npos) << first.out;
  EXPECT_NE(shield, std::string::npos) << first.out;
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;
}

}  // namespace
}  // namespace glyphrun
