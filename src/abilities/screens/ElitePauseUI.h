// The elite panel of a run: the current elite section's modifier icon beside the HUD, and while
// paused a framed panel centred on the grid with the modifier's name, a header and its
// description. The panel grows and shrinks with its frame, clipped to the frame's size.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiTextBox.h"

namespace glyphrun {

class AsciiSprite;
class DialogNineSlice;
class EliteModifierBase;

class ElitePauseUI : public AsciiObject {
 public:
  static constexpr const char16_t* HEADER_TEXT_ID = u"tid_elite_desc_header";

  int iconOffsetX = -9;
  int iconOffsetY = -3;
  // The frame; its state is the panel's (Disabled hidden, In opening, Idle open, Out closing).
  engine::Handle<DialogNineSlice> textBackground;
  AsciiTextBox textBox;
  bool hasModifier = false;
  engine::Handle<AsciiSprite> icon;
  AsciiRenderProcedural::Clip myClip;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Finds the frame and hides it.
  void Awake() override;

  // Shows a modifier's icon and texts; nothing for none.
  void Setup(const EliteModifierBase* modifier);
  // Forgets the modifier and hides the panel at once.
  void Clear();
  // Opens the panel when a modifier is set up.
  void SetPaused();
  // Starts closing the panel when it is opening or open.
  void SetPlaying();

  void UpdateTic() override;
  // The icon at the offset; the panel centred on the grid whatever the offset.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string textBackgroundPath_;
};

}  // namespace glyphrun
