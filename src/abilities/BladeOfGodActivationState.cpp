// The blade's steps tic by tic, Pallas's strike, the smites it gains and what they cost.
#include "abilities/BladeOfGodActivationState.h"

#include <cmath>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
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
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/Item.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// A child of the state's object, else of the blade's, which the template shares.
AsciiAnimation* FindAnimation(const SuperAbilityActivationState& owner, const std::string& name) {
  if (name.empty()) return nullptr;
  engine::GameObject* found = owner.gameObject().FindInChildren(name);
  if (!found && owner.sourceItem) found = owner.sourceItem->gameObject().FindInChildren(name);
  AsciiAnimation* animation = found ? found->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation) {
    Utils::LogError(u"The blade's state " + ActorRun::ObjectText(owner) + u" finds no animation " +
                    engine::Utf8ToUtf16(name) + u".");
  }
  return animation;
}

void Restart(AsciiAnimation* animation) {
  if (!animation) return;
  animation->Stop();
  if (AsciiSprite* sprite = animation->Sprite.get()) sprite->Load();
  animation->Play();
}

std::u16string Dotted(int32_t amount) {
  return u"\u2022" + ToText(amount) + u"\u2022";
}

}  // namespace

BladeOfGodActivationState::BladeOfGodActivationState() = default;
BladeOfGodActivationState::~BladeOfGodActivationState() = default;

void BladeOfGodActivationState::ReadFields(const engine::TemplateFields& fields) {
  SuperAbilityActivationState::ReadFields(fields);
  pallasName_ = engine::Utf16ToUtf8(fields.String("pallasAnm", engine::Utf8ToUtf16(pallasName_)));
  focusName_ = engine::Utf16ToUtf8(fields.String("weaponFocusVfx", engine::Utf8ToUtf16(focusName_)));
  ActorFields::ReadPath(fields, "smiteBuffPrefab", smiteBuffPrefab);
}

void BladeOfGodActivationState::Awake() {
  SuperAbilityActivationState::Awake();
  pallasAnm = engine::Handle<AsciiAnimation>(FindAnimation(*this, pallasName_));
  weaponFocusVfx = engine::Handle<AsciiAnimation>(FindAnimation(*this, focusName_));
  // Smites are gained and spent for as long as the blade exists, not only while it strikes.
  tookDamage_ = Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
  debuffAdded_ = StatModController::OnDebuffAdded.Subscribe(
      this, [this](Character* c, StatModifier* m) { HandleDebuffAdded(c, m); });
}

void BladeOfGodActivationState::OnDestroy() {
  Character::OnCharacterTookDamage.Unsubscribe(tookDamage_);
  StatModController::OnDebuffAdded.Unsubscribe(debuffAdded_);
  SuperAbilityActivationState::OnDestroy();
}

void BladeOfGodActivationState::Activate() {
  while (!smiteStack.empty()) RemoveOneSmite();
  SuperAbilityActivationState::Activate();
  smiteGainedCount = 0;
}

void BladeOfGodActivationState::SetState(const State& newState) {
  if (&newState == &Starting) {
    SetWeaponFrame(0);
  } else if (&newState == &BladeState::PallasEnter) {
    Restart(pallasAnm.get());
  } else if (&newState == &Done) {
    OnSmiteGained.Raise(smiteGainedCount);
    smiteGainedCount = 0;
  }
  SuperAbilityActivationState::SetState(newState);
}

void BladeOfGodActivationState::UpdateTic() {
  SuperAbilityActivationState::UpdateTic();
  const int32_t t = stateElapsedTics;
  if (currentState == &Starting) {
    if (t == 1) ActorRun::PlaySfx(u"blade_raise");
    if (t == 4) ActorRun::PlaySfx(u"blade_glow");
    if (t == 5) Restart(weaponFocusVfx.get());
    if (t >= 1 && t <= 7) SetWeaponFrame(t);
    if (t == STARTING_TICS) SetState(BladeState::PallasEnter);
  } else if (currentState == &BladeState::PallasEnter) {
    if (t == 10) ActorRun::PlaySfx(u"blade_pallas_attack");
    if (t == PALLAS_ENTER_TICS) {
      DealDamage();
      SetState(BladeState::PallasExit);
    }
  } else if (currentState == &BladeState::PallasExit) {
    if (t == PALLAS_EXIT_TICS) SetState(Done);
  }
}

