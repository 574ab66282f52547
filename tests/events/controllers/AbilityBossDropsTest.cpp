// The staff and wand events' boss drops: the first boss of a run only, the weapon for Stone or
// "dysangelos", the rune of the element otherwise, the cap of 1024 per kind, the count made
// when the drop is cleaned up with its card, the saved counters and a missing template.
#include <gtest/gtest.h>

#include "SeasonalFixture.h"
#include "actors/CharacterBurstTreasureById.h"
#include "actors/CharacterTravelComponent.h"
#include "events/EventHooks.h"
#include "events/controllers/StaffAbilitiesEventController.h"
#include "events/controllers/WandAbilitiesEventController.h"
#include "foundation/SlimJson.h"

namespace glyphrun {
namespace {

using R = Character::DeathReason;
using E = ItemData::Element;

// Runs the drop rules against small templates written into the test's own assets. No boss is
// fought: a test raises the defeat event, reads the level's pickups, and raises the clean-up event
// by hand when it wants the drop counted.
class AbilityBossDropsTest : public testing_support::SeasonalFixture {
 protected:
  void SetUp() override {
    SeasonalFixture::SetUp();
    WriteAsset("Weapons/Staffs/staff_drop", "{type:Pickup,id:staff_drop,grantItemId:staff,grantItemElement:Stone}");
    WriteAsset("Weapons/Wands/wand_drop", "{type:Pickup,id:wand_drop,grantItemId:wand,grantItemElement:Stone}");
    for (const char* e : {"aether", "fire", "ice", "poison", "vigor"}) {
      std::string element = e;
      element[0] = static_cast<char>(std::toupper(element[0]));
      // The record needs the spelling AEther, so aether goes through Aether to AEther, while the
      // file name and the id keep the lower-case form.
      if (element == "Aether") element = "AEther";
      WriteAsset(std::string("Quests/") + e + "_rune_drop",
                 "{type:Pickup,id:" + std::string(e) + "_rune_drop,grantItemId:runestone,grantItemElement:" + element + "}");
    }
    // Records each card so a test can check it; the sixth argument is ignored.
    EventHooks::showProgressCard = [this](std::u16string_view id, int32_t from, int32_t to, int32_t goal,
                                          std::u16string_view text, int32_t, bool levelUp) {
      cards.push_back({std::u16string(id), from, to, goal, std::u16string(text), levelUp});
    };
    // Comes last, so the templates and the card hook are in place before the controller starts to
    // listen.
    staff().Activated();
  }
  void TearDown() override {
    // The controller is a singleton and outlives the fixture, so it is switched off before the
    // base class takes its world down.
    staff().Deactivated();
    SeasonalFixture::TearDown();
  }
  static StaffAbilitiesEventController& staff() { return StaffAbilitiesEventController::singleton(); }
  // The element is passed as a tag, which is where GetElement finds it. The x of 30 is what the
  // position checks below count from.
  Enemy* Boss(std::u16string id, E element) {
    Enemy* boss = Foe(std::move(id), {u"enemy", u"boss", std::u16string(EnumToName(element))}, 30);
    return boss;
  }
  void Defeat(Enemy* boss) { Enemy::OnBossDefeated.Raise(boss, R::DamageTaken, nullptr); }
  void NewRun(std::string_view record = "{id:temple}") { StartQuest(record); }

