// The strip's set-up, its reaching walk and its drawing.
#include "events/screens/EventRewardsContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "events/BaseEventController2.h"
#include "events/screens/EventRewardsColumn.h"
#include "foundation/Utils.h"
#include "items/records/EventRewardCollection.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Builds a horizontal strip of reward columns, draws it with the links between them, and animates
// progress from the columns already reached to those the points now allow. ReadFields stores child
// paths that Awake turns into handles, so both must run before Setup. Setup works out the current
// and unlocked indices and fills the columns and connection lists. UpdateTic then counts tics and
// steps SetAnimState through the walk, which swaps sprites in those lists for Draw to show. The
// lists hold handles to seven shared sprites, so restarting one animation shows in every slot
// pointing to it.
constexpr const char* CONNECTION_KEYS[7] = {"vConnectionDotted",      "vConnectionDottedToActive",
                                            "vConnectionActiveToSolid", "vConnectionSolid",
                                            "hConnectionDotted",      "hConnectionDottedToSolid",
                                            "hConnectionSolid"};

void PlaySfx(std::u16string_view id, float delay = 0) {
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(id, true, delay);
}

}  // namespace

void EventRewardsContainer::ReadFields(const engine::TemplateFields& f) {
  ScrollContainer::ReadFields(f);
  columnTemplate = engine::Utf16ToUtf8(f.String("columnTemplate"));
  leftPath_ = ReadPathField(f, "leftButton");
  rightPath_ = ReadPathField(f, "rightButton");
  separatorPath_ = ReadPathField(f, "separator");
  for (int i = 0; i < 7; ++i) connectionPaths_[i] = ReadPathField(f, CONNECTION_KEYS[i]);
}

void EventRewardsContainer::Awake() {
  ScrollContainer::Awake();
  scrollDirection = ScrollDirection::Horizontal;
  leftButton = ResolveChild<DialogButton>(*this, "leftButton", leftPath_);
  rightButton = ResolveChild<DialogButton>(*this, "rightButton", rightPath_);
  separator = ResolveChild<AsciiSprite>(*this, "separator", separatorPath_);
  // Slots, CONNECTION_KEYS and connectionPaths_ are matched by index, so all three must keep one
  // order; otherwise a sprite ends up in another connection's handle.
  engine::Handle<AsciiSprite>* slots[7] = {&vConnectionDotted, &vConnectionDottedToActive, &vConnectionActiveToSolid,
                                           &vConnectionSolid,  &hConnectionDotted,         &hConnectionDottedToSolid,
                                           &hConnectionSolid};
  for (int i = 0; i < 7; ++i) *slots[i] = ResolveChild<AsciiSprite>(*this, CONNECTION_KEYS[i], connectionPaths_[i]);
  // Finds the column under the middle of the strip from the displayed scroll. With a length of 80,
  // scroll 0 and padTop 12, (40 - 12) / 12 gives column 2, so the right button asks for column 5.
  const auto focused = [this] {
    const int x = displayScrollY_ + GetContainerLength() / 2;
    return std::max(0, (x - padTop) / DISTANCE_BETWEEN);
  };
  if (DialogButton* b = leftButton.get()) {
    b->OnPressed.Subscribe(this, [this, focused](DialogButton*) { CentreOn(focused() - COLUMNS_PER_PAGINATION, false); });
  }
  if (DialogButton* b = rightButton.get()) {
    b->OnPressed.Subscribe(this, [this, focused](DialogButton*) { CentreOn(focused() + COLUMNS_PER_PAGINATION, false); });
  }
}

// Column numbers off either end are clamped, so paging left from column 1 asks for -2 and lands on
// 0. The empty check must come first, since the clamp's upper bound would otherwise be -1, below
// its lower one.
void EventRewardsContainer::CentreOn(int32_t column, bool instant) {
  if (columns.empty()) return;
  ScrollPositionToCentralizeRow(std::clamp<int32_t>(column, 0, static_cast<int32_t>(columns.size()) - 1), instant);
}

// Rewinds to frame 0 before playing, so an animation that already ran for an earlier column starts
// over for the next one.
void EventRewardsContainer::Restart(AsciiSprite* sprite) {
  if (!sprite) return;
  if (AsciiAnimation* anim = sprite->GetComponent<AsciiAnimation>()) {
    anim->Stop();
    sprite->SetFrameIndex(0);
    anim->Play();
  }
}

