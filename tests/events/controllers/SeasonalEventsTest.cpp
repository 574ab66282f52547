// The seasonal events: the four tables in row order under their save ids, the currency drop's
// chance at the soft limit and the kills that never drop, the new day, the banner's bonus and
// halloween's title, the saved keys, warm stones spent only by the hero's own throws, the
// summer boulder's own draw, and spring's and winter's hand rules.
#include <gtest/gtest.h>

#include "SeasonalFixture.h"
#include "actors/Bullet.h"
#include "events/controllers/HalloweenEventController.h"
#include "events/controllers/SpringEventController.h"
#include "events/controllers/SummerEventController.h"
#include "events/controllers/WinterEventController.h"
#include "foundation/BannerData.h"
#include "foundation/ColorConstants.h"
#include "foundation/SlimJson.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"

namespace glyphrun {
namespace {

using R = Character::DeathReason;

// Drives the four seasonal controllers through the game's own static events: deaths, incoming
// damage and banner setup. A kill passes the checks on foe, cause of death and quest, then a
// random draw against a high or a low chance; a success places a pickup and raises the day's
// count, which in turn decides the next chance. An event has to be both listed as started in the
// registry and activated before its kills drop anything. Tests make the draw certain by setting
// the chances, or seed it where the draw itself is being tested.
class SeasonalEventsTest : public testing_support::SeasonalFixture {
 protected:
  // Writes one pickup template for each of the four currencies, such as "Relics/Misc/candy_drop"
  // granting candy, because drops are loaded by path. The default quest is an ordinary location,
  // since kills in custom quests drop nothing.
  void SetUp() override {
    SeasonalFixture::SetUp();
    for (const char* item : {"candy", "balloon", "warm_stone", "mug"}) {
      WriteAsset(std::string("Relics/Misc/") + item + "_drop",
                 std::string("{type:Pickup,id:") + item + "_drop,grantItemId:" + item + "}");
    }
    level->questData = MakeQuest("{id:rocky_plateau,level:3}");
  }

