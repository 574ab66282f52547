// Unicode overlay: mirroring the grid's Unicode cells into pooled text elements.
#include "render/grid/ForeignLanguageRenderer.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "engine/frontend/Display.h"
#include "foundation/AdditionalSettings.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

ForeignLanguageRenderer::ForeignLanguageRenderer() = default;
ForeignLanguageRenderer::~ForeignLanguageRenderer() = default;

// Take copies the prototype when it makes an element, so settings read here reach only elements
// made afterwards.
void ForeignLanguageRenderer::ReadFields(const engine::TemplateFields& f) {
  if (f.Has("cellPrototype")) cellPrototype.ReadFields(f.Record("cellPrototype"));
}

void ForeignLanguageRenderer::Awake() {
  ForeignLanguageCell::ResetSharedScale();
}

// Reuses the element given back last and makes a new one only when the pool is empty. Init runs
// just for new ones: a recycled element's margins are already scaled and must not become its
// initial margins. The caller sets text, position, size and colour, since a recycled element still
// holds its old ones.
ForeignLanguageCell* ForeignLanguageRenderer::Take() {
  ForeignLanguageCell* cell = nullptr;
  if (!pool_.empty()) {
    cell = pool_.back();
    pool_.pop_back();
  } else {
    made_.push_back(std::make_unique<ForeignLanguageCell>(cellPrototype));
    cell = made_.back().get();
    cell->Init();
  }
  cell->SetActive(true);
  return cell;
}

// The element stays owned by made_; the pool holds plain pointers. Giving one back twice would let
// two cells share it, which is why callers drop their own pointer as well.
void ForeignLanguageRenderer::GiveBack(ForeignLanguageCell* cell) {
  cell->SetActive(false);
  pool_.push_back(cell);
}

void ForeignLanguageRenderer::GiveBackStack(int key) {
  const auto it = modifierStacks_.find(key);
  // The emptied vector stays in the map for the next stack on this cell. Erasing the recorded text
  // below is what makes Draw build the marks again.
  if (it != modifierStacks_.end()) {
    for (ForeignLanguageCell* c : it->second) GiveBack(c);
    it->second.clear();
  }
  modifierTexts_.erase(key);
}

void ForeignLanguageRenderer::Release(int i, int j) {
  // A reference, so that setting it to null below empties the buffer entry itself.
  ForeignLanguageCell*& slot = buffer_[Slot(i, j)];
  // A stack only lives while its base does.
  if (!slot) return;
  GiveBack(slot);
  slot = nullptr;
  GiveBackStack(Key(i, j));
}

