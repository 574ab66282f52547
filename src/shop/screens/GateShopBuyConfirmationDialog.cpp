// Laying out the buy dialog, taking the payment and granting what was bought.
#include "shop/screens/GateShopBuyConfirmationDialog.h"

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "shop/ShopController.h"
#include "shop/ShopCurrencies.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Without an event controller this is false, and the dialog shows the plain count.
bool DoubleKi() {
  const EventController* events = EventController::instance();
  return events && events->IsEventActive(u"2xKi");
}

// CheckSoldOut sets this flag when an entry without treasures sells out. While it is unset,
// UpdateStockAndPrices keeps the Buy All button disabled and UpdateDialogContents spreads the
// stock labels further down.
bool BuyAllEnabled() {
  return ProgressFlags::GetFlag(GateShopBuyConfirmationDialog::SHOP_BUY_ALL_ENABLED);
}

// The counter is one of the two refusal counters that UpdateTic runs down. Outside the red tics
// the label keeps its own colour, so the grey or white chosen by UpdateStockAndPrices shows
// through between blinks.
void DrawBlinking(AsciiString& label, AsciiRenderProcedural& r, int x, int y, int32_t counter) {
  if (GateShopBuyConfirmationDialog::IsBlinkRed(counter)) {
    label.Draw(r, x, y, ColorConstants::red);
  } else {
    label.Draw(r, x, y);
  }
}

}  // namespace

void GateShopBuyConfirmationDialog::ReadFields(const engine::TemplateFields& f) {
  ItemDetailsDialog::ReadFields(f);
  if (f.Has("verticalSeparator")) verticalSeparator.ReadFields(f.Record("verticalSeparator"));
  ReadStringField(f, "shopHasLabel", shopHasLabel);
  ReadStringField(f, "shopHasCount", shopHasCount);
  ReadStringField(f, "costAllLabel", costAllLabel);
  ReadStringField(f, "costOneLabel", costOneLabel);
  ReadStringField(f, "costOneLabelSecondary", costOneLabelSecondary);
  ReadStringField(f, "additionalCrystalHudMoney", additionalCrystalHudMoney);
  ReadStringField(f, "doubleKiEventLabel", doubleKiEventLabel);
  // The paths are just stored here; Awake turns them into handles, so the fields have to be read
  // before it runs.
  buyAllPath_ = ReadPathField(f, "buyAllButton");
  buyOnePath_ = ReadPathField(f, "buyOneButton");
}

void GateShopBuyConfirmationDialog::Awake() {
  ItemDetailsDialog::Awake();
  // A template may leave out the Buy All button. Its handle then stays empty, and the layout, tic
  // and drawing code below tests for that.
  if (!buyAllPath_.empty()) buyAllButton = ResolveChild<DialogButton>(*this, "buyAllButton", buyAllPath_);
  buyOneButton = ResolveChild<DialogButton>(*this, "buyOneButton", buyOnePath_);
}

void GateShopBuyConfirmationDialog::Start() {
  ItemDetailsDialog::Start();
  if (DialogButton* b = buyAllButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleBuyAll(); });
  if (DialogButton* b = buyOneButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleBuyOne(); });
    // The resting column and height are taken once, before anything moves or grows the button.
    // HideBuyButton and UpdateShowBuyButton measure from this column, and UpdateStockAndPrices
    // returns to this height.
    initialBuyButtonX = b->PositionX;
    initialBuyButtonH = b->Height;
  }
}

void GateShopBuyConfirmationDialog::ShowItem(Item* shown) {
  // The details are laid out for the left half, where they are drawn.
  const int full = Width;
  Width = full / 2 + 1;
  SetItem(shown);
  Width = full;
}

// The entry is stored first because UpdateIcon and UpdateDialogContents read it. A null
// inventoryItem is allowed: UpdateDialogContents then makes an item from the entry.
void GateShopBuyConfirmationDialog::Setup(const std::shared_ptr<ShopData::Entry>& entry, Item* inventoryItem) {
  entryData = entry;
  ShowItem(inventoryItem);
  UpdateDialogContents();
}

void GateShopBuyConfirmationDialog::UpdateIcon() {
  // An icon named by the entry wins over the item's own. If the loader is missing, a null sprite
  // is set and the item's icon is not used as a fallback.
  if (entryData && entryData->iconId && !entryData->iconId->empty()) {
    IconLoader* loader = IconLoader::Singleton();
    AsciiSprite* sprite = loader ? loader->GetSharedIcon(engine::Utf16ToUtf8(*entryData->iconId)) : nullptr;
    SetShownIcon(sprite);
    return;
  }
  ItemDetailsDialog::UpdateIcon();
}

