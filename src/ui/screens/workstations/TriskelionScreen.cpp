// The triskelion's states, slots, costs, fusion and its automated runs.
#include "ui/screens/workstations/TriskelionScreen.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "persistence/screens/SettingsToggleButton.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/effects/BurstAndGatherEmitter.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "services/platform/ABTesting.h"
#include "services/platform/AchievementController.h"
#include "ui/DialogButton.h"
#include "ui/MoneyUI.h"
#include "ui/OneChoiceIconDialog.h"
#include "ui/RollingMessage.h"
#include "ui/UiFields.h"
#include "ui/screens/Hud.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/workstations/EnchantmentProgressBar.h"
#include "ui/screens/workstations/TriskelionFuseMoreDialog.h"

namespace glyphrun {

namespace {

using TS = TriskelionScreen::TriskelionState;
using Rarity = ItemData::Rarity;

// A multiple of six, so a refusal starts on the plain half, where Red is false at 18, and the
// countdown holds three whole blinks before it reaches 0.
constexpr int BLINK_TICS = 18;
constexpr int32_t MAX_BONUS = ItemFactory::MAX_ENCHANTMENT;

// Red for the second half of each six tics of a blink: counters 17-15, 11-9, 5-3.
bool Red(int counter) {
  return counter > 0 && counter % 6 >= 3;
}

// The level is 0 when there is no inventory or no stone. The second enchantment needs a level
// above 1, and Draw raises a 0 to 1 before it picks a tint.
int32_t StoneLevel() {
  const Inventory* inventory = Inventory::instance();
  const Item* stone = inventory ? inventory->GetFirstItemWithId(u"triskelion_stone") : nullptr;
  return stone ? stone->level : 0;
}

// An empty slot counts as not enchanted, so callers can pass ItemIn results straight in without a
// null test of their own.
bool Enchanted(const Item* item) {
  return item && item->GetRarityType() != Rarity::Type::Common;
}

}  // namespace

// Children are kept only as paths here. Awake turns each path into a handle under the same field
// name, so a new child needs a line in both methods.
void TriskelionScreen::ReadFields(const engine::TemplateFields& f) {
  PopUpModalScreen::ReadFields(f);
  ReadStringField(f, "fuseCostLabel", fuseCostLabel);
  ReadStringField(f, "petalCostLabel", petalCostLabel);
  ReadStringField(f, "totalPetalsLabel", totalPetalsLabel);
  ReadTextBoxField(f, "slotCountRemaining", slotCountRemaining);
  centerPath_ = ReadPathField(f, "centerFrame");
  topPath_ = ReadPathField(f, "topFrame");
  leftPath_ = ReadPathField(f, "leftFrame");
  rightPath_ = ReadPathField(f, "rightFrame");
  barPath_ = ReadPathField(f, "progressBar");
  centerHighlightPath_ = ReadPathField(f, "centerHighlight");
  topHighlightPath_ = ReadPathField(f, "topHighlight");
  leftHighlightPath_ = ReadPathField(f, "leftHighlight");
  rightHighlightPath_ = ReadPathField(f, "rightHighlight");
  topEmitterPath_ = ReadPathField(f, "topEmitter");
  leftEmitterPath_ = ReadPathField(f, "leftEmitter");
  rightEmitterPath_ = ReadPathField(f, "rightEmitter");
  fusePath_ = ReadPathField(f, "fuseButton");
  fuseMorePath_ = ReadPathField(f, "fuseMoreButton");
  infoPath_ = ReadPathField(f, "infoButton");
  dialogPath_ = ReadPathField(f, "fuseMoreDialog");
  infoDialogPath_ = ReadPathField(f, "infoDialog");
  upgradedIconPath_ = ReadPathField(f, "upgradedInfoIcon");
  togglePath_ = ReadPathField(f, "enchantmentToggleButton");
}

void TriskelionScreen::Awake() {
  PopUpModalScreen::Awake();
  centerFrame = ResolveChild<ItemSlot>(*this, "centerFrame", centerPath_);
  topFrame = ResolveChild<ItemSlot>(*this, "topFrame", topPath_);
  leftFrame = ResolveChild<ItemSlot>(*this, "leftFrame", leftPath_);
  rightFrame = ResolveChild<ItemSlot>(*this, "rightFrame", rightPath_);
  progressBar = ResolveChild<EnchantmentProgressBar>(*this, "progressBar", barPath_);
  centerHighlight = ResolveChild<AsciiSprite>(*this, "centerHighlight", centerHighlightPath_);
  topHighlight = ResolveChild<AsciiSprite>(*this, "topHighlight", topHighlightPath_);
  leftHighlight = ResolveChild<AsciiSprite>(*this, "leftHighlight", leftHighlightPath_);
  rightHighlight = ResolveChild<AsciiSprite>(*this, "rightHighlight", rightHighlightPath_);
  topEmitter = ResolveChild<BurstAndGatherEmitter>(*this, "topEmitter", topEmitterPath_);
  leftEmitter = ResolveChild<BurstAndGatherEmitter>(*this, "leftEmitter", leftEmitterPath_);
  rightEmitter = ResolveChild<BurstAndGatherEmitter>(*this, "rightEmitter", rightEmitterPath_);
  fuseButton = ResolveChild<DialogButton>(*this, "fuseButton", fusePath_);
  fuseMoreButton = ResolveChild<DialogButton>(*this, "fuseMoreButton", fuseMorePath_);
  infoButton = ResolveChild<DialogButton>(*this, "infoButton", infoPath_);
  fuseMoreDialog = ResolveChild<TriskelionFuseMoreDialog>(*this, "fuseMoreDialog", dialogPath_);
  infoDialog = ResolveChild<OneChoiceIconDialog>(*this, "infoDialog", infoDialogPath_);
  upgradedInfoIcon = ResolveChild<AsciiSprite>(*this, "upgradedInfoIcon", upgradedIconPath_);
  enchantmentToggleButton = ResolveChild<SettingsToggleButton>(*this, "enchantmentToggleButton", togglePath_);
  rollingMessage = engine::Handle<RollingMessage>(gameObject().GetComponentInChildren<RollingMessage>(true));
  // The dialog gets a raw pointer back to this screen, so it may use it only while the screen is
  // alive. A screen without the dialog still works: each use of fuseMoreDialog here allows for its
  // absence.
  if (TriskelionFuseMoreDialog* d = fuseMoreDialog.get()) d->triskelionScreen = this;
  fuseCostLabel.Init();
  petalCostLabel.Init();
  totalPetalsLabel.Init();
}

// Wires the slots and buttons that Awake resolved. Each subscription is kept in subscriptions_
// until OnDestroy, because the handlers capture this screen and, for the frames, the raw slot
// pointer.
void TriskelionScreen::Start() {
  PopUpModalScreen::Start();
  for (AsciiSprite* s : {centerHighlight.get(), topHighlight.get(), leftHighlight.get(), rightHighlight.get(),
                         upgradedInfoIcon.get()})
    if (s) s->Load();
  for (ItemSlot* slot : Slots()) {
    subscriptions_.push_back(
        slot->OnPressed.Subscribe(this, [this, slot](DialogButton*) { HandleFramePressed(slot); }));
    subscriptions_.push_back(slot->OnSecondaryPressed.Subscribe(
        this, [this, slot](DialogButton*) { HandleFrameSecondaryPressed(slot); }));
  }
  // A child that was not resolved is skipped, so a layout may leave out a button without breaking
  // the others.
  auto hook = [this](DialogButton* b, auto handler) {
    if (b) subscriptions_.push_back(b->OnPressed.Subscribe(this, handler));
  };
  hook(fuseButton.get(), [this](DialogButton*) { HandleFusePressed(); });
  hook(fuseMoreButton.get(), [this](DialogButton*) { HandleFuseMorePressed(); });
  hook(infoButton.get(), [this](DialogButton*) { HandleInfoButtonPressed(); });
  if (OneChoiceIconDialog* d = infoDialog.get(); d && d->okButton)
    hook(d->okButton.get(), [this](DialogButton*) {
      if (infoDialog) infoDialog->Hide();
    });
  hook(enchantmentToggleButton.get(), [this](DialogButton*) { HandleEnchantmentTogglePressed(); });
  // Remembers the button's resting row before Draw first moves it. Draw parks the button at -999
  // during an automated run and needs this value to bring it back.
  if (DialogButton* close = closeButton.get()) initialCloseButtonY = close->PositionY;
  if (SettingsToggleButton* toggle = enchantmentToggleButton.get()) {
    toggle->SetIsOn(false);
    toggle->JumpAnimation();
  }
}

// Subscriptions go before the base class tears down, since their handlers point at this object.
void TriskelionScreen::OnDestroy() {
  subscriptions_.clear();
  popupSubscription_ = {};
  // CompleteFusion registers this screen on the grid and ApplyPostEffect takes it off at the next
  // pass. If the screen is destroyed between the two, the grid would be left with a dangling
  // pointer unless it is removed here.
  if (AsciiRenderProcedural* grid = postEffectGrid_.get()) grid->RemovePostEffect(this);
  postEffectGrid_ = {};
  PopUpModalScreen::OnDestroy();
}

// Collects the slots in the order centre, top, left, right and leaves out those that were not
// resolved. The list can therefore be shorter than four, so a position in it does not identify a
// slot.
std::vector<ItemSlot*> TriskelionScreen::Slots() const {
  std::vector<ItemSlot*> out;
  for (ItemSlot* s : {centerFrame.get(), topFrame.get(), leftFrame.get(), rightFrame.get()})
    if (s) out.push_back(s);
  return out;
}

// Null means either a missing slot or an empty one; callers treat both alike.
Item* TriskelionScreen::ItemIn(const engine::Handle<ItemSlot>& slot) const {
  return slot ? slot->item() : nullptr;
}

ItemDetailsDialog* TriskelionScreen::itemDetailsDialog() {
  GameStates* gs = GameStates::Singleton();
  ItemScreen* items = gs ? gs->itemScreen.get() : nullptr;
  return items ? items->itemDetailsDialog.get() : nullptr;
}

bool TriskelionScreen::IsSecondEnchantmentOn() const {
  const SettingsToggleButton* toggle = enchantmentToggleButton.get();
  return toggle && toggle->isOn();
}

bool TriskelionScreen::automationEnabled() const {
  const TriskelionFuseMoreDialog* d = fuseMoreDialog.get();
  return d && d->automationEnabled;
}

// The icon is looked up on first use and then kept. While no loader exists the handle stays empty
// and the next call tries again, so callers must accept null.
AsciiSprite* TriskelionScreen::PetalIcon() {
  if (!petalIcon)
    if (IconLoader* loader = IconLoader::Singleton())
      petalIcon = engine::Handle<AsciiSprite>(loader->GetSharedIcon(engine::U8(PETAL_ICON_PATH)));
  return petalIcon.get();
}

// Subtracts one running total from another, so the price of a jump equals the sum of its single
// steps, and equal levels cost 0.
int32_t TriskelionScreen::CalculatePetalCost(int32_t startingEnchantmentLevel,
                                             int32_t endingEnchantmentLevel) {
  return Rarity::GetPetalCount(endingEnchantmentLevel) - Rarity::GetPetalCount(startingEnchantmentLevel);
}

// Turns a bonus b and the total quality q after the fusion into a bar position. The whole part of
// percent is the number of bonuses gained and the fraction is the way to the next one.
// UpdateCanFuse relies on that split when it prices petals.
TriskelionScreen::BarTarget TriskelionScreen::ComputeBarTarget(int32_t b, int32_t q) {
  BarTarget t;
  // Handled first because the thresholds below read b + 1, which has no meaning at the maximum.
  if (b >= MAX_BONUS) {
    t.percent = 1;
    t.bonus = MAX_BONUS;
    t.max = t.rainbow = true;
    return t;
  }
  const int32_t t0 = Rarity::GetQualityThreshold(b), t1 = Rarity::GetQualityThreshold(b + 1);
  const int32_t e = Rarity::GetBonusForQuality(q);
  float p = static_cast<float>(q - t0) / static_cast<float>(t1 - t0);
  // More than one bonus is gained, so the fraction is measured again inside the band where q
  // lands. If bonuses 3, 4, 5 and 6 began at 30, 40, 60 and 100, then b = 3 with q = 70 lands in
  // band 5: (70 - 60) / (100 - 60) + (5 - 3) = 2.25.
  if (p > 1) {
    // The top bonus has no next threshold to measure against, so the bar shows whole steps only
    // and surplus quality is dropped.
    if (e >= MAX_BONUS) {
      p = static_cast<float>(MAX_BONUS - b);
    } else {
      const int32_t e0 = Rarity::GetQualityThreshold(e), e1 = Rarity::GetQualityThreshold(e + 1);
      p = static_cast<float>(q - e0) / static_cast<float>(e1 - e0) + static_cast<float>(e - b);
    }
  }
  t.percent = p;
  t.bonus = e;
  t.max = e == MAX_BONUS;
  t.rainbow = e > 15;
  return t;
}

// Each opening starts with empty slots. They are cleared before the Idle state is entered, because
// Idle works out the buttons, costs and toggle from what the slots hold.
void TriskelionScreen::Show() {
  PopUpModalScreen::Show();
  for (ItemSlot* slot : Slots()) slot->SetContent(nullptr, 0);
  if (DialogButton* b = fuseMoreButton.get()) b->label.SetValue(Te::xt(u"FUSE") + u"+");
  SetTriskelionState(TS::Idle);
  if (DialogButton* b = infoButton.get()) b->SetEnabled(ABTesting::FissureInfoDialog());
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  // The info dialog opens by itself until its preference key exists, or when showInfoOnActivate
  // asks for it. Only the presence of the key is tested, not its text.
  if (infoButton && infoButton->enabled() && infoDialog &&
      (!prefs.HasKey(PLAYER_PREFS_KEY_SAW_TRISKELION_INFO) || showInfoOnActivate)) {
    SetTriskelionState(TS::InfoDialog);
    prefs.SetString(PLAYER_PREFS_KEY_SAW_TRISKELION_INFO, u"true");
  }
  // The request holds for one opening and is cleared even when the info button is disabled and no
  // dialog was shown.
  showInfoOnActivate = false;
}

// Drops the popup subscription too, so a choice made after the screen has closed cannot fill a
// slot.
void TriskelionScreen::Hide() {
  PopUpModalScreen::Hide();
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton())
    popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
}

