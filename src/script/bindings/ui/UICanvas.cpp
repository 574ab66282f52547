// Script-built canvases: the cell grids, their script members and the blended draw.
#include "script/bindings/ui/UICanvas.h"

#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiString.h"
#include "render/grid/GlyphMap.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/UiValues.h"
#include "script/types/DataTypes.h"

namespace glyphrun {

using Runeweave::Value;
using Runeweave::ValueList;

// Keeps a canvas as three column-first grids (symbols, foreground, background), lets scripts paint
// them and blends them into the render grid. ResetControl gives the symbol grid its full width up
// front, while the colour grids gain columns only when a colour is set. The script functions check
// their arguments and then go through the public setters. Draw reads the grids, uses the default
// colours for columns that do not exist yet, and combines the result with what is already in the
// target cells.
void UICanvas::ResetControl() {
  UIControl::ResetControl();
  // Reused grids are refilled in place and never shrink.
  for (auto& column : symbolGrid) column.fill(DEFAULT_SYMBOL);
  for (auto& column : fgColorGrid) column.fill(DEFAULT_FG);
  for (auto& column : bgColorGrid) column.fill(DEFAULT_BG);
  // On first use the grid is empty and gets 100 columns; on a later reset it already has them and
  // the loop does nothing. The bounds checks of GetSymbol and SetSymbol use this size.
  while (static_cast<int>(symbolGrid.size()) < MAX_WIDTH) {
    SymbolColumn column;
    column.fill(DEFAULT_SYMBOL);
    symbolGrid.push_back(column);
  }
  blendMode = BlendMode::Opaque;
}

int UICanvas::GetSymbol(int x, int y) const {
  if (x < 0 || y < 0 || x >= static_cast<int>(symbolGrid.size()) || y >= MAX_HEIGHT) return DEFAULT_SYMBOL;
  return symbolGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// Cells outside the grid are ignored without an error, so callers that want one must check first,
// as SetFn does.
void UICanvas::SetSymbol(int x, int y, int symbol) {
  if (x < 0 || y < 0 || x >= static_cast<int>(symbolGrid.size()) || y >= MAX_HEIGHT) return;
  symbolGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = symbol;
}

void UICanvas::SetSymbol(int symbol) {
  for (auto& column : symbolGrid) column.fill(symbol);
}

// Adds columns until x is a valid index: an empty grid and x = 4 give five columns, 0 to 4. The
// fill has to be the default that Draw uses for absent columns, or cells nobody painted would
// change colour when the grid grows.
void UICanvas::Grow(std::vector<ColorColumn>& grid, int x, const engine::Color& fill) {
  while (static_cast<int>(grid.size()) <= x) {
    ColorColumn column;
    column.fill(fill);
    grid.push_back(column);
  }
}

void UICanvas::SetForegroundColor(int x, int y, const engine::Color& color) {
  // Tested against MAX_WIDTH and not the current size, because the column may not exist until Grow
  // has run.
  if (x < 0 || y < 0 || x >= MAX_WIDTH || y >= MAX_HEIGHT) return;
  Grow(fgColorGrid, x, DEFAULT_FG);
  fgColorGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = color;
}

void UICanvas::SetForegroundColor(const engine::Color& color) {
  // Grown to full width first; otherwise columns added later would get the default and not this
  // colour.
  Grow(fgColorGrid, MAX_WIDTH - 1, DEFAULT_FG);
  for (auto& column : fgColorGrid) column.fill(color);
}

void UICanvas::SetBackgroundColor(int x, int y, const engine::Color& color) {
  if (x < 0 || y < 0 || x >= MAX_WIDTH || y >= MAX_HEIGHT) return;
  Grow(bgColorGrid, x, DEFAULT_BG);
  bgColorGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = color;
}

void UICanvas::SetBackgroundColor(const engine::Color& color) {
  Grow(bgColorGrid, MAX_WIDTH - 1, DEFAULT_BG);
  for (auto& column : bgColorGrid) column.fill(color);
}

// Divides channel by channel, so 0.2 over 0.5 gives 0.4. Alpha is set to 1 and not divided.
engine::Color UICanvas::DivideColors(const engine::Color& c1, const engine::Color& c2) {
  return {c1.r / c2.r, c1.g / c2.g, c1.b / c2.b, 1};
}

namespace {

// Keeps the brightness of the painted colour and takes the hue from the rainbow. The weights add
// up to 1, so white gives the full rainbow colour, pure red 0.299 of it and black none.
engine::Color Rainbowed(const engine::Color& c, int index, int width) {
  const float luminance = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return AsciiString::GetRainbowColor(index, width) * luminance;
}

}  // namespace

void UICanvas::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!IsVisibleInHierarchy()) return;
  // Width and Height limit only what is drawn; cells beyond them keep their content and show again
  // when the control grows. A width of 120 still draws 100 columns.
  const int columns = std::min(static_cast<int>(symbolGrid.size()), Width);
  const int rows = std::min(MAX_HEIGHT, Height);
  const int transparent = DEFAULT_SYMBOL;
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      const int s = symbolGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      // In Opaque mode a cell with the default symbol is left out entirely, colours included. The
      // other modes go on, because such a cell still tints what lies beneath.
      if (blendMode == BlendMode::Opaque && s == transparent) continue;
      engine::Color fg = x < static_cast<int>(fgColorGrid.size())
                             ? fgColorGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                             : DEFAULT_FG;
      engine::Color bg = x < static_cast<int>(bgColorGrid.size())
                             ? bgColorGrid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]
                             : DEFAULT_BG;
      // The index x + y gives cells on the same diagonal the same rainbow step.
      if (isFgRainbow) fg = Rainbowed(fg, x + y, Width);
      if (isBgRainbow) bg = Rainbowed(bg, x + y, Width);
      const int cx = offsetX + PositionX + x;
      const int cy = offsetY + PositionY + y;
      if (r.IsClipped(cx, cy)) continue;
      AsciiCellProcedural* cell = r.GetCell(cx, cy);
      if (!cell) continue;
      // All modes but Opaque read the cell's present colours, so the result depends on what was
      // drawn there before this canvas.
      switch (blendMode) {
        case BlendMode::Opaque:
          cell->foregroundColor = fg;
          cell->backgroundColor = bg;
          break;
        case BlendMode::Multiply:
          cell->foregroundColor = cell->foregroundColor * fg;
          cell->backgroundColor = cell->backgroundColor * bg;
          break;
        case BlendMode::Divide:
          cell->foregroundColor = DivideColors(cell->foregroundColor, fg);
          cell->backgroundColor = DivideColors(cell->backgroundColor, bg);
          break;
        case BlendMode::Add:
          cell->foregroundColor = cell->foregroundColor + fg;
          cell->backgroundColor = cell->backgroundColor + bg;
          break;
        case BlendMode::Subtract:
          cell->foregroundColor = cell->foregroundColor - fg;
          cell->backgroundColor = cell->backgroundColor - bg;
          break;
      }
      // The default symbol leaves the glyph below in place, so a blended canvas can recolour text
      // without erasing it. When a symbol is written, unicodeValue is cleared so that no earlier
      // value stays beside it.
      if (s != transparent) cell->SetValue(s), cell->unicodeValue = 0;
    }
  }
}

