// The way every story location of the second part runs its scene, written once: the location
// held (no pause, no abilities) from the first frame, one dialogue queue stepped from the
// scene's tic and never while the game is paused, the bubble placed over the speaker, the
// state-change line in the game's log, one completion guard, and the sight-stone screen
// watched until the player leaves it.
//
// A scene keeps one StorySceneFrame as a member and calls it:
//   - first frame:        HoldLocation(), then its own state pick and SetState;
//   - on a state change:  LogStateChange(...), ResetSteps(), its speakers removed and spawned;
//   - a state's method:   queue steps on `dialogSequence`, then Play(speaker, bubble) once;
//   - each tic:           Tic(bubble) after its own Decoration tic;
//   - after the level drew (its own level only): DrawBubble(r, bubble, lastSpeaker);
//   - completing:         Complete() or QuestStoneTransition(), which share `isCompleting`.
//
// A speaker whose template gives no bubble would hold the location for ever (no line can
// close, so no step follows): Play then logs an error naming the template and the scene's
// steps run one a tic with no lines, as with dialogue switched off.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "content/story/dialogue/NPCDialogSequence.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class Character;
class Neutral;
class NPCDialogBubble;

class StorySceneFrame {
 public:
  // `sceneClass` starts every line the frame logs ("MoonLibraryLogic").
  explicit StorySceneFrame(std::string sceneClass);

  NPCDialogSequence dialogSequence;
  // The speaker and bubble of the last step taken; the tic steps with these.
  engine::Handle<Character> lastSpeaker;
  engine::Handle<NPCDialogBubble> lastDialogBubble;
  // Set by the first completion; every later one does nothing.
  bool isCompleting = false;
  // The speaker's template, named by the error of a speaker without a bubble.
  std::string speakerTemplate;

  [[nodiscard]] const std::string& sceneClass() const { return sceneClass_; }
  // Steps run with no lines: the speaker or its bubble is missing.
  [[nodiscard]] bool silent() const { return silent_; }
  // Tics since the last state change (for --trace-states).
  [[nodiscard]] int32_t ticsInState() const { return ticsInState_; }

  // The player can no longer leave the location and every ability is blocked.
  static void HoldLocation();
  // The reverse, for scenes that end without leaving the location's quest to the level.
  static void ReleaseLocation();

  // "<sceneClass>: State changed from {0} to {1}" in the game's log, and the --trace-states line.
  void LogStateChange(std::u16string_view fromName, int32_t from, std::u16string_view toName, int32_t to);
  // The queue cleared, the last speaker and bubble forgotten: no step before the new state's
  // method plays its first.
  void ResetSteps();

  // The state's first step, at once. Missing the speaker or the bubble: the error, and from
  // here the steps run silently, one a tic.
  void Play(Character* speaker, NPCDialogBubble* bubble);
  // Once per tic: nothing while paused; else the bubble's tic, and a step when it is Done.
  void Tic(NPCDialogBubble* bubble);
  // One step for that speaker and bubble; nothing when either is missing.
  void Step(Character* speaker, NPCDialogBubble* bubble);

  // The bubble's tail at the speaker's mouth, its frame centred over the speaker's bubble offset
  // (left edge x + dialogOffsetX - Width / 2 rounded down, top y + dialogOffsetY - Height).
  static void DrawBubble(AsciiRenderProcedural& r, NPCDialogBubble* bubble, const Character* speaker);

  // The location completed once: the level's complete-quest triggers, then the run ends with
  // its audio stopped. False when a completion already ran.
  bool Complete();
  // Shares Complete's guard: the quest completed (audio kept) and the soulstone screen shown
  // as the quest stone's, followed by the quest stone's transition.
  bool QuestStoneTransition();

  // The speaker's animation of that name from its animation manager, or none with the warning
  // `warningPrefix` + name + `warningSuffix` ("MoonLibraryLogic: missing Haevora animation '", "'").
  [[nodiscard]] static AsciiAnimation* FindAnimation(const Character* speaker, std::string_view name,
                                                     std::u16string_view warningPrefix,
                                                     std::u16string_view warningSuffix);
  // The speaker shows the animation's sprite (mirrored when it looks right), the animation
  // stopped, rewound to 0 and played when `play`. Nothing without either.
  static void ShowAnimation(Character* speaker, AsciiAnimation* animation, bool play);

  // The speaker made from its template and added to the running level at (x, z) looking left,
  // with the bubble among its children (none when it has none). None, logged, when the template
  // gives no Neutral or no level runs.
  [[nodiscard]] Neutral* SpawnSpeaker(const std::string& templatePath, int32_t x, int32_t z,
                                      NPCDialogBubble** bubble);
  // A live speaker goes off screen (x -1000) and dies as cleaned up scenery.
  static void RemoveSpeaker(Character* speaker);

  // Calls `onLeft` once when the game leaves its sight-stone character screen; arming again
  // replaces the watch, and any other change of state is ignored.
  class SightstoneWatch {
   public:
    void Arm(const engine::Object* owner, std::function<void()> onLeft);
    void Disarm() {
      sub_.Unsubscribe();
      armed_ = false;
    }
    [[nodiscard]] bool armed() const { return armed_; }

   private:
    engine::ScopedSubscription sub_;
    bool armed_ = false;
  };

 private:
  std::string sceneClass_;
  bool silent_ = false;
  int32_t ticsInState_ = 0;
};

}  // namespace glyphrun
