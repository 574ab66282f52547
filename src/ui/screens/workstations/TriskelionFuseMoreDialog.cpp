// The fuse-more dialog's planner, its rows and costs, and the ingredients it hands the screen.
#include "ui/screens/workstations/TriskelionFuseMoreDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/EnchantmentProgressBar.h"
#include "ui/screens/workstations/TriskelionScreen.h"

namespace glyphrun {

namespace {

using Rarity = ItemData::Rarity;

// Blinking is red for the upper half of each six-tic cycle, so 18 tics give three flashes: red at
// 17 to 15, 11 to 9 and 5 to 3. Another multiple of 6 changes the number of flashes and still ends
// on the normal colour.
constexpr int BLINK_TICS = 18;
constexpr int32_t MAX_BONUS = ItemFactory::MAX_ENCHANTMENT;

// A template without this key leaves the row's labels as they were.
void ReadRow(const engine::TemplateFields& f, std::string_view key,
             TriskelionFuseMoreDialog::IngredientRow& row) {
  if (!f.Has(key)) return;
  const engine::TemplateFields rec = f.Record(key);
  ReadStringField(rec, "nameLabel", row.nameLabel);
  ReadStringField(rec, "amountLabel", row.amountLabel);
}

bool Blinking(int counter) {
  return counter > 0 && counter % 6 >= 3;
}

const std::optional<Rarity>& Chosen(const Item& item, bool second) {
  return second ? item.secondRarity() : item.rarity();
}

}  // namespace

// Counts the shown number towards currentAmount in steps that shrink with the gap. A gap of 1200
// drops by 500 once, by 50 until 100 is left, by 5 until 10 is left, then by 1, which takes 41
// tics. Each step is smaller than the gap, or equal to it at 1, so the count does not overshoot.
void TriskelionFuseMoreDialog::IngredientRow::UpdateTic() {
  const int32_t d = currentAmount - displayAmount_;
  const int32_t size = std::abs(d);
  const int32_t sign = d > 0 ? 1 : -1;
  if (size > 1000)
    displayAmount_ += 500 * sign;
  else if (size > 100)
    displayAmount_ += 50 * sign;
  else if (size > 10)
    displayAmount_ += 5 * sign;
  else if (d != 0)
    displayAmount_ += sign;
  amountLabel.SetValue(ToText(displayAmount_));
}

void TriskelionFuseMoreDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  iconOffsetX = f.Int("iconOffsetX", iconOffsetX);
  iconOffsetY = f.Int("iconOffsetY", iconOffsetY);
  ingredientRowX = f.Int("ingredientRowX", ingredientRowX);
  ingredientRowY = f.Int("ingredientRowY", ingredientRowY);
  ReadStringField(f, "estimatedTime", estimatedTime);
  ReadRow(f, "commonRow", commonRow);
  ReadRow(f, "rareRow", rareRow);
  ReadRow(f, "heroicRow", heroicRow);
  ReadRow(f, "epicRow", epicRow);
  ReadRow(f, "legendaryRow", legendaryRow);
  ReadRow(f, "transcendentRow", transcendentRow);
  // Only the paths are stored here; Awake resolves them into child handles.
  closePath_ = ReadPathField(f, "closeButton");
  plusPath_ = ReadPathField(f, "plusButton");
  minusPath_ = ReadPathField(f, "minusButton");
  confirmPath_ = ReadPathField(f, "confirmationButton");
  barPath_ = ReadPathField(f, "progressBar");
}

void TriskelionFuseMoreDialog::Awake() {
  DialogNineSlice::Awake();
  SetCurrentState(State::Disabled);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  plusButton = ResolveChild<DialogButton>(*this, "plusButton", plusPath_);
  minusButton = ResolveChild<DialogButton>(*this, "minusButton", minusPath_);
  confirmationButton = ResolveChild<DialogButton>(*this, "confirmationButton", confirmPath_);
  progressBar = ResolveChild<EnchantmentProgressBar>(*this, "progressBar", barPath_);
  // Draw overwrites Height while ingredient rows are shown, so the template's height is kept here
  // as the base for that sum and as the value to return to.
  initialWindowHeight = Height;
  if (DialogButton* b = confirmationButton.get()) confirmationButtonOriginalHeight = b->Height;
  OnClickedOutside.Subscribe(this, [this] { Hide(); });
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (DialogButton* b = plusButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandlePlusPressed(); });
  if (DialogButton* b = minusButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleMinusPressed(); });
  if (DialogButton* b = confirmationButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleConfirmationButtonPressed(); });
}

