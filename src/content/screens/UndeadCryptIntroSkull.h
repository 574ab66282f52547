// One skull before the crypt's gate: asleep, waking, idle, or talking with one of Scotty's
// faces. Each state is an animation child; only the current one is active.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "content/story/ScottyTheSkull.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;

class UndeadCryptIntroSkull : public engine::Component {
 public:
  enum class State : int32_t { Asleep = 0, WakingUp = 1, Idle = 2, Talking = 3 };
  struct AnimationPerExpression {
    ScottyTheSkull::Expression expression = ScottyTheSkull::Expression::Serious;
    engine::Handle<AsciiAnimation> animation;
  };

  engine::Handle<AsciiAnimation> asleepAnm, wakingUpAnm, idleAnm;
  std::vector<AnimationPerExpression> talkingAnimations;
  State currentState = State::Asleep;
  engine::Handle<AsciiAnimation> currentAnm;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void SetState(State state, ScottyTheSkull::Expression expression = ScottyTheSkull::Expression::Serious);
  void Draw(AsciiRenderProcedural& r, int x, int y);
  // Where the current sprite was last drawn; 0 without one.
  [[nodiscard]] int LastDrawX() const;
  [[nodiscard]] int LastDrawY() const;

 private:
  std::array<std::string, 3> paths_;
  std::vector<std::pair<ScottyTheSkull::Expression, std::string>> talkingPaths_;
};

}  // namespace glyphrun
