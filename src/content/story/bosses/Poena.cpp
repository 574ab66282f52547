// Poena's entrance, her mirror's window in each attack, and what the mirror turns back on the
// hero: copied debuffs, multiplied lifesteal, buffs from hits, death by unmaking.
#include "content/story/bosses/Poena.h"

#include <utility>
#include <vector>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/BuffMirror.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "game/level/GameCamera.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/MusicController.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

// Runs a boss whose mirror handle, mirrorBuffInstance, decides whether events on her or the hero
// are turned to her gain. Awake subscribes the handlers, and each of them gives up when HasMirror
// is false. SetState raises the first mirror as she leaves WakingUp; from then on UpdateTic takes
// it down and puts it back within each attack. The modifiers she puts on herself go through
// ApplyDebuff, with her weapon as their source.
void Poena::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  ActorFields::ReadPath(fields, "mirrorBuff", mirrorBuff);
  ActorFields::ReadPath(fields, "critChanceBuff", critChanceBuff);
  ActorFields::ReadPath(fields, "critMultBuff", critMultBuff);
  ActorFields::ReadPath(fields, "damageBuff", damageBuff);
  healBase = fields.Int("healBase", healBase);
  healLevelMult = fields.Int("healLevelMult", healLevelMult);
  removeMirrorFrame = fields.Int("removeMirrorFrame", removeMirrorFrame);
  addMirrorFrame = fields.Int("addMirrorFrame", addMirrorFrame);
}

void Poena::Awake() {
  Enemy::Awake();
  debuffAdded_ = StatModController::OnDebuffAdded.Subscribe(
      this, [this](Character* c, StatModifier* m) { HandleDebuffAdded(c, m); });
  // A reset debuff takes the same path as a new one, so renewing a debuff on her gives the hero a
  // further copy.
  debuffReset_ = StatModController::OnDebuffReset.Subscribe(
      this, [this](Character* c, StatModifier* m) { HandleDebuffAdded(c, m); });
  tookDamage_ = OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleTookDamage(c, d); });
  healed_ = OnCharacterWasHealed.Subscribe(
      this, [this](Character* c, const Damage& h) { HandleCharacterHealed(c, h); });
}

void Poena::OnDestroy() {
  StatModController::OnDebuffAdded.Unsubscribe(std::exchange(debuffAdded_, {}));
  StatModController::OnDebuffReset.Unsubscribe(std::exchange(debuffReset_, {}));
  OnCharacterTookDamage.Unsubscribe(std::exchange(tookDamage_, {}));
  OnCharacterWasHealed.Unsubscribe(std::exchange(healed_, {}));
  Enemy::OnDestroy();
}

// The base SetState runs last, so CurrentState still names the state being left. Were it called
// first, the test for leaving WakingUp would see the new state, and the mirror, the hero's AI and
// the pause would not come back.
void Poena::SetState(State newState) {
  Hero* hero = ActorRun::TheHero();
  if (newState == State::WakingUp) {
    if (Level* run = ActorRun::TheLevel()) {
      GameCamera& camera = run->gameCamera();
      camera.SetupLerpToPos(static_cast<float>(camera.PositionX), static_cast<float>(camera.PositionY + 3),
                            static_cast<float>(camera.PositionZ), CAMERA_LERP_SPEED);
    }
    if (hero) {
      // The hero is sent to a spot 23 to her left, facing right: with her at 100, he walks to 77.
      hero->SetMoveDestination(RunMath::Sub(PositionX, HERO_WALK_OFFSET), PositionZ, LookDirection::Right);
      hero->PauseAI(HERO_PAUSE_SECONDS);
    }
    GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
  }
  if (CurrentState() == State::WakingUp) {
    Cleanse();
    AddMirror();
    if (hero) hero->RestoreAI();
    GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::EnablePause, u"");
    if (MusicController* music = MusicController::singleton()) music->Play(u"poena");
  }
  Enemy::SetState(newState);
}

void Poena::UpdateTic() {
  // The base update may change the state, so the attack test and the tic count are read after it.
  Enemy::UpdateTic();
  if (CurrentState() != State::Attacking) return;
  // Equality makes this happen on one tic of the attack, and the return keeps the mirror from
  // coming back on that same tic.
  if (stateElapsedTics == removeMirrorFrame) {
    RemoveMirror();
    return;
  }
  const Weapon* w = weapon.get();
  if (HasMirror() || !w || !w->IsPerforming()) return;
  const int32_t p = w->GetPerfTics();
  // Integer division toward zero, as the weapon's unscaled length gives it.
  const int32_t q =
      w->perf == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(addMirrorFrame) * p / w->perf);
  if (w->StateElapsedTics() >= RunMath::Sub(p, q)) {
    // Buffs are cleared before the mirror goes up; in the other order a mirror flagged as a
    // positive buff would be ended at once.
    RemoveAllBuffs();
    AddMirror();
  }
}

