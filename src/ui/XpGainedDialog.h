// The experience scroll after a run: it unrolls, shows the amount gained, fills the level bar
// from the old to the new amount, and on a new level raises the bar, shows the level with an
// effect and updates the hero's hit points; a click or a skip key closes it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/ScrollBG.h"

namespace glyphrun {

class AsciiAnimation;
class XPBar;

class XpGainedDialog : public ScrollBG {
 public:
  enum class XpDialogState : int32_t { Waiting = 0, FillingBar = 1, NoLevelUpDone = 2, LevelUp = 3, LevelUpDone = 4 };
  // With the replay stone owned, the dialog closes itself this many tics after opening.
  static constexpr int32_t AUTO_CLOSE_TICS = 55;
  static constexpr int32_t AUTO_CLOSE_TICS_AT_MAX_LEVEL = 900;

  AsciiString xpGainedLabel;
  AsciiString levelUpLabel;
  AsciiString healthGainedLabel;
  AsciiString x3_Label;
  int barPosX = 0;
  int barPosY = 0;
  int barPosXLevelUp = 0;
  int32_t waitingDuration = 20;
  int32_t levelUpDuration = 20;
  engine::Handle<XPBar> xpBar;
  engine::Handle<AsciiAnimation> vfxAnm;
  XpDialogState currentXpDialogState = XpDialogState::Waiting;
  int32_t xpDialogStateElapsedTics = 0;
  int currentBarY = 0;
  bool skipBuffered = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Starts closed; makes the bar from its template.
  void Awake() override;
  // Makes the level-up effect from its template.
  void Start() override;

  // Copies the player's level and amounts before the run's experience is added.
  void Setup_Pre();
  void Setup_Post(int32_t xpGained);
  void Show() override;
  void Hide() override;
  void SetXpDialogState(XpDialogState newState);
  [[nodiscard]] bool IsThereLevelUp() const;
  void UpdateTic() override;
  // Space, Return or keypad Enter going down buffers a skip.
  void Update() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string xpBarTemplate_;
  std::string vfxTemplate_;
};

}  // namespace glyphrun