// Runs the entry actions of the new state, then stores it and restarts its tic counter. UpdateTic
// holds the matching exits. Idle is where everything derived from the slots is refreshed, and it
// also undoes the hidden mouse and the disabled HUD, so each path that ends a fusion or a run has
// to come back through it.
void TriskelionScreen::SetTriskelionState(TriskelionState newState) {
  switch (newState) {
    case TS::Idle:
      UpdateCanFuse();
      UpdateProgressBar();
      UpdateCanToggle();
      ActorRun::ShowMouse(true);
      Hud::EnableAll();
      break;
    case TS::SelectingItem:
      if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) {
        // The centre takes the item to be upgraded and the other three take boosts, so the popup
        // opens in a different mode for each.
        const bool centre = selectedFrame.get() == centerFrame.get();
        popup->mode =
            centre ? ItemSelectionPopup::Mode::Triskelion : ItemSelectionPopup::Mode::TriskelionBoost;
        popup->Show();
        // Any earlier subscription is released before a new one is made, so one choice is never
        // handled twice.
        popup->OnItemSelected.Unsubscribe(popupSubscription_);
        popupSubscription_ =
            popup->OnItemSelected.Subscribe(this, [this](Item* item) { HandleItemSelected(item); });
      }
      break;
    case TS::FuseMoreDialog:
      if (TriskelionFuseMoreDialog* d = fuseMoreDialog.get()) d->Show();
      break;
    case TS::Fusing:
      // The state is stored first: the fusion's sound and fireworks belong to it.
      triskelionState = newState;
      elapsedTriskelionStateTics = 0;
      StartFusion();
      return;
    case TS::AutomatedCraftStep1:
    case TS::AutomatedCraftStep2:
    case TS::AutomatedCraftStep3: {
      // The HUD goes off at the first step of each round and is switched on again only by entering
      // Idle.
      if (newState == TS::AutomatedCraftStep1) Hud::DisableAll();
      // A run fills the slots in the order top, right, left, one per step.
      const engine::Handle<ItemSlot>& slot = newState == TS::AutomatedCraftStep1   ? topFrame
                                             : newState == TS::AutomatedCraftStep2 ? rightFrame
                                                                                   : leftFrame;
      TriskelionFuseMoreDialog* d = fuseMoreDialog.get();
      // Without a dialog, or when it has no item left to give, the slot receives null. The end of
      // the third step checks all three slots before it fuses.
      if (ItemSlot* s = slot.get()) s->SetContent(d ? d->GetNextForAutomation() : nullptr, 1);
      break;
    }
    case TS::InfoDialog:
      if (OneChoiceIconDialog* d = infoDialog.get()) {
        // The second text and its icon belong to a stone above level 1, the same limit
        // UpdateCanToggle uses for the second enchantment.
        if (StoneLevel() > 1) {
          if (AsciiSprite* icon = upgradedInfoIcon.get()) d->SetIcon(icon);
          d->SetMessage(Te::xt(u"tid_ftue_trisk2"));
        } else {
          d->SetMessage(Te::xt(u"tid_ftue_trisk1"));
        }
        d->Show();
      }
      break;
    default:
      break;
  }
  // Stored after the entry actions, so those still see the previous state. A case that changed
  // state itself would be overwritten here; Fusing avoids this by storing first and returning.
  triskelionState = newState;
  elapsedTriskelionStateTics = 0;
}

