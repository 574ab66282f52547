// The main menu's card of the running offline run: the location, treasures found of the
// total, and the time left (or that the run is complete); with an unused hourglass and more
// than three minutes left, a button offers to skip a day after a confirmation.
#pragma once

#include <optional>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "game/quests/OfflineFarmController.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class TwoChoiceDialog;

class OfflineFarmMainMenuCard : public DialogNineSlice {
 public:
  engine::Handle<AsciiSprite> ouroborosIcon;
  AsciiString locationName;
  AsciiString treasureHeader;
  AsciiString treasureCounter;
  AsciiString timeRemaining;
  engine::Handle<DialogButton> hourglassButton;
  engine::Handle<TwoChoiceDialog> hourglassConfirm;
  engine::Event<> OnHourglassActivated;
  std::optional<OfflineFarmController::OfflineRunSummary> runSummary;
  bool shouldDisplayHourglassConfirm = false;
  bool activateHourglass = false;
  double lastElapsedSeconds = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void Show(const OfflineFarmController::OfflineRunSummary& runInfo);
  void Hide() override { SetState(State::Disabled); }
  [[nodiscard]] bool ShouldShowHourglassButton() const;
  void UpdateTimeRemaining();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Centred texts of either parity share one middle.
  static void DrawString(AsciiString& s, AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  void HandleHourglassPressed();
  std::string iconPath_, hourglassPath_, confirmPath_;
};

}  // namespace glyphrun
