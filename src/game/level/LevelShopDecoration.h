// A shop in the location: when the hero comes near, it walks the hero through a little door
// sequence (look, pull, the door opens, walk in) into the shop screen and back out, once.
#pragma once

#include <cstdint>

#include "actors/Decoration.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;

class LevelShopDecoration : public Decoration {
 public:
  enum class State : int32_t {
    Waiting = 0,
    Approach = 1,
    Observing = 2,
    ApproachingDoor = 3,
    OpeningDoor = 4,
    DoorAnimation = 5,
    EnteringShop = 6,
    TransitionToShopScreen = 7,
    Done = 8,
  };

  // The door's animation from the template; the sequence skips the door without one.
  engine::Handle<AsciiAnimation> door;
  int32_t approachDistance = 20;
  int32_t approachOffsetX = 0;
  int32_t approachOffsetZ = 0;
  int32_t observeDuration = 20;
  int32_t approachingDoorOffsetX = 1;
  int32_t approachingDoorOffsetZ = 1;
  int32_t doorOpeningDuration = 20;
  int32_t openingDoorOffsetX = 1;
  int32_t openingDoorOffsetZ = 0;
  int32_t doorAnimationDuration = 30;
  int32_t animatingDoorOffsetX = 2;
  int32_t animatingDoorOffsetZ = 1;
  int32_t enterShopOffsetX = 0;
  int32_t enterShopOffsetZ = 0;
  int32_t exitShopOffsetZ = 0;
  State currentState = State::Waiting;
  int32_t elapsedStateTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void UpdateTic() override;
  void SetState(State newState);

 private:
  [[nodiscard]] bool HeroStandsOn(int32_t offsetX, int32_t offsetZ) const;
  // The hero walks there and looks right on arrival.
  void SendHeroTo(int32_t offsetX, int32_t offsetZ) const;
};

}  // namespace glyphrun
