// The dialog that lists what a finished offline run brought: treasures by kind, the resources,
// Ki and seasonal currency gained, and the resources spent. Lines with nothing to show are
// left out and the dialog shrinks around its middle.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "game/quests/OfflineFarmController.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class MultiTreasureCountsUI;

class OfflineFarmRewards : public DialogNineSlice {
 public:
  engine::Handle<AsciiSprite> titleBG;
  AsciiString title;
  AsciiString treasuresHeader;
  engine::Handle<MultiTreasureCountsUI> treasuresUI;
  AsciiString resourcesHeader;
  AsciiString resourcesValues;
  AsciiString resSpentHeader;
  AsciiString resSpentValues;
  engine::Handle<DialogButton> okButton;
  int initialPosY = 0;
  int initialHeight = 0;
  bool drawResourcesGained = false;
  bool drawResourcesSpent = false;
  // The record last set up.
  OfflineFarmController::RewardsInfo rewardsInfo;

  OfflineFarmRewards() { SetCurrentState(State::Disabled); }
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void Setup(const OfflineFarmController::RewardsInfo& info);
  void Show() override;
  void Hide() override { SetState(State::Out); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void RecordInitialLayout();
  bool layoutRecorded_ = false;
  std::string titleBGPath_, treasuresPath_, okPath_;
};

}  // namespace glyphrun
