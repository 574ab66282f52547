// The aether talisman event's table, row by row.
#include "events/controllers/AetherTalismanEventController.h"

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

// Builds the event's fixed list of goals, one AddObjective call per row, in the order written.
// Each objective is constructed with its target and ids, its unique_ptr is handed to AddObjective,
// and the setters chained on the result then adjust points, plays or texts. Those setters
// therefore run after registration, so AddObjective itself sees the objective as its constructor
// left it. The ids are plain strings that the compiler cannot check, so a misspelt one still
// builds.
void AetherTalismanEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveElementDamage>(4500, E::AEther, u"tid_element_aether"));
  AddObjective(make_unique<EventObjectiveItemClearLocation>(
      1, u"aether_talisman", T::WithElement(u"tid_item_49", u"tid_replacement_aether")));
  // The talisman, summon and text ids used here return in the summon damage and devour rows below,
  // so a renamed summon has to be changed in all three rows.
  AddObjective(make_unique<EventObjectiveSummonSummon>(2, u"aether_talisman", u"voidweaver", u"tid_item_53f"));
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::AEther)).SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveSummonDamage>(200, u"aether_talisman", u"voidweaver", u"tid_item_53f"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithDevour>(300, u"aether_talisman", u"voidweaver", u"tid_item_53f"))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  // The two nullopts fill optional parameters with no value; the element and its text are the only
  // things this row names.
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::AEther, u"tid_element_aether", nullopt, nullopt))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDefeatFoeWithUnmake>(50, u"any", u""));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(25, u"AEther", u"tid_element_aether", 1));
  AddObjective(make_unique<EventObjectiveDebuffFoes>(100, u"unstable", u"tid_item_53g", u"any", u""))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(30, u"import Pets/Boo"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"skullnata", u"tid_treasure_skullnata", nullopt))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveWeaponDamage>(8000, u"blade_of_god", u"tid_item_33"));
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, nullopt, nullopt)).SetPoints(2).SetMaxPlays(1);
  // The title id is given twice, once to SetTitle and once to the note that WhileActiveNote
  // builds. Change both together, or the note will be built from another title than the one set on
  // the row.
  AddObjective(make_unique<EventObjectiveDefeatBossWithUnmake>(15))
      .SetPoints(3)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_unmake_boss_title")
      .SetInfo(T::WhileActiveNote(u"tid_q_basic_unmake_boss_title", u"tid_q_obj_mod_desc_unmake_boss"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveRuneweaveAbility>(3, u"blade_of_god", u"blade", u"tid_item_33")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveGetLocationStarCompleted>(10));
  // The foe's text id goes both to the constructor and to InvadingFoeNote, so a swap of the foe
  // means changing its id, its path and both copies of the text id.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(20, u"big_tomb", u"Quests/UndeadCrypt/Boss/YellowBigTomb", 6,
                                                            u"tid_crypt_enemy_10", false, 8))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_crypt_enemy_10"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveRem5Requirement>());
  AddObjective(make_unique<EventObjectiveRuneweaveAbility>(3, u"skeleton_arm", u"skeleton_arm", u"tid_item_50"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(450, u"skeleton_boss", u"tid_quest_boss_04", true))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::AEther, u"tid_element_aether", u"any", u"any"));
}

}  // namespace glyphrun
