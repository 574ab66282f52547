// Component types of the online services and developer tools, by the names templates use.
#include "services/ServiceComponents.h"

#include "engine/ComponentRegistry.h"
#include "services/ExportChoiceDialog.h"
#include "services/ExportResultDialog.h"
#include "services/ImportFailedDialog.h"
#include "services/ImportInputDialog.h"
#include "services/LocationLeaderboardScreen.h"
#include "services/QuickCheats.h"

namespace glyphrun {

// Enters six service screens, dialogs and tools in the engine's component registry, each under its
// own class name as text. The text is a key separate from the C++ name, so renaming a class does
// not rename the key that templates look up.
void RegisterServiceComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<LocationLeaderboardScreen>("LocationLeaderboardScreen");
  ComponentRegistry::Register<QuickCheats>("QuickCheats");
  ComponentRegistry::Register<ExportChoiceDialog>("ExportChoiceDialog");
  ComponentRegistry::Register<ExportResultDialog>("ExportResultDialog");
  ComponentRegistry::Register<ImportInputDialog>("ImportInputDialog");
  ComponentRegistry::Register<ImportFailedDialog>("ImportFailedDialog");
}

}  // namespace glyphrun
