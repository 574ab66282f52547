// The serpent's visit: its timing, the spits drawn from the run's seeded source and ticked by
// the state while the level stands still, the feeble debuff and the longer debuffs.
#include "abilities/CultMaskActivationState.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"

namespace glyphrun {

namespace {
// Plays a scripted visit whose states follow one another by tic count while the hero is replaced
// by a bowing sprite. Activate fixes the number of spits and the list of targets, UpdateTic steps
// through the states and calls Spit, and the bullets are ticked and drawn from here too. Damage
// from a spit returns through the damage event, which puts the feeble debuff on the one hit. A
// second event handler lengthens debuffs given to anyone but the hero. Awake looks up the
// animations by the names ReadFields stored, so that order matters.
std::string ReadName(const engine::TemplateFields& fields, std::string_view key,
                     const std::string& fallback) {
  return engine::Utf16ToUtf8(fields.String(key, engine::Utf8ToUtf16(fallback)));
}
}  // namespace

void CultMaskActivationState::ReadFields(const engine::TemplateFields& fields) {
  SuperAbilityActivationState::ReadFields(fields);
  // The member's present value is the fallback, so a template without the key keeps the name
  // already there.
  enterName_ = ReadName(fields, "nagarajaEnterAnm", enterName_);
  spitName_ = ReadName(fields, "nagarajaSpitAnm", spitName_);
  exitName_ = ReadName(fields, "nagarajaExitAnm", exitName_);
  bowingName_ = ReadName(fields, "playerBowingAnm", bowingName_);
  ActorFields::ReadPath(fields, "poisonBulletPrefab", poisonBulletPrefab);
  ActorFields::ReadPath(fields, "feebleDebuffPrefab", feebleDebuffPrefab);
}

void CultMaskActivationState::Awake() {
  SuperAbilityActivationState::Awake();
  auto find = [this](const std::string& name) {
    // An empty name yields a null handle with no error, while a name that leads to no animation is
    // logged. The code that plays or draws them accepts null either way.
    if (name.empty()) return engine::Handle<AsciiAnimation>();
    engine::GameObject* found = gameObject().FindInChildren(name);
    AsciiAnimation* animation = found ? found->GetComponent<AsciiAnimation>() : nullptr;
    if (!animation) {
      Utils::LogError(u"The mask's activation " + ActorRun::ObjectText(*this) + u" finds no animation " +
                      engine::Utf8ToUtf16(name) + u".");
    }
    return engine::Handle<AsciiAnimation>(animation);
  };
  nagarajaEnterAnm = find(enterName_);
  nagarajaSpitAnm = find(spitName_);
  nagarajaExitAnm = find(exitName_);
  playerBowingAnm = find(bowingName_);
  // Both subscriptions are made here and not in Activate, so the handlers also answer to events
  // outside a visit. Longer debuffs are therefore not limited to the time the serpent is on
  // screen.
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
  StatModController::OnDebuffAdded.Subscribe(
      this, [this](Character* c, StatModifier* m) { HandleDebuffAdded(c, m); });
}

Weapon* CultMaskActivationState::Mask() const {
  // The cast gives null when the source is gone or is no weapon, and then Spit and both event
  // handlers do nothing.
  return dynamic_cast<Weapon*>(sourceItem.get());
}

AsciiSprite* CultMaskActivationState::SpriteOf(const AsciiAnimation* animation) {
  return animation ? animation->Sprite.get() : nullptr;
}

void CultMaskActivationState::Restart(AsciiAnimation* animation) {
  if (!animation) return;
  animation->Stop();
  animation->Play();
}

void CultMaskActivationState::ApplyWeaponCosmetics(Weapon& weapon, AsciiAnimation* animation) const {
  if (AsciiSprite* sprite = SpriteOf(animation)) {
    weapon.LoadSprite(sprite, true, std::nullopt, ItemData::Rarity::Type::Common);
  }
}

void CultMaskActivationState::Activate() {
  SuperAbilityActivationState::Activate();
  // The count is rounded down, so 2.9 means 2 spits. It is read once here, and a change of the
  // stat during the visit has no effect on it.
  totalSpits = static_cast<int32_t>(std::floor(ComputeStatWithId(u"feeble_count")));
  spitCount = 0;
  // The state may be activated again, so the targets and the spit count of the last visit are
  // dropped first.
  possibleTargets.clear();
  if (const Level* level = ActorRun::TheLevel()) {
    const int32_t reach = level->gameCamera().PositionX + RANGE;
    for (size_t i = level->enemies.size(); i-- > 0;) {
      Enemy* foe = level->enemies[i].get();
      // The bound is strict and there is no lower one: living foes left of the camera qualify as
      // well. Foes that appear after this loop are not added.
      if (foe && foe->Alive() && foe->PositionX < reach) possibleTargets.emplace_back(foe);
    }
  }
  if (Weapon* mask = Mask()) {
    // The animations are dressed at each activation, not once in Awake, so they follow the mask as
    // it is now.
    for (AsciiAnimation* animation :
         {nagarajaEnterAnm.get(), nagarajaSpitAnm.get(), nagarajaExitAnm.get(), playerBowingAnm.get()}) {
      ApplyWeaponCosmetics(*mask, animation);
    }
  }
}

void CultMaskActivationState::SetState(const State& newState) {
  Hero* hero = ActorRun::TheHero();
  if (&newState == &Starting) {
    // Remembers whether the hero was visible to begin with. One who was already hidden gets no
    // bowing sprite and is not switched on again at Done.
    isRenderingHero = hero && hero->renderingEnabled;
    if (isRenderingHero) {
      hero->renderingEnabled = false;
      Restart(playerBowingAnm.get());
      const Weapon* mask = Mask();
      const AsciiSprite* idle = mask ? mask->idleSprite.get() : nullptr;
      if (AsciiSprite* bowing = SpriteOf(playerBowingAnm.get()); bowing && idle) {
        bowing->colorOverride = idle->colorOverride;
      }
    }
  } else if (&newState == &MaskState::NagarajaEnter) {
    Restart(nagarajaEnterAnm.get());
  } else if (&newState == &MaskState::NagarajaSpit) {
    Restart(nagarajaSpitAnm.get());
  } else if (&newState == &MaskState::NagarajaExit) {
    Restart(nagarajaExitAnm.get());
  } else if (&newState == &Done) {
    if (isRenderingHero && hero) hero->renderingEnabled = true;
    // This only ends the ticking and drawing done by the state; the bullets were also added to the
    // level in Spit.
    activeBullets.clear();
  }
  SuperAbilityActivationState::SetState(newState);
}

void CultMaskActivationState::UpdateTic() {
  SuperAbilityActivationState::UpdateTic();
  // The count is copied once, so the tests below keep using this tic's value even after SetState.
  // They compare for equality, which relies on the count rising by one per tic: a skipped value
  // would miss its sound, spit or change of state.
  const int32_t t = stateElapsedTics;
  if (currentState == &Starting) {
    if (t == 1) ActorRun::PlaySfx(u"mask_summon_1");
    if (t == BOW_TICS) SetState(MaskState::NagarajaEnter);
  } else if (currentState == &MaskState::NagarajaEnter) {
    if (t == 8) ActorRun::PlaySfx(u"mask_summon_2");
    if (t == ENTER_TICS)
      SetState(possibleTargets.empty() ? MaskState::NagarajaExit : MaskState::NagarajaSpit);
  } else if (currentState == &MaskState::NagarajaSpit) {
    if (t == 1) ActorRun::PlaySfx(u"nagaraja_poison_attack");
    if (t == SPIT_AT) {
      Spit();
      // Counted even when Spit returned without a bullet, so a vanished foe cannot prolong the
      // visit. With totalSpits at 3, the first two rounds enter NagarajaSpit again, restarting its
      // animation, and the third goes on to NagarajaExit.
      ++spitCount;
    }
    // With foes in reach it spits at least once, whatever the count says.
    if (t == SPIT_TICS) SetState(spitCount >= totalSpits ? MaskState::NagarajaExit : MaskState::NagarajaSpit);
  } else if (currentState == &MaskState::NagarajaExit) {
    if (t == EXIT_TICS) SetState(Done);
  }
  // The level stands still meanwhile, so the spits fly on the state's tic.
  for (size_t i = activeBullets.size(); i-- > 0;) {
    // Ticking a bullet can set off other code, so the index is tested again in case the list has
    // become shorter during the walk.
    if (i >= activeBullets.size()) continue;
    if (Bullet* bullet = activeBullets[i].get()) bullet->UpdateTic();
  }
}

void CultMaskActivationState::Spit() {
  if (possibleTargets.empty()) return;
  Level* level = ActorRun::TheLevel();
  Weapon* mask = Mask();
  if (!level || !mask) return;
  // Dead foes stay candidates: the draw is over the list made at the activation.
  const int index = Level::RNG().Next(0, static_cast<int>(possibleTargets.size()));
  // A foe that no longer exists gives null and the spit is lost. The draw has been made by then,
  // so the seeded source advances by one whether or not the target is still there.
  Enemy* target = possibleTargets[static_cast<size_t>(index)].get();
  if (!target) return;
  engine::GameObject* object =
      poisonBulletPrefab.empty() ? nullptr : Utils::InstantiatePrefab(poisonBulletPrefab);
  auto* bullet = object ? object->GetComponent<Bullet>() : nullptr;
  if (!bullet) {
    Utils::LogError(u"The mask's spit " + engine::Utf8ToUtf16(poisonBulletPrefab) + u" holds no Bullet.");
    // The instance is of no use without a Bullet and nothing here keeps it, so it is destroyed
    // instead of being left in the world.
    if (object) engine::World::Get().Destroy(object);
    return;
  }
  // The start depends on the camera for X and on the target for the rest: with the camera at 40
  // and the target's PositionZ at 3, the bullet begins at X 27, Y -4, Z 3.
  bullet->PositionX = level->gameCamera().PositionX - 13;
  bullet->PositionY = target->PositionZ - 7;
  bullet->PositionZ = target->PositionZ;
  bullet->Owner = mask->Owner;
  if (const Character* owner = mask->Owner.get()) bullet->level = owner->level;
  bullet->SetWeapon(mask);
  bullet->target = engine::Handle<Character>(target);
  bullet->lookDirection = Character::LookDirection::Right;
  const ItemData::Rarity::Type rarity = mask->GetRarityType();
  // Transcendent gets the rainbow component, unless the prefab already carries one; Common keeps
  // the bullet's own colour, and the other rarities tint it.
  if (rarity == ItemData::Rarity::Type::Transcendent) {
    if (!object->GetComponent<AsciiSpritePPRainbow>()) object->AddComponent<AsciiSpritePPRainbow>();
  } else if (rarity != ItemData::Rarity::Type::Common) {
    bullet->colorTint = ItemData::Rarity::GetColorForRarity(rarity);
  }
  bullet->SetDamage(ComputeDamageAmountPerFoe());
  // HandleCharacterTookDamage looks for "nagaraja" among the damage's tags, so the two spellings
  // must stay the same.
  for (const char16_t* tag : {u"mask", u"nagaraja", u"activated_ability"}) bullet->AddTag(tag);
  activeBullets.emplace_back(bullet);
  level->AddCharacter(bullet);
}

int32_t CultMaskActivationState::ComputeDamageAmountPerFoe() const {
  return static_cast<int32_t>(std::floor(ComputeStatWithId(u"feeble_damage")));
}

void CultMaskActivationState::Draw(AsciiRenderProcedural& r) {
  if (isRenderingHero) {
    if (const Hero* hero = ActorRun::TheHero()) {
      if (AsciiSprite* bowing = SpriteOf(playerBowingAnm.get()))
        bowing->Draw(r, hero->lastDrawX, hero->lastDrawY);
    }
  }
  // Integer division makes widths of 80 and 81 both give 38.
  const int x = r.width / 2 - 2;
  if (currentState == &MaskState::NagarajaEnter || currentState == &MaskState::NagarajaExit) {
    const auto& animation = currentState == &MaskState::NagarajaEnter ? nagarajaEnterAnm : nagarajaExitAnm;
    if (AsciiSprite* sprite = SpriteOf(animation.get())) sprite->Draw(r, x, 0);
  } else if (currentState == &MaskState::NagarajaSpit) {
    if (AsciiSprite* sprite = SpriteOf(nagarajaSpitAnm.get())) sprite->Draw(r, x, 0);
    for (const auto& handle : activeBullets) {
      Bullet* bullet = handle.get();
      if (!bullet) continue;
      // Position is subtracted from the last drawn place to get an offset. At launch PositionY is
      // 7 less than PositionZ, so a lastDrawY of 12 is passed as 5.
      bullet->Draw(r, bullet->lastDrawX - bullet->PositionX,
                   bullet->lastDrawY + bullet->PositionY - bullet->PositionZ);
    }
  }
}

DebuffStatMod* CultMaskActivationState::AddDebuff(Character& character, const std::string& templatePath) {
  const Hero* hero = ActorRun::TheHero();
  // It is the hero who must be alive here; the character receiving the debuff is not checked.
  if (!hero || !hero->Alive()) return nullptr;
  const engine::Template* prefab = templatePath.empty() ? nullptr : Utils::LoadPrefab(templatePath);
  DebuffStatMod* debuff = prefab ? ModifierTemplates::InstantiateDebuff(prefab, templatePath, this) : nullptr;
  if (!debuff) {
    Utils::LogError(u"Could not instantiate debuff " + engine::Utf8ToUtf16(templatePath) +
                        u" for super ability " + ActorRun::ObjectText(*this),
                    this);
    return nullptr;
  }
  debuff->SetSourceItem(Mask());
  debuff->character = engine::Handle<Character>(&character);
  // Rounded down to whole tics: a stat of 1.5 gives 45. The fields are filled in before Init, and
  // the debuff reaches the character last.
  debuff->ticDuration = static_cast<int32_t>(std::floor(ComputeStatWithId(u"feeble_duration") * 30.0f));
  debuff->element = ItemData::Element::Poison;
  debuff->statData = debuff->replacementStat;
  debuff->Init();
  character.AddStatModifier(debuff);
  return debuff;
}

void CultMaskActivationState::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  const Weapon* mask = Mask();
  const Character* owner = mask ? mask->Owner.get() : nullptr;
  // Only damage above 0 that belongs to the mask's owner and carries the tag counts, so the hero's
  // other attacks do not bring the feeble debuff.
  if (!character || !owner || damage.amount <= 0 || damage.Owner.get() != owner ||
      !damage.tags.Contains(u"nagaraja")) {
    return;
  }
  character->ShowFloatingText(u"\u221e", engine::Color(1, 0, 0, 1), 0);
  (void)AddDebuff(*character, feebleDebuffPrefab);
}

void CultMaskActivationState::HandleDebuffAdded(Character* character, StatModifier* debuff) {
  const Weapon* mask = Mask();
  // Any debuff on a foe passes, whatever its source, as long as the mask has an owner.
  if (!mask || !mask->Owner || !character || !debuff || debuff->isPositiveBuff) return;
  if (character == ActorRun::TheHero()) return;
  const auto percent = static_cast<int64_t>(std::floor(ComputeStatWithId(u"increase_debuff_durations")));
  // A debuff of 45 tics with 25 percent becomes 45 * 125 / 100 = 56, the fraction dropped, and a
  // duration of 0 stays 0. The product is taken in 64 bits and clamped below, so a huge duration
  // stops at the 32-bit limit instead of wrapping.
  const int64_t longer = static_cast<int64_t>(debuff->ticDuration) * (percent + 100) / 100;
  debuff->ticDuration = static_cast<int32_t>(std::clamp<int64_t>(longer, INT32_MIN, INT32_MAX));
}

}  // namespace glyphrun
