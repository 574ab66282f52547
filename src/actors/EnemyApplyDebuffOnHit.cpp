// Which hit applies the debuff, and the debuff made from the template.
#include "actors/EnemyApplyDebuffOnHit.h"

#include "actors/ActorFields.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"

namespace glyphrun {

// Listens to the shared damage event and, when the foe is the one who hit, builds a debuff from a
// template and gives it to the victim. EnemyApplyDebuffWhenHit reuses all of this and replaces
// only HandleTookDamage, so that the debuff goes to the attacker. ApplyTo does the common work:
// load, instantiate, fill in, initialise, add.
void EnemyApplyDebuffOnHit::ReadFields(const engine::TemplateFields& fields) {
  ActorFields::ReadPath(fields, "debuffPath", debuffPath);
  customHudSymbol = fields.String("customHudSymbol", customHudSymbol);
  debuffBaseValue = fields.Float("debuffBaseValue", debuffBaseValue);
  debuffDuration = fields.Int("debuffDuration", debuffDuration);
  ActorFields::ReadEnum(fields, "element", element);
}

void EnemyApplyDebuffOnHit::Awake() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  // The call inside is virtual, so this one subscription serves the derived class as well.
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleTookDamage(c, d); });
}

void EnemyApplyDebuffOnHit::HandleTookDamage(Character* character, const Damage& damage) {
  Enemy* foe = foe_.get();
  if (!foe || !character || damage.Owner.get() != foe) return;
  ApplyTo(*character);
}

void EnemyApplyDebuffWhenHit::HandleTookDamage(Character* character, const Damage& damage) {
  Enemy* foe = foe_.get();
  Character* attacker = damage.Owner.get();
  // Damage without an owner has nobody to receive the debuff.
  if (!foe || character != foe || !attacker) return;
  ApplyTo(*attacker);
}

void EnemyApplyDebuffOnHit::ApplyTo(Character& target) {
  if (!target.Alive()) return;
  // The loaded template is kept, so later hits skip the load.
  if (!debuffPrefab) debuffPrefab = Utils::LoadPrefab(debuffPath);
  if (!debuffPrefab) return;
  engine::GameObject* obj = engine::Templates::Instantiate(*debuffPrefab);
  if (!obj) return;
  auto* debuff = obj->GetComponent<DebuffStatMod>();
  if (!debuff) {
    Utils::LogError(u"The debuff template " + engine::Utf8ToUtf16(debuffPath) + u" holds no DebuffStatMod.",
                    this);
    // The object already exists in the world and would stay there without an owner.
    engine::World::Get().Destroy(obj);
    return;
  }
  debuff->character = engine::Handle<Character>(&target);
  debuff->element = element;
  debuff->customHudSymbol = customHudSymbol;
  debuff->ticDuration = debuffDuration;
  debuff->replacementStat.baseValue = debuffBaseValue;
  // Copied after baseValue is set, so that statData carries the component's value too.
  debuff->statData = debuff->replacementStat;
  if (Enemy* foe = foe_.get()) {
    Weapon* weapon = foe->weapon.get();
    // The source item is how EnemyIncreaseDebuffDuration recognises this foe's debuffs.
    if (weapon && weapon->Owner) debuff->SetSourceItem(weapon);
  }
  debuff->Init();
  target.AddStatModifier(debuff);
}

}  // namespace glyphrun