void Poena::AddMirror() {
  // The guard keeps her to one mirror at a time; if ApplyDebuff returns null the handle stays
  // empty and a later call can try again.
  if (HasMirror() || !Alive()) return;
  if (DebuffStatMod* mirror = ApplyDebuff(mirrorBuff, *this, -1))
    mirrorBuffInstance = engine::Handle<StatModifier>(mirror);
}

void Poena::RemoveMirror() {
  // The handle is emptied before End runs, so anything End sets off already finds HasMirror false.
  if (StatModifier* mirror = std::exchange(mirrorBuffInstance, {}).get(); mirror && !mirror->done)
    mirror->End();
}

void Poena::RemoveAllBuffs() {
  StatModController* controller = statModController.get();
  if (!controller) return;
  // Handles are gathered first because End may change the controller's list while it is being
  // walked. Each handle is looked up again before use, as ending one modifier may remove another,
  // and the last in the list end first.
  std::vector<engine::Handle<StatModifier>> positive;
  for (const auto& h : controller->statModifiers) {
    if (const StatModifier* m = h.get(); m && m->isPositiveBuff) positive.push_back(h);
  }
  for (auto it = positive.rbegin(); it != positive.rend(); ++it) {
    if (StatModifier* m = it->get(); m && !m->done) m->End();
  }
}

void Poena::HandleDebuffAdded(Character* c, StatModifier* debuff) {
  Hero* hero = ActorRun::TheHero();
  // The test on c also stops a loop: an event raised for the hero's copy names the hero, not her,
  // and ends here.
  if (c != this || !debuff || debuff->isPositiveBuff || !hero || !hero->Alive() || !HasMirror()) return;
  // The copy is cloned from the debuff's own object, then given its live values, since those may
  // differ from what the clone starts with.
  engine::GameObject* object = engine::Templates::Instantiate(&debuff->gameObject());
  StatModifier* copy = object ? object->GetComponent<StatModifier>() : nullptr;
  if (!copy) {
    if (object) engine::World::Get().Destroy(object);
    return;
  }
  copy->SetSourceItem(weapon.get());
  copy->character = engine::Handle<Character>(hero);
  copy->statData = debuff->statData;
  copy->ticDuration = debuff->ticDuration;
  copy->element = debuff->element;
  // Source, owner and values are set before Init so that it can work from them.
  copy->Init();
  hero->AddStatModifier(copy);
}

void Poena::HandleTookDamage(Character* c, const Damage& dmg) {
  if (c != this || !Alive() || !HasMirror()) return;
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // The left hand counts only when the right is empty.
  const Weapon* held = hero->RightHand() ? hero->RightHand() : hero->LeftHand();
  if (BuffMirror::CarriesUnmaking(held)) {
    hero->Die(DeathReason::Custom);
    AchievementController::singleton().ReportSelfUnmakeMirror();
    // Returning here means a hit that kills the hero brings her no buffs.
    return;
  }
  if (dmg.isCritical) {
    (void)ApplyDebuff(critChanceBuff, *this, FIGHT_TICS);
    (void)ApplyDebuff(critMultBuff, *this, FIGHT_TICS);
  }
  // Dot damage is kept out of the damage buff only; if critical, it still brings the two buffs
  // above.
  if (!damageBuff.empty() && dmg.type != Damage::Type::Dot) (void)ApplyDebuff(damageBuff, *this, FIGHT_TICS);
}

void Poena::HandleCharacterHealed(Character* c, const Damage& heal) {
  if (!c || c != ActorRun::TheHero() || !HasMirror() || !Alive() || !heal.tags.Contains(u"lifesteal")) return;
  Damage mirrored;
  mirrored.Owner = heal.Owner;
  mirrored.tags = heal.tags;
  // The factor is healBase plus healLevelMult times her level. At level 5 with the defaults it is
  // 9 + 1 * 5 = 14, so a lifesteal heal of 3 gives her 42. Her own heal cannot feed back, because
  // the handler accepts only the hero as the one healed.
  mirrored.amount = RunMath::Mul(heal.amount, RunMath::Add(healBase, RunMath::Mul(healLevelMult, level)));
  ApplyHeal(mirrored);
}

DebuffStatMod* Poena::ApplyDebuff(const std::string& templatePath, Character& targetCharacter,
                                  int32_t duration) {
  return BossParts::ApplyDebuff(templatePath, *this, weapon.get(), targetCharacter, duration);
}

}  // namespace glyphrun
