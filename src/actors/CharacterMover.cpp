// The walk's count and step.
#include "actors/CharacterMover.h"

#include "actors/ActorFields.h"
#include "actors/Character.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void CharacterMover::ReadFields(const engine::TemplateFields& fields) {
  ActorFields::ReadEnum(fields, "moveDirection", moveDirection);
  ticsPerMove = fields.Int("ticsPerMove", ticsPerMove);
  ticOffset = fields.Int("ticOffset", ticOffset);
}

void CharacterMover::Awake() {
  // With ticsPerMove 40 and ticOffset 10, the first step comes on tic 30 and later ones 40 tics
  // apart.
  elapsedTics = ticOffset;
  SetCharacter(GetComponent<Character>());
}

// The old subscription is dropped first, so the former character's tics no longer drive the walk.
// A null character leaves the mover idle.
void CharacterMover::SetCharacter(Character* character) {
  subscription_.Unsubscribe();
  myChar_ = engine::Handle<Character>(character);
  if (character)
    subscription_ = character->OnUpdateTic.SubscribeScoped(this, [this](Character*) { HandleTic(); });
}

void CharacterMover::HandleTic() {
  Character* c = myChar_.get();
  if (!c) return;
  elapsedTics = RunMath::Add(elapsedTics, 1);
  // A ticsPerMove of 1 or less steps on every tic.
  if (elapsedTics < ticsPerMove) return;
  elapsedTics = 0;
  c->PositionX = RunMath::Add(c->PositionX, moveDirection == Direction::Right ? 1 : -1);
}

}  // namespace glyphrun
