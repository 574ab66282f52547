// The cultist's count of finished attacks, its power-up and the buff copies it takes.
#include "content/story/bosses/AcronianCultist.h"

#include <cmath>

#include "actors/ActorFields.h"
#include "actors/DebuffStatMod.h"
#include "actors/ModifierTemplates.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "render/audio/SfxController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Counts the attacks the cultist finishes and, at the set number, runs a short sequence timed by
// its own tic counter: a lead-in in which it still fights, a power-up in which the foe cycle
// stands still, then normal play again. ReadFields keeps child paths, Awake turns them into
// animations and subscribes the handler that starts the sequence. SetBehavior makes each change
// and restarts the counter; UpdateTic decides when the next change is due and puts on the buffs.
// Draw adds the effect's sprite only during the power-up.
AsciiSprite* SpriteOf(AsciiAnimation* animation) {
  if (!animation) return nullptr;
  if (AsciiSprite* s = animation->Sprite.get()) return s;
  return animation->GetComponent<AsciiSprite>();
}

engine::Handle<AsciiAnimation> FindAnimation(engine::GameObject& root, const std::string& path) {
  // An empty path means the template names no animation, so it passes without a log; only a name
  // that finds nothing is reported.
  if (path.empty()) return {};
  engine::GameObject* child = root.Find(path);
  AsciiAnimation* animation = child ? child->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation) Utils::LogError("Cultist '" + root.name + "' finds no animation at \"" + path + "\"");
  return engine::Handle<AsciiAnimation>(animation);
}

}  // namespace

void AcronianCultist::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  numAttacksApplyBuff = fields.Int("numAttacksApplyBuff", numAttacksApplyBuff);
  ActorFields::ReadPath(fields, "poisonBuff", poisonBuffPath);
  if (!poisonBuffPath.empty()) poisonBuff = Utils::LoadPrefab(poisonBuffPath);
  copiesOfBuffToApply = fields.Float("copiesOfBuffToApply", copiesOfBuffToApply);
  copiesToApplyPerLevel = fields.Float("copiesToApplyPerLevel", copiesToApplyPerLevel);
  ActorFields::ReadPath(fields, "poisonPowerUpVFX", vfxPath_);
  ActorFields::ReadPath(fields, "powerUpAnimation", powerUpPath_);
  powerUpTicDuration = fields.Int("powerUpTicDuration", powerUpTicDuration);
}

void AcronianCultist::Awake() {
  Enemy::Awake();
  // Kept so that SetBehavior can put the normal picture back after the power-up has replaced it.
  defaultIdleSprite = mySprite;
  if (!poisonPowerUpVFX) poisonPowerUpVFX = FindAnimation(gameObject(), vfxPath_);
  if (!powerUpAnimation) powerUpAnimation = FindAnimation(gameObject(), powerUpPath_);
  Character::OnCharacterAttackEnded.Subscribe(
      this, [this](Character* attacker, Character*, Weapon*) { HandleAttackEnded(attacker); });
}

void AcronianCultist::Start() {
  Enemy::Start();
  if (AsciiSprite* s = SpriteOf(powerUpAnimation.get())) s->Load();
}

void AcronianCultist::HandleAttackEnded(Character* attacker) {
  // The event reports other characters' attacks too, so those are dropped first.
  if (attacker != this || !Alive() || numAttacksApplyBuff < 1) return;
  attackCount = RunMath::Add(attackCount, 1);
  // Equality, not "at least": with a setting of 3, a fourth attack finished during the lead-in
  // makes the count 4 and does not restart the lead-in.
  if (attackCount == numAttacksApplyBuff) SetBehavior(Behavior::PowerUpPre);
}

int32_t AcronianCultist::CopiesToApply() const {
  // With the defaults, level 3 gives 1 + 0.5 x 3 = 2.5, so 2 copies. A zero or negative result
  // gives none.
  const float copies = std::floor(copiesOfBuffToApply + copiesToApplyPerLevel * static_cast<float>(level));
  return copies > 0 ? static_cast<int32_t>(copies) : 0;
}

