// One registration call per subsystem.
#include "app/ComponentTypes.h"

#include <memory>

#include "actors/ActorComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Templates.h"
#include "engine/frontend/Camera.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "game/GameComponents.h"
#include "items/ItemComponents.h"
#include "render/RenderComponents.h"

namespace glyphrun {

void RegisterComponentTypes() {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  engine::ComponentRegistry::Register<engine::Camera>("Camera");
  RegisterRenderComponents();
  RegisterGameComponents();
  RegisterActorComponents();
  RegisterItemComponents();
}

}  // namespace glyphrun
