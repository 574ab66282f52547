// Every clickable control: a panel with a caption, an optional sprite and a count badge. While
// drawn it claims its cells (plus click padding) with a priority that grows toward its middle;
// each tic it asks whether the cell under the pointer is its own and runs a small press state
// machine: OnDown when a press starts, OnOver when dragged across, OnUp on a release over it,
// OnPressed (or OnSecondaryPressed) when a press that began on it is released over it. A key
// or a bound input action presses it too while it is being ticked.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/KeyCode.h"
#include "engine/Math.h"
#include "render/grid/AsciiString.h"
#include "render/grid/ICellInteractable.h"
#include "render/input/Binding.h"
#include "ui/AsciiBadge.h"
#include "ui/DialogNineSlice.h"
#include "ui/INavigatable.h"

namespace glyphrun {

class AsciiSprite;

class DialogButton : public DialogNineSlice, public ICellInteractable, public INavigatable {
 public:
  using ButtonEvent = engine::Event<DialogButton*>;

  AsciiString label;
  int touchDownDelay = 0;
  int clickPaddingTop = 0;
  int clickPaddingBottom = 0;
  int clickPaddingLeft = 0;
  int clickPaddingRight = 0;
  bool highlightPadding = true;
  engine::Color highlightColor{1, 1, 1, 1};
  bool highlightRainbow = false;
  std::u16string pressedSfxId = u"click";
  bool rightClickSupported = false;
  ButtonEvent OnDown;
  ButtonEvent OnOver;
  ButtonEvent OnUp;
  ButtonEvent OnPressed;
  ButtonEvent OnSecondaryPressed;
  AsciiBadge badge;
  int clickPriorityBonus = 0;
  engine::Color defaultEdgeColor{1, 1, 1, 1};
  engine::Handle<AsciiSprite> mySprite;
  int isUpdating = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  // The first frame: the sprite, the touch delay, and the scroll containers' drag event.
  void Start() override;
  // Keys, once per frame. After the state machine's own frame (it runs in LateUpdate too and
  // was made first), so a key that changes the state is not read again in the same frame.
  void LateUpdate() override;
  void OnDisable() override;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void DrawHighlight(AsciiRenderProcedural& r, int x, int y);

  [[nodiscard]] int GetCenterX() const override { return lastDrawX() + Width / 2; }
  [[nodiscard]] int GetCenterY() const override { return lastDrawY() + Height / 2; }
  [[nodiscard]] bool IsMouseInside() const;

  [[nodiscard]] bool HasFocus() const { return hasFocus_; }
  void SetHasFocus(bool value) { hasFocus_ = value; }
  [[nodiscard]] bool activated() const { return activated_; }
  void SetActivated(bool value) { activated_ = value; }
  [[nodiscard]] bool activatedSecondary() const { return activatedSecondary_; }
  void SetActivatedSecondary(bool value) { activatedSecondary_ = value; }
  [[nodiscard]] bool isDisabledState() const { return isDisabled_; }
  // True halves the frame colour (kept in defaultEdgeColor); false restores it.
  void SetDisabledState(bool value);
  [[nodiscard]] engine::KeyCode keyCode() const { return keyCode_; }
  void SetKeyCode(engine::KeyCode key) { keyCode_ = key; }
  [[nodiscard]] Binding::Action action() const { return action_; }
  void SetAction(Binding::Action action) { action_ = action; }
  [[nodiscard]] int lastDrawnX() const { return lastDrawnX_; }
  [[nodiscard]] int lastDrawnY() const { return lastDrawnY_; }
  [[nodiscard]] int touchDownDelayRemaining() const { return touchDownDelayRemaining_; }

  void ClearOnPressed() { OnPressed.Clear(); }
  virtual void FireOnDown() { OnDown.Raise(this); }
  virtual void FireOnOver() { OnOver.Raise(this); }
  virtual void FireOnUp() { OnUp.Raise(this); }
  virtual void FireOnPressed();
  virtual void FireOnSecondaryPressed();

  void InitSprite();
  // The script layer's reset: 18 by 5 at (0, 0), "Label", grey frame, the "confirm" sound.
  void ResetButton();

 protected:
  // Back to idle without pressing.
  void Cancel();

 private:
  void ClaimCells(AsciiRenderProcedural& r, int x, int y);

  bool hasFocus_ = true;
  bool activated_ = false;
  bool activatedSecondary_ = false;
  bool isDisabled_ = false;
  engine::KeyCode keyCode_ = engine::KeyCode::None;
  Binding::Action action_ = Binding::Action::None;
  int lastDrawnX_ = 0;
  int lastDrawnY_ = 0;
  int touchDownDelayRemaining_ = -1;
};

}  // namespace glyphrun
