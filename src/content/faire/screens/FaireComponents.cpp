// The fair's component types, named by its templates.
#include "content/faire/screens/FaireComponents.h"

#include "content/faire/RuzavadorizFaireBackerName.h"
#include "content/faire/screens/FairePlazaPedestrian.h"
#include "content/faire/screens/RuzavadorizFaireLogic.h"
#include "engine/ComponentRegistry.h"

namespace glyphrun {

// Enters the fair's three component classes in the component registry, each under a string equal
// to its class name; renaming one side alone breaks the match with the templates that name it.
void RegisterFaireComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<FairePlazaPedestrian>("FairePlazaPedestrian");
  ComponentRegistry::Register<RuzavadorizFaireBackerName>("RuzavadorizFaireBackerName");
  ComponentRegistry::Register<RuzavadorizFaireLogic>("RuzavadorizFaireLogic");
}

}  // namespace glyphrun