  // The halloween controller started, its drop certain below the limit and impossible above.
  HalloweenEventController& Halloween() {
    // Being started and being activated are separate: the registry entry makes the event count as
    // running, and Activated at the end makes the controller respond. Tests that need just one of
    // the two do not use this helper.
    registry->started.insert(u"halloween");
    HalloweenEventController& c = HalloweenEventController::singleton();
    // Draws run from 0 to 100, so 101 lies above the largest of them and the result does not hang
    // on how an exact tie is decided.
    c.chanceToDropCurrencyHigh = 101;
    c.chanceToDropCurrencyLow = 0;
    c.Activated();
    return c;
  }
  static std::vector<std::u16string> Ids(const BaseEventController2& c) {
    std::vector<std::u16string> ids;
    for (const auto& o : c.objectives.allObjectives) ids.push_back(o->id);
    return ids;
  }
};

// As in the other event tables, a repeated class is told apart by a trailing plus, so the lists
// fix both the rows and the ids that saves store.
TEST_F(SeasonalEventsTest, TheFourTablesRegisterTheirIdsInRowOrder) {
  const std::vector<std::u16string> halloween = {
      u"find_candy",        u"buy_treasure",     u"unmake_foes",         u"visit_halloween_shop",
      u"use_shield",        u"complete_quest",   u"open_treasure",       u"complete_daily",
      u"element_dmg",       u"get_zida_rader",   u"killboss+cosmetic",   u"defeat_with_debuff",
      u"kill_foe_type",     u"drink_potion",     u"element_item_clears", u"kill_foe",
      u"stun_bosses",       u"killfoe+cosmetic", u"kill_invading_foe",   u"heal",
      u"enemy_drop_resource", u"prevent_poison", u"lucky_crit_weapon_hit_with_buff", u"open_treasure+",
      u"script_ability",    u"kill_foe+",        u"perfect_run",         u"kill_foe_type+",
      u"sightstone_foe"};
  const std::vector<std::u16string> spring = {
      u"kill_foe",          u"find_specific_item", u"vampiric_weapon_hit_with_buff", u"buy_treasure",
      u"visit_spring_shop", u"craft_element",    u"kill_foe_type",       u"open_treasure",
      u"enemy_drop_vigor_rune", u"drink_potion", u"get_zida_rader",      u"complete_quest",
      u"killboss+cosmetic", u"element_dmg",      u"item_clears_location", u"kill_foe_type+",
      u"collect_resource",  u"complete_locations_level", u"kill_invading_foe", u"complete_daily",
      u"open_treasure+",    u"element_item_clears", u"complete_rem5",     u"heal",
      u"perfect_run"};
  const std::vector<std::u16string> summer = {
      u"find_warmstone",    u"warmstone_dmg",    u"damage_foe",          u"ability_activate",
      u"open_treasure",     u"visit_summer_shop", u"element_debuff_foes", u"drink_potion",
      u"element_dmg",       u"buy_treasure",     u"complete_quest",      u"unmake_foes",
      u"complete_daily",    u"element_item_clears", u"sightstone_foe",   u"pocket_sand",
      u"get_zida_rader",    u"killboss+cosmetic", u"complete_locations_level", u"kill_invading_foe",
      u"perfect_run",       u"script_ability",   u"heal",                u"lucky_crit_weapon_hit_with_buff",
      u"open_treasure+",    u"killfoe+cosmetic", u"complete_quest+",     u"enemy_drop_resource"};
  const std::vector<std::u16string> winter = {
      u"find_specific_item", u"buy_treasure",    u"kill_foe",            u"visit_winter_shop",
      u"debuff_dot_debuff_foes", u"open_treasure", u"enemy_drop_element_rune", u"visit_zorid",
      u"craft_element",     u"debuff_chill_debuff_bosses", u"perfect_run", u"complete_quest",
      u"kill_foe_type",     u"get_zida_rader",   u"killfoe+cosmetic",    u"lucky_crit_weapon_hit_with_buff",
      u"killboss+cosmetic", u"element_dmg",      u"visit_scotty",        u"kill_invading_foe",
      u"visit+cosmetic",    u"element_item_clears", u"sightstone_foe",   u"heal",
      u"defeat_with_buff",  u"open_treasure+",   u"complete_daily"};
  EXPECT_EQ(Ids(HalloweenEventController::singleton()), halloween);
  EXPECT_EQ(Ids(SpringEventController::singleton()), spring);
  EXPECT_EQ(Ids(SummerEventController::singleton()), summer);
  EXPECT_EQ(Ids(WinterEventController::singleton()), winter);
  // The same cap of 15 applies to all four, and the shortest table, spring with 25 rows, is well
  // above it.
  for (BaseEventController2* c : std::initializer_list<BaseEventController2*>{
           &HalloweenEventController::singleton(), &SpringEventController::singleton(),
           &SummerEventController::singleton(), &WinterEventController::singleton()}) {
    EXPECT_EQ(c->GetMaxDailyObjectives(), 15);
  }
}

TEST_F(SeasonalEventsTest, RowsKeepTheirSettings) {
  // The name noStats stands for isPreventingLocationStatsUpdate. It is set for the invaders and
  // for spring's vigor runes, and the remaining rows pin it as off.
  struct Case {
    BaseEventController2* c;
    const char16_t* id;
    int32_t goal, points, plays;
    bool noStats;
  };
  const Case cases[] = {
      {&HalloweenEventController::singleton(), u"kill_invading_foe", 30, 2, -1, true},
      {&HalloweenEventController::singleton(), u"open_treasure+", 100, 2, 1, false},
      {&HalloweenEventController::singleton(), u"kill_foe+", 200, 2, 1, false},
      {&SpringEventController::singleton(), u"kill_foe", 1200, 3, 1, false},
      {&SpringEventController::singleton(), u"enemy_drop_vigor_rune", 64, 1, -1, true},
      {&SpringEventController::singleton(), u"item_clears_location", 1, 1, 10, false},
      {&SummerEventController::singleton(), u"damage_foe", 100000, 3, 1, false},
      {&SummerEventController::singleton(), u"open_treasure", 2, 1, 2, false},
      {&WinterEventController::singleton(), u"visit_winter_shop", 1, 1, 1, false},
      {&WinterEventController::singleton(), u"open_treasure+", 2, 1, 2, false},
      {&WinterEventController::singleton(), u"defeat_with_buff", 200, 2, 1, false},
  };
  for (const Case& k : cases) {
    const EventObjectiveBase& o = *k.c->objectives.dictObjectives.at(k.id);
    // Joins event and row, as in "halloween/kill_foe+", because several events share row ids and a
    // failure message with the id alone would be ambiguous.
    const std::string name = engine::Utf16ToUtf8(k.c->GetEventId() + u"/" + k.id);
    EXPECT_EQ(o.goal, k.goal) << name;
    EXPECT_EQ(o.rewardPoints, k.points) << name;
    EXPECT_EQ(o.maxPlayCount, k.plays) << name;
    EXPECT_EQ(o.isPreventingLocationStatsUpdate, k.noStats) << name;
  }
  const auto& halloween = HalloweenEventController::singleton().objectives.dictObjectives;
  EXPECT_EQ(halloween.at(u"find_candy")->titleTid, u"tid_q_basic_find_candy_title");
  EXPECT_EQ(halloween.at(u"kill_invading_foe")->titleTid, u"tid_q_invadingfoe_title");
  EXPECT_EQ(SpringEventController::singleton().objectives.dictObjectives.at(u"find_specific_item")->extraInfo,
            u"tid_q_basic_find_balloons_desc");
}

TEST_F(SeasonalEventsTest, TheHighChanceHoldsUpToTheSoftLimitAndTheDropLandsBesideTheFoe) {
  HalloweenEventController& c = Halloween();
  // 2600 is the last count that still gets the high chance. The kill drops, the count becomes
  // 2601, and the next kill meets the low chance, which the helper set to 0.
  c.currencyCount = 2600;
  Die(Foe(u"grunt", {u"enemy"}, 20), R::DamageTaken);
  ASSERT_EQ(Pickups().size(), 1u);
  EXPECT_EQ(Pickups()[0]->grantItemId, u"candy");
  // The foe died at 20 and its candy lies at 27, so the pickup is set to one side and not on the
  // foe's own position.
  EXPECT_EQ(Pickups()[0]->PositionX, 27);
  EXPECT_FALSE(Pickups()[0]->showItemFoundDialog) << "halloween shows no found dialog";
  EXPECT_EQ(c.currencyCount, 2601);
  Die(Foe(u"grunt"), R::DamageTaken);
  EXPECT_EQ(Pickups().size(), 1u) << "2601 is past the limit: the low chance";
  // A kill without a drop leaves the count alone; it counts drops and not kills.
  EXPECT_EQ(c.currencyCount, 2601);
}

// Each row spoils one condition of a kill that would otherwise drop, with the chance set to
// certain, so an empty result can be put down to that condition.
TEST_F(SeasonalEventsTest, BossesSpawnsOtherDeathsCustomQuestsAndUnstartedEventsNeverDrop) {
  HalloweenEventController& c = Halloween();
  struct Case {
    const char* name;
    std::vector<std::u16string> tags;
    R reason;
    bool custom, started, enemy;
  };
  const Case cases[] = {
      {"boss", {u"enemy", u"boss"}, R::DamageTaken, false, true, true},
      {"spawn", {u"enemy", u"spawn"}, R::Unmake, false, true, true},
      {"projectile", {u"enemy"}, R::ProjectileImpacted, false, true, true},
      {"lifetime", {u"enemy"}, R::LifetimeEnded, false, true, true},
      {"no tags", {}, R::DamageTaken, false, true, true},
      {"custom quest", {u"enemy"}, R::DamageTaken, true, true, true},
      {"not started", {u"enemy"}, R::DamageTaken, false, false, true},
      {"not a foe", {u"enemy"}, R::DamageTaken, false, true, false},
  };
  for (const Case& k : cases) {
    level->questData = k.custom ? CustomQuest("{id:q}") : MakeQuest("{id:rocky_plateau}");
    // Set afresh for each row, in both directions, because the "not started" row erases the entry
    // and the row after it needs it back.
    if (k.started) registry->started.insert(u"halloween");
    else registry->started.erase(u"halloween");
    Character* dead = Foe(u"grunt", k.tags);
    // A plain Character that carries the "enemy" tag: the tag alone is not enough, the dead actor
    // has to be an Enemy.
    if (!k.enemy) {
      dead = engine::World::Get().CreateGameObject("Prop")->AddComponent<Character>();
      dead->tags = k.tags;
    }
    Die(dead, k.reason);
    EXPECT_TRUE(Pickups().empty()) << k.name;
    EXPECT_EQ(c.currencyCount, 0) << k.name;
  }
  // The counter-check: with the same controller and an ordinary foe a drop does appear, so the
  // empty results above were not caused by a broken setup. It uses Unmake, the same cause as the
  // "spawn" row, which shows that the tag blocked that one.
  level->questData = MakeQuest("{id:rocky_plateau}");
  registry->started.insert(u"halloween");
  Die(Foe(u"grunt"), R::Unmake);
  EXPECT_EQ(Pickups().size(), 1u) << "an unmade foe drops";
}

TEST_F(SeasonalEventsTest, ANewDaysFirstKillCountsFromZeroAndASlotLoadResetsToo) {
  HalloweenEventController& c = Halloween();
  // A count of 5000 would call for the low chance, which is 0 here, so a pickup can appear just
  // when the count is reset before the chance is picked. The count then reads 1: zero after the
  // reset, plus this drop.
  c.currencyCount = 5000;
  c.currencyDate = engine::DateTime::FromParts(2026, 10, 19);
  Die(Foe(u"grunt"), R::DamageTaken);
  EXPECT_EQ(Pickups().size(), 1u) << "the count restarted before the chance was chosen";
  EXPECT_EQ(c.currencyCount, 1);
  EXPECT_EQ(c.currencyDate, engine::DateTime::FromParts(2026, 10, 20));

  // The registry answers the started seasonal event at a slot load.
  struct Registry : testing_support::StartedEvents {
    BaseSeasonalEventController* GetActiveSeasonalEventController() const override { return seasonal; }
    BaseSeasonalEventController* seasonal = nullptr;
  } loaded;
  loaded.seasonal = &c;
  c.currencyCount = 40;
  loaded.ResetSeasonalCurrencyCountIfNeeded();
  EXPECT_EQ(c.currencyCount, 40) << "same day";
  // One second past midnight is enough. The reset goes by the calendar day, not by hours passed
  // since the last drop.
  clock->SetLocalNow(engine::DateTime::FromParts(2026, 10, 21, 0, 0, 1));
  loaded.ResetSeasonalCurrencyCountIfNeeded();
  EXPECT_EQ(c.currencyCount, 0);
}

TEST_F(SeasonalEventsTest, TheBannerAdvertisesTheRatioBelowTheLimitAndHalloweenRetitlesPallas) {
  HalloweenEventController& c = HalloweenEventController::singleton();
  // Activated but not started, which keeps the two effects apart: the bonus line needs activation
  // alone, while the new title for Pallas also needs the event to be started.
  c.Activated();
  // 39.3 / 7.8 is about 5.04, which the banner shows as "5x".
  EXPECT_FLOAT_EQ(c.GetHighToLowDropRatio(), 39.3f / 7.8f);
  // The handlers receive the banner by reference and edit it before it is shown, so each check
  // raises the event on a new one and reads back the changed fields.
  BannerData before{u"Pallas the Bone Knight", std::nullopt, {1, 1, 1, 1}};
  BannerData::OnPreSetup.Raise(before);
  EXPECT_EQ(before.message1, u"Pallas the Bone Knight") << "not started: the title stays";
  EXPECT_EQ(before.message2.value_or(u""), u"5x Bonus >o<");
  EXPECT_FLOAT_EQ(before.message2Color.g, ColorConstants::orange.g);
  EXPECT_FLOAT_EQ(before.message2Color.b, ColorConstants::orange.b);

  registry->started.insert(u"halloween");
  // The banner's limit is strict: one below still shows the bonus, while the limit itself, tested
  // next, does not.
  c.currencyCount = c.currencySoftLimit - 1;
  BannerData started{u"Pallas the Bone Knight", std::nullopt, {1, 1, 1, 1}};
  BannerData::OnPreSetup.Raise(started);
  EXPECT_EQ(started.message1, u"\u266A Pallas, Prepped to Party \u266B");
  EXPECT_EQ(started.message2.value_or(u""), u"5x Bonus >o<");

  c.currencyCount = c.currencySoftLimit;
  BannerData atLimit{u"Rocky Plateau", std::nullopt, {1, 1, 1, 1}};
  BannerData::OnPreSetup.Raise(atLimit);
  EXPECT_FALSE(atLimit.message2) << "at the limit no bonus";
  // Back under the limit, so the bonus is due again and the second line already in place is the
  // one thing that can hold it back.
  c.currencyCount = 0;
  BannerData taken{u"Rocky Plateau", u"Boss ahead", {1, 1, 1, 1}};
  BannerData::OnPreSetup.Raise(taken);
  EXPECT_EQ(taken.message2.value_or(u""), u"Boss ahead") << "a second line already set stays";

  // The ratio rounds halves to even: 2.5 shows as 2.
  c.chanceToDropCurrencyHigh = 25;
  // 25 / 10 is exactly 2.5, the case where rounding rules differ: rounding halves up would show
  // 3x.
  c.chanceToDropCurrencyLow = 10;
  BannerData half{u"Rocky Plateau", std::nullopt, {1, 1, 1, 1}};
  BannerData::OnPreSetup.Raise(half);
  EXPECT_EQ(half.message2.value_or(u""), u"2x Bonus >o<");
  c.Deactivated();
  BannerData off{u"Rocky Plateau", std::nullopt, {1, 1, 1, 1}};
  BannerData::OnPreSetup.Raise(off);
  EXPECT_FALSE(off.message2) << "a deactivated event leaves banners alone";
}

// First saves, wipes and restores all three values, then loads a save that holds nothing but the
// count.
TEST_F(SeasonalEventsTest, TheSavedKeysRoundTripAndAMissingDateKeepsToday) {
  HalloweenEventController& c = HalloweenEventController::singleton();
  c.currencyCount = 77;
  c.shopFound = true;
  c.currencyDate = engine::DateTime::FromParts(2026, 10, 18);
  const std::u16string saved = c.Serialize();
  // Reads the text by key and not through Parse. If a key were renamed in both Serialize and Parse
  // the round trip would still pass, but existing saves would no longer load.
  EXPECT_EQ(SlimJson::ParseInt(saved, u"cc", 0), 77);
  EXPECT_TRUE(SlimJson::ParseBool(saved, u"sf", false));
  // All three fields are changed away from the saved values; otherwise Parse could do nothing and
  // the checks below would still pass.
  c.currencyCount = 0;
  c.shopFound = false;
  c.currencyDate = engine::DateTime::FromParts(2026, 10, 20);
  c.Parse(saved);
  EXPECT_EQ(c.currencyCount, 77);
  EXPECT_TRUE(c.shopFound);
  EXPECT_EQ(c.currencyDate, engine::DateTime::FromParts(2026, 10, 18));

  // This ends the controller behind c, so the rest of the test uses the new one alone.
  BaseEventController2::DestroyAll();
  HalloweenEventController& fresh = HalloweenEventController::singleton();
  // Without a date in the save the controller keeps the one it was created with, and a missing
  // shop flag reads as false.
  fresh.Parse(std::u16string(u"{cc:12}"));
  EXPECT_EQ(fresh.currencyCount, 12);
  EXPECT_FALSE(fresh.shopFound);
  EXPECT_EQ(fresh.currencyDate, engine::DateTime::FromParts(2026, 10, 20)) << "the date set at creation";
}

// The shop becomes available as part of a drop, and only if shopFound is set. Both kills drop, as
// the helper makes them certain, so the flag is the sole difference between them.
TEST_F(SeasonalEventsTest, AFoundShopComesBackWithEveryDrop) {
  auto* quests = engine::World::Get().CreateGameObject("Quests")->AddComponent<QuestController>();
  // A single gate shop is the whole quest list, which keeps IsAvailable from being influenced by
  // other quests.
  quests->LoadQuestData(u"{quests:[{id:halloween_shop,isGateShop:True,level:0}]}", u"{quests:[]}", {});
  quests->SetEnabled(false);
  HalloweenEventController& c = Halloween();
  Die(Foe(u"grunt"), R::DamageTaken);
  EXPECT_FALSE(quests->IsAvailable(u"halloween_shop")) << "not found yet";
  c.shopFound = true;
  Die(Foe(u"grunt"), R::DamageTaken);
  EXPECT_TRUE(quests->IsAvailable(u"halloween_shop"));
}

TEST_F(SeasonalEventsTest, AMissingDropTemplateLogsOnceAndPlacesNothing) {
  HalloweenEventController& c = Halloween();
  // No template was written under this path, so the drop gets as far as loading and fails there.
  c.dropPrefabPath = u"Relics/Misc/no_such_drop";
  // Clears what setup may have logged, so that the count below belongs to this one kill.
  errors.clear();
  Die(Foe(u"grunt"), R::DamageTaken);
  EXPECT_TRUE(Pickups().empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Relics/Misc/no_such_drop"), std::string::npos);
}

// Works through the conditions in turn: whose throw it is, whether a stone is left, which weapon
// made the shot, and whether the event is active. A stone leaves the inventory just when all of
// them hold.
TEST_F(SeasonalEventsTest, AWarmStoneMakesOnlyTheHerosOwnThrowCriticalAndIsSpent) {
  registry->started.insert(u"summer");
  SummerEventController& summer = SummerEventController::singleton();
  summer.Activated();
  Give(u"warm_stone", 1);
  Weapon* stones = MakeWeapon(u"stones");
  Enemy* foe = Foe(u"grunt");

  // The same weapon is used for the foe's throw and the hero's, so the owner of the bullet is what
  // tells them apart.
  Bullet* foesThrow = Shot(stones);
  foesThrow->Owner = engine::Handle<Character>(foe);
  Damage atHero{};
  atHero.amount = 3;
  atHero.bullet = engine::Handle<Bullet>(foesThrow);
  Character::OnCharacterGoingToTakeDamage.Raise(hero, atHero);
  EXPECT_EQ(atHero.amount, 3) << "a foe's stone spends nothing";
  EXPECT_EQ(Count(u"warm_stone"), 1);

  Bullet* herosThrow = Shot(stones);
  herosThrow->Owner = engine::Handle<Character>(hero);
  Damage hit{};
  hit.amount = 3;
  hit.bullet = engine::Handle<Bullet>(herosThrow);
  Character::OnCharacterGoingToTakeDamage.Raise(foe, hit);
  // The damage is replaced, not added to: the incoming 3 is gone and the constant stands in its
  // place.
  EXPECT_EQ(hit.amount, SummerEventController::WARM_STONE_DAMAGE);
  EXPECT_TRUE(hit.isCritical);
  EXPECT_EQ(Count(u"warm_stone"), 0);

  // The same bullet hits again with the inventory empty, so the bullet does not keep its bonus
  // from the first hit.
  Damage next{};
  next.amount = 3;
  next.bullet = engine::Handle<Bullet>(herosThrow);
  Character::OnCharacterGoingToTakeDamage.Raise(foe, next);
  EXPECT_EQ(next.amount, 3) << "none left: a normal hit";
  EXPECT_FALSE(next.isCritical);

  // A new stone is handed over so that the bow's plain hit cannot be explained by an empty
  // inventory. It is still unspent afterwards, which the last check relies on.
  Give(u"warm_stone", 1);
  Damage bow{};
  bow.amount = 3;
  Bullet* arrow = Shot(MakeWeapon(u"bow"));
  arrow->Owner = engine::Handle<Character>(hero);
  bow.bullet = engine::Handle<Bullet>(arrow);
  Character::OnCharacterGoingToTakeDamage.Raise(foe, bow);
  EXPECT_EQ(bow.amount, 3) << "only thrown stones";
  // The damage raised next comes from the hero's own stone throw and a stone is in the bag, so
  // before deactivation it would have been spent.
  summer.Deactivated();
  Character::OnCharacterGoingToTakeDamage.Raise(foe, hit);
  EXPECT_EQ(Count(u"warm_stone"), 1) << "deactivated: no handler";
}

// The boulder is no foe and would fail the ordinary drop test, so summer gives it a draw of its
// own. With a high chance of 39.3 out of 50 it succeeds in about 79 of 100 tries.
TEST_F(SeasonalEventsTest, TheBoulderDrawsFromHalfTheRangeFirst) {
  registry->started.insert(u"summer");
  SummerEventController& summer = SummerEventController::singleton();
  summer.Activated();
  auto boulder = [&] {
    // Made as a Character and not as an Enemy, and recognised by its id.
    auto* b = engine::World::Get().CreateGameObject("Boulder")->AddComponent<Character>();
    b->id = u"rocky_plateau_bolder";
    return b;
  };
  // 39.3 beats a draw of 30 from 0..50, though that draw from 0..100 would too: pick one only
  // the half range lets through, and the boulder (no foe) would fail the base's test anyway.
  SeedDrawWhere(50, [](float d) { return d < 39.3f; });
  Die(boulder(), R::DamageTaken);
  EXPECT_EQ(Pickups().size(), 1u);
  // The draw now lands above 39.3 and fails. The kill is then passed on to the base's test, which
  // turns the boulder down, so the earlier pickup remains the only one.
  SeedDrawWhere(50, [](float d) { return d > 39.3f; });
  Die(boulder(), R::DamageTaken);
  EXPECT_EQ(Pickups().size(), 1u) << "a failed draw falls to the base's test";
  // Seeds a draw that would succeed, so the missing drop is due to the cause of death alone.
  SeedDrawWhere(50, [](float d) { return d < 39.3f; });
  Die(boulder(), R::ProjectileImpacted);
  EXPECT_EQ(Pickups().size(), 1u);
}

TEST_F(SeasonalEventsTest, SpringNeedsALongRangeHandAndWinterAnIceHand) {
  // The rows differ in the two hands alone. Spring looks at range, where 12 passes and 10 does
  // not, and either hand will do. Winter looks at the element and ignores range: both hands have
  // range 2 in its rows.
  struct Case {
    const char* name;
    bool winter;
    int leftRange, rightRange;
    ItemData::Element leftElement, rightElement;
    bool drops;
  };
  using E = ItemData::Element;
  const Case cases[] = {
      {"spring melee + long", false, 2, 12, E::Stone, E::Stone, true},
      {"spring long + melee", false, 12, 2, E::Stone, E::Stone, true},
      {"spring two melee", false, 2, 10, E::Stone, E::Stone, false},
      {"winter ice right", true, 2, 2, E::Fire, E::Ice, true},
      {"winter no ice", true, 2, 2, E::Fire, E::Poison, false},
  };
  for (const Case& k : cases) {
    // A new controller for each row, because the one-time found dialog is remembered by the
    // controller and would otherwise be used up by an earlier row.
    BaseEventController2::DestroyAll();
    // Pickups left by the previous row have to go from both the world and the level's list, or the
    // exact counts below would include them.
    for (const auto& p : Pickups()) engine::World::Get().Destroy(&p->gameObject());
    level->pickups.clear();
    // The cast gives both branches of the conditional a common type, so one reference can stand
    // for either event.
    BaseSeasonalEventController& c = k.winter ? static_cast<BaseSeasonalEventController&>(WinterEventController::singleton())
                                              : SpringEventController::singleton();
    registry->started.insert(c.GetEventId());
    c.chanceToDropCurrencyHigh = 101;
    c.Activated();
    Weapon* left = MakeWeapon(u"left", k.leftElement);
    Weapon* right = MakeWeapon(u"right", k.rightElement);
    hero->SetLeftHand(left);
    hero->SetRightHand(right);
    left->range = k.leftRange;  // after equipping, which works the range out afresh
    right->range = k.rightRange;
    Die(Foe(u"grunt", {u"enemy"}, 0), R::DamageTaken);
    // Asserted, because the lines below index the first pickup and need it to exist.
    ASSERT_EQ(Pickups().size(), k.drops ? 1u : 0u) << k.name;
    if (k.drops) {
      EXPECT_EQ(Pickups()[0]->PositionX, 11) << k.name;
      EXPECT_TRUE(Pickups()[0]->showItemFoundDialog) << k.name << ": the first drop, the item not owned";
      // The hands are unchanged, so this kill drops as well; back() picks the newer pickup, the
      // first one still lying in the list.
      Die(Foe(u"grunt"), R::DamageTaken);
      EXPECT_FALSE(Pickups().back()->showItemFoundDialog) << k.name << ": only the first";
    }
    // Takes this row's controller off the static events before the next row raises them with a
    // different pair of hands.
    c.Deactivated();
  }
}

TEST_F(SeasonalEventsTest, TheOfflineFarmReadsTheSeasonalAmountsByDifficultyBand) {
  struct Case {
    const char16_t* location;
    int32_t difficulty;
    float perLoop;
  };
  for (const Case& k : {Case{u"temple", 7, 7.45f}, Case{u"rocky_plateau", 3, 0.0f}, Case{u"rocky_plateau", 16, 2.27f},
                        Case{u"rocky_plateau", 40, 2.27f}, Case{u"icy_ridge", 15, 2.91f},
                        Case{u"undead_crypt", 11, 6.91f}, Case{u"nowhere", 5, 3.0f}}) {
    // An exact comparison of floats is right here, because the amounts are looked up and not
    // computed, and the expected values are float literals as well.
    EXPECT_EQ(OfflineFarmController::GetSeasonalResourcesPerLoop(k.location, k.difficulty), k.perLoop)
        << engine::Utf16ToUtf8(k.location) << " " << k.difficulty;
  }
}

}  // namespace
}  // namespace glyphrun
