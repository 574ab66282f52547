// The fire talisman event follows its goal book.
#include "events/legacy/FireTalismanEventController.h"

#include <algorithm>
#include <array>

#include "events/objectives/ObjectiveNews.h"

namespace glyphrun {

int32_t FireTalismanEventController::BonusForStep(int32_t step) {
  static constexpr std::array<int32_t, 6> BONUS = {3, 6, 8, 10, 11, 12};
  return step >= 1 && step <= 6 ? BONUS[static_cast<size_t>(step - 1)] : 1;
}

void FireTalismanEventController::HandlePartStarted(int32_t) {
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
  if (previousState != POPUPS && !(previousState == PLAYING && newState < PLAYING)) return;
  const std::optional<int32_t> read = goalBookStep ? goalBookStep() : std::nullopt;
  if (!read) return;
  const int32_t step = std::max(0, *read);
  if (step != part()) SetPart(step);
  const int32_t bonus = BonusForStep(step);
  if (bonus != rarityBonus()) SetRarityBonus(bonus);
}

}  // namespace glyphrun
