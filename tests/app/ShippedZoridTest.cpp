// Zorid's mock first-visit shop in the shipped game, as a quest-board script opens it in his
// camp: the slot's gift of 20 ki crystals (the 20 the doubled crystals add taken off again), a
// giant treasure once the camp is open, and the found dialog's end putting the dialog and the
// camera back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ShippedGameHarness.h"
#include "content/screens/Zorid.h"
#include "events/EventController.h"
#include "game/level/GameCamera.h"
#include "items/Item.h"
#include "script/runtime/NativeFunction.h"
#include "shop/screens/ZoridFakeShopFTUE.h"
#include "shop/screens/ZoridShopScreen.h"
#include "shop/screens/ZoridShopSlot.h"
#include "ui/screens/items/ItemFoundDialog.h"

namespace glyphrun {
namespace {

class DoubleKi : public EventController {
 public:
  bool on = false;
  [[nodiscard]] bool IsEventActive(std::u16string_view id) const override { return on && id == u"2xKi"; }
};

class ShippedZoridTest : public ShippedGameHarness {
 protected:
  void SetUp() override {
    options.questId = "zorid_shop";
    Start();
    ASSERT_TRUE(RunUntil(
        [] {
          const ZoridShopScreen* shop = ZoridShopScreen::singleton();
          return shop && shop->currentState == ZoridShopScreen::State::Normal;
        },
        3000));
    zorid = engine::World::Get().FindObjectOfType<Zorid>();
    ASSERT_NE(zorid, nullptr);
    ZoridShopScreen::singleton()->Hide();
  }
  // The script call, with a function of the host's own for the callback.
  void OpenTheMock() {
    RuneweaveMembers members;
    zorid->CollectRuneweaveMembers(members);
    Runeweave::InvocationContext ctx;
    Runeweave::ValueList args{Runeweave::Value(Runeweave::Ref<Runeweave::IFunction>(
        Runeweave::MakeRef<Runeweave::NativeFunction>(nullptr, u"done", nullptr)))};
    for (auto& f : members.functions) {
      if (f.name == u"ShowCrystalFTUE") (void)f.call(args, ctx);
    }
    ASSERT_EQ(zorid->currentZoridState, Zorid::ZoridState::FakeShopFTUE);
  }
  static int32_t Crystals() {
    const Item* crystals = Inventory::singleton()->GetFirstItemWithId(u"ki_crystal");
    return crystals ? crystals->count : 0;
  }

  Zorid* zorid = nullptr;
};

TEST_F(ShippedZoridTest, TheSlotGivesTwentyCrystalsDoubledOrNot) {
  struct Case {
    int32_t held;
    bool doubled;
    int32_t expected;
  };
  ZoridShopSlot& slot = *zorid->fakeShopFTUE->crystalSlot;
  // Takes the shipped registry's place for the whole test: the game reads one at all times.
  DoubleKi* events = engine::World::Get().CreateGameObject("Events")->AddComponent<DoubleKi>();
  // The inventory doubles ki crystals while the event runs; the take-off makes the gift 20 again.
  for (const Case c : {Case{0, false, 20}, Case{0, true, 20}, Case{30, true, 50}, Case{30, false, 50}}) {
    SCOPED_TRACE(testing::Message() << c.held << (c.doubled ? " doubled" : ""));
    if (Item* crystals = Inventory::singleton()->GetFirstItemWithId(u"ki_crystal")) crystals->count = c.held;
    events->on = c.doubled;
    OpenTheMock();
    EXPECT_EQ(slot.nameLabel2.Value(), u"Ki Crystals");
    slot.FireOnPressed();
    EXPECT_EQ(zorid->currentZoridState, Zorid::ZoridState::Startup);
    EXPECT_EQ(Crystals(), c.expected);
    // The found dialog, confirmed as a player would, ends the mock.
    const ItemFoundDialog& found = *SequentialPopupManager::singleton()->itemFoundDialog;
    ASSERT_TRUE(RunUntil([&] { return found.mode == ItemFoundDialog::DialogMode::Normal; }, 1200));
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedZoridTest, OnceTheCampIsOpenTheSlotGivesAGiantTreasureAndTheDialogsEndPutsThingsBack) {
  QuestController::singleton()->MakeAvailable(u"zorid_shop");
  GameCamera& camera = machine().level->gameCamera();
  OpenTheMock();
  EXPECT_EQ(camera.lerpDestX, static_cast<float>(ZoridShopScreen::SHOP_CAMERA_X)) << "the camera makes room";
  ItemFoundDialog& found = *SequentialPopupManager::singleton()->itemFoundDialog;
  EXPECT_EQ(found.mode, ItemFoundDialog::DialogMode::CustomQuest);
  ZoridShopSlot& slot = *zorid->fakeShopFTUE->crystalSlot;
  EXPECT_EQ(slot.nameLabel2.Value(), u"Giant Treasure");
  EXPECT_EQ(slot.mode, GateShopSlot::Mode::Normal) << "the giant chest's prototype gives the slot its icon";
  const int32_t crystals = Crystals();
  slot.FireOnPressed();
  EXPECT_EQ(Crystals(), crystals) << "no crystals this time";
  ASSERT_TRUE(RunUntil([&] { return found.mode == ItemFoundDialog::DialogMode::Normal; }, 1200));
  EXPECT_EQ(camera.lerpDestX, static_cast<float>(ZoridShopScreen::singleton()->cameraStartX))
      << "and glides back";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
