// The winter event: its currency, its drop rule and its table, row by row.
#include "events/controllers/WinterEventController.h"

#include <memory>

#include "actors/Weapon.h"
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

// Configures the mug currency and lists the objectives of the winter event. ConstructorBody fills
// inherited fields, AdditionalDropCondition ties the drops to ice weapons, and InitObjectives adds
// one row per AddObjective call. A row's constructor takes its ids and amounts; the setters
// chained after it adjust the points, plays and texts of the objective just added. Ids are plain
// strings repeated between rows and methods, so the compiler does not notice when two of them
// drift apart.
void WinterEventController::ConstructorBody() {
  itemId = u"mug";
  chanceToDropCurrencyHigh = 43.2f;
  chanceToDropCurrencyLow = 8.5f;
  currencyCount = 0;
  shopQuestId = u"winter_shop";
  dropPrefabPath = u"Relics/Misc/mug_drop";
  currencyAscii = u"\u03C3\u2588";
  dropXOffset = 11;
  showPickupDialog = true;
}

// The three parameters are ignored: what counts is an ice weapon in either hand at the moment of
// asking, not the weapon that dealt the blow. A foe felled by fire damage still passes while an
// ice weapon is held.
bool WinterEventController::AdditionalDropCondition(Character*, DeathReason, const Damage*) {
  return EitherHand([](const Weapon& w) { return w.element == ItemData::Element::Ice; });
}

void WinterEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  // The item id has to stay equal to the itemId set in ConstructorBody, or the row would look for
  // something other than the event's currency.
  AddObjective(make_unique<EventObjectiveFindSpecificItem>(20, u"mug", u"tid_item_59"))
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_find_mug_title")
      .SetInfo(T::TextOf(u"tid_q_basic_find_mug_desc"));
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  // Three rows name this boss by the same id and text id: this one, the sightstone row and the
  // berserk row. A change to either string belongs in all three.
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(800, u"yeti", u"tid_quest_boss_06", true))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveVisitWinterShop>())
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_visit_winter_shop_title");
  AddObjective(make_unique<EventObjectiveDebuffFoes>(90, u"debuff_dot", u"tid_element_fire", u"any", u""));
  // The three nullopt arguments name no particular treasure, unlike the later row of the same
  // class, which gives treasure_4, its text and epic.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(50, nullopt, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveCollectElementRuneDrop>(64, E::Ice)).SetTitle(u"tid_q_enemies_drop_title");
  AddObjective(make_unique<EventObjectiveVisitZorid>()).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCraftElement>(6, E::Ice, u"tid_element_ice", nullopt, nullopt)).SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveDebuffBosses>(350, u"debuff_chill", u"tid_immune_to_debuff_chill"));
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"icy_ridge", u"tid_icy_ridge_0")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_tidemark", u"tid_q_tdmk_title")).SetPoints(2).SetMaxPlays(1);
  // The foe type is the string "Ice", with a capital, not the enum value E::Ice that the element
  // rows take, so a misspelling here still compiles.
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(125, u"Ice", u"tid_element_ice", 1));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  // Cosmetics are named by a string that begins with "import", not by a bare item id; the boss and
  // waterfall rows below follow the same form.
  AddObjective(make_unique<EventObjectiveDefeatFoesWithCosmetic>(200, u"import Pets/SnowBunny"));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(60, u"lucky_crit", u"tid_potion_13"));
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(60, u"import Pets/Snowman"));
  AddObjective(make_unique<EventObjectiveElementDamage>(6000, E::Ice, u"tid_element_ice"));
  AddObjective(make_unique<EventObjectiveVisitScotty>()).SetMaxPlays(1);
  // The foe's text id is given twice, to the constructor and to the info note, and both have to
  // name the same foe. Unlike most boss and visit rows, this one sets no limit on its plays.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(20, u"ice_elemental", u"Quests/IcyRidge/Enemies/CyanIceElemental",
                                                            3, u"tid_icy_ridge_enemy_00", false, 6))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_icy_ridge_enemy_00"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveVisitLocationWithCosmetic>(1, u"waterfall", u"tid_ftue_11", u"import CozyCave"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Poison, u"tid_element_poison", u"any", u"any"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"yeti", u"tid_quest_boss_06")).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingBuff>(200, u"berserk", u"tid_potion_15", u"yeti",
                                                             u"tid_quest_boss_06", true))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveOpenTreasure>(2, u"treasure_4", u"tid_treasure_DT", u"epic")).SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
}

}  // namespace glyphrun
