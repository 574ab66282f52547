// The river crossing: a full-screen cut-scene in three parts (to the canoe and away, across the
// river, where every third crossing from the second on a tentacle rises, and up the far shore to
// the cliff), ending with the choice about the Bronze Gate. The count of crossings is a
// preference of the device, not of the save slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "content/screens/SceneSkipButton.h"
#include "content/screens/StoryScene.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class DialogButton;

class CrossVirovovaLogic : public Decoration, public SceneSkipButton {
 public:
  enum class State : int32_t {
    None = 0,
    Part1_Delay = 1,
    Part1_Walk = 2,
    Part1_Throw = 3,
    Part1_ClimbIn = 4,
    Part1_Rowing = 5,
    Part2 = 6,
    Part3_Arriving = 7,
    Part3_BumpShore = 8,
    Part3_ClimbOut = 9,
    Part3_ApproachGate = 10,
    Dialog = 11,
  };

  // Tics of Part2, each counted from the mark before it.
  static constexpr int32_t TENTACLE_PLAY_FRAME = 35;
  static constexpr int32_t TENTACLE_PAUSE_FRAME = 80;
  static constexpr int32_t TENTACLE_REPLAY_FRAME = 25;
  static constexpr int32_t DELAY_TICS = 45;
  static constexpr const char* TENTACLE_COUNT_KEY = "cross_virovova_river_tentacle_count";
  static constexpr std::u16string_view GATE_QUEST = u"bronze_gate";
  static constexpr std::u16string_view GATE_LINE_1 = u" A conspicuous Bronze Gate ";
  static constexpr std::u16string_view GATE_LINE_2 = u" is built into the cliffside. ";

  // The animation templates, in the order of the fields: part 1's background, foreground, walk,
  // throw, climb in and rowing; part 2's background, rowing and tentacle; part 3's background,
  // arrival, bump, climb out and approach.
  enum Anim : int {
    anim1_bg,
    anim1_fg,
    anim1_walk,
    anim1_throw,
    anim1_climbIn,
    anim1_rowing,
    anim2_bg,
    anim2_rowing,
    anim2_tentacle,
    anim3_bg,
    anim3_arrive,
    anim3_bumpShore,
    anim3_climbOut,
    anim3_approachGate,
    ANIM_COUNT
  };
  static constexpr std::array<const char*, ANIM_COUNT> PREFAB_FIELDS = {
      "anim1_bg_prefab",       "anim1_fg_prefab",          "anim1_walk_prefab",   "anim1_throw_prefab",
      "anim1_climbIn_prefab",  "anim1_rowing_prefab",      "anim2_bg_prefab",     "anim2_rowing_prefab",
      "anim2_tentacle_prefab", "anim3_bg_prefab",          "anim3_arrive_prefab", "anim3_bumpShore_prefab",
      "anim3_climbOut_prefab", "anim3_approachGate_prefab"};

  std::array<std::string, ANIM_COUNT> prefabs;
  std::array<engine::Handle<AsciiAnimation>, ANIM_COUNT> anims;
  State currentState = State::None;
  int32_t elapsedStateTics = 0;
  engine::Handle<AsciiAnimation> currentAnimation;

  // Forgets the crossings: the next one counts from 0 (a restart of progress).
  static void ResetTentacleCount();
  [[nodiscard]] static int32_t TentacleCount();
  [[nodiscard]] static std::u16string_view StateName(State s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetState(State newState);
  [[nodiscard]] AsciiAnimation* Animation(Anim which) const { return anims[which].get(); }
  // The choice's Examine and Examine Later.
  void HandleButton1(DialogButton* button);
  void HandleButton2(DialogButton* button);

 private:
  void ApplyActivity(State s);
  void TicSounds();
  void ShowChoice();

  StoryScene::YesNo choice_;
  std::string skipPath_;
};

}  // namespace glyphrun
