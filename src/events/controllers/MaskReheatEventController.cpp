// The "mask_reheat" event's table, row by row: the cultist mask.
#include "events/controllers/MaskReheatEventController.h"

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

// Fills the event by handing freshly made objectives to AddObjective, which takes over each
// unique_ptr and returns something the setters chain on. A setter changes the row it hangs from,
// so it has to stay inside that row's statement. Rows without SetPoints or SetMaxPlays keep the
// values the objective was built with. Most names are passed as text ids; the one note composed
// here comes from ObjectiveTableTexts. Poison, the item id cult_mask, the foe nagaraja and the
// location temple recur across rows, so renaming one of those ids means changing several rows
// together.
void MaskReheatEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveVisitLocationCountWithItem>(12, u"cult_mask", u"Cultist Mask"))
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_proselytize");
  AddObjective(make_unique<EventObjectiveItemClearLocation>(50, u"cult_mask", u"Cultist Mask")).SetPoints(2);
  // The mask goes by two ids here, cult_mask and the shorter mask, followed by its text id. The
  // runeweave row further down passes the same three strings, so the two rows should change
  // together.
  AddObjective(make_unique<EventObjectiveAbilityDamage>(30, u"cult_mask", u"mask", u"tid_relic_53"));
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(128, E::Poison))
      .SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(90, u"Vigor", u"tid_element_vigor", 1));
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Poison, u"tid_element_poison", nullopt, nullopt))
      .SetMaxPlays(2);
  // The last two slots take a location's id and its name; "any" in both ties the row to no
  // particular place. The towering table fills the same slots with virovova_valley and
  // tid_ftue_09.
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Poison, u"tid_element_poison",
                                                                   u"any", u"any"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(40, u"import Cosmetics/CultGroup"));
  AddObjective(make_unique<EventObjectiveElementDebuffFoes>(150, E::Poison, u"tid_element_poison"));
  AddObjective(make_unique<EventObjectivePreventDamageWithPoison>(30));
  // Here "any" stands where a foe id would go, with an empty name beside it and false as the last
  // flag. The towering table uses the same class with bronze_guardian, its name id and true.
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingBuff>(20, u"buff_damage", u"tid_debuff_empower",
                                                             u"any", u"", false));
  AddObjective(make_unique<EventObjectiveRuneweaveAbility>(5, u"cult_mask", u"mask", u"tid_relic_53"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveMaskDebuffBosses>(75, u"any", u""));
  AddObjective(make_unique<EventObjectiveElementDamage>(6500, E::Poison, u"tid_element_poison"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(2, u"treasure_4", u"tid_treasure_DT", u"epic"))
      .SetMaxPlays(2);
  // The foe's id, its asset path and its name id are three independent strings, and nothing here
  // checks that they agree. The name id is passed twice, once to the objective and once to
  // InvadingFoeNote, so a change of foe has to touch both. That note ends with the no-time-update
  // text, which belongs with PreventLocationStatsUpdate: keep or remove the two together.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(30, u"ground_serpent",
                                                            u"Quests/Temple/Enemies/GroundSerpent", 6,
                                                            u"tid_temple_enemy_08", false, 6))
      .SetPoints(2)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_temple_enemy_08"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(70, u"berserk", u"tid_potion_15"));
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"nagaraja", u"tid_quest_boss_07"))
      .SetMaxPlays(1);
  // This row carries three points, the highest value in this table, and its cap of one play means
  // they can be earned from it once.
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(250, u"nagaraja", u"tid_quest_boss_07", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(250, u"serpent", u"tid_quest_foe_type_13", 5));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"temple", u"tid_temple_0")).SetMaxPlays(1);
  // Unlike the earlier clear row that takes "any", this one is bound to the temple, the same
  // location id the perfect-run row above it uses.
  AddObjective(make_unique<EventObjectiveItemClearSpecificLocation>(1, u"cult_mask", u"tid_relic_53",
                                                                    u"temple", u"tid_temple_0"))
      .SetPoints(2)
      .SetMaxPlays(1);
  // The three nullopts leave open the treasure id, name and rarity that the treasure_4 row above
  // fills in, so this row names no particular treasure.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(50, nullopt, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveVisitLocationWithCosmetic>(1, u"waterfall", u"tid_ftue_11",
                                                                    u"import Games/WhackaMole"));
}

}  // namespace glyphrun
