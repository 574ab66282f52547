// One cell of the grid: a glyph of the 256-glyph font, its colours, an optional Unicode
// character (or base character plus combining marks) for the overlay, and the widgets
// drawn on it that react to the pointer.
#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Component;
}

namespace glyphrun {

class ICellInteractable;

class AsciiCellProcedural {
 public:
  // Grid materials are atlas textures addressed by asset path.
  std::string material;
  std::string boldMaterial;
  float scaleX = 0;
  float scaleY = 0;
  engine::Color foregroundColor{1, 1, 1, 1};
  engine::Color backgroundColor{0, 0, 0, 1};
  char16_t unicodeValue = 0;
  std::u16string unicodeText;  // counts only while unicodeValue is set

  [[nodiscard]] int Value() const { return value_; }

  [[nodiscard]] int GetValue() const { return value_; }
  void SetValue(int glyph) { value_ = glyph; }
  void SetValue(int glyph, const engine::Color& fg) { value_ = glyph, foregroundColor = fg; }
  void SetValue(int glyph, const engine::Color& fg, const engine::Color& bg) {
    value_ = glyph, foregroundColor = fg, backgroundColor = bg;
  }
  [[nodiscard]] const engine::Color& GetForeground() const { return foregroundColor; }
  void SetForeground(const engine::Color& c) { foregroundColor = c; }
  [[nodiscard]] const engine::Color& GetBackground() const { return backgroundColor; }
  void SetBackground(const engine::Color& c) { backgroundColor = c; }
  void SetGridPosition(int x, int y) { gridX_ = x, gridY_ = y; }
  [[nodiscard]] int GridX() const { return gridX_; }
  [[nodiscard]] int GridY() const { return gridY_; }
  void SetUnicodeValue(char16_t c) { unicodeValue = c; }
  [[nodiscard]] char16_t GetUnicodeValue() const { return unicodeValue; }
  // The renderer uploads all cells at once.
  void Push() {}

  // Same priority appends (duplicates allowed), higher replaces, lower is ignored.
  void SetInteractionLayer(ICellInteractable* object, int priority);
  // The chosen object among those listed, by the pointer's half of this cell; null when none.
  [[nodiscard]] ICellInteractable* GetInteractionLayer() const;
  [[nodiscard]] int GetInteractionPriority() const { return interactionPriority_; }
  void ClearInteractionLayer();
  [[nodiscard]] size_t InteractionCount() const { return interactables_.size(); }

  // Copies what a cell takes from its font template.
  void CopyTemplate(const AsciiCellProcedural& t) {
    material = t.material, boldMaterial = t.boldMaterial, scaleX = t.scaleX, scaleY = t.scaleY;
  }

 private:
  // An object may be a component that is destroyed between the draw and the tic that asks.
  struct Entry {
    ICellInteractable* object = nullptr;
    engine::Handle<engine::Component> owner;
    bool owned = false;
    [[nodiscard]] ICellInteractable* Get() const;
  };

  int value_ = 0;
  int gridX_ = 0;
  int gridY_ = 0;
  std::vector<Entry> interactables_;
  int interactionPriority_ = INT_MIN;
};

}  // namespace glyphrun
