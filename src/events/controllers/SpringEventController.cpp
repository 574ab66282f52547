// The spring event: its currency, its drop rule and its table, row by row.
#include "events/controllers/SpringEventController.h"

#include <memory>

#include "actors/Weapon.h"
#include "events/controllers/ObjectiveTableTexts.h"
#include "events/objectives/AbilityObjectives.h"
#include "events/objectives/BoardObjectives.h"
#include "events/objectives/CollectObjectives.h"
#include "events/objectives/CraftingObjectives.h"
#include "events/objectives/DamageObjectives.h"
#include "events/objectives/DefeatObjectives.h"
#include "events/objectives/LocationRunObjectives.h"
#include "events/objectives/VisitObjectives.h"

namespace glyphrun {

// Sets up a seasonal event in three steps: ConstructorBody fills the currency fields inherited
// from the seasonal base class, AdditionalDropCondition narrows when the currency may drop, and
// InitObjectives builds the table. The item id balloon ties the parts together, since the currency
// and the objective for finding balloons both use it. Table rows follow the pattern of
// AddObjective plus chained setters, each setter acting on the row just added.
void SpringEventController::ConstructorBody() {
  itemId = u"balloon";
  // The high and low chances, 39.3 and 7.8, are the same pair that the summer event sets, but each
  // controller holds its own copy, so tuning one leaves the other alone.
  chanceToDropCurrencyHigh = 39.3f;
  chanceToDropCurrencyLow = 7.8f;
  currencyCount = 0;
  shopQuestId = u"spring_shop";
  dropPrefabPath = u"Relics/Misc/balloon_drop";
  currencyAscii = u"c<";
  dropXOffset = 11;
  showPickupDialog = true;
}

// Looks at what the hands hold when the check runs and ignores all three arguments, so neither the
// dead character nor the damage that felled it matters here. The comparison is strict: a range of
// 10 fails, 11 passes, and one fitting weapon in either hand is enough.
bool SpringEventController::AdditionalDropCondition(Character*, DeathReason, const Damage*) {
  return EitherHand([](const Weapon& w) { return w.range > 10; });
}

void SpringEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(1200, u"mushroom_boss", u"tid_quest_boss_03", true))
      .SetPoints(3)
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_boss_mushroom_title");
  // The id must match itemId set in ConstructorBody, or the row would look for something other
  // than the event's currency. Title and info are given as plain text ids here, not as composed
  // texts.
  AddObjective(make_unique<EventObjectiveFindSpecificItem>(50, u"balloon", u"tid_item_62"))
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_find_balloons_title")
      .SetInfo(u"tid_q_basic_find_balloons_desc");
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(25, u"vampiric", u"tid_potion_07"));
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveVisitSpringShop>()).SetTitle(u"tid_q_basic_visit_spring_shop_title");
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Vigor, u"tid_element_vigor", nullopt, nullopt))
      .SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(50, u"Vigor", u"tid_element_vigor", 1));
  // Only the last slot is open: the treasure is fixed to skullnata, while the rarity that other
  // rows fill with "epic" is nullopt.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(1, u"skullnata", u"tid_treasure_skullnata", nullopt))
      .SetMaxPlays(2);
  // The second argument is a finished text, not an id: WithElement has already put the word for
  // vigor in place of "<element>". The while-active note ends with the no-time-update text, which
  // is why PreventLocationStatsUpdate accompanies it on this row.
  AddObjective(make_unique<EventObjectiveCollectVigorRuneDrop>(64, T::WithElement(u"tid_item_08", u"tid_replacement_vigor")))
      .SetTitle(u"tid_q_enemies_drop_title")
      .SetInfo(T::WhileActiveNote(u"tid_q_enemies_drop_title_spring", u"tid_q_obj_mod_desc_enemies_drop"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, Potion::Type::Empty, u"tid_potion_00"));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  // This quest is only an objective. The one that opens the event is epic_burnout, checked in
  // IsRestricted, so the two ids must not be mixed up.
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_croaked", u"tid_q_crk_title")).SetPoints(2).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(45, u"import Pets/Snail"));
  AddObjective(make_unique<EventObjectiveElementDamage>(4500, E::Vigor, u"tid_element_vigor"));
  // Ten plays is the highest cap set in this table; the goal of 1 asks for a single clear per
  // play.
  AddObjective(make_unique<EventObjectiveItemClearSpecificLocation>(1, u"grappling_hook", u"tid_item_04", u"waterfall",
                                                                    u"tid_ftue_11"))
      .SetMaxPlays(10);
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(125, u"ant", u"tid_quest_foe_type_14", 1));
  AddObjective(make_unique<EventObjectiveCollectResource>(75, Data::Resource::Stone, u"tid_resource_stone_singular"));
  AddObjective(make_unique<EventObjectiveGetLocationStarCompleted>(7));
  // The id party_animal, the asset BalloonDominotaur and the name id are unrelated strings, so
  // none can be derived from another. No SetMaxPlays is chained, unlike the invading-foe rows of
  // mask_reheat and nagaraja_2x.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(25, u"party_animal",
                                                            u"Quests/BronzeMine/Enemies/BalloonDominotaur", 6,
                                                            u"tid_boiling_mine_enemy_00", false, 6))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_boiling_mine_enemy_00"))
      .PreventLocationStatsUpdate();
  // The daily row is capped at one play here, while the mask_reheat, nagaraja_2x, summer and
  // towering tables leave it without a cap.
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1)).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveOpenTreasure>(50, nullopt, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Vigor, u"tid_element_vigor", u"any", u"any"))
      .SetPoints(2)
      .SetMaxPlays(1);
  // Takes no arguments and no setters, so its goal and texts have to be changed in the objective
  // class.
  AddObjective(make_unique<EventObjectiveRem5Requirement>());
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"fungus_forest", u"tid_mushroom_2")).SetMaxPlays(1);
}

}  // namespace glyphrun