void GateShopBuyConfirmationDialog::MakeShownItem() {
  if (Item* made = MakeItemForEntry()) ShowItem(made);
}

// Makes a new item on every call, both for showing and for granting. The entry's element and seed
// are passed each time, so the granted copy is made from the same inputs as the shown one. Null
// means there is no entry, no id, or the item could not be made.
Item* GateShopBuyConfirmationDialog::MakeItemForEntry() const {
  if (!entryData) return nullptr;
  const ShopData::Entry& e = *entryData;
  Item* made = nullptr;
  if (e.HasTreasures()) {
    // One item stands for the whole entry on screen: the first treasure. GrantItem goes through
    // all the ids.
    made = ItemFactory::MakeItem(e.TreasureIds().front());
  } else {
    // An entry without an item id of its own is looked up by its entry id.
    const std::u16string id = e.itemId && !e.itemId->empty() ? *e.itemId : e.id;
    if (id.empty()) return nullptr;
    // A bonus of 0 or less goes through the plain reward path. From 1 up, type, level bonus,
    // quality and perfection are all derived from that single number and handed over as a ready
    // rarity.
    if (e.rarityBonus < 1) {
      const Inventory* inventory = Inventory::singleton();
      made = inventory ? inventory->MakeReward(id, 1, e.element, e.rngSeed, false) : nullptr;
    } else {
      ItemData::Rarity r;
      r.type = ItemData::Rarity::GetTypeForBonus(e.rarityBonus);
      r.SetLevelBonus(e.rarityBonus);
      r.quality = ItemData::Rarity::GetQualityThreshold(e.rarityBonus);
      r.isPerfect = ItemData::Rarity::IsBonusPerfect(e.rarityBonus);
      made = ItemFactory::MakeItemWithLevelAndAbilities(id, 1, e.element, e.rngSeed, r, std::nullopt, std::nullopt,
                                                        true);
    }
  }
  if (made && made->isLost) ItemFactory::SetItemLevelByDisplayLevel(*made, 6);
  return made;
}

// Runs on Setup and again after a plain item is granted. It clears soldOut, so CheckSoldOut has to
// come after GrantItem for its result to last until the screen reads it.
void GateShopBuyConfirmationDialog::UpdateDialogContents() {
  if (!item()) MakeShownItem();
  shouldDrawBuyButtons = true;
  if (const Item* shown = item(); shown && shown->isLost && !IsBundleDialog()) {
    const Inventory* inventory = Inventory::singleton();
    const Item* owned = inventory ? inventory->GetFirstItemWithId(shown->id) : nullptr;
    // A count of 31 still shows the buttons and 32 hides them. Bundle dialogs are exempt through
    // IsBundleDialog.
    if (owned && owned->lostCount > 31) shouldDrawBuyButtons = false;
  }
  // Prices come before the layout because a second, crystal price makes the buy button one row
  // taller, and the button's position below is worked out from that height.
  UpdateStockAndPrices();
  soldOut = false;
  // The layout below needs at least 15 rows; with that minimum, b starts at 0 and the stock labels
  // land on rows 2 and 3.
  if (Height <= 14) Height = 15;
  DialogButton* one = buyOneButton.get();
  DialogButton* all = buyAllButton.get();
  if (all && one) {
    one->PositionY = Height - one->Height - 1;
    all->PositionY = one->PositionY - 5;
    one->SetDisabledState(false);
  }
  // b is the spare height above 15 rows. At a height of 21 it is 6, so Buy All moves one row
  // further up and b becomes 5, which puts the labels on rows 4 and 5. Without the Buy All flag
  // they go to rows 5 and 7.
  int b = Height - 15;
  if (all && one && b > 4) {
    all->PositionY = one->PositionY - 6;
    b = Height - 16;
  }
  shopHasLabel.PositionY = b / 2 + 2;
  shopHasCount.PositionY = b / 2 + 3;
  if (!BuyAllEnabled()) {
    shopHasLabel.PositionY += 1;
    shopHasCount.PositionY += 2;
  }
  verticalSeparator.length = Height - 2;
  // Half of the growth goes above the starting position, so the dialog stays centred: 6 extra rows
  // move it up by 3.
  PositionY = initialPosY - (Height - initialHeight) / 2;
}

