// The elementalist, the final boss's second form: its states, its elements' hits, the fire arm
// an unmaking hero takes from it, its defeat and its hand-over.
#include "content/screens/DysangelosElementalist.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "actors/ActorRun.h"
#include "actors/BigHead.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Decoration.h"
#include "actors/Faerie.h"
#include "actors/Hero.h"
#include "actors/InstaKillOnHitStatMod.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "content/screens/FinalBossSteps.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "content/story/bosses/BossParts.h"
#include "engine/Errors.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/Inventory.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = DysangelosElementalist::ElementalistState;
using E = ItemData::Element;

// Drives the boss's second form as a state machine laid over the ordinary Enemy one. UpdateTic
// counts tics and decides when a state ends, SetElementalistState does the entry work of the next
// one, and Draw, Alive and ApplyPostEffect read the result. During the fight Enemy's own states
// run the attacks: entering Attacking goes through NextAttack, which fixes currentElement, and the
// damage handler then rewrites hits by that element. Die leads into either the talking end or the
// evolving one. Many checks compare state numbers, so the order of the enum is part of the logic.
constexpr const char* SPEAKER = "DysangelosElementalist";
constexpr int BUBBLE_X = 19, BUBBLE_Y = 8;
constexpr float FLASH_FADE_PER_SECOND = 0.5f;
// A pivot this far out draws the lost fire arm off the grid.
constexpr int FIRE_ARM_GONE_PIVOT_X = 1000;

int N(S s) {
  return static_cast<int>(s);
}

// Indexed by the number of the state, so the order must match ElementalistState exactly:
// TalkDefeated is 4 and is the fifth name.
constexpr std::u16string_view STATE_NAMES[] = {
    u"Waiting",          u"WhiteFadeBack", u"PreFightPause",       u"Fighting",           u"TalkDefeated",
    u"ExperienceDialog", u"Completed",     u"EvolvingToPerfected", u"EvolvingWhiteFlash",
};

// ReadFields stores the path for each name at the same index in animationPaths_, and Awake pairs
// that index with a handle. Reordering here means reordering the handles in Awake too, or a path
// lands in the wrong animation.
constexpr const char* ANIMATION_FIELDS[] = {"eyeAnm", "idleAnm", "defeatedTalking", "defeatedEvolvingAnm",
                                            "evolvingSansFireAnm"};
// Paired by index with fireArmPaths_ and with the arm handles in Awake, in the order idle, cast,
// perform.
constexpr const char* FIRE_ARM_FIELDS[] = {"fireArmIdleSprite", "fireArmCastSprite", "fireArmPerfSprite"};

// His line when beaten. The English is the key a translation finds it by.
constexpr std::u16string_view DEFEATED =
    u"This isn't even my final form! You have grown stronger than I ever imagined, stonehead.";

// The wheel's own elements: Stone and Air neither counter nor are countered here.
bool OnTheWheel(E e) {
  return e == E::Ice || e == E::Fire || e == E::Poison || e == E::Vigor || e == E::AEther;
}

// A null weapon simply does not match, so callers can pass an empty hand without checking it
// first.
bool HasElement(const Weapon* weapon, E element) {
  return weapon && weapon->element == element;
}

}  // namespace

// A number outside the table gives "?" instead of reading past its end.
std::u16string_view DysangelosElementalist::StateName(ElementalistState s) {
  const int n = N(s);
  return n >= 0 && n < static_cast<int>(std::size(STATE_NAMES)) ? STATE_NAMES[n] : u"?";
}

