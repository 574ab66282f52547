// The "crusader" event's table, row by row: shields.
#include "events/controllers/CrusaderShieldEventController.h"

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

// Hands the shield event's rows to AddObjective one after another and tunes some of them through
// the objective it returns. Rows for the plain, compound, crusader and dashing shields are mixed
// with foes, potions, treasures, cosmetics and flawless runs of two locations. Each row stands
// alone and shares no local data with the others, so it can be edited without touching its
// neighbours. What must agree lies inside a row: an id with its name, and an element or potion
// constant with the text beside it.
void CrusaderShieldEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  using R = Data::Resource;
  using P = Potion::Type;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveCraftType>(6, u"shield", u"tid_item_09")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  // The first two ids are separate arguments that happen to be equal here; the name follows as the
  // last one.
  AddObjective(
      make_unique<EventObjectiveRuneweaveAbility>(5, u"crusader_shield", u"crusader_shield", u"tid_item_31"));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(75, u"arachnid", u"tid_quest_foe_type_00", 10));
  // The title is set explicitly to the resource variant of the drop title, as in the bronze row
  // near the end. The rune drop row of the burnout event uses the variant without the suffix.
  AddObjective(make_unique<EventObjectiveCollectResourceDrop>(64, R::Stone))
      .SetTitle(u"tid_q_enemies_drop_title_resource");
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, P::Armor, u"tid_potion_03"));
  AddObjective(make_unique<EventObjectivePreventDamageWithShield>(80)).SetPoints(2);
  AddObjective(make_unique<EventObjectiveElementDamage>(2000, E::Ice, u"tid_element_ice"));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"icy_ridge", u"tid_icy_ridge_0")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveOpenTreasure>(20, nullopt, nullopt, nullopt)).SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveCraftType>(5, u"compound_shield", u"tid_item_27")).SetMaxPlays(1);
  // Takes the same kinds of arguments as EventObjectiveStunFoesWithWeapon but is a class of its
  // own for bosses. Swapping the two still compiles and changes which stuns count.
  AddObjective(
      make_unique<EventObjectiveStunBossesWithWeapon>(5, u"stun", u"compound_shield", u"tid_item_27"));
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveElementDamage>(2000, E::Fire, u"tid_element_fire"));
  // Name ids follow no single pattern: the yeti is named by a quest boss text, while the spider
  // boss further down is named by an enemy text of the caves. Look the text up rather than
  // deriving it from the foe id.
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(100, u"yeti", u"tid_quest_boss_06", true))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveItemClearLocation>(10, u"crusader_shield", u"tid_item_31"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  // Two invading foe rows, this one and the small spider's, are set up alike: 30 foes, two points
  // and no play limit. The name id appears twice in each, in the constructor and in the note, so a
  // copied row needs both replaced along with the foe id and the path.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(30, u"ice_elemental",
                                                            u"Quests/IcyRidge/Enemies/CyanIceElemental", 3,
                                                            u"tid_icy_ridge_enemy_00", false, 6))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_icy_ridge_enemy_00"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(35, u"sanctity", u"tid_debuff_sanctity"));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"caustic_caves", u"tid_ftue_19")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(60, u"import Cosmetics/PetSun"));
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(100, u"spider_boss", u"tid_caves_enemy_10", true))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"treasure_4", u"tid_treasure_DT", u"epic"))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDefeatFoesWithCosmetic>(45, u"import Hats/IroncladMask"));
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(30, u"small_spider",
                                                            u"Quests/CausticCaves/Enemies/SmallSpider", 3,
                                                            u"tid_caves_enemy_02", false, 6))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_caves_enemy_02"))
      .PreventLocationStatsUpdate();
  // Worth two points with no play limit set, whereas the other buff row, for "sanctity", keeps the
  // points its objective came with.
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(100, u"pure", u"tid_debuff_pure")).SetPoints(2);
  AddObjective(make_unique<EventObjectiveCraftType>(5, u"dashing_shield", u"tid_item_21")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveElementDebuffFoes>(60, E::Poison, u"tid_element_poison"))
      .SetPoints(2);
  AddObjective(make_unique<EventObjectiveCollectResourceDrop>(64, R::Bronze))
      .SetTitle(u"tid_q_enemies_drop_title_resource");
  // An element serves as the foe type, so the name is an element text and not one of the
  // tid_quest_foe_type ids used by the arachnid row.
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(70, u"Ice", u"tid_element_ice", 10));
}

}  // namespace glyphrun
