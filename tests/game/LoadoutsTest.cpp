// The loadouts on the number keys: storing and recalling with their messages, the first
// loadouts of the strip, following crafted items, and the saved section.
#include <algorithm>

#include "GameStatesFixture.h"
#include "actors/Hero.h"
#include "actors/ItemAbilityPatch.h"
#include "actors/Weapon.h"
#include "foundation/Features.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun::testing_states {
namespace {

// Drives a UtilityBeltKeyShortcuts belt against a hero and an inventory, and checks that numbered
// loadouts are stored, recalled, retargeted and saved correctly. Each test puts weapons into the
// inventory, equips them on the hero, and lets the belt save the hands under an index. Loadouts
// hold group ids rather than weapon pointers, so the checks compare either those ids or the hero's
// actual hands after a recall. Player-facing results are read from the static last message, which
// lasts from one action to the next within a test.
class LoadoutsTest : public GameStatesTest {
 protected:
  void SetUp() override {
    GameStatesTest::SetUp();
    engine::Templates::Instantiate("Items/Inventory");
    belt = engine::World::Get().CreateGameObject("Belt")->AddComponent<UtilityBeltKeyShortcuts>();
    MakeQuests();
    MakeMachineOnMainMenu();
    hero = machine->hero.get();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test dereferences a null
    // hero.
    ASSERT_NE(hero, nullptr);
  }
  // Returns what AddItem hands back, not the weapon built here, so tests must use the returned
  // pointer. The display name equals the id, which is why expected messages can spell out "sword"
  // or "shield".
  Weapon* Give(const char16_t* id, Weapon::HandType hand = Weapon::HandType::LeftOrRight, int level = 0) {
    auto* w = engine::World::Get().CreateGameObject("Weapon")->AddComponent<Weapon>();
    w->id = id;
    w->displayName = id;
    w->level = level;
    w->handType = hand;
    return dynamic_cast<Weapon*>(Inventory::singleton()->AddItem(w, 1, false));
  }
  static std::u16string Message() { return GameplayActionMessages::lastMessage; }

