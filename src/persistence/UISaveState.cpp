// The saved main screen and scroll positions.
#include "persistence/UISaveState.h"

#include "content/screens/CustomQuestsScreen.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"
#include "game/quests/ProgressFlags.h"
#include "ui/MoneyUI.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

// Writes the player's main screen and scroll positions as one section, and on load walks the game
// through the screens to put them back. Parse resets first, then enters and activates each
// available screen and schedules its scroll, and enters the saved screen last. The same progress
// flags decide in both directions which screens take part, so they must be loaded before Parse
// runs. The constant is the highest state number StateFromName tries; a state numbered above it
// would not be found by its name.
constexpr int32_t LAST_STATE = 56;

S StateFromName(std::u16string_view name) {
  for (int32_t n = 0; n <= LAST_STATE; ++n) {
    if (GameStates::StateName(static_cast<S>(n)) == name) return static_cast<S>(n);
  }
  // The name comes from the save, so at most 64 of its UTF-16 units go into the message.
  throw FormatError("Requested value '" + engine::Utf16ToUtf8(name.substr(0, 64)) + "' was not found.");
}

void ScheduleScroll(const engine::Handle<ScrollContainer>& container, std::u16string_view sjson,
                    std::u16string_view key) {
  // The position is handed over as a scheduled scroll, unlike ScrollToTop, which sets it directly.
  // A key the section lacks schedules 0.
  if (container) container->SetScheduledScrollY(SlimJson::ParseInt(sjson, key, 0));
}

int32_t ScrollOf(const engine::Handle<ScrollContainer>& container) {
  return container ? container->ScrollY() : 0;
}

void ScrollToTop(const engine::Handle<ScrollContainer>& container) {
  if (container) container->SetScrollY(0, true);
}

}  // namespace

bool UISaveState::IsValidScreen(S screen) {
  return screen == S::QuestScreen || screen == S::WorkstationScreen || screen == S::ItemScreen ||
         screen == S::CustomQuests;
}

std::u16string UISaveState::Serialize() {
  const GameStates* states = GameStates::Singleton();
  S screen = states ? states->CurrentState() : S::QuestScreen;
  // With a state open that is no main screen, the one before it is saved: a state entered from
  // ItemScreen saves ItemScreen. After two such states in a row the previous one does not qualify
  // either, and the next line falls back to QuestScreen.
  if (!IsValidScreen(screen)) screen = states ? states->previousState : S::QuestScreen;
  if (!IsValidScreen(screen)) screen = S::QuestScreen;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"screen", std::u16string_view(GameStates::StateName(screen)));
  SlimJson::AddProperty(u"quest_scroll_y",
                        states && states->questScreen ? ScrollOf(states->questScreen->scrollContainer) : 0);
  // While the flag is unset the key is left out altogether, and Parse does not look for it under
  // the same condition.
  if (ProgressFlags::GetFlag(u"show_workstation")) {
    SlimJson::AddProperty(u"workstation_scroll_y", states && states->workstationScreen
                                                       ? ScrollOf(states->workstationScreen->scrollContainer)
                                                       : 0);
  }
  if (ProgressFlags::GetFlag(u"show_items")) {
    SlimJson::AddProperty(u"items_scroll_y",
                          states && states->itemScreen ? ScrollOf(states->itemScreen->scrollContainer) : 0);
  }
  return SlimJson::EndSerialization();
}

void UISaveState::Parse(const std::optional<std::u16string>& sjson) {
  // Runs before the checks, so a slot without this section does not keep the scroll positions of
  // the slot played before.
  ClearProgress();
  GameStates* states = GameStates::Singleton();
  if (!sjson || !states) return;
  const std::optional<std::u16string> name = SlimJson::Parse(*sjson, u"screen");
  // The name is resolved before any state changes, so an unknown one throws while the game is
  // still in its old state, with only the reset done. A missing name gives None, which is no main
  // screen and leads to QuestScreen at the end.
  const S screen = name ? StateFromName(*name) : S::None;
  states->SetState(S::QuestScreen);
  if (QuestScreen* quests = states->questScreen.get()) {
    quests->Activate();
    ScheduleScroll(quests->scrollContainer, *sjson, u"quest_scroll_y");
  }
  if (ProgressFlags::GetFlag(u"show_workstation")) {
    states->SetState(S::WorkstationScreen);
    if (WorkstationScreen* workstation = states->workstationScreen.get()) {
      workstation->Activate();
      ScheduleScroll(workstation->scrollContainer, *sjson, u"workstation_scroll_y");
    }
  }
  if (ProgressFlags::GetFlag(u"show_items")) {
    states->SetState(S::ItemScreen);
    if (ItemScreen* items = states->itemScreen.get()) {
      items->Activate();
      ScheduleScroll(items->scrollContainer, *sjson, u"items_scroll_y");
    }
  }
  // No scroll position is saved for this screen, so it is only marked dirty.
  if (CustomQuestsScreen* board = states->customQuestsScreen.get()) board->MarkDirty();
  // Only a main screen is entered: a section that names none (or another state, which the
  // writer never does) comes back on the locations.
  states->SetState(IsValidScreen(screen) ? screen : S::QuestScreen);
}

void UISaveState::ClearProgress() {
  GameStates* states = GameStates::Singleton();
  if (!states || !states->questScreen) return;
  ScrollToTop(states->questScreen->scrollContainer);
  if (states->workstationScreen) ScrollToTop(states->workstationScreen->scrollContainer);
  if (states->itemScreen) ScrollToTop(states->itemScreen->scrollContainer);
  if (states->money) states->money->Clear();
}

}  // namespace glyphrun
