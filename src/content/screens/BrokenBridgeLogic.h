// The broken bridge: once the hero comes near, a short pause, then a one-button message whose
// button completes the location.
#pragma once

#include <cstdint>
#include <string_view>

#include "actors/Decoration.h"
#include "engine/Event.h"

namespace glyphrun {

class DialogButton;

class BrokenBridgeLogic : public Decoration {
 public:
  enum class State : int32_t { Waiting = 0, SmallPause = 1, Dialog = 2 };

  static constexpr int32_t DIALOG_DISTANCE = 12;
  static constexpr int32_t PAUSE_TICS = 10;
  static constexpr std::u16string_view MESSAGE = u"tid_brige_1";

  State currentState = State::Waiting;
  int32_t elapsedStateTics = 0;

  [[nodiscard]] static std::u16string_view StateName(State s);

  void OnDestroy() override;
  void UpdateTic() override;
  void SetState(State newState);

 private:
  void HandleButtonPressed(DialogButton* button);

  engine::ScopedSubscription pressed_;
};

}  // namespace glyphrun
