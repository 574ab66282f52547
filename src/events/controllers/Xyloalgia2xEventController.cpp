// The "xyloalgia_2x" event's table, row by row: the tree boss of virovova valley.
#include "events/controllers/Xyloalgia2xEventController.h"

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

// Adds the event's objectives one by one, each built by its constructor and handed over to
// AddObjective as a unique_ptr. The setters work on what AddObjective returns, since the row no
// longer owns the objective by then. A row without SetPoints, SetMaxPlays or SetTitle keeps what
// its class and the controller give it. The tree boss, the valley and the stone element each recur
// in several rows under the same id and text id, so a rename has to cover all of them.
void Xyloalgia2xEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  using R = Data::Resource;
  using P = Potion::Type;
  namespace T = ObjectiveTableTexts;
  // The boss id and its text id come back in the sightstone row near the end; the two rows have to
  // agree.
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(400, u"tree_boss", u"tid_virovova_enemy_4", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(25, u"vampiric", u"tid_potion_07"));
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt)).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Stone, u"tid_element_stone", nullopt, nullopt))
      .SetMaxPlays(2);
  // The last argument is false here and true in the tree boss row above, although both rows use
  // the same class.
  AddObjective(
      make_unique<EventObjectiveDefeatSpecificFoe>(40, u"flesh_scarab", u"tid_virovova_enemy_2", false));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"skullnata", u"tid_treasure_skullnata", nullopt))
      .SetMaxPlays(2);
  // Wood is counted by two rows of different classes: this one takes 100 from drops, while
  // EventObjectiveCollectResource below has its own amount of 75 and its own text.
  AddObjective(make_unique<EventObjectiveCollectResourceDrop>(100, R::Wood))
      .SetTitle(u"tid_q_enemies_drop_title_resource");
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, P::Empty, u"tid_potion_00"));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_croaked", u"tid_q_crk_title"))
      .SetPoints(2)
      .SetMaxPlays(1);
  // The damage objective appears twice with the same amount, 4500: here for stone and in the last
  // row for fire. The element and its text id have to be changed as a pair.
  AddObjective(make_unique<EventObjectiveElementDamage>(4500, E::Stone, u"tid_element_stone"));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"virovova_valley", u"tid_ftue_09")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(125, u"insect", u"tid_quest_foe_type_01", 1));
  AddObjective(make_unique<EventObjectiveCollectResource>(75, R::Wood, u"tid_resource_wood_singular"));
  AddObjective(make_unique<EventObjectiveGetLocationStarCompleted>(7));
  // Both uses of the crypt enemy's text id, in the constructor and in the info note, have to name
  // the same foe. This row is limited to one play.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(20, u"large_ghost",
                                                            u"Quests/UndeadCrypt/Enemies/LargeGhost", 6,
                                                            u"tid_crypt_enemy_01", false, 6))
      .SetPoints(2)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_crypt_enemy_01"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  // No treasure is named here, whereas the earlier row of this class asks for a skullnata.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(50, nullopt, nullopt, nullopt));
  // The location id and its text id match those of the perfect run row above; both rows are bound
  // to the valley, not to "any" location.
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Stone, u"tid_element_stone",
                                                                   u"virovova_valley", u"tid_ftue_09"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"tree_boss", u"tid_virovova_enemy_4"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveElementDamage>(4500, E::Fire, u"tid_element_fire"));
}

}  // namespace glyphrun
