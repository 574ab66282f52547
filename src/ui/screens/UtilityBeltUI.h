// The loadout strip on the grid's right edge: an open/close button over a column of buttons for
// loadouts 1 to 6 with their items' icons and a frame at the selected one. It slides in real
// time and shadows the column left of it; screens sharing the edge move left by displayedWidth.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;

class UtilityBeltUI : public AsciiObject, public engine::Singleton<UtilityBeltUI> {
 public:
  static constexpr int BUTTON_COUNT = 6;
  static constexpr float LERP_SPEED = 10;

  [[nodiscard]] static UtilityBeltUI* singleton() { return instance(); }

  engine::Handle<AsciiSprite> backgroundStrip;
  engine::Handle<AsciiSprite> selectionFrame;
  engine::Handle<AsciiSprite> questionMark;
  engine::Handle<DialogButton> openCloseButton;
  engine::Handle<DialogButton> loadoutButtonPrototype;
  int32_t displayedWidth = 0;
  std::array<engine::Handle<DialogButton>, BUTTON_COUNT> loadoutButtons;
  bool currentState = false;
  float f_offsetX = 0;
  float f_targetX = 0;
  AsciiRenderProcedural::Clip clip;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void Show() { SetState(true); }
  void Hide() { SetState(false); }
  void SetState(bool newState);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void HandleLoadoutButton(DialogButton* button);

  std::string backgroundPath_, framePath_, questionPath_, openClosePath_, prototypePath_;
  bool started_ = false;
};

}  // namespace glyphrun
