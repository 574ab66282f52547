// The character grid renderer: cells, clips, post effects, mesh upload and fitting.
#include "render/grid/AsciiRenderProcedural.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Screen.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/frontend/Camera.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Utils.h"
#include "foundation/core/HtmlColor.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
float RoundEven(float v) {
  return std::nearbyint(v);
}

AsciiCellProcedural ReadCellTemplate(const engine::TemplateFields& f) {
  AsciiCellProcedural t;
  t.material = engine::Utf16ToUtf8(f.String("material"));
  t.boldMaterial = engine::Utf16ToUtf8(f.String("boldMaterial"));
  t.scaleX = f.Float("scaleX");
  t.scaleY = f.Float("scaleY");
  return t;
}

// A missing key or a value that does not parse leaves out unchanged; only the latter is logged.
void ReadColor(const engine::TemplateFields& f, std::string_view key, engine::Color& out) {
  const auto raw = f.Raw(key);
  if (!raw) return;
  if (const auto c = HtmlColor::TryParse(*raw)) {
    out = *c;
  } else {
    Utils::LogError("Template " + f.source() + ": " + std::string(key) + " is no colour");
  }
}

}  // namespace

AsciiRenderProcedural::AsciiRenderProcedural() = default;
AsciiRenderProcedural::~AsciiRenderProcedural() = default;

void AsciiRenderProcedural::ReadFields(const engine::TemplateFields& f) {
  // Each current value serves as the default, so a template needs to name only the settings it
  // changes.
  width = f.Int("width", width);
  height = f.Int("height", height);
  bestFitMinCloumns = f.Int("bestFitMinCloumns", bestFitMinCloumns);
  bestFitMaxColumns = f.Int("bestFitMaxColumns", bestFitMaxColumns);
  bestFitMinRows = f.Int("bestFitMinRows", bestFitMinRows);
  bestFitMaxRows = f.Int("bestFitMaxRows", bestFitMaxRows);
  ReadColor(f, "defaultForegroundColor", defaultForegroundColor);
  ReadColor(f, "defaultBackgroundColor", defaultBackgroundColor);
  if (f.Has("cellTemplates")) {
    // A list that is present replaces the old one entirely. selected_ points into these vectors,
    // so after a change SelectDimensions has to run before selected_ is used again.
    cellTemplates.clear();
    for (const auto& r : f.Records("cellTemplates")) cellTemplates.push_back(ReadCellTemplate(r));
  }
  if (f.Has("antiAliasCells")) {
    antiAliasCells.clear();
    for (const auto& r : f.Records("antiAliasCells")) antiAliasCells.push_back(ReadCellTemplate(r));
  }
}

void AsciiRenderProcedural::Start() {
  // Built in the order of cellTemplates, since SelectDimensions uses the sizer's fontIndex as an
  // index into that vector.
  availableFontSizes_.clear();
  for (const AsciiCellProcedural& t : cellTemplates) {
    availableFontSizes_.emplace_back(static_cast<int>(RoundEven(t.scaleX)),
                                     static_cast<int>(RoundEven(t.scaleY)));
  }
  lastScreenWidth_ = engine::Screen::width();
  lastScreenHeight_ = engine::Screen::height();
  // Update does nothing before this point, so the font sizes are in place before any resize is
  // handled.
  started_ = true;
  ScreenSizeChanged();
}

void AsciiRenderProcedural::Update() {
  if (!started_) return;
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  const float now = engine::Time::realtimeSinceStartup();
  // At most one resize is handled per 0.2 seconds, which spares rebuilds while a window is
  // dragged. The stored size changes only when a resize is handled, so a change that comes too
  // early is picked up by a later Update.
  if ((w != lastScreenWidth_ || h != lastScreenHeight_) && now - lastResizeTime_ > 0.2f) {
    lastResizeTime_ = now;
    lastScreenWidth_ = w;
    lastScreenHeight_ = h;
    ScreenSizeChanged();
  }
}

