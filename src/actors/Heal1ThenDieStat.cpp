// The heal inside Init.
#include "actors/Heal1ThenDieStat.h"

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

// Reads the amount, then heals once from Init with the character as its own healer, and ends the
// modifier even when no character is there to heal.
void Heal1ThenDieStat::ReadFields(const engine::TemplateFields& fields) {
  StatModifier::ReadFields(fields);
  healAmount = fields.Int("healAmount", healAmount);
}

void Heal1ThenDieStat::Init() {
  StatModifier::Init();
  if (Character* c = character.get()) {
    Damage heal;
    heal.amount = healAmount;
    heal.Owner = engine::Handle<Character>(c);
    c->ApplyHeal(heal);
  }
  End();
}

}  // namespace glyphrun