// The frame is recorded before the state changes, because entering SelectingItem reads it to
// choose the popup's mode.
void TriskelionScreen::HandleFramePressed(ItemSlot* slot) {
  selectedFrame = engine::Handle<ItemSlot>(slot);
  SetTriskelionState(TS::SelectingItem);
}

void TriskelionScreen::HandleFrameSecondaryPressed(ItemSlot* slot) {
  ShowItemDetails(slot ? slot->item() : nullptr);
}

// Without an item or a dialog the state stays as it was, so pressing an empty slot does nothing.
void TriskelionScreen::ShowItemDetails(Item* item) {
  ItemDetailsDialog* d = itemDetailsDialog();
  if (!item || !d) return;
  d->SetItem(item);
  d->Show();
  SetTriskelionState(TS::ItemDetails);
}

// Puts the chosen item in the frame that opened the popup, then takes surplus copies out of the
// others. The subscription serves one choice only and is released first. A null choice leaves the
// slots as they were, and UpdateTic returns to Idle once the popup is disabled.
void TriskelionScreen::HandleItemSelected(Item* item) {
  if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton())
    popup->OnItemSelected.Unsubscribe(popupSubscription_);
  popupSubscription_ = {};
  ItemSlot* filling = selectedFrame.get();
  if (!item || !filling) return;
  // A new centre item starts on its first enchantment, since it may have no second one.
  if (filling == centerFrame.get())
    if (SettingsToggleButton* toggle = enchantmentToggleButton.get()) toggle->SetIsOn(false);
  // One stack fills as many slots as it has copies: a slot past the count gives its copy up.
  int32_t n = item->count;
  for (ItemSlot* slot : {centerFrame.get(), topFrame.get(), leftFrame.get()}) {
    if (!slot || slot == filling || slot->item() != item) continue;
    // The limit is 2 because one copy is set aside for the slot being filled. With a count of 2,
    // filling the top while centre and left hold the same item: the centre keeps its copy and n
    // drops to 1, then the left slot is emptied.
    if (n < 2) slot->SetContent(nullptr, 0);
    --n;
  }
  if (ItemSlot* right = rightFrame.get(); right && right != filling && right->item() == item && n < 2)
    right->SetContent(nullptr, 0);
  filling->SetContent(item, 1);
  UpdateCanFuse();
  UpdateCanToggle();
}