namespace {

bool IsCell(const ValueList& args, std::size_t i) {
  return ScriptArgs::IsInt(args, i) && ScriptArgs::IsInt(args, i + 1);
}

bool InGrid(int x, int y) {
  return x >= 0 && y >= 0 && x < UICanvas::MAX_WIDTH && y < UICanvas::MAX_HEIGHT;
}

// The first character of a non-empty text, mapped to its glyph.
bool Symbol(const ValueList& args, std::size_t i, int& symbol) {
  // Only the first character counts, so "ab" paints a. The output is written only on success.
  if (!ScriptArgs::IsString(args, i) || args[i].AsString().empty()) return false;
  symbol = SpecialSymbols::Map(args[i].AsString()[0]);
  return true;
}

}  // namespace

Value UICanvas::GetFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  // Coordinates outside the grid are not an error here: GetSymbol answers with the default symbol.
  // The accesses below rely on Fail not returning.
  if (args.size() != 2 || !IsCell(args, 0)) ScriptArgs::Fail(u"Invalid parameters canvas.Get()");
  return Value(std::u16string(1, SpecialSymbols::ReverseMap(GetSymbol(args[0].AsInt(), args[1].AsInt()))));
}

Value UICanvas::SetFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  constexpr std::u16string_view error = u"Invalid parameters canvas.Set()";
  int symbol = 0;
  // A single argument fills the whole canvas with that symbol and leaves the colours alone.
  if (args.size() == 1) {
    if (!Symbol(args, 0, symbol)) ScriptArgs::Fail(error);
    SetSymbol(symbol);
    return Value();
  }
  // The longer forms are (x, y, symbol), (x, y, foreground, symbol) and (x, y, foreground,
  // background, symbol). The symbol is always last, so its index is size - 1.
  if (args.size() < 3 || args.size() > 5 || !IsCell(args, 0)) ScriptArgs::Fail(error);
  const int x = args[0].AsInt();
  const int y = args[1].AsInt();
  if (!InGrid(x, y) || !Symbol(args, args.size() - 1, symbol)) ScriptArgs::Fail(error);
  // Checks the colour arguments between the coordinates and the symbol: none for three arguments,
  // index 2 for four, 2 and 3 for five. This is done before the first write, so a wrong argument
  // type leaves the cell unpainted.
  for (std::size_t i = 2; i + 1 < args.size(); ++i) {
    if (!ScriptArgs::IsString(args, i)) ScriptArgs::Fail(error);
  }
  if (args.size() >= 4) {
    const std::u16string fg(args[2].AsString());
    // The flag belongs to the whole canvas, not to the cell: Draw applies it to all foreground
    // colours, and the latest colour text decides it.
    isFgRainbow = UiValues::IsRainbowText(fg);
    SetForegroundColor(x, y, Utils::ConvertColor(fg));
  }
  if (args.size() == 5) {
    const std::u16string bg(args[3].AsString());
    isBgRainbow = UiValues::IsRainbowText(bg);
    SetBackgroundColor(x, y, Utils::ConvertColor(bg));
  }
  SetSymbol(x, y, symbol);
  return Value();
}

