// The "bolesh_2x" event's table, row by row: the spider boss of the caustic caves, its torch and darkness.
#include "events/controllers/Bolesh2xEventController.h"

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

// Registers the spider boss event's goals in the order written, with points, play caps and texts
// set on the result of each AddObjective call where a row needs them. Many rows share ids for the
// caves, their foes and the Poison element, so a renamed id usually touches several rows. The
// table only describes goals: the dark caves and the torch drops come from the controller's torch
// member, which starts and stops with the event and takes nothing from these rows.
void Bolesh2xEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  using R = Data::Resource;
  namespace T = ObjectiveTableTexts;
  // The info text is set by hand for both torch rows, each from its own description id, in place
  // of whatever the objective holds after construction.
  AddObjective(make_unique<EventObjectiveFindTorch>(30))
      .SetMaxPlays(1)
      .SetInfo(T::TextOf(u"tid_q_basic_find_torch_desc"));
  AddObjective(make_unique<EventObjectiveClearCavesWithTorch>(45, true))
      .SetPoints(2)
      .SetMaxPlays(1)
      .SetInfo(T::TextOf(u"tid_q_basic_use_torch_desc"));
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"spider_boss", u"tid_caves_enemy_10"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveMaskDebuffBosses>(75, u"stun", u"tid_immune_to_stun"));
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::Poison))
      .SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  // Resource drops use their own title id, ending in "_resource"; the rune drop row above uses the
  // one without it. Copying a row between the two kinds means changing the title as well.
  AddObjective(make_unique<EventObjectiveCollectResourceDrop>(100, R::Tar))
      .SetTitle(u"tid_q_enemies_drop_title_resource");
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  // Names a single quest and its title, so finishing some other quest is not what this row
  // describes.
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_roof_overhead", u"tid_q_roh_title"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Poison, u"tid_element_poison", nullopt, nullopt))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDebuffBosses>(15, u"debuff_damage", u"tid_debuff_weaken"));
  // The debuff and its text id are used again in the spider eggs row near the end, there with a
  // different objective type. The element is given as the string "Poison" here, not as E::Poison,
  // so the compiler does not check it.
  AddObjective(make_unique<EventObjectiveDebuffFoes>(300, u"debuff_chill", u"tid_immune_to_debuff_chill",
                                                     u"Poison", u"tid_element_poison"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(50, u"arachnid", u"tid_quest_foe_type_00", 10));
  // The scorpion's text id appears in the constructor, in the note, and once more in the unmake
  // row below. All of them must follow if the scorpion is replaced.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(20, u"scorpion",
                                                            u"Quests/CausticCaves/Enemies/Scorpion", 6,
                                                            u"tid_caves_enemy_12", false, 6))
      .SetPoints(2)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_caves_enemy_12"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(450, u"spider_boss", u"tid_caves_enemy_10", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveElementDamage>(4500, E::Poison, u"tid_element_poison"));
  // Both the element and the location are fixed here, so the row needs a text id for each of them:
  // one for Poison and one for the caves.
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Poison, u"tid_element_poison",
                                                                   u"caustic_caves", u"tid_ftue_19"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"skullnata", u"tid_treasure_skullnata", nullopt))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"caustic_caves", u"tid_ftue_19")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveRem5Requirement>());
  AddObjective(make_unique<EventObjectivePreventDamageWithPoison>(30));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithUnmake>(30, u"scorpion", u"tid_caves_enemy_12"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  // The helmet row further down has the same type and count and differs only in the cosmetic. They
  // are separate objectives, so a new count here does not carry over to the other.
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(30, u"import Pets/Spider"));
  AddObjective(
      make_unique<EventObjectiveRuneweaveAbility>(20, u"quarterstaff", u"quarterstaff", u"tid_item_11"));
  AddObjective(make_unique<EventObjectiveGetLocationStarCompleted>(10));
  // Built like the scorpion row, with the same count, points, play cap and title; the foe, its
  // path, its text and the last number differ. The bat's text id again goes to both the
  // constructor and the note.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(
                   20, u"cool_bat", u"Quests/CausticCaves/Boss/CoolBat", 6, u"tid_caves_enemy_14", false, 8))
      .SetPoints(2)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_caves_enemy_14"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingDebuff>(20, u"debuff_chill",
                                                               u"tid_immune_to_debuff_chill", u"spider_eggs",
                                                               u"tid_caves_enemy_04", false))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(30, u"import Hats/Helmet"));
  AddObjective(
      make_unique<EventObjectiveRuneweaveAbility>(5, u"skeleton_arm", u"skeleton_arm", u"tid_item_50"))
      .SetPoints(2)
      .SetMaxPlays(1);
}

}  // namespace glyphrun