void AsciiRenderProcedural::ScreenSizeChanged() {
  if (cellTemplates.empty()) {
    Utils::LogError(u"AsciiRenderProcedural has no cell templates; the grid keeps its size.");
    return;
  }
  SelectDimensions();
  // With the same number of columns and rows, the cells and their contents can stay. The scale may
  // still have changed, so the grid is centred again.
  if (width == lastBuiltColumns_ && height == lastBuiltRows_) {
    CenterTransform();
    return;
  }
  lastBuiltColumns_ = width;
  lastBuiltRows_ = height;
  // The cells go back to the pool before the columns are dropped. cellStorage_ still owns them, so
  // the pointers stay valid, and without this step they could not be reused.
  for (auto& column : cells_) {
    for (AsciiCellProcedural* cell : column) cellPool_.push_back(cell);
  }
  cells_.clear();
  BuildGrid();
  CenterTransform();
}

// Chooses font, grid size, material and scale, but leaves the cells alone. Until BuildGrid has
// run, width and height can differ from the size of cells_. cellTemplates must not be empty, which
// ScreenSizeChanged checks first.
void AsciiRenderProcedural::SelectDimensions() {
  const int screenW = engine::Screen::width();
  const int screenH = engine::Screen::height();
  auto result =
      quorwell::AsciiSizer::FindBestSizes(availableFontSizes_, screenW, screenH, bestFitMinCloumns,
                                          bestFitMaxColumns, bestFitMinRows, bestFitMaxRows, 0.2f, 0.2f);
  const int i = result.fontIndex;
  float f = 1.0f;
  // The scaled path is taken only when the sizer warns about the plain fit, anti-aliasing is on
  // and a larger font exists.
  if (result.warning && AdditionalSettings::isAntiAlias() && i + 1 < static_cast<int>(cellTemplates.size())) {
    // A virtual screen as high as the most rows of the next larger font, drawn scaled down by f.
    f = cellTemplates[i + 1].scaleY * static_cast<float>(bestFitMaxRows) / static_cast<float>(screenH);
    result = quorwell::AsciiSizer::FindBestSizes(
        availableFontSizes_, static_cast<int>(std::floor(f * static_cast<float>(screenW))),
        static_cast<int>(std::floor(f * static_cast<float>(screenH))), bestFitMinCloumns, bestFitMaxColumns,
        bestFitMinRows, bestFitMaxRows, 0.2f, 0.2f);
    // antiAliasCells is matched to cellTemplates by index. If it is shorter, the normal template
    // is used, so selected_ is set in any case.
    if (result.fontIndex < static_cast<int>(antiAliasCells.size())) {
      selected_ = &antiAliasCells[static_cast<size_t>(result.fontIndex)];
    } else {
      Utils::LogError(u"AsciiRenderProcedural has no anti-aliased cell template for this font size.");
      selected_ = &cellTemplates[static_cast<size_t>(result.fontIndex)];
    }
  } else {
    selected_ = &cellTemplates[static_cast<size_t>(i)];
  }
  // After the scaled path this is the outcome of the second fit, so a warning that it resolved is
  // not logged.
  if (result.warning) {
    Utils::LogWarning(result.message);
  } else {
    Utils::LogIfEditor(result.message);
  }
  width = result.gridSize.width;
  height = result.gridSize.height;
  fontSize = result.fontSize;
  UpdateMaterial();
  auto& scale = transform().localScale;
  // Mesh cells are one unit in size, so x and y of the scale are the drawn size of a cell.
  // Dividing by f brings the virtual screen back to the real one.
  scale = engine::Vector3(selected_->scaleX / f, selected_->scaleY / f, scale.z / f);
}

void AsciiRenderProcedural::UpdateMaterial() {
  if (!selected_) return;
  // A template without a bold material keeps its normal one even when bold is switched on.
  material_ = AdditionalSettings::isBoldFont() && !selected_->boldMaterial.empty() ? selected_->boldMaterial
                                                                                   : selected_->material;
}

// Recycled cells are used first. New ones are held through unique_ptr, so their addresses stay the
// same when cellStorage_ grows, and the raw pointers in cells_ and cellPool_ remain valid.
AsciiCellProcedural* AsciiRenderProcedural::TakeCell() {
  if (!cellPool_.empty()) {
    AsciiCellProcedural* cell = cellPool_.back();
    cellPool_.pop_back();
    return cell;
  }
  cellStorage_.push_back(std::make_unique<AsciiCellProcedural>());
  return cellStorage_.back().get();
}

