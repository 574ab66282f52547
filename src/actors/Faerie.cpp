// The companion's hover model: corner offsets round the hero, walked in random sequences and
// eased towards, a snap within one cell.
#include "actors/Faerie.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"

namespace glyphrun {

// Keeps two positions: a whole-cell target worked out from the hero, and a float position that
// UpdatePosition eases towards it. NextStep moves currentPos along the current sequence, picks
// another sequence at random when that one ends, and recomputes the target. The state only changes
// the easing speed.
void Faerie::ReadFields(const engine::TemplateFields& fields) {
  lerpSpeed = fields.Float("lerpSpeed", lerpSpeed);
  scale = fields.Int("scale", scale);
  stationaryTics = fields.Int("stationaryTics", stationaryTics);
  movementTics = fields.Int("movementTics", movementTics);
  baseOffsetX = fields.Int("baseOffsetX", baseOffsetX);
  baseOffsetY = fields.Int("baseOffsetY", baseOffsetY);
}

void Faerie::SetState(State state) {
  if (state == State::ApproachPlayer) {
    // Must come before ComputeTargetPos, which builds the target from currentPos.
    currentPos = botRight;
    ComputeTargetPos();
  }
  currentState = state;
  stateTics = 0;
}

void Faerie::ComputeTargetPos() {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // With the default scale and base offset, a hero at x 10 and a corner offset of -2 give 10 - 4 -
  // 4 = 2.
  targetPosX = hero->PositionX + currentPos.first * scale + baseOffsetX;
  targetPosY = hero->PositionY + currentPos.second * scale + baseOffsetY;
  targetPosZ = hero->PositionZ;
}

void Faerie::ResetPos() {
  targetPosX = -50;
  targetPosY = baseOffsetY;
  const Level* level = ActorRun::TheLevel();
  const Data::Quest* quest = level ? level->questData.get() : nullptr;
  targetPosZ = quest ? quest->walkLimitTop : 15;
  // The live position is set outright, so the model starts at the parking spot instead of gliding
  // there.
  x = static_cast<float>(targetPosX);
  y = static_cast<float>(targetPosY);
  z = static_cast<float>(targetPosZ);
}

float Faerie::Lerp(float current, float target) const {
  // Easing alone would only creep closer. From 0 to 10 at speed 0.4 it passes 4, 6.4, 7.84, 8.7
  // and 9.22, then lands on 10.
  if (std::fabs(target - current) <= 1.0f) return target;
  const float speed = currentState == State::ApproachPlayer ? 0.2f : lerpSpeed;
  return current + (target - current) * speed;
}

void Faerie::UpdatePosition() {
  x = Lerp(x, static_cast<float>(targetPosX));
  y = Lerp(y, static_cast<float>(targetPosY));
  z = Lerp(z, static_cast<float>(targetPosZ));
}

void Faerie::NextStep() {
  ++sequenceIndex;
  const bool noSequence = currentSequence < 0 || currentSequence >= static_cast<int32_t>(sequences.size());
  // The index has already moved on: after step 3 of a four-step sequence it is 4, so a new
  // sequence starts at 0. The first call comes here too, as no sequence is chosen yet.
  if (noSequence || sequenceIndex >= static_cast<int32_t>(sequences[static_cast<size_t>(currentSequence)].size())) {
    NextSequence();
    sequenceIndex = 0;
  }
  // With no sequences to choose from, currentSequence is still -1, and the old offset and target
  // stay.
  if (currentSequence < 0 || currentSequence >= static_cast<int32_t>(sequences.size())) return;
  const Sequence& seq = sequences[static_cast<size_t>(currentSequence)];
  if (sequenceIndex < static_cast<int32_t>(seq.size())) currentPos = seq[static_cast<size_t>(sequenceIndex)];
  ComputeTargetPos();
}

void Faerie::NextSequence() {
  if (sequences.empty()) {
    currentSequence = -1;
    return;
  }
  currentSequence = Level::RNG().Next(static_cast<int>(sequences.size()));
}

void Faerie::AddSequence(Offset first, Offset second, Offset third, Offset fourth) {
  sequences.push_back({first, second, third, fourth});
}

}  // namespace glyphrun
