// Gate definitions: loading once, the shipped file, the text round trip, and the run's
// sequence of areas, sections and the final boss with its foe count and score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Neutral.h"
#include "engine/Assets.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "game/gates/GateController.h"
#include "items/InventoryResources.h"

namespace glyphrun {
namespace {

namespace fs = std::filesystem;
using State = GateController::State;

// Each test sees just the gate files it writes, because the asset roots point at a temporary
// folder. Logged errors gather in a list, so a test can check both the messages and their absence.
class GateControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder. The
    // removal that follows clears what an earlier process with the same id may have left.
    root_ = fs::temp_directory_path() / ("glyphrun_gates_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Quests/Gates");
    engine::Assets::SetRoots({root_});
    // The listener holds this fixture's pointer, so it has to be taken off again before the
    // fixture is gone; TearDown does that first.
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
    });
  }
  void TearDown() override {
    engine::Log::SetListener({});
    engine::Assets::ResetRoots();
    // The resources are shared by the whole process, so the Xi added for the score would otherwise
    // carry over into later tests.
    InventoryResources::singleton().Clear();
    fs::remove_all(root_);
  }
  // The unnamed stream is closed at the end of its statement, so the text is on disk before the
  // rescan. The rescan lets the assets notice a file that came after the roots were set.
  void WriteGate(const std::string& id, const std::string& text) {
    std::ofstream(root_ / "Quests/Gates" / (id + ".txt")) << text;
    engine::Assets::Rescan();
  }

  std::vector<std::string> errors;
  fs::path root_;
};

// Area a lists four quests and b three, but a run plays three per area, one each for the easy
// section, the hard section and the boss. a4 is therefore expected nowhere, whichever area comes
// first.
constexpr const char* TWO_AREAS =
    "{name:Gate,id:g,finalBoss:boss,areas:["
    "{name:A,id:a,questIds:[a1,a2,a3,a4]},{name:B,id:b,questIds:[b1,b2,b3]}],"
    "quests:[{id:a1},{id:a2},{id:a3},{id:a4},{id:b1},{id:b2},{id:b3},{id:boss}]}";

