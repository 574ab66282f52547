// The run's camera: follows the hero with a lead or glides to a fixed place, by a lerp with a
// minimum step, kept between a left and a right limit. The level owns one for good.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/Event.h"

namespace glyphrun {

class Hero;
namespace Data {
struct Quest;
}

class GameCamera {
 public:
  enum class State : int32_t { RelativeToHero = 0, SpecificPos = 1 };

  int32_t defaultZ = 13;
  float playLerpSpeed = 0.15f;
  int32_t PositionX = 0;
  int32_t PositionY = 0;
  int32_t PositionZ = 0;
  int32_t LimitLeft = 0;
  int32_t LimitRight = 0;
  engine::Event<GameCamera*> OnPosChanged;
  State currentState = State::RelativeToHero;
  float fPosX = 0;
  float fPosY = 0;
  float fPosZ = 0;
  float lerpDestX = 0;
  float lerpDestY = 0;
  float lerpDestZ = 0;
  float lerpSpeed = 0;
  int32_t shakeOffsetX = 0;
  int32_t heroLeadX = 0;
  std::shared_ptr<Data::Quest> quest;
  float minMovX = 0.3f;
  float minMovY = 0.3f;
  int32_t lastLimitSection = 0;

  [[nodiscard]] State CurrentState() const { return currentState; }

  void ResetGameCamera();
  void PrepareForQuest(const std::shared_ptr<Data::Quest>& questData);
  void SetupLerpToPos(float destinationX, float destinationY, float destinationZ, float speed);
  void SetState(State newState);
  void JumpToDestination();
  void UpdateTic();

  [[nodiscard]] float CustomLerp(float currentValue, float targetValue, float minMove) const;
  void ComputePos();
  void ComputeLimitRight();
  void ComputeLimitRightIfNeeded();
  void ComputeHeroLead();
  void SetupLerpRelativeToPlayer();

 private:
  // The running hero (the state machine's), or none.
  [[nodiscard]] static Hero* CurrentHero();
  [[nodiscard]] static int32_t HeroX();
  [[nodiscard]] static int32_t HeroY();
};

}  // namespace glyphrun
