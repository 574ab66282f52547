// The event controllers: the ability events' tables registered in row order under their save
// ids, every cap, the star-stone and epic-quest restrictions with their texts.
#include <gtest/gtest.h>

#include "../EventsFixture.h"
#include "content/quests/CustomQuestsController.h"
#include "events/controllers/AetherTalismanEventController.h"
#include "events/controllers/GreenOneEventController.h"
#include "events/controllers/GreenTwoEventController.h"
#include "events/controllers/SpringEventController.h"
#include "events/controllers/StaffAbilitiesEventController.h"
#include "events/controllers/WandAbilitiesEventController.h"
#include "foundation/records/CustomQuest.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun {
namespace {

// Compares the registered tables with lists written out by hand, then checks single rows, caps and
// restrictions. The controllers are singletons, so the tables can be read without building the
// registry; tests that look controllers up by id call Build first.
class AbilityEventTablesTest : public EventsFixture {
 protected:
  // Walks the list rather than the dictionary, because the list keeps the order in which the rows
  // were registered.
  static std::vector<std::u16string> Ids(const BaseEventController2& c) {
    std::vector<std::u16string> ids;
    for (const auto& o : c.objectives.allObjectives) ids.push_back(o->id);
    return ids;
  }
  // The staff and wand layout: the mutation row, five blocks of six, an extra row after four.
  static std::vector<std::u16string> AbilityLayoutIds() {
    // Gives 35 ids: one mutation row, five blocks of six and four extra rows.
    std::vector<std::u16string> ids{u"mutate_runes"};
    const std::u16string extras[] = {u"killboss+cosmetic", u"complete_daily", u"complete_quest",
                                     u"killboss+cosmetic+"};
    // A repeated row gets one plus for each block before it, so craft_type in the third block is
    // craft_type++. The dictionary is keyed by id, so two rows may not share one.
    for (int b = 0; b < 5; ++b) {
      const std::u16string plus(static_cast<size_t>(b), u'+');
      for (const char16_t* id : {u"craft_type", u"element_dmg", u"ability_activate", u"script_ability",
                                 u"kill_foe_type", u"item_clears"}) {
        ids.push_back(id + plus);
      }
      // The extra rows take their names as written, without the block's plus signs; the plus
      // inside killboss+cosmetic is part of the id. The fifth block has no extra row and ends the
      // table.
      if (b < 4) ids.push_back(extras[b]);
    }
    return ids;
  }
};

TEST_F(AbilityEventTablesTest, TheThreeTablesRegisterTheirIdsInRowOrder) {
  // Whole lists are compared, so a row that is moved, renamed, added or dropped fails here even if
  // its settings are right.
  EXPECT_EQ(Ids(StaffAbilitiesEventController::singleton()), AbilityLayoutIds());
  EXPECT_EQ(Ids(WandAbilitiesEventController::singleton()), AbilityLayoutIds());
  // This table has no block pattern, so its 25 ids are spelled out. Only unmake_foes and
  // script_ability come twice, the second time with a plus.
  const std::vector<std::u16string> aether = {
      u"element_dmg",      u"item_clears",    u"summon_summon",     u"enemy_drop_element_rune",
      u"summon_dmg",       u"unmake_foes",    u"complete_daily",    u"craft_element",
      u"unmake_foes+",     u"kill_foe_type",  u"unstable_debuff_foes", u"killboss+cosmetic",
      u"open_treasure",    u"weapon_dmg",     u"complete_quest",    u"unmake_boss",
      u"get_zida_rader",   u"script_ability", u"complete_locations_level", u"kill_invading_foe",
      u"buy_treasure",     u"complete_rem5",  u"script_ability+",   u"kill_foe",
      u"element_item_clears"};
  EXPECT_EQ(Ids(AetherTalismanEventController::singleton()), aether);
}

TEST_F(AbilityEventTablesTest, TheBlocksKeepTheirSettingsAndElements) {
  const auto& staff = StaffAbilitiesEventController::singleton().objectives;
  // The lookup throws on an unknown id, so a renamed row ends the test instead of passing unseen.
  // The plus signs pick the block: element_dmg+ is the row of the second block, with a goal of
  // 15000 for 2 points.
  const auto& at = [&](std::u16string_view id) -> const EventObjectiveBase& { return *staff.dictObjectives.at(std::u16string(id)); };
  EXPECT_EQ(at(u"craft_type").maxPlayCount, 1);
  EXPECT_EQ(at(u"craft_type").extraInfo, u"tid_q_basic_staff_drops_desc");
  EXPECT_EQ(at(u"element_dmg+").rewardPoints, 2);
  EXPECT_EQ(at(u"element_dmg+").goal, 15000);
  EXPECT_TRUE(at(u"ability_activate++").skipCheckConditions);
  EXPECT_EQ(at(u"ability_activate++").titleTid, u"tid_q_basic_wand_activate_title");
  EXPECT_EQ(at(u"script_ability+++").maxPlayCount, 1);
  EXPECT_TRUE(at(u"item_clears++++").skipCheckConditions);
  EXPECT_EQ(at(u"kill_foe_type++").goal, 90);
  EXPECT_EQ(at(u"killboss+cosmetic+").description.find(u"import Cosmetics/SillyGoose") != std::u16string::npos, true);
  EXPECT_EQ(at(u"complete_daily").maxPlayCount, -1);
  const auto& wand = WandAbilitiesEventController::singleton().objectives;
  // The staff and wand tables share their ids, so only the row contents tell them apart. The
  // cosmetic's module is looked for anywhere in the description, which leaves the rest of that
  // script free to change.
  EXPECT_NE(wand.dictObjectives.at(u"killboss+cosmetic")->description.find(u"import Hats/WitchHat"), std::u16string::npos);
  const auto& aether = AetherTalismanEventController::singleton().objectives.dictObjectives;
  EXPECT_EQ(aether.at(u"unmake_foes")->rewardPoints, 3);
  EXPECT_TRUE(aether.at(u"kill_invading_foe")->isPreventingLocationStatsUpdate);
  EXPECT_TRUE(aether.at(u"unmake_boss")->isPreventingLocationStatsUpdate);
  EXPECT_EQ(aether.at(u"kill_foe")->maxPlayCount, 1);
}

TEST_F(AbilityEventTablesTest, EveryControllerHasItsCap) {
  Build({}, {});
  // Lists only the caps that differ from 15. A new controller with the usual cap needs just the
  // count below raised; one with another cap needs an entry here as well.
  const std::map<std::u16string, int32_t> caps = {{u"wand_abilities", 14}, {u"crossbonanza", 10}, {u"crusader", 10},
                                                  {u"green_part1", 10},     {u"green_part2", 10},  {u"hamartia", 5}};
  ASSERT_EQ(EventController::ControllerIds().size(), 22u);
  for (const std::u16string& id : EventController::ControllerIds()) {
    BaseEventController2* c = registry->GetEventController(id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetEventId(), id);
    const auto cap = caps.find(id);
    EXPECT_EQ(c->GetMaxDailyObjectives(), cap == caps.end() ? 15 : cap->second) << engine::Utf16ToUtf8(id);
    // The cap is held in two places, by the controller and by its objectives, and the two have to
    // agree.
    EXPECT_EQ(c->objectives.maxDailyObjectives, c->GetMaxDailyObjectives());
  }
  EXPECT_EQ(registry->GetEventController(u"bfg_reheat"), nullptr) << "ids are case-sensitive";
  EXPECT_NE(registry->GetEventController(u"BFG_reheat"), nullptr);
}

TEST_F(AbilityEventTablesTest, AStarStoneOfLevelFourOpensTheGreenEvents) {
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  GreenOneEventController& one = GreenOneEventController::singleton();
  GreenTwoEventController& two = GreenTwoEventController::singleton();
  // The inventory exists but is empty, and having no stone counts as restricted, just like having
  // one of too low a level.
  EXPECT_TRUE(one.IsRestricted()) << "no star stone";
  auto* stone = engine::World::Get().CreateGameObject("Stone")->AddComponent<Item>();
  stone->id = u"star_stone";
  // One level below the limit: 3 keeps both events shut and 4 opens them.
  stone->level = 3;
  inventory->AddItem(stone, 1, false);
  EXPECT_TRUE(one.IsRestricted());
  EXPECT_TRUE(two.IsRestricted());
  // The level is set on the item the inventory hands back, so the test does not depend on whether
  // adding kept this same object.
  inventory->GetFirstItemWithId(u"star_stone")->level = 4;
  EXPECT_FALSE(one.IsRestricted());
  EXPECT_FALSE(two.IsRestricted());
  // The text is two ids on two lines. The first is shared by both events, and the second names the
  // requirement of each.
  EXPECT_EQ(one.GetRestrictionText(), u"tid_event_high_difficulty\ntid_quest_requirement_green_star_stone");
  EXPECT_EQ(two.GetRestrictionText(), u"tid_event_high_difficulty\ntid_quest_requires");
}

TEST_F(AbilityEventTablesTest, AskingSpringsRestrictionUnlocksItsEpicQuest) {
  Build({}, {});
  auto* board = engine::World::Get().CreateGameObject("Board")->AddComponent<CustomQuestsController>();
  auto def = std::make_shared<Data::CustomQuest>(Data::CustomQuest::FromString(u"{id:epic_burnout,isEpic:True}"));
  // The board keeps its definitions both as a list and by id, so a quest added by hand has to go
  // into both.
  board->questDefinitions.push_back(def);
  board->questDefinitionsById[u"epic_burnout"] = def;
  SpringEventController& spring = SpringEventController::singleton();
  // At this step the question is answered with restricted and has no side effect; the epic quest
  // stays locked.
  board->ftueStep = CustomQuestsController::FTUEStep::UnlockBasicQuests;
  EXPECT_TRUE(spring.IsRestricted());
  EXPECT_FALSE(board->IsEpicUnlocked(u"epic_burnout")) << "the board's tutorial has not begun";
  board->ftueStep = CustomQuestsController::FTUEStep::CompleteFirstBasicQuest;
  // IsRestricted is more than a query: from this step on it also unlocks the epic quest. It
  // therefore has to be called before the unlock is checked, and it still answers true on the call
  // that unlocks.
  EXPECT_TRUE(spring.IsRestricted()) << "unlocked, not yet on its cooldown";
  EXPECT_TRUE(board->IsEpicUnlocked(u"epic_burnout"));
  EXPECT_EQ(spring.GetRestrictionText(), u"tid_q_basic_to_get_started");
}

}  // namespace
}  // namespace glyphrun
