// The perfected form's energy ball: it flies left past the hero, turns, comes back, latches
// onto the hero, charges and bursts, hurting a hero within its radius. An invisible hero is
// never found: the ball flies on and dies far to the right. It goes with its summoner's defeat.
#pragma once

#include <cstdint>

#include "actors/Decoration.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class DysangelosPerfected;

class DysangelosSuperEnergyBall : public Decoration {
 public:
  enum class State : int32_t { Flying = 0, Following = 1, Cast = 2, Perf = 3, Done = 4 };

  static constexpr int32_t FOLLOW_TICS = 20;
  static constexpr int32_t CAST_TICS = 22;
  static constexpr int32_t PERF_TICS = 32;
  // Columns left of where it was summoned at which it turns, and right at which it gives up.
  static constexpr int32_t TURN_DISTANCE = 30;
  static constexpr int32_t GIVE_UP_DISTANCE = 100;

  int32_t damageBase = 30;
  int32_t damagePerLevel = 5;
  int32_t damageRadius = 3;
  float accelerationX = 0.05f;
  float velocityX = 0;
  // The exact column; X is it rounded, halves to even.
  float f_posX = 0;
  int32_t initialX = 0;
  engine::Handle<DysangelosPerfected> dysangelos;
  State currentState = State::Flying;
  int32_t stateElapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;

  // Follows the boss's defeat from now on.
  void SetDysangelos(DysangelosPerfected* boss);
  void SetState(State state);
  void TryDamagePlayer();
  void HandleDysangelosDefeated(DysangelosPerfected* boss);

 private:
  [[nodiscard]] bool BossAlive() const;
  void Fly();
  void Follow();

  engine::ScopedSubscription defeatedSub_;
};

}  // namespace glyphrun