void TriskelionFuseMoreDialog::Update() {
  // Escape counts only in the Idle state, so it does nothing while the dialog is in another state.
  if (CurrentState() == State::Idle && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}

// Null when the dialog has no screen yet, or the screen has no centre frame. Callers have to cope
// with null, and Show must set triskelionScreen before anything relies on this.
Item* TriskelionFuseMoreDialog::CenterItem() const {
  const TriskelionScreen* screen = triskelionScreen;
  return screen && screen->centerFrame ? screen->centerFrame->item() : nullptr;
}

bool TriskelionFuseMoreDialog::SecondEnchantment() const {
  return triskelionScreen && triskelionScreen->IsSecondEnchantmentOn();
}

// The order matters twice: Draw lists the rows from top to bottom in it, and
// UpdateIngredientCounts uses the position as the index into its sums.
std::array<TriskelionFuseMoreDialog::IngredientRow*, 6> TriskelionFuseMoreDialog::Rows() {
  return {&commonRow, &rareRow, &heroicRow, &epicRow, &legendaryRow, &transcendentRow};
}

// Several bonuses can share a row, so callers add to a row's sum rather than assign it. A type
// without its own case falls to the common row.
TriskelionFuseMoreDialog::IngredientRow& TriskelionFuseMoreDialog::RowForBonus(int32_t bonus) {
  switch (Rarity::GetTypeForBonus(bonus)) {
    case Rarity::Type::Rare:
      return rareRow;
    case Rarity::Type::Heroic:
      return heroicRow;
    case Rarity::Type::Epic:
      return epicRow;
    case Rarity::Type::Legendary:
      return legendaryRow;
    case Rarity::Type::Transcendent:
      return transcendentRow;
    default:
      return commonRow;
  }
}

// Draw moves the name left and the amount right by this value, so it counts double in the gap
// between them: 1 widens the gap by two cells, -4 narrows it by eight.
int TriskelionFuseMoreDialog::LanguageAdjustmentFor(std::u16string_view id) {
  if (id == u"RU") return 1;
  if (id == u"FR") return -1;
  if (id == u"JP" || id == u"TK") return -2;
  if (id == u"ZH-CN" || id == u"ZH-TW" || id == u"KR") return -4;
  return 0;
}

int32_t TriskelionFuseMoreDialog::EstimateSeconds(int32_t ingredients) {
  // Three ingredients make one fusion, so 9 ingredients take three times TIME_PER_FUSION.
  const float seconds = static_cast<float>(ingredients) * TIME_PER_FUSION / 3.0f;
  // The default rounding mode breaks ties to the even neighbour.
  return static_cast<int32_t>(std::nearbyint(seconds));
}

// An ingredient has a bonus from 1 to MAX_BONUS - 1, a displayed level of at most 1, and no
// quality beyond the threshold of its bonus. The last rule lets ComputeUpgrade value an ingredient
// by its bonus alone, without losing progress stored in the item.
bool TriskelionFuseMoreDialog::IsQualifiedAsIngredient(const Item* item) {
  if (!item || !item->rarity()) return false;
  const int32_t bonus = item->GetRarityBonus();
  if (bonus < 1 || bonus > MAX_BONUS - 1) return false;
  if (ItemFactory::GetLevelDisplayIntegerForItem(*item) > 1) return false;
  return item->rarity()->quality <= Rarity::GetQualityThreshold(bonus);
}

// Tallies the qualified ingredients by bonus, adding up stack counts. ComputeUpgrade plans from
// this tally and not from the live inventory, and neither Show nor the plus and minus handlers
// refresh it, so call this after the inventory changes and before planning.
void TriskelionFuseMoreDialog::SimplifyEnchantmentMemory() {
  simplifiedEnchantmentInventory.fill(0);
  const Inventory* inventory = Inventory::instance();
  if (!inventory) return;
  for (const auto& handle : inventory->enchantBoostItems) {
    const Item* item = handle.get();
    if (IsQualifiedAsIngredient(item)) simplifiedEnchantmentInventory[item->GetRarityBonus()] += item->count;
  }
}

// Plans the ingredients that lift the target by the given number of steps, and on success pushes
// the plan and its ki cost. Entry i of both stacks belongs to i + 1 steps, so the plans for fewer
// steps must already be there. The result is false when the target is missing, the bonus would
// pass MAX_BONUS, or no exact combination is found.
bool TriskelionFuseMoreDialog::ComputeUpgrade(const Item* targetItem, int steps, bool secondEnchantment) {
  if (!targetItem || steps < 1) return false;
  const std::optional<Rarity>& chosen = Chosen(*targetItem, secondEnchantment);
  const int32_t a = chosen ? chosen->levelBonus() : 0;
  if (a + steps > MAX_BONUS) return false;
  const int32_t q = targetItem->rarity() && chosen ? chosen->quality : 0;
  // Quality already earned is deducted, so a partly filled target needs less. The ki cost is this
  // same amount, fixed before the loop below changes need.
  int32_t need = Rarity::GetQualityThreshold(a + steps) - q;
  const int32_t cost = need;
  // Drops the old plan for this step count and those above it, so the push at the end lands at
  // index steps - 1. This happens before the search, so a failed search leaves those entries
  // removed.
  while (static_cast<int>(selectedEnchantmentStack.size()) >= steps) {
    selectedEnchantmentStack.pop_back();
    if (!kiCostStack.empty()) kiCostStack.pop_back();
  }
  if (need < 1) return false;
  // The target never feeds itself: one copy of its own stack is not available.
  bool targetIsIngredient = false;
  if (const Inventory* inventory = Inventory::instance(); inventory && IsQualifiedAsIngredient(targetItem))
    for (const auto& h : inventory->enchantBoostItems)
      targetIsIngredient = targetIsIngredient || h.get() == targetItem;
  Plan plan{};
  int32_t n = 0;
  // Greedy search from the highest bonus down: each tier gives as many ingredients as are
  // available and fit into need. What the plan already took is subtracted from the availability,
  // because tier 1 can be visited again.
  for (int32_t b = MAX_BONUS - 1; b >= 1 && need >= 1;) {
    const int32_t available =
        simplifiedEnchantmentInventory[b] - (b == a && targetIsIngredient ? 1 : 0) - plan[b];
    const int32_t f = Rarity::GetQualityThreshold(b);
    bool restartAtOne = false;
    if (available >= 1 && f <= need) {
      const int32_t take = std::min(available, need / f);
      plan[b] += take;
      n += take;
      // An exact fit with a count that does not divide by three is padded. With 4 ingredients,
      // need is set back to 1 and the scan restarts at tier 1; the fifth does the same, and the
      // sixth lets need fall to 0 and ends the loop. If the +1s run out first, need stays at 1 and
      // the plan is rejected. The padding does not raise the ki cost.
      if (take * f == need && n % 3 != 0) {
        // Every fusion takes three: top up with +1s one at a time.
        need = 1;
        restartAtOne = true;
      } else {
        need -= take * f;
      }
    }
    b = restartAtOne ? 1 : b - 1;
  }
  if (n < 3 || need != 0) return false;
  selectedEnchantmentStack.push_back(plan);
  kiCostStack.push_back(cost);
  return true;
}

void TriskelionFuseMoreDialog::Show() {
  DialogNineSlice::Show();
  // This has to precede the calls below, since CenterItem and SecondEnchantment read the screen
  // through this pointer.
  triskelionScreen = TriskelionScreen::singleton();
  // Plans the first step ahead of time: the plus button is enabled only if the stack holds a plan
  // beyond the selected steps.
  if (selectedEnchantmentStack.empty()) (void)ComputeUpgrade(CenterItem(), 1, SecondEnchantment());
  selectedUpgradeSteps = 0;
  UpdatePlusMinusButtons();
  UpdateProgressBar();
  UpdateIngredientCounts();
  automationEnabled = false;
  selectedEnchantments.reset();
  languageAdjustmentRows = LanguageAdjustmentFor(Te::id);
}

// Discards the plans but keeps selectedEnchantments, totalIngredientCount and the automation flag,
// which the automation still needs after a confirmation closes the dialog.
void TriskelionFuseMoreDialog::Hide() {
  selectedEnchantmentStack.clear();
  kiCostStack.clear();
  selectedUpgradeSteps = 0;
  if (DialogButton* b = confirmationButton.get(); b && b->Height > confirmationButtonOriginalHeight)
    b->Height = confirmationButtonOriginalHeight;
  DialogNineSlice::Hide();
}

void TriskelionFuseMoreDialog::UpdatePlusMinusButtons() {
  if (DialogButton* b = minusButton.get()) b->SetEnabled(selectedUpgradeSteps > 0);
  if (DialogButton* b = plusButton.get())
    b->SetEnabled(selectedUpgradeSteps < static_cast<int>(selectedEnchantmentStack.size()));
}

// Selects the plan that was prepared in advance and tries to prepare the next one. Going from 0 to
// 1 step computes the plan for 2; if that fails, the stack stays at size 1 and the plus button is
// disabled. The return value can be ignored because the stack size carries the answer.
void TriskelionFuseMoreDialog::HandlePlusPressed() {
  if (selectedUpgradeSteps >= static_cast<int>(selectedEnchantmentStack.size())) return;
  ++selectedUpgradeSteps;
  (void)ComputeUpgrade(CenterItem(), selectedUpgradeSteps + 1, SecondEnchantment());
  UpdatePlusMinusButtons();
  UpdateProgressBar();
  UpdateIngredientCounts();
}

void TriskelionFuseMoreDialog::HandleMinusPressed() {
  if (selectedUpgradeSteps <= 0) return;
  const int old = selectedUpgradeSteps--;
  // Keeps at most one plan beyond the selection. Going from 2 steps to 1 with three plans drops
  // the third; with two plans nothing is dropped, as the second is now the one ahead.
  if (old < static_cast<int>(selectedEnchantmentStack.size())) {
    selectedEnchantmentStack.pop_back();
    if (!kiCostStack.empty()) kiCostStack.pop_back();
  }
  UpdatePlusMinusButtons();
  UpdateProgressBar();
  UpdateIngredientCounts();
}

// Recomputes costs, rows, total and labels from the selected plan. With no steps selected
// everything becomes zero. A second enchantment is paid in petals and a first one in ki, so at
// most one of the two costs is set.
void TriskelionFuseMoreDialog::UpdateIngredientCounts() {
  fuseKiCost = fusePetalCost = 0;
  std::array<int32_t, 6> sums{};
  const auto rows = Rows();
  const int s = selectedUpgradeSteps;
  const bool second = SecondEnchantment();
  if (s >= 1 && static_cast<int>(selectedEnchantmentStack.size()) >= s) {
    const Plan& plan = selectedEnchantmentStack[static_cast<size_t>(s - 1)];
    for (int32_t b = 1; b < MAX_BONUS; ++b) {
      IngredientRow* row = &RowForBonus(b);
      const auto at = std::find(rows.begin(), rows.end(), row) - rows.begin();
      sums[static_cast<size_t>(at)] += plan[b];
    }
    const Item* centre = CenterItem();
    if (second) {
      const int32_t e = centre ? centre->GetSecondRarityBonus() : 0;
      fusePetalCost = TriskelionScreen::CalculatePetalCost(e, e + s);
    } else if (static_cast<int>(kiCostStack.size()) >= s) {
      fuseKiCost = kiCostStack[static_cast<size_t>(s - 1)];
    }
  }
  totalIngredientCount = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]->SetAmount(sums[i]);
    totalIngredientCount += sums[i];
  }
  estimatedTime.SetValue(Format(Te::xt(u"tid_triskelion_2"),
                                Utils::FormatTimeCasual(EstimateSeconds(totalIngredientCount), false)));
  if (DialogButton* b = confirmationButton.get())
    b->label.SetValue(second ? u"-" + ToText(fusePetalCost) + u"  " : u"@" + Utils::FormatNumber(fuseKiCost));
}

