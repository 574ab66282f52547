// The drift's tic. A huge velocity moves its whole part at once rather than a cell at a time
// (which would never end); a velocity that is not a number moves nothing.
#include "actors/CharacterTravelComponent.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "actors/Character.h"
#include "actors/Decoration.h"
#include "actors/DecorationTravelComponent.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

namespace {

// Takes the whole cells out of f and returns them as a signed step count.
int32_t TakeWholeCells(float& f) {
  if (!std::isfinite(f)) {
    f = 0;
    return 0;
  }
  if (f > -1 && f < 1) return 0;
  const float whole = std::trunc(f);
  f -= whole;
  constexpr float LIMIT = static_cast<float>(std::numeric_limits<int32_t>::max());
  return whole >= LIMIT
             ? std::numeric_limits<int32_t>::max()
             : (whole <= -LIMIT ? -std::numeric_limits<int32_t>::max() : static_cast<int32_t>(whole));
}

int32_t Step(int32_t position, int32_t cells) {
  const int64_t moved = static_cast<int64_t>(position) + cells;
  if (moved > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (moved < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(moved);
}

}  // namespace

void CharacterTravelComponent::ReadFields(const engine::TemplateFields& fields) {
  durationTics = fields.Int("durationTics", durationTics);
  velocityX = fields.Float("velocityX", velocityX);
  velocityY = fields.Float("velocityY", velocityY);
  velocityZ = fields.Float("velocityZ", velocityZ);
}

void CharacterTravelComponent::Awake() {
  moved_ = engine::Handle<Character>(FindMoved());
  if (Character* c = moved_.get()) c->OnUpdateTic.Subscribe(this, [this](Character*) { Travel(); });
}

Character* CharacterTravelComponent::FindMoved() const {
  return GetComponent<Character>();
}

Character* DecorationTravelComponent::FindMoved() const {
  return GetComponent<Decoration>();
}

void CharacterTravelComponent::Travel() {
  const int32_t d = durationTics;
  durationTics = RunMath::Sub(durationTics, 1);
  if (d < 0) {
    durationTics = -1;
    return;
  }
  Character* c = moved_.get();
  if (!c) return;
  f_x += velocityX;
  f_y += velocityY;
  f_z += velocityZ;
  c->PositionX = Step(c->PositionX, TakeWholeCells(f_x));
  c->PositionY = Step(c->PositionY, TakeWholeCells(f_y));
  c->PositionZ = Step(c->PositionZ, TakeWholeCells(f_z));
}

}  // namespace glyphrun
