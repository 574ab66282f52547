// The item tab and the in-play item screen: its state (normal, the foe book...) and width.
#pragma once

#include <cstdint>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/ScrollContainer.h"

namespace glyphrun {

class ItemScreen : public AsciiObject {
 public:
  enum class State : int32_t { Normal = 0, FoeBook = 6 };

  State currentState = State::Normal;
  int32_t width = 30;
  // Where the saved position goes until the screen's own list is built.
  engine::Handle<ScrollContainer> scrollContainer;

  void Awake() override { scrollContainer = ScrollContainer::AddChildTo(gameObject()); }

  void Activate() { currentState = State::Normal; }
  void SetState(State state) { currentState = state; }
  [[nodiscard]] int32_t GetStateNumericRepresentation() const { return static_cast<int32_t>(currentState); }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    GridText::Write(r, offsetX + 2, offsetY, currentState == State::FoeBook ? u"Foe book" : u"Items",
                    ColorConstants::white);
  }
};

}  // namespace glyphrun