// Takes plain common items out of the slots but leaves shiny, lost and named ones. UpdateTic calls
// it once, a few tics into each item selection.
void TriskelionScreen::CleanupCommonItems() {
  for (ItemSlot* slot : Slots()) {
    const Item* item = slot->item();
    if (item && item->GetRarityType() == Rarity::Type::Common && !item->isShiny && !item->isLost &&
        !item->isNamed())
      slot->SetContent(nullptr, 0);
  }
}

// Works out whether the slots can be fused, what that costs or how many items are lacking, and
// whether the fuse-more button is offered. When fusing is not possible, the costs are left as they
// are.
void TriskelionScreen::UpdateCanFuse() {
  Item* centre = ItemIn(centerFrame);
  const bool second = IsSecondEnchantmentOn();
  const std::vector<Item*> boosts = {ItemIn(topFrame), ItemIn(leftFrame), ItemIn(rightFrame)};
  bool all = Enchanted(centre);
  for (const Item* b : boosts) all = all && Enchanted(b);
  const int32_t bonus = centre ? (second ? centre->GetSecondRarityBonus() : centre->GetRarityBonus()) : 0;
  canFuse = all && bonus < MAX_BONUS;
  if (!canFuse) {
    // Counts the slots still to be filled. An enchanted centre with one enchanted boost gives 3 -
    // 1 = 2. The text is blank at 4, when nothing is placed yet, and at 0, when all is in place
    // but the centre is already at the maximum.
    int r = Enchanted(centre) ? 3 : 4;
    for (const Item* b : boosts)
      if (Enchanted(b)) --r;
    if (r == 0 || r == 4)
      slotCountRemaining.SetText(std::u16string());
    else
      slotCountRemaining.SetText(Format(Te::xt(u"{0} more\nto go"), r));
  } else {
    // A fusion costs ki or petals, not both: each branch leaves the other cost at 0, and
    // HandleFusePressed charges both fields without asking which enchantment is meant.
    fuseKiCost = 0;
    if (second) {
      // The bar is set up first because the petal price is read from its target. A target of 2.25
      // from bonus 3 is floored to two steps, so the price is that of going from 3 to 5.
      UpdateProgressBar();
      const float target = progressBar ? progressBar->targetPercent() : 0.0f;
      const int32_t b = centre->GetSecondRarityBonus();
      fusePetalCost = CalculatePetalCost(b, b + static_cast<int32_t>(std::floor(target)));
      petalCostLabel.SetValue(u"-" + ToText(fusePetalCost));
    } else {
      fusePetalCost = 0;
      int32_t sum = 0;
      // The rarity is read without a test because canFuse has already required each boost to be
      // enchanted.
      for (const Item* b : boosts) sum += b->rarity()->quality;
      const int32_t room =
          Rarity::GetQualityThreshold(MAX_BONUS) - (centre->rarity() ? centre->rarity()->quality : 0);
      // Ki is paid only for quality the centre can still take in. Boosts worth 40 on an item with
      // room for 25 cost 25.
      fuseKiCost = std::min(sum, room);
      fuseCostLabel.SetValue(u"-" +
                             MoneyUI::BuildResourceString(fuseKiCost, GameStates::GetResourceByGameScene()));
    }
  }
  const Inventory* inventory = Inventory::instance();
  TriskelionFuseMoreDialog* d = fuseMoreDialog.get();
  // Starts as false, so a missing centre, inventory or dialog, or fewer than nine boost items,
  // withholds the button without asking the dialog for a plan. Otherwise a plan of a single step
  // decides.
  canFuseMore = false;
  if (centre && inventory && d && inventory->enchantBoostItems.size() >= 9) {
    d->SimplifyEnchantmentMemory();
    canFuseMore = d->ComputeUpgrade(centre, 1, second);
  }
}

