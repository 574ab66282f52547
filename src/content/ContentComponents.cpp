// Component types of the quest board and the story scenes, by the names templates use.
#include "content/ContentComponents.h"

#include "content/CreditsScreen.h"
#include "content/CustomQuestsController.h"
#include "content/CustomQuestsScreen.h"
#include "content/CustomQuestsUi.h"
#include "content/VavorIzazIntro.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterContentComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<CreditsScreen>("CreditsScreen");
  ComponentRegistry::Register<VavorIzazIntro>("VavorIzazIntro");
  ComponentRegistry::Register<CustomQuestsScreen>("CustomQuestsScreen");
  ComponentRegistry::Register<CustomQuestsUi>("CustomQuestsUi");
  ComponentRegistry::Register<CustomQuestsController>("CustomQuestsController");
}

}  // namespace glyphrun
