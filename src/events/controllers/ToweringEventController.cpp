// The "towering" event's table, row by row: the tower shield and stuns.
#include "events/controllers/ToweringEventController.h"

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

// Builds the event's table from short AddObjective statements, with local aliases for elements,
// resources and potion types to keep the rows readable. Setters chained after a row apply to that
// row alone. Several rows share a class and differ only in weapon, location or foe, and each is
// added as an objective of its own with its own cap. The ids tower_shield, bronze_guardian and
// big_slave_master each occur in more than one row, so a rename has to reach all of them.
void ToweringEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  using R = Data::Resource;
  using P = Potion::Type;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveCraftType>(6, u"tower_shield", u"tid_item_28")).SetMaxPlays(2);
  // The boss bronze_guardian is also the target of the strength-buff row further down, with the
  // same 450. That row asks for the buff as well and gives two points instead of three.
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(450, u"bronze_guardian",
                                                            u"tid_boiling_mine_enemy_10", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectivePreventDamageWithShield>(50));
  AddObjective(
      make_unique<EventObjectiveDefeatFoeWithUnmake>(30, u"big_slave_master", u"tid_boiling_mine_enemy_00"));
  AddObjective(make_unique<EventObjectiveNormalArmorDamage>(12500)).SetPoints(2);
  // Perfect runs are split into two rows, this one for virovova_valley and a later one for
  // bronze_mine, and each has its own single play.
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"virovova_valley", u"tid_ftue_09")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveElementDamage>(4500, E::Stone, u"tid_element_stone"));
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, P::Armor, u"tid_potion_03"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"treasure_4", u"tid_treasure_DT", u"epic"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(90, u"machine", u"tid_quest_foe_type_02", 1));
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Stone, u"tid_replacement_stone",
                                                                   u"virovova_valley", u"tid_ftue_09"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(30, u"import Cosmetics/Knight"));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(40, u"snail", u"tid_quest_foe_type_15", 1));
  // Shares its class and the "stun" id with the last row of the table. This one wants 25 with
  // heavy_hammer and stops after two plays; the other wants 20 with compound_shield and sets no
  // cap.
  AddObjective(make_unique<EventObjectiveStunBossesWithWeapon>(25, u"stun", u"heavy_hammer", u"tid_item_26"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDebuffBosses>(5, u"debuff_armor_fatigue", u"tid_item_26d"))
      .SetPoints(2);
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"bronze_mine", u"tid_boiling_mine_0"))
      .SetMaxPlays(1);
  // The healing rows of the nagaraja_2x, spring and summer tables have the same arguments but no
  // cap.
  AddObjective(make_unique<EventObjectiveHeal>(80, true)).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveItemClearLocation>(5, u"tower_shield", u"tid_item_28"))
      .SetPoints(2)
      .SetMaxPlays(1);
  // The foe id and name id narrow the row to one boss, and the last flag is true, as it is in the
  // plain defeat row for the same foe. The mask_reheat row of this class passes "any" and false
  // instead.
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingBuff>(450, u"strength", u"tid_potion_09",
                                                             u"bronze_guardian", u"tid_boiling_mine_enemy_10",
                                                             true))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(30, u"big_slave_master",
                                                            u"Quests/BronzeMine/Enemies/BigSlaveMaster", 3,
                                                            u"tid_boiling_mine_enemy_00", false, 6))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_boiling_mine_enemy_01"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveCollectResource>(75, R::Bronze, u"tid_resource_bronze_singular"));
  // A smaller goal with a cap replaces the open-ended 50 of the mask_reheat, spring and summer
  // tables: 20 treasures a play, two plays, so 40 in all.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(20, nullopt, nullopt, nullopt)).SetMaxPlays(2);
  AddObjective(
      make_unique<EventObjectiveStunBossesWithWeapon>(20, u"stun", u"compound_shield", u"tid_item_27"));
}

}  // namespace glyphrun
