// The drift and the wrap ahead of the hero.
#include "content/story/scenery/SimpleWrapAroundDeco.h"

#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void SimpleWrapAroundDeco::ReadFields(const engine::TemplateFields& fields) {
  Decoration::ReadFields(fields);
  ticsPerMove = fields.Int("ticsPerMove", ticsPerMove);
  wrapAroundX = fields.Int("wrapAroundX", wrapAroundX);
}

void SimpleWrapAroundDeco::UpdateTic() {
  Decoration::UpdateTic();
  // Counts first, then compares: at 40 the move falls on the 40th tic. A setting of 1 or less
  // moves it every tic.
  elapsedTics = RunMath::Add(elapsedTics, 1);
  if (elapsedTics < ticsPerMove) return;
  elapsedTics = 0;
  PositionX = RunMath::Sub(PositionX, 1);
}

void SimpleWrapAroundDeco::Die(DeathReason reason, const Damage* damage) {
  // Only a death that carries damage is real; otherwise column 12 becomes 112 at the default, and
  // the object lives on.
  if (damage) {
    Decoration::Die(reason, damage);
    return;
  }
  PositionX = RunMath::Add(PositionX, wrapAroundX);
}

}  // namespace glyphrun
