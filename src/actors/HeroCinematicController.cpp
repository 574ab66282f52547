// The directed walk's tic, its arrival with the delayed callback and the turn, and the queue
// of cells walked one after another.
#include "actors/HeroCinematicController.h"

#include <memory>
#include <utility>

#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void HeroCinematicController::ReadFields(const engine::TemplateFields& fields) {
  HeroController::ReadFields(fields);
  ticsPerMoveH = fields.Int("ticsPerMoveH", ticsPerMoveH);
  ticsPerMoveV = fields.Int("ticsPerMoveV", ticsPerMoveV);
}

// Columns and rows advance on separate counters, so the walk is diagonal until one axis is done.
// With 2 and 4 tics per move, a cell 3 columns and 1 row away takes 6 tics, and arrival is handled
// in that sixth tic.
void HeroCinematicController::UpdateTic() {
  Hero* h = hero.get();
  if (!h || h->frozenTics >= 1) return;
  if (h->PositionX != destinationX) {
    elapsedTicsMoveH = RunMath::Add(elapsedTicsMoveH, 1);
    if (elapsedTicsMoveH >= ticsPerMoveH) {
      elapsedTicsMoveH = 0;
      h->PositionX = RunMath::Add(h->PositionX, destinationX > h->PositionX ? 1 : -1);
    }
  }
  if (h->PositionZ != destinationZ) {
    elapsedTicsMoveV = RunMath::Add(elapsedTicsMoveV, 1);
    if (elapsedTicsMoveV >= ticsPerMoveV) {
      elapsedTicsMoveV = 0;
      h->PositionZ = RunMath::Add(h->PositionZ, destinationZ > h->PositionZ ? 1 : -1);
    }
  }
  if (h->PositionX != destinationX || h->PositionZ != destinationZ) {
    h->SetState(Hero::State::Walking);
    return;
  }
  h->SetState(Hero::State::Idle);
  if (!destinationReached) {
    // Set before the event is raised, because the callback may set a new destination and clear
    // this flag; setting it afterwards would mark that new walk as arrived.
    destinationReached = true;
    if (callbackDelay < 1) OnDestinationReached.Raise();
  } else if (callbackDelay > 0) {
    --callbackDelay;
    if (callbackDelay == 0) OnDestinationReached.Raise();
  }
  if (lookDirectionOnArrival != Character::LookDirection::None) {
    h->lookDirection = lookDirectionOnArrival;
    lookDirectionOnArrival = Character::LookDirection::None;
  }
}

void HeroCinematicController::ReplaceCallback(std::function<void()> callback) {
  OnDestinationReached.Clear();
  if (callback) OnDestinationReached.Subscribe(std::move(callback));
}

void HeroCinematicController::SetDestination(int32_t x, int32_t z, Character::LookDirection lookOnArrival,
                                             std::function<void()> finalCallback) {
  // Replacing the callback also drops the continuation of a queue still being walked, so a new
  // single destination ends that queue.
  ReplaceCallback(std::move(finalCallback));
  destinationX = x;
  destinationZ = z;
  destinationReached = false;
  lookDirectionOnArrival = lookOnArrival;
  callbackDelay = 0;
}

void HeroCinematicController::SetDestination(Hero::DestinationQueue queue,
                                             Character::LookDirection lookOnArrival,
                                             std::function<void()> finalCallback) {
  ContinueQueue(std::make_shared<Hero::DestinationQueue>(std::move(queue)), lookOnArrival, finalCallback);
}

void HeroCinematicController::ContinueQueue(const std::shared_ptr<Hero::DestinationQueue>& queue,
                                            Character::LookDirection lookOnArrival,
                                            const std::function<void()>& finalCallback) {
  // A queue that is empty from the start ends here too, so its callback runs before SetDestination
  // returns.
  if (queue->empty()) {
    if (Hero* h = hero.get()) h->lookDirection = lookOnArrival;
    if (finalCallback) finalCallback();
    return;
  }
  const auto [x, z, delay] = queue->front();
  queue->pop_front();
  destinationX = x;
  destinationZ = z;
  // Cells along the way leave the facing alone; the requested direction is applied when the queue
  // runs out.
  lookDirectionOnArrival = Character::LookDirection::None;
  destinationReached = false;
  // The last cell's delay holds back the final callback as well: a last entry with delay 10 ends
  // the queue 10 tics after its cell is reached.
  callbackDelay = delay;
  // The continuation holds itself only through this controller's event.
  engine::Handle<HeroCinematicController> self(this);
  ReplaceCallback([self, queue, lookOnArrival, finalCallback] {
    if (HeroCinematicController* controller = self.get())
      controller->ContinueQueue(queue, lookOnArrival, finalCallback);
  });
}

}  // namespace glyphrun