// An index off either end writes the nearest entry instead: in a list of 5, index 5 changes entry
// 4 and -1 changes entry 0. Callers that must not touch an end entry check the range themselves.
void EventRewardsContainer::SetConnectionAnimSafe(std::vector<engine::Handle<AsciiSprite>>& list, int32_t index,
                                                  const engine::Handle<AsciiSprite>& sprite) {
  if (list.empty()) return;
  list[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(list.size()) - 1))] = sprite;
}

// Takes a pooled column first, dropping handles that no longer resolve. Only a newly made column
// is subscribed: a pooled one still has its subscription, and a second would raise OnItemSelected
// twice per press. Returns null without a template or when the copy has no column component.
EventRewardsColumn* EventRewardsContainer::GetColumn() {
  while (!columnPool.empty()) {
    EventRewardsColumn* c = columnPool.back().get();
    columnPool.pop_back();
    if (c) return c;
  }
  if (columnTemplate.empty()) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(columnTemplate, &transform());
  EventRewardsColumn* column = copy ? copy->GetComponent<EventRewardsColumn>() : nullptr;
  if (column) {
    column->OnItemSelected.Subscribe(this, [this](Item* item, const Data::EventReward& entry) {
      OnItemSelected.Raise(item, entry);
    });
  }
  return column;
}

// Releases the columns' items before pooling them, so a pooled column keeps none from the old
// track. The connection lists are left alone; Setup clears them itself.
void EventRewardsContainer::RecycleColumns() {
  for (const engine::Handle<EventRewardsColumn>& c : columns) {
    if (EventRewardsColumn* column = c.get()) {
      column->ReleaseItems();
      columnPool.push_back(c);
    }
  }
  columns.clear();
  Clear();
}

void EventRewardsContainer::UpdatePadding() {
  // The strip scrolls sideways, so top and bottom padding act as left and right margins. A grid 80
  // wide gives 40 - 28 = 12; the default 46 gives -5.
  padTop = padBottom = gridWidth / 2 - 28;
}

// Walks back from the current column so that only the latest reached treasure is marked. With
// treasures at 1, 4 and 7 and current column 5, column 4 is marked, 1 is cleared and 7 is not
// visited.
void EventRewardsContainer::UpdateColumnsSpecialEventTreasureStatus() {
  bool found = false;
  for (int32_t i = std::min<int32_t>(currentColumnIndex, static_cast<int32_t>(columns.size()) - 1); i >= 0; --i) {
    EventRewardsColumn* column = columns[static_cast<size_t>(i)].get();
    if (!column) continue;
    if (found) {
      column->isBestFreeReward = false;
    } else if (column->topData.IsSpecialEventTreasure()) {
      column->isBestFreeReward = true;
      found = true;
    }
  }
}

