// The summer event: its currency, the warm stone's hit, the boulder's draw and its table.
#include "events/controllers/SummerEventController.h"

#include <memory>

#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Random.h"
#include "events/controllers/ObjectiveTableTexts.h"
#include "events/objectives/AbilityObjectives.h"
#include "events/objectives/BoardObjectives.h"
#include "events/objectives/CollectObjectives.h"
#include "events/objectives/DamageObjectives.h"
#include "events/objectives/DefeatObjectives.h"
#include "events/objectives/FoeAffectingObjectives.h"
#include "events/objectives/LocationRunObjectives.h"
#include "events/objectives/VisitObjectives.h"
#include "items/Inventory.h"

namespace glyphrun {

// Runs a seasonal event whose currency is also ammunition. ConstructorBody sets the currency
// fields, and CheckDropCondition gives the boulder a drop chance of its own before the base
// class's test. Between Activated and Deactivated a subscription to the character damage event
// feeds HandleGoingToTakeDamage, which spends one warm stone to raise a hit by the hero's thrown
// stone. InitObjectives builds the table, with rows for finding warm stones and for the damage
// they do. The item id warm_stone links the currency, the inventory check and the removal, so it
// must be the same in each.
void SummerEventController::ConstructorBody() {
  itemId = u"warm_stone";
  chanceToDropCurrencyHigh = 39.3f;
  chanceToDropCurrencyLow = 7.8f;
  currencyCount = 0;
  shopQuestId = u"summer_shop";
  dropPrefabPath = u"Relics/Misc/warm_stone_drop";
  currencyAscii = u"\u263C";
  dropXOffset = 7;
  // The spring event turns this dialog on; here it stays off.
  showPickupDialog = false;
}

void SummerEventController::Activated() {
  BaseSeasonalEventController::Activated();
  // The handler captures this, so the subscription must not outlive the controller; holding it in
  // a scoped member ties the two lifetimes together.
  goingToTakeDamage_ = Character::OnCharacterGoingToTakeDamage.SubscribeScoped(
      [this](Character* target, Damage& damage) { HandleGoingToTakeDamage(target, damage); });
}

void SummerEventController::Deactivated() {
  BaseSeasonalEventController::Deactivated();
  // The controller is a singleton and lives on after the event ends, so the handler has to be
  // removed explicitly. Otherwise thrown stones would go on using up warm stones outside the
  // event.
  goingToTakeDamage_.Unsubscribe();
}

// Damage arrives by reference and is altered in place before the target takes it. The target is
// not looked at, so the boost does not depend on who is hit. Every early return leaves both the
// damage and the inventory untouched.
void SummerEventController::HandleGoingToTakeDamage(Character*, Damage& damage) {
  // Damage need not come from a bullet, and a bullet may have no weapon; either case gives a null
  // weapon and ends the handler at the next check.
  const Bullet* bullet = damage.bullet.get();
  const Weapon* weapon = bullet ? bullet->weapon() : nullptr;
  if (!weapon || weapon->id != u"stones") return;
  // Only the hero's own throws spend the hero's stones: a foe's stones would otherwise burn
  // them and strike the hero for the warm stone's damage.
  const Hero* hero = ActorRun::TheHero();
  // The owner is compared by identity with the current hero. With no hero present there is nobody
  // whose stones could be spent.
  if (!hero || bullet->Owner.get() != hero) return;
  Inventory* inventory = Inventory::singleton();
  // Stock is checked before anything is changed, so without a warm stone the throw keeps its
  // ordinary damage.
  if (!inventory || !Inventory::HasItemById(u"warm_stone")) return;
  // The stone is paid for when a hit is about to land, not when it is thrown, so a throw that hits
  // nothing costs none.
  inventory->RemoveItemById(u"warm_stone", 1);
  // The amount is replaced, not added to: a hit of 12 becomes 340, and so would one of 500.
  damage.amount = WARM_STONE_DAMAGE;
  damage.isCritical = true;
}

bool SummerEventController::CheckDropCondition(Character* deadChar, DeathReason reason, const Damage* dmg,
                                               float chanceToDrop) {
  // The boulder gets a draw of its own, from half the range, before the foes' test.
  if ((reason == DeathReason::DamageTaken || reason == DeathReason::Unmake) && deadChar &&
      deadChar->id == u"rocky_plateau_bolder" && chanceToDrop > engine::EngineRandom::Shared().Range(0.0f, 50.0f)) {
    // A chance of 39.3 wins this draw in about 39.3 / 50 = 78.6% of cases, and 7.8 in about 15.6%;
    // a chance of 0 never wins. Because the draw stands last in the condition, other deaths use up
    // no random number.
    return true;
  }
  // A boulder that lost its own draw also comes through here, so it still gets whatever the base
  // class's test allows.
  return BaseSeasonalEventController::CheckDropCondition(deadChar, reason, dmg, chanceToDrop);
}

// Adds the rows in order, each built and handed over in one statement. Some texts are resolved
// while the table is built, through TextOf, WithElement and InvadingFoeNote, and the rest are
// passed as ids.
void SummerEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveFindWarmStone>(80))
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_find_warmstone_title")
      .SetInfo(T::TextOf(u"tid_q_basic_find_warmstone_new_desc"));
  // At 340 a hit, seven boosted hits make 2380 and the eighth brings 2720, so about eight warm
  // stones reach 2500 if nothing else changes the amount.
  AddObjective(make_unique<EventObjectiveWarmstoneThrowDamage>(2500))
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_damage_warmstone_title")
      .SetInfo(T::TextOf(u"tid_q_basic_damage_warmstone_desc"));
  AddObjective(make_unique<EventObjectiveDamageSpecificFoe>(100000, u"dysangelos", u"tid_quest_boss_00"))
      .SetPoints(3)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveAbilityActivate>(5, u"shovel_lv1", u"shovel", u"Shovel", true));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(2, u"treasure_4", u"tid_treasure_DT", u"epic")).SetMaxPlays(2);
  AddObjective(make_unique<EventObjectiveVisitSummerShop>()).SetTitle(u"tid_q_basic_visit_summer_shop_title");
  AddObjective(make_unique<EventObjectiveElementDebuffFoes>(150, E::Fire, u"tid_element_fire"));
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, Potion::Type::Empty, u"tid_potion_00"));
  AddObjective(make_unique<EventObjectiveElementDamage>(4500, E::Vigor, u"tid_element_vigor"));
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_cauldron_collective", u"tid_q_col_title"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeWithUnmake>(30, u"huge_mosquito", u"tid_virovova_enemy_0"));
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Ice, u"tid_element_ice", u"any", u"any"))
      .SetPoints(2)
      .SetMaxPlays(1);
  // The foe id here is dysangelos_bearer, while the damage row above uses dysangelos. Both show
  // the same name id, so the difference cannot be seen in the displayed name.
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"dysangelos_bearer", u"tid_quest_boss_00"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectivePocketSand>(3));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(45, u"import Pets/Dog"));
  AddObjective(make_unique<EventObjectiveGetLocationStarCompleted>(10));
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(20, u"acronian_scout",
                                                            u"Quests/RockyPlateau/Boss/YellowAcronianScout", 6,
                                                            u"tid_rocky_enemy_01", false, 8))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_rocky_enemy_01"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"rocky_plateau", u"tid_ftue_01")).SetMaxPlays(1);
  // The name slot receives a composed text, the item's name with the word for fire filled in,
  // where the towering and mask tables pass plain ids in their name slots.
  AddObjective(make_unique<EventObjectiveRuneweaveAbility>(10, u"fire_talisman", u"fire_talisman",
                                                           T::WithElement(u"tid_item_49", u"tid_replacement_fire")))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(35, u"lucky_crit", u"tid_potion_13"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(50, nullopt, nullopt, nullopt));
  AddObjective(make_unique<EventObjectiveDefeatFoesWithCosmetic>(200, u"import Pets/Crab"));
  // A second quest row beside epic_cauldron_collective, with the same points and cap; each tracks
  // its own quest id.
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_remnants_five", u"tid_q_rem_title"))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveCollectResourceDrop>(100, Data::Resource::Stone))
      .SetTitle(u"tid_q_enemies_drop_title_resource");
}

}  // namespace glyphrun
