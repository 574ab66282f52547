// For the terminal front end's tests: a terminal screen that applies cursor moves, clears
// and printed characters (wide ones over two columns, as terminals do) and skips colours
// and other sequences; and a grid of 12 x 24 pixel cells centred on the screen as the game
// centres its grid.
#pragma once

#include <array>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "engine/Text.h"
#include "engine/frontend/Display.h"

namespace engine {

class FakeTerminal {
 public:
  FakeTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), cells_(static_cast<size_t>(rows), std::u32string(columns, U' ')) {}

  void Apply(const std::string& bytes) {
    const std::u16string text = Utf8ToUtf16(bytes);
    size_t i = 0;
    while (i < text.size()) {
      const char32_t c = NextCodePoint(text, i);
      if (c != 0x1b) {
        Print(c);
        continue;
      }
      if (i < text.size() && text[i] == u'[') {
        std::string params;
        for (++i; i < text.size() && (text[i] < 0x40 || text[i] > 0x7e); ++i)
          params += static_cast<char>(text[i]);
        if (i < text.size()) Csi(params, static_cast<char>(text[i++]));
      } else if (i < text.size() && text[i] == u']') {
        while (i < text.size() && text[i] != 0x07) ++i;
        ++i;
      } else {
        ++i;
      }
    }
  }

  // Row y as shown: a wide character once, its right half left out.
  [[nodiscard]] std::u32string Row(int y) const {
    std::u32string out;
    for (char32_t c : cells_[static_cast<size_t>(y)]) {
      if (c != RIGHT_HALF) out += c;
    }
    return out;
  }
  // The column and row where c is shown, or -1, -1.
  [[nodiscard]] std::pair<int, int> Find(char32_t c) const {
    for (int y = 0; y < rows_; ++y) {
      const size_t x = cells_[static_cast<size_t>(y)].find(c);
      if (x != std::u32string::npos) return {static_cast<int>(x), y};
    }
    return {-1, -1};
  }

 private:
  static constexpr char32_t RIGHT_HALF = 0;

  void Csi(const std::string& params, char final) {
    if (final == 'H') {
      const size_t semi = params.find(';');
      y_ = semi == std::string::npos ? 0 : std::stoi(params.substr(0, semi)) - 1;
      x_ = semi == std::string::npos ? 0 : std::stoi(params.substr(semi + 1)) - 1;
    } else if (final == 'J') {
      for (auto& row : cells_) row.assign(static_cast<size_t>(columns_), U' ');
    }
  }

  // Overwriting either half of a wide character blanks the other, as terminals do.
  void Blank(std::u32string& row, size_t x) {
    if (row[x] == RIGHT_HALF && x > 0) row[x - 1] = U' ';
    if (x + 1 < row.size() && row[x + 1] == RIGHT_HALF) row[x + 1] = U' ';
    row[x] = U' ';
  }

  void Print(char32_t c) {
    const int w = ::wcwidth(static_cast<wchar_t>(c));
    if (w <= 0 || y_ < 0 || y_ >= rows_ || x_ < 0 || x_ + w > columns_) return;
    std::u32string& row = cells_[static_cast<size_t>(y_)];
    const auto x = static_cast<size_t>(x_);
    Blank(row, x);
    if (w == 2) Blank(row, x + 1);
    row[x] = c;
    if (w == 2) row[x + 1] = RIGHT_HALF;
    x_ += w;
  }

  int columns_;
  int rows_;
  std::vector<std::u32string> cells_;
  int x_ = 0;
  int y_ = 0;
};

class TestGrid {
 public:
  TestGrid(int columns, int rows) : columns_(columns), rows_(rows) {
    const auto vertices = static_cast<size_t>(4 * columns * rows);
    mesh_.uv.resize(vertices);
    mesh_.colors.assign(vertices, Color(1, 1, 1, 1));
    mesh_.tangents.assign(vertices, Vector4(0, 0, 0, 1));
    for (int g = 0; g < 256; ++g) chars_[static_cast<size_t>(g)] = static_cast<char16_t>(g < 32 ? u'?' : g);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) Set(x, y, ' ');
    }
  }
  // Glyph g as the grid uploads it: atlas column g % 16, row g / 16.
  void Set(int x, int y, int g) {
    mesh_.uv[static_cast<size_t>(4 * (y * columns_ + x))] =
        Vector2(static_cast<float>(g % 16) / 16, static_cast<float>(16 - g / 16) / 16);
  }
  // Half a world unit by one per cell, 24 pixels a unit; cameraX moves the camera in units.
  [[nodiscard]] FrameView View(const std::vector<OverlayText>* overlay = nullptr, float cameraX = 0) const {
    FrameView v;
    v.mesh = &mesh_;
    v.columns = columns_;
    v.rows = rows_;
    v.gridScale = Vector3(0.5f, 1, 1);
    v.gridPosition = Vector3(-0.25f * static_cast<float>(columns_), 0.5f * static_cast<float>(rows_), 0);
    v.pixelsPerUnit = 24;
    v.cameraPosition = Vector3(cameraX, 0, 0);
    v.glyphChars = &chars_;
    v.overlay = overlay;
    return v;
  }

 private:
  int columns_;
  int rows_;
  Mesh mesh_;
  std::array<char16_t, 256> chars_{};
};

}  // namespace engine
