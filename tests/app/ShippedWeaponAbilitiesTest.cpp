// The weapons with activated abilities as the shipped start-up loads them: each one's template
// makes its ability with the id of the item and every stat the ability reads, and a location's
// drops hold it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/BardicheActivatedAbility.h"
#include "abilities/HatchetActivatedAbility.h"
#include "abilities/HeavyHammerActivatedAbility.h"
#include "abilities/LollipopWandActivatedAbility.h"
#include "abilities/LongbowActivatedAbility.h"
#include "abilities/QuarterstaffActivatedAbility.h"
#include "abilities/ShovelActivatedAbility.h"
#include "app/ShippedGameHarness.h"
#include "engine/GameObject.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "game/quests/QuestController.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"

namespace glyphrun {
namespace {

// Checks weapons with activated abilities in two ways after the opening run is over. The first
// test makes each item from its id, walks from the item to its ability component and the stats
// behind it, and then looks up the drop record that should hold it. The second equips the hammer,
// enters a run and fires the ability through the HUD, following its attack from the super swing
// back to the default one. Both end by turning each gathered error into a failure.
class ShippedWeaponAbilitiesTest : public ShippedGameHarness {};

// One function per ability type with the same signature, so that the table below can hold a plain
// function pointer for each weapon. GetComponent gives null when the item lacks that component.
template <class T>
bool Has(const Item& item) {
  return item.gameObject().GetComponent<T>() != nullptr;
}

TEST_F(ShippedWeaponAbilitiesTest, EachWeaponLoadsWithItsAbilityAndTheStatsItReads) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  struct Case {
    const char16_t* id;
    bool (*kind)(const Item&);
    std::vector<std::u16string> stats;
    // The drop record that holds it; none for the harvest tool.
    const char16_t* drop;
  } cases[] = {
      {u"hatchet_lv1", Has<HatchetActivatedAbility>, {u"cooldown"}, nullptr},
      {u"quarterstaff", Has<QuarterstaffActivatedAbility>, {u"cooldown"}, u"rocky_plateau_quarterstaff"},
      {u"bardiche", Has<BardicheActivatedAbility>, {u"cooldown"}, u"virovova_valley_bardiche"},
      {u"shovel_lv1", Has<ShovelActivatedAbility>, {u"cooldown"}, u"caustic_caves_shovel_lv1"},
      {u"hammer",
       Has<HeavyHammerActivatedAbility>,
       {u"cooldown", u"armor_fatigue_power", u"armor_fatigue_duration"},
       u"fungus_forest_hammer"},
      {u"lollipop_wand",
       Has<LollipopWandActivatedAbility>,
       {u"cooldown", u"lollipop_treat", u"lollipop_trick"},
       u"undead_crypt_lollipop_wand"},
      {u"longbow", Has<LongbowActivatedAbility>, {u"cooldown"}, u"bronze_mine_longbow"},
  };
  for (const Case& c : cases) {
    // The same checks run for seven weapons, so the trace names the one that failed.
    SCOPED_TRACE(engine::U8(c.id));
    Item* item = ItemFactory::MakeItem(c.id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(c.kind(*item));
    // Asked for by the base type, so the checks below fit each weapon; the concrete type was
    // tested by kind just before.
    const auto* ability = item->gameObject().GetComponent<WeaponActivatedAbility>();
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->GetId(), c.id);
    EXPECT_EQ(ability->GetSourceItem(), item);
    EXPECT_TRUE(ability->IsAvailable());
    for (const std::u16string& stat : c.stats) {
      EXPECT_NE(ability->FindAbilityWithId(stat), nullptr) << engine::U8(stat);
      // Finding the stat shows that it was loaded, and a value above zero shows that it has a
      // number to work with. The hammer passes through here three times, the hatchet once.
      EXPECT_GT(ability->ComputeStatWithId(stat), 0) << engine::U8(stat);
    }
    EXPECT_GT(ability->ComputeCooldown(), 0);
    EXPECT_NE(ability->GetIcon(), nullptr);
    // A name that still begins with "tid_" is a text key that was not looked up. Position 0 is the
    // one that fails; npos passes.
    EXPECT_NE(item->GetName().find(u"tid_"), 0u) << "the name is a text of the sheet";
    if (!c.drop) continue;
    const auto treasure = TreasureFactory::singleton()->GetTreasureWithId(c.drop);
    ASSERT_TRUE(treasure && treasure->items && !treasure->items->empty());
    // The weapon has to be the first item of the record, not just somewhere in it.
    EXPECT_EQ(treasure->items->front().id, std::u16string(c.id));
  }
  Item* hammer = ItemFactory::MakeItem(u"hammer");
  ASSERT_NE(hammer, nullptr);
  EXPECT_EQ(hammer->GetName(), u"Heavy Hammer");
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedWeaponAbilitiesTest, TheHammersAbilityFiresFromTheHudInARunAndEndsWithItsSwing) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  // Equipped before the quest is chosen, so the run begins with the hammer in the hero's hand.
  GiveAndEquip(u"hammer");
  machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(u"rocky_plateau"));
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600));
  // The cast gives null if the right hand holds something other than a weapon.
  auto* hammer = dynamic_cast<Weapon*>(machine().hero->RightHand());
  ASSERT_NE(hammer, nullptr);
  EXPECT_EQ(hammer->id, u"hammer");
  auto* ability = hammer->gameObject().GetComponent<HeavyHammerActivatedAbility>();
  ASSERT_NE(ability, nullptr);
  AbilityActivationHUD* hud = machine().abilityActivationHUD.get();
  ASSERT_NE(hud, nullptr);
  // The HUD ignores firings in the run's first tics.
  ASSERT_TRUE(RunUntil([&] { return hud->FireAbilityWithId(u"hammer", true) && !ability->IsWaiting(); }, 600))
      << "the HUD offers it";
  // Firing makes the super attack current at once. The return to the default attack, awaited next,
  // marks the end of the swing.
  EXPECT_TRUE(ability->IsCurrent(ability->superAttack));
  ASSERT_TRUE(RunUntil([&] { return ability->IsCurrent(ability->defaultAttack); }, 600));
  EXPECT_NE(state(), State::PlayAbilityActivated) << "no activation state is configured on it";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
