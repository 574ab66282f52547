// The double boss, epic-quest, equipment and high-difficulty events: every table registered in
// row order under its save ids, the settings that single rows carry, the blade event's epilogue
// made once, the foe book given once, and the epic-quest restrictions.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../EventsFixture.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/Text.h"
#include "events/controllers/Anniversary2024EventController.h"
#include "events/controllers/BladeOfGodReheatController.h"
#include "events/controllers/HeadOverHeelsEventController.h"
#include "events/controllers/MaskReheatEventController.h"
#include "events/controllers/ObjectiveTableTexts.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun {
namespace {

// Pins down what the event controllers register and how four of them behave once built. Tests
// fetch a controller by event id, and the registry is built on the first fetch unless a test has
// already built it. The two table tests walk one shared map of expected ids, the first for order
// and count, the second for the settings on single rows. The remaining tests put a quest board or
// an inventory into the world, then call a controller and read back counters, logged errors and
// restriction answers. Objectives are reachable both as an ordered list and by save id, and the
// tests depend on the two agreeing.
class EventTablesTest : public EventsFixture {
 protected:
  // Reads the ordered list and not the dictionary, so comparing the result with an expected vector
  // checks the row order as well as the set of ids.
  static std::vector<std::u16string> Ids(const BaseEventController2& c) {
    std::vector<std::u16string> ids;
    for (const auto& o : c.objectives.allObjectives) ids.push_back(o->id);
    return ids;
  }
  // Builds the registry on demand with two empty arguments, so a test that needs no special setup
  // can start with a lookup. Later calls in the same test reuse that registry and see whatever
  // state the controllers have gathered since.
  BaseEventController2& Controller(std::u16string_view id) {
    if (!registry) Build({}, {});
    BaseEventController2* c = registry->GetEventController(id);
    EXPECT_NE(c, nullptr) << engine::Utf16ToUtf8(id);
    return *c;
  }
  // Takes the full save id, trailing plus signs included: "kill_foe" and "kill_foe+" in
  // xyloalgia_2x are two different rows with their own settings. The lookup uses at(), so asking
  // for an id does not add it to the dictionary.
  const EventObjectiveBase& At(std::u16string_view event, std::u16string_view id) {
    return *Controller(event).objectives.dictObjectives.at(std::u16string(id));
  }
  // A board that knows the epilogue quest, without a script machine: every build ends at once.
  CustomQuestsController& BoardWithEpilogue() {
    // Another test may have left the script bindings' maker in place.
    const auto maker = std::exchange(CustomQuestsController::makeScripts, nullptr);
    // AddComponent runs while makeScripts is null, and the previous maker goes back on the next
    // line. The factory is static, so leaving it null would change how boards behave in later
    // tests of the same process.
    auto* board = engine::World::Get().CreateGameObject("Board")->AddComponent<CustomQuestsController>();
    CustomQuestsController::makeScripts = maker;
    // The definition is parsed from the same brace notation the tests use for quests elsewhere,
    // and it is marked as not enabled. The epilogue is still made from it in the test below, so
    // being disabled does not stop ShowEpilogue.
    auto def = std::make_shared<Data::CustomQuest>(
        Data::CustomQuest::FromString(u"{id:epic_titanic_accord_event_end,isEnabled:False}"));
    // The list and the index by id hold the same shared object. Filling just one of them would
    // leave a board whose two views of its quests disagree.
    board->questDefinitions.push_back(def);
    board->questDefinitionsById[u"epic_titanic_accord_event_end"] = def;
    return *board;
  }
};

// Each table's ids in row order; a second row of one class carries one more "+" than the first.
const std::map<std::u16string, std::vector<std::u16string>>& ExpectedIds() {
  // clang-format off
  static const std::map<std::u16string, std::vector<std::u16string>> ids = {
      {u"bolesh_2x", {u"find_torch", u"clear_caves_with_torch", u"sightstone_foe", u"mask_debuff_bosses", u"enemy_drop_element_rune", u"buy_treasure", u"enemy_drop_resource", u"complete_daily", u"complete_quest", u"craft_element", u"debuff_damage_debuff_bosses", u"debuff_chill_debuff_foes", u"kill_foe_type", u"kill_invading_foe", u"kill_foe", u"element_dmg", u"element_item_clears", u"open_treasure", u"perfect_run", u"complete_rem5", u"prevent_poison", u"unmake_foes", u"get_zida_rader", u"killboss+cosmetic", u"script_ability", u"complete_locations_level", u"kill_invading_foe+", u"defeat_with_debuff", u"killboss+cosmetic+", u"script_ability+"}},
      {u"guardian_2x", {u"armor_damage", u"craft_type", u"kill_foe", u"complete_daily", u"kill_foe_type", u"use_shield", u"stun_foes", u"kill_invading_foe", u"element_dmg", u"get_zida_rader", u"open_treasure", u"killboss+cosmetic", u"perfect_run", u"defeat_foe_item", u"killfoe+cosmetic", u"heal", u"defeat_with_buff", u"element_item_clears", u"debuff_armor_fatigue_debuff_bosses", u"unmake_foes", u"open_treasure+", u"complete_quest", u"debuff_chill_debuff_foes", u"enemy_drop_element_rune", u"drink_potion", u"collect_resource"}},
      {u"nagaraja_2x", {u"buy_treasure", u"element_debuff_foes", u"kill_foe", u"kill_foe_type", u"complete_quest", u"element_dmg", u"item_clears_location", u"open_treasure", u"enemy_drop_element_rune", u"sightstone_foe", u"mask_debuff_bosses", u"prevent_poison", u"get_zida_rader", u"kill_invading_foe", u"script_ability", u"perfect_run", u"complete_daily", u"craft_element", u"item_clears_location+", u"killboss+cosmetic", u"kill_foe_type+", u"ability_dmg", u"heal", u"element_item_clears"}},
      {u"xyloalgia_2x", {u"kill_foe", u"vampiric_weapon_hit_with_buff", u"buy_treasure", u"craft_element", u"kill_foe+", u"open_treasure", u"enemy_drop_resource", u"drink_potion", u"get_zida_rader", u"complete_quest", u"element_dmg", u"perfect_run", u"kill_foe_type", u"collect_resource", u"complete_locations_level", u"kill_invading_foe", u"complete_daily", u"open_treasure+", u"element_item_clears", u"heal", u"sightstone_foe", u"element_dmg+"}},
      {u"BFG_reheat", {u"kill_foe", u"enemy_drop_element_rune", u"open_treasure", u"tag_dmg", u"unmake_foes", u"craft_element", u"element_item_clears", u"open_treasure+", u"heal", u"kill_invading_foe", u"kill_foe_type", u"ability_dmg", u"element_item_clears+", u"lucky_crit_weapon_hit_with_buff", u"defeat_foe_item", u"get_zida_rader", u"script_ability", u"perfect_run", u"killfoe+cosmetic", u"complete_daily", u"defeat_with_buff", u"weapon_dmg", u"complete_quest", u"sightstone_foe", u"sightstone_foe+"}},
      {u"mask_reheat", {u"visit_count_item", u"item_clears", u"ability_dmg", u"enemy_drop_element_rune", u"kill_foe_type", u"craft_element", u"element_item_clears", u"killboss+cosmetic", u"element_debuff_foes", u"prevent_poison", u"defeat_with_buff", u"script_ability", u"mask_debuff_bosses", u"element_dmg", u"open_treasure", u"kill_invading_foe", u"berserk_weapon_hit_with_buff", u"complete_daily", u"sightstone_foe", u"kill_foe", u"kill_foe_type+", u"perfect_run", u"item_clears_location", u"open_treasure+", u"visit+cosmetic"}},
      {u"hoh", {u"stun_foes", u"item_clears", u"skull_game", u"kill_foe_type", u"kill_foe", u"complete_quest", u"craft_element", u"stun_bosses", u"open_treasure", u"weapon_dmg", u"get_zida_rader", u"killboss+cosmetic", u"ability_dmg", u"killboss+cosmetic+", u"ability_dmg+", u"complete_rem5", u"killboss+cosmetic++", u"script_ability", u"complete_daily"}},
      {u"anniversary2024", {u"kill_foe_type", u"sightstone_mysterious_foe", u"open_treasure", u"perfect_run", u"enemy_drop_element_rune", u"craft_element", u"prevent_poison", u"sightstone_mysterious_foe+", u"collect_resource", u"open_treasure+", u"perfect_run+", u"enemy_drop_element_rune+", u"craft_element+", u"sightstone_mysterious_foe++", u"complete_quest", u"kill_foe_type+", u"collect_resource+", u"element_item_clears", u"sightstone_mysterious_foe+++", u"debuff_chill_debuff_foes", u"element_dmg", u"kill_invading_foe", u"open_treasure++", u"sightstone_mysterious_foe++++", u"kill_foe_type++", u"element_debuff_foes", u"perfect_run++", u"drink_potion", u"damage_foe", u"collect_resource++", u"lucky_crit_weapon_hit_with_buff", u"get_zida_rader", u"killfoe+cosmetic", u"visit+cosmetic", u"script_ability"}},
      {u"burnout", {u"sightstone_foe", u"enemy_drop_element_rune", u"weapon_dmg", u"debuff_chill_debuff_foes", u"craft_element", u"armor_damage", u"kill_foe_type", u"strength_weapon_hit_with_buff", u"complete_locations_level", u"kill_invading_foe", u"drink_potion", u"element_dmg", u"element_item_clears", u"perfect_run", u"complete_quest", u"complete_rem5", u"open_treasure", u"use_shield", u"get_zida_rader", u"script_ability", u"stun_foes", u"sightstone_foe+", u"kill_foe", u"item_clears", u"enemy_drop_resource", u"element_item_clears+", u"defeat_with_buff"}},
      {u"crossbonanza", {u"craft_type", u"weapon_dmg", u"complete_daily", u"kill_foe_type", u"enemy_drop_resource", u"drink_potion", u"open_treasure", u"get_zida_rader", u"killboss+cosmetic", u"defeat_foe_item", u"lucky_crit_weapon_hit_with_buff", u"craft_type+", u"weapon_dmg+", u"buy_treasure", u"killfoe+cosmetic", u"perfect_run", u"damage_foe", u"element_item_clears", u"vampiric_weapon_hit_with_buff", u"kill_foe_type+", u"kill_invading_foe", u"craft_type++", u"pierce_foes", u"pushback_foes", u"kill_foe_type++", u"weapon_dmg++", u"berserk_weapon_hit_with_buff", u"complete_daily+", u"open_treasure+", u"item_clears", u"kill_foe", u"element_dmg_specific_weapon", u"element_dmg_specific_weapon+", u"element_dmg_specific_weapon++", u"element_dmg_specific_weapon+++", u"element_dmg_specific_weapon++++"}},
      {u"crusader", {u"craft_type", u"get_zida_rader", u"complete_daily", u"script_ability", u"kill_foe_type", u"enemy_drop_resource", u"drink_potion", u"use_shield", u"element_dmg", u"perfect_run", u"open_treasure", u"craft_type+", u"stun_bosses", u"buy_treasure", u"element_dmg+", u"kill_foe", u"item_clears", u"heal", u"kill_invading_foe", u"sanctity_weapon_hit_with_buff", u"perfect_run+", u"killboss+cosmetic", u"kill_foe+", u"open_treasure+", u"killfoe+cosmetic", u"kill_invading_foe+", u"pure_weapon_hit_with_buff", u"craft_type++", u"element_debuff_foes", u"enemy_drop_resource+", u"kill_foe_type+"}},
      {u"towering", {u"craft_type", u"kill_foe", u"complete_daily", u"use_shield", u"unmake_foes", u"normal_armor_damage", u"perfect_run", u"element_dmg", u"drink_potion", u"open_treasure", u"kill_foe_type", u"element_item_clears", u"killboss+cosmetic", u"kill_foe_type+", u"stun_bosses", u"debuff_armor_fatigue_debuff_bosses", u"perfect_run+", u"heal", u"item_clears", u"defeat_with_buff", u"buy_treasure", u"kill_invading_foe", u"collect_resource", u"open_treasure+", u"stun_bosses+"}},
      {u"green_part1", {u"defeat_foe_item", u"kill_foe_type", u"defeat_foe_item+", u"perfect_run_difficulty", u"buff_damage_weapon_hit_with_buff", u"open_treasure", u"huge_dmg_hits", u"stun_foes", u"defeat_foe_item++", u"prevent_poison", u"debuff_duration_damage_weapon_hit_with_buff", u"element_dmg", u"open_treasure+", u"defeat_foe_item+++", u"kill_foe_type+", u"perfect_run_difficulty+", u"perfect_run_difficulty++", u"kill_foe_type++", u"defeat_with_buff", u"defeat_foe_item++++", u"stun_foes+", u"heal", u"defeat_foe_item+++++", u"puff_debuff_damage_weapon_hit_with_buff", u"kill_foe_type+++", u"defeat_foe_item++++++", u"element_dmg+", u"perfect_run_difficulty+++", u"unstable_debuff_foes", u"ability_dmg", u"defeat_foe_item+++++++", u"open_treasure++", u"ability_dmg+"}},
      {u"green_part2", {u"defeat_foe_item", u"use_shield", u"kill_foe_type", u"perfect_run_difficulty", u"ignition_debuff_foes", u"defeat_foe_item+", u"defeat_with_buff", u"normal_armor_damage", u"debuff_chill_debuff_foes", u"defeat_foe_item++", u"heal", u"kill_foe_type+", u"open_treasure", u"defeat_foe_item+++", u"perfect_run_difficulty+", u"berserk_weapon_hit_with_buff", u"defeat_foe_item++++", u"script_ability", u"drink_potion", u"perfect_run_difficulty++", u"element_dmg", u"ability_dmg", u"defeat_foe_item+++++", u"low_health_finish", u"element_dmg+", u"open_treasure+", u"damage_foe", u"huge_dmg_hits", u"debuff_chill_debuff_bosses", u"lucky_crit_weapon_hit_with_buff", u"defeat_foe_item++++++"}},
  };
  // clang-format on
  return ids;
}

// Compares each table with its expected ids, then checks the classes that repeat within a table. A
// save id depends on how many rows of the same class come before it, so moving one repeated row
// past another swaps the ids that existing saves refer to.
TEST_F(EventTablesTest, EveryTableRegistersItsRowsInOrderUnderTheirSaveIds) {
  // The sizes are written out a second time, apart from the id lists. A row removed by mistake
  // from both a table and its expected list would still pass the list comparison, but not this
  // count.
  const std::map<std::u16string, size_t> counts = {
      {u"bolesh_2x", 30},   {u"guardian_2x", 26},  {u"nagaraja_2x", 24}, {u"xyloalgia_2x", 22},
      {u"BFG_reheat", 25},  {u"mask_reheat", 25},  {u"hoh", 19},         {u"anniversary2024", 35},
      {u"burnout", 27},     {u"crossbonanza", 36}, {u"crusader", 31},    {u"towering", 25},
      {u"green_part1", 33}, {u"green_part2", 31}};
  // Equal sizes, together with counts.at(event) finding an entry for each event in the loop, mean
  // that both maps hold the same fourteen events. An event added to one map alone stops the test
  // here.
  ASSERT_EQ(ExpectedIds().size(), counts.size());
  for (const auto& [event, expected] : ExpectedIds()) {
    const BaseEventController2& c = Controller(event);
    // The whole vector is compared, so a missing row, an extra row and two swapped rows all fail,
    // and the message names the event.
    EXPECT_EQ(Ids(c), expected) << engine::Utf16ToUtf8(event);
    EXPECT_EQ(c.objectives.allObjectives.size(), counts.at(event)) << engine::Utf16ToUtf8(event);
    // Two rows under one id would share a dictionary key while still being two entries in the
    // list. If bolesh_2x registered its second script_ability without the plus, the list would
    // hold 30 rows and the dictionary 29.
    EXPECT_EQ(c.objectives.dictObjectives.size(), c.objectives.allObjectives.size())
        << engine::Utf16ToUtf8(event);
  }
  // The repeated classes the tables are known by, each with zero to n "+".
  const auto run = [](std::u16string id, int n) {
    std::vector<std::u16string> ids;
    // The plus is appended after the push, so the first id stays bare. With n = 3 and "x" the
    // result is "x", "x+", "x++"; with n = 0 it is empty.
    for (int i = 0; i < n; ++i, id += u'+') ids.push_back(id);
    return ids;
  };
  // Picks one class's rows out of a table, in table order and across any rows in between. In
  // burnout it joins row 1, "sightstone_foe", with row 22, "sightstone_foe+".
  const auto having = [&](std::u16string_view event, std::u16string_view prefix) {
    std::vector<std::u16string> ids;
    // An id matches when nothing but plus signs follows the prefix. For "kill_foe" that accepts
    // "kill_foe" and "kill_foe+" but rejects "kill_foe_type", whose underscore is found right
    // after the prefix. An exact match leaves nothing to search, which gives npos and passes.
    for (const std::u16string& id : Ids(Controller(event)))
      if (id.starts_with(prefix) && id.find_first_not_of(u'+', prefix.size()) == std::u16string::npos)
        ids.push_back(id);
    return ids;
  };
  // Five rows run from the bare id up to four plus signs. A gap or a repeated suffix in the
  // numbering would break the comparison, even if five rows were present.
  EXPECT_EQ(having(u"crossbonanza", u"element_dmg_specific_weapon"), run(u"element_dmg_specific_weapon", 5));
  EXPECT_EQ(having(u"anniversary2024", u"sightstone_mysterious_foe"), run(u"sightstone_mysterious_foe", 5));
  // With eight rows the last id carries seven plus signs, and in green_part2 below, with seven
  // rows, it carries six. The numbering starts afresh in each table, although both parts use the
  // same class.
  EXPECT_EQ(having(u"green_part1", u"defeat_foe_item"), run(u"defeat_foe_item", 8));
  EXPECT_EQ(having(u"green_part2", u"defeat_foe_item"), run(u"defeat_foe_item", 7));
  // The plus inside "killboss+cosmetic" belongs to the class's own id. It is part of the prefix
  // here, so the second row reads "killboss+cosmetic+", and just the trailing plus marks the
  // repeat.
  for (const char16_t* pair : {u"kill_invading_foe", u"killboss+cosmetic", u"script_ability"})
    EXPECT_EQ(having(u"bolesh_2x", pair), run(pair, 2)) << engine::Utf16ToUtf8(pair);
  EXPECT_EQ(having(u"burnout", u"sightstone_foe"), run(u"sightstone_foe", 2));
  EXPECT_EQ(having(u"crusader", u"kill_invading_foe"), run(u"kill_invading_foe", 2));
}

// First sweeps all tables for rules that hold for whole groups of rows, then spot-checks single
// rows. A new row that breaks a group rule is caught without being listed here.
TEST_F(EventTablesTest, TheRowsKeepTheSettingsTheyName) {
  // One row of all the tables is kept off mobile: the nagaraja's dragon.
  for (const auto& [event, expected] : ExpectedIds()) {
    for (const auto& o : Controller(event).objectives.allObjectives) {
      // Both the event and the id are needed, because other tables also have a "killboss+cosmetic"
      // row that must stay available on mobile.
      const bool dragon = event == u"nagaraja_2x" && o->id == u"killboss+cosmetic";
      // One comparison covers both directions: it fails if the dragon is offered on mobile, and
      // equally if any other row of any table is withheld there.
      EXPECT_EQ(o->isAvailableOnMobile, !dragon)
          << engine::Utf16ToUtf8(event) << " " << engine::Utf16ToUtf8(o->id);
      // Invaders change the run, so no run time is recorded while one is active.
      if (o->id.starts_with(u"kill_invading_foe")) {
        // The prefix test above also catches the "+" repeats in bolesh_2x and crusader, so a
        // second invader row has to carry the same flag, title and note as the first.
        EXPECT_TRUE(o->isPreventingLocationStatsUpdate) << engine::Utf16ToUtf8(event);
        EXPECT_EQ(o->titleTid, u"tid_q_invadingfoe_title") << engine::Utf16ToUtf8(event);
        EXPECT_TRUE(o->extraInfo.has_value()) << engine::Utf16ToUtf8(event);
      }
      // Plain "perfect_run" rows do not start with this longer prefix and are left out. What
      // remains is seven rows: four in green_part1 and three in green_part2.
      if (o->id.starts_with(u"perfect_run_difficulty")) {
        // The expected note is made by the same helper with 16 as its argument, so this checks
        // which difficulty the row names without tying the test to the wording.
        EXPECT_EQ(o->extraInfo, ObjectiveTableTexts::DifficultyNote(16));
        EXPECT_EQ(o->maxPlayCount, 1);
      }
    }
  }
  // This row blocks the location statistics as the invader rows do, but it is no invader row, so
  // the loop above does not cover it. The note shown to the player and the flag are checked
  // together, since one without the other would mislead.
  const EventObjectiveBase& lowHealth = At(u"green_part2", u"low_health_finish");
  EXPECT_EQ(lowHealth.extraInfo, ObjectiveTableTexts::TextOf(u"tid_q_obj_mod_note_notimeupdate"));
  EXPECT_TRUE(lowHealth.isPreventingLocationStatsUpdate);
  EXPECT_EQ(At(u"bolesh_2x", u"find_torch").extraInfo,
            ObjectiveTableTexts::TextOf(u"tid_q_basic_find_torch_desc"));
  EXPECT_EQ(At(u"bolesh_2x", u"clear_caves_with_torch").rewardPoints, 2);
  EXPECT_EQ(At(u"guardian_2x", u"armor_damage").titleTid, u"tid_q_armordamage_title");
  // A class and its repeat are separate rows: the points are read from the bare kill_foe and the
  // play count from "kill_foe+". Settings belong to the row, not to the class.
  EXPECT_EQ(At(u"xyloalgia_2x", u"kill_foe").rewardPoints, 3);
  EXPECT_EQ(At(u"xyloalgia_2x", u"kill_foe+").maxPlayCount, -1);
  // Two trailing plus signs make this the third killboss row of the table; the plus in the middle
  // is not counted.
  EXPECT_EQ(At(u"hoh", u"killboss+cosmetic++").maxPlayCount, 1);
  EXPECT_EQ(At(u"green_part2", u"damage_foe").goal, 600000);
}

// Follows the epilogue from "has one" through "shown" to "ready". ShowEpilogue is what moves it
// on: it stores the quest definition and has the board make a quest, and IsEpilogueReady turns
// true once that quest is no longer loading.
TEST_F(EventTablesTest, TheEpilogueQuestIsMadeOnceAndTheRowMayEndOnceItIsBuilt) {
  CustomQuestsController& board = BoardWithEpilogue();
  BladeOfGodReheatController& blade = static_cast<BladeOfGodReheatController&>(Controller(u"BFG_reheat"));
  // HasEpilogue is already true before anything is shown, so it says that this event owns an
  // epilogue, not how far the epilogue has got.
  EXPECT_TRUE(blade.HasEpilogue());
  EXPECT_FALSE(blade.IsEpilogueReady()) << "not shown yet";
  blade.ShowEpilogue();
  // Asserted and not merely expected, because the pointer is handed to IsQuestLoading just below.
  ASSERT_NE(blade.epilogueQuestDef, nullptr);
  EXPECT_EQ(board.questCounter, 1);
  // Without a machine the build has already ended; the row must not wait for it for ever.
  EXPECT_FALSE(board.IsQuestLoading(blade.epilogueQuestDef));
  EXPECT_TRUE(blade.IsEpilogueReady());
  // Pressing again must leave both results alone: the counter stays at 1 and readiness is not
  // lost. A second quest would raise the counter to 2.
  blade.ShowEpilogue();
  EXPECT_EQ(board.questCounter, 1) << "a second press makes no second quest";
  EXPECT_TRUE(blade.IsEpilogueReady());
}

// The board here knows no definitions, so looking up the epilogue fails. The failure has to count
// as finished, or the row would wait for a quest that is not coming.
TEST_F(EventTablesTest, AMissingEpilogueIsOneErrorAndTheRowEnds) {
  auto* board = engine::World::Get().CreateGameObject("Board")->AddComponent<CustomQuestsController>();
  BladeOfGodReheatController& blade = static_cast<BladeOfGodReheatController&>(Controller(u"BFG_reheat"));
  blade.ShowEpilogue();
  blade.ShowEpilogue();
  EXPECT_EQ(blade.epilogueQuestDef, nullptr);
  EXPECT_EQ(board->questCounter, 0);
  // Both presses together may log just one message. The controller therefore has to remember that
  // the lookup failed, since a fresh attempt on the second press would log again.
  EXPECT_EQ(ErrorsContaining("epic_titanic_accord_event_end"), 1u);
  // Ready is true here although epilogueQuestDef is null, so readiness must not be read as proof
  // that a quest exists.
  EXPECT_TRUE(blade.IsEpilogueReady());
}

// Covers the two cases that end without a present: a hero who already owns the book, and one
// without it when no book can be made.
TEST_F(EventTablesTest, TheAnniversaryGivesTheFoeBookOnceWithItsPresent) {
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  int presents = 0;
  // The hook is static and the lambda holds a reference to the local counter. It has to be cleared
  // before this test returns, or a later call would write to a variable that is gone.
  EventHooks::scheduleFoeBookPresent = [&] { ++presents; };
  // No item factory here: the book is made by hand, as the factory would make it.
  auto* book = engine::World::Get().CreateGameObject("Book")->AddComponent<Item>();
  book->id = u"foe_book";
  inventory->AddItem(book, 1, false);
  Controller(u"anniversary2024").Activated();
  EXPECT_EQ(presents, 0) << "an owner of the book gets nothing";
  // Comparing the pointer shows more than ownership: activation left the very same item in place
  // and did not swap in a new one.
  EXPECT_EQ(inventory->GetFirstItemWithId(u"foe_book"), book);

  inventory->RemoveItem(book, 1);
  // If the book were still owned, the next check would pass for the wrong reason, so the test
  // stops here unless the removal worked.
  ASSERT_FALSE(Inventory::HasItemById(u"foe_book"));
  // CheckForBook is called directly, which tries the gift again without activating the event a
  // second time.
  Anniversary2024EventController::CheckForBook();
  EXPECT_EQ(presents, 0) << "the book that cannot be made is not announced";
  EventHooks::scheduleFoeBookPresent = nullptr;
}

// Each event is closed until its own epic quest is done: the mask event looks at epic_initiate and
// the other at epic_head_over_heels. Finishing one must not open both.
TEST_F(EventTablesTest, TheEpicQuestEventsNameTheirQuestToGetStarted) {
  // This test reaches the controllers through their singletons and not through Controller(), so
  // nothing else would build the registry for it.
  Build({}, {});
  auto* board = engine::World::Get().CreateGameObject("Board")->AddComponent<CustomQuestsController>();
  for (const char16_t* id : {u"epic_initiate", u"epic_head_over_heels"}) {
    auto def = std::make_shared<Data::CustomQuest>(
        Data::CustomQuest::FromString(u"{id:" + std::u16string(id) + u",isEpic:True}"));
    board->questDefinitions.push_back(def);
    board->questDefinitionsById[id] = def;
  }
  board->ftueStep = CustomQuestsController::FTUEStep::CompleteFirstBasicQuest;
  MaskReheatEventController& mask = MaskReheatEventController::singleton();
  HeadOverHeelsEventController& hoh = HeadOverHeelsEventController::singleton();
  EXPECT_TRUE(mask.IsRestricted());
  // IsRestricted has a side effect: it unlocks the epic quest it asks about. The order counts, as
  // this check follows the first IsRestricted call on the mask event.
  EXPECT_TRUE(board->IsEpicUnlocked(u"epic_initiate")) << "asking unlocks it";
  EXPECT_TRUE(hoh.IsRestricted());
  // A bare instance is enough, because the restriction is lifted by quest id. Putting that id on a
  // cooldown stands in for playing the quest to its end.
  auto quest = std::make_shared<Data::CustomQuestInstance>();
  quest->customQuestId = u"epic_initiate";
  board->SetCooldown(quest, 3600);
  EXPECT_FALSE(mask.IsRestricted()) << "finished and on its cooldown";
  // The cooldown was set for epic_initiate alone, so the event tied to the other quest stays
  // closed.
  EXPECT_TRUE(hoh.IsRestricted());
  // The text is answered even though the event is open by now, so a caller has to ask IsRestricted
  // first and not judge by the text.
  EXPECT_EQ(mask.GetRestrictionText(), u"tid_q_basic_to_get_started");
}

}  // namespace
}  // namespace glyphrun