void EventRewardsContainer::Setup(const Data::EventRewardCollection& collection, BaseEventController2& controller) {
  const EventRewards& track = controller.rewards;
  const int32_t max = track.maxRewardPoints();
  const int32_t previous = currentColumnIndex;
  // Indices are points minus one, so -1 means no column reached. From -1, with 2 previous points,
  // 5 points now and a maximum of 10, current becomes 1 and unlocked 4, leaving three columns to
  // walk.
  currentColumnIndex = std::max(currentColumnIndex, std::min(track.previousPoints, max) - 1);
  unlockedColumnIndex = std::min(track.rewardPoints, max) - 1;
  // Keeps the current index from running ahead of the points: a leftover 6 with 3 points now drops
  // to 2, and no walk starts.
  if (unlockedColumnIndex < currentColumnIndex) currentColumnIndex = unlockedColumnIndex;
  SetStartingState();
  // Lies halfway between the last unlocked column and the next: for index 3 this is 46, while Draw
  // puts the connections of columns 3 and 4 at 40 and 52.
  separatorTargetX = static_cast<float>(unlockedColumnIndex * DISTANCE_BETWEEN + 10);
  const std::u16string id = collection.id.value_or(u"");
  // The same track at the same position keeps its columns. The walk state and separator target are
  // already updated above, so newly earned points still start a walk.
  if (id == eventId && previous == currentColumnIndex && !columns.empty()) return;
  eventId = id;
  vConnections.clear();
  hConnections.clear();
  RecycleColumns();
  static const std::vector<Data::EventReward> none;
  const std::vector<Data::EventReward>& free = collection.free ? *collection.free : none;
  const std::vector<Data::EventReward>& premium = collection.premium ? *collection.premium : none;
  // Columns need a reward from both tracks, so the longer list is cut to the shorter; a list that
  // is absent counts as empty.
  const int32_t count = static_cast<int32_t>(std::min(free.size(), premium.size()));
  maxEnchantmentBonus = 0;
  maxTreasureLevel = 0;
  for (int32_t i = 0; i < count; ++i) {
    const Data::EventReward& entry = free[static_cast<size_t>(i)];
    if (!entry.IsSpecialEventTreasure()) continue;
    maxEnchantmentBonus = std::max(maxEnchantmentBonus, entry.rarityBonus);
    maxTreasureLevel = std::max(maxTreasureLevel, entry.level);
  }
  const std::u16string signature = collection.GetSignature(track.eventStartDate).value_or(u"");
  for (int32_t i = 0; i < count; ++i) {
    EventRewardsColumn* column = GetColumn();
    if (!column) break;
    columns.emplace_back(column);
    AddRow(column);
    column->Setup(free[static_cast<size_t>(i)], premium[static_cast<size_t>(i)], signature, track.eventStartDate);
    column->SetGrayedOut(i > currentColumnIndex);
    column->maxEnchantmentBonus = maxEnchantmentBonus;
    column->maxTreasureLevel = maxTreasureLevel;
    if (i < currentColumnIndex) {
      vConnections.push_back(vConnectionSolid);
    } else if (i == currentColumnIndex) {
      // The shared sprite may have been left at a later frame by an earlier walk, so it is held at
      // frame 0 until SolidifyCurrent or SolidifyFinalOne plays it.
      if (AsciiSprite* s = vConnectionActiveToSolid.get()) {
        if (AsciiAnimation* anim = s->GetComponent<AsciiAnimation>()) anim->Stop();
        s->SetFrameIndex(0);
      }
      vConnections.push_back(vConnectionActiveToSolid);
    } else {
      vConnections.push_back(vConnectionDotted);
    }
    // Links sit between columns, so there is one fewer: 5 columns get 4.
    if (i < count - 1) hConnections.push_back(i < currentColumnIndex ? hConnectionSolid : hConnectionDotted);
  }
  UpdateColumnsSpecialEventTreasureStatus();
  UpdatePadding();
  RefreshPrecompute();
  UpdatePrecompute();
  if (currentColumnIndex < 3) {
    SetScrollY(-padTop, true);
  } else {
    CentreOn(currentColumnIndex, true);
  }
}

// Setup calls this before it rebuilds the columns, which works because Waiting and Done fall to
// the default case of SetAnimState and touch no connection list.
void EventRewardsContainer::SetStartingState() {
  SetAnimState(currentColumnIndex < unlockedColumnIndex ? AnimState::Waiting : AnimState::Done);
}

void EventRewardsContainer::FlashRewardsWhite() {
  if (currentColumnIndex < 0 || currentColumnIndex >= static_cast<int32_t>(columns.size())) return;
  if (EventRewardsColumn* c = columns[static_cast<size_t>(currentColumnIndex)].get()) {
    c->FlashRewardsWhite();
    c->SetGrayedOut(false);
  }
}

// Applies the entry effects of a state once, then zeroes the tic count so that UpdateTic measures
// from this moment. It reads currentColumnIndex, so the index must be moved on before the call.
void EventRewardsContainer::SetAnimState(AnimState state) {
  const int32_t i = currentColumnIndex;
  switch (state) {
    case AnimState::SolidifyCurrent:
    case AnimState::SolidifyFinalOne:
      PlaySfx(u"pickup_bronze");
      SetConnectionAnimSafe(vConnections, i, vConnectionActiveToSolid);
      Restart(vConnectionActiveToSolid.get());
      break;
    case AnimState::ConnectToNext:
      PlaySfx(u"pickup_bronze");
      // The finished column moves to the plain solid sprite, freeing the shared active-to-solid
      // one to restart for the next column.
      SetConnectionAnimSafe(vConnections, i, vConnectionSolid);
      SetConnectionAnimSafe(hConnections, i, hConnectionDottedToSolid);
      Restart(hConnectionDottedToSolid.get());
      break;
    case AnimState::ActivateNext:
      PlaySfx(u"pickup_bronze");
      PlaySfx(u"quest_stone_jump", 0.2f);
      CentreOn(i + 1, false);
      // When the walk starts from no column, i is -1, and the clamp in SetConnectionAnimSafe would
      // turn the first link solid too early.
      if (i >= 0 && i < static_cast<int32_t>(hConnections.size())) {
        SetConnectionAnimSafe(hConnections, i, hConnectionSolid);
      }
      SetConnectionAnimSafe(vConnections, i + 1, vConnectionDottedToActive);
      Restart(vConnectionDottedToActive.get());
      break;
    default:
      break;
  }
  currentAnimState = state;
  elapsedAnimTics = 0;
}

