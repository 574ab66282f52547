// The shipped quest catalogue: every quest file loads without an error, the first edition's
// starting locations are all there with their star levels and plain foes, and completing them
// in order, from the first location of a new game, unlocks the whole sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "QuestTestSupport.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "game/GameComponents.h"
#include "game/GameConfig.h"

namespace glyphrun {
namespace {

using testing_quests::LogCapture;

class QuestContentTest : public testing::Test {
 protected:
  void SetUp() override {
    ProgressFlags::ClearProgress();
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterGameComponents();
    engine::GameObject* object = engine::Templates::Instantiate("Quests/QuestController");
    ASSERT_NE(object, nullptr);
    quests = object->GetComponent<QuestController>();
    ASSERT_NE(quests, nullptr);
    config = engine::Templates::Instantiate("Config/GameConfig")->GetComponent<GameConfig>();
    engine::World::Get().Frame(1.0f / 60.0f);  // the catalogue loads on the first frame
  }
  void TearDown() override { ProgressFlags::ClearProgress(); }

  LogCapture log;
  QuestController* quests = nullptr;
  GameConfig* config = nullptr;
};

TEST_F(QuestContentTest, CatalogueLoadsWithoutErrors) {
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_TRUE(ExceptionHandlingUI::stackTraces.empty());
  EXPECT_FALSE(quests->AllQuestData().empty());
}

TEST_F(QuestContentTest, EveryLocationFileIsInTheCatalogue) {
  const std::vector<std::string>& listed = quests->additionalQuestFiles;
  const std::vector<std::string> files = engine::Assets::ListFolder("Quests/Locations");
  // The starting locations, the crypt's gate between the forest and the crypt, the crystal
  // merchant's camp after the crypt, the waterfall below the valley's end, the river crossing
  // and the Bronze Gate after the crypt, the broken and the mended bridge past the ridge, the
  // gate shops' rows (the mushroom shop and the seasonal shops) and the seasonal markets.
  EXPECT_EQ(files.size(), config->questIdSequenceVLRPG.size() + 10);
  for (const std::string& path : files) {
    EXPECT_NE(std::find(listed.begin(), listed.end(), path), listed.end()) << path;
  }
}

TEST_F(QuestContentTest, StartingLocationsArePlainRunsWithAllStarLevels) {
  const auto english = engine::Assets::LoadText("Localization/EN_Quests");
  ASSERT_TRUE(english);
  for (const std::u16string& id : config->questIdSequenceVLRPG) {
    const auto quest = quests->GetQuestById(id);
    ASSERT_TRUE(quest) << engine::Utf16ToUtf8(id);
    const std::string name = engine::Utf16ToUtf8(quest->name.value_or(u""));
    EXPECT_NE(english->find(name + ","), std::string::npos) << name;
    EXPECT_TRUE(quests->HasQuestByIdAndDifficulty(id, QuestController::MAX_STAR_DIFFICULTY)) << name;
    for (int32_t level = 0; level <= QuestController::MAX_STAR_DIFFICULTY; ++level) {
      const auto atLevel = quests->GetQuestByIdAndDifficulty(id, level);
      ASSERT_TRUE(atLevel);
      // A run of these locations ends by itself: sections of foes, nothing that waits.
      EXPECT_FALSE(atLevel->customCompletionLogic);
      EXPECT_FALSE(atLevel->outro.has_value());
      EXPECT_FALSE(atLevel->triggers.has_value());
      EXPECT_FALSE(atLevel->fixedEncounters.has_value());
      ASSERT_TRUE(atLevel->sections && atLevel->sections->size() >= 3) << name;
      ASSERT_TRUE(atLevel->encounters);
      for (const Data::Encounter& e : *atLevel->encounters) {
        // Foes, and scenery and pickups that sections place as fixed entries.
        const bool scenery = e.prefab && e.prefab->starts_with(u"Decorations/");
        const bool pickup = e.prefab && e.prefab->starts_with(u"Level/");
        if (!pickup) {
          EXPECT_EQ(e.prefab, (scenery ? u"Decorations/" : u"Enemies/") + *e.id) << name;
        }
        // Budget candidates cost at least 1 whatever their level draw, so a budget always ends;
        // entries without points are placed only as fixed ones.
        if (e.points != 0) {
          EXPECT_GE(e.points, 6) << name;
        }
        if (scenery || pickup) {
          EXPECT_EQ(e.points, 0) << name;
        }
      }
      for (const Data::QuestSection& s : *atLevel->sections) {
        for (const auto* ids : {&s.rndIds, s.procGen ? &s.procGen->excludeIds : nullptr}) {
          if (ids == nullptr || !*ids) continue;
          for (const std::u16string& e : **ids) EXPECT_TRUE(atLevel->GetEncounter(e)) << name;
        }
        if (s.fixedEncounters) {
          for (const Data::Encounter& f : *s.fixedEncounters)
            EXPECT_TRUE(atLevel->GetEncounter(*f.id)) << name;
        }
      }
    }
  }
}

// The one-star prizes ride on a one-star record, so a ★0 run never offers them, whatever the
// player holds; the levels above are derived from that record and keep them.
TEST_F(QuestContentTest, OneStarPrizesAreNotInTheStarZeroRuns) {
  const std::vector<std::pair<std::u16string, std::u16string>> prizes{{u"virovova_valley", u"xp_stone"},
                                                                      {u"caustic_caves", u"xi_stone"},
                                                                      {u"fungus_forest", u"ouroboros_stone"}};
  for (const auto& [location, prize] : prizes) {
    for (const int32_t level : {0, 1, 2, QuestController::MAX_STAR_DIFFICULTY}) {
      const auto quest = quests->GetQuestByIdAndDifficulty(location, level);
      ASSERT_TRUE(quest && quest->sections) << engine::Utf16ToUtf8(location);
      const auto& fixed = quest->sections->back().fixedEncounters;
      const bool placed = fixed && std::any_of(fixed->begin(), fixed->end(),
                                               [&](const Data::Encounter& e) { return e.id == prize; });
      EXPECT_EQ(placed, level >= 1) << engine::Utf16ToUtf8(location) << " at " << level;
      EXPECT_EQ(quest->sequelRoot.lock() == nullptr, level == 0) << engine::Utf16ToUtf8(location);
    }
  }
}

// A new game opens the plateau; each completion unlocks the next location, the temple last
// (the caves' completion opens the forest for a player who has no star stone).
// The crypt's gate stands between the forest and the crypt, the river crossing between the crypt
// and the mine (its choice opens the Bronze Gate, whose screen opens the mine), and the bridges
// with their repair between the ridge and the temple, all outside the edition's sequence.
TEST_F(QuestContentTest, CompletingTheSequenceInOrderUnlocksItAll) {
  const std::vector<std::u16string> chain{
      u"rocky_plateau", u"virovova_valley",      u"caustic_caves", u"fungus_forest", u"undead_crypt_intro",
      u"undead_crypt",  u"cross_virovova_river", u"bronze_mine",   u"icy_ridge",     u"broken_bridge",
      u"repair_bridge", u"cross_bridge",         u"temple"};
  std::vector<std::u16string> locations = chain;
  for (const char16_t* beside :
       {u"undead_crypt_intro", u"cross_virovova_river", u"broken_bridge", u"repair_bridge", u"cross_bridge"})
    std::erase(locations, beside);
  const auto& sequence = config->GetQuestIdSequence();
  EXPECT_TRUE(std::is_permutation(locations.begin(), locations.end(), sequence.begin(), sequence.end()));
  const engine::Template* states = engine::Templates::Load("Game/GameStates");
  ASSERT_TRUE(states && !states->components.empty());
  EXPECT_EQ(states->components.front().fields.String("firstQuestId"), chain.front());
  quests->ClearProgress();
  quests->MakeAvailable(std::u16string_view(chain.front()));
  // The road's tasks on the location list (the plateau opens the workstation's building) run
  // on timers beside the locations; the crypt also opens the merchant's camp beside the road.
  const auto locationsOffered = [this] {
    return std::count_if(quests->AvailableQuests().begin(), quests->AvailableQuests().end(),
                         [](const auto& q) { return !q->timeProgress; });
  };
  int besideTheRoad = 0;
  int tasks = 0;
  // The caves open the mushroom shop with the forest.
  int shops = 0;
  for (size_t i = 0; i < chain.size(); ++i) {
    const auto quest = quests->GetQuestById(chain[i]);
    ASSERT_TRUE(quest) << engine::Utf16ToUtf8(chain[i]);
    if (quest->timeProgress) ++tasks;
    if (chain[i] == u"fungus_forest") shops = 1;
    EXPECT_EQ(static_cast<int>(locationsOffered()), static_cast<int>(i) + 1 + besideTheRoad + shops - tasks)
        << engine::Utf16ToUtf8(chain[i]);
    ASSERT_TRUE(quests->IsAvailable(quest)) << engine::Utf16ToUtf8(chain[i]);
    quests->ProcessOnComplete(*quest);
    if (chain[i] == u"undead_crypt") {
      EXPECT_TRUE(quests->IsAvailable(u"zorid_shop"));
      EXPECT_FALSE(quests->IsAvailable(u"bronze_mine")) << "the mine waits behind the gate";
      besideTheRoad = 1;
    } else if (chain[i] == u"cross_virovova_river") {
      // The crossing's choice opens the gate (a location beside the road); its screen, the mine.
      quests->MakeAvailable(u"bronze_gate");
      quests->MakeAvailable(u"bronze_mine");
      besideTheRoad = 2;
    } else if (chain[i] == u"icy_ridge") {
      EXPECT_FALSE(quests->IsAvailable(u"temple")) << "the temple waits beyond the bridges";
    } else if (chain[i] == u"repair_bridge") {
      EXPECT_FALSE(quests->IsAvailable(u"broken_bridge")) << "mended, the broken bridge closes";
      besideTheRoad = 1;
    }
  }
  // The latest location comes first in the list.
  EXPECT_EQ(quests->AvailableQuests().front()->id, chain.back());
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace glyphrun