void ForeignLanguageRenderer::Draw(AsciiRenderProcedural& r) {
  const float sx = r.transform().localScale.x;
  const float sy = r.transform().localScale.y;
  cellWidth_ = sx;
  canvasSize_ = engine::Vector2(sx * static_cast<float>(r.width), sy * static_cast<float>(r.height));
  const bool boldPreference = AdditionalSettings::isBoldFont();
  const int columns = std::clamp(r.width, 0, MAX_COLUMNS);
  const int rows = std::clamp(r.height, 0, MAX_ROWS);
  for (int i = 0; i < MAX_COLUMNS; ++i) {
    for (int j = 0; j < MAX_ROWS; ++j) {
      const AsciiCellProcedural* g = i < columns && j < rows ? r.GetCell(i, j) : nullptr;
      // Cells outside the grid, which may have shrunk since the last frame, show nothing.
      if (!g || g->unicodeValue == 0) {
        Release(i, j);
        continue;
      }
      const int key = Key(i, j);
      ForeignLanguageCell*& slot = buffer_[Slot(i, j)];
      if (!slot) slot = Take();
      const std::u16string& text = g->unicodeText;
      // The first unit of the cell's text is the base character; the single value serves when the
      // text is empty.
      slot->SetUnicodeValue(!text.empty() ? text[0] : g->unicodeValue);
      const engine::Color& fg = g->GetForeground();
      if (text.size() < 2) {
        GiveBackStack(key);
      } else {
        // Marks are rebuilt only when the text differs from the recorded one. A text of three
        // units needs two marks: stack[0] gets text[1] and stack[1] gets text[2]. Position, size
        // and colour are still refreshed every frame.
        const auto recorded = modifierTexts_.find(key);
        if (recorded == modifierTexts_.end() || recorded->second != text) {
          GiveBackStack(key);
          std::vector<ForeignLanguageCell*>& stack = modifierStacks_[key];
          while (stack.size() < text.size() - 1) stack.push_back(Take());
          for (size_t k = 1; k < text.size(); ++k) stack[k - 1]->SetUnicodeValue(text[k]);
          modifierTexts_[key] = text;
        }
        // Marks stand at the base cell's right edge, where they fall back over the base.
        for (ForeignLanguageCell* m : modifierStacks_[key]) {
          // SetFontSize adds another half cell, so the order of these calls matters. With sx 20
          // and column 3 the mark goes from 70 to 80, the cell's right edge, while the base goes
          // from 60 to 70, its centre.
          m->SetPosition(
              engine::Vector2(sx * 0.5f + sx * static_cast<float>(i), -sy * static_cast<float>(j)));
          m->SetFontSize(sx);
          m->SetHeight(sy);
          m->SetColor(fg);
          m->SetBoldFromLanguage(boldPreference);
        }
      }
      slot->SetPosition(engine::Vector2(sx * static_cast<float>(i), -sy * static_cast<float>(j)));
      slot->SetFontSize(sx);
      slot->SetHeight(sy);
      slot->SetColor(fg);
      slot->SetBoldFromLanguage(boldPreference);
    }
  }
}

ForeignLanguageCell* ForeignLanguageRenderer::GetCellAt(int i, int j) {
  // Without this test column 92 of row 0 would reach slot 92, which belongs to column 0 of row 1.
  if (i < 0 || i >= MAX_COLUMNS || j < 0 || j >= MAX_ROWS) return nullptr;
  return buffer_[Slot(i, j)];
}

std::vector<const ForeignLanguageCell*> ForeignLanguageRenderer::GetMarksAt(int i, int j) const {
  std::vector<const ForeignLanguageCell*> out;
  const auto it = modifierStacks_.find(Key(i, j));
  if (it != modifierStacks_.end()) out.assign(it->second.begin(), it->second.end());
  return out;
}

int ForeignLanguageRenderer::ActiveElementCount() const {
  // Counting over everything made includes the marks as well as the base elements; those waiting
  // in the pool are inactive.
  return static_cast<int>(
      std::count_if(made_.begin(), made_.end(), [](const auto& c) { return c->active(); }));
}

void ForeignLanguageRenderer::CollectOverlay(std::vector<engine::OverlayText>& out) const {
  out.clear();
  // Guards the division below against a zero width. A cell 20 pixels wide with scale 1.4 has font
  // size 28, and 28 / 20 gives back 1.4.
  const float cell = cellWidth_ > 0 ? cellWidth_ : 1.0f;
  for (int j = 0; j < MAX_ROWS; ++j) {
    for (int i = 0; i < MAX_COLUMNS; ++i) {
      const ForeignLanguageCell* base = buffer_[Slot(i, j)];
      if (!base) continue;
      engine::OverlayText o;
      o.column = i;
      o.row = j;
      o.text = base->element().text;
      const auto it = modifierStacks_.find(Key(i, j));
      if (it != modifierStacks_.end()) {
        for (const ForeignLanguageCell* m : it->second) o.text += m->element().text;
      }
      o.color = base->element().color;
      o.bold = base->element().bold;
      o.fontSize = base->element().fontSize / cell;
      out.push_back(std::move(o));
    }
  }
}

}  // namespace glyphrun
