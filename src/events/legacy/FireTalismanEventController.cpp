// The fire talisman event follows its goal book.
#include "events/legacy/FireTalismanEventController.h"

#include <algorithm>
#include <array>

#include "events/legacy/LostItemRewards.h"
#include "events/objectives/ObjectiveNews.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/TreasureItem.h"

namespace glyphrun {

namespace {
// Turns the goal book's current step into the event's part and bonus. While a part has started,
// game state changes reach HandleStateChanged, which asks goalBookStep, stores the step as the
// part and looks its bonus up in BonusForStep. Arriving at step 1 also hands out the signed
// talisman. ProcessReward stands apart from this flow and fills the final chest.
constexpr std::u16string_view TALISMAN = u"fire_talisman";
}  // namespace

// The range test comes before the lookup, so the index stays within 0 to 5: step 3 reads index 2
// and gives 8, while steps 0 and 7 give 1.
int32_t FireTalismanEventController::BonusForStep(int32_t step) {
  static constexpr std::array<int32_t, 6> BONUS = {3, 6, 8, 10, 11, 12};
  return step >= 1 && step <= 6 ? BONUS[static_cast<size_t>(step - 1)] : 1;
}

void FireTalismanEventController::HandlePartStarted(int32_t) {
  // A start while the subscription is still held changes nothing, so one state change is not
  // handled twice.
  if (state_.subscription()) return;
  state_ = ObjectiveNews::OnStateChanged.SubscribeScoped([this](GameStateId now, GameStateId previous) {
    HandleStateChanged(static_cast<int32_t>(now), static_cast<int32_t>(previous));
  });
}

void FireTalismanEventController::HandlePartEnded(int32_t) {
  state_.Unsubscribe();
}

void FireTalismanEventController::HandleStateChanged(int32_t newState, int32_t previousState) {
  constexpr auto POPUPS = static_cast<int32_t>(GameStateId::SequentialPopupRewards);
  constexpr auto PLAYING = static_cast<int32_t>(GameStateId::Playing);
  // The second case compares enum values, so it relies on the order of GameStateId: only states
  // numbered below Playing pass.
  if (previousState != POPUPS && !(previousState == PLAYING && newState < PLAYING)) return;
  // An unset function cannot be called, so it reads as no book, and part and bonus then stay as
  // they are.
  const std::optional<int32_t> read = goalBookStep ? goalBookStep() : std::nullopt;
  if (!read) return;
  const int32_t step = std::max(0, *read);
  // Compared before SetPart, since afterwards the two would be equal and the starting reward would
  // not be given.
  const bool moved = step != part();
  if (moved) SetPart(step);
  const int32_t bonus = BonusForStep(step);
  if (bonus != rarityBonus()) SetRarityBonus(bonus);
  if (moved && step == 1) GiveStartingReward(true);
}

void FireTalismanEventController::ProcessReward() {
  Item* made = ItemFactory::MakeItem(GetRewardTreasureData());
  if (!made) return;
  if (auto* chest = dynamic_cast<TreasureItem*>(made)) {
    Data::ItemInTreasure stones = LostItemRewards::Record(u"runestone", 1, 500);
    stones.element = ItemData::Element::Fire;
    stones.rarityBonus = 0;
    Data::ItemInTreasure stone = MakeItemData();
    stone.id = u"runestone";
    stone.element = ItemData::Element::Fire;
    // Replaces the whole list, so nothing the factory put in the chest remains.
    chest->itemsInTreasure = std::vector{stones, stone, LostItemRewards::Record(u"moonbloom_bud", 1, 1)};
  }
  AddAndAnnounce(made);
}

void FireTalismanEventController::GiveStartingReward(bool goldReplacement) {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  Item* talisman = inventory->GetFirstItemWithId(TALISMAN);
  if (!talisman) talisman = LostItemRewards::MakeLevel32(TALISMAN);
  if (!talisman) return;
  // A talisman already signed skips SignGolden and so is not taken out and added again.
  Item* held = talisman->signature == SIGNATURE ? talisman : LostItemRewards::SignGolden(talisman, SIGNATURE);
  if (held) {
    LostItemRewards::AddGoldenCosmeticOrGold(*held, TALISMAN, ItemData::Element::Fire,
                                             goldReplacement && !HasReceivedReward());
  }
}

}  // namespace glyphrun
