// Finding or adding the bearer's multiplier for the tag, and undoing this copy's share.
#include "actors/AdaptiveDefenseStatMod.h"

#include "actors/Character.h"
#include "actors/MultiplyDamageFromMagic.h"
#include "actors/StatModController.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"

namespace glyphrun {

// Scales the damage a bearer takes from one tag through a MultiplyDamageFromMagic component that
// stacked copies share. Init finds the bearer's component for the tag, or adds one starting at 1,
// and multiplies this copy's factor in; End divides the same factor out. Both compute the factor
// from damageReductionPercent, so that field must not change in between.
void AdaptiveDefenseStatMod::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  defenseAgainst = fields.String("defenseAgainst", defenseAgainst);
  damageReductionPercent = fields.Float("damageReductionPercent", damageReductionPercent);
}

void AdaptiveDefenseStatMod::Init() {
  DebuffStatMod::Init();
  Character* bearer = character.get();
  if (!bearer) return;
  MultiplyDamageFromMagic* found = nullptr;
  for (MultiplyDamageFromMagic* m : bearer->gameObject().GetComponents<MultiplyDamageFromMagic>()) {
    if (m->singleTag == defenseAgainst) {
      found = m;
      break;
    }
  }
  if (!found) {
    found = bearer->gameObject().AddComponent<MultiplyDamageFromMagic>();
    found->singleTag = defenseAgainst;
    found->multiplier = 1;
  }
  // The percent field is a fraction: 0.5 takes the multiplier from 1 to 0.5, and a second copy
  // takes it to 0.25.
  found->multiplier *= 1 - damageReductionPercent;
  multiplier_ = engine::Handle<MultiplyDamageFromMagic>(found);
}

void AdaptiveDefenseStatMod::End() {
  if (done) return;
  if (MultiplyDamageFromMagic* m = multiplier_.get()) {
    const float factor = 1 - damageReductionPercent;
    // A reduction of 1 makes the factor 0, which cannot be divided out.
    if (factor != 0) m->multiplier /= factor;
    const Character* bearer = character.get();
    const StatModController* controller = bearer ? bearer->statModController.get() : nullptr;
    size_t copies = 0;
    if (controller) {
      if (auto it = controller->statModifierDict.find(id); it != controller->statModifierDict.end())
        copies = it->second->size();
    }
    // With two or more modifiers listed under this id, the component stays for the others.
    if (copies < 2) engine::World::Get().Destroy(m);
  }
  multiplier_.reset();
  DebuffStatMod::End();
}

}  // namespace glyphrun
