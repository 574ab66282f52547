// The reward track screen's opening, its tic, the Escape key and its drawing.
#include "events/screens/EventRewardsScreen.h"

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "events/BaseEventController2.h"
#include "events/screens/EventRewardsContainer.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "items/Item.h"
#include "items/records/EventRewardCollection.h"
#include "ui/CountdownClockUI.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"

namespace glyphrun {

// Runs a dialog that shows the reward strip and hands over to an item dialog when a reward is
// pressed. ReadFields stores the child paths, and Awake resolves them and subscribes to the close
// button and the strip. Show fills the texts, sets up the strip and starts the opening. From then
// on currentRewardScreenState decides whether tics and Escape go to the screen's own children or
// to the item dialog.
void EventRewardsScreen::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadTextBoxField(f, "description", description);
  clockPath_ = ReadPathField(f, "clock");
  closePath_ = ReadPathField(f, "closeButton");
  containerPath_ = ReadPathField(f, "rewardsContainer");
}

void EventRewardsScreen::Awake() {
  DialogNineSlice::Awake();
  clock = ResolveChild<CountdownClockUI>(*this, "clock", clockPath_);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  rewardsContainer = ResolveChild<EventRewardsContainer>(*this, "rewardsContainer", containerPath_);
  SetCurrentState(State::Disabled);
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (EventRewardsContainer* c = rewardsContainer.get()) {
    c->OnItemSelected.Subscribe(this, [this](Item* item, const Data::EventReward& entry) {
      ItemDetailsDialog* dialog = Details();
      // Returns before the state changes, so a press with no dialog or item leaves the strip
      // active.
      if (!dialog || !item) return;
      dialog->SetItem(item);
      // The dialog takes its count from the reward when the item differs: an item with count 1 for
      // a reward of 50 is shown as 50.
      if (item->count != entry.count) dialog->SetCount(entry.count);
      dialog->Show();
      currentRewardScreenState = RewardScreenState::ItemDetails;
    });
  }
}

// Looked up on each call instead of being stored, and null when there is no game or item screen,
// so callers must check the result.
ItemDetailsDialog* EventRewardsScreen::Details() {
  if (ItemDetailsDialog* d = itemDetailsDialog.get()) return d;
  GameStates* game = GameStates::Singleton();
  ItemScreen* items = game ? game->itemScreen.get() : nullptr;
  return items ? items->itemDetailsDialog.get() : nullptr;
}

void EventRewardsScreen::SetEventEndDate(const engine::DateTime& end) {
  if (CountdownClockUI* c = clock.get()) c->Setup(end);
}

// A null controller returns before SetState, so the screen does not open. Reaching the maximum
// exactly already counts as complete: 10 of 10 points shows the completed title.
void EventRewardsScreen::Show(const Data::EventRewardCollection& rewardCollection, BaseEventController2* controller) {
  eventController = controller;
  if (!controller) return;
  if (controller->rewards.rewardPoints < controller->rewards.maxRewardPoints()) {
    title.Clear();
    description.SetText(Te::xt(u"tid_reward_explain"));
    description.color = ColorConstants::white;
  } else {
    title.SetValue(Te::xt(u"tid_location_complete_m"));
    description.SetText(Te::xt(u"tid_reward_explain2"));
    description.color = ColorConstants::rarityUncommon;
  }
  if (EventRewardsContainer* c = rewardsContainer.get()) {
    // The width must be set before Setup, which computes the margins and the first scroll position
    // from it. Without a grid the last width stays.
    if (const AsciiRenderProcedural* grid = MainGrid(nullptr)) c->gridWidth = grid->width;
    c->Setup(rewardCollection, *controller);
  }
  SetState(State::In);
  currentRewardScreenState = RewardScreenState::Idle;
}

// With the item dialog open, Escape closes only that dialog. The screen state is left alone here;
// UpdateTic resets it once the dialog reports that it is disabled.
void EventRewardsScreen::Update() {
  if (CurrentState() != State::Idle || !engine::Input::GetKey(engine::KeyCode::Escape)) return;
  if (currentRewardScreenState == RewardScreenState::Idle) {
    Hide();
  } else if (ItemDetailsDialog* d = Details()) {
    d->Hide();
  }
}

void EventRewardsScreen::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() != State::Idle) return;
  if (currentRewardScreenState == RewardScreenState::Idle) {
    if (CountdownClockUI* c = clock.get()) c->UpdateTic();
    if (DialogButton* b = closeButton.get()) b->UpdateTic();
    if (EventRewardsContainer* c = rewardsContainer.get()) c->UpdateTic();
  } else {
    ItemDetailsDialog* d = Details();
    if (d) d->UpdateTic();
    // A dialog that has gone away also returns the screen to Idle, since otherwise the strip and
    // close button would get no more tics.
    if (!d || d->IsDisabled()) currentRewardScreenState = RewardScreenState::Idle;
  }
}

void EventRewardsScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (EventRewardsContainer* c = rewardsContainer.get()) c->gridWidth = r.width;
  // The panel spans the grid's width, so the strip's margins leave room on both sides.
  if (Width != r.width) {
    Width = r.width;
    // The panel is placed around its middle: a Width of 80 gives PositionX -40, with the title and
    // clock at 40 inside it.
    PositionX = -(Width / 2);
    title.PositionX = Width / 2;
    description.positionX = (Width - description.width) / 2;
    if (CountdownClockUI* c = clock.get()) c->PositionX = Width / 2;
    if (DialogButton* b = closeButton.get()) b->PositionX = Width - b->Width - 1;
  }
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // Leaves before PushClip, so each push below is matched by the PopClip.
  if (CurrentState() == State::Disabled) return;
  // The panel's scaled rectangle, centred on the grid.
  const int w = static_cast<int>(static_cast<float>(Width) * scaleX);
  const int h = static_cast<int>(static_cast<float>(Height) * scaleY);
  const int left = r.width / 2 - w / 2;
  const int top = r.height / 2 - h / 2;
  // Clip values are distances from the grid's edges. On an 80 by 40 grid, a panel of 80 by 30 at
  // scale 0.5 is 40 by 15, giving top 13, bottom 12, left 20 and right 20. The lower bound of 0
  // covers a panel larger than the grid.
  myClip = AsciiRenderProcedural::Clip{top, std::max(0, r.height - (top + h)), left, std::max(0, r.width - (left + w))};
  r.PushClip(myClip, true);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (CountdownClockUI* c = clock.get()) c->Draw(r, x, y);
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
  title.Draw(r, x, y);
  description.Draw(r, x, y);
  if (EventRewardsContainer* c = rewardsContainer.get()) {
    // The strip's layout is recomputed only when the width changes, not on every draw.
    if (c->Width != r.width) {
      c->Width = r.width;
      c->RefreshPrecompute();
    }
    // The strip is as wide as the grid, so it starts at column 0 and not at the panel's x.
    c->Draw(r, 0, y);
  }
  r.PopClip();
  // Drawn after PopClip, so the item dialog is not cut to the panel's rectangle.
  if (currentRewardScreenState == RewardScreenState::ItemDetails) {
    if (ItemDetailsDialog* d = Details()) d->Draw(r, r.width / 2, r.height / 2);
  }
}

}  // namespace glyphrun
