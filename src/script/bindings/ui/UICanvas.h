// A script-built canvas: up to 100 by 27 cells that scripts paint one by one, with colour grids
// that grow on demand and a blend mode for how the cells meet the grid below.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "script/bindings/ui/UIControl.h"

namespace glyphrun {

// Holds a grid of symbols and two of colours that share the same x, y addressing, with script
// functions layered over plain C++ setters. The grids keep their contents independently of the
// control's Width and Height, which only limit drawing. A blend mode and two rainbow flags apply
// to the canvas as a whole.
class UICanvas : public UIControl {
 public:
  // Opaque replaces the colours below; the others combine with them channel by channel, with the
  // canvas colour as the right-hand operand.
  enum class BlendMode : int32_t { Opaque = 0, Multiply = 1, Divide = 2, Add = 3, Subtract = 4 };

  static constexpr int MAX_WIDTH = 100;
  static constexpr int MAX_HEIGHT = 27;
  // The code of "#", which doubles as the empty cell: Draw never writes it as a glyph.
  static constexpr int DEFAULT_SYMBOL = 35;
  static constexpr engine::Color DEFAULT_FG{1, 1, 1, 1};
  static constexpr engine::Color DEFAULT_BG{0, 0, 0, 1};

  using SymbolColumn = std::array<int, MAX_HEIGHT>;
  using ColorColumn = std::array<engine::Color, MAX_HEIGHT>;

  // Indexed by column and then row, symbolGrid[x][y]. ResetControl brings it to MAX_WIDTH columns.
  std::vector<SymbolColumn> symbolGrid;
  // May hold fewer columns than symbolGrid, so a reader must check the size and fall back to the
  // default colour, as Draw does.
  std::vector<ColorColumn> fgColorGrid;
  std::vector<ColorColumn> bgColorGrid;
  bool isFgRainbow = false;
  bool isBgRainbow = false;
  BlendMode blendMode = BlendMode::Opaque;

  void ResetControl() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // "#" outside the grid.
  [[nodiscard]] int GetSymbol(int x, int y) const;
  void SetSymbol(int x, int y, int symbol);
  void SetSymbol(int symbol);
  void SetForegroundColor(int x, int y, const engine::Color& color);
  void SetForegroundColor(const engine::Color& color);
  void SetBackgroundColor(int x, int y, const engine::Color& color);
  void SetBackgroundColor(const engine::Color& color);
  [[nodiscard]] static engine::Color DivideColors(const engine::Color& c1, const engine::Color& c2);

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  static void Grow(std::vector<ColorColumn>& grid, int x, const engine::Color& fill);
  Runeweave::Value GetFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value SetFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value SetFGFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value SetBGFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetBlend();
  void SetBlend(const Runeweave::Value& v);
};

template <>
struct EnumNames<UICanvas::BlendMode> {
  using E = UICanvas::BlendMode;
  // These names are what scripts read and write through blend.
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Opaque, u"Opaque"}, {E::Multiply, u"Multiply"}, {E::Divide, u"Divide"}, {E::Add, u"Add"},
      {E::Subtract, u"Subtract"}};
};

}  // namespace glyphrun
