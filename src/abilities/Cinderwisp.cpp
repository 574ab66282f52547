// The Cinderwisp's stats, the ignitions its hits light, the HUD offer that follows them, and
// the devour's own state with its two sounds and the timed impact.
#include "abilities/Cinderwisp.h"

#include <vector>

#include "abilities/CinderwispDevourAbility.h"
#include "abilities/WeaponActivatedAbility.h"
#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/IgnitionStatMod.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "render/audio/SfxController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void Cinderwisp::ReadFields(const engine::TemplateFields& fields) {
  Summon::ReadFields(fields);
  ActorFields::ReadPath(fields, "ignitionPrefab", ignitionPrefab);
  animPath_ = engine::Utf16ToUtf8(fields.String("superAttackAnim"));
}

void Cinderwisp::Awake() {
  Summon::Awake();
  if (!animPath_.empty()) {
    engine::GameObject* child = gameObject().Find(animPath_);
    superAttackAnim = engine::Handle<AsciiAnimation>(child ? child->GetComponent<AsciiAnimation>() : nullptr);
    if (!superAttackAnim)
      Utils::LogError("Cinderwisp '" + name() + "' finds no animation at \"" + animPath_ + "\"");
  }
  if (AsciiAnimation* anim = superAttackAnim.get()) {
    if (AsciiSprite* sprite = anim->Sprite.get()) sprite->Load();
  }
  OnCharacterTookDamage.Subscribe(this,
                                  [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

CinderwispDevourAbility* Cinderwisp::Devour() const {
  return GetComponent<CinderwispDevourAbility>();
}

void Cinderwisp::Start() {
  if (SfxController* sfx = SfxController::singleton()) {
    sfx->Preload(u"cinderwisp_super_1");
    sfx->Preload(u"cinderwisp_super_2");
  }
  const Weapon* source = sourceWeapon.get();
  const auto* ability = source ? source->GetComponent<WeaponActivatedAbility>() : nullptr;
  if (!ability) return;
  auto stat = [ability](std::u16string_view statId) { return ability->ComputeStatWithId(statId); };
  // A whole attack cycle lasts the period.
  if (Weapon* w = weapon.get()) {
    const int32_t period = engine::Mathf::FloorToInt(stat(u"cinderwisp_attack_period") * 30.0f);
    w->cooldown = RunMath::Sub(RunMath::Sub(period, w->perf), w->cast);
  }
  ignitionDps = engine::Mathf::RoundToInt(stat(u"ignition_dps"));
  maxIgnitionCount = engine::Mathf::FloorToInt(stat(u"ignition_max_count"));
  if (CinderwispDevourAbility* devour = Devour()) {
    devour->damagePerIgnite = engine::Mathf::RoundToInt(stat(u"devour_damage"));
    devour->cooldown = engine::Mathf::RoundToInt(stat(u"devour_cooldown") * 30.0f);
  }
}

void Cinderwisp::OnDestroy() {
  if (CinderwispDevourAbility* devour = Devour()) devour->RemoveFromHud();
  ClearAllIgnitions();
  damageTimingCallback = {};
  Summon::OnDestroy();
}

void Cinderwisp::Die(DeathReason reason, const Damage* damage) {
  const bool wasAlive = Alive();
  Summon::Die(reason, damage);
  if (wasAlive) ClearAllIgnitions();
}

Runeweave::Value Cinderwisp::GetCustomProperty(const std::u16string& propertyName) const {
  if (propertyName == u"ignition") return Runeweave::Value(BurningIgnitions());
  return Summon::GetCustomProperty(propertyName);
}

int32_t Cinderwisp::BurningIgnitions() {
  int32_t n = 0;
  for (const engine::Handle<IgnitionStatMod>& h : IgnitionStatMod::allIgnitions) n += h && !h->done ? 1 : 0;
  return n;
}

void Cinderwisp::ClearAllIgnitions() {
  // Ending one changes the list: walk a copy.
  const std::vector<engine::Handle<IgnitionStatMod>> burning = IgnitionStatMod::allIgnitions;
  for (size_t i = burning.size(); i-- > 0;) {
    if (IgnitionStatMod* ignition = burning[i].get()) ignition->End();
  }
}

void Cinderwisp::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  if (!character || damage.Owner.get() != this || !Alive() || damage.type == Damage::Type::Dot ||
      !character->Alive())
    return;
  AddIgnition(character);
}

void Cinderwisp::AddIgnition(Character* target) {
  auto* ignition = dynamic_cast<IgnitionStatMod*>(AddDebuff(target, ignitionPrefab));
  if (!ignition || !target->Alive()) return;
  ignition->OnDestroyed.Subscribe(this, [this](StatModifier*) { HandleIgnitionDestroyed(); });
  ignition->damagePerPeriod = ignitionDps;
  const int32_t burning = BurningIgnitions();
  if (burning == 1) {
    if (CinderwispDevourAbility* devour = Devour()) devour->AddToHud();
  }
  if (burning > maxIgnitionCount) {
    for (const engine::Handle<IgnitionStatMod>& h : IgnitionStatMod::allIgnitions) {
      if (IgnitionStatMod* oldest = h.get(); oldest && !oldest->done) {
        oldest->End();
        break;
      }
    }
  }
}

void Cinderwisp::HandleIgnitionDestroyed() {
  if (BurningIgnitions() > 0) return;
  if (CinderwispDevourAbility* devour = Devour()) devour->RemoveFromHud();
}

void Cinderwisp::PlaySuperAbilityState(std::function<void()> callback) {
  damageTimingCallback = std::move(callback);
  SetState(State::Custom);
}

void Cinderwisp::SetState(State newState) {
  Summon::SetState(newState);
  if (newState != State::Custom) return;
  if (AsciiAnimation* anim = superAttackAnim.get()) {
    if (anim->Sprite) mySprite = anim->Sprite;
    anim->Play();
  }
  ActorRun::PlaySfx(u"cinderwisp_super_1");
}

void Cinderwisp::UpdateTic() {
  Summon::UpdateTic();
  if (!alive() || currentState != State::Custom) return;
  if (stateElapsedTics == 16) ActorRun::PlaySfx(u"cinderwisp_super_2");
  if (stateElapsedTics == 20 && damageTimingCallback) {
    const std::function<void()> impact = std::move(damageTimingCallback);
    damageTimingCallback = {};
    impact();
  }
  if (stateElapsedTics >= 30 && currentState == State::Custom) SetState(State::Idle);
}

}  // namespace glyphrun
