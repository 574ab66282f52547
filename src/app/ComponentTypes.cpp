// The record format of templates and every component type the game's templates name.
#include "app/ComponentTypes.h"

#include <memory>

#include "abilities/screens/AbilityComponents.h"
#include "actors/ActorComponents.h"
#include "actors/ModelAnswers.h"
#include "content/faire/screens/RuzavadorizFaireLogic.h"
#include "content/act2/screens/Act2Components.h"
#include "content/screens/ContentComponents.h"
#include "engine/ComponentRegistry.h"
#include "engine/Templates.h"
#include "engine/frontend/Camera.h"
#include "events/screens/EventComponents.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "game/GameComponents.h"
#include "items/ItemComponents.h"
#include "persistence/PersistenceComponents.h"
#include "persistence/SaveFiles.h"
#include "render/RenderComponents.h"
#include "script/bindings/ScriptComponents.h"
#include "services/screens/ServiceComponents.h"
#include "shop/screens/ShopComponents.h"
#include "ui/UiComponents.h"

namespace glyphrun {

// Fills the tables that templates are built from, then connects slots through which lower layers
// reach the saves and models. RegisterComponentTypes is the entry point: it sets the record
// format, registers the camera, calls this function for the subsystems, and installs the answers
// last. The game's call has to stay above the actors' and items' calls, since their types replace
// entries it made.
void RegisterEveryComponent() {
  RegisterRenderComponents();
  RegisterGameComponents();
  RegisterActorComponents();
  RegisterItemComponents();
  RegisterUiComponents();
  RegisterPersistenceComponents();
  RegisterAbilityComponents();
  RegisterContentComponents();
  RegisterAct2Components();
  RegisterEventComponents();
  RegisterShopComponents();
  RegisterServiceComponents();
  RegisterScriptComponents();
}

// Must run before the first template is instantiated. The fair's storage slot holds a function, so
// the save back end is looked up at each call and not fixed here.
void RegisterComponentTypes() {
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  engine::ComponentRegistry::Register<engine::Camera>("Camera");
  RegisterEveryComponent();
  InstallModelAnswers();
  InstallServiceAnswers();
  // The fair's games keep their values in the slot's save back end.
  RuzavadorizFaireLogic::saveBackEnd = [] { return std::shared_ptr<Runeweave::AStorage>(SaveFiles::singleton().storage); };
}

}  // namespace glyphrun
