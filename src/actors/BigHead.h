// The hero's big head. For now the shared timers that scenes, effects and drops set (while one
// runs the face shows that a boss was seen, or that treasure fell), the face a script asks for,
// and the hook that draws what is attached to the head; the head itself comes with the hero's
// actors.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"

namespace glyphrun {

class AsciiRenderProcedural;

class BigHead : public engine::Component {
 public:
  static constexpr std::u16string_view DEFAULT_FACE = u"( '')";

  // Seconds left of the boss-sighting face.
  static inline float seeingBossTime = 0;
  // Seconds left of the treasure face.
  static inline float treasureTime = 0;
  // Raised with the head's draw origin right after it draws.
  static inline engine::Event<AsciiRenderProcedural&, int, int> OnPostDraw;

  // The face a script set, else the resting face.
  [[nodiscard]] std::u16string GetFacialExpression() const {
    return customFace_.empty() ? std::u16string(DEFAULT_FACE) : customFace_;
  }
  void SetFacialExpression(std::u16string face) { customFace_ = std::move(face); }

 private:
  std::u16string customFace_;
};

}  // namespace glyphrun
