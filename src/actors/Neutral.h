// A character of a location that neither fights nor is fought: given a destination cell it
// steps there one cell at a time at its own pace and reports its arrival, to scene code
// through its event and to scripts through a script function.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/Character.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "script/expose/ScriptCallback.h"

namespace glyphrun {

class AsciiSprite;
class CharacterAnimationManager;

class Neutral : public Character {
 public:
  // ---- Set on the template.
  int32_t ticsPerMove = 4;
  // The body while walking and after arriving, for walks that scripts start.
  engine::Handle<AsciiSprite> walkSprite;
  engine::Handle<AsciiSprite> idleSprite;
  bool immobile = false;

  // ---- Live.
  std::optional<std::pair<int32_t, int32_t>> destination;
  engine::Event<Neutral*> OnDestinationReached;
  bool destinationReached = false;
  // Steps, counted from the start of a walk, before the arrival is reported.
  int32_t callbackDelay = 0;
  // Tics since the last step.
  int32_t stateElapsedTics = 0;
  // The one on the same object; scenes switch the neutral's pictures through it.
  engine::Handle<CharacterAnimationManager> animationManager;
  ScriptCallback destinationReachedCallbackMethod;
  std::optional<std::vector<Runeweave::Value>> destinationReachedCallbackParameters;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;

  // Scene code: walks to (x, z) looking that way from the start; a given callback replaces the
  // event's subscribers, none keeps them.
  void SetDestination(int32_t x, int32_t z, LookDirection look, std::function<void()> finalCallback);
  // Walks the points in order, looking None on the way; at the end takes the look and runs the
  // callback. A third value is the steps to wait before moving on, counted from that point's start.
  void SetDestination(std::deque<std::pair<int32_t, int32_t>> queue, LookDirection look,
                      std::function<void()> finalCallback);
  void SetDestination(std::deque<std::tuple<int32_t, int32_t, int32_t>> queue, LookDirection look,
                      std::function<void()> finalCallback);
  [[nodiscard]] int32_t ComputeTicsPerMove() const;
  static void PlayAnimationIfAvailable(AsciiSprite* sprite);

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 protected:
  // ---- Script members (NeutralScript.cpp).
  Runeweave::Value SetDestinationFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ClearDestinationFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetTicsPerMove();
  void SetTicsPerMove(const Runeweave::Value& v);
  Runeweave::Value GetWalkSprite();
  void SetWalkSprite(const Runeweave::Value& v);
  Runeweave::Value GetIdleSprite();
  void SetIdleSprite(const Runeweave::Value& v);

 private:
  void DropScriptCallback();

  engine::Subscription scriptArrival_;
  std::string walkSpritePath_, idleSpritePath_;
};

}  // namespace glyphrun
