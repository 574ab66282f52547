// Elite sections in a small run: how many a run holds by star level, the spread of the roll
// over the valid sections, the boost of the section's foes, the Hamartia path's three tracked
// elites and their report, the location lists of modifiers, and bad elite data.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "abilities/AbilityTrace.h"
#include "abilities/EliteEncounter.h"
#include "abilities/EliteModifierBase.h"
#include "actors/ActorComponents.h"
#include "actors/Enemy.h"
#include "actors/StatModController.h"
#include "events/EventController.h"
#include "events/controllers/HamartiaEventController.h"
#include "game/level/LevelFixture.h"

namespace glyphrun {
namespace {

using testing_support::LevelFixture;

// Counts the foes it is applied to, in order.
class RecordingModifier : public EliteModifierBase {
 public:
  // Carries over the id alone matters here; title and description are fixed fillers.
  explicit RecordingModifier(std::u16string modifierId)
      : EliteModifierBase(std::move(modifierId), u"title", u"description") {}
  // Only notes the character and changes nothing on it, so boosts seen on a recorded foe come from
  // the encounter and not from its modifier. The pointers are not owned.
  void Apply(Character& character) override { applied.push_back(&character); }
  std::vector<Character*> applied;
};

// Next(a, b) gives the scripted values in turn (a when the script is empty) and records its bounds.
class ScriptedRandom : public engine::IRandom {
 public:
  explicit ScriptedRandom(std::deque<int> values) : values_(std::move(values)) {}
  int Next() override { return 0; }
  // Goes through the two-bound form, so a one-bound draw is recorded too, as 0 to its maximum.
  int Next(int maxExclusive) override { return Next(0, maxExclusive); }
  // The bounds are noted before the script is read, so draws past its end count as well. A
  // scripted value is returned as it is, without a check against the bounds, so the script has to
  // fit them.
  int Next(int minInclusive, int maxExclusive) override {
    bounds.emplace_back(minInclusive, maxExclusive);
    if (values_.empty()) return minInclusive;
    const int v = values_.front();
    values_.pop_front();
    return v;
  }
  double NextDouble() override { return 0.5; }
  void NextBytes(std::span<std::uint8_t>) override {}
  std::vector<std::pair<int, int>> bounds;

 private:
  std::deque<int> values_;
};

class HamartiaOn : public EventController {
 public:
  // Answers for one id only; other events stay off.
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view id) const override {
    return id == u"hamartia";
  }
};

// Makes every quest count as strong, so the tests can use any quest id on the Hamartia path.
class StrongEverywhere : public HamartiaEventController {
 public:
  [[nodiscard]] bool IsStrongQuest(std::u16string_view) const override { return true; }
};

class EliteEncounterTest : public LevelFixture {
 protected:
  // `replacement` is shared by the whole process. It is cleared before the base tears down, so the
  // next test starts without it.
  void TearDown() override {
    HamartiaEventController::replacement = nullptr;
    LevelFixture::TearDown();
  }
  void SetUp() override {
    LevelFixture::SetUp();
    RegisterActorComponents();
    // The shipped stability buff and the modifiers' own templates.
    UseShippedAssetsFirst();
    // No hitpoints per level, so a Tough has 10 hitpoints at any level and a boost can be checked
    // as an exact number.
    WriteAsset("Foes/Tough", "{type:Enemy,id:tough,glyph:t,hitpoints:10,hitpointsPerLevel:0,maxArmor:3}");
  }

  // Asks the level each time, so a call after StartRun() reaches the encounter of the current run.
  EliteEncounter& elites() { return level->eliteEncounter(); }

  // Replaces the modifiers chosen at the reset with recording ones.
  std::vector<RecordingModifier*> RecordModifiers() {
    std::vector<RecordingModifier*> out;
    for (auto& m : elites().preloadedModifiers) {
      auto made = std::make_unique<RecordingModifier>(m ? m->id : u"none");
      out.push_back(made.get());
      m = std::move(made);
    }
    return out;
  }

  // The foes of the level whose tags hold "elite".
  int CountElites() const {
    int n = 0;
    for (const auto& e : level->enemies) n += e && e->HasTag(u"elite") ? 1 : 0;
    return n;
  }

  // A character without a controller has had no modifier put on, so the answer is false.
  static bool HasStability(const Character& c) {
    const StatModController* controller = c.statModController.get();
    return controller && controller->statModifierDict.contains(u"stability");
  }