// Each value already in the member is handed over as the fallback, so the defaults in the class
// hold for fields a template leaves out. Children are stored only as paths here; Awake turns them
// into handles.
void DysangelosElementalist::ReadFields(const engine::TemplateFields& f) {
  Enemy::ReadFields(f);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  dialogBubblePrefab = ReadPathField(f, "dialogBubblePrefab", dialogBubblePrefab);
  perfectedPrefab = ReadPathField(f, "perfectedPrefab", perfectedPrefab);
  sunDogPrefab = ReadPathField(f, "sunDogPrefab", sunDogPrefab);
  summerParticlesPrefab = ReadPathField(f, "summerParticlesPrefab", summerParticlesPrefab);
  poisonDebuff = ReadPathField(f, "poisonDebuff", poisonDebuff);
  vigorBuff = ReadPathField(f, "vigorBuff", vigorBuff);
  fireDebuff = ReadPathField(f, "fireDebuff", fireDebuff);
  iceDebuff = ReadPathField(f, "iceDebuff", iceDebuff);
  chillBaseDuration = f.Int("chillBaseDuration", chillBaseDuration);
  doNothingBulletPrefab = ReadPathField(f, "doNothingBulletPrefab", doNothingBulletPrefab);
  emitterPath_ = ReadPathField(f, "fireUnmadeEmitter");
  for (size_t i = 0; i < std::size(ANIMATION_FIELDS); ++i)
    animationPaths_[i] = ReadPathField(f, ANIMATION_FIELDS[i]);
  for (size_t i = 0; i < std::size(FIRE_ARM_FIELDS); ++i)
    fireArmPaths_[i] = ReadPathField(f, FIRE_ARM_FIELDS[i]);
  attacks = FinalBossSteps::ReadAttacks(f);
}

// Handles that are already set are kept, and only the empty ones are resolved from their paths.
// The paths must therefore have been read before this runs.
void DysangelosElementalist::Awake() {
  Enemy::Awake();
  engine::Handle<AsciiAnimation>* animations[] = {&eyeAnm, &idleAnm, &defeatedTalking, &defeatedEvolvingAnm,
                                                  &evolvingSansFireAnm};
  for (size_t i = 0; i < std::size(animations); ++i) {
    if (!*animations[i])
      *animations[i] = ResolveChild<AsciiAnimation>(*this, ANIMATION_FIELDS[i], animationPaths_[i]);
  }
  engine::Handle<AsciiSprite>* arm[] = {&fireArmIdleSprite, &fireArmCastSprite, &fireArmPerfSprite};
  for (size_t i = 0; i < std::size(arm); ++i) {
    if (!*arm[i]) *arm[i] = ResolveChild<AsciiSprite>(*this, FIRE_ARM_FIELDS[i], fireArmPaths_[i]);
    if (AsciiSprite* sprite = arm[i]->get()) sprite->Load();
  }
  if (!fireUnmadeEmitter)
    fireUnmadeEmitter = ResolveChild<AsciiParticleEmitter>(*this, "fireUnmadeEmitter", emitterPath_);
  if (AsciiSprite* eye = BossParts::SpriteOf(eyeAnm.get())) eye->Load();
  FinalBossSteps::ResolveAttacks(*this, attacks);
  if (!dialogBubble) {
    // The callback captures this, and its subscription lives in doneSub_, which OnDestroy drops
    // before the bubble itself is destroyed.
    dialogBubble = engine::Handle<NPCDialogBubble>(StoryScene::MakeBubble(
        this, dialogBubblePrefab, SPEAKER, doneSub_, [this] { HandleDialogButtonDone(); }));
  }
  // The handler receives hits on him as well as hits by him, and tells the two apart by comparing
  // the character with this.
  damageSub_ = OnCharacterGoingToTakeDamage.SubscribeScoped(
      this,
      [this](Character* character, Damage& damage) { HandleCharacterGoingToTakeDamage(character, damage); });
}

void DysangelosElementalist::Init() {
  Enemy::Init();
  // Beaten, he counts as dead but talks on: the base's clean-up of the dead must never come.
  deathDurationTics = std::numeric_limits<int32_t>::max();
  if (AsciiAnimation* idle = idleAnm.get(); idle && idle->Sprite) idleSprite = idle->Sprite;
  // Waiting is only the value before Init; the scene itself starts with the white fade.
  SetElementalistState(S::WhiteFadeBack);
  FinalBossSteps::ResetLevelClock();
}