  UtilityBeltKeyShortcuts* belt = nullptr;
  Hero* hero = nullptr;
};

TEST_F(LoadoutsTest, ARecallOfANumberWithoutLoadoutEmptiesBothHandsSilently) {
  Weapon* sword = Give(u"sword");
  hero->EquipRight(sword);
  belt->RecallLoadout(7);
  EXPECT_EQ(hero->RightHand(), nullptr);
  EXPECT_EQ(hero->LeftHand(), nullptr);
  EXPECT_EQ(belt->selectedIndex, 7);
  EXPECT_EQ(Message(), u"");
  hero->EquipRight(sword);
  // The recall left 7 selected although no loadout had that number. Updating from the current
  // equipment therefore writes to index 7 and creates the entry.
  belt->UpdatedSelectedLoadoutFromCurrentEquipment();
  ASSERT_NE(belt->GetLoadout(7), nullptr) << "a later equip creates loadout 7";
  EXPECT_EQ(belt->GetLoadout(7)->rightHand, sword->GetGroupId());
}

TEST_F(LoadoutsTest, StoreAndRecallWithTheirMessages) {
  Weapon* sword = Give(u"sword");
  Weapon* shield = Give(u"shield");
  hero->EquipLeft(shield);
  hero->EquipRight(sword);
  belt->SaveLoadout(2, true);
  EXPECT_EQ(Message(), u" Loadout saved. Press 2 to recall equipment. ");
  // Number 9 has no loadout, so this empties both hands. Without it the hero would still hold both
  // items and the next recall would prove nothing about equipping.
  belt->RecallLoadout(9);
  belt->RecallLoadout(2);
  EXPECT_EQ(hero->LeftHand(), shield);
  EXPECT_EQ(hero->RightHand(), sword);
  EXPECT_EQ(Message(), u" Equipped: shield and sword ");
  belt->printEnabled = false;
  // The "Equipped" text from the previous recall would otherwise still be the last message and
  // hide whether the silent recall wrote one.
  GameplayActionMessages::Clear();
  belt->RecallLoadout(2);
  EXPECT_EQ(Message(), u"") << "recall messages follow printEnabled";
}

TEST_F(LoadoutsTest, ASoldLeftItemIsReportedAndTheRightOneStillEquipped) {
  Weapon* sword = Give(u"sword");
  Weapon* shield = Give(u"shield");
  hero->EquipLeft(shield);
  hero->EquipRight(sword);
  belt->SaveLoadout(3, false);
  // Both hands are emptied first, so finding the sword in the right hand afterwards can only come
  // from the recall.
  hero->SetLeftHand(nullptr);
  hero->SetRightHand(nullptr);
  Inventory::singleton()->RemoveItem(shield);
  belt->RecallLoadout(3);
  EXPECT_EQ(Message(), u" shield is no longer in your inventory. ");
  EXPECT_EQ(hero->LeftHand(), nullptr);
  EXPECT_EQ(hero->RightHand(), sword);
}

TEST_F(LoadoutsTest, TheFirstOpeningMakesLoadoutsOneFourFiveSix) {
  belt->CheckUserInterfaceFTUE();
  std::vector<int32_t> indexes;
  for (const auto& l : belt->Loadouts()) indexes.push_back(l.index);
  EXPECT_EQ(indexes, (std::vector<int32_t>{1, 4, 5, 6}));
  EXPECT_EQ(belt->selectedIndex, 1);
  // 3 is not among the created indexes 1, 4, 5 and 6, so a second run that reselected the first
  // loadout would show up here.
  belt->selectedIndex = 3;
  belt->CheckUserInterfaceFTUE();
  EXPECT_EQ(belt->Loadouts().size(), 4u);
  EXPECT_EQ(belt->selectedIndex, 3) << "a second opening changes nothing";
}

TEST_F(LoadoutsTest, CraftedItemsAreFollowed) {
  Weapon* sword = Give(u"sword");
  hero->EquipRight(sword);
  belt->SaveLoadout(1, false);
  const std::u16string oldGroup = sword->GetGroupId();
  Weapon* better = Give(u"sword", Weapon::HandType::LeftOrRight, 3);
  belt->ReportCraft(sword, better);
  EXPECT_EQ(belt->GetLoadout(1)->rightHand, better->GetGroupId()) << "same id: followed";
  Weapon* axe = Give(u"great_axe", Weapon::HandType::DoubleHanded);
  // The axe differs from the stored weapon in both id and hand type, and the level 3 sword is
  // still in the inventory, so loadout 1 keeps its group.
  belt->ReportCraft(u"sword", better->GetGroupId(), static_cast<int32_t>(Weapon::HandType::LeftOrRight), axe);
  EXPECT_EQ(belt->GetLoadout(1)->rightHand, better->GetGroupId()) << "another id while the group remains: kept";
  Inventory::singleton()->RemoveItem(better);
  Weapon* bow = Give(u"bow");
  // The bow has another id too, but its default LeftOrRight matches the hand type passed in, and
  // the stored group has left the inventory. Together these let the loadout switch to the bow.
  belt->ReportCraft(u"sword", better->GetGroupId(), static_cast<int32_t>(Weapon::HandType::LeftOrRight), bow);
  EXPECT_EQ(belt->GetLoadout(1)->rightHand, bow->GetGroupId()) << "the group gone and the hands agree: followed";
  EXPECT_NE(oldGroup, bow->GetGroupId());
}

// The repair reaches the belt through the patch's event: a second belt that is not the
// singleton must leave its loadouts alone.
TEST_F(LoadoutsTest, ASignedWeaponWhoseLevelIsRepairedIsFollowed) {
  Weapon* sword = Give(u"sword", Weapon::HandType::LeftOrRight, 12);
  sword->signature = u"Ann";
  hero->EquipRight(sword);
  belt->SaveLoadout(1, false);
  auto* older = engine::World::Get().CreateGameObject("OlderBelt")->AddComponent<UtilityBeltKeyShortcuts>();
  older->SaveLoadout(2, false);
  // Created last, this belt is the one that reacts to the repair. All three belts store the same
  // sword, so only their standing separates the one that follows from the two that keep the old
  // group.
  auto* current = engine::World::Get().CreateGameObject("Belt")->AddComponent<UtilityBeltKeyShortcuts>();
  current->SaveLoadout(1, false);
  // Copied before the patch, because the repair changes the sword in place and its old group id
  // could not be read afterwards.
  const std::u16string oldGroup = sword->GetGroupId();
  ItemAbilityPatch::ApplyPatches(*sword);
  ASSERT_NE(sword->GetGroupId(), oldGroup) << "the repair changes the level";
  EXPECT_EQ(current->GetLoadout(1)->rightHand, sword->GetGroupId());
  EXPECT_EQ(older->GetLoadout(2)->rightHand, oldGroup);
  EXPECT_EQ(belt->GetLoadout(1)->rightHand, oldGroup);
}

TEST_F(LoadoutsTest, TheSectionRoundTripsAndOlderOnesConvert) {
  Weapon* sword = Give(u"sword");
  hero->EquipRight(sword);
  belt->SaveLoadout(4, false);
  // Saving alone is not relied on to select the loadout; the recall makes 4 the selected index,
  // which the parsed text must restore.
  belt->RecallLoadout(4);
  const std::u16string text = belt->Serialize();
  belt->ClearProgress();
  EXPECT_TRUE(belt->Loadouts().empty());
  EXPECT_EQ(belt->selectedIndex, -1);
  belt->Parse(text);
  ASSERT_NE(belt->GetLoadout(4), nullptr) << engine::Utf16ToUtf8(text);
  EXPECT_EQ(belt->GetLoadout(4)->rightHand, sword->GetGroupId());
  EXPECT_EQ(belt->selectedIndex, 4);

  Features::PREV_VERSION = Version(1, 7, 9);
  // The second entry repeats index 2 with only a left hand. An empty left hand afterwards shows
  // that it neither replaced the first entry nor merged into it.
  belt->Parse(u"{loadouts:[{index:2,rightHand:" + sword->GetGroupId() + u"},{index:2,leftHand:x}]}");
  EXPECT_EQ(belt->Loadouts().size(), 1u) << "a repeated index keeps the first";
  EXPECT_EQ(belt->GetLoadout(2)->leftHand, u"");
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("loadout 2 twice") != std::string::npos; }),
            1);
  // PREV_VERSION is static state, so it is put back to the default before the last parse and does
  // not leak into later tests.
  Features::PREV_VERSION = Version{};
  // Loadout 2 is still present from the previous parse, so an empty list shows that a missing
  // section clears existing loadouts.
  belt->Parse(std::nullopt);
  EXPECT_TRUE(belt->Loadouts().empty());
}

}  // namespace
}  // namespace glyphrun::testing_states
