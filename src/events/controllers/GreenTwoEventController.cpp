// The "green_part2" event's table, row by row: high-difficulty foes and runs of the later locations.
#include "events/controllers/GreenTwoEventController.h"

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

// Lists the event's rows and hands each to AddObjective, going from the bronze mine over the icy
// ridge to the temple and ending with general damage, debuff and boss rows. Each of the three
// locations has a flawless run limited to one play, and seven rows pair a foe with the item that
// must beat it, all asking for 90. Only the flawless runs and the low health finish chain setters;
// the other rows keep what their objectives came with.
void GreenTwoEventController::InitObjectives() {
  using std::make_unique;
  using E = ItemData::Element;
  using P = Potion::Type;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(
      90, u"bronze_guardian", u"tid_boiling_mine_enemy_10", u"heavy_hammer", u"tid_item_26", true));
  AddObjective(make_unique<EventObjectivePreventDamageWithShield>(300));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(900, u"machine", u"tid_quest_foe_type_02", 1));
  // The 16 in the constructor sets the condition and the 16 in DifficultyNote sets the text, so
  // the two change together, here and in the icy ridge and temple rows.
  AddObjective(make_unique<EventObjectivePerfectRunDifficulty>(1, u"bronze_mine", u"tid_boiling_mine_0", 16))
      .SetMaxPlays(1)
      .SetInfo(T::DifficultyNote(16));
  AddObjective(make_unique<EventObjectiveDebuffFoes>(200, u"ignition", u"tid_item_52e", u"any", u""));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"bomb_cart", u"tid_boiling_mine_enemy_13",
                                                            u"crossbow", u"tid_item_00", true));
  // "any" takes the place of a foe id, so the buff alone is the condition. The first green table
  // gives the same class a single boss there.
  AddObjective(
      make_unique<EventObjectiveDefeatFoeUsingBuff>(300, u"strength", u"tid_potion_09", u"any", u"", false));
  AddObjective(make_unique<EventObjectiveNormalArmorDamage>(75000));
  AddObjective(make_unique<EventObjectiveDebuffFoes>(400, u"debuff_chill", u"tid_immune_to_debuff_chill",
                                                     u"any", u""));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"yeti", u"tid_quest_boss_06",
                                                            u"grappling_hook", u"tid_item_04", true));
  AddObjective(make_unique<EventObjectiveHeal>(500, true));
  // The type is the element's capitalised id "Ice" with the element's name, where the machine row
  // above uses a lower-case type and a foe type text.
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(450, u"Ice", u"tid_element_ice", 1));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(150, u"treasure_3", u"tid_treasure_OT", u"rare"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(
      90, u"giant_ice_elemental", u"tid_icy_ridge_enemy_13", u"xp_stone", u"tid_relic_29", true));
  AddObjective(make_unique<EventObjectivePerfectRunDifficulty>(1, u"icy_ridge", u"tid_icy_ridge_0", 16))
      .SetMaxPlays(1)
      .SetInfo(T::DifficultyNote(16));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(120, u"berserk", u"tid_potion_15"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"nagaraja", u"tid_temple_enemy_16",
                                                            u"ouroboros_stone", u"tid_relic_13", true));
  AddObjective(
      make_unique<EventObjectiveRuneweaveAbility>(80, u"quarterstaff", u"quarterstaff", u"tid_item_11"));
  // The potion constant and its name are given separately. P::Empty goes with tid_potion_00, just
  // as the shield event pairs P::Armor with tid_potion_03.
  AddObjective(make_unique<EventObjectiveDrinkPotion>(10, P::Empty, u"tid_potion_00"));
  AddObjective(make_unique<EventObjectivePerfectRunDifficulty>(1, u"temple", u"tid_temple_0", 16))
      .SetMaxPlays(1)
      .SetInfo(T::DifficultyNote(16));
  AddObjective(make_unique<EventObjectiveElementDamage>(65000, E::Poison, u"tid_element_poison"));
  // The two ids differ, "cult_mask" and "mask", so both have to be checked when the item is
  // changed; the runeweave row above passes "quarterstaff" twice.
  AddObjective(make_unique<EventObjectiveAbilityDamage>(300, u"cult_mask", u"mask", u"tid_relic_53"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"acronian_cultist", u"tid_temple_enemy_18",
                                                            u"xi_stone", u"tid_relic_26", true));
  // The note is a fixed text without a value in it, so it need not follow the numbers in the
  // constructor. It belongs with PreventLocationStatsUpdate, which no other row here calls:
  // removing one without the other leaves the note and the behaviour apart.
  AddObjective(make_unique<EventObjectiveLowHealthFinish>(1, 15, u"any", u"any"))
      .SetInfo(T::TextOf(u"tid_q_obj_mod_note_notimeupdate"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveElementDamage>(50000, E::Stone, u"tid_element_stone"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(15, u"treasure_4", u"tid_treasure_DT", u"epic"));
  // By far the largest amount in the table, 600000 against 75000 for the next one, and aimed at a
  // single foe.
  AddObjective(make_unique<EventObjectiveDamageSpecificFoe>(600000, u"dysangelos", u"tid_quest_boss_00"));
  AddObjective(make_unique<EventObjectiveHugeDamageHits>(10, 500));
  // The boss class takes only the debuff and its name. The chill row above uses the class for
  // foes, which also needs a kind of foe and its text.
  AddObjective(make_unique<EventObjectiveDebuffBosses>(350, u"debuff_chill", u"tid_immune_to_debuff_chill"));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(300, u"lucky_crit", u"tid_potion_13"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(90, u"acronian_scout", u"tid_rocky_enemy_01",
                                                            u"repeating_crossbow", u"tid_item_02", true));
}

}  // namespace glyphrun