// The switch needs a second enchantment that is not common and a stone above level 1. Draw and
// UpdateTic both go by this flag.
void TriskelionScreen::UpdateCanToggle() {
  const Item* centre = ItemIn(centerFrame);
  canToggle = centre && centre->secondRarity() && centre->GetSecondRarityType() != Rarity::Type::Common &&
              StoneLevel() > 1;
}

void TriskelionScreen::UpdatePetalCountLabel() {
  const Inventory* inventory = Inventory::instance();
  const Item* petals = inventory ? inventory->GetFirstItemWithId(u"moonbloom_petal") : nullptr;
  totalPetalsLabel.SetValue(petals ? ToText(petals->count) : std::u16string(u"0"));
}

// The two enchantments have their own bonus and currency, so the maximum check, the cost and the
// bar all have to be worked out again.
void TriskelionScreen::HandleEnchantmentTogglePressed() {
  UpdateCanFuse();
  UpdateProgressBar();
  UpdatePetalCountLabel();
}

// Shows where the bar would stand after fusing the current slots. Without a centre rarity the bar
// keeps its last values; Draw leaves it out when the centre is empty.
void TriskelionScreen::UpdateProgressBar() {
  const Item* centre = ItemIn(centerFrame);
  EnchantmentProgressBar* bar = progressBar.get();
  if (!bar || !centre || !centre->rarity()) return;
  // Only the centre's side depends on the toggle. The boosts below add the quality of their first
  // enchantment in either case.
  const std::optional<Rarity>& e = IsSecondEnchantmentOn() ? centre->secondRarity() : centre->rarity();
  const int32_t b = e ? e->levelBonus() : 0;
  int32_t q = e ? e->quality : 0;
  for (const Item* boost : {ItemIn(topFrame), ItemIn(leftFrame), ItemIn(rightFrame)})
    if (boost && boost->rarity()) q += boost->rarity()->quality;
  const BarTarget t = ComputeBarTarget(b, q);
  bar->Setup(t.percent, b >= MAX_BONUS ? ColorConstants::white : Rarity::GetColorForBonus(t.bonus));
  bar->SetMaxEnchantment(t.max);
  bar->isRainbow = t.rainbow;
}

// Checks both prices, lets listeners veto, then pays and starts the fusion. Nothing is taken until
// all three have passed. The automated run calls this too and recognises a refusal by the state
// not having become Fusing.
void TriskelionScreen::HandleFusePressed() {
  const Data::Resource currency = GameStates::GetResourceByGameScene();
  InventoryResources& purse = InventoryResources::singleton();
  if (purse.GetResourceOfType(currency) < fuseKiCost) {
    insufficientKiCounter = BLINK_TICS;
    return;
  }
  Inventory* inventory = Inventory::instance();
  const Item* petals = inventory ? inventory->GetFirstItemWithId(u"moonbloom_petal") : nullptr;
  if (fusePetalCost > 0 && (!petals || petals->count < fusePetalCost)) {
    insufficientPetalCounter = BLINK_TICS;
    return;
  }
  // Cleared before the event so that an earlier veto does not count again. A listener sets it
  // during the Raise to stop this fusion.
  craftInterrupted = false;
  OnPreFuse.Raise(ItemIn(centerFrame), ItemIn(topFrame), ItemIn(leftFrame), ItemIn(rightFrame));
  if (craftInterrupted) {
    if (RollingMessage* m = rollingMessage.get())
      m->Show(Te::xt(u"tid_craft_interrupted"), ColorConstants::red, 0);
    return;
  }
  purse.RemoveResourceOfType(currency, fuseKiCost);
  if (fusePetalCost > 0 && inventory) inventory->RemoveItemById(u"moonbloom_petal", fusePetalCost);
  UpdatePetalCountLabel();
  // Zeroed after payment so that later fusions of an automated run charge nothing. The run goes
  // from step to step without entering Idle, whose UpdateCanFuse could set a price again.
  fuseKiCost = fusePetalCost = 0;
  SetTriskelionState(TS::Fusing);
}

