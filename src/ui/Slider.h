// A horizontal slider: a track of ‾ under a row whose cells it keeps free of claims, and a
// handle sprite at the value; pressing the track or its row and dragging sets the value.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class Slider : public engine::Component {
 public:
  int PositionX = 0;
  int PositionY = 0;
  int Width = 10;
  engine::Color bgColor{1, 1, 1, 1};
  engine::Handle<AsciiSprite> handleSprite;
  int handleWidth = 2;
  float percent = 0;
  engine::Event<Slider*> OnPercentChanged;
  int lastDrawX = 0;
  int lastDrawY = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  [[nodiscard]] bool isDraggingHandle() const { return isDraggingHandle_; }
  void SetDraggingHandle(bool value) { isDraggingHandle_ = value; }

  void UpdateTic();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  bool isDraggingHandle_ = false;
  std::string handlePath_;
};

}  // namespace glyphrun
