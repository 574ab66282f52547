// The "green_part1" event's table, row by row: high-difficulty foes and runs of the first locations.
#include "events/controllers/GreenOneEventController.h"

#include <memory>

#include "events/controllers/ObjectiveTableTexts.h"
#include "events/objectives/AbilityObjectives.h"
#include "events/objectives/BoardObjectives.h"
#include "events/objectives/CollectObjectives.h"
#include "events/objectives/CraftingObjectives.h"
#include "events/objectives/DamageObjectives.h"
#include "events/objectives/DefeatObjectives.h"
#include "events/objectives/FoeAffectingObjectives.h"
#include "events/objectives/LocationRunObjectives.h"
#include "events/objectives/VisitObjectives.h"

namespace glyphrun {

// Lists the event's rows and hands each to AddObjective, moving from the foes of Virovova Valley
// through the caves and the fungus forest to the crypt. Most boss rows tie a foe to the item it
// must be beaten with, and each of the four locations also has a flawless run at a set difficulty.
// Those four runs are the only rows with chained setters; the rest keep the points, limits, titles
// and notes their objectives came with. Treasure, healing, buff and damage rows are spread in
// between.
void GreenOneEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  // The arguments come as foe id and name, then item id and name. All four are plain strings, so
  // exchanging the pairs compiles and asks for a foe called "hatchet_lv1".
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"tree_boss", u"tid_virovova_enemy_4",
                                                            u"hatchet_lv1", u"tid_relic_04", true));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(600, u"insect", u"tid_quest_foe_type_01", 20));
  // The only row of this kind here with 45; the other foe and item rows ask for 90.
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(45, u"wasp_nest", u"tid_virovova_enemy_7",
                                                            u"bardiche", u"tid_item_25", true));
  // The difficulty is written twice, once as the objective's condition and once for the note the
  // player reads. Raising only the first 16 would leave the note announcing the old difficulty.
  // The same holds for the other three flawless runs below.
  AddObjective(make_unique<EventObjectivePerfectRunDifficulty>(1, u"virovova_valley", u"tid_ftue_09", 16))
      .SetMaxPlays(1)
      .SetInfo(T::DifficultyNote(16));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(35, u"buff_damage", u"tid_debuff_empower"));
  // No treasure id, name or rarity is given, in contrast to the two treasure_4 rows further down,
  // which ask for 10 and 15 of "epic" rarity.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(200, nullopt, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveHugeDamageHits>(10, 500));
  AddObjective(
      make_unique<EventObjectiveStunFoesWithWeapon>(300, u"stun", u"bashing_shield", u"tid_item_23"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"spider_boss", u"tid_caves_enemy_10",
                                                            u"quarterstaff", u"tid_item_11", true));
  AddObjective(make_unique<EventObjectivePreventDamageWithPoison>(90));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(250, u"debuff_duration_damage",
                                                         u"tid_immune_to_debuff_damage"));
  AddObjective(make_unique<EventObjectiveElementDamage>(45000, E::Poison, u"tid_element_poison"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(10, u"treasure_4", u"tid_treasure_DT", u"epic"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"cool_bat", u"tid_caves_enemy_14",
                                                            u"xp_stone", u"tid_relic_29", true));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(700, u"arachnid", u"tid_quest_foe_type_00", 20));
  AddObjective(make_unique<EventObjectivePerfectRunDifficulty>(1, u"caustic_caves", u"tid_ftue_19", 16))
      .SetMaxPlays(1)
      .SetInfo(T::DifficultyNote(16));
  AddObjective(make_unique<EventObjectivePerfectRunDifficulty>(1, u"fungus_forest", u"tid_mushroom_2", 16))
      .SetMaxPlays(1)
      .SetInfo(T::DifficultyNote(16));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(600, u"ant", u"tid_quest_foe_type_14", 20));
  // Here the pair for the buff comes before the pair for the foe, the reverse of
  // EventObjectiveDefeatFoeWithItem in the next row, where the same boss comes first and the item
  // second.
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingBuff>(100, u"strength", u"tid_potion_09",
                                                             u"mushroom_boss", u"tid_quest_boss_03", true));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"mushroom_boss", u"tid_quest_boss_03",
                                                            u"fissure_stone", u"tid_relic_32", true));
  AddObjective(
      make_unique<EventObjectiveStunFoesWithWeapon>(300, u"stun", u"grappling_hook", u"tid_item_04"));
  AddObjective(make_unique<EventObjectiveHeal>(500, true));
  // Uses the same stone as the mushroom boss row, so a change to that item's id or text id has to
  // be made in both places.
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"fluff", u"tid_mushroom_enemy_13",
                                                            u"fissure_stone", u"tid_relic_32", true));
  AddObjective(
      make_unique<EventObjectiveAttackWithBuff>(400, u"puff_debuff_damage", u"tid_debuff_heal_block"));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(500, u"skeleton", u"tid_quest_foe_type_12", 20));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"skeleton_boss", u"tid_quest_boss_04",
                                                            u"crossbow", u"tid_item_00", true));
  AddObjective(make_unique<EventObjectiveElementDamage>(45000, E::AEther, u"tid_element_aether"));
  AddObjective(make_unique<EventObjectivePerfectRunDifficulty>(1, u"undead_crypt", u"tid_crypt_1", 16))
      .SetMaxPlays(1)
      .SetInfo(T::DifficultyNote(16));
  AddObjective(make_unique<EventObjectiveDebuffFoes>(200, u"unstable", u"tid_item_53g", u"any", u""));
  // The first two ids differ here, "skeleton_arm" and "pick_pocket", while the last row of the
  // table passes "blade_of_god" for both. They are separate arguments, so neither can be filled in
  // by copying the other.
  AddObjective(
      make_unique<EventObjectiveAbilityDamage>(150, u"skeleton_arm", u"pick_pocket", u"tid_item_50"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"big_tomb", u"tid_crypt_enemy_10",
                                                            u"repeating_crossbow", u"tid_item_02", true));
  // Same class and treasure as the earlier row of 10, added as a second objective with its own
  // amount of 15.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(15, u"treasure_4", u"tid_treasure_DT", u"epic"));
  AddObjective(
      make_unique<EventObjectiveAbilityDamage>(20000, u"blade_of_god", u"blade_of_god", u"tid_item_33"));
}

}  // namespace glyphrun