// The flash and both subscriptions refer back to this object, so they are let go before the base
// tears down. The bubble is an object of its own and has to be destroyed separately.
void DysangelosElementalist::OnDestroy() {
  flash_.Stop(*this);
  doneSub_.Unsubscribe();
  damageSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Enemy::OnDestroy();
}

// Relies on the enum order: states 0 to 3 come before his defeat, and from TalkDefeated (4) on he
// counts as dead whatever his hitpoints say. The evolving states, 7 and 8, fall on the dead side
// as well.
bool DysangelosElementalist::Alive() const {
  return N(elementalistState) <= N(S::Fighting) && Enemy::Alive();
}

// The base runs first and may change the state through Die. The counter is then raised before the
// switch, so a state entered during the base's tic is already at 1 when its case is looked at.
void DysangelosElementalist::UpdateTic() {
  Enemy::UpdateTic();
  ++elapsedElementalistTics;
  switch (elementalistState) {
    case S::WhiteFadeBack:
      // An exact match, so the eye opens and its animation restarts once, at tic 30 of the fade.
      if (elapsedElementalistTics == EYE_OPENS_TIC) {
        eyeOpen_ = true;
        BossParts::Restart(eyeAnm.get());
      }
      // The comparison is strict: with FADE_BACK_TICS at 59 the pause begins on tic 60, thirty
      // tics after the eye opened.
      if (elapsedElementalistTics > FADE_BACK_TICS) SetElementalistState(S::PreFightPause);
      break;
    case S::PreFightPause:
      if (elapsedElementalistTics >= PRE_FIGHT_TICS) SetElementalistState(S::Fighting);
      break;
    case S::TalkDefeated:
      // Repeated on each tic of the talk, not just on entry.
      FinalBossSteps::ClearHudEnemy();
      if (NPCDialogBubble* bubble = dialogBubble.get()) {
        bubble->UpdateTic();
      } else {
        // Without a bubble (logged when it was made) the line counts as read at its first tic.
        HandleDialogButtonDone();
      }
      break;
    case S::ExperienceDialog:
      if (elapsedElementalistTics >= EXPERIENCE_TICS) SetElementalistState(S::Completed);
      break;
    case S::EvolvingToPerfected:
      if (elapsedElementalistTics >= EVOLVING_TICS) SetElementalistState(S::EvolvingWhiteFlash);
      break;
    case S::EvolvingWhiteFlash:
      // Evolve leaves the state as it is, so this stays true on later tics; handedOver_ keeps the
      // hand-over from running twice.
      if (elapsedElementalistTics > EVOLVING_FLASH_TICS) Evolve();
      break;
    default:
      break;
  }
}

// The arm follows the weapon's phase only while he is attacking. A missing cast or perform sprite
// falls through to the idle one, and the result may still be null, which Draw checks.
AsciiSprite* DysangelosElementalist::FireArmSprite() const {
  const Weapon* w = weapon.get();
  if (CurrentState() == State::Attacking && w) {
    if (w->IsCasting() && fireArmCastSprite) return fireArmCastSprite.get();
    if (w->IsPerforming() && fireArmPerfSprite) return fireArmPerfSprite.get();
  }
  return fireArmIdleSprite.get();
}

void DysangelosElementalist::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const bool defeated = elementalistState == S::TalkDefeated;
  // Beaten, he blinks: two tics shown, two hidden; his bubble stays.
  if (!defeated || elapsedElementalistTics % 4 < 2) Enemy::Draw(r, offsetX, offsetY);
  const bool standing = N(elementalistState) <= N(S::Fighting);
  // The arm and the eye are separate sprites laid over the body, so they are drawn after it, at
  // the same place and with the same flip. Once he is beaten neither is drawn, as the defeat
  // animations replace the standing figure.
  if (standing && !hidden) {
    const bool flip = lookDirection == LookDirection::Right;
    if (AsciiSprite* arm = FireArmSprite()) {
      arm->SetFlipX(flip);
      arm->Draw(r, lastDrawX, lastDrawY);
    }
    AsciiSprite* eye = eyeOpen_ ? BossParts::SpriteOf(eyeAnm.get()) : nullptr;
    if (eye) {
      eye->SetFlipX(flip);
      eye->Draw(r, lastDrawX, lastDrawY);
    }
  }
  if (!defeated) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  // Used only when the idle animation has no sprite; otherwise the tail of the bubble is placed
  // from where that sprite was last drawn.
  int mouthX = lastDrawX + 2, mouthY = lastDrawY;
  if (const AsciiSprite* sprite = BossParts::SpriteOf(idleAnm.get())) {
    mouthX = sprite->lastDrawX() + 2;
    mouthY = sprite->lastDrawY();
  }
  FinalBossSteps::DrawBubble(*bubble, r, mouthX, mouthY, lastDrawY, 8);
}