// Refreshes stock, labels, colours and button height from the entry without touching the layout,
// so it can run again after a purchase while the dialog stays open.
void GateShopBuyConfirmationDialog::UpdateStockAndPrices() {
  if (!entryData) return;
  const ShopData::Entry& e = *entryData;
  showDoubleKiEventLabel = e.itemId && *e.itemId == u"ki_crystal" && DoubleKi();
  // Unsigned arithmetic keeps the subtraction defined for extreme values. An entry with negative
  // copies has no limit; its result is negative, so Draw leaves the stock labels out and Buy All
  // is disabled.
  remainingCount = static_cast<int32_t>(static_cast<uint32_t>(e.copies) - static_cast<uint32_t>(e.amountPurchased));
  if (showDoubleKiEventLabel) {
    shopHasCount.SetValue(u"  " + ToText(remainingCount));
    // The doubling applies to this display count. With 5 copies and 2 bought the label reads 3,
    // remainingCount becomes 6 and the button says Buy All 6; prices and purchases still work from
    // the entry's own counts.
    remainingCount = static_cast<int32_t>(static_cast<uint32_t>(remainingCount) * 2u);
  } else {
    shopHasCount.SetValue(u"x" + ToText(remainingCount));
  }
  if (DialogButton* all = buyAllButton.get()) {
    if (remainingCount >= 2 && BuyAllEnabled()) {
      all->SetDisabledState(false);
      all->label.SetValue(Format(Te::xt(u"Buy All {0}"), remainingCount));
    } else {
      all->SetDisabledState(true);
    }
  }
  (void)ShopController::SetCostLabel(costAllLabel, e, true);
  (void)ShopController::SetCostLabel(costOneLabel, e, false);
  costOneLabelSecondary.Clear();
  additionalCrystalHudMoney.Clear();
  // Undoes the extra row of an earlier crystal price before the price is worked out anew. The test
  // skips this when Start has not yet recorded a height.
  if (DialogButton* one = buyOneButton.get(); one && initialBuyButtonH > 0) one->Height = initialBuyButtonH;
  if (!e.resourceCostOverride) {
    const int64_t ki = InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);
    // Grey marks a price above the ki in hand. It is a hint and does not disable the button: a
    // press is still handled and refused with the blink.
    costAllLabel.color = ki < ShopController::ComputeCostAllRemainingCopies(e) ? ColorConstants::darkGrey : ColorConstants::white;
    costOneLabel.color = ki < ShopController::ComputeCost(e) ? ColorConstants::darkGrey : ColorConstants::white;
  } else if (AllowSupplementaryCrystalCost) {
    // The price is split into a part in the entry's own resource and a rest in crystals. When
    // crystals are needed, both are shown, the button grows by one row for the second line, and
    // the player's crystal count is prepared for the top of the screen.
    const auto [part, crystals] = ShopController::ComputeSupplementaryCrystalCost(e);
    if (crystals >= 1) {
      (void)ShopController::SetCostLabel(costOneLabel, part, e.resourceCostOverride);
      (void)ShopController::SetCostLabel(costOneLabelSecondary, crystals, std::u16string(u"ki_crystal"));
      if (DialogButton* one = buyOneButton.get()) one->Height = initialBuyButtonH + 1;
      const Inventory* inventory = Inventory::singleton();
      const Item* held = inventory ? inventory->GetFirstItemWithId(u"ki_crystal") : nullptr;
      (void)ShopController::SetCostLabel(additionalCrystalHudMoney, held ? held->count : 0,
                                         std::u16string(u"ki_crystal"));
    }
  }
}

void GateShopBuyConfirmationDialog::HideBuyButton() {
  // The button is moved 120 columns aside instead of being disabled. UpdateShowBuyButton uses the
  // distance as a timer and brings it back.
  if (DialogButton* one = buyOneButton.get()) one->PositionX = initialBuyButtonX + 120;
}

int64_t GateShopBuyConfirmationDialog::GetAvailableMoney() const {
  return ShopController::GetAvailableMoney(entryData ? entryData->resourceCostOverride : std::nullopt);
}

// Takes the amount without checking that it is there; callers compare with GetAvailableMoney
// first. A resource id may name a currency or an inventory item, tried in that order, and no id
// means ki.
void GateShopBuyConfirmationDialog::DeductMoney(int32_t amount, const std::optional<std::u16string>& resourceId) {
  if (resourceId) {
    if (const auto r = ShopCurrencies::ResourceNamed(*resourceId)) {
      InventoryResources::singleton().RemoveResourceOfType(*r, amount);
      return;
    }
    Inventory* inventory = Inventory::singleton();
    if (Item* held = inventory ? inventory->GetFirstItemWithId(*resourceId) : nullptr) inventory->RemoveItem(held, amount);
    return;
  }
  InventoryResources::singleton().RemoveResourceOfType(Data::Resource::Xi, amount);
}

