// The details dialog's contents, height, drawing and buttons.
#include "ui/screens/items/ItemDetailsDialog.h"

#include <algorithm>

#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/MoonbloomBudItem.h"
#include "items/cosmetics/Cosmetic.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "engine/Clock.h"
#include "events/EventController.h"
#include "items/InventoryResources.h"
#include "ui/DialogButton.h"
#include "ui/MoneyUI.h"
#include "ui/UiFields.h"
#include "ui/text/AsciiColorPicker.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/GemScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

// Fills, sizes, steps and draws the panel for one item. SetItem stores a handle and, once Start
// has run, calls UpdateContents, which writes the labels, decides which buttons are active, builds
// the text and stat grid, and ends in RecalculateHeight. That last step sets the trim flags and
// button totals which Draw reads, so the two must agree on how many rows each part takes.
// UpdateTic counts down the blink counters and runs the colour picker; Draw turns the counters
// into colours. Start has to come before any UpdateContents, because it captures the template
// colours and positions used as the base for each item.
void ItemDetailsDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  maxLayoutHeight = f.Int("maxLayoutHeight", maxLayoutHeight);
  ReadStringField(f, "title", title);
  ReadStringField(f, "signature", signature);
  ReadStringField(f, "gearPower", gearPower);
  ReadStringField(f, "itemExtraInfo", itemExtraInfo);
  ReadStringField(f, "lostSubtitle", lostSubtitle);
  ReadStringField(f, "itemCountLabel", itemCountLabel);
  ReadStringField(f, "timer", timer);
  iconPadTop = f.Int("iconPadTop", iconPadTop);
  iconPosX = f.Int("iconPosX", iconPosX);
  iconPosY = f.Int("iconPosY", iconPosY);
  baseStatsOffsetY = f.Int("baseStatsOffsetY", baseStatsOffsetY);
  baseStatsColumnCount = f.Int("baseStatsColumnCount", baseStatsColumnCount);
  baseStatsColumnSpacing = f.Int("baseStatsColumnSpacing", baseStatsColumnSpacing);
  baseStatsRowSpacing = f.Int("baseStatsRowSpacing", baseStatsRowSpacing);
  ReadStringField(f, "baseStatLabel", baseStatLabel);
  ReadStringField(f, "baseStatValue", baseStatValue);
  // A template without this record leaves the separator at its defaults.
  if (f.Has("separator")) separator.ReadFields(f.Record("separator"));
  descriptionPadTop = f.Int("descriptionPadTop", descriptionPadTop);
  descriptionMaxWidth = f.Int("descriptionMaxWidth", descriptionMaxWidth);
  ReadStringField(f, "descriptionLine1", descriptionLine1);
  // Only the paths are kept here; Awake turns them into child handles. A handle may stay empty, so
  // later code tests each button before use.
  closePath_ = ReadPathField(f, "closeButton");
  usePath_ = ReadPathField(f, "useButton");
  applyPath_ = ReadPathField(f, "applyButton");
  editPath_ = ReadPathField(f, "editButton");
  colorPickerPath_ = ReadPathField(f, "colorPicker");
  rerollPath_ = ReadPathField(f, "rerollEnchantmentButton");
  ReadStringField(f, "rerollCost", rerollCost);
  ReadStringField(f, "rerollDiscount", rerollDiscount);
  // A template value of 0 or less becomes one column before LayoutBasicStats is ever given the
  // count.
  if (baseStatsColumnCount < 1) baseStatsColumnCount = 1;
}

// The children are looked up from the paths ReadFields stored, so ReadFields must have run. The
// dialog begins Disabled, and Draw shows no contents until the state is Idle.
void ItemDetailsDialog::Awake() {
  DialogNineSlice::Awake();
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  useButton = ResolveChild<DialogButton>(*this, "useButton", usePath_);
  applyButton = ResolveChild<DialogButton>(*this, "applyButton", applyPath_);
  editButton = ResolveChild<DialogButton>(*this, "editButton", editPath_);
  colorPicker = ResolveChild<AsciiColorPicker>(*this, "colorPicker", colorPickerPath_);
  rerollEnchantmentButton = ResolveChild<DialogButton>(*this, "rerollEnchantmentButton", rerollPath_);
  SetCurrentState(State::Disabled);
}

