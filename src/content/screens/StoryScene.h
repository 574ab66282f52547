// What the story scenes of the locations share: their own speech bubble, their voices, the
// hero stopped for a talk, the in-play Yes / No question and the --trace-states line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace glyphrun {

class DialogButton;
class NPCDialogBubble;

struct StoryScene {
  // --trace-states: one line per state change of a scene that reports to it.
  static inline std::function<void(const std::string&)> sceneTrace;
  static void Trace(std::string_view scene, std::u16string_view newName, int32_t newState,
                    std::u16string_view oldName, int32_t oldState, int32_t ticsInOld);

  // The scene's own bubble from its template, with `onDone` on its OnDone for as long as `doneSub`
  // lives; none (logged, naming `speaker`) when the template gives no bubble.
  [[nodiscard]] static NPCDialogBubble* MakeBubble(const engine::Object* owner, const std::string& prefab,
                                                   std::string_view speaker,
                                                   engine::ScopedSubscription& doneSub,
                                                   std::function<void()> onDone);
  static void PlaySound(std::u16string_view id, float delay = 0);
  // The line looked up and formatted with the hero's name as "{0}"; a line that does not
  // format is logged and said as it stands.
  [[nodiscard]] static std::u16string WithHeroName(std::u16string_view id);
  // Ends any cinematic walk and switches the hero's auto-play off: it stands and fights no more.
  static void StopHeroAI();

  // The in-play choice dialog's two buttons, answered by Y and N; either answer should
  // Unregister both.
  class YesNo {
   public:
    void Register(const engine::Object* owner, std::function<void(DialogButton*)> yes,
                  std::function<void(DialogButton*)> no);
    void Unregister();
    // The question's dialog, with its "prompt_choice".
    static void Show();

   private:
    engine::ScopedSubscription yes_, no_;
  };
};

}  // namespace glyphrun
