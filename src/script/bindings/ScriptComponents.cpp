// Component types of the script bindings, by the names templates use, and the glue that runs
// the quest board's scripts.
#include "script/bindings/ScriptComponents.h"

#include <exception>
#include <memory>
#include <vector>

#include "content/screens/CustomQuestsRowAdvanced.h"
#include "content/screens/CustomQuestsUi.h"
#include "engine/ComponentRegistry.h"
#include "script/bindings/RWUILayer.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/ZidaRaderGameModel.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"
#include "script/bindings/quests/CustomQuestScripts.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "script/bindings/ui/UIButton.h"
#include "script/bindings/ui/UICanvas.h"
#include "script/bindings/ui/UIPanel.h"
#include "script/bindings/ui/UISprite.h"
#include "script/bindings/ui/UITextBox.h"
#include "script/expose/RWScriptableObject.h"
#include "script/runtime/Executable.h"
#include "script/runtime/IFunction.h"
#include "script/runtime/Machine.h"

namespace glyphrun {

// Fills the component registry, then sets three static hooks through which the quest screens reach
// the scripts. The hooks capture nothing and look up what they need on each call, so they don't
// depend on any object alive at registration. Calling this again assigns the same hooks anew.
void RegisterScriptComponents() {
  using engine::ComponentRegistry;
  // The string is the key templates refer to, so it has to stay as it is even if the class is
  // renamed.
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
    // The caller owns the returned glue object, which is built around the board passed in.
    return std::make_unique<CustomQuestScripts>(board);
  };
  // An epic row's action button calls its quest's script function, with the button's index
  // when the function takes one parameter.
  CustomQuestsRowAdvanced::callAction = [](const std::shared_ptr<Data::CustomQuestInstance>& instance,
                                           const std::u16string& name, int32_t index) {
    CustomQuestsController* board = CustomQuestsController::singleton();
    // The board may not exist, or may have no script glue; either way the action is reported as
    // not handled.
    CustomQuestScripts* scripts = board ? CustomQuestScripts::Of(*board) : nullptr;
    if (!scripts) return false;
    for (std::size_t i = 0; i < scripts->QuestObjectCount(); ++i) {
      RWCustomQuest* quest = scripts->QuestObject(i);
      // The row knows only its quest instance, so the script object is found by comparing
      // pointers. An object without an executable is passed over, which is what lets the call
      // below use it unchecked.
      if (!quest || quest->quest != instance || !quest->executable) continue;
      // The lookup ends at the first matching quest: when it lacks the function, the remaining
      // quests are not tried.
      if (!quest->HasFunction(Runeweave::Id(name), true)) return false;
      const Runeweave::Ref<Runeweave::IFunction> function = quest->GetFunction(Runeweave::Id(name), true);
      std::vector<Runeweave::Value> args;
      // The index is passed only to a function with exactly one parameter; one with none, or with
      // two or more, is called without arguments.
      if (function->ParameterNames().size() == 1) args.emplace_back(index);
      try {
        (void)quest->executable->Execute(*function, args, nullptr);
      } catch (const std::exception& e) {
        // A script error goes to the machine's own handler and does not reach the row's button
        // code.
        if (Runeweave::Machine* machine = scripts->runeweave()) machine->HandleException(e);
      }
      // True means that the function was found and called, even if it ended in an error.
      return true;
    }
    return false;
  };
  CustomQuestsUi::playTalkSound = [](const std::u16string& sound) {
    // The sound text is handed over whole; any options in it are parsed by the game model.
    ZidaRaderGameModel::PlaySoundParseOptions(sound);
  };
}

}  // namespace glyphrun