// The captures come first and UpdateContents last, since RecalculateHeight measures against
// initialHeight and initialPosY. An item handed over before Start was only stored, and is filled
// in by the final line.
void ItemDetailsDialog::Start() {
  initialHeight = Height;
  initialPosY = PositionY;
  initialDescriptionPosY = descriptionLine1.PositionY;
  initialTitleColor = title.color;
  initialDescriptionColor = descriptionLine1.color;
  initialBorderColor = edgeSymbols.color;
  started_ = true;
  OnClickedOutside.Subscribe(this, [this] {
    // With the picker open, a click outside closes just the picker. The dialog itself stays, and
    // UpdateColorPicker goes back to Normal once it sees the picker Disabled.
    if (currentItemDetailsState != ItemDetailsState::ColorPicker) {
      Hide();
    } else if (AsciiColorPicker* picker = colorPicker.get()) {
      picker->Hide();
    }
  });
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  // The dialog does not act on the item itself; whoever subscribes to OnUsePressed does. Apply
  // works the same way and also passes the pressed button.
  if (DialogButton* b = useButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { OnUsePressed.Raise(); });
  if (DialogButton* b = rerollEnchantmentButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleRerollEnchantmentPressed(); });
  if (DialogButton* b = applyButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton* pressed) { OnApplyPressed.Raise(pressed); });
  if (DialogButton* b = editButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      // The item is tested at the time of the press, since it may have changed since Start made
      // this handler.
      if (dynamic_cast<PrismaticCosmetic*>(item_.get())) SetItemDetailsState(ItemDetailsState::ColorPicker);
    });
  if (item_) UpdateContents();
}

// The handlers are owned by the dialog and end with it.
void ItemDetailsDialog::OnDestroy() {}

