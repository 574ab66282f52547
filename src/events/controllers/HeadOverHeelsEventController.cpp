// The "hoh" event's table, row by row: the grappling hook and the skeletons.
#include "events/controllers/HeadOverHeelsEventController.h"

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

// Fills the event's pool with rows about the grappling hook, skeletons and related items. Each
// objective is handed over to AddObjective, and the setters chained on the returned reference cap
// its plays or set its points. Several classes appear more than once, and only their arguments
// keep those rows apart.
void HeadOverHeelsEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveStunFoesWithWeapon>(90, u"stun", u"grappling_hook", u"tid_item_04"));
  AddObjective(make_unique<EventObjectiveItemClearLocation>(15, u"grappling_hook", u"tid_item_04"));
  AddObjective(make_unique<EventObjectiveSkullGame>(1)).SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(50, u"skeleton", u"tid_quest_foe_type_12", 1));
  AddObjective(
      make_unique<EventObjectiveDefeatSpecificFoe>(1600, u"skeleton_boss", u"tid_quest_boss_04", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_wild_ride", u"tid_q_wrd_title"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::AEther, u"tid_element_aether", nullopt, nullopt))
      .SetMaxPlays(1);
  // Same status, weapon and text key as the first row, but through the class for bosses; a change
  // of weapon concerns both rows and the location row between them.
  AddObjective(
      make_unique<EventObjectiveStunBossesWithWeapon>(30, u"stun", u"grappling_hook", u"tid_item_04"));
  // Only the last argument is left open here; the treasure's id and text key are given.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"skullnata", u"tid_treasure_skullnata", nullopt))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveWeaponDamage>(8000, u"skeleton_arm", u"tid_item_50"));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(30, u"import Pets/Skully"));
  // Item and ability are separate ids: here they differ, while the blade_of_god row passes the
  // same word for both.
  AddObjective(make_unique<EventObjectiveAbilityDamage>(75, u"skeleton_arm", u"pick_pocket", u"tid_item_50"))
      .SetMaxPlays(1);
  // Differs from the earlier Skully row only in its folder, Hats instead of Pets, so the whole
  // path has to be kept.
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(30, u"import Hats/Skully"));
  AddObjective(
      make_unique<EventObjectiveAbilityDamage>(2000, u"blade_of_god", u"blade_of_god", u"tid_item_33"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveRem5Requirement>());
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(45, u"import Pets/Cranius")).SetMaxPlays(1);
  AddObjective(
      make_unique<EventObjectiveRuneweaveAbility>(5, u"skeleton_arm", u"skeleton_arm", u"tid_item_50"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
}

}  // namespace glyphrun
