// The glyph picker: the 256 glyphs of the font as a grid of buttons, 8 rows of 32, chosen by
// pointer or by direction keys that move at once, after 0.25 s held, then every 0.07 s.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiGlyphPicker : public DialogNineSlice {
 public:
  static constexpr float INITIAL_DELAY = 0.25f;
  static constexpr float REPEAT_DELAY = 0.07f;
  static constexpr int COLUMNS = 32;
  static constexpr int ROWS = 8;

  int glyphGridX = 0;
  int glyphGridY = 0;
  engine::Handle<DialogButton> okButton;
  engine::Handle<DialogButton> cancelButton;
  engine::Handle<DialogButton> glyphButtonPrototype;
  std::vector<engine::Handle<DialogButton>> glyphButtons;
  engine::Handle<DialogNineSlice> selection;
  int previousGlyph = 0;
  // Up, down, left, right.
  std::array<bool, 4> directionPressed{};
  std::array<bool, 4> directionInFastMode{};
  std::array<float, 4> directionStartTime{};
  std::array<float, 4> directionLastTime{};

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The direction keys, once per frame.
  void Update() override;

  [[nodiscard]] int currentGlyph() const { return currentGlyph_; }
  void SetCurrentGlyph(int glyph) { currentGlyph_ = glyph; }
  void SetStartingGlyph(int glyph);
  void Show() override;
  // One step of the selection, wrapping at the grid's edges.
  void MoveSelection(int dx, int dy);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void BuildGrid();
  // The keys of one frame at game time now.
  void Steer(float now);

  int currentGlyph_ = 0;
  std::string paths_[4];
};

}  // namespace glyphrun
