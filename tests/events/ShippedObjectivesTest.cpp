// The objective families on the shipped assets through the shipped start-up: every class built
// with the shipped sheets shows no text id, the ability events' tables read in English, and
// every drop, invader and cosmetic module the objectives name loads.
#include <filesystem>
#include <map>

#include "actors/Enemy.h"
#include "app/ShippedGameHarness.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/controllers/AetherTalismanEventController.h"
#include "events/controllers/ObjectiveTableTexts.h"
#include "events/objectives/AbilityObjectives.h"
#include "events/objectives/BoardObjectives.h"
#include "events/objectives/CollectObjectives.h"
#include "events/objectives/CraftingObjectives.h"
#include "events/objectives/DamageObjectives.h"
#include "events/objectives/DefeatObjectives.h"
#include "events/objectives/FoeAffectingObjectives.h"
#include "events/objectives/HamartiaChallenges.h"
#include "events/objectives/HamartiaObjectives.h"
#include "events/objectives/LocationRunObjectives.h"
#include "events/objectives/VisitObjectives.h"
#include "foundation/Utils.h"
#include "items/Pickup.h"

namespace glyphrun {
namespace {

// Objectives are built or fetched here and their texts and templates tried against the shipped
// assets. Each test first waits for the event registry, since the start-up must have made it
// before controllers can be asked for. The first test builds objectives directly and then reads
// three controllers' tables; two others move a fake clock through eight days and update the same
// Hamartia objectives on each; the last loads the pickups, one invader and the cosmetic files.
// Errors collected by the harness are checked at the end of each test.
class ShippedObjectivesTest : public ShippedGameHarness {
 protected:
  // Translates before searching, so a plain text id passes if it has a translation, and an id
  // buried in a sentence fails. Absent and empty texts pass.
  static bool ShowsNoId(const std::optional<std::u16string>& text) {
    return !text || EventObjectiveBase::TranslateIfTID(*text).find(u"tid_") == std::u16string::npos;
  }
  static std::string Name(const EventObjectiveBase& o) { return engine::Utf16ToUtf8(o.id); }
};

TEST_F(ShippedObjectivesTest, EveryClassAndTheThreeTablesReadWithoutTextIds) {
  ASSERT_TRUE(RunUntil([] { return EventController::instance() != nullptr; }, 600));
  using E = ItemData::Element;
  // Owns the objectives until the test ends. The add helper below wraps each raw pointer as soon
  // as it is handed over, so nothing needs deleting by hand.
  std::vector<std::unique_ptr<EventObjectiveBase>> all;
  const auto add = [&](EventObjectiveBase* o) { all.emplace_back(o); };
  add(new EventObjectiveClearEliteEncounter(1));
  add(new EventObjectiveDefeatBossWithCosmetic(1, u"import Pets/Boo"));
  add(new EventObjectiveDefeatBossWithUnmake(1));
  add(new EventObjectiveDefeatFoesWithCosmetic(1, u"import Pets/Boo"));
  add(new EventObjectiveDefeatFoeType(1, u"Ice", u"tid_element_ice", 1));
  // Several classes are built in two forms, here for any foe with an empty name and next for a
  // named foe, so that the wording of both is read.
  add(new EventObjectiveDefeatFoeUsingBuff(1, u"b", u"tid_item_53g", u"any", u"", false));
  add(new EventObjectiveDefeatFoeUsingBuff(1, u"b", u"tid_item_53g", u"rat", u"tid_crypt_enemy_10", false));
  add(new EventObjectiveDefeatFoeUsingDebuff(1, u"d", u"tid_item_53g", u"rat", u"tid_crypt_enemy_10", false));
  add(new EventObjectiveDefeatFoeWithDevour(1, u"aether_talisman", std::nullopt, std::nullopt));
  add(new EventObjectiveDefeatFoeWithDevour(1, u"aether_talisman", u"voidweaver", u"tid_item_53f"));
  add(new EventObjectiveDefeatFoeWithItem(1, u"rat", u"tid_crypt_enemy_10", u"bow", u"tid_item_33", false));
  add(new EventObjectiveDefeatFoeWithUnmake(1, u"any", u""));
  add(new EventObjectiveDefeatFoeWithUnmake(1, u"rat", u"tid_crypt_enemy_10"));
  // The template path given here is the one the last test loads, so a change of path has to be
  // made in both places.
  add(new EventObjectiveDefeatInvadingFoe(1, u"big_tomb", u"Quests/UndeadCrypt/Boss/YellowBigTomb", 6,
                                          u"tid_crypt_enemy_10", false, 8));
  add(new EventObjectiveDefeatSpecificFoe(1, u"skeleton_boss", u"tid_quest_boss_04", true));
  add(new EventObjectiveDebuffBosses(1, u"d", u"tid_item_53g"));
  add(new EventObjectiveDebuffFoes(1, u"d", u"tid_item_53g", u"any", u""));
  add(new EventObjectiveDebuffFoes(1, u"d", u"tid_item_53g", u"Ice", u"tid_element_ice"));
  add(new EventObjectiveElementDebuffFoes(1, E::Fire, u"tid_element_fire"));
  add(new EventObjectiveMaskDebuffBosses(1, u"any", u""));
  add(new EventObjectiveMaskDebuffBosses(1, u"d", u"tid_item_53g"));
  add(new EventObjectiveStunBossesWithWeapon(1, u"stun", u"blade_of_god", u"tid_item_33"));
  add(new EventObjectiveStunFoesWithWeapon(1, u"stun", u"blade_of_god", u"tid_item_33"));
  add(new EventObjectivePierceFoes(1, u"blade_of_god", u"tid_item_33"));
  add(new EventObjectivePushbackFoes(1, u"blade_of_god", u"tid_item_33"));
  add(new EventObjectiveSightstoneSpecificFoe(1, u"rat", u"tid_crypt_enemy_10"));
  // Takes a list of text ids; each one that reaches the description must have been translated.
  add(new EventObjectiveSightstoneMysteriousFoe(1, u"rat", {u"tid_element_ice", u"tid_element_fire"}));
  add(new EventObjectiveClearCavesWithTorch(1, true));
  add(new EventObjectiveItemClearSpecificLocation(1, u"bow", u"tid_item_33", u"temple", u"tid_quest_boss_04"));
  add(new EventObjectiveItemWithoutClearSpecificLocation(1, u"bow", u"tid_item_33", u"temple", u"tid_quest_boss_04"));
  add(new EventObjectiveItemClearLocation(1, u"bow", u"tid_item_33"));
  add(new EventObjectiveItemWithoutClearLocation(1, u"bow", u"tid_item_33"));
  // Each of the five classes in the loop is built for any location and for the temple, which gives
  // ten objectives.
  for (const char16_t* where : {u"any", u"temple"}) {
    add(new EventObjectiveElementItemClearLocation(1, E::Ice, u"tid_element_ice", where, u"tid_crypt_enemy_10"));
    add(new EventObjectiveElementItemWithoutClearLocation(1, E::Ice, u"tid_element_ice", where, u"tid_crypt_enemy_10"));
    add(new EventObjectiveClearLocationTag(1, u"pierce", u"tid_item_33", where, u"tid_crypt_enemy_10"));
    add(new EventObjectiveClearLocationWithoutTag(1, u"pierce", u"tid_item_33", where, u"tid_crypt_enemy_10"));
    add(new EventObjectiveLowHealthFinish(1, 15, where, u"tid_crypt_enemy_10"));
  }
  add(new EventObjectivePerfectRun(1, u"temple", u"tid_crypt_enemy_10"));
  add(new EventObjectivePerfectRunDifficulty(1, u"temple", u"tid_crypt_enemy_10", 5));
  add(new EventObjectiveGetLocationStarCompleted(10));
  add(new EventObjectiveVisitLocationCountWithItem(1, u"bow", u"tid_item_33"));
  add(new EventObjectiveVisitLocationWithCosmetic(1, u"temple", u"tid_crypt_enemy_10", u"import Pets/Boo"));
  add(new EventObjectiveCompleteQuest(1, std::nullopt, std::nullopt));
  add(new EventObjectiveCompleteQuest(1, u"epic_croaked", u"tid_crypt_enemy_10"));
  // The quest's name is passed as plain text here, not as a text id as in the line before, and
  // must come through as well.
  add(new EventObjectiveReplayQuest(1, u"epic_croaked", u"Croaked"));
  add(new EventObjectiveRem5Requirement());
  // The numbers 0 to 9 are cast straight to resources, giving ten objectives. A resource numbered
  // 10 or more would need a higher bound here and in the drop test at the end.
  for (int r = 0; r <= 9; ++r) add(new EventObjectiveCollectResourceDrop(1, static_cast<Data::Resource>(r)));
  // Seven elements, numbered 0 to 6; the drop test uses the same range.
  for (int e = 0; e <= 6; ++e) add(new EventObjectiveCollectElementRuneDrop(1, static_cast<E>(e)));
  add(new EventObjectiveCollectVigorRuneDrop(1, u"tid_element_vigor"));
  add(new EventObjectiveCollectResource(1, Data::Resource::Stone, u"tid_element_vigor"));
  add(new EventObjectiveFindCandy(1));
  add(new EventObjectiveFindTorch(1));
  add(new EventObjectiveFindWarmStone(1));
  add(new EventObjectiveFindItem(1, u"bow", u"tid_item_33"));
  add(new EventObjectiveFindSpecificItem(1, u"bow", u"tid_item_33"));
  add(new EventObjectiveGetZidaRader());
  add(new EventObjectiveOpenTreasure(1, std::nullopt, std::nullopt, std::nullopt));
  add(new EventObjectiveOpenTreasure(1, u"skullnata", u"tid_treasure_skullnata", std::nullopt));
  add(new EventObjectiveBuyTreasure(1, std::nullopt, std::nullopt));
  add(new EventObjectiveBuyTreasure(1, u"skullnata", u"tid_treasure_skullnata"));
  add(new EventObjectiveAbilityDamage(1, u"bow", u"bow", u"tid_item_33"));
  add(new EventObjectiveArmorDamage(1));
  add(new EventObjectiveNormalArmorDamage(1));
  add(new EventObjectiveDamageSpecificFoe(1, u"rat", u"tid_crypt_enemy_10"));
  add(new EventObjectiveElementDamage(1, E::Fire, u"tid_element_fire"));
  add(new EventObjectiveElementDamageSpecificWeapon(1, E::Fire, u"bow", u"tid_item_33"));
  add(new EventObjectiveHugeDamageHits(1, 500));
  add(new EventObjectiveSummonDamage(1, u"aether_talisman", u"voidweaver", u"tid_item_53f"));
  add(new EventObjectiveTagDamage(1, u"pierce", u"tid_item_33"));
  add(new EventObjectiveWarmstoneThrowDamage(1));
  add(new EventObjectiveWeaponDamage(1, u"bow", u"tid_item_33"));
  add(new EventObjectiveHeal(1, true));
  add(new EventObjectivePreventDamageWithPoison(1));
  add(new EventObjectivePreventDamageWithShield(1));
  add(new EventObjectiveDamageBalancedElemental(1, 100));
  add(new EventObjectiveAbilityActivate(1, u"bow", u"bow", u"tid_item_33", true));
  add(new EventObjectiveRuneweaveAbility(1, u"bow", u"bow", u"tid_item_33"));
  add(new EventObjectiveSummonSummon(1, u"aether_talisman", u"voidweaver", u"tid_item_53f"));
  add(new EventObjectiveDrinkPotion(1, Potion::Type::Armor, u"tid_item_53g"));
  add(new EventObjectiveDrinkPotion(1, Potion::Type::Empty, u""));
  add(new EventObjectivePocketSand(1));
  add(new EventObjectiveAttackWithBuff(1, u"buff_damage", u"tid_item_53g"));
  add(new EventObjectiveAttackWithElementBuff(1, E::Fire, u"tid_element_fire"));
  // Built without and with an item type, so both sentences are read.
  add(new EventObjectiveCraftElement(6, E::Fire, u"tid_element_fire", std::nullopt, std::nullopt));
  add(new EventObjectiveCraftElement(6, E::Fire, u"tid_element_fire", u"staff", u"tid_item_12"));
  add(new EventObjectiveCraftType(10, u"staff", u"tid_item_staff_hidden_ice_name"));
  add(new EventObjectiveMutateRunes(64));
  add(new EventObjectiveAnvilFuse(5, u"blade_of_god", u"tid_item_33"));
  add(new EventObjectiveCompleteDaily(1));
  add(new EventObjectiveSkullGame(1));
  add(new EventObjectiveVisitHalloweenShop());
  add(new EventObjectiveVisitSpringShop());
  add(new EventObjectiveVisitSummerShop());
  add(new EventObjectiveVisitWinterShop());
  add(new EventObjectiveVisitScotty());
  add(new EventObjectiveVisitZorid());
  add(new EventObjectiveCompleteWeekly());
  add(new EventObjectiveReferral(1));
  // One loop checks the whole list, so a new class needs only an add line above. The description
  // must be there, while a title or a note may be absent.
  for (const auto& o : all) {
    EXPECT_FALSE(o->description.empty()) << Name(*o);
    EXPECT_TRUE(ShowsNoId(o->description)) << Name(*o) << ": " << engine::Utf16ToUtf8(o->description);
    EXPECT_TRUE(ShowsNoId(o->titleTid)) << Name(*o);
    EXPECT_TRUE(ShowsNoId(o->extraInfo)) << Name(*o);
  }

  EventController* registry = EventController::instance();
  for (const char16_t* eventId : {u"staff_abilities", u"wand_abilities", u"aether_talisman"}) {
    BaseEventController2* c = registry->GetEventController(eventId);
    ASSERT_NE(c, nullptr);
    // The staff and wand tables hold 35 rows each and the aether talisman's 35 - 10 = 25. Adding
    // or removing a row means changing this number.
    EXPECT_EQ(c->objectives.allObjectives.size(), 35u - (std::u16string_view(eventId) == u"aether_talisman" ? 10 : 0));
    for (const auto& o : c->objectives.allObjectives) {
      EXPECT_TRUE(ShowsNoId(o->description)) << Name(*o) << ": " << engine::Utf16ToUtf8(o->description);
      EXPECT_TRUE(ShowsNoId(o->titleTid)) << Name(*o);
      EXPECT_TRUE(ShowsNoId(o->extraInfo)) << Name(*o);
    }
  }
  // Started from the board, the staff event offers the first three rows that pass their checks.
  BaseEventController2* staff = registry->GetEventController(u"staff_abilities");
  // The active objectives are read after this call, since starting the event is what puts them on
  // offer.
  staff->StartEvent();
  std::vector<std::u16string> offered;
  for (const EventObjectiveBase* o : staff->objectives.activeObjectives) offered.push_back(o->id);
  // Number and order both count. A row that passes its checks and is placed before one of these
  // would push the third out and change the list.
  EXPECT_EQ(offered, (std::vector<std::u16string>{u"mutate_runes", u"craft_type", u"element_dmg"}));
  EXPECT_EQ(staff->objectives.dictObjectives.at(u"kill_foe_type++")->description, u"Defeat Poison foes");
  // Reached through the controller's own singleton instead of the registry.
  const auto& aether = AetherTalismanEventController::singleton().objectives.dictObjectives;
  EXPECT_EQ(*aether.at(u"unmake_boss")->extraInfo,
            u"While this is active, [color=#00ffff]Boss Unmaker[/color]: each boss counts once, the first time it "
            u"is unmade. (No run times are recorded meanwhile.)");
  EXPECT_EQ(*aether.at(u"kill_invading_foe")->extraInfo,
            u"While this is active, [color=#00ffff]Invading Foe[/color]: Big Tomb invades sections that hold foes. "
            u"(No run times are recorded meanwhile.)");
  // The star text is taken from the same generator, so this fixes the wording around it and not
  // how stars are drawn.
  EXPECT_EQ(ObjectiveTableTexts::DifficultyNote(16), u"Needs " + EventObjectiveBase::GeneratePlayerFacingStarsString(16));
  // Both arguments are text ids, and the expected text holds neither, so the helper has to
  // translate them itself.
  EXPECT_EQ(ObjectiveTableTexts::WithElement(u"tid_item_12", u"tid_ui_max_stars"), u"MAX Hidden Staff");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedObjectivesTest, HamartiasDailyChallengesReadInEnglishOnEveryDay) {
  ASSERT_TRUE(RunUntil([] { return EventController::instance() != nullptr; }, 600));
  BaseEventController2* hamartia = EventController::instance()->GetEventController(u"hamartia");
  ASSERT_NE(hamartia, nullptr);
  // A missing key throws from at(), while an objective of another class gives null, which the
  // assertion below catches before either pointer is used.
  auto* a = dynamic_cast<HamartiaObjectiveSpecialA*>(hamartia->objectives.dictObjectives.at(u"ham_special_a"));
  auto* b = dynamic_cast<HamartiaObjectiveSpecialB*>(hamartia->objectives.dictObjectives.at(u"ham_special_b"));
  ASSERT_TRUE(a && b) << "the controller makes the two challenges";
  // Swapped in after the start-up has finished, so just the daily updates run on the dates set
  // below.
  engine::FakeClock& clock = engine::Clock::UseFake();
  std::map<std::u16string, std::u16string> textsB;
  // From 6 January 2025 the days walk the weak locations' order from its start.
  for (int day = 6; day < 14; ++day) {
    clock.SetLocalNow(engine::DateTime::FromParts(2025, 1, day, 10));
    // True is expected on each pass, the first included: every date set here must count as a new
    // day for both challenges.
    ASSERT_TRUE(a->UpdateHamartiaDay());
    ASSERT_TRUE(b->UpdateHamartiaDay());
    // The casts give both pointers one type, which the braced list needs because the two classes
    // differ.
    for (const EventObjectiveBase* o : {static_cast<EventObjectiveBase*>(a), static_cast<EventObjectiveBase*>(b)}) {
      EXPECT_FALSE(o->description.empty()) << Name(*o) << " day " << day;
      EXPECT_TRUE(ShowsNoId(o->description)) << Name(*o) << ": " << engine::Utf16ToUtf8(o->description);
    }
    // Stored by weak location, so the checks below can name a place without working out its date.
    // The id is read after the update that sets it.
    textsB[*b->currentWeakQuestId] = b->description;
  }
  engine::Clock::Reset();
  // A location that did not come up would give an empty text here and fail the comparison instead
  // of throwing.
  EXPECT_EQ(textsB[u"rocky_plateau"], u"Clear a location dealing the five elements within 500 of each other");
  EXPECT_EQ(textsB[u"undead_crypt"], u"Defeat foes while Invisibility is on you");
  EXPECT_EQ(textsB[u"bronze_mine"], u"Deal damage to foes with Ignition");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedObjectivesTest, HamartiasInvaderOfEveryDayLoadsAndReadsInEnglish) {
  ASSERT_TRUE(RunUntil([] { return EventController::instance() != nullptr; }, 600));
  BaseEventController2* hamartia = EventController::instance()->GetEventController(u"hamartia");
  ASSERT_NE(hamartia, nullptr);
  // One objective serves all eight days; its template, foe id and texts change with each update,
  // so they are read afresh inside the loop.
  auto* o = dynamic_cast<HamartiaObjectiveInvadingFoe*>(
      hamartia->objectives.dictObjectives.at(u"ham_invading_foe"));
  ASSERT_NE(o, nullptr);
  engine::FakeClock& clock = engine::Clock::UseFake();
  std::map<std::u16string, std::u16string> descriptions;
  // From 6 January 2025 the days walk the weak locations' order from its start.
  for (int day = 6; day < 14; ++day) {
    clock.SetLocalNow(engine::DateTime::FromParts(2025, 1, day, 10));
    ASSERT_TRUE(o->UpdateHamartiaDay());
    const std::string path = engine::Utf16ToUtf8(o->templatePath);
    EXPECT_TRUE(ShowsNoId(o->description)) << path << ": " << engine::Utf16ToUtf8(o->description);
    EXPECT_TRUE(ShowsNoId(o->extraInfo)) << path;
    // Two days with the same weak location would share one entry, which is what the size check
    // after the loop relies on.
    descriptions[*o->_lastWeakQuestId] = o->description;
    engine::GameObject* made = Utils::InstantiatePrefab(path);
    ASSERT_NE(made, nullptr) << path;
    // Character is asked for here, where the tomb in the last test has to be an Enemy.
    const Character* foe = made->GetComponent<Character>();
    ASSERT_NE(foe, nullptr) << path;
    // The id needs only to contain the objective's foe id, so a variant's longer id passes too.
    EXPECT_NE(foe->id.find(o->foeId), std::u16string::npos) << path;
    // An invader must carry its own tag and must not count as a boss.
    EXPECT_TRUE(foe->HasTag(u"invader")) << path;
    EXPECT_FALSE(foe->HasTag(u"boss")) << path;
    engine::World::Get().Destroy(made);
  }
  engine::Clock::Reset();
  // Eight days must give eight different locations; a repeat would leave seven entries or fewer.
  EXPECT_EQ(descriptions.size(), 8u);
  EXPECT_EQ(descriptions[u"temple"], u"Defeat Cult Sorcerer");
  EXPECT_EQ(descriptions[u"bronze_mine"], u"Defeat Fire Geyser");
  // The note still holds the last update's text, so this is the invader of 13 January.
  EXPECT_EQ(*o->extraInfo,
            u"While this is active, [color=#00ffff]Invading Foe[/color]: Acronian Scout invades "
            u"sections that hold foes. (No run times are recorded meanwhile.)");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedObjectivesTest, EveryDropInvaderAndCosmeticModuleLoads) {
  ASSERT_TRUE(RunUntil([] { return EventController::instance() != nullptr; }, 600));
  // Paths are gathered first and loaded in one loop: ten resources, seven element runes and the
  // vigor rune make 18.
  std::vector<std::u16string> paths;
  for (int r = 0; r <= 9; ++r) {
    paths.push_back(EventObjectiveCollectResourceDrop::GetDropPathForResource(static_cast<Data::Resource>(r)));
  }
  for (int e = 0; e <= 6; ++e) {
    // The path comes from a member function here, so a temporary objective is made just to ask for
    // it. The vector keeps its own string after the objective is gone.
    paths.push_back(EventObjectiveCollectElementRuneDrop(1, static_cast<ItemData::Element>(e)).dropPath());
  }
  // The name is left empty because just the path is read.
  paths.push_back(EventObjectiveCollectVigorRuneDrop(1, u"").dropPath());
  for (const std::u16string& path : paths) {
    engine::GameObject* made = Utils::InstantiatePrefab(engine::Utf16ToUtf8(path));
    ASSERT_NE(made, nullptr) << engine::Utf16ToUtf8(path);
    const Pickup* pickup = made->GetComponent<Pickup>();
    ASSERT_NE(pickup, nullptr) << engine::Utf16ToUtf8(path);
    // A pickup must give something: either it has a resource type, as wood or stone would, or it
    // grants the item runestone. One with neither fails.
    EXPECT_TRUE(pickup->resourceType != Data::Resource::None || pickup->grantItemId == u"runestone")
        << engine::Utf16ToUtf8(path);
    // Cleared before the next pickup is made, so none is left for the frames run at the end.
    engine::World::Get().Destroy(made);
  }
  // The same template the first test gives its invading foe. It lies in a Boss folder, yet it must
  // not carry the boss tag.
  engine::GameObject* invader = Utils::InstantiatePrefab("Quests/UndeadCrypt/Boss/YellowBigTomb");
  ASSERT_NE(invader, nullptr);
  ASSERT_NE(invader->GetComponent<Enemy>(), nullptr);
  EXPECT_NE(invader->GetComponent<Enemy>()->id.find(u"big_tomb"), std::u16string::npos);
  EXPECT_FALSE(invader->GetComponent<Enemy>()->HasTag(u"boss"));
  engine::World::Get().Destroy(invader);
  // Objectives name a module with a leading word, as in import Pets/Boo. The file is looked up
  // without it, as Runeweave/Pets/Boo.txt.
  for (const char* module : {"Pets/Boo", "Pets/CatBalloon", "Hats/WitchHat", "Cosmetics/SillyGoose", "Cosmetics/CultGroup"}) {
    EXPECT_TRUE(engine::Assets::Exists(std::string("Runeweave/") + module + ".txt")) << module;
  }
  // Gives errors that are logged in later frames, after the loading and destroying above, time to
  // reach the list.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
