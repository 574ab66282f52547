// A neutral character's walk: one step every so many tics toward its destination, diagonal
// when both row and column differ, and its arrival reported after the steps it was told to wait.
#include "actors/Neutral.h"

#include "actors/ActorRun.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void Neutral::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  ticsPerMove = fields.Int("ticsPerMove", ticsPerMove);
  immobile = fields.Bool("immobile", immobile);
  walkSpritePath_ = engine::Utf16ToUtf8(fields.String("walkSprite"));
  idleSpritePath_ = engine::Utf16ToUtf8(fields.String("idleSprite"));
}

void Neutral::Awake() {
  Character::Awake();
  animationManager = engine::Handle<CharacterAnimationManager>(GetComponent<CharacterAnimationManager>());
  for (auto [path, slot] : {std::pair{&walkSpritePath_, &walkSprite}, std::pair{&idleSpritePath_, &idleSprite}}) {
    if (path->empty()) continue;
    engine::GameObject* child = gameObject().Find(*path);
    AsciiSprite* sprite = child ? child->GetComponent<AsciiSprite>() : nullptr;
    if (!sprite) Utils::LogError("Neutral '" + name() + "' finds no sprite at \"" + *path + "\"");
    *slot = engine::Handle<AsciiSprite>(sprite);
  }
}

void Neutral::OnDestroy() {
  DropScriptCallback();
}

int32_t Neutral::ComputeTicsPerMove() const {
  if (StatModController* c = statModController.get()) return c->ModMovesPerSecond(ticsPerMove);
  return ticsPerMove;
}

void Neutral::PlayAnimationIfAvailable(AsciiSprite* sprite) {
  if (!sprite) return;
  if (auto* animation = sprite->GetComponent<AsciiAnimation>()) animation->Play();
}

void Neutral::SetDestination(int32_t x, int32_t z, LookDirection look, std::function<void()> finalCallback) {
  destination = std::pair{x, z};
  destinationReached = false;
  lookDirection = look;
  if (finalCallback) {
    OnDestinationReached.Clear();
    OnDestinationReached.Subscribe([callback = std::move(finalCallback)](Neutral*) { callback(); });
  }
}

void Neutral::SetDestination(std::deque<std::pair<int32_t, int32_t>> queue, LookDirection look,
                             std::function<void()> finalCallback) {
  std::deque<std::tuple<int32_t, int32_t, int32_t>> withDelays;
  for (const auto& [x, z] : queue) withDelays.emplace_back(x, z, 0);
  SetDestination(std::move(withDelays), look, std::move(finalCallback));
}

void Neutral::SetDestination(std::deque<std::tuple<int32_t, int32_t, int32_t>> queue, LookDirection look,
                             std::function<void()> finalCallback) {
  if (queue.empty()) {
    lookDirection = look;
    if (finalCallback) finalCallback();
    return;
  }
  const auto [x, z, delay] = queue.front();
  queue.pop_front();
  callbackDelay = delay;
  // The continuation replaces the event's subscribers, itself included, when it walks on: it
  // keeps what it needs by value so that nothing it runs from is freed under it.
  SetDestination(x, z, LookDirection::None,
                 [this, rest = std::move(queue), look, finalCallback = std::move(finalCallback)]() {
                   SetDestination(rest, look, finalCallback);
                 });
}

void Neutral::UpdateTic() {
  Character::UpdateTic();
  if (!ActorRun::TheHero()) return;
  ++stateElapsedTics;
  if (immobile || !destination || stateElapsedTics < ComputeTicsPerMove()) return;
  stateElapsedTics = 0;
  PositionZ = RunMath::StepToward(PositionZ, destination->second);
  PositionX = RunMath::StepToward(PositionX, destination->first);
  const bool there = PositionX == destination->first && PositionZ == destination->second;
  // The delay counts steps from the start of the walk, so it may end before the arrival.
  if (destinationReached || !there) {
    if (callbackDelay > 0 && --callbackDelay == 0) OnDestinationReached.Raise(this);
    return;
  }
  destinationReached = true;
  if (callbackDelay > 0) {
    mySprite = idleSprite;
    return;
  }
  OnDestinationReached.Raise(this);
}

}  // namespace glyphrun
