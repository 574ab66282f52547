// The swap in Init.
#include "actors/SwapBulletStatMod.h"

#include "actors/ActorFields.h"
#include "actors/Weapon.h"

namespace glyphrun {

// Reads a bullet path from the template and writes it into the source weapon at Init, so
// sourceItem must be set first. Other items are left alone.
void SwapBulletStatMod::ReadFields(const engine::TemplateFields& fields) {
  StatModifier::ReadFields(fields);
  ActorFields::ReadPath(fields, "replacementBullet", replacementBullet);
}

void SwapBulletStatMod::Init() {
  StatModifier::Init();
  if (auto* weapon = dynamic_cast<Weapon*>(sourceItem.get())) weapon->bulletPrefab = replacementBullet;
}

}  // namespace glyphrun
