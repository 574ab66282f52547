// Component types of the script bindings, by the names templates use.
#include "script/bindings/ScriptComponents.h"

#include "engine/ComponentRegistry.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"
#include "script/bindings/objects/RWScriptableObject.h"

namespace glyphrun {

void RegisterScriptComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ZidaRaderController>("ZidaRaderController");
  ComponentRegistry::Register<ZidaraderInputProvider>("ZidaraderInputProvider");
  ComponentRegistry::Register<RWScriptableObject>("RWScriptableObject");
  ComponentRegistry::Register<RemoteScriptImporter>("RemoteScriptImporter");
  ComponentRegistry::Register<ZidaRaderScreen>("ZidaRaderScreen");
}

}  // namespace glyphrun
