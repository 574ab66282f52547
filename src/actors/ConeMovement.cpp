// The scattered start and end, drawn from the level's source in the order x, y, z, and the
// steps of the flight.
#include "actors/ConeMovement.h"

#include "actors/ActorFields.h"
#include "actors/Character.h"
#include "actors/CharacterSpawning.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Flies a character in a straight line from a scattered start towards a scattered end over
// ticDuration tics. Joining the level fixes the start and the movement per tic; each tic event
// then advances a float position and writes its whole part to the character. Both handlers are
// connected in Awake, and only for a positive duration, which HandleAdded relies on when it
// divides.
void ConeMovement::ReadFields(const engine::TemplateFields& fields) {
  useStartPosition = fields.Bool("useStartPosition", useStartPosition);
  ActorFields::ReadPosition(fields, "startPosition", startPosition);
  ActorFields::ReadPosition(fields, "startOffset", startOffset);
  ActorFields::ReadPosition(fields, "endOffset", endOffset);
  ActorFields::ReadPosition(fields, "randomStartRegion", randomStartRegion);
  ActorFields::ReadPosition(fields, "randomEndRegion", randomEndRegion);
  ticDuration = fields.Int("ticDuration", ticDuration);
}

void ConeMovement::Awake() {
  if (ticDuration < 1) {
    Utils::LogError(u"Tic Duration must be positive.", this);
    return;
  }
  character_ = engine::Handle<Character>(GetComponent<Character>());
  Character* c = character_.get();
  if (!c) return;
  c->OnAddedToLevel.Subscribe(this, [this](Character*) { HandleAdded(); });
  c->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
}

void ConeMovement::HandleAdded() {
  Character* c = character_.get();
  if (!c) return;
  IntPosition p(c->PositionX, c->PositionY, c->PositionZ);
  if (useStartPosition) p = startPosition;
  p.x = RunMath::Add(p.x, startOffset.x);
  p.y = RunMath::Add(p.y, startOffset.y);
  p.z = RunMath::Add(p.z, startOffset.z);
  // Half the region is the spread to either side: a region of 10 gives a draw from -5 to 4.
  p.x = RunMath::Add(p.x, CharacterSpawning::DrawSpread(randomStartRegion.x >> 1));
  p.y = RunMath::Add(p.y, CharacterSpawning::DrawSpread(randomStartRegion.y >> 1));
  p.z = RunMath::Add(p.z, CharacterSpawning::DrawSpread(randomStartRegion.z >> 1));
  c->PositionX = p.x;
  c->PositionY = p.y;
  c->PositionZ = p.z;
  fPosX = static_cast<float>(p.x);
  fPosY = static_cast<float>(p.y);
  fPosZ = static_cast<float>(p.z);
  // The draws are taken in separate statements because their order decides which axis gets which
  // number.
  const int32_t ex = CharacterSpawning::DrawSpread(randomEndRegion.x >> 1);
  const int32_t ey = CharacterSpawning::DrawSpread(randomEndRegion.y >> 1);
  const int32_t ez = CharacterSpawning::DrawSpread(randomEndRegion.z >> 1);
  const auto tics = static_cast<float>(ticDuration);
  // The end is relative to the scattered start, not to the original position. An offset of 20 with
  // a draw of 4 over 12 tics moves 2 cells per tic. The sum is made in 64 bits so it cannot
  // overflow.
  fMovX = static_cast<float>(static_cast<int64_t>(endOffset.x) + ex) / tics;
  fMovY = static_cast<float>(static_cast<int64_t>(endOffset.y) + ey) / tics;
  fMovZ = static_cast<float>(static_cast<int64_t>(endOffset.z) + ez) / tics;
}

void ConeMovement::HandleTic() {
  Character* c = character_.get();
  if (!c) return;
  elapsedTics = RunMath::Add(elapsedTics, 1);
  // Once the duration has passed, the position is no longer written and the character stays where
  // the flight left it.
  if (elapsedTics > ticDuration || elapsedTics < 1) return;
  fPosX += fMovX;
  fPosY += fMovY;
  fPosZ += fMovZ;
  // The float position keeps the fractions, so slow movement still adds up. During the flight it
  // overwrites any position set elsewhere.
  c->PositionX = RunMath::Truncate(fPosX);
  c->PositionY = RunMath::Truncate(fPosY);
  c->PositionZ = RunMath::Truncate(fPosZ);
}

}  // namespace glyphrun
