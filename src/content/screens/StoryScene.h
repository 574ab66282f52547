// What the story scenes of the locations share: their own speech bubble, their voices, the
// hero stopped for a talk, the in-play Yes / No question and the --trace-states line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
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

  // The object made from a full-screen scene's template, or none (logged, naming `scene` and
  // `field`) when the template is missing or gives nothing.
  [[nodiscard]] static engine::GameObject* Make(std::string_view scene, const std::string& path,
                                                std::string_view field);
  // The T of the object made from the template (on it or below it), or none (logged; the object
  // goes again).
  template <class T>
  [[nodiscard]] static engine::Handle<T> MakeWith(std::string_view scene, const std::string& path,
                                                  std::string_view field) {
    engine::GameObject* object = Make(scene, path, field);
    if (!object) return {};
    T* found = object->GetComponent<T>();
    if (!found) found = object->GetComponentInChildren<T>(true);
    if (!found) LogAndDrop(scene, path, field, object);
    return engine::Handle<T>(found);
  }
  static void SetActive(engine::Component* component, bool active);
  // Stopped, back on its first page at time 0, and played from there.
  static void Replay(AsciiAnimation* anm);
  // Every particle of the game's particle layer back to its pool.
  static void RecycleParticles();

 private:
  static void LogAndDrop(std::string_view scene, const std::string& path, std::string_view field,
                         engine::GameObject* object);
};

}  // namespace glyphrun
