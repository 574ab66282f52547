// The halloween event: its currency, its banner title and its table, row by row.
#include "events/controllers/HalloweenEventController.h"

#include <memory>

#include "events/EventController.h"
#include "events/controllers/ObjectiveTableTexts.h"
#include "events/objectives/AbilityObjectives.h"
#include "events/objectives/BoardObjectives.h"
#include "events/objectives/CollectObjectives.h"
#include "events/objectives/DamageObjectives.h"
#include "events/objectives/DefeatObjectives.h"
#include "events/objectives/FoeAffectingObjectives.h"
#include "events/objectives/LocationRunObjectives.h"
#include "events/objectives/VisitObjectives.h"
#include "foundation/BannerData.h"

namespace glyphrun {

// Sets up the candy currency in fields inherited from the seasonal base, retitles one banner while
// the event runs, and fills the pool of objectives. ConstructorBody is virtual, so it has to be
// called once the object is fully built: a call from a base constructor would not reach this
// override. The banner hook changes the data it is given and then passes it on to the base. The
// table hands each objective over to AddObjective and adjusts it through the reference that comes
// back.
void HalloweenEventController::ConstructorBody() {
  itemId = u"candy";
  chanceToDropCurrencyHigh = 39.3f;
  chanceToDropCurrencyLow = 7.8f;
  // Counting starts from zero here, so a saved count has to be put in after this call; one stored
  // earlier would be overwritten.
  currencyCount = 0;
  shopQuestId = u"halloween_shop";
  dropPrefabPath = u"Relics/Misc/candy_drop";
  currencyAscii = u">o<";
  dropXOffset = 7;
  showPickupDialog = false;
}

// Edits the banner in place. The prefix test is exact and case-sensitive: "Pallas, Host" would
// match, "pallas" or an empty message would not. The new title begins with a note sign instead of
// the name, so running the hook twice on the same data changes it only once.
void HalloweenEventController::HandleBannerPreSetup(BannerData& bannerData) {
  const EventController* registry = EventController::instance();
  // The registry is tested for null before it is asked, so without one the banner keeps its own
  // title.
  if (bannerData.message1.starts_with(u"Pallas") && registry && registry->IsEventActiveAndStarted(u"halloween")) {
    bannerData.message1 = u"\u266A Pallas, Prepped to Party \u266B";
  }
  // The base runs last and in every case, so it sees the replaced title when there is one and the
  // untouched banner otherwise.
  BaseSeasonalEventController::HandleBannerPreSetup(bannerData);
}

// Rows of one class are told apart by their arguments: the two foe types, the two specific foes
// and the two treasure rows each share a class. A row's setters apply to that row only.
void HalloweenEventController::InitObjectives() {
  using std::make_unique;
  using std::nullopt;
  using E = ItemData::Element;
  namespace T = ObjectiveTableTexts;
  AddObjective(make_unique<EventObjectiveFindCandy>(20))
      .SetMaxPlays(1)
      .SetTitle(u"tid_q_basic_find_candy_title")
      .SetInfo(T::TextOf(u"tid_q_basic_find_candy_desc"));
  AddObjective(make_unique<EventObjectiveBuyTreasure>(1, nullopt, nullopt)).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatFoeWithUnmake>(30, u"ghost", u"tid_crypt_enemy_00"));
  AddObjective(make_unique<EventObjectiveVisitHalloweenShop>()).SetTitle(u"tid_q_basic_visit_halloween_shop_title");
  AddObjective(make_unique<EventObjectivePreventDamageWithShield>(50));
  AddObjective(make_unique<EventObjectiveCompleteQuest>(1, u"epic_wild_ride", u"tid_q_wrd_title"))
      .SetPoints(2)
      .SetMaxPlays(1);
  // This row fills in the treasure's id, text key and u"epic"; the row for 100 further down leaves
  // all three as nullopt.
  AddObjective(make_unique<EventObjectiveOpenTreasure>(2, u"treasure_4", u"tid_treasure_DT", u"epic"));
  AddObjective(make_unique<EventObjectiveCompleteDaily>(1));
  AddObjective(make_unique<EventObjectiveElementDamage>(6000, E::AEther, u"tid_element_aether"));
  AddObjective(make_unique<EventObjectiveGetZidaRader>());
  AddObjective(make_unique<EventObjectiveDefeatBossWithCosmetic>(60, u"import Hats/WitchHat"));
  AddObjective(make_unique<EventObjectiveDefeatFoeUsingDebuff>(15, u"debuff_chill", u"tid_immune_to_debuff_chill",
                                                               u"spider_eggs", u"tid_caves_enemy_04", false));
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(100, u"skeleton", u"tid_quest_foe_type_12", 1));
  AddObjective(make_unique<EventObjectiveDrinkPotion>(3, Potion::Type::Empty, u"tid_potion_00"));
  // Here the last two arguments name a location and its text key, which have to be changed as a
  // pair.
  AddObjective(make_unique<EventObjectiveElementItemClearLocation>(1, E::Vigor, u"tid_element_vigor", u"undead_crypt",
                                                                   u"tid_crypt_1"))
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(450, u"skeleton_boss", u"tid_quest_boss_04", true))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveStunBossesWithWeapon>(30, u"stun", u"grappling_hook", u"tid_item_04"));
  AddObjective(make_unique<EventObjectiveDefeatFoesWithCosmetic>(200, u"import Cosmetics/WitchBroom"));
  // The prefab path and the foe's id are separate arguments, and the text key is repeated in the
  // note, so a different invading foe means changing all four places.
  AddObjective(make_unique<EventObjectiveDefeatInvadingFoe>(30, u"ghost_tomb", u"Quests/UndeadCrypt/Enemies/GhostTomb", 6,
                                                            u"tid_crypt_enemy_06", false, 5))
      .SetPoints(2)
      .SetTitle(u"tid_q_invadingfoe_title")
      .SetInfo(T::InvadingFoeNote(u"tid_crypt_enemy_06"))
      .PreventLocationStatsUpdate();
  AddObjective(make_unique<EventObjectiveHeal>(80, true));
  AddObjective(make_unique<EventObjectiveCollectResourceDrop>(75, Data::Resource::Wood))
      .SetTitle(u"tid_q_enemies_drop_title_resource");
  AddObjective(make_unique<EventObjectivePreventDamageWithPoison>(30));
  AddObjective(make_unique<EventObjectiveAttackWithBuff>(35, u"lucky_crit", u"tid_potion_13"));
  AddObjective(make_unique<EventObjectiveOpenTreasure>(100, nullopt, nullopt, nullopt)).SetPoints(2).SetMaxPlays(1);
  AddObjective(make_unique<EventObjectiveRuneweaveAbility>(20, u"quarterstaff", u"quarterstaff", u"tid_item_11"));
  AddObjective(make_unique<EventObjectiveDefeatSpecificFoe>(200, u"tree_boss", u"tid_virovova_enemy_4", true))
      .SetPoints(2)
      .SetMaxPlays(1);
  AddObjective(make_unique<EventObjectivePerfectRun>(15, u"virovova_valley", u"tid_ftue_09")).SetMaxPlays(1);
  // The foe type is an element's name here, with the same capitals as the enumerator E::AEther,
  // and unlike the enumerator it is not checked by the compiler.
  AddObjective(make_unique<EventObjectiveDefeatFoeType>(250, u"AEther", u"tid_element_aether", 1));
  AddObjective(make_unique<EventObjectiveSightstoneSpecificFoe>(1, u"spider_boss", u"tid_caves_enemy_10")).SetMaxPlays(1);
}

}  // namespace glyphrun
