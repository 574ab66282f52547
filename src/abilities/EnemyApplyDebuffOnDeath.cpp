// The death test, the delay counted on the dead foe's own tics, the range and duration rules
// and the debuff made from the template.
#include "abilities/EnemyApplyDebuffOnDeath.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"

namespace glyphrun {

namespace {

bool HeroAlive(const Hero* hero) {
  return hero && hero->Alive();
}

// Keeps what follows the last slash for the log, so "Weapons/StatModifiers/debuff_damage" gives
// "debuff_damage". A path without a slash is used whole.
std::u16string TemplateName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return engine::Utf8ToUtf16(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Each number is read with the member's current value as its fallback, so a field absent from the
// template keeps its default.
void EnemyApplyDebuffOnDeath::ReadFields(const engine::TemplateFields& fields) {
  ActorFields::ReadPath(fields, "debuffToApply", debuffToApply);
  deathDelayApply = fields.Int("deathDelayApply", deathDelayApply);
  minRange = fields.Int("minRange", minRange);
  maxRange = fields.Int("maxRange", maxRange);
  baseDuration = fields.Int("baseDuration", baseDuration);
  durationPerLevel = fields.Int("durationPerLevel", durationPerLevel);
  minDuration = fields.Int("minDuration", minDuration);
}

void EnemyApplyDebuffOnDeath::Awake() {
  myCharacter = engine::Handle<Enemy>(GetComponent<Enemy>());
  // The event is shared by all characters, so this handler hears every death and has to pick out
  // its own foe. The token is kept for OnDestroy.
  died_ = Character::OnCharacterDied.Subscribe(
      this,
      [this](Character* c, Character::DeathReason r, const Damage* d) { HandleCharacterDied(c, r, d); });
}

void EnemyApplyDebuffOnDeath::OnDestroy() {
  // Both callbacks capture this object, so they must be gone before it is. The exchange empties
  // each token as it is used. The foe may already be gone, hence the check on the handle.
  Character::OnCharacterDied.Unsubscribe(std::exchange(died_, {}));
  if (Enemy* foe = myCharacter.get()) foe->OnUpdateTic.Unsubscribe(std::exchange(deathTic_, {}));
}

void EnemyApplyDebuffOnDeath::HandleCharacterDied(Character* character, Character::DeathReason reason,
                                                  const Damage* /*damage*/) {
  Enemy* foe = myCharacter.get();
  if (!foe || character != foe || !HeroAlive(ActorRun::TheHero())) return;
  // Deaths for other reasons leave no debuff.
  if (reason != Character::DeathReason::DamageTaken && reason != Character::DeathReason::Custom) return;
  // A delay of 0 or less applies the debuff at once, without waiting for a tic.
  if (deathDelayApply < 1) {
    TryApplyDebuff();
    return;
  }
  // A death reported again while the delay is running does not subscribe twice, which would count
  // two per tic.
  if (!deathTic_)
    deathTic_ = foe->OnUpdateTic.Subscribe(this, [this](Character*) { HandleDeathUpdateTic(); });
}

void EnemyApplyDebuffOnDeath::HandleDeathUpdateTic() {
  elapsedDeathTics = RunMath::Add(elapsedDeathTics, 1);
  // With a delay of 3 the first two tics return here and the third goes on. The subscription is
  // dropped before the debuff is tried, so the count stops even if that fails.
  if (elapsedDeathTics != deathDelayApply) return;
  if (Enemy* foe = myCharacter.get()) foe->OnUpdateTic.Unsubscribe(std::exchange(deathTic_, {}));
  TryApplyDebuff();
}

void EnemyApplyDebuffOnDeath::TryApplyDebuff() {
  Hero* hero = ActorRun::TheHero();
  const Enemy* foe = myCharacter.get();
  // Checked again because the hero may have died during the delay.
  if (!HeroAlive(hero) || !foe) return;
  // The distance is signed, foe minus hero: a foe at 25 and a hero at 20 give 5, the reverse gives
  // -5. Both range ends are included, so a minimum of 0 rules out foes at a smaller position than
  // the hero. The wider type keeps the subtraction from overflowing.
  const int64_t d = static_cast<int64_t>(foe->PositionX) - hero->PositionX;
  if (d < minRange || d > maxRange) return;
  // A base of 60 with 5 per level at level 4 gives 80; a minimum of 90 would raise that to 90. The
  // sum is taken in 64 bits and limited to the 32-bit range before the cast.
  const int64_t duration =
      static_cast<int64_t>(baseDuration) + static_cast<int64_t>(durationPerLevel) * foe->level;
  const int64_t clamped = std::clamp<int64_t>(std::max<int64_t>(duration, minDuration), INT32_MIN, INT32_MAX);
  (void)ApplyDebuff(debuffToApply, *hero, static_cast<int32_t>(clamped));
}

DebuffStatMod* EnemyApplyDebuffOnDeath::ApplyDebuff(const std::string& templatePath, Character& target,
                                                    int32_t duration) {
  // An empty or unknown path is never passed to Load; it ends in the logged failure below.
  const engine::Template* prefab = !templatePath.empty() && engine::Assets::Exists(templatePath)
                                       ? engine::Templates::Load(templatePath)
                                       : nullptr;
  engine::GameObject* object = prefab ? engine::Templates::Instantiate(*prefab) : nullptr;
  auto* debuff = object ? object->GetComponent<DebuffStatMod>() : nullptr;
  if (!debuff) {
    // An object that was built but has no DebuffStatMod is destroyed here, so it does not stay
    // behind in the world.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogError(u"Could not instantiate debuff " + TemplateName(templatePath) + u" for " +
                    engine::Utf8ToUtf16(name()));
    return nullptr;
  }
  const Enemy* foe = myCharacter.get();
  // Owner, element, stat and duration are set before Init, and the debuff joins the target only
  // after it.
  debuff->character = engine::Handle<Character>(&target);
  // Without a foe the element from the template stays, and the floating text below uses that one.
  if (foe) debuff->element = foe->GetElement();
  debuff->statData = debuff->replacementStat;
  debuff->ticDuration = duration;
  debuff->Init();
  target.AddStatModifier(debuff);
  const ItemData::Element element = foe ? foe->GetElement() : debuff->element;
  (void)target.ShowFloatingText(std::u16string(1, ItemData::CharForElement(element)), ColorConstants::red, 0);
  return debuff;
}

}  // namespace glyphrun