void DysangelosElementalist::ApplyPostEffect(AsciiRenderProcedural& r) {
  // A speed of 0 holds the evolving flash at its level instead of fading it, so the white still
  // covers the screen when Evolve swaps in the next form. In any other state it fades at the
  // normal rate.
  flash_.flashSpeed = elementalistState == S::EvolvingWhiteFlash ? 0 : FLASH_FADE_PER_SECOND;
  flash_.Apply(r, *this);
}

void DysangelosElementalist::SetupDefeated() {
  FinalBossSteps::SetupDefeated(*this, heroApproachOffsetX);
}

void DysangelosElementalist::Evolve() {
  if (handedOver_) return;
  handedOver_ = true;
  FinalBossSteps::HandOver(*this, perfectedPrefab, SPEAKER, flash_, *this, sunDogInstance,
                           summerParticlesInstance);
}

void DysangelosElementalist::HandleDialogButtonDone() {
  // Only his defeat talks; a bubble closing in any other state moves nothing.
  if (elementalistState == S::TalkDefeated) SetElementalistState(S::ExperienceDialog);
}

// Replaces the base's death altogether: he changes state and stays on the stage. A further call
// once he is beaten is ignored, so the ending cannot restart. Quest level 4 leads to TalkDefeated,
// level 5 to EvolvingToPerfected.
void DysangelosElementalist::Die(DeathReason /*reason*/, const Damage* /*damage*/) {
  if (N(elementalistState) >= N(S::TalkDefeated)) return;
  SetElementalistState(FinalBossStage::QuestLevel() < EVOLVING_LEVEL ? S::TalkDefeated
                                                                     : S::EvolvingToPerfected);
}

void DysangelosElementalist::ShowElementOnEye() {
  AsciiSprite* eye = BossParts::SpriteOf(eyeAnm.get());
  if (!eye) return;
  if (!eye->stringReplacements || eye->stringReplacements->empty()) {
    Utils::LogError(u"DysangelosElementalist: the eye's sprite has no string replacement for the element.");
    return;
  }
  // The first replacement in the sprite is the slot for the element's character. It is changed
  // before Reload, so the reloaded picture carries the new one.
  eye->stringReplacements->front().replaceWith = std::u16string(1, ItemData::CharForElement(currentElement));
  eye->Reload();
  BossParts::Restart(eyeAnm.get());
}

// Picks one attack at random, and the same one may come up twice in a row. Weapon, currentElement,
// tag and eye are all updated here together, because the damage handler trusts currentElement to
// describe the current weapon. An empty list changes nothing.
void DysangelosElementalist::NextAttack() {
  if (attacks.empty()) return;
  attackIndex = Level::RNG().Next(static_cast<int>(attacks.size()));
  const AttackData& attack = attacks[static_cast<size_t>(attackIndex)];
  FinalBossSteps::UseAttack(*this, attack);
  // An attack without a weapon keeps the element of the one before.
  if (const Weapon* w = attack.weapon.get()) currentElement = w->element;
  // The element's tag is what his own element reads from.
  if (tags.size() > 2) {
    // The tags are copied out, the third entry is replaced, and the whole list is put back.
    TagList::Storage list = tags.items();
    list[2] = EnumToName(currentElement);
    tags = std::move(list);
  }
  ShowElementOnEye();
}