// Expects cells_ to be empty and selected_ to be set: cells are appended to each column, so
// leftover columns would grow too long.
void AsciiRenderProcedural::BuildGrid() {
  cells_.resize(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    auto& column = cells_[static_cast<size_t>(x)];
    column.reserve(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      AsciiCellProcedural* cell = TakeCell();
      // A pooled cell may come from another font and position, so template, value and grid
      // position are all set anew.
      cell->CopyTemplate(*selected_);
      cell->SetValue(0, defaultForegroundColor, defaultBackgroundColor);
      cell->SetGridPosition(x, y);
      column.push_back(cell);
    }
  }
  BuildMesh();
}

// Lays out one quad per cell and then fills it through Clear and Push. Positions and triangles
// depend only on the grid size, so later frames rewrite just uv, colours, tangents and normals.
void AsciiRenderProcedural::BuildMesh() {
  mesh_.name = "Procedural Ascii Mesh";
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // The vertex arrays only grow, and vertexCount tells how much of them is in use. A grid of 46 by
  // 25 has 1150 cells, so 4600 vertices and 6900 triangle indices.
  if (mesh_.vertices.size() < n) {
    mesh_.vertices.resize(n);
    mesh_.uv.resize(n);
    mesh_.colors.resize(n);
    mesh_.tangents.resize(n);
    mesh_.normals.assign(n, engine::Vector3(0, 0, -1));
  }
  mesh_.vertexCount = static_cast<int>(n);
  // Unlike the vertex arrays this one is cut to size, so no triangle of a larger earlier grid
  // remains.
  mesh_.triangles.resize(n / 4 * 6);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Quads are stored row by row: with width 46, the cell at x=3, y=2 starts at 4 * 95 = 380.
      // FillMesh computes the same index, so both must change together.
      const int b = 4 * (y * width + x);
      const auto fx = static_cast<float>(x);
      const auto fy = static_cast<float>(y);
      // The corners are top left, top right, bottom left, bottom right. y is negated because rows
      // count downwards while the mesh's y axis points up.
      mesh_.vertices[b] = engine::Vector3(fx, -fy, 0);
      mesh_.vertices[b + 1] = engine::Vector3(fx + 1, -fy, 0);
      mesh_.vertices[b + 2] = engine::Vector3(fx, -fy - 1, 0);
      mesh_.vertices[b + 3] = engine::Vector3(fx + 1, -fy - 1, 0);
      const size_t t = static_cast<size_t>(b) / 4 * 6;
      // Both triangles share the edge from top right to bottom left and wind the same way, so they
      // face the same side.
      mesh_.triangles[t] = b;
      mesh_.triangles[t + 1] = b + 1;
      mesh_.triangles[t + 2] = b + 2;
      mesh_.triangles[t + 3] = b + 3;
      mesh_.triangles[t + 4] = b + 2;
      mesh_.triangles[t + 5] = b + 1;
    }
  }
  Clear();
  Push();
}

void AsciiRenderProcedural::CenterTransform() {
  const auto& scale = transform().localScale;
  // The mesh starts at its top left corner, so it moves left and up by half its size. A scale of
  // 16 with 46 columns gives x = -368. The offset is rounded to whole units, and the scale must be
  // set before this runs.
  transform().localPosition = engine::Vector3(-RoundEven(scale.x * static_cast<float>(width) * 0.5f),
                                              RoundEven(scale.y * static_cast<float>(height) * 0.5f), 0);
}

bool AsciiRenderProcedural::IsClipped(int x, int y) const {
  // The clip holds margins, not coordinates: at width 46 a right margin of 2 clips from x = 44 on.
  return x < clip_.left || y < clip_.top || x >= width - clip_.right || y >= height - clip_.bottom;
}