void AcronianCultist::SetBehavior(Behavior newBehavior) {
  if (newBehavior == Behavior::PowerUp) {
    // Cleared here and not at the lead-in, so attacks finished during the lead-in do not count
    // toward the next power-up.
    attackCount = 0;
    Enemy::SetState(State::Engaging);
    if (AsciiAnimation* animation = powerUpAnimation.get()) {
      if (AsciiSprite* sprite = SpriteOf(animation)) {
        // Both handles change: mySprite shows the picture now, and idleSprite keeps it as the idle
        // picture until Normal restores the saved one.
        idleSprite = engine::Handle<AsciiSprite>(sprite);
        mySprite = idleSprite;
      }
      animation->Stop();
      animation->Play();
    }
    if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(u"poison_powerup");
  } else if (newBehavior == Behavior::Normal) {
    idleSprite = defaultIdleSprite;
    mySprite = defaultIdleSprite;
  }
  behavior = newBehavior;
  // UpdateTic adds one before it looks, so the first tic of a new behavior is number 1.
  behaviorElapsedTics = 0;
}

void AcronianCultist::UpdateTic() {
  behaviorElapsedTics = RunMath::Add(behaviorElapsedTics, 1);
  const int32_t n = behaviorElapsedTics;
  switch (behavior) {
    case Behavior::Normal:
      Enemy::UpdateTic();
      break;
    case Behavior::PowerUpPre:
      // Tics 1 to 9 still run the foe cycle; tic 10 only switches to the power-up.
      if (n < PRE_POWER_UP_TICS) {
        Enemy::UpdateTic();
      } else {
        SetBehavior(Behavior::PowerUp);
      }
      break;
    case Behavior::PowerUp:
      // Equality makes the buff land once per power-up. A powerUpTicDuration below 15 ends the
      // power-up before this tic, and no buff is given.
      if (n == BUFF_TIC) {
        const int32_t copies = CopiesToApply();
        for (int32_t i = 0; i < copies; ++i) {
          // A template that makes nothing is logged once, not once a copy.
          if (!ApplyDebuff(poisonBuff, *this, BUFF_DURATION)) break;
        }
        if (AsciiAnimation* vfx = poisonPowerUpVFX.get()) {
          vfx->Stop();
          vfx->Play();
        }
      }
      if (n >= powerUpTicDuration) SetBehavior(Behavior::Normal);
      break;
  }
}

DebuffStatMod* AcronianCultist::ApplyDebuff(const engine::Template* debuffPrefab, Character& onto,
                                            int32_t duration) {
  if (!onto.Alive()) return nullptr;
  DebuffStatMod* debuff =
      debuffPrefab ? ModifierTemplates::InstantiateDebuff(debuffPrefab, poisonBuffPath, this) : nullptr;
  if (!debuff) {
    Utils::LogError(u"Could not instantiate debuff " + engine::Utf8ToUtf16(poisonBuffPath) + u" for " +
                        engine::Utf8ToUtf16(gameObject().name),
                    this);
    return nullptr;
  }
  // The modifier gets its source, owner, element, stat and duration before Init, and joins the
  // character only after Init. Keep new settings above that call.
  debuff->SetSourceItem(weapon.get());
  debuff->character = engine::Handle<Character>(&onto);
  debuff->element = GetElement();
  debuff->statData = debuff->replacementStat;
  debuff->ticDuration = duration;
  debuff->Init();
  onto.AddStatModifier(debuff);
  return debuff;
}

void AcronianCultist::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Enemy::Draw(r, offsetX, offsetY);
  if (behavior != Behavior::PowerUp) return;
  // Height (PositionY) is subtracted from the row, so the effect rises with the cultist.
  if (AsciiSprite* vfx = SpriteOf(poisonPowerUpVFX.get()))
    vfx->Draw(r, offsetX + PositionX, offsetY + PositionZ - PositionY);
}

}  // namespace glyphrun
