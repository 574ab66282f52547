// The keys the simple menus and dialogs answer (confirm, back, up, down), caught once per
// frame and handed to the next tic, so that a press is neither lost in a frame without a tic
// nor seen twice in a frame with several.
#pragma once

#include <cstdint>

namespace glyphrun {

class MenuKeys {
 public:
  enum class Key : int32_t { Confirm = 0, Back = 1, Up = 2, Down = 3 };

  // Once per frame, before the tics.
  static void CatchFrame();
  // True once for a press caught since it was last taken.
  [[nodiscard]] static bool Take(Key key);
  // The pointer's first button went down in this tic.
  [[nodiscard]] static bool PointerPressed();
  static void Clear() { pending_ = 0; }
  // Tests and scripted runs press a key as if it had gone down this frame.
  static void Press(Key key) { pending_ |= Bit(key); }

 private:
  [[nodiscard]] static uint32_t Bit(Key key) { return 1u << static_cast<uint32_t>(key); }
  static inline uint32_t pending_ = 0;
};

}  // namespace glyphrun