bool AsciiRenderProcedural::CheckLimits(int x, int y) const {
  if (IsClipped(x, y)) return false;
  // The bounds come from cells_ and not from width and height, which are public and are changed
  // before the grid is rebuilt.
  if (x < 0 || y < 0 || x >= static_cast<int>(cells_.size())) return false;
  return y < static_cast<int>(cells_[static_cast<size_t>(x)].size());
}

AsciiCellProcedural* AsciiRenderProcedural::Writable(int x, int y, bool skipSafety) {
  if (!skipSafety)
    return CheckLimits(x, y) ? cells_[static_cast<size_t>(x)][static_cast<size_t>(y)] : nullptr;
  // The caller vouches for the clip; the bounds stay, so a bad write is dropped, never made.
  return GetCell(x, y, false);
}

// Takes a glyph index; the char16_t overloads take a character, so 65 and u'A' choose different
// functions. Setting unicodeValue to 0 drops an earlier character. unicodeText keeps its old
// content here, so it means something only while unicodeValue is not 0.
void AsciiRenderProcedural::SetCell(int x, int y, int value, bool skipSafety) {
  if (auto* c = Writable(x, y, skipSafety)) c->SetValue(value), c->unicodeValue = 0;
}
void AsciiRenderProcedural::SetCell(int x, int y, int value, const engine::Color& fg, bool skipSafety) {
  if (auto* c = Writable(x, y, skipSafety)) c->SetValue(value, fg), c->unicodeValue = 0;
}
void AsciiRenderProcedural::SetCell(int x, int y, int value, const engine::Color& fg, const engine::Color& bg,
                                    bool skipSafety) {
  if (auto* c = Writable(x, y, skipSafety)) c->SetValue(value, fg, bg), c->unicodeValue = 0;
}
void AsciiRenderProcedural::SetCell(int x, int y, char16_t unicode, bool skipSafety) {
  // Glyph 32 goes into the cell's value, from which FillMesh takes the atlas position, and the
  // character is kept beside it. unicodeText is cleared so that no string of an earlier write
  // stays with the new character.
  if (auto* c = Writable(x, y, skipSafety))
    c->SetValue(32), c->unicodeValue = unicode, c->unicodeText.clear();
}
void AsciiRenderProcedural::SetCell(int x, int y, char16_t unicode, const engine::Color& fg,
                                    bool skipSafety) {
  if (auto* c = Writable(x, y, skipSafety))
    c->SetValue(32, fg), c->unicodeValue = unicode, c->unicodeText.clear();
}
void AsciiRenderProcedural::SetCell(int x, int y, char16_t unicode, const engine::Color& fg,
                                    const engine::Color& bg, bool skipSafety) {
  if (auto* c = Writable(x, y, skipSafety)) {
    c->SetValue(32, fg, bg), c->unicodeValue = unicode, c->unicodeText.clear();
  }
}
void AsciiRenderProcedural::SetCell(int x, int y, const std::u16string& text, bool skipSafety) {
  // An empty string leaves the cell untouched, as there is no first unit to store.
  if (text.empty()) return;
  // unicodeValue gets only the first UTF-16 unit; a base with marks, or a surrogate pair, is
  // complete only in unicodeText.
  if (auto* c = Writable(x, y, skipSafety)) c->SetValue(32), c->unicodeValue = text[0], c->unicodeText = text;
}
void AsciiRenderProcedural::SetCell(int x, int y, const std::u16string& text, const engine::Color& fg,
                                    bool skipSafety) {
  if (text.empty()) return;
  if (auto* c = Writable(x, y, skipSafety))
    c->SetValue(32, fg), c->unicodeValue = text[0], c->unicodeText = text;
}
void AsciiRenderProcedural::SetCell(int x, int y, const std::u16string& text, const engine::Color& fg,
                                    const engine::Color& bg, bool skipSafety) {
  if (text.empty()) return;
  if (auto* c = Writable(x, y, skipSafety)) {
    c->SetValue(32, fg, bg), c->unicodeValue = text[0], c->unicodeText = text;
  }
}

