// The coin shop's balance, its workstation unlock by gems, and where its back leads.
#include "shop/screens/GemsonShopScreen.h"

#include <algorithm>

#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

// Turns gained gems into workstation unlocks, feeds the coin total to the shared shop screen and
// decides where back leads. Awake and each gem handled by HandleItemGained call
// UpdateAdornListener, which subscribes or unsubscribes according to quest progress; OnDestroy
// drops whatever subscription is left. Progress is read from QuestController each time, so the
// only state held here is the subscription and the flag mirroring it.
constexpr const char16_t* ADORN = u"adorn";
constexpr const char16_t* WORKSTATION_P2 = u"upgrade_workstation_P2";

bool AvailableOrCompleted(const QuestController& quests, std::u16string_view id) {
  return quests.IsAvailable(id) || quests.HasCompleted(id);
}

}  // namespace

void GemsonShopScreen::Awake() {
  MerchantShopScreen::Awake();
  UpdateAdornListener();
}

void GemsonShopScreen::OnDestroy() {
  // The inventory can be gone by the time the screen is destroyed, so it is checked first; the
  // handle is cleared either way.
  if (Inventory* inventory = Inventory::singleton(); inventory && gainedSub_)
    inventory->OnItemGained.Unsubscribe(gainedSub_);
  gainedSub_ = {};
  MerchantShopScreen::OnDestroy();
}

int32_t GemsonShopScreen::Balance() const {
  const int64_t coins = InventoryResources::singleton().GetResourceOfType(Data::Resource::Coin);
  // The total is 64-bit and the label counts in 32, so 3,000,000,000 coins show as 2,147,483,647
  // instead of wrapping to a negative number.
  return static_cast<int32_t>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX));
}

void GemsonShopScreen::WriteBalanceLabel() {
  RollingCount::WriteLabel(balanceLabel, u"\u00BA", 1, engine::Color{1, 1, 1, 1}, balance.shown);
}

bool GemsonShopScreen::ShouldListenForAdornUnlock() {
  const QuestController* quests = QuestController::singleton();
  if (!quests || AvailableOrCompleted(*quests, ADORN)) return false;
  // There is nothing to unlock while the P2 step is available but not completed: a gem counts
  // either before that step opens or after it is done.
  return quests->HasCompleted(WORKSTATION_P2) || !quests->IsAvailable(WORKSTATION_P2);
}

void GemsonShopScreen::UpdateAdornListener() {
  const bool listen = ShouldListenForAdornUnlock();
  Inventory* inventory = Inventory::singleton();
  if (listen && !gainedSub_ && inventory) {
    gainedSub_ = inventory->OnItemGained.Subscribe(
        this, [this](Item* item, int32_t count) { HandleItemGained(item, count); });
  } else if (!listen && gainedSub_) {
    if (inventory) inventory->OnItemGained.Unsubscribe(gainedSub_);
    gainedSub_ = {};
  }
  isListeningForAdornWorkstationUnlock = static_cast<bool>(gainedSub_);
}

void GemsonShopScreen::HandleItemGained(Item* item, int32_t /*count*/) {
  if (!item || !(item->isBigGem || item->isSmallGem)) return;
  QuestController* quests = QuestController::singleton();
  if (quests && !AvailableOrCompleted(*quests, ADORN)) {
    const char16_t* unlock = nullptr;
    // One gem opens at most one step: P2 if it is still closed, adorn if P2 is completed, and
    // nothing in between.
    if (!AvailableOrCompleted(*quests, WORKSTATION_P2)) {
      unlock = WORKSTATION_P2;
    } else if (quests->HasCompleted(WORKSTATION_P2)) {
      unlock = ADORN;
    }
    if (unlock) {
      quests->TryToUnlock(unlock);
      const GameStates* game = GameStates::Singleton();
      if (WorkstationScreen* screen = game ? game->workstationScreen.get() : nullptr) screen->NeedsRefresh();
    }
  }
  // The unlock may have changed the answer, so the listener is judged again after it.
  UpdateAdornListener();
}

void GemsonShopScreen::StartSightstoneQuest() {
  QuestController* quests = QuestController::singleton();
  const auto quest = quests && quests->QuestExists(SIGHTSTONE_QUEST_ID)
                         ? quests->GetQuestById(SIGHTSTONE_QUEST_ID)
                         : nullptr;
  if (!quest) {
    Utils::LogError(u"GemsonShopScreen: there is no quest bloated_stoat to start.");
    return;
  }
  if (GameStates* game = GameStates::Singleton()) game->SubQuest(quest, true);
}

void GemsonShopScreen::LeaveByBack() {
  if (ProgressFlags::GetFlag(u"dunb_intro")) {
    // Show accepts Leaving as well as Hidden, so a later visit can still slide the screen in.
    SetState(State::Leaving);
    if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
    return;
  }
  // Before the tavern's first meeting the road goes on to the stoat; the screen stays hidden,
  // so the next visit slides it in again.
  Hide();
  StartSightstoneQuest();
}

}  // namespace glyphrun
