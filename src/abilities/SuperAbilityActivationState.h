// The running activation of a super ability (state 49 of the state machine): it plays for
// durationTics and is then done; while it runs the game clock may run on. One that cannot
// activate says why in errorMessage.
#pragma once

#include <cstdint>
#include <string>

namespace glyphrun {

class AsciiRenderProcedural;

class SuperAbilityActivationState {
 public:
  int32_t durationTics = 30;
  bool runGameClock = false;
  std::u16string errorMessage;

  virtual ~SuperAbilityActivationState() = default;
  [[nodiscard]] virtual bool CanActivate() const { return true; }
  virtual void Activate() { elapsedTics_ = 0; }
  virtual void UpdateTic() { ++elapsedTics_; }
  [[nodiscard]] virtual bool IsDone() const { return elapsedTics_ >= durationTics; }
  virtual void Draw(AsciiRenderProcedural& /*r*/) {}

 private:
  int32_t elapsedTics_ = 0;
};

}  // namespace glyphrun
