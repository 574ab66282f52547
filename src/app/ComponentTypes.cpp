// The record format of templates and every component type the game's templates name.
#include "app/ComponentTypes.h"

#include <memory>

#include "abilities/screens/AbilityComponents.h"
#include "actors/ActorComponents.h"
#include "actors/ModelAnswers.h"
#include "content/part2/screens/Part2Components.h"
#include "content/screens/ContentComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Templates.h"
#include "engine/frontend/Camera.h"
#include "events/screens/EventComponents.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "game/GameComponents.h"
#include "items/ItemComponents.h"
#include "persistence/PersistenceComponents.h"
#include "render/RenderComponents.h"
#include "script/bindings/ScriptComponents.h"
#include "services/screens/ServiceComponents.h"
#include "shop/screens/ShopComponents.h"
#include "ui/UiComponents.h"

namespace glyphrun {

void RegisterEveryComponent() {
  RegisterRenderComponents();
  RegisterGameComponents();
  RegisterActorComponents();
  RegisterItemComponents();
  RegisterUiComponents();
  RegisterPersistenceComponents();
  RegisterAbilityComponents();
  RegisterContentComponents();
  RegisterPart2Components();
  RegisterEventComponents();
  RegisterShopComponents();
  RegisterServiceComponents();
  RegisterScriptComponents();
}

void RegisterComponentTypes() {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  engine::ComponentRegistry::Register<engine::Camera>("Camera");
  RegisterEveryComponent();
  InstallModelAnswers();
}

}  // namespace glyphrun