  // Sets both halves of the condition: the running event and the strong quest. It has to come
  // before StartRun(), which already decides on elites. The controller is static because
  // `replacement` keeps a bare pointer to it until TearDown().
  void TurnHamartiaOn() {
    engine::World::Get().CreateGameObject("Events")->AddComponent<HamartiaOn>();
    static StrongEverywhere strong;
    HamartiaEventController::replacement = &strong;
  }
};

// Five sections: the first two never elite, the third and fourth allowed, the fifth not.
std::string FiveSections(int level, int encounters) {
  // Counted from 0, sections 2 and 3 allow elites and hold two foes each. The first two are plain
  // because the start of a run spawns them at once, which leaves time to swap the modifiers.
  return "{id:q,level:" + std::to_string(level) +
         ",walkLimitTop:8,walkLimitBot:13,eliteIds:[t],eliteEncounters:" + std::to_string(encounters) +
         ",encounters:[{id:t,prefab:Foes/Tough}],sections:["
         "{rndCount:1,rndIds:[t],maxX:10},{rndCount:1,rndIds:[t],maxX:10},"
         "{allowElite:True,rndCount:2,rndIds:[t],maxX:10},{allowElite:True,rndCount:2,rndIds:[t],maxX:10},"
         "{rndCount:1,rndIds:[t],maxX:10}]}";
}

TEST_F(EliteEncounterTest, FromStarSixteenBothOfTwoValidSectionsTakeTheTwoEncounters) {
  // Level 15 is just below the limit: nothing is prepared, although two sections allow elites and
  // two encounters are asked for.
  StartRun(MakeQuest(FiveSections(15, 2)));
  EXPECT_EQ(elites().eliteEncountersRemaining, 0);
  EXPECT_TRUE(elites().preloadedModifiers.empty());
  for (int i = 0; i < 4; ++i) level->NextSection();
  EXPECT_EQ(CountElites(), 0) << "a level-15 quest outside the event has none";

  StartRun(MakeQuest(FiveSections(16, 2)));
  EXPECT_EQ(elites().eliteEncountersRemaining, 2);
  // Two encounters over two valid sections leave no chance in the roll, so the test needs no
  // scripted draws.
  EXPECT_EQ(elites().eliteValidSections, 2);
  ASSERT_EQ(elites().preloadedModifiers.size(), 2u);
  const std::vector<RecordingModifier*> mods = RecordModifiers();
  // Copied now, because the sections take the modifiers out of the prepared list as they spawn.
  const std::vector<std::u16string> ids{mods[0]->id, mods[1]->id};
  std::vector<std::string> trace;
  // The sink is shared and refers to a local vector, so it is emptied again as soon as the two
  // sections have spawned.
  AbilityTrace::sink = [&trace](const std::string& line) { trace.push_back(line); };
  level->NextSection();  // spawns section 2
  // Section 2 has spawned with its elites, but the hero is still in section 1, and these three
  // calls answer for the section he is in.
  EXPECT_FALSE(elites().IsElite());
  EXPECT_EQ(elites().GetModifierId(), u"");
  EXPECT_EQ(elites().GetModifier(), nullptr);
  level->NextSection();  // enters 2, spawns 3
  AbilityTrace::sink = {};
  EXPECT_TRUE(elites().IsElite());
  EXPECT_EQ(elites().GetModifierId(), ids[0]);
  // Sections are listed when they spawn, so 3 is here already although the hero has only entered
  // 2.
  EXPECT_EQ(elites().eliteSectionIndexes, (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(trace, (std::vector<std::string>{"elite 2 " + engine::Utf16ToUtf8(ids[0]),
                                             "elite 3 " + engine::Utf16ToUtf8(ids[1])}));
  EXPECT_EQ(CountElites(), 4);
  for (RecordingModifier* m : mods) {
    ASSERT_EQ(m->applied.size(), 2u) << "each encounter's modifier goes on its own two foes";
    for (Character* c : m->applied) {
      // Four times the template: 10 hitpoints become 40 and 3 armor becomes 12. Maximum and
      // default are raised along with the current value.
      EXPECT_EQ(c->Hitpoints(), 40);
      EXPECT_EQ(c->MaxHitpoints, 40);
      EXPECT_EQ(c->DefaultHitpoints, 40);
      EXPECT_FLOAT_EQ(c->MaxArmor, 12);
      EXPECT_FLOAT_EQ(c->DefaultMaxArmor, 12);
      EXPECT_FLOAT_EQ(c->Armor, 12);
      EXPECT_TRUE(HasStability(*c));
    }
  }
  // Enters section 3, whose modifier is the second one prepared.
  level->NextSection();
  EXPECT_EQ(elites().GetModifierId(), ids[1]);
  // Enters section 4, which allows no elites.
  level->NextSection();
  EXPECT_FALSE(elites().IsElite());
  // The message after << is only evaluated when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EliteEncounterTest, TheFirstSectionIsNotCountedYetTakesTheRollWhenItAllowsElites) {
  StartRun(MakeQuest(
      "{id:q,level:16,walkLimitTop:8,walkLimitBot:13,eliteIds:[t],eliteEncounters:1,encounters:[{id:t,prefab:"
      "Foes/"
      "Tough}],sections:[{allowElite:True,rndCount:1,rndIds:[t],maxX:10},{allowElite:True,rndCount:1,rndIds:"
      "[t],maxX:10}]}"));
  EXPECT_EQ(elites().eliteSectionIndexes, (std::vector<int32_t>{0}))
      << "one valid section, one encounter: certain";
  // The count of valid sections was 1, for the second section alone. The first section used it up
  // with its roll, which leaves 0 and an ordinary second section.
  EXPECT_EQ(elites().eliteValidSections, 0);
  EXPECT_EQ(CountElites(), 1);
}

TEST_F(EliteEncounterTest, OneEncounterOverThreeValidSectionsIsAThirdThenAHalfThenCertain) {
  StartRun(MakeQuest(FiveSections(16, 1)));
  const auto allowed = Data::QuestSection::FromString(u"{allowElite:True}");
  const auto plain = Data::QuestSection::FromString(u"{}");
  struct Case {
    std::deque<int> draws;
    int eliteAt;  // which of the three allowed sections
  };
  // A section is elite when the draw is below the encounters left, here 1. Draws of 2 and 1 fail
  // for the first two sections; the third then gets 0 from the empty script, the only value its
  // bounds allow.
  for (const Case& c : {Case{{0}, 0}, Case{{1, 0}, 1}, Case{{2, 1}, 2}}) {
    auto random = std::make_unique<ScriptedRandom>(c.draws);
    // Kept to read the bounds later, since the next line hands the ownership to the level.
    ScriptedRandom* rng = random.get();
    Level::SetRNG(std::move(random));
    EliteEncounter& e = elites();
    // Each case starts from the same state, set by hand: one encounter left, three valid sections
    // and one modifier ready.
    e.eliteSectionIndexes.clear();
    e.modifiers.clear();
    e.eliteCharacters.clear();
    e.preloadedModifiers.clear();
    e.preloadedModifiers.push_back(std::make_unique<RecordingModifier>(u"m"));
    e.eliteEncountersRemaining = 1;
    e.eliteValidSections = 3;
    int made = -1;
    for (int s = 0; s < 3; ++s) {
      Level::CharacterList work;
      // A section without allowElite between them neither rolls nor counts.
      e.TryElite_Green(plain, work);
      // A section was made elite exactly when the list of indexes grew, so its size is compared
      // around the call.
      const size_t before = e.eliteSectionIndexes.size();
      e.TryElite_Green(allowed, work);
      if (e.eliteSectionIndexes.size() > before) made = s;
    }
    EXPECT_EQ(made, c.eliteAt);
    std::vector<std::pair<int, int>> expected;
    // The upper bound falls with each valid section passed: elite at the third gives (0, 3), (0,
    // 2), (0, 1).
    for (int s = 0; s <= c.eliteAt; ++s) expected.emplace_back(0, 3 - s);
    EXPECT_EQ(rng->bounds, expected) << "no roll once the encounter is placed";
    // Counting stops with the placement as well: elite at the first section leaves 2, not 0.
    EXPECT_EQ(e.eliteValidSections, 3 - (c.eliteAt + 1));
  }
}

TEST_F(EliteEncounterTest, HamartiaPlacesThreeTrackedElitesInTheSectionsBandAndReportsTheirEnd) {
  // Before any StartRun(), as the reset already asks whether the event is on.
  TurnHamartiaOn();
  WriteAsset("Foes/Grunt", "{type:Enemy,id:grunt,glyph:g,money:3}");
  // Counts over all six seeds, so before the deaths of a round it stands at seed - 1.
  int cleared = 0;
  const auto sub = EliteEncounter::OnEliteEncounterCleared.SubscribeScoped([&cleared] { ++cleared; });
  const std::string quest =
      "{id:q,level:10,walkLimitTop:8,walkLimitBot:13,eliteIds:[t],encounters:[{id:t,prefab:Foes/Tough},"
      "{id:g,prefab:Foes/"
      "Grunt}],sections:[{},{rndCount:2,rndIds:[g],maxX:5},{rndCount:2,rndIds:[g],maxX:5}]}";
  // Several seeds, since positions and levels are drawn; the checks below are ranges that must
  // hold for each.
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    StartRun(MakeQuest(quest), seed);
    // The reset spawned the second section already: the encounter is set up again for a third.
    EliteEncounter& e = elites();
    // The reset may have left tracked elites of its own here, which would keep the three below
    // from being the whole set.
    e.eliteDictionary.clear();
    e.preloadedModifiers.clear();
    e.preloadedModifiers.push_back(std::make_unique<RecordingModifier>(u"m"));
    e.eliteEncountersRemaining = 1;
    e.eliteValidSections = 1;  // the next section is certain
    const auto section = Data::QuestSection::FromString(u"{minX:20,maxX:26,rndCount:2,rndIds:[g]}");
    Level::CharacterList work;
    ASSERT_TRUE(elites().TryElite_Hamartia(section, 100, 9, 12, work));
    // Three elites although the section asks for two random foes, and all are of the quest's
    // eliteIds, not the section's own kind.
    ASSERT_EQ(work.size(), 3u);
    for (const auto& h : work) {
      EXPECT_EQ(h->id, u"tough");
      EXPECT_TRUE(h->HasTag(u"elite"));
      // The section's minX 20 and maxX 26 are added to the start at 100, upper end excluded. The
      // row lies in the band 9 to 12 in the same way.
      EXPECT_GE(h->PositionX, 120);
      EXPECT_LT(h->PositionX, 126);
      EXPECT_GE(h->PositionZ, 9);
      EXPECT_LT(h->PositionZ, 12);
      EXPECT_GE(h->level, 10 + 3 - 5);
      EXPECT_LE(h->level, 10 + 5 - 5);
    }
    ASSERT_EQ(elites().eliteDictionary.size(), 3u);
    for (size_t i = 0; i < work.size(); ++i) {
      // Checked before each death, so the first and the second must not have reported the
      // encounter as cleared.
      EXPECT_EQ(cleared, static_cast<int>(seed) - 1);
      work[i]->Die(Character::DeathReason::DamageTaken);
    }
    EXPECT_EQ(cleared, static_cast<int>(seed)) << "once, when the third dies";
    // Each death takes its elite out, and the report comes as the last one leaves.
    EXPECT_TRUE(elites().eliteDictionary.empty());
  }

  // Through the level: the elites stand in for the random foes; a fixed entry still comes.
  StartRun(MakeQuest(
      "{id:q,level:10,walkLimitTop:8,walkLimitBot:13,eliteIds:[t],encounters:[{id:t,prefab:Foes/Tough},"
      "{id:g,prefab:Foes/"
      "Grunt}],sections:[{},{allowElite:True,rndCount:2,rndIds:[g],maxX:5,fixed:[{prefab:Foes/"
      "Grunt,x:3}]}]}"));
  // Three elites and the one fixed Grunt make 4 foes; with the two random ones as well there would
  // be 6.
  EXPECT_EQ(CountElites(), 3);
  EXPECT_EQ(level->enemies.size(), 4u);

  // A quest below level 4 never takes the path.
  StartRun(MakeQuest(
      "{id:q,level:3,walkLimitTop:8,walkLimitBot:13,eliteIds:[t],encounters:[{id:t,prefab:Foes/Tough},"
      "{id:g,prefab:Foes/Grunt}],sections:[{},{rndCount:2,rndIds:[g],maxX:5}]}"));
  EXPECT_EQ(CountElites(), 0);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(EliteEncounterTest, OrdinaryElitesAreBoostedButNotTracked) {
  int cleared = 0;
  const auto sub = EliteEncounter::OnEliteEncounterCleared.SubscribeScoped([&cleared] { ++cleared; });
  StartRun(MakeQuest(FiveSections(16, 2)));
  // Recording modifiers change nothing, so the deaths below have no side effects from a real one.
  RecordModifiers();
  level->NextSection();
  level->NextSection();
  ASSERT_EQ(CountElites(), 4);
  // Only the Hamartia path fills this, and the report depends on it, so killing all four raises
  // nothing.
  EXPECT_TRUE(elites().eliteDictionary.empty());
  for (const auto& e : level->enemies) {
    if (e && e->HasTag(u"elite")) e->Die(Character::DeathReason::DamageTaken);
  }
  EXPECT_EQ(cleared, 0);
}

TEST_F(EliteEncounterTest, BadHamartiaDataIsLoggedWithItsIdAndThatEliteIsSkipped) {
  TurnHamartiaOn();
  struct Case {
    const char* eliteIds;
    const char* logged;
  };
  // Three ways to fail: an id missing from the quest's encounters, an empty list, and an encounter
  // whose prefab does not exist.
  for (const Case& c : {Case{"[ghost]", "ghost"}, Case{"[]", "lists no eliteIds"}, Case{"[void]", "void"}}) {
    // Emptied before the run starts, because the second section spawns, and logs, within
    // StartRun().
    errors.clear();
    StartRun(MakeQuest(std::string("{id:q,level:10,walkLimitTop:8,walkLimitBot:13,eliteIds:") + c.eliteIds +
                       ",encounters:[{id:void,prefab:Foes/Nowhere}],sections:[{},{rndCount:1,maxX:5}]}"));
    EXPECT_EQ(CountElites(), 0) << c.eliteIds;
    // Section 1 does not carry allowElite: on the Hamartia path it is taken all the same. A failed
    // spawn does not undo the choice.
    EXPECT_EQ(elites().eliteSectionIndexes, (std::vector<int32_t>{1}))
        << "the section is elite, without foes";
    // Three elites are tried and each logs its own failure, so one bad entry does not stop the
    // others.
    int mentions = 0;
    for (const std::string& e : errors) mentions += e.find(c.logged) != std::string::npos ? 1 : 0;
    EXPECT_GE(mentions, 3) << c.eliteIds << ": one report per skipped elite";
  }
}

TEST_F(EliteEncounterTest, EachLocationDrawsFromItsOwnListOfModifiers) {
  struct Case {
    const char16_t* quest;
    size_t length;
    const char16_t* last;
  };
  // The place without a list of its own gets the 10 common modifiers; the named ones have 12 or 13
  // and end with one of their own.
  for (const Case& c : {Case{u"elsewhere", 10, u"blessed"}, Case{u"virovova_valley", 12, u"spawn_wasp"},
                        Case{u"caustic_caves", 12, u"spawn_spider"}, Case{u"fungus_forest", 12, u"titan"},
                        Case{u"undead_crypt", 12, u"immortal"}, Case{u"bronze_mine", 12, u"lucky"},
                        Case{u"icy_ridge", 13, u"spawn_pillar"}, Case{u"temple", 12, u"false_god"}}) {
    const auto ids = EliteEncounter::ModifierIds(c.quest);
    ASSERT_EQ(ids.size(), c.length) << engine::Utf16ToUtf8(c.quest);
    EXPECT_EQ(ids.front(), u"plated");
    EXPECT_EQ(ids.back(), c.last);
    // Of these places only virovova_valley goes without "mundane".
    const bool mundane = std::find(ids.begin(), ids.end(), u"mundane") != ids.end();
    EXPECT_EQ(mundane, std::u16string_view(c.quest) != u"virovova_valley");

    // The script draws the last index, length - 1, which reaches the entry that differs between
    // places.
    auto random = std::make_unique<ScriptedRandom>(std::deque<int>{static_cast<int>(c.length) - 1});
    ScriptedRandom* rng = random.get();
    Level::SetRNG(std::move(random));
    // Only the id is set, as the choice of the list rests on it.
    Data::Quest quest;
    quest.id = c.quest;
    const std::unique_ptr<EliteModifierBase> made = EliteEncounter::SelectModifier(quest);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->id, c.last);
    // Exactly one draw, with the full length as excluded upper bound, so every entry can come up
    // and none past the end.
    EXPECT_EQ(rng->bounds, (std::vector<std::pair<int, int>>{{0, static_cast<int>(c.length)}}));
  }
}

TEST_F(EliteEncounterTest, SafeGateCustomNestedOrUnlistedRunsHoldNoElites) {
  // The same quest without these changes prepares two encounters, so each change alone must bring
  // that to 0.
  for (const char* extra : {"safe:True,", "isGate:True,", ""}) {
    std::string text = FiveSections(16, 2);
    // Position 1 is just after the opening brace. The empty case inserts nothing and instead cuts
    // out the 13 characters of "eliteIds:[t],".
    text.insert(1, extra);
    if (std::string(extra).empty()) text.replace(text.find("eliteIds:[t],"), 13, "");
    StartRun(MakeQuest(text));
    EXPECT_EQ(elites().eliteEncountersRemaining, 0) << extra;
  }
}

}  // namespace
}  // namespace glyphrun