// The idle test keeps a press during opening or closing from buying. Negative copies mean no
// limit, so just a non-negative count is compared with what was bought.
bool GateShopBuyConfirmationDialog::CanBuy() const {
  if (CurrentState() != State::Idle || !entryData) return false;
  return entryData->copies < 0 || entryData->amountPurchased < entryData->copies;
}

// The order matters: pay, grant, count the copy, then check for sold out. GrantItem refreshes the
// labels with the old count, and CheckSoldOut refreshes them with the new one if the dialog stays
// open.
void GateShopBuyConfirmationDialog::HandleBuyOne() {
  if (!CanBuy()) return;
  ShopData::Entry& e = *entryData;
  const int32_t p = ShopController::ComputeCost(e);
  bool paid = false;
  if (GetAvailableMoney() >= p) {
    DeductMoney(p, e.resourceCostOverride);
    paid = true;
  } else if (AllowSupplementaryCrystalCost && e.resourceCostOverride) {
    // Reached when the entry's own resource falls short. The crystals are checked before anything
    // is taken, so a refusal here leaves both balances untouched.
    const auto [part, crystals] = ShopController::ComputeSupplementaryCrystalCost(e);
    if (ShopController::GetAvailableMoney(std::u16string(u"ki_crystal")) >= crystals) {
      DeductMoney(part, e.resourceCostOverride);
      DeductMoney(crystals, std::u16string(u"ki_crystal"));
      paid = true;
    }
  }
  if (!paid) {
    // Starts the red blink on the single price; UpdateTic counts it down.
    insufficientResourcesTicsRemaining = insufficientResourcesBlinkDuration;
    ActorRun::PlaySfx(u"click");
    return;
  }
  GrantItem(1);
  // The unsigned sum matters for entries without a limit, whose count goes on rising: it wraps
  // instead of overflowing a signed value.
  e.amountPurchased = static_cast<int32_t>(static_cast<uint32_t>(e.amountPurchased) + 1u);
  CheckSoldOut();
  ActorRun::PlaySfx(u"buy");
}

// Pays for all remaining copies or for none. Crystals do not make up a shortfall here, and a
// refusal blinks the price of all copies through its own counter.
void GateShopBuyConfirmationDialog::HandleBuyAll() {
  if (!CanBuy()) return;
  ShopData::Entry& e = *entryData;
  const int32_t p = ShopController::ComputeCostAllRemainingCopies(e);
  if (GetAvailableMoney() < p) {
    insufficientAllTicsRemaining = insufficientResourcesBlinkDuration;
    ActorRun::PlaySfx(u"click");
    return;
  }
  DeductMoney(p, e.resourceCostOverride);
  // The number is worked out before amountPurchased is raised to copies; the other way round it
  // would be 0.
  GrantItem(e.copies - e.amountPurchased);
  e.amountPurchased = e.copies;
  CheckSoldOut();
  ActorRun::PlaySfx(u"buy");
}

void GateShopBuyConfirmationDialog::GrantItem(int32_t n) {
  if (!item() || !entryData) return;
  // Treasures are tested before bundles, so a bundle that holds treasures raises treasure events
  // and no bundle event. Two copies of an entry with three treasures raise six events, yet
  // totalPurchases rises by one.
  if (entryData->HasTreasures()) {
    for (int32_t i = 0; i < n; ++i) {
      for (const std::u16string& id : entryData->TreasureIds()) {
        if (OnTreasuresPurchased.Count() == 0) {
          Utils::LogError(u"Treasure " + id + u" purchased, but nobody is listening to the OnTreasuresPurchased event");
        } else {
          OnTreasuresPurchased.Raise(id);
        }
      }
    }
    ++ShopController::totalPurchases;
    return;
  }
  if (auto bundle = std::dynamic_pointer_cast<ShopData::LimitedTimeBundle>(entryData)) {
    // The bundle is announced once, whatever n is; the screen's handler queues its items.
    OnEventBundlePurchased.Raise(bundle);
    ++ShopController::totalPurchases;
    return;
  }
  // A fresh copy joins the inventory each time: the shown item stays the dialog's.
  Item* granted = MakeItemForEntry();
  Inventory* inventory = Inventory::singleton();
  Item* held = granted && inventory ? inventory->AddItem(granted, n, true) : nullptr;
  // From here the dialog shows the item the inventory holds.
  if (held) ShowItem(held);
  OnItemPurchased.Raise(held);
  UpdateDialogContents();
  ++ShopController::totalPurchases;
}