namespace {

// (colour) or (x, y, colour); the rainbow flag follows the colour text.
template <class One, class All>
void Paint(ValueList& args, std::u16string_view error, bool& rainbow, One one, All all) {
  // The number of arguments picks the action: one text goes to all, two integers and a text go to
  // one. Coordinates outside the grid do not fail here; the colour setters drop them.
  if (args.size() == 1 && ScriptArgs::IsString(args, 0)) {
    const std::u16string text(args[0].AsString());
    rainbow = UiValues::IsRainbowText(text);
    all(Utils::ConvertColor(text));
    return;
  }
  if (args.size() == 3 && IsCell(args, 0) && ScriptArgs::IsString(args, 2)) {
    const std::u16string text(args[2].AsString());
    rainbow = UiValues::IsRainbowText(text);
    one(args[0].AsInt(), args[1].AsInt(), Utils::ConvertColor(text));
    return;
  }
  ScriptArgs::Fail(error);
}

}  // namespace

Value UICanvas::SetFGFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  // The flag is passed by reference for Paint to set, and the two lambdas choose between the
  // overloads for one cell and for the whole grid.
  Paint(
      args, u"Invalid parameters canvas.SetFG()", isFgRainbow,
      [this](int x, int y, const engine::Color& c) { SetForegroundColor(x, y, c); },
      [this](const engine::Color& c) { SetForegroundColor(c); });
  return Value();
}

Value UICanvas::SetBGFn(ValueList& args, Runeweave::InvocationContext& /*ctx*/) {
  Paint(
      args, u"Invalid parameters canvas.SetBG()", isBgRainbow,
      [this](int x, int y, const engine::Color& c) { SetBackgroundColor(x, y, c); },
      [this](const engine::Color& c) { SetBackgroundColor(c); });
  return Value();
}

Value UICanvas::GetBlend() {
  return Value(EnumToName(blendMode));
}

void UICanvas::SetBlend(const Value& v) {
  // Names are accepted in any case, so "multiply" is stored as Multiply and GetBlend returns the
  // listed spelling.
  blendMode = UiValues::ParseAnyCase<BlendMode>(UiValues::Text(v));
}

void UICanvas::CollectRuneweaveMembers(RuneweaveMembers& m) {
  UIControl::CollectRuneweaveMembers(m);
  m.AddFunction(u"Get", this, &UICanvas::GetFn);
  m.AddFunction(u"Set", this, &UICanvas::SetFn);
  m.AddFunction(u"SetFG", this, &UICanvas::SetFGFn);
  m.AddFunction(u"SetBG", this, &UICanvas::SetBGFn);
  m.AddGetter(u"blend", this, &UICanvas::GetBlend);
  m.AddSetter(u"blend", this, &UICanvas::SetBlend);
}

}  // namespace glyphrun