void BladeOfGodActivationState::Draw(AsciiRenderProcedural& r) {
  if (AsciiAnimation* focus = weaponFocusVfx.get(); focus && focus->Playing()) {
    const Hero* hero = ActorRun::TheHero();
    if (AsciiSprite* sprite = focus->Sprite.get(); sprite && hero)
      sprite->Draw(r, hero->lastDrawX, hero->lastDrawY);
  }
  if (currentState == &BladeState::PallasEnter || currentState == &BladeState::PallasExit) {
    AsciiAnimation* pallas = pallasAnm.get();
    if (AsciiSprite* sprite = pallas ? pallas->Sprite.get() : nullptr) sprite->Draw(r, r.width / 2, 0);
  }
}

void BladeOfGodActivationState::SetWeaponFrame(int32_t frameIndex) {
  auto* weapon = dynamic_cast<Weapon*>(sourceItem.get());
  if (!weapon) return;
  // The performing picture's pages are the blade's frames.
  weapon->SetState(Weapon::State::Performing);
  weapon->SetStateElapsedTics(frameIndex);
}

void BladeOfGodActivationState::RemoveOneSmite() {
  if (smiteStack.empty()) return;
  const engine::Handle<DebuffStatMod> first = smiteStack.front();
  // One that ended by its duration is only dropped: ending it again does nothing.
  if (DebuffStatMod* smite = first.get(); smite && !smite->done) smite->End();
  if (!smiteStack.empty() && smiteStack.front() == first) smiteStack.erase(smiteStack.begin());
}

int32_t BladeOfGodActivationState::ComputeDamageAmountPerFoe() const {
  return static_cast<int32_t>(std::floor(ComputeStatWithId(u"blade_activated_damage")));
}

int32_t BladeOfGodActivationState::ComputeDamageBonusFromSmite() const {
  if (GetSmiteCount() < 1) return 0;
  return static_cast<int32_t>(std::floor(ComputeStatWithId(u"blade_smite_damage")));
}

int32_t BladeOfGodActivationState::GetSmiteCount() const {
  const Hero* hero = ActorRun::TheHero();
  const StatModController* controller = hero ? hero->statModController.get() : nullptr;
  if (!controller) return 0;
  for (const StatModController::Stack& stack : controller->debuffs) {
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (!first || first->id != u"smite") continue;
    // Another blade's stack in front hides this one's.
    return first->sourceItem.get() == sourceItem.get() ? static_cast<int32_t>(stack.size()) : 0;
  }
  return 0;
}

int32_t BladeOfGodActivationState::SmiteAmountFor(int32_t bonus, bool fire) {
  if (!fire) return bonus;
  return static_cast<int32_t>(std::nearbyint(static_cast<float>(bonus) * 1.5f));
}

void BladeOfGodActivationState::DealDamage() {
  const int32_t amount = ComputeDamageAmountPerFoe();
  validDamageObjects.clear();
  Level* level = ActorRun::TheLevel();
  Hero* hero = ActorRun::TheHero();
  if (!level) return;
  const int64_t reach = static_cast<int64_t>(level->gameCamera().PositionX) + RANGE;
  // Hits may take foes out of the level's list: walk a copy, the last first.
  const std::vector<engine::Handle<Enemy>> foes = level->enemies;
  for (size_t i = foes.size(); i-- > 0;) {
    Enemy* foe = foes[i].get();
    if (!foe || !foe->Alive() || foe->PositionX >= reach) continue;
    auto damage = std::make_unique<Damage>();
    damage->Owner = engine::Handle<Character>(hero);
    damage->type = Damage::Type::Super;
    damage->amount = foe->GetElement() == ItemData::Element::Fire ? RunMath::Mul(amount, 2) : amount;
    for (const char16_t* tag : {u"blade_of_god", u"AEther", u"activated_ability"})
      damage->tags.push_back(tag);
    Damage& hit = *damage;
    validDamageObjects.push_back(std::move(damage));
    foe->InflictDamage(hit);
  }
}