// Looks at both hands and the faerie's weapon, so a faerie carrying the right element protects the
// hero just as his own weapon would.
bool DysangelosElementalist::HeroWields(E element) const {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return false;
  const Faerie* faerie = hero->faerie.get();
  return HasElement(hero->LeftHand(), element) || HasElement(hero->RightHand(), element) ||
         (faerie && HasElement(faerie->weapon.get(), element));
}

// The entry must exist, be non-null and hold at least one modifier; an emptied list under the key
// does not count.
bool DysangelosElementalist::HasUnmakeAbility(const StatModController* controller) {
  if (!controller) return false;
  const auto it = controller->statModifierDict.find(u"insta_kill");
  return it != controller->statModifierDict.end() && it->second && !it->second->empty();
}

bool DysangelosElementalist::HasUnmakeAbility(const Weapon* weapon) {
  if (!weapon) return false;
  try {
    return HasUnmakeAbility(weapon->gameObject().GetComponent<StatModController>());
  } catch (const engine::NullReferenceError&) {
    // A weapon made in code has no object, and so no modifiers of its own.
    return false;
  }
}

// The ability may sit on the hero himself, on either hand's weapon or on the faerie's weapon; one
// of them is enough.
bool DysangelosElementalist::HeroCarriesUnmaking() const {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return false;
  const Faerie* faerie = hero->faerie.get();
  return HasUnmakeAbility(hero->statModController.get()) || HasUnmakeAbility(hero->LeftHand()) ||
         HasUnmakeAbility(hero->RightHand()) || (faerie && HasUnmakeAbility(faerie->weapon.get()));
}

void DysangelosElementalist::UnmakeFireArm(Character& hero) {
  // Set before the burn is dealt, so that if the burn finishes him, the evolving animation without
  // the fire arm is already the one chosen.
  fireArmUnmade = true;
  Damage burn;
  burn.Owner = engine::Handle<Character>(&hero);
  burn.type = Damage::Type::Melee;
  burn.isCritical = true;
  // Two percent of his maximum, rounded to the nearest whole: 1030 hitpoints give 20.6, so 21. The
  // burn names no bullet, so the counter-element doubling in the damage handler does not touch it.
  burn.amount = static_cast<int32_t>(std::nearbyint(static_cast<double>(MaxHitpoints) * 0.02));
  InflictDamage(burn);
  for (AsciiSprite* sprite : {fireArmIdleSprite.get(), fireArmCastSprite.get(), fireArmPerfSprite.get()}) {
    if (sprite) sprite->pivotX = FIRE_ARM_GONE_PIVOT_X;
  }
  // The handler has just matched the bullet to this weapon, so it is the fire weapon that gets the
  // swap. With no replacement set its bullets stay as they are.
  if (Weapon* w = weapon.get(); w && !doNothingBulletPrefab.empty()) w->bulletPrefab = doNothingBulletPrefab;
  InstaKillOnHitStatMod::EmitParticlesFromSprite(fireUnmadeEmitter.get(), fireArmCastSprite.get());
  StoryScene::PlaySound(u"insta_kill");
}

