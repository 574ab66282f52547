// The "BFG_reheat" event's table, row by row: the blade of god.
#include "events/controllers/BladeOfGodReheatController.h"

#include <memory>

#include "content/quests/CustomQuestsController.h"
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
#include "foundation/Utils.h"

namespace glyphrun {

// Fills the event's table and runs its closing quest. InitObjectives registers the rows once,
// while the epilogue is a small state machine of its own: ShowEpilogue looks up the quest and asks
// the board to create it, and IsEpilogueReady reports on the outcome. They share epilogueShown_,
// epilogueQuestDef and epilogueCreated_, which ShowEpilogue alone writes in this class.
// IsEpilogueReady stays false until ShowEpilogue has been called.
void BladeOfGodReheatController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(800, u"spider_boss", u"tid_caves_enemy_10", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::AEther))
      .SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveOpenTreasure>(50, nullopt, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveTagDamage>(3000, u"smite", u"tid_item_33d")).SetPoints(2);
  AddObjective(make_unique<EventObjectiveDefeatFoeWithUnmake>(50, u"any", u""));
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::AEther, u"tid_element_aether", nullopt, nullopt))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::AEther, u"tid_element_aether",
                                                                   u"any", u"any"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"skullnata", u"tid_treasure_skullnata", nullopt))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  // InvadingFoeNote gets the same text id as the constructor, so that the info names the foe the
  // row is about. Keep the two equal when the foe changes.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(30, u"ghost_tomb",
                                                            u"Quests/UndeadCrypt/Enemies/GhostTomb", 6,
                                                            u"tid_crypt_enemy_06", false, 5))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_crypt_enemy_06"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(125, u"arachnid", u"tid_quest_foe_type_00", 5));
  // The blade's id is passed twice here, while the runeweave row below pairs "blade_of_god" with
  // "blade". The two arguments are separate, so do not make the rows match by habit.
  AddObjective(
      make_unique<EventObjectiveAbilityDamage>(2000, u"blade_of_god", u"blade_of_god", u"tid_item_33"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Ice, u"tid_element_ice",
                                                                   u"caustic_caves", u"tid_ftue_19"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(55, u"lucky_crit", u"tid_potion_13"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(45, u"spider_boss", u"tid_caves_enemy_10",
                                                            u"blade_of_god", u"tid_item_33", true))
      .SetPoints(2);
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveRuneweaveAbility>(5, u"blade_of_god", u"blade", u"tid_item_33"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"caustic_caves", u"tid_ftue_19")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoesWithCosmetic>(200, u"import Pets/Skully"));
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingBuff>(200, u"berserk", u"tid_potion_15",
                                                             u"spider_boss", u"tid_quest_boss_02", true))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveWeaponDamage>(8000, u"blade_of_god", u"tid_item_33"));
  // This row asks for one particular quest by id and gives its title text; tables that accept a
  // quest without naming it pass nullopt for both.
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_wild_ride", u"tid_q_wrd_title"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"spider_boss", u"tid_caves_enemy_10"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"skeleton_boss", u"tid_quest_boss_04"))
      .SetMaxPlays(1);
}

// Combines the three fields that ShowEpilogue leaves behind. Not shown yet gives false; shown
// without a definition gives true; shown with a definition gives the value of epilogueCreated_.
// For example, after a successful creation it is true && (false || true), which is true.
bool BladeOfGodReheatController::IsEpilogueReady() const {
  // Once created the quest is building or built; either way the row may count down to its end.
  return epilogueShown_ && (!epilogueQuestDef || epilogueCreated_);
}

// Looks up the epilogue quest and has the board create it, recording how far it got in the fields
// that IsEpilogueReady reads. Each failure to find the board or the definition is logged and ends
// the call.
void BladeOfGodReheatController::ShowEpilogue() {
  if (epilogueShown_) return;
  // Set before anything can fail, so a later call returns at once: the quest is not created twice
  // and an error is not logged again. It also means that a failed attempt is not repeated.
  epilogueShown_ = true;
  CustomQuestsController* board = CustomQuestsController::singleton();
  // Leaving here keeps epilogueQuestDef null, which IsEpilogueReady takes as nothing to wait for,
  // so a missing board does not hold up the end of the event.
  if (!board) {
    Utils::LogError(u"No quest board for the epilogue of event BFG_reheat");
    return;
  }
  // Stored in the field rather than in a local, because IsEpilogueReady later tells a missing
  // definition from a found one by it.
  epilogueQuestDef = board->GetQuestDefinitionById(u"epic_titanic_accord_event_end");
  if (!epilogueQuestDef) {
    Utils::LogError(u"Missing custom quest epic_titanic_accord_event_end, the epilogue of event BFG_reheat");
    return;
  }
  // Only whether a quest came back is kept; the pointer itself is not stored, so this class holds
  // no reference to the created quest.
  epilogueCreated_ = board->CreateQuest(epilogueQuestDef, true) != nullptr;
}

}  // namespace glyphrun