// Limits are compared just for non-negative copies. With copies at -1, one purchase already passes
// the first comparison, and the second keeps the dialog from closing as sold out.
void GateShopBuyConfirmationDialog::CheckSoldOut() {
  const ShopData::Entry& e = *entryData;
  if (e.amountPurchased >= e.copies && e.copies >= 0) {
    if (!e.HasTreasures()) ProgressFlags::SetFlag(SHOP_BUY_ALL_ENABLED, true);
    soldOut = true;
    Hide();
  } else if (e.HasTreasures()) {
    // A treasure entry closes the dialog even with copies left, so that the screen returns to its
    // normal state, where the queued treasure is opened.
    Hide();
  } else {
    UpdateStockAndPrices();
    if (e.resourceCostOverride) HideBuyButton();
  }
}

// Each call moves the hidden button one column closer. From 120 columns aside it counts 119 down
// to 101 and jumps home on the 20th call, so it does not slide across the dialog.
void GateShopBuyConfirmationDialog::UpdateShowBuyButton() {
  DialogButton* one = buyOneButton.get();
  if (!one || one->PositionX <= initialBuyButtonX) return;
  const int next = one->PositionX - 1;
  one->PositionX = next > initialBuyButtonX + 100 ? next : initialBuyButtonX;
}

void GateShopBuyConfirmationDialog::UpdateTic() {
  ItemDetailsDialog::UpdateTic();
  --insufficientResourcesTicsRemaining;
  --insufficientAllTicsRemaining;
  // A disabled button gets no tic, which keeps it from reacting while Draw leaves it out.
  if (DialogButton* all = buyAllButton.get(); all && !all->isDisabledState()) all->UpdateTic();
  if (DialogButton* one = buyOneButton.get(); one && !one->isDisabledState()) one->UpdateTic();
  UpdateShowBuyButton();
}

void GateShopBuyConfirmationDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The whole frame, then the item as the details dialog shows it in the left half.
  const int full = Width;
  DialogNineSlice::Draw(r, offsetX, offsetY);
  Width = full / 2 + 1;
  ItemDetailsDialog::Draw(r, offsetX, offsetY);
  Width = full;
  // While the dialog opens or closes, just the frame and the details are drawn, unless drawing is
  // forced.
  if (CurrentState() != State::Idle && !forceDrawRegardlessOfState) return;
  // Taken after Width is restored, so x is the middle of the full dialog, where the separator
  // stands and the right half begins.
  const int x = offsetX + PositionX + Width / 2;
  const int y = offsetY + PositionY;
  verticalSeparator.Draw(r, x, y);
  if (remainingCount > 0) {
    shopHasLabel.Draw(r, x, y);
    shopHasCount.Draw(r, x, y);
  }
  DialogButton* one = buyOneButton.get();
  DialogButton* all = buyAllButton.get();
  if (shouldDrawBuyButtons) {
    if (all && !all->isDisabledState()) all->Draw(r, x, y);
    if (one && !one->isDisabledState()) {
      const bool besideIcon = !all && icon();
      // iconLastDrawnY comes from the details drawn above in this same call, so the order of the
      // two must stay.
      one->Draw(r, x, besideIcon ? iconLastDrawnY : y);
    }
  }
  if (!one) return;
  const int px = x + one->Width / 2;
  if (shouldDrawBuyButtons && all && !all->isDisabledState())
    DrawBlinking(costAllLabel, r, px + all->PositionX, y + all->PositionY, insufficientAllTicsRemaining);
  if (shouldDrawBuyButtons && !one->isDisabledState()) {
    // The price follows the row where the button was just drawn, which may be the icon's row and
    // not y plus its position. The button therefore has to be drawn first.
    const int row = one->lastDrawnY();
    DrawBlinking(costOneLabel, r, px + one->PositionX, row, insufficientResourcesTicsRemaining);
    if (!costOneLabelSecondary.Value().empty()) {
      DrawBlinking(costOneLabelSecondary, r, px + one->PositionX, row, insufficientResourcesTicsRemaining);
      additionalCrystalHudMoney.Draw(r, r.width / 2 + 13, 0);
    }
  }
  // Drawn last and at the position of the count, over the text that starts with two blanks.
  if (showDoubleKiEventLabel) doubleKiEventLabel.Draw(r, x + shopHasCount.PositionX, y + shopHasCount.PositionY);
}

}  // namespace glyphrun