  struct Card {
    std::u16string id;
    int32_t from, to, goal;
    std::u16string text;
    bool levelUp;
  };
  std::vector<Card> cards;
};

TEST_F(AbilityBossDropsTest, TheFirstBossOfARunDropsItsKind) {
  struct Case {
    const char16_t* id;
    E element;
    const char16_t* grants;
    E grantedElement;
  };
  // The id outranks the element: dysangelos_perfected is tagged Fire and still gives the Stone
  // staff, and its longer id shows that the name need not match in full.
  const Case cases[] = {{u"golem", E::Stone, u"staff", E::Stone},
                        {u"cinderwisp", E::Fire, u"runestone", E::Fire},
                        {u"dysangelos_perfected", E::Fire, u"staff", E::Stone},
                        {u"yeti", E::Ice, u"runestone", E::Ice}};
  for (const Case& k : cases) {
    // Each case expects exactly one pickup, so the drop of the case before has to go first.
    level->pickups.clear();
    NewRun();
    Enemy* boss = Boss(k.id, k.element);
    // Checked before the defeat, so that a tag which was not understood is not mistaken for a
    // wrong drop.
    ASSERT_EQ(boss->GetElement(), k.element) << engine::Utf16ToUtf8(k.id);
    Defeat(boss);
    ASSERT_EQ(Pickups().size(), 1u) << engine::Utf16ToUtf8(k.id);
    EXPECT_EQ(Pickups()[0]->grantItemId, k.grants);
    EXPECT_EQ(Pickups()[0]->grantItemElement, k.grantedElement);
    EXPECT_EQ(Pickups()[0]->PositionX, 30);
    EXPECT_FALSE(Pickups()[0]->showItemFoundDialog);
    // A Stone boss would give a staff if the run still had its drop, so an unchanged count shows
    // that the first boss used it up.
    Defeat(Boss(u"second", E::Stone));
    EXPECT_EQ(Pickups().size(), 1u) << "only the run's first boss";
  }
}

TEST_F(AbilityBossDropsTest, ACustomQuestsBossLeavesTheRunsDropAndTheCapStopsOneKind) {
  quest = CustomQuest("{id:q}");
  level->questData = quest;
  ActorRun::OnQuestStarting.Raise(quest);
  Defeat(Boss(u"golem", E::Stone));
  EXPECT_TRUE(Pickups().empty());
  // Only the level's quest is swapped and no quest start is raised, so this is still the same run;
  // the staff can drop only if the custom quest's boss left the run's drop unused.
  level->questData = MakeQuest("{id:temple}");
  Defeat(Boss(u"golem", E::Stone));
  EXPECT_EQ(Pickups().size(), 1u) << "the custom quest did not use the run's drop";

  // Runes and weapons have separate counters. With the runes at 1024 a Fire boss gives nothing,
  // while a Stone boss still gives a staff.
  staff().drops.totalRunesDropped = AbilityBossDrops::MAX_DROP_COUNT;
  NewRun();
  Defeat(Boss(u"cinderwisp", E::Fire));
  // The pickups are not cleared in this test, so the one counted here is the staff from before.
  EXPECT_EQ(Pickups().size(), 1u) << "runes capped";
  NewRun();
  Defeat(Boss(u"golem", E::Stone));
  EXPECT_EQ(Pickups().size(), 2u) << "weapons still drop";
}

TEST_F(AbilityBossDropsTest, ACollectedDropCountsWithItsCard) {
  NewRun();
  Defeat(Boss(u"cinderwisp", E::Fire));
  ASSERT_EQ(Pickups().size(), 1u);
  Character::OnCharacterCleanedUp.Raise(Foe(u"other"));
  EXPECT_TRUE(cards.empty()) << "only the drop itself";
  // The count moves at the clean-up of the pickup, not when it drops, so the card goes from 0 to 1
  // only now.
  Character::OnCharacterCleanedUp.Raise(Pickups()[0]);
  EXPECT_EQ(staff().drops.totalRunesDropped, 1);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].id, u"Fire");
  EXPECT_EQ(cards[0].from, 0);
  EXPECT_EQ(cards[0].to, 1);
  EXPECT_EQ(cards[0].goal, 1024);
  EXPECT_EQ(cards[0].text, u"tid_item_08b");
  EXPECT_FALSE(cards[0].levelUp);
  // Raising the same clean-up again must not count twice: the controller has to let go of the drop
  // once it is counted.
  Character::OnCharacterCleanedUp.Raise(Pickups()[0]);
  EXPECT_EQ(staff().drops.totalRunesDropped, 1) << "counted once";

