// The "burnout" event's table, row by row: fire, the hammers and the fire talisman.
#include "events/controllers/BurnoutEventController.h"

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

// Fills the event's table: each objective is built with make_unique and handed to AddObjective,
// which takes over the pointer and returns the objective, so the setters chained behind it adjust
// a row that is already handed over. Constructors take ids for the game and, beside them, the text
// ids or texts that name the same things to the player. The two are independent arguments, so a
// row moved to another foe or item needs both changed. Rows without SetPoints or SetMaxPlays keep
// the values their objective came with.
void BurnoutEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  using R = Data::Resource;
  using P = Potion::Type;
  namespace T = ObjectiveTableTexts;
  AddObjective(
      make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"big_slave_master", u"tid_boiling_mine_enemy_00"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::Fire))
      .SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveWeaponDamage>(1000, u"hammer", u"tid_item_06"));
  // Two pairs of id and name: first the debuff, then the kind of foe. Here chill has to land on
  // "Fire" foes; the green tables pass "any" in the same place for no particular kind.
  AddObjective(make_unique<EventObjectiveDebuffFoes>(90, u"debuff_chill", u"tid_immune_to_debuff_chill",
                                                     u"Fire", u"tid_element_fire"));
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Fire, u"tid_element_fire", nullopt, nullopt))
      .SetMaxPlays(2);
  // The title id goes both to SetTitle and into the note, so that the two call the objective by
  // one name; change them together.
  AddObjective(make_unique<EventObjectiveArmorDamage>(2500))
      .SetTitle(u"tid_q_armordamage_title")
      .SetInfo(T::WhileActiveNote(u"tid_q_armordamage_title", u"tid_q_obj_mod_desc_armor"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(40, u"machine", u"tid_quest_foe_type_02", 10));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(25, u"strength", u"tid_potion_09"));
  AddObjective(make_unique<EventObjectiveGetLocationStarCompleted>(6));
  // The path stands beside the id because it cannot be derived from it: "ice_elemental" goes with
  // CyanIceElemental. The foe's name id is passed to the constructor and again to InvadingFoeNote;
  // if only one is changed, the row and its note name different foes.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(20, u"ice_elemental",
                                                            u"Quests/IcyRidge/Enemies/CyanIceElemental", 6,
                                                            u"tid_icy_ridge_enemy_00", false, 6))
      .SetPoints(2)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_icy_ridge_enemy_00"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, P::Empty, u"tid_potion_00"));
  AddObjective(make_unique<EventObjectiveElementDamage>(6000, E::Fire, u"tid_element_fire"));
  // With "any" as both id and name of the location, only the fire item is left as a condition. The
  // ice row near the end gives the same class "bronze_mine" and its name instead.
  AddObjective(
      make_unique<EventObjectiveElementItemClearLocation>(1, E::Fire, u"tid_element_fire", u"any", u"any"));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"bronze_mine", u"tid_boiling_mine_0"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, nullopt, nullopt)).SetPoints(2).SetMaxPlays(1);
  // Built without arguments, so its amount and its text can only come from its own class.
  AddObjective(make_unique<EventObjectiveRem5Requirement>());
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"skullnata", u"tid_treasure_skullnata", nullopt))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectivePreventDamageWithShield>(50));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(
      make_unique<EventObjectiveRuneweaveAbility>(5, u"heavy_hammer", u"heavy_hammer", u"tid_item_26"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveStunFoesWithWeapon>(30, u"stun", u"heavy_hammer", u"tid_item_26"));
  AddObjective(
      make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"bronze_guardian", u"tid_boiling_mine_enemy_10"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(450, u"bronze_guardian",
                                                            u"tid_boiling_mine_enemy_10", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  // The id already carries the element, while the name is put together from the talisman's text id
  // and the one for fire.
  AddObjective(make_unique<EventObjectiveItemClearLocation>(
      1, u"fire_talisman", T::WithElement(u"tid_item_49", u"tid_replacement_fire")));
  AddObjective(make_unique<EventObjectiveCollectResourceDrop>(100, R::Bronze))
      .SetTitle(u"tid_q_enemies_drop_title_resource");
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Ice, u"tid_element_ice",
                                                                   u"bronze_mine", u"tid_boiling_mine_0"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingBuff>(
      20, u"berserk", u"tid_potion_15", u"big_slave_master", u"tid_boiling_mine_enemy_00", false));
}

}  // namespace glyphrun
