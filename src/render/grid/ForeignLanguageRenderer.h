// The Unicode overlay: a canvas laid over the grid that keeps one pooled text element on
// every cell holding a character the glyph atlas lacks, plus one per Thai mark over it.
// The main loop calls Draw right after the grid's Push; the front ends draw what it holds.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "render/grid/ForeignLanguageCell.h"

namespace engine {
struct OverlayText;
}

namespace glyphrun {

class AsciiRenderProcedural;

class ForeignLanguageRenderer : public engine::Component, public engine::Singleton<ForeignLanguageRenderer> {
 public:
  static constexpr int MAX_COLUMNS = 92;
  static constexpr int MAX_ROWS = 27;

  // What every text element is made from ("cellPrototype" record on the template).
  ForeignLanguageCell cellPrototype;

  ForeignLanguageRenderer();
  ~ForeignLanguageRenderer() override;

  [[nodiscard]] static ForeignLanguageRenderer* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // Mirrors the grid's Unicode cells with their final colours.
  void Draw(AsciiRenderProcedural& r);
  // The element showing cell (i, j); null outside the overlay or when the cell shows none.
  [[nodiscard]] ForeignLanguageCell* GetCellAt(int i, int j);
  // The elements of the marks stacked over cell (i, j); empty when it has none.
  [[nodiscard]] std::vector<const ForeignLanguageCell*> GetMarksAt(int i, int j) const;
  // The overlay's rectangle in pixels: the grid's size.
  [[nodiscard]] engine::Vector2 canvasSize() const { return canvasSize_; }
  [[nodiscard]] int ActiveElementCount() const;

  // The overlay in the front ends' terms, row by row: one entry per cell, the base
  // character followed by its marks, the font size in cell widths.
  void CollectOverlay(std::vector<engine::OverlayText>& out) const;

 private:
  static constexpr size_t SLOTS = static_cast<size_t>(MAX_COLUMNS) * MAX_ROWS;
  [[nodiscard]] static int Key(int i, int j) { return i + 10000 * j; }
  [[nodiscard]] static size_t Slot(int i, int j) {
    return static_cast<size_t>(j) * MAX_COLUMNS + static_cast<size_t>(i);
  }
  [[nodiscard]] ForeignLanguageCell* Take();
  void GiveBack(ForeignLanguageCell* cell);
  void GiveBackStack(int key);
  void Release(int i, int j);

  std::vector<std::unique_ptr<ForeignLanguageCell>> made_;
  std::vector<ForeignLanguageCell*> pool_;
  std::array<ForeignLanguageCell*, SLOTS> buffer_{};
  std::unordered_map<int, std::vector<ForeignLanguageCell*>> modifierStacks_;
  std::unordered_map<int, std::u16string> modifierTexts_;
  engine::Vector2 canvasSize_;
  float cellWidth_ = 1;
};

}  // namespace glyphrun