// Called before damage lands, so changes to the amount here are what the target takes. Hits on him
// are only checked for doubling; hits by him go on to the element's effect.
void DysangelosElementalist::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  if (!character) return;
  // Beaten, he ends every fight on the screen while he stands there.
  if (N(elementalistState) >= N(S::TalkDefeated)) {
    damage.amount = 0;
    return;
  }
  const E element = currentElement;
  const bool wheel = OnTheWheel(element);
  if (character == this) {
    const Bullet* bullet = damage.bullet.get();
    if (wheel && bullet && HasElement(bullet->weapon(), ItemData::CounteredBy(element))) {
      // Only a bullet whose own weapon has the countering element doubles; merely carrying such a
      // weapon is not enough. A hit of 40 becomes a critical 80.
      damage.isCritical = true;
      damage.amount = RunMath::Mul(damage.amount, 2);
    }
    return;
  }
  const Bullet* bullet = damage.bullet.get();
  // Only bullets from his current weapon carry the element's effect. Damage without a bullet, or a
  // bullet from a weapon he has since changed, passes unaltered, since currentElement would not
  // describe it.
  if (damage.Owner.get() != this || !bullet || !weapon || bullet->weapon() != weapon.get()) return;
  // countered means the hero wields what beats this element and is spared its effect; weak means
  // he wields what this element beats, which matters only for poison. Stone and Air give false for
  // both.
  const bool countered = wheel && HeroWields(ItemData::CounteredBy(element));
  const bool weak = wheel && HeroWields(ItemData::Counters(element));

  if (element == E::Vigor) {
    // Only the first Vigor hit buffs and heals; later ones deal their normal damage. The flag is
    // cleared by a hit of another element, so Vigor attacks in direct succession count as one.
    if (addedVigorBuff) return;
    addedVigorBuff = true;
    Cleanse();
    ApplyDebuff(vigorBuff, *this, VIGOR_BUFF_TICS);
    // Countering takes away this hit's damage and the heal, but he has already been cleansed and
    // buffed.
    if (countered) {
      damage.amount = 0;
      character->ShowFloatingText(Te::xt(u"MISSED"), 0);
    } else {
      Damage heal;
      heal.Owner = engine::Handle<Character>(this);
      // Grows with his level: at level 5 he heals 700.
      heal.amount = RunMath::Add(RunMath::Mul(100, level), 200);
      ApplyHeal(heal);
      StoryScene::PlaySound(u"life_gain");
    }
    return;
  }
  addedVigorBuff = false;
  switch (element) {
    case E::Poison: {
      if (countered) break;
      // At level 10 this gives 2 stacks, or 4 against a hero who is weak to poison. Above level 25
      // it is 4, or 8. Each stack is a separate debuff lasting POISON_TICS.
      int32_t stacks = level <= 5 ? 1 : level <= 15 ? 2 : level <= 25 ? 3 : 4;
      if (weak && level > 0) stacks *= 2;
      for (int32_t i = 0; i < stacks; ++i) ApplyDebuff(poisonDebuff, *character, POISON_TICS);
      break;
    }
    case E::Fire:
      // At level 10 the burn lasts 420 tics. The unmaking check below does not depend on
      // countered, so a hero spared the burn can still take the arm.
      if (!countered) ApplyDebuff(fireDebuff, *character, RunMath::Add(RunMath::Mul(30, level), 120));
      // An unmaking hero burns the arm off once; its later casts fire nothing.
      if (!fireArmUnmade && HeroCarriesUnmaking()) UnmakeFireArm(*character);
      break;
    case E::AEther:
      if (countered || damage.amount < 1) break;
      damage.isCritical = true;
      // Replaces the bullet's own amount with half of what the target has left in hitpoints and
      // armor, rounded up: 75 and 10 give 42.5, so 43. A hit already reduced below 1 is left
      // alone.
      damage.amount = std::max<int32_t>(
          1, static_cast<int32_t>(
                 std::ceil((static_cast<double>(character->Hitpoints()) + character->Armor) * 0.5)));
      break;
    case E::Ice:
      // With the default base of 660, level 5 chills for 960 tics.
      if (!countered)
        ApplyDebuff(iceDebuff, *character, RunMath::Add(chillBaseDuration, RunMath::Mul(60, level)));
      break;
    default:
      break;
  }
}

DebuffStatMod* DysangelosElementalist::ApplyDebuff(const std::string& templatePath, Character& onto,
                                                   int32_t duration) {
  return BossParts::ApplyDebuff(templatePath, *this, weapon.get(), onto, duration);
}

void DysangelosElementalist::SetState(State newState) {
  // Once he is beaten the base must not wake him again, so the request is dropped. PreFightPause
  // has to be allowed because the fight's start wakes him before Fighting is stored.
  if (newState == State::WakingUp && elementalistState != S::WhiteFadeBack &&
      elementalistState != S::PreFightPause && elementalistState != S::Fighting) {
    return;
  }
  // The attack is chosen before the base enters Attacking, so the base starts with the new weapon
  // and element in place.
  if (newState == State::Attacking) NextAttack();
  Enemy::SetState(newState);
}

