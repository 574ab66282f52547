// Queueing, showing and closing the reward pop-ups.
#include "ui/SequentialPopupManager.h"

#include "foundation/core/Format.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

void SequentialPopupManager::ScheduleOfflineFarmRewards(
    const OfflineFarmController::RewardsInfo& rewardsInfo) {
  lastOfflineFarmRewards = rewardsInfo;
  if (SequentialPopupManager* manager = singleton()) {
    manager->popups.push_back(Popup{Mode::OfflineFarmRewards, u"Offline farming rewards"});
  }
}

void SequentialPopupManager::Activate() {
  currentState = popups.empty() ? State::Disabled : State::Showing;
  shownTics_ = 0;
}

void SequentialPopupManager::ScheduleItemFound(const Item* item, int32_t count, bool upgraded) {
  std::u16string text = item ? item->id : u"?";
  if (count != 1) text += u" x" + ToText(count);
  popups.push_back(Popup{upgraded ? Mode::ItemFoundUpgraded : Mode::ItemFound, std::move(text)});
}

void SequentialPopupManager::UpdateTic() {
  if (currentState == State::Disabled) return;
  ++shownTics_;
  if (shownTics_ < SHOW_TICS && !MenuKeys::Take(MenuKeys::Key::Confirm) && !MenuKeys::PointerPressed())
    return;
  if (!popups.empty()) popups.pop_front();
  shownTics_ = 0;
  if (popups.empty()) currentState = State::Disabled;
}

void SequentialPopupManager::Draw(AsciiRenderProcedural& r) {
  if (currentState == State::Disabled || popups.empty()) return;
  const int cx = r.width / 2;
  const int cy = r.height / 2;
  GridText::Box(r, cx - 15, cy - 2, 30, 5, ColorConstants::gold);
  GridText::WriteCentered(r, cx, cy, popups.front().text, ColorConstants::white);
}

}  // namespace glyphrun
