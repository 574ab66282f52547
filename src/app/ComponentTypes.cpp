// The record format of templates and every component type the game's templates name.
#include "app/ComponentTypes.h"

#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/Templates.h"
#include "engine/frontend/Camera.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "game/GameComponents.h"

namespace glyphrun {

void RegisterComponentTypes() {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  engine::ComponentRegistry::Register<engine::Camera>("Camera");
  RegisterEveryComponent();
}

}  // namespace glyphrun
