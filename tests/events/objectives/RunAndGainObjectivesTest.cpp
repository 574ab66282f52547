// The run, collect, damage, ability, crafting and board objectives on the edge cases that
// decide them: hands at the start and mid-run, armour-only hits, drops held back near the goal,
// owned items across a reload, what a hit took off, balanced elements, star levels, potions and
// script activations, referral baselines and a visit left early.
#include <gtest/gtest.h>

#include "ObjectiveFixture.h"
#include "abilities/IAbilityActivationProvider.h"
#include "abilities/Potion.h"
#include "events/objectives/AbilityObjectives.h"
#include "foundation/SlimJson.h"
#include "events/objectives/BoardObjectives.h"
#include "events/objectives/CollectObjectives.h"
#include "events/objectives/CraftingObjectives.h"
#include "events/objectives/DamageObjectives.h"
#include "events/objectives/LocationRunObjectives.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "services/web/ReferralController.h"

namespace glyphrun {
namespace {

using testing_support::ObjectiveFixture;
using E = ItemData::Element;
using R = Character::DeathReason;

// Checks objectives by feeding them the events a game would raise and reading their progress. In
// each test an objective is built with its goal first, Init makes it listen, events come from the
// fixture helpers or are raised directly, and End stops it before it leaves scope. Runs are judged
// between StartQuest and Complete, which are separate events, so a test may raise one without the
// other. The fake ability here supplies only an id, since activations are announced and not
// carried out.
class FakeAbility : public IAbilityActivationProvider {
 public:
  explicit FakeAbility(std::u16string abilityId) : id_(std::move(abilityId)) {}
  [[nodiscard]] std::u16string GetId() const override { return id_; }
  SuperAbilityActivationState* ActivateAbility() override { return nullptr; }