// Escape counts only while Idle, so a key pressed during another state does not hide the dialog
// again.
void ItemDetailsDialog::LateUpdate() {
  if (CurrentState() == State::Idle && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}

// Null drops the item without rebuilding, so the labels keep their old text, but Draw stops before
// them when there is no item. Before Start the handle is stored and nothing else happens.
void ItemDetailsDialog::SetItem(Item* item) {
  item_ = engine::Handle<Item>(item);
  if (item && started_) UpdateContents();
}

// A ColorPicker mode left from an earlier showing therefore cannot carry over into the next one.
void ItemDetailsDialog::SetState(State newState) {
  DialogNineSlice::SetState(newState);
  if (newState == State::Idle) currentItemDetailsState = ItemDetailsState::Normal;
}

// The picker is given the cosmetic's present colour before it is shown, because UpdateColorPicker
// copies the picker's colour back on each tic. For an item that is not prismatic the handle
// becomes empty, and UpdateColorPicker then skips the colouring.
void ItemDetailsDialog::SetItemDetailsState(ItemDetailsState state) {
  if (state == ItemDetailsState::ColorPicker) {
    auto* prismatic = dynamic_cast<PrismaticCosmetic*>(item_.get());
    prismaticCosmetic = engine::Handle<PrismaticCosmetic>(prismatic);
    if (AsciiColorPicker* picker = colorPicker.get()) {
      if (prismatic) picker->SetStartingColor(prismatic->customColor);
      picker->Show();
    }
  }
  currentItemDetailsState = state;
}

// A count of 2 gives "x2"; 1, 0 and negative counts leave the label empty.
void ItemDetailsDialog::SetCount(int value) {
  if (value >= 2) {
    itemCountLabel.SetValue(u"x" + ToText(value));
  } else {
    itemCountLabel.Clear();
  }
}

// The stored flag is worked out in UpdateContents, while the game state is read afresh on each
// call. Leaving the workstation screen thus hides the button at once, without a rebuild.
bool ItemDetailsDialog::HasReroll() const {
  const GameStates* gs = GameStates::Singleton();
  return hasReroll && gs && gs->CurrentState() == GameStates::State::WorkstationScreen;
}

std::u16string ItemDetailsDialog::MakeCostString(Data::Resource resource, int64_t amount) {
  return amount == 0 ? Te::xt(u"FREE") : MoneyUI::BuildResourceString(amount, resource);
}

// Only starts the blink when the balance is below the cost; nothing is spent here. UpdateTic
// counts the 10 down.
void ItemDetailsDialog::HandleRerollEnchantmentPressed() {
  const Item* it = item_.get();
  if (!it || !HasReroll()) return;
  if (InventoryResources::singleton().GetResourceOfType(GameStates::GetResourceByGameScene()) < it->ComputeRerollCost())
    insufficientKiForReroll = 10;
}

// The base UpdateIcon, called from UpdateContents, replaces this sprite with the item's own. A
// subclass that wants to keep its icon has to override UpdateIcon or set the icon again
// afterwards.
void ItemDetailsDialog::SetShownIcon(AsciiSprite* sprite) {
  icon_ = engine::Handle<AsciiSprite>(sprite);
}

void ItemDetailsDialog::UpdateIcon() {
  Item* it = item_.get();
  icon_ = engine::Handle<AsciiSprite>(it ? it->GetIcon() : nullptr);
}

namespace {

bool InItemScreen() {
  const GameStates* gs = GameStates::Singleton();
  return gs && (gs->CurrentState() == GameStates::State::ItemScreen ||
                gs->CurrentState() == GameStates::State::PlayItemScreen);
}

}  // namespace

void ItemDetailsDialog::UpdateContents() {
  Item* it = item_.get();
  if (!it) return;
  std::u16string name = it->GetName();
  // The stars go on both sides of the name. An empty rating string leaves the name bare, without
  // stray spaces.
  if (it->level > 0 && it->showLevelInTitle) {
    const std::u16string stars = ItemFactory::GetStarRatingStringForItem(*it);
    if (!stars.empty()) name = stars + u" " + name + u" " + stars;
  }
  title.SetValue(name);
  // The tint starts from the colour captured in Start, not from the title's current one, so the
  // previous item's tint is not carried into this one.
  ItemData::Rarity::TintString(title, initialTitleColor, *it, false);
  if (it->isSigned()) {
    signature.SetValue(it->signature);
  } else {
    signature.Clear();
  }
  gearPower.Clear();
  const auto* weapon = dynamic_cast<const Weapon*>(it);
  const QuestController* quests = QuestController::singleton();
  // Gear power shows only for a weapon that can be equipped, and only after the "bronze_mine"
  // quest has been played. A score below 1 leaves the label cleared.
  if (weapon && weapon->handType != Weapon::HandType::CannotEquip && quests && quests->HasPlayed(u"bronze_mine")) {
    const int p = it->ComputeGearPoints();
    if (p >= 1) gearPower.SetValue(Te::xt(u"tid_button_gear_powerB") + ToText(p));
  }
  // The sightstone's id line comes with the sightstone.
  itemExtraInfo.Clear();
  // The anvil and the moondial do the reroll; they listen to this button themselves.
  {
    const GameStates* gs = GameStates::Singleton();
    const WorkstationScreen* ws = gs ? gs->workstationScreen.get() : nullptr;
    // All of these must hold at once: the button exists, the item is neither Common nor the
    // "enchantment" item, and the workstation screen is at the anvil or the moondial. Changing
    // station while the dialog is open needs another UpdateContents to refresh this flag.
    hasReroll = rerollEnchantmentButton && it->GetRarityType() != ItemData::Rarity::Type::Common &&
                it->id != u"enchantment" && gs && gs->CurrentState() == GameStates::State::WorkstationScreen && ws &&
                (ws->currentState == WorkstationScreen::State::Anvil ||
                 ws->currentState == WorkstationScreen::State::MoondialStone);
  }
  if (hasReroll) {
    if (DialogButton* b = rerollEnchantmentButton.get()) ItemData::Rarity::TintString(b->label, ColorConstants::lightGrey, *it, false);
    // The resource is the one HandleRerollEnchantmentPressed compares with the cost, so the two
    // calls must stay in step.
    rerollCost.SetValue(MakeCostString(GameStates::GetResourceByGameScene(), it->ComputeRerollCost()));
    const EventController* events = EventController::instance();
    // This writes the label only; the price above comes from ComputeRerollCost.
    if (events && events->IsEventActiveAndStarted(u"hamartia"))
      rerollDiscount.SetValue(u"-90%");
    else
      rerollDiscount.Clear();
  } else {
    rerollCost.Clear();
    rerollDiscount.Clear();
  }
  UpdateIcon();
  const AsciiSprite* sprite = icon_.get();
  // UpdateIcon has to run first. A sprite of 5 rows counts as tall and one of 4 does not; tall
  // icons get two extra rows in RecalculateHeight and in Draw.
  isIconTall = sprite && sprite->height > 4;
  // Placed after TintString so that it wins over whatever the tint set.
  if (!sprite) title.isRainbow = false;
  // UpdateColorPicker recolours the frame live, so the template colour is put back before another
  // item is shown.
  edgeSymbols.color = initialBorderColor;
  // Three cases share this label. A lost item with 3 of 5 pieces shows "[3/5]", an item without a
  // collection goal shows its plain count, and one with a goal shows nothing.
  if (it->isLost) {
    itemCountLabel.SetValue(u"[" + ToText(it->lostCount) + u"/" + ToText(it->GetNextLostCountGoal()) + u"]");
  } else if (it->collectionGoal < 1) {
    SetCount(it->count);
  } else {
    itemCountLabel.Clear();
  }
  if (DialogButton* b = useButton.get()) {
    b->label.color = ColorConstants::white;
    if (dynamic_cast<MoonbloomBudItem*>(it) && InItemScreen()) {
      // Minus one differs from the cost last shown, so UpdateBloomButton rewrites the label even
      // when two buds cost the same.
      lastPowderCost = -1;
      UpdateBloomButton();
    } else {
      // Outside buds, only the "name_tag" item offers Use, and only in the item screens. An
      // inactive button is also left out of ticking, drawing and the width total.
      const bool enabled = it->id == u"name_tag" && InItemScreen();
      b->gameObject().SetActive(enabled);
      if (enabled) b->label.SetValue(Te::xt(u"Use"));
    }
  }
  if (DialogButton* b = applyButton.get()) {
    const auto* cosmetic = dynamic_cast<const Cosmetic*>(it);
    const bool enabled = cosmetic && InItemScreen();
    b->gameObject().SetActive(enabled);
    // A cosmetic whose target already carries a group id is being worn, so the same button offers
    // to take it off.
    if (enabled) b->label.SetValue(Te::xt(cosmetic->targetItem && cosmetic->targetItem->appliedGroupId ? u"Remove" : u"Apply"));
  }
  if (DialogButton* b = editButton.get())
    b->gameObject().SetActive(dynamic_cast<const PrismaticCosmetic*>(it) && InItemScreen());
  // The order matters. The description gathers the sums the stat grid shows, the layout needs the
  // finished cells, and the height needs the line and row counts. Laying out with the full row
  // spacing also undoes a tighter spacing left by an earlier trim.
  BuildDescription();
  BuildBasicStats();
  LayoutBasicStats(baseStatsColumnCount, baseStatsColumnSpacing, baseStatsRowSpacing);
  RecalculateHeight();
}

// Adds up the rows, then gives up spare ones until the sum fits maxLayoutHeight. With a limit of
// 23 and a sum of 25, trimTop brings it to 24 and trimSeparator to 22, so the stats and icon
// padding stay as they are.
void ItemDetailsDialog::RecalculateHeight() {
  const Item* it = item_.get();
  const int limit = maxLayoutHeight;
  int h = 8 + (it && it->isLost ? 1 : 0) + iconPadTop + (isIconTall ? 2 : 0) + basicStatsLayoutSpaceY +
          baseStatsOffsetY + descriptionPadTop;
  const int n = static_cast<int>(descriptionLines.size());
  // Four lines take 7 rows. No lines take none, and Draw then leaves out the separator too.
  if (n >= 1) h += n + 3;
  // One spare row is added only if there is room: 22 becomes 23, while 23 stays.
  if (h < limit) h += 1;
  trimTop = trimSeparator = trimBasicStats = trimIconTop = false;
  // Each test sees the height left by the step before it, so the trims happen strictly in this
  // order. Draw has to take back the same rows for each flag.
  if (h > limit) trimTop = true, h -= 1;
  if (h > limit) trimSeparator = true, h -= 2;
  if (h > limit) {
    trimBasicStats = true;
    // One row is saved per stat row by laying the grid out again with spacing reduced by one,
    // never below zero.
    h -= basicStatsRowCount;
    LayoutBasicStats(baseStatsColumnCount, baseStatsColumnSpacing, std::max(0, baseStatsRowSpacing - 1));
  }
  // The last trim. A long enough description can still leave h above the limit, so treat the limit
  // as a target.
  if (h > limit) trimIconTop = true, h -= 1;
  customButtonsTotalWidth = 0;
  customElementsLayoutHeight = 0;
  // Active flags must be settled before this runs. Buttons of widths 7 and 9 give 8 + 10 = 18,
  // less the last gap = 17, the value Draw centres the row with.
  for (const DialogButton* b : {useButton.get(), applyButton.get(), editButton.get()}) {
    if (!b || !b->gameObject().activeSelf()) continue;
    customButtonsTotalWidth += b->Width + 1;
    customElementsLayoutHeight = std::max(customElementsLayoutHeight, b->Height + 1);
  }
  // One cell between buttons, none after the last.
  if (customButtonsTotalWidth > 0) --customButtonsTotalWidth;
  // The button row is added after trimming, so it does not count against the limit.
  Height = h + customElementsLayoutHeight;
  // Half of the growth goes upwards to keep the panel's middle in place: from 15 to 21 rows it
  // moves up 3. An odd difference is rounded towards zero.
  PositionY = initialPosY - (Height - initialHeight) / 2;
}

// The counters run on below zero, which is harmless to their readers because they test for 1 or
// more. The reroll counter pauses while HasReroll is false.
void ItemDetailsDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  --insufficientCrystalPowderCount;
  if (HasReroll()) {
    if (DialogButton* b = rerollEnchantmentButton.get()) b->UpdateTic();
    --insufficientKiForReroll;
  }
  if (DialogButton* b = useButton.get(); b && b->gameObject().activeSelf()) b->UpdateTic();
  if (DialogButton* b = applyButton.get(); b && b->gameObject().activeSelf()) b->UpdateTic();
  if (DialogButton* b = editButton.get(); b && b->gameObject().activeSelf()) b->UpdateTic();
  if (currentItemDetailsState == ItemDetailsState::ColorPicker) UpdateColorPicker();
}

