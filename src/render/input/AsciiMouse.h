// The pointer on the grid: the cell under it and which half, presses and releases of two
// buttons and the wheel's turns caught every frame and handed to exactly one tic, held times,
// drags in cells and pixels, the hide timer and the hand drawn over hyperlinks.
#pragma once

#include <array>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiMouse : public engine::Component, public IAsciiObject {
 public:
  // Set when the component is created; the grid cells and widgets read it.
  static inline AsciiMouse* singleton = nullptr;

  // Four rows each; "#" leaves the cell as it is.
  static constexpr std::array<std::u16string_view, 4> hyperlinkHand{u"#||", u"_||..,", u"\\`   |",
                                                                    u"#\\___/"};
  static constexpr std::array<std::u16string_view, 4> hyperlinkHandDown{u"#,,", u"_||..,", u"\\`   |",
                                                                        u"#\\___/"};

  int x = 5;
  int y = 5;
  bool subCellIsCursorLeft = false;
  bool subCellIsCursorRight = false;
  bool subCellIsCursorTop = false;
  bool subCellIsCursorBottom = false;

  bool down0 = false;
  bool up0 = false;
  bool isDown0 = false;
  bool isDragging0 = false;
  bool down1 = false;
  bool up1 = false;
  bool isDown1 = false;
  float down0Duration = 0;
  float down1Duration = 0;
  // Wheel notches caught since the last tic, positive away from the user (up). The first
  // list under the pointer that scrolls by them sets it to 0.
  float wheelY = 0;

  int dragBeginX = 0;
  int dragBeginY = 0;
  int dragX = 0;
  int dragY = 0;
  int dragAccumulatedX = 0;
  int dragAccumulatedY = 0;
  int mouseDragBeginX = 0;
  int mouseDragBeginY = 0;
  int mouseDragX = 0;
  int mouseDragY = 0;
  int mouseDragAccumulatedX = 0;
  int mouseDragAccumulatedY = 0;

  void Awake() override;
  void OnDestroy() override;
  // Catches this frame's input once a draw has supplied the renderer.
  void Update() override;

  // Hands the caught presses and releases to this tic; the main loop calls it once per tic.
  void UpdateTic() override;
  // Remembers the renderer; draws the hand at the pointer cell while over a hyperlink.
  // The offsets are not used: the pointer cell is already a grid position.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Forgets button 0's state, every caught press and release and the wheel; button 1 keeps
  // its state.
  void Clear();

  [[nodiscard]] bool IsHidden() const;
  // Hidden until the pointer next moves or is pressed.
  void Hide();

  // Pixels from the left and from the bottom edge, rounded halves to even.
  [[nodiscard]] int GetMouseX() const;
  [[nodiscard]] int GetMouseY() const;
  // Unrounded: the first touch when any touch is present, else the mouse.
  [[nodiscard]] float f_getMouseX() const;
  [[nodiscard]] float f_getMouseY() const;

  [[nodiscard]] bool isTouch() const { return isTouch_; }
  // Desktop platforms draw a cursor of their own.
  [[nodiscard]] static constexpr bool isDrawingOnCurrentPlatform() { return true; }
  [[nodiscard]] bool isOverHyperlink() const { return isOverHyperlink_; }

 private:
  void CatchButton(int button, bool& down, bool& up) const;

  engine::Handle<AsciiRenderProcedural> renderer_;
  bool isTouch_ = false;
  bool isOverHyperlink_ = false;
  bool down0Buffered_ = false;
  bool up0Buffered_ = false;
  bool down1Buffered_ = false;
  bool up1Buffered_ = false;
  float wheelYBuffered_ = 0;
  float down0Timestamp_ = 0;
  float down1Timestamp_ = 0;
  int lastX_ = 0;
  int lastY_ = 0;
  int lastDragX_ = 0;
  int lastDragY_ = 0;
  int lastMouseDragX_ = 0;
  int lastMouseDragY_ = 0;
  float lastHyperlinkCheckTime_ = 0;
  bool firstTime_ = true;
  float lastMouseX_ = 0;
  float lastMouseY_ = 0;
  float hideCursorTime_ = -1;
};

}  // namespace glyphrun
