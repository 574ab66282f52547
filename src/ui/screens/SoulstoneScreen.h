// The full-screen presentation of a special stone: its picture fades in, the player taps it,
// it plays its own animation, then a coloured flash runs over the dimmed stone while the music
// falls silent. A replay through the Ouroboros loops without a tap and offers a stop button.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "ui/screens/SoulstoneType.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class AsciiSprite;
class DialogButton;

class SoulstoneScreen : public AsciiObject {
 public:
  using Type = SoulstoneType;
  enum class State : int32_t { WaitingForTap = 0, StoneTappedAnimation = 1, MagicTransition = 2, Done = 3 };
  static constexpr size_t TYPE_COUNT = 10;

  struct SoulstoneEntry {
    engine::Handle<AsciiSprite> sprite;
    int clickOffsetX = 0;
    int clickOffsetY = 0;
  };

  static inline bool hideStopButton = false;
  // The zida rader's stone is pressed while it waits for the tap: the program's host switches on.
  static inline engine::Event<> OnZidaRaderPressed;

  std::array<SoulstoneEntry, TYPE_COUNT> soulstoneEntries;
  engine::Handle<AsciiAnimation> transitionAnimation;
  int32_t magicTransitionDuration = 45;
  int32_t moondialTransitionDuration = 75;
  engine::Handle<DialogButton> stopButton;
  Type currentType = Type::SightStone;
  State currentState = State::WaitingForTap;
  int32_t stateElapsedTics = 0;
  bool isOfflineFarmTransition = false;
  engine::Handle<AsciiSprite> currentStoneSprite;
  engine::Handle<AsciiAnimation> currentStoneAnimation;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // A type without entry or picture logs an error; the screen then goes on to Done.
  void Setup(Type soulstoneType);
  void SetState(State newState);
  [[nodiscard]] bool IsLoopingOuroboros() const;
  void HandleStopButtonPressed();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  [[nodiscard]] const SoulstoneEntry& Entry() const { return soulstoneEntries[static_cast<size_t>(currentType)]; }

  std::array<std::string, TYPE_COUNT> entryPaths_;
  std::string transitionPath_, stopPath_;
  // Without a state machine: the grid drawn on last.
  engine::Handle<AsciiRenderProcedural> lastGrid_;
};

}  // namespace glyphrun
