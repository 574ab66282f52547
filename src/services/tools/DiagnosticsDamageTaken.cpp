// The hero's damage taken, per foe id.
#include "services/tools/DiagnosticsDamageTaken.h"

#include "actors/Damage.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"

namespace glyphrun {

// Totals the damage dealt to the hero under each owner's id: OnCharacterTookDamage logs a hit and
// adds it to damagePerEnemy, and PrintDamagePerEnemy logs the totals in id order.
void DiagnosticsDamageTaken::ReadFields(const engine::TemplateFields& f) {
  ENABLED = f.Bool("ENABLED", ENABLED);
  ENABLE_ENEMY_KILLED_DURATION = f.Bool("ENABLE_ENEMY_KILLED_DURATION", ENABLE_ENEMY_KILLED_DURATION);
}

void DiagnosticsDamageTaken::OnCharacterTookDamage(Character* character, const Damage& damage) {
  // Hits on characters other than the hero are neither logged nor counted.
  if (!dynamic_cast<Hero*>(character)) return;
  const Character* owner = damage.Owner.get();
  // Damage without an owner is totalled under the empty id, although its log line says "null".
  const std::u16string ownerId = owner ? owner->id : u"";
  Utils::Log(u"Player took " + ToText(damage.amount) + u" damage from " + (owner ? owner->id : u"null"));
  damagePerEnemy[ownerId] += damage.amount;
}

void DiagnosticsDamageTaken::PrintDamagePerEnemy() const {
  for (const auto& [id, total] : damagePerEnemy) {
    Utils::Log(u"Total damage dealt by " + id + u" = " + ToText(total));
  }
}

}  // namespace glyphrun