 private:
  std::u16string id_;
};

// Inventory and quest controller are created after the base SetUp and anew for each test, so owned
// items and completion listeners start empty.
class RunAndGainObjectivesTest : public ObjectiveFixture {
 protected:
  void SetUp() override {
    ObjectiveFixture::SetUp();
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    quests = engine::World::Get().CreateGameObject("Quests")->AddComponent<QuestController>();
  }
  // The level is given as displayed and converted by the factory. Crafting stars lie one below it:
  // display level 5 is 4 stars.
  Item* MakeItem(std::u16string id, E element = E::Stone, int displayLevel = 1) {
    auto* item = engine::World::Get().CreateGameObject("Item")->AddComponent<Item>();
    item->id = std::move(id);
    item->element = element;
    ItemFactory::SetItemLevelByDisplayLevel(*item, displayLevel);
    return item;
  }
  // Parses its own record and leaves the level's quest alone, so the star level credited is the
  // one written in this call.
  void Complete(std::string_view record) {
    quests->OnQuestCompleted.Raise(Data::Quest::FromString(engine::Utf8ToUtf16(record)), false);
  }
  Inventory* inventory = nullptr;
  QuestController* quests = nullptr;
};

TEST_F(RunAndGainObjectivesTest, ElementRunsJudgeTheHandsAtTheStartAndWhatIsEquippedLater) {
  EventObjectiveElementItemClearLocation ice(100, E::Ice, u"Ice", u"any", u"any");
  EventObjectiveElementItemWithoutClearLocation noFire(100, E::Fire, u"Fire", u"any", u"any");
  ice.Init();
  noFire.Init();
  // Hands are read when the quest starts, so the bow has to be in place before StartQuest. The
  // right hand stays empty for this first run.
  hero->SetLeftHand(MakeWeapon(u"frost_bow", E::Ice));
  StartQuest("{id:icy_ridge,level:3}");
  EXPECT_TRUE(ice.isRunValid) << "an empty hand passes";
  EXPECT_FALSE(noFire.isRunValid) << "an empty hand fails the other";
  Complete("{id:icy_ridge,level:3}");
  EXPECT_EQ(ice.progress, 3);

  StartQuest("{id:icy_ridge,level:3}");
  // Only the event is raised and the hand stays as it was, which shows that equipping mid-run is
  // enough to spoil the run.
  Character::OnCharacterEquippedWeapon.Raise(hero, MakeWeapon(u"flame_sword", E::Fire));
  EXPECT_FALSE(ice.isRunValid);
  // Now the sword is really held. The left hand still has the ice bow, so one wrong hand is enough
  // to fail.
  hero->SetRightHand(MakeWeapon(u"flame_sword", E::Fire));
  StartQuest("{id:icy_ridge,level:3}");
  EXPECT_FALSE(ice.isRunValid) << "a fire weapon in hand at the start";
  ice.End();
  noFire.End();
}

// A break needs both a bullet and lost hitpoints. The first hit has the bullet but stays at 20,
// the second drops from 20 to 15 without a bullet, and the run survives both.
TEST_F(RunAndGainObjectivesTest, APerfectRunBreaksOnlyOnABulletThatTakesHitpoints) {
  EventObjectivePerfectRun o(100, u"temple", u"Temple");
  o.Init();
  StartQuest("{id:temple,level:4}");
  Damage armourOnly;
  armourOnly.bullet = engine::Handle<Bullet>(Shot(nullptr));
  armourOnly.startHitpoints = armourOnly.endHitpoints = 20;
  armourOnly.startArmor = 5;
  Took(hero, armourOnly);
  Damage noBullet;
  noBullet.startHitpoints = 20;
  noBullet.endHitpoints = 15;
  Took(hero, noBullet);
  EXPECT_TRUE(o.isRunValid);
  Complete("{id:temple,level:4}");
  EXPECT_EQ(o.progress, 4);
  StartQuest("{id:temple,level:4}");
  // The copy keeps the bullet, and going from 20 to 19 is enough: a single hitpoint breaks the
  // run.
  Damage hit = armourOnly;
  hit.endHitpoints = 19;
  Took(hero, hit);
  EXPECT_FALSE(o.isRunValid);
  o.End();
}

// Hitpoints are read at completion, with no quest start needed: 16 misses the limit of 15 and 15
// itself counts.
TEST_F(RunAndGainObjectivesTest, LowHealthCountsAtTheThresholdItself) {
  EventObjectiveLowHealthFinish o(10, 15, u"any", u"any");
  o.Init();
  hero->SetHitpoints(16);
  Complete("{id:temple,level:1}");
  EXPECT_EQ(o.progress, 0);
  hero->SetHitpoints(15);
  Complete("{id:temple,level:1}");
  EXPECT_EQ(o.progress, 1);
  o.End();
}

// A foe drops only while progress plus uncollected drops is below the goal. From 7, three deaths
// bring the sum to 10 and the fourth drops nothing.
TEST_F(RunAndGainObjectivesTest, NoDropOnceProgressAndPendingDropsReachTheGoal) {
  WriteAsset("Quests/resource_drop", "{type:Pickup,id:resource_drop,resourceType:Xi,glyph:x}");
  StartRun(MakeQuest("{id:caustic_caves,sections:[{rndCount:0}]}"));
  EventObjectiveCollectResourceDrop o(10, Data::Resource::Xi);
  EXPECT_EQ(o.dropPath(), u"Quests/resource_drop") << "Xi takes the generic drop";
  EXPECT_EQ(EventObjectiveCollectResourceDrop::GetDropPathForResource(Data::Resource::Wood), u"Quests/resource_drop_wood");
  o.Init();
  o.progress = 7;
  for (int i = 0; i < 4; ++i) Die(Foe(u"rat", {u"enemy"}), R::DamageTaken);
  EXPECT_EQ(o.droppedButNotCollected(), 3) << "7 + 3 reach 10";
  // Collecting moves one from pending to progress, 8 + 2, so the sum stays 10 and the next death
  // still drops nothing.
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 1);
  EXPECT_EQ(o.progress, 8);
  Die(Foe(u"rat", {u"enemy"}), R::DamageTaken);
  EXPECT_EQ(o.droppedButNotCollected(), 2);
  for (auto foe : {Foe(u"boss", {u"boss"}), Foe(u"bare", {})}) Die(foe, R::DamageTaken);
  Die(Foe(u"rat", {u"enemy"}), R::ProjectileImpacted);
  // A reset forgets drops left on the ground. Were they still counted, the sum would stay at 10
  // and the last two could not drop again; with 8 + 0 the next death drops one.
  Level::OnReset.Raise(level);
  EXPECT_EQ(o.droppedButNotCollected(), 0);
  Die(Foe(u"rat", {u"enemy"}), R::DamageTaken);
  EXPECT_EQ(o.droppedButNotCollected(), 1);
  o.End();
}

TEST_F(RunAndGainObjectivesTest, OwnedItemsCountOnceAcrossAReload) {
  // Added before Init, so these three are found by Init's look at the inventory and not by a gain
  // event.
  inventory->AddItem(MakeItem(u"moonbloom"), 3, false);
  EventObjectiveFindItem o(10, u"moonbloom", u"Moonbloom");
  o.Init();
  EXPECT_EQ(o.progress, 3);
  const std::u16string saved = o.Serialize();
  o.End();
  EventObjectiveFindItem restored(10, u"moonbloom", u"Moonbloom");
  // Parse has to precede Init: the restored state tells Init that the three owned items are
  // already counted.
  restored.Parse(saved);
  restored.Init();
  EXPECT_EQ(restored.progress, 3) << "not 6";
  inventory->GainItem(MakeItem(u"moonbloom"), 2, false);
  EXPECT_EQ(restored.progress, 5);
  restored.End();
}

// Weapon damage is capped by the hitpoints the foe had: 70 on a foe with 40 counts 40, and on one
// already at 0 counts nothing. Huge hits go by the full amount, and armour damage by the armour
// that was there.
TEST_F(RunAndGainObjectivesTest, AHitCountsWhatItTookOff) {
  EventObjectiveWeaponDamage weapon(1000, u"bow", u"Bow");
  EventObjectiveHugeDamageHits huge(10, 500);
  EventObjectiveArmorDamage armor(1000);
  weapon.Init();
  huge.Init();
  armor.Init();
  Weapon* bow = MakeWeapon(u"bow");
  Enemy* foe = Foe(u"rat");
  struct Case {
    int amount, start, end, weaponAdds;
  } cases[] = {{70, 40, -30, 40}, {70, 100, 30, 70}, {70, 0, -70, 0}};
  for (const Case& c : cases) {
    Damage d;
    d.bullet = engine::Handle<Bullet>(Shot(bow));
    d.amount = c.amount;
    d.startHitpoints = c.start;
    d.endHitpoints = c.end;
    const int before = weapon.progress;
    Took(foe, d);
    EXPECT_EQ(weapon.progress - before, c.weaponAdds) << c.start;
  }
  // Hitpoints are left at their defaults, since the huge-hit limit is compared with the amount
  // alone.
  for (int amount : {499, 500}) {
    Damage d;
    d.bullet = engine::Handle<Bullet>(Shot(bow));
    d.amount = amount;
    Took(foe, d);
  }
  Damage noBullet;
  noBullet.amount = 900;
  Took(foe, noBullet);
  EXPECT_EQ(huge.progress, 1) << "500 counts, 499 and a hit without a bullet do not";

  // The smaller of armour and amount is added, with the fraction cut off: 25.7 against 40 gives
  // 25, 60 against 40 gives 40.
  struct ArmorCase {
    float armor;
    int amount, adds;
  } armorCases[] = {{25.7f, 40, 25}, {60, 40, 40}, {0, 40, 0}};
  for (const ArmorCase& c : armorCases) {
    foe->Armor = c.armor;
    Damage d;
    d.amount = c.amount;
    const int before = armor.progress;
    // This event comes ahead of the hit, while the armour is still unspent, and it needs no bullet
    // to count.
    Character::OnCharacterGoingToTakeDamage.Raise(foe, d);
    EXPECT_EQ(armor.progress - before, c.adds) << c.armor;
  }
  weapon.End();
  huge.End();
  armor.End();
}

// The spread is the highest element total less the lowest, and an element never dealt stands at 0:
// fire 500 and ice 450 give 500, beyond the allowed 100.
TEST_F(RunAndGainObjectivesTest, BalancedElementsAddTheStarLevelOnlyWithinTheRange) {
  EventObjectiveDamageBalancedElemental o(100, 100);
  o.Init();
  const auto deal = [&](E element, int amount) {
    Damage d;
    d.bullet = engine::Handle<Bullet>(Shot(MakeWeapon(u"w", element)));
    d.amount = amount;
    Took(Foe(u"rat"), d);
  };
  deal(E::Fire, 500);
  deal(E::Ice, 450);
  EXPECT_EQ(o.Spread(), 500);
  Complete("{id:temple,level:5}");
  EXPECT_EQ(o.progress, 0);
  EXPECT_EQ(o.Spread(), 0) << "the totals start again";
  // The five totals run from 440 to 480, a spread of 40. Had the first run's damage stayed, fire
  // would be at 970 and the spread at 530.
  deal(E::Ice, 480);
  deal(E::Fire, 470);
  deal(E::Poison, 460);
  deal(E::Vigor, 450);
  deal(E::AEther, 440);
  Complete("{id:temple,level:5}");
  EXPECT_EQ(o.progress, 5);
  o.End();
}

TEST_F(RunAndGainObjectivesTest, CraftingKeepsTheBestStarsAndMutationCountsStackTimesLevel) {
  EventObjectiveCraftElement fire(6, E::Fire, u"Fire", std::nullopt, std::nullopt);
  EventObjectiveMutateRunes runes(64);
  fire.Init();
  runes.Init();
  // Only the resulting item is filled in, which is what the crafting objective judges.
  const auto fuse = [&](Item* made) {
    ItemFactory::Result result;
    result.resultingItem = made;
    ObjectiveNews::OnFuse.Raise(result);
  };
  // Progress is the best star count so far and not a sum: display level 5 gives 4, level 3 would
  // give 2 and is ignored, level 7 gives 6 and meets the goal.
  fuse(MakeItem(u"sword", E::Fire, 5));
  EXPECT_EQ(fire.progress, 4);
  fuse(MakeItem(u"sword", E::Fire, 3));
  EXPECT_EQ(fire.progress, 4) << "a lower item changes nothing";
  fuse(MakeItem(u"sword", E::Ice, 9));
  EXPECT_EQ(fire.progress, 4);
  fuse(MakeItem(u"sword", E::Fire, 7));
  EXPECT_TRUE(fire.IsComplete());
  Item* rune = MakeItem(u"runestone", E::Ice, 2);
  // Guards the number below: a stack of 3 at display level 2 adds 3 * 2 = 6. Here the displayed
  // level counts, not the stars one below it.
  ASSERT_EQ(ItemFactory::GetLevelDisplayIntegerForItem(*rune), 2);
  ObjectiveNews::OnPreMutate.Raise(rune, 3);
  ObjectiveNews::OnPreMutate.Raise(MakeItem(u"sword", E::Ice, 2), 3);
  EXPECT_EQ(runes.progress, 6);
  fire.End();
  runes.End();
}

TEST_F(RunAndGainObjectivesTest, AScriptActivationCountsForBothAbilityObjectivesAPressForOne) {
  EventObjectiveAbilityActivate any(10, u"wand_hidden_ice", u"wand_ice", u"Wand", true);
  EventObjectiveRuneweaveAbility script(10, u"wand_hidden_ice", u"wand_ice", u"Wand");
  EventObjectiveDrinkPotion armorPotion(10, Potion::Type::Armor, u"Armour Potion");
  // The Empty type stands for any potion, so this one counts both activations below while the
  // armour one counts its own type only.
  EventObjectiveDrinkPotion anyPotion(10, Potion::Type::Empty, u"");
  for (EventObjectiveBase* o : std::initializer_list<EventObjectiveBase*>{&any, &script, &armorPotion, &anyPotion}) {
    o->Init();
  }
  FakeAbility ice(u"wand_ice");
  FakeAbility fire(u"wand_fire");
  // The last argument is true for a script and false for a press. The other ability's activation
  // is skipped by both objectives because its id does not match.
  ObjectiveNews::OnAbilityActivated.Raise(&ice, nullptr, true);
  ObjectiveNews::OnAbilityActivated.Raise(&ice, nullptr, false);
  ObjectiveNews::OnAbilityActivated.Raise(&fire, nullptr, true);
  EXPECT_EQ(any.progress, 2);
  EXPECT_EQ(script.progress, 1);
  auto* potion = engine::World::Get().CreateGameObject("Potion")->AddComponent<Potion>();
  potion->type = Potion::Type::Healing;
  Potion::OnPotionActivated.Raise(potion);
  // The same potion is reused; its type is read when the event is raised, so it has to be changed
  // before the second one.
  potion->type = Potion::Type::Armor;
  Potion::OnPotionActivated.Raise(potion);
  EXPECT_EQ(armorPotion.progress, 1);
  EXPECT_EQ(anyPotion.progress, 2);
  for (EventObjectiveBase* o : std::initializer_list<EventObjectiveBase*>{&any, &script, &armorPotion, &anyPotion}) {
    o->End();
  }
}

// Redemptions are counted as growth over the last number seen: 3 is taken as the start, then 5
// adds 2. Otherwise old redemptions would be credited to a new objective.
TEST_F(RunAndGainObjectivesTest, TheFirstReferralDataOnlySetsTheBaseline) {
  auto* referral = engine::World::Get().CreateGameObject("Referrals")->AddComponent<ReferralController>();
  const auto raise = [&](int32_t redemptions) {
    ReferralDataModel data;
    data.referralKey = u"KQ7X";
    data.redemptionCount = redemptions;
    referral->OnReferralDataChanged.Raise(&data);
  };
  EventObjectiveReferral o(10);
  // No referral data has arrived at this point, and without it the objective is not on offer.
  EXPECT_FALSE(o.CheckConditions());
  o.Init();
  raise(3);
  EXPECT_EQ(o.progress, 0);
  EXPECT_TRUE(o.hasChangedDescription);
  EXPECT_NE(o.description.find(u"KQ7X"), std::u16string::npos);
  raise(5);
  EXPECT_EQ(o.progress, 2);
  // The number last seen is saved, not the progress; the default -1 would show a missing key.
  EXPECT_EQ(SlimJson::ParseInt(o.Serialize(), u"refs", -1), 5);
  // Clearing drops the baseline as well. Kept at 5, the next data with 6 would add 1.
  o.ClearProgress();
  raise(6);
  EXPECT_EQ(o.progress, 0) << "a clear starts from a new baseline";
  o.End();
}

// Tics count only in the one scene. If the 100 at the plateau counted too, the first of them would
// complete the 59 and progress would not be 0.
TEST_F(RunAndGainObjectivesTest, AVisitToScottyNeedsSixtyHeroTicsInHisScene) {
  EventObjectiveVisitScotty o;
  o.Init();
  const auto tics = [&](int n) {
    for (int i = 0; i < n; ++i) hero->OnUpdateTic.Raise(hero);
  };
  StartQuest("{id:undead_crypt_intro}");
  tics(59);
  StartQuest("{id:rocky_plateau}");  // left the gate early
  tics(100);
  EXPECT_EQ(o.progress, 0);
  StartQuest("{id:undead_crypt_intro}");
  tics(60);
  EXPECT_EQ(o.progress, 1);
  o.End();
}

}  // namespace
}  // namespace glyphrun
