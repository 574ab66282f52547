// The tab column's switches, selector, badges and layout.
#include "ui/MainNavigationBar.h"

#include <cmath>

#include "content/screens/QuestStoneNavButton.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/IActivatable.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleButtonGroup.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/UtilityBeltUI.h"

namespace glyphrun {

namespace {

// Switches between screens through a column of tabs, sliding the old screen out before the new one
// comes in. A tab change reaches HandleIndexChanged through the event hooked up in Awake, and
// StartSwitch then deactivates the active screen and sets nextScreen. UpdateTic moves
// transitionOffsetX until the old screen is gone, activates the new one and brings it to rest as
// activeScreen. SwitchNow and JumpScreen do without the slide. Screens and tabs share their
// indices, so AddScreen must be called in tab order.
constexpr float BADGE_INTERVAL_SECONDS = 0.2f;

void Activate(AsciiObject* screen) {
  // A screen without the interface is passed over, and so is a null one, since the cast of null is
  // null.
  if (auto* a = dynamic_cast<IActivatable*>(screen)) a->Activate();
}

void Deactivate(AsciiObject* screen) {
  if (auto* a = dynamic_cast<IActivatable*>(screen)) a->Deactivate();
}

// Null covers a missing group, an index out of range and a button that is gone, so callers need a
// single test.
ToggleButton* Tab(const ToggleButtonGroup* group, int index) {
  if (!group || index < 0 || static_cast<size_t>(index) >= group->buttons.size()) return nullptr;
  return group->buttons[static_cast<size_t>(index)].get();
}

}  // namespace

void MainNavigationBar::ReadFields(const engine::TemplateFields& f) {
  bigSelectorMinScreenWidth = f.Int("bigSelectorMinScreenWidth", bigSelectorMinScreenWidth);
  leftMarginSubtraction = f.Int("leftMarginSubtraction", leftMarginSubtraction);
  leftMarginMultiplication = f.Float("leftMarginMultiplication", leftMarginMultiplication);
  navBarWidth = f.Int("navBarWidth", navBarWidth);
  outAcceleration = f.Float("outAcceleration", outAcceleration);
  inVelocity = f.Float("inVelocity", inVelocity);
  inBounceThreshold = f.Float("inBounceThreshold", inBounceThreshold);
  inBounceAcceleration = f.Float("inBounceAcceleration", inBounceAcceleration);
  inBounceMaxVelocity = f.Float("inBounceMaxVelocity", inBounceMaxVelocity);
  // Only the paths are kept here; Awake looks the children up.
  groupPath_ = ReadPathField(f, "landscapeToggleGroup");
  questButtonPath_ = ReadPathField(f, "questStoneButton");
  selectionPath_ = ReadPathField(f, "fancySelection");
  selectionSmallPath_ = ReadPathField(f, "fancySelectionSmall");
  selectionQuestPath_ = ReadPathField(f, "fancySelectionQuest");
  optionsPath_ = ReadPathField(f, "mainMenuOptionsButton");
}

void MainNavigationBar::Awake() {
  landscapeToggleGroup = ResolveChild<ToggleButtonGroup>(*this, "landscapeToggleGroup", groupPath_);
  questStoneButton = ResolveChild<QuestStoneNavButton>(*this, "questStoneButton", questButtonPath_);
  fancySelection = ResolveChild<AsciiSprite>(*this, "fancySelection", selectionPath_);
  fancySelectionSmall = ResolveChild<AsciiSprite>(*this, "fancySelectionSmall", selectionSmallPath_);
  fancySelectionQuest = ResolveChild<AsciiSprite>(*this, "fancySelectionQuest", selectionQuestPath_);
  mainMenuOptionsButton = ResolveChild<DialogButton>(*this, "mainMenuOptionsButton", optionsPath_);
  // At once rather than on the first frame: the state machine selects tabs in the frame that
  // makes the bar. The subscription ends with the bar.
  if (ToggleButtonGroup* group = landscapeToggleGroup.get()) {
    group->OnIndexChanged.Subscribe(this, [this](int index) { HandleIndexChanged(index); });
  }
}

void MainNavigationBar::AddScreen(AsciiObject* screen) {
  screens.emplace_back(screen);
}

int32_t MainNavigationBar::IndexOf(const AsciiObject* screen) const {
  for (size_t i = 0; i < screens.size(); ++i) {
    // The null test matters: an empty handle in the list would otherwise match a null argument.
    if (screen && screens[i].get() == screen) return static_cast<int32_t>(i);
  }
  return -1;
}

bool MainNavigationBar::IsIndexEnabled(int32_t index) const {
  const ToggleButton* tab = Tab(landscapeToggleGroup.get(), index);
  return tab && tab->enabled();
}

int32_t MainNavigationBar::FirstEnabledIndex() const {
  const ToggleButtonGroup* group = landscapeToggleGroup.get();
  if (!group) return 0;
  for (size_t i = 0; i < group->buttons.size(); ++i) {
    if (IsIndexEnabled(static_cast<int32_t>(i))) return static_cast<int32_t>(i);
  }
  // Also 0 when no tab is enabled, so a caller that needs an enabled one must check the result.
  return 0;
}

int MainNavigationBar::LeftMargin(int gridWidth) const {
  // With multiplication 0.5 and subtraction 80, a grid of 101 columns gives 10.5, cut to 10. A
  // grid narrower than 80 would go negative and gets no margin.
  const float margin = std::floor(leftMarginMultiplication * static_cast<float>(gridWidth - leftMarginSubtraction));
  return std::max(0, static_cast<int>(margin));
}

AsciiObject* MainNavigationBar::StartSwitch(int index) {
  if (index < 0 || static_cast<size_t>(index) >= screens.size()) {
    activeScreen = {};
    return nullptr;
  }
  AsciiObject* screen = screens[static_cast<size_t>(index)].get();
  // The screen is already on its way in, so the active one is not deactivated a second time.
  if (screen && nextScreen.get() == screen) return screen;
  // The old screen is told at the start of its slide out; the new one hears only once the old has
  // left.
  if (AsciiObject* active = activeScreen.get()) Deactivate(active);
  nextScreen = engine::Handle<AsciiObject>(screen);
  // Index 3 is the quest tab, which has its own animated selector. UpdateTic clears the flag after
  // the animation has run back.
  if (index == 3) questSelectorActive = true;
  return screen;
}

void MainNavigationBar::HandleIndexChanged(int newIndex) {
  // A listener that changes the tab again from inside the event would come back here, and is
  // ignored. ResetNavBar and SetIndexEnabled hold the same lock to move the tab without starting a
  // slide.
  if (lockedHandleChange) return;
  lockedHandleChange = true;
  AsciiObject* screen = StartSwitch(newIndex);
  OnScreenChanged.Raise(newIndex, screen);
  lockedHandleChange = false;
}

void MainNavigationBar::SetScreen(AsciiObject* screenObject) {
  const int32_t index = IndexOf(screenObject);
  if (index < 0) return;
  ToggleButtonGroup* group = landscapeToggleGroup.get();
  const int selected = group ? group->selectedIndex() : -1;
  // Asking for the tab already selected runs Activate on the active screen again instead of
  // sliding.
  if (selected == index && activeScreen) {
    Activate(activeScreen.get());
    return;
  }
  if (group) {
    // The group's change event leads back to HandleIndexChanged; without a group it is called
    // directly.
    group->SetSelectedIndex(index);
  } else {
    HandleIndexChanged(index);
  }
}

void MainNavigationBar::SwitchNow(int index) {
  if (index < 0 || static_cast<size_t>(index) >= screens.size()) return;
  AsciiObject* screen = screens[static_cast<size_t>(index)].get();
  // A screen that is already active is not told to leave and enter again.
  if (activeScreen.get() != screen) {
    if (AsciiObject* active = activeScreen.get()) Deactivate(active);
    Activate(screen);
  }
  activeScreen = engine::Handle<AsciiObject>(screen);
  // Clearing the incoming screen and the motion also cancels a slide in progress.
  nextScreen = {};
  transitionOffsetX = 0;
  transitionOutVelocity = 0;
}

void MainNavigationBar::ResetNavBar() {
  const int32_t index = FirstEnabledIndex();
  // Locked because SwitchNow below does the change; the event would start a slide as well.
  lockedHandleChange = true;
  if (ToggleButtonGroup* group = landscapeToggleGroup.get()) group->SetSelectedIndex(index);
  lockedHandleChange = false;
  SwitchNow(index);
  if (const ToggleButton* tab = Tab(landscapeToggleGroup.get(), index)) {
    // Takes the tab's layout position, which is there before any draw; UpdateSelector later
    // replaces it with the drawn one.
    fancySelectionPos = selectedButtonPos =
        engine::Vector2(static_cast<float>(tab->PositionX), static_cast<float>(tab->PositionY));
  }
}

void MainNavigationBar::SetIndexEnabled(int32_t whichIndex, bool enabled) {
  ToggleButtonGroup* group = landscapeToggleGroup.get();
  ToggleButton* tab = Tab(group, whichIndex);
  if (!tab) return;
  tab->SetEnabled(enabled);
  // Only disabling the selected tab forces a move to another.
  if (enabled || group->selectedIndex() != whichIndex) return;
  const int32_t first = FirstEnabledIndex();
  // With no other enabled tab the selection stays where it is.
  if (first == whichIndex || !IsIndexEnabled(first)) return;
  lockedHandleChange = true;
  group->SetSelectedIndex(first);
  lockedHandleChange = false;
  SwitchNow(first);
}

// Ends a slide at once by putting the incoming screen at rest; without one under way it does
// nothing.
void MainNavigationBar::JumpScreen() {
  if (!nextScreen) return;
  activeScreen = nextScreen;
  nextScreen = {};
  transitionOffsetX = 0;
  transitionOutVelocity = 0;
}

void MainNavigationBar::UpdateSelector() {
  const ToggleButton* tab = landscapeToggleGroup ? landscapeToggleGroup->selectedButton() : nullptr;
  if (tab) {
    // Aims at the tab's middle column as last drawn, so the result is only as fresh as the last
    // Draw.
    selectedButtonPos = engine::Vector2(static_cast<float>(tab->lastDrawX() + tab->Width / 2),
                                        static_cast<float>(tab->lastDrawY()));
  }
  if (selectorJumpPending) {
    fancySelectionPos = selectedButtonPos;
    selectorJumpPending = false;
  } else {
    // Across it follows at once; down it covers half the remaining distance each tic, so from row
    // 4 to row 12 it passes 8, 10 and 11.
    fancySelectionPos.x = selectedButtonPos.x;
    fancySelectionPos.y += (selectedButtonPos.y - fancySelectionPos.y) / 2;
  }
}

void MainNavigationBar::UpdateTic() {
  // The tabs go first, so a selection made there reaches the selector and the slide in the same
  // tic.
  if (ToggleButtonGroup* group = landscapeToggleGroup.get()) group->UpdateTic();
  UpdateSelector();
  // On the quest tab the sprite plays forward one frame per tic and holds its last. Elsewhere it
  // plays back to frame 0, and only then does the ordinary selector return.
  if (questSelectorActive) {
    AsciiSprite* quest = fancySelectionQuest.get();
    const bool questTab = landscapeToggleGroup && landscapeToggleGroup->selectedIndex() == 3;
    if (quest) {
      const int frame = quest->GetFrameIndex();
      if (questTab) {
        if (frame < quest->FrameCount() - 1) quest->SetFrameIndex(frame + 1);
      } else if (frame > 0) {
        quest->SetFrameIndex(frame - 1);
      } else {
        questSelectorActive = false;
      }
    } else if (!questTab) {
      questSelectorActive = false;
    }
  }

  if (AsciiObject* incoming = nextScreen.get()) {
    if (AsciiObject* active = activeScreen.get()) {
      // Speed builds up from rest: an acceleration of 1 gives offsets 1, 3, 6 and 10.
      transitionOutVelocity += outAcceleration;
      transitionOffsetX += transitionOutVelocity;
      if (transitionOffsetX > static_cast<float>(active->Width)) {
        // Emptying activeScreen is what moves the next tic to the slide-in branch. The new screen
        // starts its own Width to the right and moves left.
        activeScreen = {};
        Activate(incoming);
        transitionOffsetX = static_cast<float>(incoming->Width);
        transitionOutVelocity = -inVelocity;
      }
    } else {
      // The update of the active screen further down does not reach a screen that is still sliding
      // in.
      incoming->UpdateTic();
      bool done = transitionOffsetX >= 0 && transitionOutVelocity >= 0;
      if (!done) {
        // Steady speed down to the threshold, then a push to the right that slows and turns it.
        // From offset 2 at velocity -3, with a bounce acceleration of 1, the offsets are 0, -1, -1
        // and 0. Both parts of the test are needed: the first 0 is still moving left at -2, the
        // last one ends the slide.
        if (transitionOffsetX > inBounceThreshold) {
          transitionOffsetX += transitionOutVelocity;
        } else {
          transitionOutVelocity = std::min(inBounceMaxVelocity, transitionOutVelocity + inBounceAcceleration);
          transitionOffsetX += transitionOutVelocity;
          done = transitionOffsetX >= 0 && transitionOutVelocity >= 0;
        }
      }
      if (done) {
        activeScreen = nextScreen;
        nextScreen = {};
        transitionOffsetX = 0;
        transitionOutVelocity = 0;
      }
    }
  }
  if (AsciiObject* active = activeScreen.get()) active->UpdateTic();
  UpdateBadges();
  if (DialogButton* options = mainMenuOptionsButton.get()) options->UpdateTic();
}

void MainNavigationBar::UpdateBadges() {
  const float now = engine::Time::realtimeSinceStartup();
  if (now < nextUpdateBadgesTime) return;
  nextUpdateBadgesTime = now + BADGE_INTERVAL_SECONDS;
  const ToggleButtonGroup* group = landscapeToggleGroup.get();
  const int tabs = group ? static_cast<int>(group->buttons.size()) : 0;
  if (tabs == 0) return;
  // One tab per interval, in turn, so the counting is spread out; four tabs take about 0.8 s for a
  // full round.
  badgeIndexToUpdate = (badgeIndexToUpdate + 1) % tabs;
  ToggleButton* tab = Tab(group, badgeIndexToUpdate);
  if (!tab) return;
  int count = 0;
  // Tabs 0 and 1 count quests not yet seen and tab 2 items not yet touched. Without the controller
  // or inventory the count stays 0 and is still written to the badge.
  switch (badgeIndexToUpdate) {
    case 0:
    case 1:
      if (const QuestController* quests = QuestController::singleton()) {
        const auto& list = badgeIndexToUpdate == 0 ? quests->AvailableQuests() : quests->AvailableWorkstationQuests();
        for (const auto& quest : list) {
          if (quest && !quests->HasSeen(quest->id.value_or(u""))) ++count;
        }
      }
      break;
    case 2:
      if (const Inventory* inventory = Inventory::singleton()) {
        for (const auto& item : inventory->GetAllItems()) {
          if (item && !item->hasInteracted()) ++count;
        }
      }
      break;
    default:
      // The quest board's tab is set by the board itself.
      return;
  }
  tab->badge.SetNumber(count);
}

int MainNavigationBar::ScreenX(const AsciiObject& screen, int gridWidth, int x) const {
  const int margin = LeftMargin(gridWidth);
  // The leftover columns are split evenly. With a grid of 100, a bar of 10, a screen of 60 and no
  // margin, room is 30 and the screen starts at x + 25. An item screen beside a belt of 9 has room
  // 20 and starts at x + 20.
  int room = gridWidth - navBarWidth - screen.Width - margin;
  if (dynamic_cast<const ItemScreen*>(&screen)) {
    const UtilityBeltUI* belt = UtilityBeltUI::singleton();
    room -= (belt ? belt->displayedWidth : 0) + 1;
  }
  return x + navBarWidth + room / 2 + static_cast<int>(transitionOffsetX);
}

void MainNavigationBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + LeftMargin(r.width);
  ToggleButtonGroup* group = landscapeToggleGroup.get();
  // An enabled fourth tab moves the whole column up one row.
  const bool raised = group && group->buttons.size() > 3 && IsIndexEnabled(3);
  const int tabsY = raised ? offsetY - 1 : offsetY;
  // The selector is placed by the tabs' drawn positions, so before its first jump they are drawn
  // once just to set these.
  if (selectorJumpPending) {
    if (group) group->Draw(r, x, tabsY);
    UpdateSelector();
  }
  AsciiSprite* selector = questSelectorActive                ? fancySelectionQuest.get()
                          : r.width < bigSelectorMinScreenWidth ? fancySelectionSmall.get()
                                                                : fancySelection.get();
  if (selector) {
    // The easing leaves fractions of a row, rounded here to the nearest cell.
    selector->Draw(r, static_cast<int>(std::nearbyint(fancySelectionPos.x)),
                   static_cast<int>(std::nearbyint(fancySelectionPos.y)));
  }
  // Drawn after the selector so the tabs lie on top of it.
  if (group) group->Draw(r, x, tabsY);
  if (DialogButton* options = mainMenuOptionsButton.get()) options->Draw(r, x, r.height);
  // Only one screen is drawn at a time: the old one until it has left, then the new one.
  AsciiObject* screen = activeScreen ? activeScreen.get() : nextScreen.get();
  if (screen) screen->Draw(r, ScreenX(*screen, r.width, x), offsetY);
}

}  // namespace glyphrun