// The grid keeps ownership. A resize can pool the cell and place it elsewhere, so the pointer
// should not be kept across ScreenSizeChanged.
AsciiCellProcedural* AsciiRenderProcedural::GetCell(int x, int y, bool skipSafety) {
  // Without bounds the caller's promise could reach outside the grid; keep them always.
  (void)skipSafety;
  if (x < 0 || y < 0 || x >= static_cast<int>(cells_.size())) return nullptr;
  const auto& column = cells_[static_cast<size_t>(x)];
  if (y >= static_cast<int>(column.size())) return nullptr;
  return column[static_cast<size_t>(y)];
}

void AsciiRenderProcedural::PushClip(const Clip& c, bool computeIntersection) {
  Clip next = c;
  if (computeIntersection) {
    // The larger margin on each side gives the common area: left margins of 2 and 5 become 5.
    // Without computeIntersection the new clip replaces the outer one and may reach beyond it.
    next.top = std::max(clip_.top, c.top);
    next.bottom = std::max(clip_.bottom, c.bottom);
    next.left = std::max(clip_.left, c.left);
    next.right = std::max(clip_.right, c.right);
  }
  // The finished clip is stored, so PopClip restores the previous one without computing anything.
  clipStack_.push_back(next);
  clip_ = next;
}

void AsciiRenderProcedural::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
  // With nothing left on the stack the whole grid is open again, and an extra pop does no more
  // than that.
  clip_ = clipStack_.empty() ? Clip{} : clipStack_.back();
}

void AsciiRenderProcedural::ResetClip() {
  clipStack_.clear();
  clip_ = Clip{};
}

// Adding an effect twice has no effect. Effects run in the order they were added and are not owned
// here, so each must be removed before it is destroyed.
void AsciiRenderProcedural::AddPostEffect(IPostAsciiRendererEffect* effect) {
  if (std::find(postEffects_.begin(), postEffects_.end(), effect) == postEffects_.end()) {
    postEffects_.push_back(effect);
  }
}

void AsciiRenderProcedural::RemovePostEffect(IPostAsciiRendererEffect* effect) {
  const auto it = std::find(postEffects_.begin(), postEffects_.end(), effect);
  if (it != postEffects_.end()) postEffects_.erase(it);
}

void AsciiRenderProcedural::ApplyPostEffects() {
  // By index: an effect may remove itself while it runs.
  for (size_t i = 0; i < postEffects_.size(); ++i) postEffects_[i]->ApplyPostEffect(*this);
}

// Resets only the cells inside the current clip, so a caller can wipe its own area while the rest
// stays.
void AsciiRenderProcedural::Clear() {
  const int columns = static_cast<int>(cells_.size());
  // Margins can be negative or wider than the grid, so the ranges are cut to the existing cells;
  // an empty range skips the loop.
  const int x0 = std::max(clip_.left, 0);
  const int x1 = std::min(columns, width - clip_.right);
  for (int x = x0; x < x1; ++x) {
    auto& column = cells_[static_cast<size_t>(x)];
    const int y0 = std::max(clip_.top, 0);
    const int y1 = std::min(static_cast<int>(column.size()), height - clip_.bottom);
    for (int y = y0; y < y1; ++y) {
      AsciiCellProcedural* c = column[static_cast<size_t>(y)];
      c->SetValue(32, defaultForegroundColor, defaultBackgroundColor);
      c->unicodeValue = 0;
      // Most cells hold no interactable; those are cleared already.
      if (c->InteractionCount() != 0 || c->GetInteractionPriority() != INT_MIN) c->ClearInteractionLayer();
    }
  }
}

void AsciiRenderProcedural::Push() {
  // Effects change cells, so they have to run before the mesh is filled.
  ApplyPostEffects();
  // The clip is remembered because FillMesh may run later, when clip_ is already a different one.
  // The cells themselves are not copied: a late FillMesh reads them as they are at that moment.
  pushedClip_ = clip_;
  meshStale_ = true;
  if (!meshOnDemand_) FillMesh();
}