// The frame follows the picked colour live; a weapon wearing the cosmetic looks it up again
// once the picker closes, so its sprites take the new colour.
void ItemDetailsDialog::UpdateColorPicker() {
  AsciiColorPicker* picker = colorPicker.get();
  // Without a picker nothing could ever report being closed, so the mode is left straight away.
  if (!picker) {
    currentItemDetailsState = ItemDetailsState::Normal;
    return;
  }
  picker->UpdateTic();
  PrismaticCosmetic* prismatic = prismaticCosmetic.get();
  if (prismatic) {
    // The colour is copied before the Disabled test below, so the last pick is kept on the tic the
    // picker closes.
    prismatic->customColor = picker->currentColor();
    edgeSymbols.color = prismatic->GetCosmeticLabelColor(nullptr);
  }
  if (picker->CurrentState() != State::Disabled) return;
  // A cosmetic that is not applied has no wearer to refresh. A worn item that is not a weapon is
  // skipped as well.
  if (prismatic && prismatic->targetItem && prismatic->targetItem->appliedGroupId) {
    const Inventory* inventory = Inventory::singleton();
    Item* worn = inventory ? inventory->GetItem(*prismatic->targetItem->appliedGroupId) : nullptr;
    if (auto* weapon = dynamic_cast<Weapon*>(worn)) {
      weapon->cosmetic = {};
      weapon->ReloadSprites();
    }
  }
  currentItemDetailsState = ItemDetailsState::Normal;
}