TEST_F(GateControllerTest, LoadsAGateOnceAndRetriesAMissingOne) {
  WriteGate("g", TWO_AREAS);
  GateController gates;
  auto first = gates.GetOrLoadGate(u"g");
  ASSERT_TRUE(first);
  // With the file gone and the assets rescanned, a second load could not succeed, so getting the
  // same pointer back has to come from the cache.
  fs::remove(root_ / "Quests/Gates/g.txt");
  engine::Assets::Rescan();
  EXPECT_EQ(gates.GetOrLoadGate(u"g"), first) << "the cached definition, the asset is not read again";

  EXPECT_FALSE(gates.GetOrLoadGate(u"nowhere"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Failed to load gate at Quests/Gates/nowhere");
  WriteGate("nowhere", "{id:nowhere}");
  EXPECT_TRUE(gates.GetOrLoadGate(u"nowhere")) << "nothing was cached for the miss";
}

TEST_F(GateControllerTest, SequenceVisitsEachAreaThenTheFinalBossThenStaysDone) {
  WriteGate("g", TWO_AREAS);
  // The seed makes the run repeatable, but the expected steps do not depend on what it yields: the
  // first area is read from the controller and the other one follows from it.
  engine::EngineRandom::ResetShared(3);
  GateController gates;
  gates.PlayGate(u"g");
  ASSERT_EQ(gates.CurrentState(), State::EasySection);
  const std::u16string firstArea = gates.CurrentArea()->id;
  const std::u16string secondArea = firstArea == u"a" ? u"b" : u"a";
  EXPECT_EQ(*gates.CurrentQuest()->id, firstArea + u"1");

  struct Step {
    State state;
    std::u16string area;
    std::u16string quest;  // empty: not checked
  };
  // One entry for each call of Next. The current area stays on the second one through the final
  // boss and the end, and the repeated Done shows that a further Next changes nothing.
  const std::vector<Step> steps = {
      {State::HardSection, firstArea, firstArea + u"2"},
      {State::BossFight, firstArea, firstArea + u"3"},
      {State::AreaComplete, firstArea, u""},
      {State::EasySection, secondArea, secondArea + u"1"},
      {State::HardSection, secondArea, secondArea + u"2"},
      {State::BossFight, secondArea, secondArea + u"3"},
      {State::AreaComplete, secondArea, u""},
      {State::FinalBoss, secondArea, u"boss"},
      {State::Done, secondArea, u""},
      {State::Done, secondArea, u""},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    gates.Next();
    EXPECT_EQ(gates.CurrentState(), steps[i].state) << "step " << i;
    EXPECT_EQ(gates.CurrentArea()->id, steps[i].area) << "step " << i;
    if (!steps[i].quest.empty()) {
      EXPECT_EQ(*gates.CurrentQuest()->id, steps[i].quest) << "step " << i;
    }
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(GateControllerTest, EndsWithoutAFinalBossAndReportsBadDefinitions) {
  // The three gates cover the short ways to the end: one quest and no final boss, no areas at all,
  // and an area without quests followed by a boss id that has no quest.
  WriteGate("plain", "{id:plain,areas:[{id:a,questIds:[q]}],quests:[{id:q}]}");
  WriteGate("empty", "{id:empty,quests:[]}");
  WriteGate("lost", "{id:lost,finalBoss:ghost,areas:[{id:a,questIds:[]}]}");
  GateController gates;
  gates.PlayGate(u"plain");
  EXPECT_EQ(gates.CurrentState(), State::EasySection);
  gates.Next();
  EXPECT_EQ(gates.CurrentState(), State::AreaComplete) << "an area with one quest ends after it";
  gates.Next();
  EXPECT_EQ(gates.CurrentState(), State::Done);

  // The same controller goes on from a finished run, so PlayGate must start over. With no area to
  // enter, the run stands at AreaComplete at once instead of in a section.
  gates.PlayGate(u"empty");
  EXPECT_EQ(gates.CurrentState(), State::AreaComplete);
  gates.PlayGate(u"lost");
  EXPECT_EQ(gates.CurrentState(), State::AreaComplete);
  gates.Next();
  EXPECT_EQ(gates.CurrentState(), State::Done);
  // The whole list is compared, so the plain gate must have logged nothing and each bad one
  // exactly one message, in the order they were played.
  EXPECT_EQ(errors, (std::vector<std::string>{"No area data found for Gate empty",
                                              "Problem loading final boss for gate lost"}));
}

TEST_F(GateControllerTest, CountsFoesKilledDuringTheRunForTheScore) {
  WriteGate("g", TWO_AREAS);
  GateController gates;
  // Deaths are raised by hand on the shared event, so no level is needed and the objects stay
  // usable for several deaths.
  auto* foe = engine::World::Get().CreateGameObject("Foe")->AddComponent<Enemy>();
  auto* friendly = engine::World::Get().CreateGameObject("Friend")->AddComponent<Neutral>();
  Character::OnCharacterDied.Raise(foe, Character::DeathReason::DamageTaken, nullptr);  // before the run
  gates.PlayGate(u"g");
  // These use another death reason than the other raises, so the count must not be limited to
  // damage. The neutral's death after them must leave it at 12.
  for (int i = 0; i < 12; ++i) Character::OnCharacterDied.Raise(foe, Character::DeathReason::Custom, nullptr);
  Character::OnCharacterDied.Raise(friendly, Character::DeathReason::DamageTaken, nullptr);
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 340);
  // The result has to be taken while the run is on, because EndGate leaves the count at 0. The
  // score is 12 foes + 340 money + 0 for consumables = 352.
  const GateData::Result result = gates.GenerateResult();
  EXPECT_EQ(result.enemiesKilled, 12);
  EXPECT_EQ(result.moneyLeft, 340);
  EXPECT_EQ(result.consumablePoints, 0);
  EXPECT_EQ(result.totalScore, 352);

  gates.EndGate();
  // A count of 0 here needs both the reset at the end of the run and a controller that no longer
  // counts deaths.
  Character::OnCharacterDied.Raise(foe, Character::DeathReason::DamageTaken, nullptr);
  EXPECT_EQ(gates.EnemiesKilled, 0);
}

TEST_F(GateControllerTest, ShippedDefinitionReadsAndRoundTripsThroughItsText) {
  // SetUp pointed the assets at the empty temporary folder; this goes back to the roots that hold
  // the real gate.
  engine::Assets::ResetRoots();
  GateController gates;
  auto gate = gates.GetOrLoadGate(u"vault_gate");
  ASSERT_TRUE(gate);
  EXPECT_EQ(gate->lockY, 2);
  ASSERT_TRUE(gate->lockedDialog);
  // Fatal, because the next lines index into the list.
  ASSERT_EQ(gate->areas.size(), 2u);
  ASSERT_TRUE(gate->areas[0].shop);
  EXPECT_EQ(gate->items.at(0).resource, Data::Resource::Xi);
  for (const auto& area : gate->areas) {
    // An area names its quests by id alone, so an id with no quest in the same gate would surface
    // only when the run reached it.
    for (const auto& id : area.questIds) EXPECT_TRUE(gate->GetQuestById(id)) << engine::Utf16ToUtf8(id);
  }
  EXPECT_TRUE(gate->GetQuestById(gate->finalBoss));

  const GateData back = GateData::FromString(gate->ToString());
  EXPECT_EQ(back.name, gate->name);
  EXPECT_EQ(back.background, gate->background);
  EXPECT_EQ(back.lockY, gate->lockY);
  EXPECT_EQ(back.lockedSfx, gate->lockedSfx);
  // Quest and story texts write an unset text as empty, so they compare by their text.
  ASSERT_TRUE(back.lockedDialog);
  EXPECT_EQ(back.lockedDialog->ToString(), gate->lockedDialog->ToString());
  EXPECT_EQ(back.unlockRequires, gate->unlockRequires);
  EXPECT_EQ(back.finalBoss, gate->finalBoss);
  EXPECT_EQ(back.areas, gate->areas);
  EXPECT_EQ(back.items, gate->items);
  // The sizes must match before the loop indexes both lists. The quests are held by pointer, and
  // comparing those would compare addresses, so their texts are compared.
  ASSERT_EQ(back.quests.size(), gate->quests.size());
  for (size_t i = 0; i < back.quests.size(); ++i)
    EXPECT_EQ(back.quests[i]->ToString(), gate->quests[i]->ToString());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace glyphrun