bool BladeOfGodActivationState::IsOwnStrike(const Damage& damage) const {
  for (const std::unique_ptr<Damage>& own : validDamageObjects) {
    if (own.get() == &damage) return true;
  }
  return false;
}

void BladeOfGodActivationState::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  if (!character || damage.amount <= 0 || damage.type != Damage::Type::Super ||
      !damage.tags.Contains(u"blade_of_god") || !IsOwnStrike(damage))
    return;
  if (character->Hitpoints() < 1) {
    (void)character->ShowFloatingText(Dotted(damage.amount), ColorConstants::magenta, 0);
    OnFoeKilledByStrike.Raise(character);
  } else {
    (void)character->ShowFloatingText(Dotted(damage.amount), 0);
  }
  const auto n = static_cast<int32_t>(std::floor(ComputeStatWithId(u"blade_smite_per_foe")));
  for (int32_t i = 0; i < n; ++i) {
    DebuffStatMod* smite = AddBuff(smiteBuffPrefab);
    if (!smite) continue;
    smiteStack.emplace_back(smite);
    smiteGainedCount = RunMath::Add(smiteGainedCount, 1);
  }
}

DebuffStatMod* BladeOfGodActivationState::AddBuff(const std::string& templatePath) {
  Hero* hero = ActorRun::TheHero();
  if (!hero || !hero->Alive() || hero->Hitpoints() < 1) return nullptr;
  const engine::Template* prefab = templatePath.empty() ? nullptr : Utils::LoadPrefab(templatePath);
  DebuffStatMod* buff = prefab ? ModifierTemplates::InstantiateDebuff(prefab, templatePath, this) : nullptr;
  if (!buff) {
    Utils::LogError(u"Could not instantiate buff " + engine::Utf8ToUtf16(templatePath) +
                        u" for super ability " + ActorRun::ObjectText(*this),
                    this);
    return nullptr;
  }
  buff->SetSourceItem(sourceItem.get());
  buff->character = engine::Handle<Character>(hero);
  buff->statData = buff->replacementStat;
  buff->maxStack = static_cast<int32_t>(std::floor(ComputeStatWithId(u"blade_smite_stack")));
  buff->Init();
  hero->AddStatModifier(buff);
  return buff;
}

void BladeOfGodActivationState::HandleDebuffAdded(Character* character, StatModifier* debuff) {
  Hero* hero = ActorRun::TheHero();
  if (!character || character == hero || !debuff || debuff->isPositiveBuff) return;
  const int32_t bonus = ComputeDamageBonusFromSmite();
  if (bonus <= 0) return;
  Damage smite;
  smite.Owner = engine::Handle<Character>(hero);
  smite.type = Damage::Type::Ranged;
  smite.amount = SmiteAmountFor(bonus, character->GetElement() == ItemData::Element::Fire);
  for (const char16_t* tag : {u"magic", u"AEther", u"smite"}) smite.tags.push_back(tag);
  const int32_t hitpoints = character->Hitpoints();
  const float armor = character->Armor;
  character->InflictDamage(smite);
  (void)character->ShowFloatingText(Dotted(smite.amount), ColorConstants::magenta, 0);
  RemoveOneSmite();
  OnSmiteDamage.Raise(bonus, smite, RunMath::Add(hitpoints, static_cast<int32_t>(std::ceil(armor))),
                      character);
}

}  // namespace glyphrun