void TriskelionFuseMoreDialog::UpdateProgressBar() {
  EnchantmentProgressBar* bar = progressBar.get();
  const Item* centre = CenterItem();
  if (!bar || !centre) return;
  const std::optional<Rarity>& e = Chosen(*centre, SecondEnchantment());
  const int32_t b = e ? e->levelBonus() : 0;
  // With steps selected, the bar previews the quality the upgrade would reach; otherwise it shows
  // the item's present quality.
  const int32_t q =
      selectedUpgradeSteps > 0 ? Rarity::GetQualityThreshold(b + selectedUpgradeSteps) : (e ? e->quality : 0);
  const TriskelionScreen::BarTarget t = TriskelionScreen::ComputeBarTarget(b, q);
  bar->Setup(t.percent, b >= MAX_BONUS ? ColorConstants::white : Rarity::GetColorForBonus(t.bonus));
  bar->SetMaxEnchantment(t.max);
  bar->isRainbow = t.rainbow;
}

// Checks the ki cost, then the petals. A shortfall starts the red blinking and leaves the dialog
// open with its selection. Otherwise the costs go to the screen, the chosen plan is armed for
// automation and the dialog closes.
void TriskelionFuseMoreDialog::HandleConfirmationButtonPressed() {
  const InventoryResources& purse = InventoryResources::singleton();
  if (purse.GetResourceOfType(GameStates::GetResourceByGameScene()) < fuseKiCost) {
    insufficientResourceCounter = BLINK_TICS;
    return;
  }
  const Inventory* inventory = Inventory::instance();
  const Item* petals = inventory ? inventory->GetFirstItemWithId(u"moonbloom_petal") : nullptr;
  if (fusePetalCost > 0 && (!petals || petals->count < fusePetalCost)) {
    insufficientPetalCounter = BLINK_TICS;
    return;
  }
  if (TriskelionScreen* screen = triskelionScreen) {
    screen->fuseKiCost = fuseKiCost;
    screen->fusePetalCost = fusePetalCost;
  }
  if (selectedUpgradeSteps >= 1 &&
      static_cast<int>(selectedEnchantmentStack.size()) >= selectedUpgradeSteps) {
    automationEnabled = true;
    // This must be a copy taken before Hide, which clears the stack.
    selectedEnchantments = selectedEnchantmentStack[static_cast<size_t>(selectedUpgradeSteps - 1)];
    automationItemsUsed.clear();
    // Listing the centre item as used reserves one copy of its stack, so the automation cannot
    // feed the target to itself.
    automationItemsUsed.emplace_back(CenterItem());
  }
  Hide();
}

