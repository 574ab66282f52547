// The reward track screen over the quest board: the two tracks side by side as a strip of
// columns, a countdown to the event's end, a title and an explanation; pressing a reward opens
// the item details dialog.
#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiString.h"
#include "render/grid/AsciiTextBox.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class BaseEventController2;
class CountdownClockUI;
class DialogButton;
class EventRewardsContainer;
class ItemDetailsDialog;
namespace Data {
struct EventRewardCollection;
}

class EventRewardsScreen : public DialogNineSlice {
 public:
  enum class RewardScreenState : int32_t { Idle = 0, ItemDetails = 1 };

  engine::Handle<CountdownClockUI> clock;
  engine::Handle<DialogButton> closeButton;
  AsciiString title;
  AsciiTextBox description;
  engine::Handle<EventRewardsContainer> rewardsContainer;
  AsciiRenderProcedural::Clip myClip;
  RewardScreenState currentRewardScreenState = RewardScreenState::Idle;
  BaseEventController2* eventController = nullptr;
  // The item screen's dialog when unset (tests set their own).
  engine::Handle<ItemDetailsDialog> itemDetailsDialog;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The Escape key, once per frame.
  void Update() override;

  void SetEventEndDate(const engine::DateTime& end);
  void Show(const Data::EventRewardCollection& rewardCollection, BaseEventController2* controller);
  void Hide() override { SetState(State::Out); }

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  [[nodiscard]] ItemDetailsDialog* Details();
  std::string clockPath_, closePath_, containerPath_;
};

}  // namespace glyphrun
