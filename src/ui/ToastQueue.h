// The queue of short notices in the corner. Nothing queues notices yet, so it shows none.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class AsciiRenderProcedural;

class ToastQueue : public engine::Component, public engine::Singleton<ToastQueue> {
 public:
  [[nodiscard]] static ToastQueue* singleton() { return instance(); }
  void UpdateTic() {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}
};

}  // namespace glyphrun