  // Staffs count in totalWandsDropped too. Starting at 1023, one more reaches the goal of 1024,
  // and that is what turns levelUp on.
  staff().drops.totalWandsDropped = AbilityBossDrops::MAX_DROP_COUNT - 1;
  NewRun();
  Defeat(Boss(u"golem", E::Stone));
  Character::OnCharacterCleanedUp.Raise(Pickups().back());
  EXPECT_EQ(staff().drops.totalWandsDropped, 1024);
  EXPECT_EQ(cards.back().id, u"Stone");
  EXPECT_EQ(cards.back().text, u"tid_item_12") << "no sheets here: the id, its <element> gone";
  EXPECT_TRUE(cards.back().levelUp);
}

TEST_F(AbilityBossDropsTest, TheCountersAreSavedAndClearedWithTheProgress) {
  staff().drops.totalWandsDropped = 3;
  staff().drops.totalRunesDropped = 0;
  const std::u16string saved = staff().Serialize();
  // Read as text with an empty fallback, so a key left out of the save would differ from a saved
  // 0.
  EXPECT_EQ(SlimJson::Parse(saved, u"trd").value_or(u""), u"0") << "written even at 0";
  // Zeroed first, so the 3 found afterwards can only have come from the saved text.
  staff().drops.totalWandsDropped = 0;
  staff().Parse(saved);
  EXPECT_EQ(staff().drops.totalWandsDropped, 3);
  staff().ClearProgress();
  EXPECT_EQ(staff().drops.totalWandsDropped, 0);
  // The fallback is -1 for the same reason: a missing key would give -1, not 0. This also shows
  // that the wand controller saves its counter without having been activated here.
  EXPECT_EQ(SlimJson::ParseInt(WandAbilitiesEventController::singleton().Serialize(), u"twd", -1), 0);
}

TEST_F(AbilityBossDropsTest, ABurstSpawnerMovesTheDropAndSetsItTravelling) {
  NewRun();
  Enemy* boss = Boss(u"golem", E::Stone);
  auto* burst = boss->gameObject().AddComponent<CharacterBurstTreasureById>();
  // The offset is added to the boss's position: x 30 + 4 = 34, and z 14 - 2 = 12. The z of 12 is
  // unrelated to the 12 tics of travel, which happen to be the same number.
  burst->positionOffset = IntPosition(4, 1, -2);
  burst->travelTics = 12;
  burst->travelX = 0.25f;
  boss->PositionZ = 14;
  Defeat(boss);
  ASSERT_EQ(Pickups().size(), 1u);
  EXPECT_EQ(Pickups()[0]->PositionX, 34);
  EXPECT_EQ(Pickups()[0]->PositionY, 1);
  EXPECT_EQ(Pickups()[0]->PositionZ, 12);
  const auto* travel = Pickups()[0]->gameObject().GetComponent<CharacterTravelComponent>();
  ASSERT_NE(travel, nullptr);
  EXPECT_EQ(travel->durationTics, 12);
  EXPECT_FLOAT_EQ(travel->velocityX, 0.25f);
}

TEST_F(AbilityBossDropsTest, AMissingTemplateLogsTheElementAndDropsNothing) {
  // The templates are a list of element and path pairs found here by position, and entry 2 is the
  // one for Fire. Reordering that list means changing this index.
  staff().drops.dropTemplates[2].second = u"Quests/no_such_rune_drop";
  errors.clear();
  NewRun();
  Defeat(Boss(u"cinderwisp", E::Fire));
  EXPECT_TRUE(Pickups().empty());
  ASSERT_EQ(errors.size(), 1u);
  // The whole text is compared, and it carries the wand controller's name although the staff
  // controller is the active one here.
  EXPECT_EQ(errors[0], "[WandAbilitiesEventController] Could not drop Fire");
}

}  // namespace
}  // namespace glyphrun
