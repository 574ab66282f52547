// The "anniversary2024" event's table, row by row: a year of foes, runes and locations.
#include "events/controllers/Anniversary2024EventController.h"

#include <memory>
#include <string>
#include <vector>

#include "events/EventHooks.h"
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
#include "items/Inventory.h"

namespace glyphrun {

// Fills the anniversary table and, apart from that, hands out the foe book. InitObjectives
// registers the rows in the order written and adjusts many of them through setters chained on
// AddObjective's result. CheckForBook runs from Activated and works only on the player's inventory
// and an event hook. The two share no state, so neither needs the other to have run first.
void Anniversary2024EventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  using R = Data::Resource;
  using P = Potion::Type;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(20, u"boss", u"tid_quest_foe_type_16", 1))
      .SetPoints(3);
  // The vector's type is written out because make_unique deduces its parameter types and a bare
  // braced list gives it nothing to deduce. The list may differ in length from row to row: three
  // text ids here, two for the flying serpent.
  AddObjective(make_unique<EventObjectiveSightstoneMysteriousFoe>(
                   1, u"big_slave_master",
                   std::vector<std::u16string>{u"tid_element_fire", u"tid_quest_foe_type_03",
                                               u"tid_quest_foe_type_09"}))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"skullnata", u"tid_treasure_skullnata", nullopt))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"fungus_forest", u"tid_mushroom_2")).SetMaxPlays(1);
  // The constructor gets no text id here, unlike the craft row below, so the title is set by hand.
  // The Poison rune row further down follows the same pattern.
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::Vigor))
      .SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Vigor, u"tid_element_vigor", nullopt, nullopt))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectivePreventDamageWithPoison>(30));
  AddObjective(make_unique<EventObjectiveSightstoneMysteriousFoe>(
                   1, u"flying_serpent",
                   std::vector<std::u16string>{u"tid_quest_foe_type_13", u"tid_quest_foe_type_06"}))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCollectResource>(50, R::Tar, u"tid_resource_tar_singular"));
  // All three optional arguments are empty, so only the count of 100 is set. The skullnata row
  // above fills the first two and leaves the last one empty.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(100, nullopt, nullopt, nullopt)).SetPoints(2);
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"caustic_caves", u"tid_ftue_19")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::Poison))
      .SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Poison, u"tid_element_poison", nullopt, nullopt))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveSightstoneMysteriousFoe>(
                   1, u"spider_eggs",
                   std::vector<std::u16string>{u"tid_quest_foe_type_00", u"tid_element_poison",
                                               u"tid_quest_foe_type_05"}))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, nullopt, nullopt)).SetPoints(2).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(60, u"machine", u"tid_quest_foe_type_02", 1));
  AddObjective(make_unique<EventObjectiveCollectResource>(75, R::Bronze, u"tid_resource_bronze_singular"));
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::AEther, u"tid_element_aether",
                                                                   u"bronze_mine", u"tid_boiling_mine_0"))
      .SetMaxPlays(1);
  AddObjective(
      make_unique<EventObjectiveSightstoneMysteriousFoe>(
          1, u"ice_pillar", std::vector<std::u16string>{u"tid_quest_foe_type_05", u"tid_element_ice"}))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDebuffFoes>(90, u"debuff_chill", u"tid_immune_to_debuff_chill",
                                                     u"Fire", u"tid_element_fire"));
  AddObjective(make_unique<EventObjectiveElementDamage>(6000, E::Ice, u"tid_element_ice"));
  // The foe's text id is passed to the constructor and again to InvadingFoeNote; both copies must
  // change if the foe does. This is the one row of the table that calls
  // PreventLocationStatsUpdate.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(20, u"ice_elemental",
                                                            u"Quests/IcyRidge/Enemies/CyanIceElemental", 6,
                                                            u"tid_icy_ridge_enemy_00", false, 6))
      .SetPoints(2)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_icy_ridge_enemy_00"))
      .PreventLocationStatsUpdate();
  // Here the last optional argument is filled, with "epic"; the other treasure rows of this table
  // leave it at nullopt.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(2, u"treasure_4", u"tid_treasure_DT", u"epic"))
      .SetMaxPlays(2);
  AddObjective(
      make_unique<EventObjectiveSightstoneMysteriousFoe>(
          1, u"nagaraja", std::vector<std::u16string>{u"tid_quest_foe_type_16", u"tid_quest_foe_type_13"}))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(50, u"serpent", u"tid_quest_foe_type_13", 10));
  AddObjective(make_unique<EventObjectiveElementDebuffFoes>(150, E::Poison, u"tid_element_poison"));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"temple", u"tid_temple_0")).SetMaxPlays(1);
  // P::Empty is passed as a potion type with its own text id; it does not stand for a missing
  // argument.
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, P::Empty, u"tid_potion_00"));
  AddObjective(make_unique<EventObjectiveDamageSpecificFoe>(40000, u"dysangelos", u"tid_quest_boss_00"))
      .SetPoints(2);
  AddObjective(make_unique<EventObjectiveCollectResource>(75, R::Stone, u"tid_resource_stone_singular"));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(35, u"lucky_crit", u"tid_potion_13"));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveDefeatFoesWithCosmetic>(200, u"import Cosmetics/ConfettiHead"));
  // The cosmetic is named by the whole string, leading "import" included, as in the row above.
  // Dropping that word would make it a different id.
  AddObjective(make_unique<EventObjectiveVisitLocationWithCosmetic>(1, u"waterfall", u"tid_ftue_11",
                                                                    u"import Cosmetics/CaveParty"))
      .SetMaxPlays(1);
  AddObjective(
      make_unique<EventObjectiveRuneweaveAbility>(20, u"quarterstaff", u"quarterstaff", u"tid_item_11"));
}

// Gives one foe book to a player who has none. The ownership test lets this run on each
// activation: the first call adds the book, and a later one finds it and returns. It is static and
// reads no controller state, so it can be called without the event's instance.
void Anniversary2024EventController::CheckForBook() {
  Inventory* inventory = Inventory::singleton();
  // The null test comes first because the calls below go through this pointer. Neither exit logs
  // anything, and a call made before the inventory exists simply leaves the book to a later
  // activation.
  if (!inventory || Inventory::HasItemById(u"foe_book")) return;
  Item* book = inventory->MakeReward(u"foe_book", 1, false);
  // Without an item there is nothing to add, and the present must not be scheduled for a book the
  // player did not get.
  if (!book) return;
  inventory->AddItem(book, 1, true);
  // The hook may be unset and must not be called then; the book is kept either way. It comes after
  // AddItem, so the book has been handed to the inventory before its present is scheduled.
  if (EventHooks::scheduleFoeBookPresent) EventHooks::scheduleFoeBookPresent();
}

}  // namespace glyphrun