// One step of the walk takes 22 + 23 + 22 = 67 tics after the first wait of 15, so going from
// column 1 to column 3 takes 15 + 2 * 67 = 149.
void EventRewardsContainer::UpdateTic() {
  ScrollContainer::UpdateTic();
  if (DialogButton* b = leftButton.get(); b && b->enabled()) b->UpdateTic();
  if (DialogButton* b = rightButton.get(); b && b->enabled()) b->UpdateTic();
  UpdatePadding();
  ++elapsedAnimTics;
  const int32_t count = static_cast<int32_t>(columns.size());
  switch (currentAnimState) {
    case AnimState::Waiting:
      // With no column reached there is nothing to solidify or connect from, so the walk goes
      // straight to activating column 0.
      if (elapsedAnimTics >= 15) SetAnimState(currentColumnIndex < 0 ? AnimState::ActivateNext : AnimState::SolidifyCurrent);
      break;
    case AnimState::SolidifyCurrent:
      if (elapsedAnimTics >= 22) SetAnimState(AnimState::ConnectToNext);
      break;
    case AnimState::ConnectToNext:
      if (elapsedAnimTics >= 23) SetAnimState(AnimState::ActivateNext);
      break;
    case AnimState::ActivateNext:
      if (elapsedAnimTics >= 22) {
        // The index moves first because the treasure marks, the flash and the next state all work
        // on the new column. Only the last column of the strip ends by solidifying; an earlier
        // stop goes to Done and stays active.
        ++currentColumnIndex;
        UpdateColumnsSpecialEventTreasureStatus();
        AnimState next = AnimState::SolidifyFinalOne;
        if (currentColumnIndex < unlockedColumnIndex) {
          next = AnimState::SolidifyCurrent;
        } else if (currentColumnIndex < count - 1) {
          next = AnimState::Done;
        }
        FlashRewardsWhite();
        SetAnimState(next);
      }
      break;
    case AnimState::SolidifyFinalOne:
      if (elapsedAnimTics >= 22) SetAnimState(AnimState::Done);
      break;
    default:
      break;
  }
}

void EventRewardsContainer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x0 = offsetX + PositionX;
  const int y0 = offsetY + PositionY;
  const int scroll = DisplayScrollY();
  if (currentColumnIndex >= 0) {
    // Covers a share of the remaining distance each frame: 20% at 0.05 seconds. The cap of 1 stops
    // a frame longer than 0.25 seconds from overshooting the target.
    separatorDisplayX += (separatorTargetX - separatorDisplayX) * std::min(1.0f, 4 * Utils::deltaTime());
    if (AsciiSprite* s = separator.get()) {
      s->Draw(r, x0 + static_cast<int>(std::nearbyint(separatorDisplayX)) - scroll, y0);
    }
  }
  for (size_t i = 0; i < columns.size(); ++i) {
    const int cx = x0 + 4 + DISTANCE_BETWEEN * static_cast<int>(i) - scroll;
    if (i < vConnections.size()) {
      if (AsciiSprite* s = vConnections[i].get()) s->Draw(r, cx, y0);
    }
    if (i < hConnections.size()) {
      if (AsciiSprite* s = hConnections[i].get()) s->Draw(r, cx, y0);
    }
  }
  ScrollContainer::Draw(r, offsetX, offsetY);
  const int content = totalContentLength();
  DialogButton* left = leftButton.get();
  DialogButton* right = rightButton.get();
  // Enabled state is set while drawing and read by UpdateTic, so a button takes presses according
  // to the last drawn scroll position.
  if (left) left->SetEnabled(ScrollY() > 0);
  if (right) right->SetEnabled(ScrollY() < content - GetContainerLength());
  if (left && left->enabled()) left->Draw(r, 0, y0);
  if (right && right->enabled()) right->Draw(r, r.width - right->Width, y0);
}

}  // namespace glyphrun
