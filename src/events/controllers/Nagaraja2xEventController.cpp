// The "nagaraja_2x" event's table, row by row: the nagaraja of the temple.
#include "events/controllers/Nagaraja2xEventController.h"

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

// Builds the table in one pass, one AddObjective statement per row, with the chained setters
// adjusting the row just added. Many rows use the same objective classes as the mask_reheat table
// but with their own numbers and caps, so a change to one table does not carry over to the other.
// This controller overrides no restriction method, and the quest that gates mask_reheat appears
// here as an objective instead. Repeated themes are the foe nagaraja, serpents, poison and the
// item id cult_mask.
void Nagaraja2xEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  // Both optional arguments are nullopt, so the row asks for one purchase without naming a
  // particular treasure.
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveElementDebuffFoes>(150, E::Poison, u"tid_element_poison"));
  // The same class, foe and flag as in the mask_reheat table, with 450 in place of 250; points and
  // cap are equal in both.
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(450, u"nagaraja", u"tid_quest_boss_07", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(50, u"serpent", u"tid_quest_foe_type_13", 10));
  // The quest id and title id are the ones MaskReheatEventController passes to its restriction
  // checks. If the quest is renamed, this row and both of those calls need the new id.
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_initiate", u"tid_q_ini_title"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveElementDamage>(6000, E::Poison, u"tid_element_poison"));
  // One of two rows of this class with the same item. They differ in location, and this one sets
  // no points while the temple row further down sets two; each has its own cap of one play.
  AddObjective(make_unique<EventObjectiveItemClearSpecificLocation>(1, u"cult_mask", u"tid_relic_53",
                                                                    u"cross_bridge", u"tid_brige_2"))
      .SetMaxPlays(1);
  // The goal is 1 with a cap of 1, where the mask_reheat row for the same treasure has 2 and 2.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"treasure_4", u"tid_treasure_DT", u"epic"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::Poison))
      .SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"nagaraja", u"tid_quest_boss_07"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveMaskDebuffBosses>(75, u"any", u""));
  AddObjective(make_unique<EventObjectivePreventDamageWithPoison>(30));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  // The asset path, foe id and name id must all describe the same foe, since they are passed as
  // separate strings. tid_temple_enemy_12 also goes into the note, so the text shown and the
  // objective stay in step only if both places are edited.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(20, u"flying_serpent",
                                                            u"Quests/Temple/Enemies/FlyingSerpent", 6,
                                                            u"tid_temple_enemy_12", false, 6))
      .SetPoints(2)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_temple_enemy_12"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveRuneweaveAbility>(5, u"cult_mask", u"mask", u"tid_relic_53"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"temple", u"tid_temple_0")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Poison, u"tid_element_poison", nullopt, nullopt))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveItemClearSpecificLocation>(1, u"cult_mask", u"tid_relic_53",
                                                                    u"temple", u"tid_temple_0"))
      .SetPoints(2)
      .SetMaxPlays(1);
  // SetMobile(false) appears on no other row of this table; the row's path names a pet, where the
  // mask_reheat row of the same class names a cosmetics group.
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(45, u"import Pets/Dragon")).SetMobile(false);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(90, u"Vigor", u"tid_element_vigor", 1));
  // Capped at one play here, while the otherwise identical row of the mask_reheat table sets no
  // cap.
  AddObjective(make_unique<EventObjectiveAbilityDamage>(30, u"cult_mask", u"mask", u"tid_relic_53"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  // The setters on this last row give it two points and one play; the mask_reheat row with the
  // same arguments sets only the cap.
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Poison, u"tid_element_poison",
                                                                   u"any", u"any"))
      .SetPoints(2)
      .SetMaxPlays(1);
}

}  // namespace glyphrun