void AsciiRenderProcedural::FillMesh() {
  // After the first fill, further calls do nothing until the next Push, so a front end may call
  // this whenever it needs the mesh.
  if (!meshStale_) return;
  meshStale_ = false;
  const int columns = static_cast<int>(cells_.size());
  const int rows = columns > 0 ? static_cast<int>(cells_[0].size()) : 0;
  // Cells outside the pushed clip keep the mesh data of an earlier fill.
  const int y0 = std::max(pushedClip_.top, 0);
  const int y1 = std::min(rows, height - pushedClip_.bottom);
  const int x0 = std::max(pushedClip_.left, 0);
  const int x1 = std::min(columns, width - pushedClip_.right);
  const int stride = width;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const AsciiCellProcedural* cell = cells_[static_cast<size_t>(x)][static_cast<size_t>(y)];
      const size_t b = 4 * (static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x));
      // width is public and could disagree with the built mesh, so a quad past the end of the
      // arrays is skipped.
      if (b + 3 >= mesh_.uv.size()) continue;
      const int g = cell->GetValue();
      // The atlas has 16 by 16 glyphs, and v counts from the bottom. Glyph 65 is column 1, row 4,
      // so u runs from 1/16 to 2/16 and v from 12/16 at the top to 11/16 at the bottom.
      const int c = g % 16;
      const int r = g / 16;
      const float u0 = static_cast<float>(c) / 16.0f;
      const float u1 = static_cast<float>(c + 1) / 16.0f;
      const float vTop = static_cast<float>(16 - r) / 16.0f;
      const float vBottom = static_cast<float>(15 - r) / 16.0f;
      mesh_.uv[b] = engine::Vector2(u0, vTop);
      mesh_.uv[b + 1] = engine::Vector2(u1, vTop);
      mesh_.uv[b + 2] = engine::Vector2(u0, vBottom);
      mesh_.uv[b + 3] = engine::Vector2(u1, vBottom);
      const engine::Color& fg = cell->foregroundColor;
      const engine::Color& bg = cell->backgroundColor;
      // The colour channel is taken by the foreground, so the background travels in the tangents.
      // The normals likewise carry the centre of the glyph in the atlas and no direction.
      const engine::Vector4 tangent(bg.r, bg.g, bg.b, bg.a);
      const engine::Vector3 centre((u0 + u1) / 2.0f, (vTop + vBottom) / 2.0f, 0);
      for (size_t k = 0; k < 4; ++k) {
        mesh_.colors[b + k] = fg;
        mesh_.tangents[b + k] = tangent;
        mesh_.normals[b + k] = centre;
      }
    }
  }
}

// Undoes the centring and scale of the grid. On a screen 1280 wide, with k = 1, position -640 and
// scale 16, x = 100 gives 6.25: column 6, remainder 0.25.
AsciiRenderProcedural::GridValue AsciiRenderProcedural::GetColumnAt(float x) const {
  const int screenW = engine::Screen::width();
  const int screenH = engine::Screen::height();
  const engine::Camera* cam = engine::Camera::main();
  const float k = cam ? cam->PixelsPerUnit(screenH) : 1.0f;
  const auto& t = transform();
  const float xp = (x - (k * t.localPosition.x + static_cast<float>(screenW / 2))) / (k * t.localScale.x);
  GridValue v;
  // The cast cuts towards zero, so a point half a cell left of the grid gives value 0 with
  // remainder -0.5. The value isn't limited to the grid on the right either.
  v.value = static_cast<int>(xp);
  v.remainder = xp - static_cast<float>(v.value);
  return v;
}

AsciiRenderProcedural::GridValue AsciiRenderProcedural::GetRowAt(float y) const {
  const int screenH = engine::Screen::height();
  const engine::Camera* cam = engine::Camera::main();
  // Without a main camera one unit counts as one pixel.
  const float k = cam ? cam->PixelsPerUnit(screenH) : 1.0f;
  const auto& t = transform();
  // Pixels count from the bottom and rows from the top, hence screenH - y. On a screen 600 high,
  // with k = 1, position 300 and scale 24, y = 500 gives 100 / 24 = 4.17, which is row 4.
  const float yp =
      (static_cast<float>(screenH) - y - (static_cast<float>(screenH / 2) - k * t.localPosition.y)) /
      (k * t.localScale.y);
  GridValue v;
  v.value = static_cast<int>(yp);
  v.remainder = yp - static_cast<float>(v.value);
  return v;
}

}  // namespace glyphrun
