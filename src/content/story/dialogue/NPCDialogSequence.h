// A queue of dialogue steps a scene fills in advance and plays one step each time its bubble is
// done: lines with an optional speaker animation and sound, pauses counted in steps, and
// callbacks between lines. It holds no bubble: the owner passes each step's line on.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class Sfx;

class NPCDialogSequence {
 public:
  using Callback = std::function<void()>;

  struct StepReturnData {
    bool hasEnded = false;
    AsciiAnimation* animation = nullptr;
    std::optional<std::u16string> message;
  };

  int32_t delayRemainingFrames = 0;
  engine::Handle<Sfx> currentSfx;

  void Add(AsciiAnimation* anm, std::optional<std::u16string> sfxId, std::optional<std::u16string> dialogMessage,
           Callback callback = {});
  void Add(std::optional<std::u16string> dialogMessage, Callback callback = {});
  void Add(std::optional<std::u16string> sfxId, std::optional<std::u16string> dialogMessage, Callback callback);
  void AddCallback(Callback callback);
  // A count of 0 or less queues nothing.
  void AddDelay(int32_t frameCount);

  // Steps still queued, pauses and callbacks included.
  [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(steps_.size()); }
  // A sound already playing goes on.
  void Clear();
  // A pause of n takes n + 1 calls: the one that takes it and n that count it down.
  StepReturnData Next();

 private:
  struct Step {
    int32_t delay = 0;
    engine::Handle<AsciiAnimation> animation;
    std::optional<std::u16string> sfx;
    std::optional<std::u16string> dialog;
    Callback callback;
  };
  void Push(Step step) { steps_.push_back(std::move(step)); }

  std::deque<Step> steps_;
};

}  // namespace glyphrun
