// The shared drink: refusal of an empty bottle, the rising bottle, the drinking animation and
// the buffs made from templates.
#include "abilities/BasePotionActivationState.h"

#include <cmath>

#include "abilities/Potion.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "actors/StatModifier.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

// Runs one drink through two timed phases. CanActivate refuses it without a filled bottle,
// Activate empties the bottle and starts the rise, and UpdateTic counts tics to move from rising
// to morphing and then to Done. Update eases the icon's height by frame time, apart from the tics,
// and Draw shows the current phase at the hero's last drawn position. The buff and heal helpers
// act on the hero and leave the phases alone.
void BasePotionActivationState::ReadFields(const engine::TemplateFields& fields) {
  SuperAbilityActivationState::ReadFields(fields);
  morphAnimationName_ =
      engine::Utf16ToUtf8(fields.String("bottleMorphAnm", engine::Utf8ToUtf16(morphAnimationName_)));
  dimBottleColorMorph = fields.Bool("dimBottleColorMorph", dimBottleColorMorph);
  sfxId = fields.String("sfxId", sfxId);
}

void BasePotionActivationState::Awake() {
  SuperAbilityActivationState::Awake();
  // An empty name means a drink without an animation and is no error. A name that finds nothing is
  // logged, and the morph phase then passes with nothing drawn.
  if (morphAnimationName_.empty()) return;
  // The drinking animation is shared by the kinds: a child of the state or of the bottle.
  engine::GameObject* found = gameObject().FindInChildren(morphAnimationName_);
  if (!found && sourceItem) found = sourceItem->gameObject().FindInChildren(morphAnimationName_);
  AsciiAnimation* animation = found ? found->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation) {
    Utils::LogError(u"The potion state " + ActorRun::ObjectText(*this) + u" finds no drinking animation " +
                    engine::Utf8ToUtf16(morphAnimationName_) + u".");
    return;
  }
  bottleMorphAnm = engine::Handle<AsciiAnimation>(animation);
}

Hero* BasePotionActivationState::TheHero() {
  return ActorRun::TheHero();
}

bool BasePotionActivationState::CanActivate() {
  const std::shared_ptr<Potion> potion = Potion::GetItem();
  if (!potion || potion->type == Potion::Type::Empty) {
    errorMessage = Te::xt(EMPTY_BOTTLE);
    return false;
  }
  return true;
}

void BasePotionActivationState::Activate() {
  SuperAbilityActivationState::Activate();
  const std::shared_ptr<Potion> potion = Potion::GetItem();
  if (potion) {
    // Taken while the bottle still holds its kind.
    potionIcon = engine::Handle<AsciiSprite>(potion->GetIcon());
    // The report gets the potion before SetType below empties it; the other way round it would be
    // handed an empty bottle.
    AchievementController::singleton().ReportPotionUsed(*potion);
    potion->SetType(Potion::Type::Empty);
  }
  ActorRun::PlaySfx(sfxId);
  offsetY = 0;
  SetState(PotionState::BottleRising);
}

void BasePotionActivationState::SetState(const State& newState) {
  // States are told apart by address, not by content. Without an animation the state still
  // changes, since tics and not the animation end the phase.
  if (&newState == &PotionState::BottleMorphing) {
    if (AsciiAnimation* animation = bottleMorphAnm.get()) {
      if (AsciiSprite* sprite = animation->Sprite.get()) sprite->Load();
      animation->Play();
    }
  }
  SuperAbilityActivationState::SetState(newState);
}

void BasePotionActivationState::UpdateTic() {
  SuperAbilityActivationState::UpdateTic();
  // The else keeps one tic from passing through both phases.
  if (currentState == &PotionState::BottleRising && stateElapsedTics == RISING_TICS) {
    SetState(PotionState::BottleMorphing);
  } else if (currentState == &PotionState::BottleMorphing && stateElapsedTics == MORPHING_TICS) {
    SetState(Done);
  }
}

int32_t BasePotionActivationState::MorphCount() const {
  // -1 marks any other phase, as 0 is a valid count within the morph.
  return currentState == &PotionState::BottleMorphing ? stateElapsedTics : -1;
}

void BasePotionActivationState::Update() {
  // Covers a share of the remaining way to 4 each frame: at 0.02 s the share is 0.2, so 0 goes to
  // 0.8, then 1.44. The clamp makes a frame of 0.1 s or longer land on 4 instead of overshooting.
  offsetY += (4 - offsetY) * engine::Mathf::Clamp01(10 * engine::Time::deltaTime());
}

void BasePotionActivationState::Draw(AsciiRenderProcedural& r) {
  const Hero* hero = TheHero();
  if (!hero) return;
  const int x = hero->lastDrawX;
  const int y = hero->lastDrawY;
  if (currentState == &PotionState::BottleRising) {
    if (AsciiSprite* icon = potionIcon.get()) {
      // The offset is rounded to whole rows: 1.44 gives 1, so the icon is drawn at y - 4. Over the
      // rise it goes from y - 3 to y - 7 at most.
      icon->Draw(r, x + 1, y - static_cast<int>(std::nearbyint(offsetY)) - 3);
    }
  } else if (currentState == &PotionState::BottleMorphing) {
    AsciiAnimation* animation = bottleMorphAnm.get();
    AsciiSprite* sprite = animation ? animation->Sprite.get() : nullptr;
    if (!sprite) return;
    engine::Color tint = ColorConstants::white;
    if (dimBottleColorMorph) {
      // Counts up to 6 stay white, 9 gives 3/7 of the way to grey, and 13 or more is fully grey.
      const float t = engine::Mathf::Clamp01(static_cast<float>(stateElapsedTics - 6) / 7.0f);
      tint = engine::Color::Lerp(ColorConstants::white, ColorConstants::grey, t);
    }
    sprite->Draw(r, x, y, 1.0f, tint);
  }
}

StatModifier* BasePotionActivationState::AddBuff(std::string_view templatePath) {
  Hero* hero = TheHero();
  StatModifier* buff = hero ? ModifierTemplates::Instantiate(templatePath, this) : nullptr;
  // Reached both when there is no hero and when the template yields nothing, so callers must
  // expect null.
  if (!buff) {
    Utils::LogError(u"Could not instantiate buff " + engine::Utf8ToUtf16(templatePath) +
                    u" for super ability " + ActorRun::ObjectText(*this));
    return nullptr;
  }
  const std::shared_ptr<Potion> potion = Potion::GetItem();
  buff->SetSourceItem(potion.get());
  buff->character = engine::Handle<Character>(hero);
  // Source, character and this stat are filled in before Init, and the hero receives the buff only
  // after it.
  if (auto* debuff = dynamic_cast<DebuffStatMod*>(buff)) buff->statData = debuff->replacementStat;
  buff->Init();
  hero->AddStatModifier(buff);
  return buff;
}

void BasePotionActivationState::Heal(Hero& hero, int32_t amount) {
  // An amount below 1 brings neither a heal nor the sound.
  if (amount < 1) return;
  Damage heal;
  heal.amount = amount;
  heal.tags = TagList{u"potion"};
  hero.ApplyHeal(heal);
  ActorRun::PlaySfx(u"life_gain");
}

void BasePotionActivationState::HealHalf(Hero& hero) {
  const int32_t missing = hero.MaxHitpoints - hero.Hitpoints();
  // Half the maximum, rounded down, but no more than is missing: with a maximum of 15, a hero at 3
  // gets 7 and one at 10 gets 5.
  if (missing > 0) Heal(hero, std::min(hero.MaxHitpoints / 2, missing));
}

}  // namespace glyphrun
