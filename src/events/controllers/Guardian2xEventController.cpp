// The "guardian_2x" event's table, row by row: the bronze guardian of the bronze mine.
#include "events/controllers/Guardian2xEventController.h"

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

// Fills the event's pool of objectives, one AddObjective call to a row. A row builds its objective
// from the constructor arguments, gives up ownership of it and gets back a reference on which the
// setters are chained, so a setter changes that row alone. Rows without setters keep what their
// class sets up itself. Three rows name the bronze guardian by the same id and text key, and two
// name big_slave_master in the same way, so renaming either foe means changing its rows together.
void Guardian2xEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  using R = Data::Resource;
  using P = Potion::Type;
  namespace T = ObjectiveTableTexts;
  // The title key is given twice, once as the title and once inside the note, so the two have to
  // change together.
  AddObjective(make_unique<EventObjectiveArmorDamage>(7500))
      .SetTitle(u"tid_q_armordamage_title")
      .SetInfo(T::WhileActiveNote(u"tid_q_armordamage_title", u"tid_q_obj_mod_desc_armor"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveCraftType>(6, u"shield", u"tid_item_09")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(450, u"bronze_guardian",
                                                            u"tid_boiling_mine_enemy_10", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(90, u"machine", u"tid_quest_foe_type_02", 1));
  AddObjective(make_unique<EventObjectivePreventDamageWithShield>(50));
  AddObjective(
      make_unique<EventObjectiveStunFoesWithWeapon>(30, u"stun", u"compound_shield", u"tid_item_27"));
  // The foe's text key goes both to the constructor and to the note, because the note is composed
  // apart from the objective.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(15, u"big_slave_master",
                                                            u"Quests/BronzeMine/Enemies/BigSlaveMaster", 6,
                                                            u"tid_boiling_mine_enemy_00", false, 6))
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_boiling_mine_enemy_00"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveElementDamage>(5000, E::Fire, u"tid_element_fire"));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  // Id, text key and u"epic" are all filled in here; the later row of this class passes nullopt
  // for all three, so neither row can stand in for the other.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(2, u"treasure_4", u"tid_treasure_DT", u"epic"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(45, u"import Pets/TarPusher"));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"bronze_mine", u"tid_boiling_mine_0"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(30, u"bronze_guardian",
                                                            u"tid_boiling_mine_enemy_10", u"heavy_hammer",
                                                            u"tid_item_26", true))
      .SetPoints(2)
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDefeatFoesWithCosmetic>(150, u"import Cosmetics/Knight"));
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingBuff>(
                   45, u"strength", u"tid_potion_09", u"bronze_guardian", u"tid_boiling_mine_enemy_10", true))
      .SetPoints(2)
      .SetMaxPlays(1);
  // The last two arguments are the literal word any, not nullopt as in the treasure and quest
  // rows. This class also takes a real location id with its text key in the same places.
  AddObjective(
      make_unique<EventObjectiveElementItemClearLocation>(1, E::Fire, u"tid_element_fire", u"any", u"any"));
  AddObjective(make_unique<EventObjectiveDebuffBosses>(5, u"debuff_armor_fatigue", u"tid_item_26d"));
  AddObjective(
      make_unique<EventObjectiveDefeatFoeWithUnmake>(30, u"big_slave_master", u"tid_boiling_mine_enemy_00"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(100, nullopt, nullopt, nullopt)).SetPoints(2);
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, nullopt, nullopt)).SetPoints(2).SetMaxPlays(1);
  // The element goes in as a string, not as E::Fire, so the compiler cannot catch a misspelling
  // here as it would in the next row.
  AddObjective(make_unique<EventObjectiveDebuffFoes>(90, u"debuff_chill", u"tid_immune_to_debuff_chill",
                                                     u"Fire", u"tid_element_fire"));
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::Fire))
      .SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, P::Empty, u"tid_potion_00"));
  AddObjective(make_unique<EventObjectiveCollectResource>(75, R::Bronze, u"tid_resource_bronze_singular"));
}

}  // namespace glyphrun
