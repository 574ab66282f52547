// Counting stuns and the immunity's timer.
#include "actors/CharacterLimitedStunImmunity.h"

#include <algorithm>

#include "actors/Character.h"
#include "actors/StatModController.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void CharacterLimitedStunImmunity::ReadFields(const engine::TemplateFields& fields) {
  stunLimit = fields.Int("stunLimit", stunLimit);
  immunityTimer = fields.Int("immunityTimer", immunityTimer);
}

void CharacterLimitedStunImmunity::Awake() {
  character_ = engine::Handle<Character>(GetComponent<Character>());
  Character* c = character_.get();
  if (!c) return;
  StatModController::OnDebuffAdded.Subscribe(
      this, [this](Character* who, StatModifier* m) { HandleDebuff(who, m); });
  StatModController::OnDebuffReset.Subscribe(
      this, [this](Character* who, StatModifier* m) { HandleDebuff(who, m); });
  c->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
}

// New and renewed stuns both arrive here. With stunLimit 6, five stuns only count and the sixth
// adds the immunity; that sixth stun is not removed here. Stuns reported during the immunity are
// not counted.
void CharacterLimitedStunImmunity::HandleDebuff(Character* character, StatModifier* debuff) {
  Character* self = character_.get();
  if (!self || character != self || isStunImmune || !debuff || debuff->id != u"stun") return;
  ++stunCount;
  if (stunCount < stunLimit) return;
  self->immuneTo.push_back(u"stun");
  isStunImmune = true;
  immunityTimerCount = immunityTimer;
}

// With immunityTimer 250 the immunity ends on the 250th tic after it was granted; a timer of 0 or
// less ends it on the next tic.
void CharacterLimitedStunImmunity::HandleTic() {
  Character* self = character_.get();
  if (!self || !isStunImmune) return;
  --immunityTimerCount;
  if (immunityTimerCount > 0) return;
  // Only one entry is erased, so a second "stun" entry, put there by something else, keeps its
  // effect.
  const auto it = std::find(self->immuneTo.begin(), self->immuneTo.end(), u"stun");
  if (it != self->immuneTo.end()) self->immuneTo.erase(it);
  isStunImmune = false;
  stunCount = 0;
}

}  // namespace glyphrun
