// The cross's steps, the heal by debuffs, the cleanse and the pure buff after it.
#include "abilities/CrusaderActivationState.h"

#include <cmath>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "actors/StatModController.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "items/Item.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Runs a short timed sequence that ends in a heal, a cleanse and a buff for the hero. UpdateTic
// moves Starting to Cross and Cross to Done, SetState restarts the animation on the way into
// Cross, and Draw shows it in that state alone. The animation is found in Awake by the name
// ReadFields stored, so the fields must be read first.
void CrusaderActivationState::ReadFields(const engine::TemplateFields& fields) {
  SuperAbilityActivationState::ReadFields(fields);
  crossName_ = engine::Utf16ToUtf8(fields.String("cross", engine::Utf8ToUtf16(crossName_)));
  ActorFields::ReadPath(fields, "pureBuffPrefab", pureBuffPrefab);
}

void CrusaderActivationState::Awake() {
  SuperAbilityActivationState::Awake();
  if (crossName_.empty()) return;
  // A child of the state's object, else of the shield's.
  engine::GameObject* found = gameObject().FindInChildren(crossName_);
  if (!found && sourceItem) found = sourceItem->gameObject().FindInChildren(crossName_);
  AsciiAnimation* animation = found ? found->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation) {
    // A missing animation is logged but stops nothing: the handle stays null, SetState and Draw
    // skip it, and the heal and the buff still come.
    Utils::LogError(u"The shield's state " + ActorRun::ObjectText(*this) + u" finds no animation " +
                    engine::Utf8ToUtf16(crossName_) + u".");
  }
  cross = engine::Handle<AsciiAnimation>(animation);
}

void CrusaderActivationState::SetState(const State& newState) {
  // States are told apart by address, so callers must pass the shared static object; a copy named
  // the same would not match.
  if (&newState == &CrusaderState::Cross) {
    if (AsciiAnimation* animation = cross.get()) {
      animation->Stop();
      if (AsciiSprite* sprite = animation->Sprite.get()) sprite->Load();
      animation->Play();
    }
  }
  SuperAbilityActivationState::SetState(newState);
}

void CrusaderActivationState::UpdateTic() {
  SuperAbilityActivationState::UpdateTic();
  // The two checks form one chain, so the tic that enters Cross cannot also end it.
  if (currentState == &Starting) {
    SetState(CrusaderState::Cross);
  } else if (currentState == &CrusaderState::Cross && stateElapsedTics >= CROSS_TICS) {
    // Done is set before the hero is looked up, so the sequence finishes even when there is no
    // hero.
    SetState(Done);
    Hero* hero = ActorRun::TheHero();
    if (!hero) return;
    // The pure buff comes after the cleanse, which would end it otherwise.
    CountDebuffsAndHeal(*hero);
    // Cleansing first would leave the heal nothing to count.
    hero->Cleanse();
    (void)AddBuff(*hero, pureBuffPrefab);
  }
}

void CrusaderActivationState::Draw(AsciiRenderProcedural& r) {
  if (currentState != &CrusaderState::Cross) return;
  const Hero* hero = ActorRun::TheHero();
  AsciiAnimation* animation = cross.get();
  AsciiSprite* sprite = animation ? animation->Sprite.get() : nullptr;
  if (hero && sprite) sprite->Draw(r, hero->lastDrawX, hero->lastDrawY);
}

void CrusaderActivationState::CountDebuffsAndHeal(Character& target) {
  int32_t count = 0;
  if (const StatModController* controller = target.statModController.get()) {
    for (const StatModController::Stack& stack : controller->debuffs) {
      // Each modifier counts, not each stack: two stacks with 3 and 1 that qualify heal 4, and one
      // whose ticDuration is 0 adds nothing.
      for (const engine::Handle<StatModifier>& handle : stack) {
        const StatModifier* m = handle.get();
        if (m && !m->isPositiveBuff && m->ticDuration > 0 && m->cleansable) count = RunMath::Add(count, 1);
      }
    }
  }
  Damage heal;
  heal.amount = count;
  heal.tags.push_back(u"crusader_shield");
  target.ApplyHeal(heal);
}

DebuffStatMod* CrusaderActivationState::AddBuff(Character& target, const std::string& templatePath) {
  if (!target.Alive() || target.Hitpoints() < 1) return nullptr;
  DebuffStatMod* buff = ModifierTemplates::InstantiateSuperAbilityDebuff(templatePath, *this);
  if (!buff) return nullptr;
  buff->SetSourceItem(sourceItem.get());
  buff->character = engine::Handle<Character>(ActorRun::TheHero());
  // The product is rounded down to whole tics: a stat of 2.55 gives 76.5, so 76.
  buff->ticDuration = static_cast<int32_t>(std::floor(ComputeStatWithId(u"pure_duration") * 30.0f));
  buff->element = ItemData::Element::Vigor;
  buff->statData = buff->replacementStat;
  buff->Init();
  target.AddStatModifier(buff);
  return buff;
}

}  // namespace glyphrun