// Hands out the plan's ingredients one by one, highest bonus first, and returns null once the plan
// is used up.
Item* TriskelionFuseMoreDialog::GetNextForAutomation() {
  if (!selectedEnchantments) return nullptr;
  int32_t b = MAX_BONUS - 1;
  while (b >= 1 && (*selectedEnchantments)[b] < 1) --b;
  if (b < 1) return nullptr;
  --(*selectedEnchantments)[b];
  const int32_t before = totalIngredientCount--;
  // totalIngredientCount started as the sum of the plan, so a value of 1 before the decrement
  // means this was the last ingredient. Clearing the plan is what makes ReportTransactionCompleted
  // switch the automation off.
  if (before <= 1) selectedEnchantments.reset();
  return GetNextForAutomation(b);
}

Item* TriskelionFuseMoreDialog::GetNextForAutomation(int32_t bonusValue) {
  const Inventory* inventory = Inventory::instance();
  if (!inventory) return nullptr;
  for (const auto& handle : inventory->enchantBoostItems) {
    Item* item = handle.get();
    if (!item || item->GetRarityBonus() != bonusValue || !IsQualifiedAsIngredient(item)) continue;
    const auto used = std::count_if(automationItemsUsed.begin(), automationItemsUsed.end(),
                                    [item](const engine::Handle<Item>& h) { return h.get() == item; });
    // A stack can be returned repeatedly until its entries in the used list match its count: a
    // stack of 3 is offered three times, then skipped.
    if (used >= item->count) continue;
    automationItemsUsed.emplace_back(item);
    return item;
  }
  return nullptr;
}

