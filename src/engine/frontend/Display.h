// A front end shows the grid and feeds input: a window, a terminal or nothing (headless).
// Each frame the app polls it, runs the engine frame, then presents what the grid uploaded.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/frontend/Mesh.h"

namespace engine {

// One piece of Unicode text over a grid cell, drawn after the grid (the Unicode overlay).
// The base character is centred on its cell; each mark is centred on the cell's right
// edge, so a mark without advance falls back over the base as its font draws it.
struct OverlayText {
  int column = 0;
  int row = 0;
  std::u16string text;  // a base character and its combining marks
  Color color{1, 1, 1, 1};
  bool bold = false;
  float fontSize = 1.4f;  // font size in pixels per pixel of cell width
};

// What the grid uploaded this frame, in the terms the front ends draw.
struct FrameView {
  const Mesh* mesh = nullptr;
  std::string material;        // asset path of the glyph atlas
  Vector3 gridPosition;        // world position of the grid's top-left corner (y up)
  Vector3 gridScale{1, 1, 1};  // world units per cell
  int columns = 0;
  int rows = 0;
  float pixelsPerUnit = 1;  // from the camera
  Vector3 cameraPosition;
  // The camera's local rotation: a screen shake tilts it about x and y.
  Quaternion cameraRotation;
  const std::vector<OverlayText>* overlay = nullptr;
  // The character each glyph stands for, for front ends that print text.
  const std::array<char16_t, 256>* glyphChars = nullptr;

  // Pixel (x from the left, y from the top) of a grid-local point (cells, y down).
  [[nodiscard]] Vector2 CellToPixel(float column, float row, int screenWidth, int screenHeight) const;
  // Whole pixels (x right, y down) the tilt moves the grid by: the camera stands
  // TILT_DISTANCE_CELLS cell heights in front of it, so a tilt of a degrees about y moves
  // the grid sideways by that distance times sin(a).
  static constexpr float TILT_DISTANCE_CELLS = 3;
  [[nodiscard]] Vector2 TiltOffset(float cellHeightPixels) const;
  // Glyph number, foreground and background of cell (x, y) as uploaded.
  [[nodiscard]] int GlyphAt(int x, int y) const;
  [[nodiscard]] Color ForegroundAt(int x, int y) const;
  [[nodiscard]] Color BackgroundAt(int x, int y) const;
};

class Display {
 public:
  virtual ~Display() = default;
  // False when this front end cannot run here (no display, no terminal); the reason is logged.
  [[nodiscard]] virtual bool Open() = 0;
  // Reads the platform's events into Input, Screen and Application for the coming frame.
  virtual void PollEvents() = 0;
  virtual void Present(const FrameView& view) = 0;
  // Frame time for the coming frame; < 0 means real time measured by the app.
  [[nodiscard]] virtual float FixedFrameTime() const { return -1; }
  // False when Present leaves the mesh unread (it is read at Finish).
  [[nodiscard]] virtual bool ReadsMeshEveryFrame() const { return true; }
  // Called once when the app stops, before Close: dumps and screenshots.
  virtual void Finish(const FrameView& /*view*/) {}
  virtual void Close() {}
};

}  // namespace engine
