// Text dumps of the item screens as shipped, compared with tests/ui/golden: the item screen at
// 69 and 70 columns, its strip open at the right edge, a weapon's details in full and trimmed,
// the scroll of a found lost item, and the pop-up choosing an item to name.
#include <string>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "game/quests/ProgressFlags.h"
#include "items/TreasureItem.h"
#include "render/sprites/IconLoader.h"
#include "ui/ItemScreenFixture.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemFoundDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectedContextButtons.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"

namespace glyphrun::uitest {
namespace {

class ItemScreenGoldenTest : public ItemScreenFixture {
 protected:
  void SetUp() override {
    ItemScreenFixture::SetUp();
    LoadEnglish();
    FromTemplate<IconLoader>("Sprites/Icons/IconLoader");
  }
  // A sword of the shipped look: its icon, its stats, one line of description.
  Weapon* Sword(const std::u16string& id, int count) {
    // The stats feed straight into the dumps, so changing one changes the golden files that show a
    // sword.
    auto* w = Make<Weapon>("Weapon");
    w->id = id;
    w->displayName = u"Sword";
    w->iconPath = u"Sprites/Icons/sword";
    w->handType = Weapon::HandType::LeftOrRight;
    w->baseDamage = 5;
    w->cast = 15, w->perf = 5, w->cooldown = 5;
    w->description.line1 = u"A plain blade.";
    // The caller gets the item AddItem returns, which need not be w itself; the cast yields null
    // if that item is no Weapon.
    return dynamic_cast<Weapon*>(inventory->AddItem(w, count, false));
  }
  // Each pass updates, runs a frame and then draws, so a Dump can follow directly and holds the
  // picture of the last tic.
  void Tic(int n) {
    for (int i = 0; i < n; ++i) {
      screen->UpdateTic();
      Frame();
      Draw();
    }
  }
};

TEST_F(ItemScreenGoldenTest, TheScreenAt69And70ColumnsAndTheStripAtTheEdge) {
  Sword(u"sword", 2);
  Sword(u"sword_b", 1);
  auto* chest = Make<TreasureItem>("Chest");
  chest->id = u"chest_common";
  chest->iconPath = u"Sprites/Icons/treasure_1";
  inventory->AddItem(chest, 1, false);
  ProgressFlags::SetFlag(u"ftue_equip_sword", true);
  screen->Activate();
  // The same active screen is drawn at both widths without a new Activate, so the layout has to
  // follow the width at draw time: 4 slot columns at 69, 5 at 70.
  for (const int columns : {69, 70}) {
    r->width = columns;
    Draw();
    ExpectGolden("item_screen_" + std::to_string(columns), Dump());
  }
  r->width = 92;
  drawX = 45;
  // Slots know their position from their last draw, so this Draw must come after the new width and
  // offset and before the search below.
  Draw();
  ItemSlot* edge = nullptr;
  for (ItemSlot* s : screen->GridSlots()) {
    // The strict comparison keeps the first slot in grid order when several share the rightmost
    // column.
    if (!edge || s->lastDrawnX() > edge->lastDrawnX()) edge = s;
  }
  ASSERT_NE(edge, nullptr);
  screen->HandleOnSlotPressed(edge);
  // The strip needs five tics to open; the sixth leaves it at rest before the dump.
  Tic(6);
  ExpectGolden("item_screen_strip_at_edge", Dump());
}

TEST_F(ItemScreenGoldenTest, AWeaponsDetailsInFullAndTrimmed) {
  Weapon* sword = Sword(u"sword", 1);
  r->width = 60;
  screen->Activate();
  Draw();
  screen->ShowItemDetails(sword);
  ItemDetailsDialog* dialog = screen->itemDetailsDialog.get();
  // Waits for the dialog to come to rest; the limit of 40 ends the loop if it never does.
  for (int i = 0; i < 40 && dialog->CurrentState() != DialogNineSlice::State::Idle; ++i) Tic(1);
  ExpectGolden("item_details_full", Dump());
  for (int i = 0; i < 12; ++i) sword->description.line1 += u" Another line of words\\n";
  // The text grew on the item already shown, so the dialog has to rebuild its contents to take it
  // in.
  dialog->UpdateContents();
  // Checked before the dump, so the golden file cannot be compared with an untrimmed dialog.
  ASSERT_TRUE(dialog->trimIconTop);
  Draw();
  ExpectGolden("item_details_trimmed", Dump());
}

TEST_F(ItemScreenGoldenTest, TheScrollOfAFoundLostItem) {
  auto* dialog = FromTemplate<ItemFoundDialog>("UI/Popups/ItemFound");
  Frame();
  auto* item = Make<Item>("Item");
  item->id = u"sword";
  item->displayName = u"Sword";
  item->iconPath = u"Sprites/Icons/sword";
  item->isLost = true;
  item->lostCount = 3;
  ItemFactory::SetItemLevelByDisplayLevel(*item, 8);
  r->width = 60;
  dialog->Setup(item, 1, false);
  dialog->Show();
  // This dialog is ticked and drawn by hand because the test never activates the item screen.
  for (int i = 0; i < 40 && dialog->CurrentState() != DialogNineSlice::State::Idle; ++i) dialog->UpdateTic();
  r->Clear();
  dialog->Draw(*r, r->width / 2, r->height / 2);
  ExpectGolden("item_found_lost", Dump());
}

TEST_F(ItemScreenGoldenTest, ThePopupChoosingAnItemToName) {
  auto* popup = FromTemplate<ItemSelectionPopup>("UI/Items/ItemSelectionPopup");
  Frame();
  auto* tag = Make<Item>("Tag");
  tag->id = u"name_tag";
  inventory->AddItem(tag, 1, false);
  // Both swords are added before the assignment happens, so the list ends up holding exactly these
  // two, in this order.
  inventory->nameTaggable = {engine::Handle<Item>(Sword(u"sword", 1)), engine::Handle<Item>(Sword(u"sword_b", 2))};
  screen->Activate();
  Draw();
  screen->ShowItemDetails(tag);
  screen->HandleUseItemPressed();
  // Both conditions are needed: the screen can reach its selecting state while the pop-up is still
  // moving.
  for (int i = 0; i < 80 && !(screen->currentState == ItemScreen::State::SelectingItemToTag &&
                              popup->currentState == PopUpModalScreen::State::Idle);
       ++i)
    Tic(1);
  ASSERT_EQ(popup->currentState, PopUpModalScreen::State::Idle);
  ExpectGolden("item_selection_name_tag", Dump());
}

}  // namespace
}  // namespace glyphrun::uitest
