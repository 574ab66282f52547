// The contract of everything drawn on the grid: one tic of logic, one draw per frame.
#pragma once

namespace glyphrun {

class AsciiRenderProcedural;

class IAsciiObject {
 public:
  virtual ~IAsciiObject() = default;
  virtual void UpdateTic() = 0;
  virtual void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) = 0;
};

// Reworks the finished grid after all drawing of the frame and before the upload.
class IPostAsciiRendererEffect {
 public:
  virtual ~IPostAsciiRendererEffect() = default;
  virtual void ApplyPostEffect(AsciiRenderProcedural& r) = 0;
};

}  // namespace glyphrun