// Sends a burst from each filled boost slot towards the centre, in grid cells. It uses the width
// stored by the last Draw: at 80 columns the bursts start at 39.5, 28 and 50.5 and gather at 40.
void TriskelionScreen::EmitFireworks() {
  const float w = static_cast<float>(lastGridWidth_);
  const struct {
    BurstAndGatherEmitter* emitter;
    Item* item;
    float x, y;
  } bursts[] = {{topEmitter.get(), ItemIn(topFrame), w / 2 - 0.5f, 5.8f},
                {leftEmitter.get(), ItemIn(leftFrame), w / 2 - 12, 16.8f},
                {rightEmitter.get(), ItemIn(rightFrame), w / 2 + 10.5f, 16.8f}};
  for (const auto& b : bursts) {
    if (!b.emitter || !b.item || !b.item->rarity()) continue;
    b.emitter->MoveTo(engine::Vector3(b.x, b.y, 0));
    b.emitter->gatherDestination = engine::Vector3(w / 2, 12.3f, 0);
    b.emitter->colorOverride = Rarity::GetColorForRarity(b.item->GetRarityType());
    b.emitter->Emit();
  }
}

// Works out the outcome at once and keeps it in result, while the inventory stays unchanged until
// CompleteFusion. The fireworks come first because their colours are taken from the boosts, which
// are replaced in the slots below.
void TriskelionScreen::StartFusion() {
  EmitFireworks();
  // A fusion by hand fills the bar from empty; during a run it carries on from where it stands.
  if (EnchantmentProgressBar* bar = progressBar.get(); bar && !automationEnabled()) bar->percent = 0;
  result = ItemFactory::FuseEnchantments(ItemIn(centerFrame), ItemIn(topFrame), ItemIn(leftFrame),
                                         ItemIn(rightFrame), IsSecondEnchantmentOn());
  // The slots show the leftover boosts during the wait, while the originals stay reachable through
  // result. A is top, B is left and C is right, and CompleteFusion has to keep the same order.
  if (ItemSlot* s = topFrame.get()) s->SetContent(result.resultBoostItemA, 1);
  if (ItemSlot* s = leftFrame.get()) s->SetContent(result.resultBoostItemB, 1);
  if (ItemSlot* s = rightFrame.get()) s->SetContent(result.resultBoostItemC, 1);
  ActorRun::ShowMouse(false);
  // The fusions of a run can follow each other quickly, so a sound still playing is cut off before
  // the next one starts.
  if (Sfx* previous = fuseSfx.get()) previous->Stop();
  if (SfxController* sounds = SfxController::singleton()) fuseSfx = sounds->Play(u"triskelion_fuse");
  AchievementController::singleton().ReportEnchantmentUpgraded(result.resultPrimaryItem);
}

// Discards the plan and the list of used items along with the flag. It does not change the state,
// so callers enter Idle themselves.
void TriskelionScreen::StopAutomation() {
  if (TriskelionFuseMoreDialog* d = fuseMoreDialog.get()) {
    d->automationEnabled = false;
    d->selectedEnchantments.reset();
    d->automationItemsUsed.clear();
  }
}

// Ends the wait: swaps the consumed items for the results in the inventory, moves equipment and
// belt references over, then either starts the next round of a run or returns to Idle.
void TriskelionScreen::CompleteFusion() {
  for (BurstAndGatherEmitter* e : {topEmitter.get(), leftEmitter.get(), rightEmitter.get()})
    if (e) e->Clear();
  // Read before anything below can switch the run off, so that its last fusion still ends as an
  // automated one.
  const bool automated = automationEnabled();
  Inventory* inventory = Inventory::instance();
  if (result.outcome != ItemFactory::FuseResult::Outcome::Fused || !inventory) {
    // Nothing was made: a run cannot go on from here.
    StopAutomation();
    SetTriskelionState(TS::Idle);
    return;
  }
  // Removes one copy per slot, so a stack that filled two slots loses two. The originals go before
  // the results are added.
  for (Item* used : {result.primaryItem, result.boostItemA, result.boostItemB, result.boostItemC})
    if (used) inventory->RemoveItem(used, 1);
  Item* primary = result.resultPrimaryItem ? inventory->AddItem(result.resultPrimaryItem, 1, true) : nullptr;
  if (primary) primary->SetHasInteracted(true);
  // Stored first: a result that stacks onto an owned item is that item from now on.
  Item* boosts[3] = {};
  Item* made[3] = {result.resultBoostItemA, result.resultBoostItemB, result.resultBoostItemC};
  for (int i = 0; i < 3; ++i) boosts[i] = made[i] ? inventory->AddItem(made[i], 1, true) : nullptr;
  // Needs the item returned by AddItem rather than the one in result, since a result may have
  // merged into a stack already owned.
  AnvilScreen::UnequipAndReequip(result.boostItemA, boosts[0]);
  AnvilScreen::UnequipAndReequip(result.boostItemB, boosts[1]);
  AnvilScreen::UnequipAndReequip(result.boostItemC, boosts[2]);
  AnvilScreen::UnequipAndReequip(result.primaryItem, primary);
  if (UtilityBeltKeyShortcuts* belt = UtilityBeltKeyShortcuts::singleton())
    belt->ReportCraft(result.primaryItem, primary);
  // Replaces the provisional results shown since StartFusion with the items the inventory really
  // holds.
  if (ItemSlot* s = centerFrame.get()) s->SetContent(primary, 1);
  if (ItemSlot* s = topFrame.get()) s->SetContent(boosts[0], 1);
  if (ItemSlot* s = leftFrame.get()) s->SetContent(boosts[1], 1);
  if (ItemSlot* s = rightFrame.get()) s->SetContent(boosts[2], 1);
  if (automated) {
    TriskelionFuseMoreDialog* d = fuseMoreDialog.get();
    // The dialog decides here whether the plan is finished. If it clears automationEnabled, the
    // closing sounds play and the screen goes to Idle; otherwise the next round begins. The dialog
    // is used without a test because automated is true only when it exists.
    d->ReportTransactionCompleted();
    if (!d->automationEnabled) {
      ActorRun::PlaySfx(u"ui_starold4");
      ActorRun::PlaySfx(u"zidarader_off");
    } else {
      // The next round does not pass through Idle, which would otherwise refresh the bar.
      UpdateProgressBar();
      SetTriskelionState(TS::AutomatedCraftStep1);
      return;
    }
  } else if (AdditionalSettings::isScreenFlash()) {
    if (AsciiRenderProcedural* grid = MainGrid(lastGrid_.get())) {
      grid->AddPostEffect(this);
      postEffectGrid_ = engine::Handle<AsciiRenderProcedural>(grid);
    }
  }
  SetTriskelionState(TS::Idle);
}