// Besides UpdateContents, Draw calls this while a bud is shown, so it must be cheap to repeat. It
// does nothing unless both the button and a bud are present.
void ItemDetailsDialog::UpdateBloomButton() {
  DialogButton* b = useButton.get();
  auto* bud = dynamic_cast<MoonbloomBudItem*>(item_.get());
  if (!b || !bud) return;
  b->gameObject().SetActive(true);
  if (bud->GetTimeUntilBloom().TotalSeconds() <= 0) {
    b->label.SetValue(Te::xt(u"tid_relic_57_bloom"));
    // White also marks the switch as done: Draw calls again only while the label has another
    // colour.
    b->label.color = ColorConstants::white;
    return;
  }
  const int32_t cost = bud->CalculatePowderCost();
  // An unchanged cost keeps the label as it is, which spares rebuilding it on each draw.
  if (cost == lastPowderCost) return;
  lastPowderCost = cost;
  b->label.Clear();
  // The label is built from symbol codes so the sign can follow the digits. A cost of 12 gives
  // '1', '2' and a space, then the sign's three symbols.
  std::vector<int> symbols;
  for (char16_t c : ToText(cost) + u" ") symbols.push_back(c);
  // The crystal powder's sign.
  symbols.insert(symbols.end(), {249, 58, 249});
  b->label.SetValue(symbols);
  b->label.color = ColorConstants::magenta;
}

void ItemDetailsDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // In other states only the frame is drawn, unless the force flag is set.
  if (CurrentState() != State::Idle && !forceDrawRegardlessOfState) return;
  Item* it = item_.get();
  // An item destroyed while shown is not drawn.
  if (!it) return;
  const int x = offsetX + PositionX + Width / 2;
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, offsetY + PositionY);
  // A trimmed top moves the title and everything below it up one row; the close button keeps the
  // untrimmed position.
  int y = offsetY + PositionY - (trimTop ? 1 : 0);
  signature.Draw(r, x, y);
  int bottom = y + Height;
  // If the bottom row falls just past the grid, as row 30 does in a grid of 30 rows, the labels
  // there move up to row 29.
  if (bottom >= r.height) bottom -= 1;
  gearPower.Draw(r, x, bottom);
  itemExtraInfo.Draw(r, x, bottom);
  title.Draw(r, x, y);
  if (it->isLost) {
    lostSubtitle.Draw(r, x, y + 1);
    // The subtitle's row, matching the extra 1 that RecalculateHeight adds for a lost item.
    y += 1;
  }
  if (DialogButton* b = rerollEnchantmentButton.get(); b && HasReroll()) {
    b->Draw(r, x, y);
    // Counting down from 10, the cost is red at 10 to 7, normal at 6 to 4 and red again at 3 to 1,
    // which makes two flashes.
    const bool red = (insufficientKiForReroll >= 1 && insufficientKiForReroll <= 3) || insufficientKiForReroll >= 7;
    if (red)
      rerollCost.Draw(r, x + b->PositionX, y + b->PositionY, ColorConstants::red);
    else
      rerollCost.Draw(r, x + b->PositionX, y + b->PositionY);
    rerollDiscount.Draw(r, x + b->PositionX, y + b->PositionY);
  }
  int c = y + iconPadTop - (trimIconTop ? 1 : 0);
  if (AsciiSprite* sprite = icon_.get()) {
    // One row above the icon and one below, together the 2 rows counted in RecalculateHeight.
    if (isIconTall) c += 1;
    sprite->Draw(r, x + iconPosX, c + iconPosY);
    iconLastDrawnX = x + iconPosX, iconLastDrawnY = c + iconPosY;
    GemScreen::DrawWeaponIconGemSymbols(r, it->gems, x + iconPosX - 5, x + iconPosX + 5, c + iconPosY);
    if (isIconTall) c += 1;
  }
  if (auto* bud = dynamic_cast<MoonbloomBudItem*>(it)) {
    const auto left = static_cast<int64_t>(bud->GetTimeUntilBloom().TotalSeconds());
    DialogButton* use = useButton.get();
    const bool useShown = use && use->gameObject().activeSelf();
    if (left > 0) {
      timer.SetValue(ItemSlot::FormatBloomTimer(left));
      timer.Draw(r, x + iconPosX, c + iconPosY + 2);
      if (useShown && insufficientCrystalPowderCount >= 1) {
        // Each cycle lasts six tics: remainders 0 to 2 are red and 3 to 5 off-white.
        use->label.color = insufficientCrystalPowderCount % 6 < 3 ? ColorConstants::red : ColorConstants::offWhite;
      } else if (useShown) {
        UpdateBloomButton();
      }
    } else if (useShown && !ColorConstants::Equal(use->label.color, ColorConstants::white)) {
      // Reached when the time runs out while the dialog is open. The call swaps in the bloom text
      // and turns it white, so it is not repeated.
      UpdateBloomButton();
    }
  }
  const int iconWidth = icon_ ? icon_->width : 0;
  // A wide icon pushes the count to the right: with width 9 it moves 2 columns. Icons narrower
  // than 6 keep it at the centre column.
  itemCountLabel.Draw(r, iconWidth >= 6 ? x + (iconWidth - 5) / 2 : x, c);
  // A trimmed grid moves up a row in place of its usual offset.
  c += trimBasicStats ? -1 : baseStatsOffsetY;
  if (it->showBasicStats && !baseStats.empty()) {
    for (size_t i = 0; i < baseStats.size(); ++i) {
      // Offsets pair with the cells by index, so LayoutBasicStats must run after any change to
      // baseStats.
      const auto [dx, dy] = statCellOffsets[i];
      baseStats[i].label.Draw(r, x + dx, c + 8 + dy);
      baseStats[i].value.Draw(r, x + dx, c + 8 + dy + 1);
    }
    c += basicStatsLayoutSpaceY;
  }
  const int k = c - 6;
  // A total of 17 starts the row 8 columns left of centre. The loop skips the same inactive
  // buttons as RecalculateHeight, or the row would drift off centre.
  int bx = x - customButtonsTotalWidth / 2;
  for (DialogButton* b : {useButton.get(), applyButton.get(), editButton.get()}) {
    if (!b || !b->gameObject().activeSelf()) continue;
    b->Draw(r, bx, k);
    bx += b->Width + 1;
  }
  if (!descriptionLines.empty()) {
    // trimSeparator takes one row here and one above the text, the two rows subtracted in
    // RecalculateHeight. With no active button the custom height is 0.
    const int s = k + customElementsLayoutHeight - (trimSeparator ? 1 : 0);
    separator.Draw(r, x, s);
    const int top = s + descriptionPadTop - (trimSeparator ? 1 : 0);
    for (size_t i = 0; i < descriptionLines.size(); ++i) {
      descriptionLines[i].PositionY = initialDescriptionPosY + static_cast<int>(i);
      descriptionLines[i].Draw(r, x, top);
    }
  }
  // Drawn last so it lies over the panel, and centred on the whole grid, not on the dialog.
  if (currentItemDetailsState == ItemDetailsState::ColorPicker) {
    if (AsciiColorPicker* picker = colorPicker.get()) picker->Draw(r, r.width / 2, r.height / 2);
  }
}

}  // namespace glyphrun
