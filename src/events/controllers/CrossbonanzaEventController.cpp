// The "crossbonanza" event's table, row by row: the crossbows.
#include "events/controllers/CrossbonanzaEventController.h"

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

// Builds the names of the elemental crossbows first and then hands the rows to AddObjective in the
// order written, chaining points, play limits, titles and notes onto the objective it returns. The
// heavy, repeating and socketed crossbows each get a crafting row and a weapon damage row, with
// foes, potions, treasures and daily goals in between. The names are const locals passed by
// reference through make_unique, so a constructor cannot move the text away and one string can
// serve several rows. They have to stay above the first row that uses them.
void CrossbonanzaEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  using R = Data::Resource;
  using P = Potion::Type;
  namespace T = ObjectiveTableTexts;
  // The socketed crossbow's names, built once before the rows.
  const std::u16string stoneCrossbow = T::WithElement(u"tid_item_03", u"Stone");
  // This name and the four below serve one row each at the end of the table, unlike stoneCrossbow,
  // which five rows share. Each must be paired there with its own element constant: vigorCrossbow
  // with E::Vigor, poisonCrossbow with E::Poison, and so on.
  const std::u16string vigorCrossbow = T::WithElement(u"tid_item_03", u"tid_replacement_vigor");
  const std::u16string poisonCrossbow = T::WithElement(u"tid_item_03", u"tid_replacement_poison");
  const std::u16string aetherCrossbow = T::WithElement(u"tid_item_03", u"tid_replacement_aether");
  const std::u16string fireCrossbow = T::WithElement(u"tid_item_03", u"tid_replacement_fire");
  const std::u16string iceCrossbow = T::WithElement(u"tid_item_03", u"tid_replacement_ice");
  AddObjective(make_unique<EventObjectiveCraftType>(6, u"heavy_crossbow", u"tid_item_01")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveWeaponDamage>(4000, u"heavy_crossbow", u"tid_item_01"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(40, u"ranged", u"tid_quest_foe_type_08", 1));
  AddObjective(make_unique<EventObjectiveCollectResourceDrop>(100, R::Stone))
      .SetTitle(u"tid_q_enemies_drop_title_resource");
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, P::Empty, u"tid_potion_00"));
  // Treasure id, name and rarity are all given here, so the row asks for one "epic" treasure_4.
  // The later row of 30 treasures passes nullopt for all three to the same class and so names no
  // particular treasure.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"treasure_4", u"tid_treasure_DT", u"epic"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(45, u"import Pets/Fly"));
  AddObjective(make_unique<EventObjectiveDefeatFoeWithItem>(5, u"ghost_tomb", u"tid_crypt_enemy_06",
                                                            u"heavy_crossbow", u"tid_item_01", false));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(35, u"lucky_crit", u"tid_potion_13"));
  AddObjective(make_unique<EventObjectiveCraftType>(6, u"repeating_crossbow", u"tid_item_02")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveWeaponDamage>(4500, u"repeating_crossbow", u"tid_item_02"))
      .SetPoints(2)
      .SetMaxPlays(1);
  // The nullopts are spelled out because make_unique forwards its arguments and cannot deduce a
  // type from a bare {}.
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveDefeatFoesWithCosmetic>(200, u"import Weapons/AR"));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"caustic_caves", u"tid_ftue_19")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDamageSpecificFoe>(7500, u"spider_boss", u"tid_caves_enemy_10"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(
      make_unique<EventObjectiveElementItemClearLocation>(1, E::Stone, u"tid_element_stone", u"any", u"any"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(40, u"vampiric", u"tid_potion_07"));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(30, u"machine", u"tid_quest_foe_type_02", 1));
  // No play limit is set here, unlike Burnout's invading foe row, which stops at one. The name id
  // in the constructor and the one in InvadingFoeNote have to match, or the note speaks of another
  // foe than the row.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(60, u"huge_mosquito",
                                                            u"Quests/VirovovaValley/Enemies/HugeMosquito", 4,
                                                            u"tid_virovova_enemy_0", false, 5))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_virovova_enemy_0"))
      .PreventLocationStatsUpdate();
  // The weapon id stays "socketed_crossbow" in the crafting, pierce, pushback, damage and clear
  // rows, and stoneCrossbow supplies only the text. A change to the id therefore has to be
  // repeated in each of them, while a change to the text is made once at the top.
  AddObjective(make_unique<EventObjectiveCraftType>(6, u"socketed_crossbow", stoneCrossbow)).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectivePierceFoes>(30, u"socketed_crossbow", stoneCrossbow));
  AddObjective(make_unique<EventObjectivePushbackFoes>(30, u"socketed_crossbow", stoneCrossbow));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(50, u"cult", u"tid_quest_foe_type_23", 3));
  AddObjective(make_unique<EventObjectiveWeaponDamage>(4500, u"socketed_crossbow", stoneCrossbow))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(35, u"berserk", u"tid_potion_15"));
  // A second daily row with the same argument as the one near the top: two separate objects, so a
  // setter chained to one leaves the other as it is.
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(30, nullopt, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveItemClearLocation>(1, u"socketed_crossbow", stoneCrossbow));
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(45, u"snail", u"tid_quest_foe_type_15", false));
  // Five rows of 1500 differ only in the element constant and the matching name. The weapon id is
  // the same throughout, so E::Vigor alone tells this row from the next one, E::Poison; swapping
  // just the constant would leave the text promising the wrong element.
  AddObjective(make_unique<EventObjectiveElementDamageSpecificWeapon>(1500, E::Vigor, u"socketed_crossbow",
                                                                      vigorCrossbow));
  AddObjective(make_unique<EventObjectiveElementDamageSpecificWeapon>(1500, E::Poison, u"socketed_crossbow",
                                                                      poisonCrossbow));
  AddObjective(make_unique<EventObjectiveElementDamageSpecificWeapon>(1500, E::AEther, u"socketed_crossbow",
                                                                      aetherCrossbow));
  AddObjective(make_unique<EventObjectiveElementDamageSpecificWeapon>(1500, E::Fire, u"socketed_crossbow",
                                                                      fireCrossbow));
  AddObjective(make_unique<EventObjectiveElementDamageSpecificWeapon>(1500, E::Ice, u"socketed_crossbow",
                                                                      iceCrossbow));
}

}  // namespace glyphrun