// In the fight the base's number is reported; outside it his own state is shifted by 100, so
// TalkDefeated reads as 104. GetStateTimeRepresentation switches on the same condition, which
// keeps number and time talking about the same state.
int32_t DysangelosElementalist::GetStateNumericRepresentation() const {
  if (elementalistState == S::Fighting) return Enemy::GetStateNumericRepresentation();
  return N(elementalistState) + 100;
}

int32_t DysangelosElementalist::GetStateTimeRepresentation() const {
  if (elementalistState == S::Fighting) return Enemy::GetStateTimeRepresentation();
  return elapsedElementalistTics;
}

// Runs the entry work first and stores the new state afterwards, so code called from a case still
// sees the old state. It does not check that the change makes sense; the callers decide that.
void DysangelosElementalist::SetElementalistState(ElementalistState newState) {
  switch (newState) {
    case S::Waiting:
      break;
    case S::WhiteFadeBack:
      FinalBossSteps::StartWhiteFlash(flash_, *this);
      FinalBossSteps::WalkHeroIn(*this, heroApproachOffsetX);
      FinalBossSteps::ShowAnimation(*this, idleAnm.get(), true);
      BigHead::seeingBossTime = 2;
      FinalBossSteps::PlayMusic(u"rocky_plateau_fight");
      // The sun dog and the particles appear only for a hero holding this item. Their handles are
      // kept so that Evolve can pass them on to the next form.
      if (Inventory::HasItemById(u"moon_stone")) {
        FinalBossSteps::SpawnSummerDecorations(sunDogPrefab, summerParticlesPrefab, PositionX, PositionY,
                                               RunMath::Add(PositionZ, 1), sunDogInstance,
                                               summerParticlesInstance);
      }
      break;
    case S::PreFightPause:
      FinalBossSteps::ShowFightHud(*this);
      break;
    case S::Fighting:
      // Entry runs before the state is stored: the wake-up still sees PreFightPause.
      FinalBossSteps::StartFighting(*this);
      break;
    case S::TalkDefeated:
      SetupDefeated();
      FinalBossSteps::ShowAnimation(*this, defeatedTalking.get(), true);
      FinalBossSteps::SetupDialog(dialogBubble.get(), BUBBLE_X, BUBBLE_Y, DEFEATED, false, SPEAKER);
      if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->PositionY += 1;
      StoryScene::PlaySound(u"elementalist_death");
      FinalBossSteps::FadeMusic(-1);
      break;
    case S::ExperienceDialog:
      FinalBossSteps::GrantExperience();
      break;
    case S::Completed:
      StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(elementalistState),
                        N(elementalistState), elapsedElementalistTics);
      // Stored here because this case returns before the common ending below.
      elementalistState = newState;
      elapsedElementalistTics = 0;
      // Completing may take the stage down with the level: nothing of it is touched after.
      FinalBossSteps::CompleteQuest();
      return;
    case S::EvolvingToPerfected:
      SetupDefeated();
      // The armless picture needs both the lost arm and a resolved animation; otherwise the usual
      // evolving one is shown.
      FinalBossSteps::ShowAnimation(
          *this, fireArmUnmade && evolvingSansFireAnm ? evolvingSansFireAnm.get() : defeatedEvolvingAnm.get(),
          true);
      StoryScene::PlaySound(u"elementalist_evolving", 1.4f);
      break;
    case S::EvolvingWhiteFlash:
      FinalBossSteps::StartWhiteFlash(flash_, *this);
      break;
  }
  // The trace reads the old state and its tic count, so it has to come before both are
  // overwritten.
  StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(elementalistState),
                    N(elementalistState), elapsedElementalistTics);
  elementalistState = newState;
  elapsedElementalistTics = 0;
}

}  // namespace glyphrun