// Flashes the screen for one pass: it unregisters itself first, then recolours each cell. The
// foreground must take the old background before that turns white, or the glyphs would vanish.
void TriskelionScreen::ApplyPostEffect(AsciiRenderProcedural& r) {
  r.RemovePostEffect(this);
  postEffectGrid_ = {};
  for (int x = 0; x < r.width; ++x) {
    for (int y = 0; y < r.height; ++y) {
      AsciiCellProcedural* c = r.GetCell(x, y);
      if (!c) continue;
      c->SetForeground(c->GetBackground());
      c->SetBackground(ColorConstants::white);
    }
  }
}

void TriskelionScreen::LateUpdate() {
  // Depends on the order of the enum: each state from SelectingItem to Fusing counts as busy. A
  // state added between them would also hold back the base class's LateUpdate.
  const bool busy = triskelionState >= TS::SelectingItem && triskelionState <= TS::Fusing;
  if (!busy && !automationEnabled()) PopUpModalScreen::LateUpdate();
}

void TriskelionScreen::UpdateTic() {
  // The slide runs in every state; the close button only where the screen itself has input.
  if (currentState != State::Idle || triskelionState == TS::Idle) PopUpModalScreen::UpdateTic();
  // The screen cannot be left in the middle of a run. Set anew each tic, so it needs no reset when
  // the run ends.
  canBack = closeButton && !automationEnabled();
  // Counted before the switch, so a state's first tic sees 1, and a change of state inside the
  // switch starts again from 0.
  ++elapsedTriskelionStateTics;
  if (insufficientKiCounter > 0) --insufficientKiCounter;
  if (insufficientPetalCounter > 0) --insufficientPetalCounter;
  switch (triskelionState) {
    case TS::Idle:
      if (DialogButton* b = infoButton.get(); b && b->enabled()) b->UpdateTic();
      for (ItemSlot* slot : Slots()) slot->UpdateTic();
      if (DialogButton* b = fuseButton.get(); b && canFuse) b->UpdateTic();
      if (DialogButton* b = fuseMoreButton.get(); b && canFuseMore) b->UpdateTic();
      if (SettingsToggleButton* t = enchantmentToggleButton.get(); t && canToggle) t->UpdateTic();
      break;
    case TS::SelectingItem: {
      ItemSelectionPopup* popup = ItemSelectionPopup::singleton();
      if (popup) popup->UpdateTic();
      // Equality makes this happen once per selection, as the counter restarts only on a change of
      // state.
      if (elapsedTriskelionStateTics == 15) CleanupCommonItems();
      if (!popup || popup->IsDisabled()) SetTriskelionState(TS::Idle);
      break;
    }
    case TS::ItemDetails: {
      ItemDetailsDialog* d = itemDetailsDialog();
      if (d) d->UpdateTic();
      if (!d || d->IsDisabled()) SetTriskelionState(TS::Idle);
      break;
    }
    case TS::FuseMoreDialog: {
      TriskelionFuseMoreDialog* d = fuseMoreDialog.get();
      if (d) d->UpdateTic();
      // A confirmed plan has switched automation on by the time the dialog is closed, so the run
      // starts here. A cancelled one goes back to Idle.
      if (!d || d->CurrentState() == DialogNineSlice::State::Disabled)
        SetTriskelionState(automationEnabled() ? TS::AutomatedCraftStep1 : TS::Idle);
      break;
    }
    case TS::Fusing: {
      const TriskelionFuseMoreDialog* d = fuseMoreDialog.get();
      // The short wait applies only to runs with at least two ingredients; a smaller plan plays
      // the fusion at full length.
      const bool shortWait = automationEnabled() && d && d->totalIngredientCount >= 2;
      if (elapsedTriskelionStateTics >= (shortWait ? FUSING_TICS_AUTOMATED : FUSING_TICS)) CompleteFusion();
      break;
    }
    case TS::AutomatedCraftStep1:
      if (elapsedTriskelionStateTics >= AUTOMATION_DURATION_STEP_1)
        SetTriskelionState(TS::AutomatedCraftStep2);
      break;
    case TS::AutomatedCraftStep2:
      if (elapsedTriskelionStateTics >= AUTOMATION_DURATION_STEP_2)
        SetTriskelionState(TS::AutomatedCraftStep3);
      break;
    case TS::AutomatedCraftStep3:
      if (elapsedTriskelionStateTics < AUTOMATION_DURATION_STEP_3) break;
      // The plan's price was handed over at its confirmation and is paid with the first
      // fusion; a paid fusion leaves both costs at 0, so the rest of the run is free.
      if (ItemIn(topFrame) && ItemIn(leftFrame) && ItemIn(rightFrame)) HandleFusePressed();
      if (triskelionState != TS::Fusing) {
        // A slot left empty, a refused price or a veto: the run ends, what was made stays.
        StopAutomation();
        SetTriskelionState(TS::Idle);
      }
      break;
    case TS::InfoDialog: {
      OneChoiceIconDialog* d = infoDialog.get();
      if (d) d->UpdateTic();
      if (!d || d->CurrentState() == DialogNineSlice::State::Disabled) SetTriskelionState(TS::Idle);
      break;
    }
  }
}

void TriskelionScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Width and grid are recorded before the early return, because the fireworks and the flash need
  // them outside of drawing.
  lastGridWidth_ = r.width;
  lastGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  const bool automated = automationEnabled();
  // Chosen on each draw, so the button returns as soon as a run ends, however it ended.
  if (DialogButton* close = closeButton.get()) close->PositionY = automated ? -999 : initialCloseButtonY;
  PopUpModalScreen::Draw(r, offsetX, offsetY);
  if (currentState == State::Disabled) return;
  const int x = offsetX + PositionX + Width / 2;
  int y = offsetY + PositionY;
  const int t = DrawOffsetY();
  const bool fusing = triskelionState == TS::Fusing;
  Item* centre = ItemIn(centerFrame);
  if (!fusing) {
    const engine::Color tint = UpgradeRelicScreen::GetColorForLevel(std::max(StoneLevel(), 1));
    // Adds the slide offset t itself, because y includes it only further down, after the
    // highlights.
    auto highlight = [&](AsciiSprite* sprite, const ItemSlot* slot) {
      if (sprite && slot) sprite->Draw(r, x + slot->PositionX, y + t + slot->PositionY, 1.0f, tint);
    };
    // Guides the player in order: first the centre alone, then each boost slot that still lacks an
    // enchanted item.
    if (!centre) {
      highlight(centerHighlight.get(), centerFrame.get());
    } else {
      const std::pair<AsciiSprite*, ItemSlot*> boosts[] = {{topHighlight.get(), topFrame.get()},
                                                           {leftHighlight.get(), leftFrame.get()},
                                                           {rightHighlight.get(), rightFrame.get()}};
      for (const auto& [sprite, slot] : boosts)
        if (slot && !Enchanted(slot->item())) highlight(sprite, slot);
    }
  }
  y += t;
  for (ItemSlot* slot : Slots()) slot->Draw(r, x, y);
  if (centre)
    if (EnchantmentProgressBar* bar = progressBar.get()) bar->Draw(r, x, y);
  if (DialogButton* b = infoButton.get(); b && b->enabled()) b->Draw(r, x, y);
  const bool second = IsSecondEnchantmentOn();
  if (canFuse && !fusing) {
    if (DialogButton* b = fuseButton.get()) {
      b->Draw(r, x, y);
      // Moves the label one column left for numbers of one or three digits: 5 and 250 shift, 42
      // and 1200 do not. With petals fuseKiCost is 0, so that label is shifted every time.
      const bool shift = fuseKiCost < 10 || (fuseKiCost >= 100 && fuseKiCost <= 999);
      const int lx = x - (shift ? 1 : 0);
      if (second) {
        const bool red = Red(insufficientPetalCounter);
        if (red)
          petalCostLabel.Draw(r, lx, y, ColorConstants::red);
        else
          petalCostLabel.Draw(r, lx, y);
        if (AsciiSprite* icon = PetalIcon()) {
          // The labels are right-aligned: the icon sits one blank column after the number.
          const int ix = lx + petalCostLabel.PositionX + 2;
          if (red)
            icon->Draw(r, ix, y + petalCostLabel.PositionY, ColorConstants::red);
          else
            icon->Draw(r, ix, y + petalCostLabel.PositionY);
        }
      } else if (Red(insufficientKiCounter)) {
        fuseCostLabel.Draw(r, lx, y, ColorConstants::red);
      } else {
        fuseCostLabel.Draw(r, lx, y);
      }
    }
  }
  if (!canFuse && !fusing && !automated) {
    slotCountRemaining.Draw(r, x, y);
    if (canFuseMore)
      if (DialogButton* b = fuseMoreButton.get()) b->Draw(r, x, y);
  }
  if (second && canToggle) {
    totalPetalsLabel.Draw(r, x, y);
    if (AsciiSprite* icon = PetalIcon())
      icon->Draw(r, x + totalPetalsLabel.PositionX + 2, y + totalPetalsLabel.PositionY);
  }
  if (canToggle)
    if (SettingsToggleButton* toggle = enchantmentToggleButton.get()) toggle->Draw(r, x, y);
  if (RollingMessage* m = rollingMessage.get()) m->Draw(r, x, y);
  // Popups and dialogs are drawn last so that they cover the screen. The item popup follows the
  // screen's position, the others sit at the middle of the grid.
  switch (triskelionState) {
    case TS::SelectingItem:
      if (ItemSelectionPopup* popup = ItemSelectionPopup::singleton()) popup->Draw(r, x, y);
      break;
    case TS::ItemDetails:
      if (ItemDetailsDialog* d = itemDetailsDialog()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case TS::FuseMoreDialog:
      if (TriskelionFuseMoreDialog* d = fuseMoreDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case TS::InfoDialog:
      if (OneChoiceIconDialog* d = infoDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    default:
      break;
  }
}

}  // namespace glyphrun
