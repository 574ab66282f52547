// The language choice of a first start: the languages listed by their own names, one picked
// with up, down and confirm; the choice is stored and loaded, and the screen is then done.
#pragma once

#include <cstdint>

#include "engine/Singleton.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class LanguageSelectionScreen : public AsciiObject, public engine::Singleton<LanguageSelectionScreen> {
 public:
  [[nodiscard]] static LanguageSelectionScreen* singleton() { return instance(); }

  // Whether the screen offers a way back (not on a first start).
  bool canBack = true;
  int32_t selectedIndex = 0;

  void Show() {
    shown_ = true;
    done_ = false;
  }
  [[nodiscard]] bool IsDone() const { return done_; }
  // Stores the language of the list entry, sets it and ends the screen.
  void Choose(int32_t index);

  void UpdateTic() override;
  // The list centred on column offsetX, from row offsetY.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  bool shown_ = false;
  bool done_ = false;
};

}  // namespace glyphrun