// Automation goes on only while the plan has ingredients left. The used list covers one
// transaction, so it restarts with whatever item is now in the centre.
void TriskelionFuseMoreDialog::ReportTransactionCompleted() {
  automationEnabled = selectedEnchantments.has_value();
  automationItemsUsed.clear();
  if (automationEnabled) automationItemsUsed.emplace_back(CenterItem());
}

void TriskelionFuseMoreDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  // The blink counters run down in every state; the buttons and rows below advance only while the
  // dialog is idle.
  if (insufficientResourceCounter > 0) --insufficientResourceCounter;
  if (insufficientPetalCounter > 0) --insufficientPetalCounter;
  if (CurrentState() != State::Idle) return;
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  if (DialogButton* b = minusButton.get(); b && b->enabled()) b->UpdateTic();
  if (DialogButton* b = plusButton.get(); b && b->enabled()) b->UpdateTic();
  if (DialogButton* b = confirmationButton.get()) b->UpdateTic();
  for (IngredientRow* row : Rows()) row->UpdateTic();
}

void TriskelionFuseMoreDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX, y = offsetY + AsciiObject::PositionY;
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
  if (ItemSlot* slot =
          triskelionScreen && triskelionScreen->centerFrame ? triskelionScreen->centerFrame.get() : nullptr)
    slot->Draw(r, x + iconOffsetX - slot->PositionX, y + iconOffsetY - slot->PositionY);
  if (EnchantmentProgressBar* bar = progressBar.get()) bar->Draw(r, x, y);
  for (DialogButton* b : {minusButton.get(), plusButton.get()}) {
    if (!b) continue;
    if (b->enabled()) {
      b->Draw(r, x, y);
    } else {
      // A disabled button is replaced by its bare sign in dark grey.
      r.SetCell(x + b->PositionX + 2, y + b->PositionY + 1,
                static_cast<int>(b == minusButton.get() ? '-' : '+'), ColorConstants::darkGrey);
    }
  }
  int k = 0;
  for (IngredientRow* row : Rows()) {
    // The test uses the animated amount, so a row whose target fell to zero stays visible until
    // its count has run down. Hidden rows take no line, as k grows only for drawn ones.
    if (row->displayAmount() < 1) continue;
    const int rowX = x + ingredientRowX, rowY = y + ingredientRowY + k;
    row->nameLabel.Draw(r, rowX - languageAdjustmentRows, rowY);
    row->amountLabel.Draw(r, rowX + languageAdjustmentRows + IngredientRow::ROW_WIDTH, rowY);
    ++k;
  }
  DialogButton* confirm = confirmationButton.get();
  if (k == 0 || !confirm) {
    Height = initialWindowHeight;
    return;
  }
  // The time appears from the seventh ingredient on, that is, beyond two fusions. It moves the
  // button down by two lines, one for the text and one left blank.
  if (totalIngredientCount > 6) {
    estimatedTime.Draw(r, x + ingredientRowX, y + ingredientRowY + k);
    k += 2;
  }
  const bool red = Blinking(insufficientResourceCounter) || Blinking(insufficientPetalCounter);
  confirm->label.color = red ? ColorConstants::red : ColorConstants::white;
  confirm->Draw(r, x, y + k);
  if (SecondEnchantment() && triskelionScreen)
    if (AsciiSprite* icon = triskelionScreen->PetalIcon()) {
      // The icon's row includes k, so it moves down together with the button.
      const int ix = x + confirm->PositionX + 9, iy = y + confirm->PositionY + k + confirm->Height - 2;
      if (Blinking(insufficientPetalCounter))
        icon->Draw(r, ix, iy, ColorConstants::red);
      else
        icon->Draw(r, ix, iy);
    }
  // Three rows plus the time give k = 5, so the window grows by 5 and the button's height. The
  // base Draw has already run, so the new height can take effect from the next draw.
  Height = k + confirm->Height + initialWindowHeight;
}

}  // namespace glyphrun
