// Component types of the presentation engine, by the names templates use.
#include "render/RenderComponents.h"

#include "engine/ComponentRegistry.h"
#include "render/grid/AsciiCamera.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

void RegisterRenderComponents() {
  engine::ComponentRegistry::Register<AsciiRenderProcedural>("AsciiRenderProcedural");
  engine::ComponentRegistry::Register<AsciiCamera>("AsciiCamera");
}

}  // namespace glyphrun
