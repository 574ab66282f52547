// Component types of the script bindings, by the names templates use, and the glue that runs
// the quest board's scripts.
#include "script/bindings/ScriptComponents.h"

#include <memory>

#include "engine/ComponentRegistry.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/RWUILayer.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"
#include "script/bindings/quests/CustomQuestScripts.h"
#include "script/expose/RWScriptableObject.h"
#include "script/bindings/ui/UIButton.h"
#include "script/bindings/ui/UICanvas.h"
#include "script/bindings/ui/UIPanel.h"
#include "script/bindings/ui/UISprite.h"
#include "script/bindings/ui/UITextBox.h"

namespace glyphrun {

void RegisterScriptComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<ZidaRaderController>("ZidaRaderController");
  ComponentRegistry::Register<ZidaraderInputProvider>("ZidaraderInputProvider");
  ComponentRegistry::Register<RWScriptableObject>("RWScriptableObject");
  ComponentRegistry::Register<RemoteScriptImporter>("RemoteScriptImporter");
  ComponentRegistry::Register<ZidaRaderScreen>("ZidaRaderScreen");
  ComponentRegistry::Register<RWUILayer>("RWUILayer");
  ComponentRegistry::Register<UIPanel>("UIPanel");
  ComponentRegistry::Register<UIButton>("UIButton");
  ComponentRegistry::Register<UITextBox>("UITextBox");
  ComponentRegistry::Register<UISprite>("UISprite");
  ComponentRegistry::Register<UICanvas>("UICanvas");
  // The board's quests run on the script glue wherever the bindings are registered.
  CustomQuestsController::makeScripts = [](CustomQuestsController& board) {
    return std::make_unique<CustomQuestScripts>(board);
  };
}

}  // namespace glyphrun
