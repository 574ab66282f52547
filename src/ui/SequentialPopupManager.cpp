// Queuing, showing and closing the pop-ups, and whether the resource bar shows over them.
#include "ui/SequentialPopupManager.h"

#include "content/screens/CustomQuestsScreen.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/screens/EventCompletedDialog.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "items/cosmetics/CosmeticController.h"
#include "items/screens/CosmeticSetPopup.h"
#include "items/Item.h"
#include "persistence/progress/GoalController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/screens/books/FoeBookScreen.h"
#include "ui/screens/books/GoalBookScreen.h"
#include "ui/screens/items/ItemFoundDialog.h"
#include "ui/screens/OfflineFarmRewards.h"

namespace glyphrun {

// Shows pop-ups one at a time, in the order they were queued. Subscribed events and the Schedule
// methods append a mode to popupQueue; NextPopup takes the front one, SetMode prepares and shows
// it, and UpdateTic runs it until it reports Disabled, then calls NextPopup again. Initialize has
// to run before an event or offline reward is scheduled, because those fill their dialog at once
// and skip one that does not exist. Books are handled apart from panels, through Book rather than
// PopupOf.
void SequentialPopupManager::ReadFields(const engine::TemplateFields& f) {
  itemFoundDialogTemplate = engine::Utf16ToUtf8(f.String("itemFoundDialog"));
  eventCompletedDialogTemplate = engine::Utf16ToUtf8(f.String("eventCompletedDialog"));
  offlineFarmRewardsDialogTemplate = engine::Utf16ToUtf8(f.String("offlineFarmRewardsDialog"));
  cosmeticSetPopupTemplate = engine::Utf16ToUtf8(f.String("cosmeticSetPopup"));
}

void SequentialPopupManager::Awake() {
  OfflineFarmController::OnRewardsGiven.Subscribe(this, [this](const OfflineFarmController::RewardsInfo& rewards) {
    // Another instance that has been awakened is subscribed too; only the current singleton queues
    // the pop-up, so one event does not fill several queues.
    if (singleton() == this) ScheduleOfflineFarmRewards(rewards);
  });
  CosmeticController::OnSetPieceCollected.Subscribe(this, [this] {
    if (singleton() == this) Enqueue(Mode::CosmeticSet);
  });
  BaseGoals::OnRewardGiven.Subscribe(this, [this](const BaseGoals* goal) {
    if (singleton() == this) ScheduleEventReward(Te::xt(goal->displayName), nullptr);
  });
}

// Gives an empty handle on failure, after logging it. An empty path, a template that cannot be
// instantiated and a copy without the wanted component all end the same way.
template <class T>
engine::Handle<T> SequentialPopupManager::MakeDialog(const std::string& path, const char* what) {
  engine::GameObject* object = path.empty() ? nullptr : engine::Templates::Instantiate(path);
  T* dialog = object ? object->GetComponent<T>() : nullptr;
  if (!dialog) {
    Utils::LogError("SequentialPopupManager: no " + std::string(what) + " from the template \"" + path + "\"");
    // A copy that lacks the component is of no use to the caller, which never learns of it, so it
    // is destroyed here.
    if (object) engine::World::Get().Destroy(object);
  }
  return engine::Handle<T>(dialog);
}

void SequentialPopupManager::Initialize() {
  // The event-completed dialog stands for all three: once it exists, further calls make nothing.
  if (eventCompletedDialog) return;
  itemFoundDialog = MakeDialog<ItemFoundDialog>(itemFoundDialogTemplate, "item-found dialog");
  eventCompletedDialog = MakeDialog<EventCompletedDialog>(eventCompletedDialogTemplate, "event-completed dialog");
  offlineFarmRewardsDialog =
      MakeDialog<OfflineFarmRewards>(offlineFarmRewardsDialogTemplate, "offline-rewards dialog");
}

void SequentialPopupManager::Enqueue(Mode newMode) {
  popupQueue.push_back(newMode);
}

// The three item queues run in parallel, one entry in each per scheduled item, and SetMode pops
// them together. Pushing to or popping from just one would pair an item with another's count.
void SequentialPopupManager::ScheduleItemFound(Item* item, int32_t count, bool wasAutoUpgraded) {
  itemFoundQueue.emplace_back(item);
  itemCountQueue.push_back(count);
  itemWasAutoUpgradedQueue.push_back(wasAutoUpgraded);
  Enqueue(Mode::ItemFound);
}

void SequentialPopupManager::ScheduleEventReward(std::u16string_view titleStr, AsciiSprite* sprite) {
  if (EventCompletedDialog* dialog = eventCompletedDialog.get()) dialog->Setup(titleStr, sprite);
  Enqueue(Mode::EventCompleted);
}

void SequentialPopupManager::ScheduleOfflineFarmRewards(const OfflineFarmController::RewardsInfo& rewardsInfo) {
  if (OfflineFarmRewards* dialog = offlineFarmRewardsDialog.get()) dialog->Setup(rewardsInfo);
  Enqueue(Mode::OfflineFarmRewards);
}

// Null in the panel modes, and also in a book mode whose screen does not exist. Draw relies on the
// first case to go on to PopupOf.
BaseBookScreen* SequentialPopupManager::Book() const {
  if (currentMode == Mode::FoeBookScreen) return FoeBookScreen::singleton();
  return currentMode == Mode::GoalBookScreen ? GoalBookScreen::singleton() : nullptr;
}

DialogNineSlice* SequentialPopupManager::PopupOf(Mode mode) const {
  switch (mode) {
    case Mode::ItemFound: return itemFoundDialog.get();
    case Mode::EventCompleted: return eventCompletedDialog.get();
    case Mode::OfflineFarmRewards: return offlineFarmRewardsDialog.get();
    // Booklets, not panels: Book().
    case Mode::FoeBookScreen:
    case Mode::GoalBookScreen: return nullptr;
    case Mode::CosmeticSet: return cosmeticSetPopup.get();
  }
  return nullptr;
}

void SequentialPopupManager::SetMode(Mode newMode) {
  if (newMode == Mode::ItemFound) {
    Item* item = nullptr;
    int32_t count = 1;
    bool upgraded = false;
    // An ItemFound turn with no item waiting still sets up the dialog, with a null item, a count
    // of 1 and no upgrade.
    if (!itemFoundQueue.empty()) {
      item = itemFoundQueue.front().get();
      count = itemCountQueue.front();
      upgraded = itemWasAutoUpgradedQueue.front();
      itemFoundQueue.pop_front();
      itemCountQueue.pop_front();
      itemWasAutoUpgradedQueue.pop_front();
    }
    if (ItemFoundDialog* dialog = itemFoundDialog.get()) dialog->Setup(item, count, upgraded);
  }
  // Made at its first turn rather than in Initialize. If that fails the handle stays empty, so a
  // later turn tries again.
  if (newMode == Mode::CosmeticSet && !cosmeticSetPopup) {
    cosmeticSetPopup = MakeDialog<CosmeticSetPopup>(cosmeticSetPopupTemplate, "cosmetic set pop-up");
  }
  // Set before the book is looked up, since Book reads currentMode and not newMode.
  currentMode = newMode;
  if (newMode == Mode::FoeBookScreen || newMode == Mode::GoalBookScreen) {
    if (BaseBookScreen* book = Book()) {
      book->Show();
    } else {
      Utils::LogError(u"SequentialPopupManager: there is no book to show for pop-up mode " +
                      ToText(static_cast<int32_t>(newMode)));
    }
    return;
  }
  if (DialogNineSlice* popup = PopupOf(newMode)) {
    popup->Show();
  } else if (newMode != Mode::CosmeticSet) {
    // A missing pop-up ends its turn at the next tic; the queue never sticks on it.
    Utils::LogError(u"SequentialPopupManager: nothing to show for pop-up mode " +
                    ToText(static_cast<int32_t>(newMode)));
  }
}

void SequentialPopupManager::NextPopup() {
  // With nothing waiting only the state is changed here; currentMode still names the last pop-up
  // shown.
  if (popupQueue.empty()) {
    SetState(State::Disabled);
    return;
  }
  const Mode next = popupQueue.front();
  popupQueue.pop_front();
  SetMode(next);
  SetState(State::Active);
}

void SequentialPopupManager::UpdateTic() {
  if (currentMode == Mode::FoeBookScreen || currentMode == Mode::GoalBookScreen) {
    BaseBookScreen* book = Book();
    if (book) book->UpdateTic();
    // Checked after the book's own tic, so a book that closes in this tic hands over to the next
    // pop-up at once.
    if (!book || book->currentState == BaseBookScreen::State::Disabled) NextPopup();
    return;
  }
  DialogNineSlice* popup = PopupOf(currentMode);
  if (popup) popup->UpdateTic();
  // Only a panel that exists and is still open keeps its turn; a null one falls through to
  // NextPopup.
  if (popup && popup->CurrentState() != DialogNineSlice::State::Disabled) return;
  // Remembered because NextPopup may overwrite currentMode through SetMode.
  const Mode finished = currentMode;
  NextPopup();
  // Fired once the next turn has begun or the manager has been set to Disabled. With two items in
  // a row, the dialog already holds the second when the first one's done call is made.
  if (finished == Mode::ItemFound && itemFoundDialog) itemFoundDialog->FireDone();
}

void SequentialPopupManager::Draw(AsciiRenderProcedural& r) {
  if (BaseBookScreen* book = Book()) {
    // The middle of the grid is passed as the offset, rounded down: a grid 81 wide gives 40.
    book->Draw(r, r.width / 2, r.height / 2);
    return;
  }
  if (DialogNineSlice* popup = PopupOf(currentMode)) popup->Draw(r, r.width / 2, r.height / 2);
}

// The first rule that applies decides: an open book, then a missing state machine, then the
// machine's previous state. Where the machine, the shop screen or the quest board is missing, the
// bar shows.
bool SequentialPopupManager::ShouldDrawMoneyHud() const {
  // A book hides the bar until it falls out.
  if (const BaseBookScreen* book = Book(); book && book->currentState != BaseBookScreen::State::Out) return false;
  const GameStates* machine = GameStates::Singleton();
  if (!machine) return true;
  using S = GameStates::State;
  switch (machine->previousState) {
    case S::ItemScreen:
      return false;
    case S::GateShopScreen:
      return !machine->currentShopScreen || machine->currentShopScreen->ShouldShowMoneyHUD();
    case S::CustomQuests: {
      const CustomQuestsScreen* board = machine->customQuestsScreen.get();
      using B = CustomQuestsScreen::State;
      // The board hides the bar only while it is on its event rewards or event leaderboard screen.
      return !board || (board->currentState != B::EventRewardsScreen && board->currentState != B::EventLeaderboardScreen);
    }
    default:
      return true;
  }
}

}  // namespace glyphrun
