// The hero's directed walk: scenes and scripts send it to a cell, or through a queue of cells
// with a wait at each, and hear when it arrives.
#pragma once

#include <cstdint>
#include <functional>

#include "actors/Character.h"
#include "actors/Hero.h"
#include "actors/HeroController.h"
#include "engine/Event.h"

namespace glyphrun {

class HeroCinematicController : public HeroController {
 public:
  int32_t ticsPerMoveH = 2;
  int32_t ticsPerMoveV = 4;
  int32_t elapsedTicsMoveH = 0;
  int32_t elapsedTicsMoveV = 0;
  int32_t destinationX = 0;
  int32_t destinationZ = 0;
  Character::LookDirection lookDirectionOnArrival = Character::LookDirection::None;
  // Tics to wait on arrival before OnDestinationReached.
  int32_t callbackDelay = 0;
  bool destinationReached = false;
  engine::Event<> OnDestinationReached;

  void ReadFields(const engine::TemplateFields& fields) override;
  void UpdateTic() override;

  // OnDestinationReached becomes the callback (nothing when empty).
  void SetDestination(int32_t x, int32_t z, Character::LookDirection lookOnArrival,
                      std::function<void()> finalCallback);
  // Walks the queue in turn; on its end the hero takes the look direction and the callback runs.
  void SetDestination(Hero::DestinationQueue queue, Character::LookDirection lookOnArrival,
                      std::function<void()> finalCallback);

 private:
  void ReplaceCallback(std::function<void()> callback);
  void ContinueQueue(const std::shared_ptr<Hero::DestinationQueue>& queue,
                     Character::LookDirection lookOnArrival, const std::function<void()>& finalCallback);
};

}  // namespace glyphrun
