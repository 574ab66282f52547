// The summons as the shipped game makes them: both devours load from their templates, the
// talismans carry every stat their summons read, and a run with the fire talisman in hand
// calls the Cinderwisp beside the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/CinderwispDevourAbility.h"
#include "abilities/Summon.h"
#include "abilities/SummonManager.h"
#include "abilities/TalismanActivatedAbility.h"
#include "abilities/VoidweaverDevourAbility.h"
#include "actors/ActorRun.h"
#include "app/ShippedGameHarness.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun {
namespace {

// Runs the shipped game headless on its own data and checks summons at three levels: as freshly
// instantiated templates, as an ability spending runes from the shared inventory, and as something
// a run brings about by itself. The first fixture starts each test inside a running level, so
// templates, inventory, grid and hero can be used at once. The second starts from a new game and
// drives the quest states itself. Both rely on the harness to gather logged errors in a list,
// which each test reads last so that the whole run is covered.
class SummonsShippedTest : public ShippedGameHarness {
 protected:
  // The quest is chosen before Start. If Playing is not reached within 3000 frames, the fatal
  // failure here keeps the test body from running.
  void SetUp() override {
    options.questId = "rocky_plateau";
    Start();
    ASSERT_TRUE(RunUntil(State::Playing, 3000));
  }
};

TEST_F(SummonsShippedTest, TheDevoursLoadAndTheTalismansShipEveryStatTheirSummonsRead) {
  struct Case {
    const char16_t* talisman;
    const char* summon;
    ItemData::Element rune;
    std::vector<const char16_t*> stats;
  };
  for (const Case& c : {Case{u"fire_talisman",
                             "Summons/cinderwisp",
                             ItemData::Element::Fire,
                             {u"cooldown", u"cinderwisp_attack_period", u"ignition_dps",
                              u"ignition_max_count", u"devour_damage", u"devour_cooldown"}},
                        Case{u"aether_talisman",
                             "Summons/voidweaver",
                             ItemData::Element::AEther,
                             {u"cooldown", u"summon_damage", u"unstable_duration", u"unstable_chance",
                              u"unstable_armor", u"devour_cooldown"}}}) {
    // Both cases run through the same assertions, so the trace tells which summon a failure
    // belongs to.
    SCOPED_TRACE(c.summon);
    engine::GameObject* summon = engine::Templates::Instantiate(c.summon);
    ASSERT_NE(summon, nullptr);
    const auto* devour = summon->GetComponent<SummonDevourAbility>();
    ASSERT_NE(devour, nullptr);
    EXPECT_FALSE(devour->abilityId.empty());
    EXPECT_NE(devour->GetIcon(), nullptr);
    EXPECT_EQ(devour->runeConsumed, c.rune);
    EXPECT_NE(summon->GetComponent<Summon>()->weapon.get(), nullptr);
    engine::World::Get().Destroy(summon);

    Item* item = ItemFactory::MakeItem(c.talisman);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isLost);
    const auto* talisman = item->GetComponent<TalismanActivatedAbility>();
    ASSERT_NE(talisman, nullptr);
    EXPECT_EQ(talisman->GetId(), std::u16string(c.talisman)) << "the ability id is the item id";
    // Prefix and summonId joined must spell the very path instantiated above, Summons/cinderwisp
    // for the fire talisman, which ties the item to the template just checked.
    EXPECT_EQ(std::string(SummonManager::PATH_PREFIX) + engine::Utf16ToUtf8(talisman->summonId), c.summon);
    for (const char16_t* stat : c.stats) {
      // The lookup tells a stat that is absent from one that is present but computes to zero,
      // which the next check catches.
      EXPECT_NE(talisman->FindAbilityWithId(stat), nullptr) << engine::Utf16ToUtf8(stat);
      EXPECT_GT(talisman->ComputeStatWithId(stat), 0) << engine::Utf16ToUtf8(stat);
    }
    // The item is a component, so its owning game object is what gets destroyed.
    engine::World::Get().Destroy(&item->gameObject());
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(SummonsShippedTest, ADevourNeedsARuneOfItsElementShowsItsCostAndSpendsIt) {
  engine::GameObject* summon = engine::Templates::Instantiate("Summons/cinderwisp");
  ASSERT_NE(summon, nullptr);
  auto* devour = summon->GetComponent<CinderwispDevourAbility>();
  Inventory* inventory = Inventory::singleton();
  EXPECT_FALSE(devour->IsEnabled());
  // The wrong element goes in first: a check that accepted any runestone would already enable the
  // devour here.
  inventory->AddItem(inventory->MakeReward(u"runestone", 1, ItemData::Element::AEther, 0, false), 1, false);
  EXPECT_FALSE(devour->IsEnabled()) << "a rune of another element";
  Item* runes =
      inventory->AddItem(inventory->MakeReward(u"runestone", 1, ItemData::Element::Fire, 0, false), 1, false);
  ASSERT_NE(runes, nullptr);
  // Kept as a copy, so the check after spending needs nothing from the item pointer, whose last
  // rune is gone by then.
  const std::u16string runesGroup = runes->GetGroupId();
  EXPECT_TRUE(devour->IsEnabled());

  // "-1" and the element's letter, from the icon's pivot plus the template's offset.
  AsciiRenderProcedural& r = grid();
  devour->GetIcon()->Draw(r, 10, 10);
  // With a cost offset of (2, -1), for example, the three cells would start at (12, 9) and run
  // right to (14, 9).
  const int x = 10 + devour->runeCostX;
  const int y = 10 + devour->runeCostY;
  EXPECT_EQ(r.GetCell(x, y)->Value(), '-');
  EXPECT_EQ(r.GetCell(x + 1, y)->Value(), '1');
  EXPECT_EQ(r.GetCell(x + 2, y)->Value(),
            SpecialSymbols::Map(ItemData::CharForElement(ItemData::Element::Fire)));

  // The call returns null even though the devour takes effect, so success is read from the spent
  // rune and the cooldown.
  EXPECT_EQ(devour->ActivateAbility(), nullptr);
  EXPECT_FALSE(inventory->HasItemByGroupId(runesGroup)) << "its one rune spent";
  EXPECT_FALSE(devour->IsEnabled());
  EXPECT_FALSE(devour->IsWaiting()) << "cooling down";
  engine::World::Get().Destroy(summon);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(SummonsShippedTest, ARunWithTheFireTalismanInHandCallsTheCinderwisp) {
  // The summon may be gone again by the end of its frame: what it was is kept at once.
  std::vector<std::u16string> summoned;
  // Subscribed before the talisman is equipped so the first summon cannot be missed. The list is
  // declared earlier and so outlives the subscription that writes to it.
  auto sub = Summon::OnSummonSummoned.SubscribeScoped([&](Summon* s) {
    const Weapon* source = s->sourceWeapon.get();
    summoned.push_back(s->id + u" from " + (source ? source->id : u"none"));
  });
  GiveAndEquip(u"fire_talisman");
  ASSERT_NE(machine().hero->GetComponent<SummonManager>(), nullptr);
  // Leaving Playing also ends the wait, so a true result does not prove a summon; the next
  // assertion does.
  ASSERT_TRUE(RunUntil([&] { return !summoned.empty() || state() != State::Playing; }, 6000));
  ASSERT_FALSE(summoned.empty());
  EXPECT_EQ(engine::Utf16ToUtf8(summoned.front()), "cinderwisp from fire_talisman");
  // Its flames light the foes, and while they burn its devour has a button on the HUD.
  auto devourOffered = [this] {
    // Fetched anew on each call, since the wait asks after every frame and the HUD may be absent.
    const AbilityActivationHUD* hud = machine().abilityActivationHUD.get();
    if (!hud) return false;
    for (const auto& provider : hud->abilityProviders) {
      if (dynamic_cast<const CinderwispDevourAbility*>(provider.get())) return true;
    }
    return false;
  };
  EXPECT_TRUE(RunUntil([&] { return devourOffered() || state() != State::Playing; }, 6000));
  EXPECT_TRUE(devourOffered());
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The road: the forest's first completion gives the fire talisman, later ones do not. The
// forest is left as its end would leave it, through the machine's completion of the quest.
class TalismanRoadTest : public ShippedGameHarness {
 protected:
  // Selects the quest, lets it play 60 frames, then completes it and waits for the tab, so it can
  // be called again from there. A failed assertion returns from this helper only, not from the
  // calling test.
  void CompleteForest() {
    machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(u"fungus_forest"));
    ASSERT_TRUE(RunUntil(State::Playing, 600));
    for (int i = 0; i < 60; ++i) Frame();
    ActorRun::CompleteQuest();
    ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 3000));
  }
};

TEST_F(TalismanRoadTest, TheForestsFirstCompletionGivesTheFireTalismanOnce) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  EXPECT_FALSE(Inventory::HasItemById(u"fire_talisman"));
  CompleteForest();
  const Item* talisman = Inventory::singleton()->GetFirstItemWithId(u"fire_talisman");
  ASSERT_NE(talisman, nullptr);
  EXPECT_TRUE(talisman->isLost);
  // Both counts are copied by value: if a second talisman were stacked on this same item,
  // comparing through the old pointer would compare the item with itself.
  const int32_t count = talisman->count;
  const int32_t lostCount = talisman->lostCount;

  CompleteForest();
  talisman = Inventory::singleton()->GetFirstItemWithId(u"fire_talisman");
  ASSERT_NE(talisman, nullptr);
  EXPECT_EQ(talisman->count, count);
  EXPECT_EQ(talisman->lostCount, lostCount) << "the second completion gives none";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
