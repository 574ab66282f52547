// The wands: reach, the super attack by hand, and each wand's work on the foes.
#include "abilities/WandActivatedAbilities.h"

#include <cmath>
#include <cstdlib>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/CharacterSpawning.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiAnimationChain.h"
#include "render/sprites/AsciiSpritePPRainbow.h"

namespace glyphrun {

namespace {

// The template placed at the position and added to the level; none without one.
Character* SpawnAt(const std::string& templatePath, const IntPosition& at, const engine::Object* context) {
  // An empty path means the template names no effect, which is not an error: nothing is loaded or
  // logged.
  if (templatePath.empty()) return nullptr;
  Character* vfx = CharacterSpawning::Copy(Utils::LoadPrefab(templatePath), at, context);
  return vfx && CharacterSpawning::AddToLevel(*vfx) ? vfx : nullptr;
}

}  // namespace

// ---- What every wand shares.

bool WandActivatedAbility::InReach(const Enemy& foe, int32_t heroX, int32_t range) {
  // The sum is made in 64 bits so it cannot wrap. With the hero at 100 and a range of 55, a foe at
  // 154 is in reach and one at 155 is not; there is no lower bound, so foes behind the hero count.
  return foe.Alive() && static_cast<int64_t>(foe.PositionX) < static_cast<int64_t>(heroX) + range;
}

// Gives raw pointers, meant for use at once. A caller that needs the foes after this call's tic
// has to keep handles instead, as Aether and Fire do. The list is empty when there is no hero or
// no level.
std::vector<Enemy*> WandActivatedAbility::FoesInReach(int32_t range, bool skipBosses) {
  std::vector<Enemy*> found;
  const Hero* hero = ActorRun::TheHero();
  Level* level = ActorRun::TheLevel();
  if (!hero || !level) return found;
  for (size_t i = level->enemies.size(); i-- > 0;) {
    Enemy* foe = level->enemies[i].get();
    if (!foe || !InReach(*foe, hero->PositionX, range)) continue;
    if (skipBosses && foe->HasTag(u"boss")) continue;
    found.push_back(foe);
  }
  return found;
}

bool WandActivatedAbility::IsLeft() const {
  const Hero* hero = ActorRun::TheHero();
  // With no hero or no weapon this is false, so callers fall back to the right hand's attack.
  return hero && myWeapon && hero->LeftHand() == myWeapon.get();
}

void WandActivatedAbility::StartSuperAttack(CustomAttack& left, CustomAttack& right) {
  const bool isLeft = IsLeft();
  // The super attack has to be set before Attack is called, or the weapon would start with the
  // attack it had. It also becomes the current attack that EndSuperAttack later looks for.
  SetAttack(isLeft ? left : right, isLeft);
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), false);
}

// Shared end of the Aether, Fire and Ice attacks. The three differ in what they pass as before():
// the first two deal their damage there, Ice passes an empty function.
template <class F>
void WandActivatedAbility::EndSuperAttack(Weapon& weapon, Weapon::State newState, const CustomAttack& left,
                                          const CustomAttack& right, F&& before) {
  // The weapon also reaches these states after ordinary attacks. The IsCurrent tests let the end
  // run just for a super attack, so an ordinary strike does not deal the ability's damage again.
  if ((newState == Weapon::State::Waiting || newState == Weapon::State::Cooldown) &&
      (IsCurrent(left) || IsCurrent(right))) {
    before();
    const bool isLeft = IsLeft();
    // The hand's attack is restored before the state is set. Should SetState report back to this
    // handler, the super attack is no longer current and before() does not run a second time. A
    // left-hand wand without an attack of its own uses defaultAttack.
    SetAttack(isLeft && defaultAttackLeft ? *defaultAttackLeft : defaultAttack, isLeft);
    weapon.SetState(Weapon::State::Waiting);
  } else if (newState == Weapon::State::Performing && applyBuffsOn == BuffApplyPhase::Perf) {
    ApplyBuffs();
  }
}

// ---- Aether: a share of each foe's life when the super attack ends.

void WandActivatedAbilityAether::ReadFields(const engine::TemplateFields& fields) {
  WandActivatedAbility::ReadFields(fields);
  RANGE = fields.Int("RANGE", RANGE);
  ReadAttack(fields, "superAttackL", superAttackL);
  ReadAttack(fields, "superAttackR", superAttackR);
  ActorFields::ReadPath(fields, "lightingVfxPrefab", lightingVfxPrefab);
}

void WandActivatedAbilityAether::Awake() {
  WandActivatedAbility::Awake();
  ResolveAttack(superAttackL);
  ResolveAttack(superAttackR);
}

// Targets are chosen and marked at the cast, but hurt only when the super attack ends and
// HandleWeaponStateChange calls DealDamage. A foe that walks into reach in between is not hit, and
// one that walks out still is.
SuperAbilityActivationState* WandActivatedAbilityAether::ActivateAbility() {
  StartSuperAttack(superAttackL, superAttackR);
  SpendArmor();
  FindTargets();
  SpawnLighting();
  return WeaponActivatedAbility::ActivateAbility();
}

void WandActivatedAbilityAether::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                         Weapon::State /*previousState*/) {
  EndSuperAttack(weapon, newState, superAttackL, superAttackR, [this] { DealDamage(); });
}

void WandActivatedAbilityAether::FindTargets() {
  targets.clear();
  // Bosses are left out. Handles are stored because a foe may be gone by the time the attack ends;
  // get() then gives null and the loops pass over it.
  for (Enemy* foe : FoesInReach(RANGE, true)) targets.emplace_back(foe);
}

void WandActivatedAbilityAether::SpawnLighting() const {
  for (size_t i = targets.size(); i-- > 0;) {
    if (const Enemy* foe = targets[i].get())
      (void)SpawnAt(lightingVfxPrefab, IntPosition(foe->PositionX, foe->PositionY, foe->PositionZ), this);
  }
}

void WandActivatedAbilityAether::DealDamage() const {
  if (targets.empty()) return;
  // The percentage is read when the damage falls, not at the cast. At 15, a foe with 7 hit points
  // loses ceil(1.05) = 2, and one with 3 loses ceil(0.45) = 1.
  const float p = ComputeStatWithId(u"percentage_damage");
  Hero* hero = ActorRun::TheHero();
  for (size_t i = targets.size(); i-- > 0;) {
    Enemy* foe = targets[i].get();
    if (!foe) continue;
    Damage d;
    d.Owner = engine::Handle<Character>(hero);
    d.type = Damage::Type::Super;
    // The life the foe has now, when the attack ends; a few hit points still lose one.
    d.amount = RunMath::Truncate(std::ceil(p / 100.0f * static_cast<float>(foe->Hitpoints())));
    d.tags = {u"aether_wand", u"AEther", u"activated_ability", u"pure"};
    foe->InflictDamage(d);
  }
}

// ---- Fire: an explosion round the foes' centre.

void WandActivatedAbilityFire::ReadFields(const engine::TemplateFields& fields) {
  WandActivatedAbility::ReadFields(fields);
  ActorFields::ReadPath(fields, "explosionVfxPrefab", explosionVfxPrefab);
  verticalAoE = fields.Int("verticalAoE", verticalAoE);
  horizontalAoE = fields.Int("horizontalAoE", horizontalAoE);
  ReadAttack(fields, "superAttackL", superAttackL);
  ReadAttack(fields, "superAttackR", superAttackR);
}

void WandActivatedAbilityFire::Awake() {
  WandActivatedAbility::Awake();
  ResolveAttack(superAttackL);
  ResolveAttack(superAttackR);
}

// FindTargets has to run before the effect is spawned, since it computes the centre where the
// explosion is placed. The damage waits for the end of the super attack.
SuperAbilityActivationState* WandActivatedAbilityFire::ActivateAbility() {
  StartSuperAttack(superAttackL, superAttackR);
  SpendArmor();
  FindTargets();
  (void)SpawnAt(explosionVfxPrefab, IntPosition(averagedPosX, averagedPosY, averagedPosZ), this);
  return WeaponActivatedAbility::ActivateAbility();
}

void WandActivatedAbilityFire::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                       Weapon::State /*previousState*/) {
  EndSuperAttack(weapon, newState, superAttackL, superAttackR, [this] { DealDamage(); });
}

void WandActivatedAbilityFire::FindTargets() {
  targets.clear();
  // Cleared first so that nothing is left from the cast before; with no hero the centre stays at
  // zero and there are no targets.
  averagedPosX = averagedPosZ = averagedPosY = 0;
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // Wide sums keep many large positions from overflowing before the division.
  int64_t sumX = 0, sumZ = 0, sumY = 0;
  for (Enemy* foe : FoesInReach(RANGE, true)) {
    sumX += foe->PositionX;
    sumZ += foe->PositionZ;
    sumY += foe->PositionY;
    targets.emplace_back(foe);
  }
  if (!targets.empty()) {
    // Integer division, towards zero.
    const auto n = static_cast<int64_t>(targets.size());
    // Foes at 10, 13 and 20 sum to 43, and 43 / 3 gives a centre of 14.
    averagedPosX = static_cast<int32_t>(sumX / n);
    averagedPosZ = static_cast<int32_t>(sumZ / n);
    averagedPosY = static_cast<int32_t>(sumY / n);
  } else {
    // With nobody in reach the centre serves just to place the effect: a hero at 40 gets the
    // explosion at 62.
    averagedPosX = RunMath::Add(hero->PositionX, HERO_POSITION_OFFSET);
    averagedPosZ = hero->PositionZ;
    averagedPosY = hero->PositionY;
  }
  // Walked backwards so that an erase does not shift the entries still to be checked. The centre
  // is not computed again as foes leave, so the outcome does not depend on their order.
  for (size_t i = targets.size(); i-- > 0;) {
    // Needs no null test: the handles were made a few lines above and nothing since could destroy
    // a foe.
    const Enemy* foe = targets[i].get();
    const int64_t dx = std::llabs(static_cast<int64_t>(foe->PositionX) - averagedPosX);
    // Height and lane are added into one vertical distance. A foe at Y 2, Z 5 against a centre at
    // Y 0, Z 6 is |7 - 6| = 1 away.
    const int64_t dv = std::llabs(static_cast<int64_t>(foe->PositionY) + foe->PositionZ -
                                  (static_cast<int64_t>(averagedPosY) + averagedPosZ));
    // The box includes its edges: with a centre of 14 and a horizontalAoE of 10, a foe at 24 stays
    // and one at 25 leaves. Foes at 0 and 50 have their centre at 25, so both leave and the
    // explosion hurts neither.
    if (dx > horizontalAoE || dv > verticalAoE)
      targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void WandActivatedAbilityFire::DealDamage() const {
  // Worked out once, so every target takes the same amount, with the fraction dropped: 12.9 deals
  // 12.
  const int32_t amount = RunMath::Truncate(std::floor(ComputeStatWithId(u"ability_damage")));
  Hero* hero = ActorRun::TheHero();
  for (size_t i = targets.size(); i-- > 0;) {
    Enemy* foe = targets[i].get();
    if (!foe) continue;
    Damage d;
    d.Owner = engine::Handle<Character>(hero);
    d.type = Damage::Type::Super;
    d.amount = amount;
    d.tags = {u"fire_wand", u"Fire", u"activated_ability"};
    d.showFloatingText = true;
    foe->InflictDamage(d);
  }
}

// ---- Ice: a frost stun on every foe in reach, bosses too, and a gust of wind.

void WandActivatedAbilityIce::ReadFields(const engine::TemplateFields& fields) {
  WandActivatedAbility::ReadFields(fields);
  ActorFields::ReadPath(fields, "windVfxPrefab", windVfxPrefab);
  ActorFields::ReadPath(fields, "windChainVfxPrefab", windChainVfxPrefab);
  ActorFields::ReadPath(fields, "debuffStunPrefab", debuffStunPrefab);
  ReadAttack(fields, "superAttackL", superAttackL);
  ReadAttack(fields, "superAttackR", superAttackR);
}

void WandActivatedAbilityIce::Awake() {
  WandActivatedAbility::Awake();
  ResolveAttack(superAttackL);
  ResolveAttack(superAttackR);
}

// The stun lands at the cast itself, so no target list is kept and the end of the attack has just
// the hand's own attack to restore.
SuperAbilityActivationState* WandActivatedAbilityIce::ActivateAbility() {
  StartSuperAttack(superAttackL, superAttackR);
  SpendArmor();
  ApplyStun();
  AddAnimations();
  return WeaponActivatedAbility::ActivateAbility();
}

void WandActivatedAbilityIce::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                      Weapon::State /*previousState*/) {
  EndSuperAttack(weapon, newState, superAttackL, superAttackR, [] {});
}

void WandActivatedAbilityIce::ApplyStun() {
  for (Enemy* foe : FoesInReach(RANGE, false)) (void)AddDebuffStun(*foe, debuffStunPrefab);
}

DebuffStatMod* WandActivatedAbilityIce::AddDebuffStun(Character& character, const std::string& templatePath) {
  const engine::Template* prefab = templatePath.empty() ? nullptr : Utils::LoadPrefab(templatePath);
  // InstantiateDebuff is reached only with a loaded template; an empty path and a failed load both
  // end in the log below.
  DebuffStatMod* stun = prefab ? ModifierTemplates::InstantiateDebuff(prefab, templatePath, this) : nullptr;
  if (!stun) {
    Utils::LogError(DebuffFailText(templatePath) + ActorRun::ObjectText(*this), this);
    return nullptr;
  }
  // Replaces whatever id the template carried, so the stun is known by STUN_ID whichever template
  // made it.
  stun->id = std::u16string(STUN_ID);
  stun->SetSourceItem(myWeapon.get());
  stun->character = engine::Handle<Character>(&character);
  // Marked positive as the wand always has: a protection that swallows debuffs lets it pass.
  stun->isPositiveBuff = true;
  stun->ticDuration = StatTics(u"ability_duration");
  stun->element = ItemData::Element::Ice;
  // The stat, the duration and the bearer are all in place before Init, and the character gets the
  // modifier last.
  stun->statData = stun->replacementStat;
  stun->Init();
  character.AddStatModifier(stun);
  return stun;
}

void WandActivatedAbilityIce::AddAnimations() {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  (void)SpawnAt(windVfxPrefab, IntPosition(hero->PositionX, hero->PositionY, hero->PositionZ), this);
  // One gust starts at the hero, then ten more are scattered ahead of him, each with its own
  // draws.
  for (int32_t i = 0; i < ANIMATION_REPEAT_COUNT; ++i) AddAnimationsRandomised();
}

void WandActivatedAbilityIce::AddAnimationsRandomised() {
  const Hero* hero = ActorRun::TheHero();
  if (!hero || windChainVfxPrefab.empty()) return;
  engine::EngineRandom& random = engine::EngineRandom::Shared();
  // The origin is a placeholder; the real position is set below, before the copy joins the level.
  Character* vfx = CharacterSpawning::Copy(Utils::LoadPrefab(windChainVfxPrefab), IntPosition(0, 0, 0), this);
  if (!vfx) return;
  if (auto* chain = vfx->gameObject().GetComponentInChildren<AsciiAnimationChain>()) {
    if (!chain->animations.empty()) {
      // Just the first animation of the chain gets a random length, between 0.1 and 1, which puts
      // the ten gusts out of step with each other.
      if (AsciiAnimation* first = chain->animations.front().get()) first->duration = random.Range(0.1f, 1.0f);
    }
  }
  const Level* level = ActorRun::TheLevel();
  // The quest's walk limits bound the random lane. Without a quest the gust keeps to the hero's
  // lane.
  const Data::Quest* quest = level ? level->questData.get() : nullptr;
  vfx->PositionX = RunMath::Add(hero->PositionX, random.Range(3, 30));
  vfx->PositionY = hero->PositionY;
  vfx->PositionZ =
      quest ? random.Range(quest->walkLimitTop, RunMath::Add(quest->walkLimitBot, 1)) : hero->PositionZ;
  (void)CharacterSpawning::AddToLevel(*vfx);
}

// ---- Poison: a plague bullet that weakens each foe it hits.

void WandActivatedAbilityPoison::ReadFields(const engine::TemplateFields& fields) {
  WandActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "superAttack", superAttack);
  ActorFields::ReadPath(fields, "debuffToApply", debuffToApply);
}

void WandActivatedAbilityPoison::Awake() {
  WandActivatedAbility::Awake();
  // The event reports damage to characters in general, not to this wand's victims, so the handler
  // has to do its own filtering.
  tookDamage_ = Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

void WandActivatedAbilityPoison::OnDestroy() {
  // The subscribed function holds this object's pointer, so it must be withdrawn before the object
  // goes; otherwise a later hit would call into a destroyed ability.
  Character::OnCharacterTookDamage.Unsubscribe(tookDamage_);
  WandActivatedAbility::OnDestroy();
}

// Unlike the three wands above, no super attack is started: the bullet is made directly, and the
// weakening happens later, in HandleCharacterTookDamage.
SuperAbilityActivationState* WandActivatedAbilityPoison::ActivateAbility() {
  SpendArmor();
  (void)MakeBullet();
  return WeaponActivatedAbility::ActivateAbility();
}

Bullet* WandActivatedAbilityPoison::MakeBullet() {
  Weapon* weapon = myWeapon.get();
  if (!weapon || superAttack.bulletPrefab.empty()) {
    Utils::LogError(u"Plague wand without a bullet on " + ActorRun::ObjectText(*this), this);
    return nullptr;
  }
  engine::GameObject* object = Utils::InstantiatePrefab(superAttack.bulletPrefab);
  auto* bullet = object ? object->GetComponent<Bullet>() : nullptr;
  if (!bullet) {
    // A template without a Bullet has already put an object in the world, which must be removed
    // before giving up.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogError(superAttack.bulletPrefab + " holds no Bullet");
    return nullptr;
  }
  Character* owner = WeaponOwner();
  // Looks right unless the owner faces left. The sign sets the side the bullet starts on: an owner
  // at 40 fires from 43 facing right, from 37 facing left.
  const int32_t d = owner && owner->lookDirection == Character::LookDirection::Left ? -1 : 1;
  if (owner) {
    bullet->PositionX = RunMath::Add(owner->PositionX, BULLET_OFFSET * d);
    bullet->PositionY = owner->PositionY;
    bullet->PositionZ = owner->PositionZ;
    bullet->Owner = engine::Handle<Character>(owner);
    bullet->lookDirection = owner->lookDirection;
  }
  // HandleCharacterTookDamage compares this weapon with its own to tell its bullets from those of
  // another wand.
  bullet->SetWeapon(weapon);
  bullet->SetDamage(1);
  // The plague_wand tag is what HandleCharacterTookDamage looks for, so the two spellings must
  // stay the same.
  bullet->tags = {u"plague_wand", u"activated_ability"};
  const ItemData::Rarity::Type rarity = weapon->GetRarityType();
  // The highest case gets the rainbow effect, added only if the template has none already. Common
  // keeps the template's colours, and the other rarities tint the bullet.
  if (rarity == ItemData::Rarity::Type::Transcendent) {
    if (!object->GetComponent<AsciiSpritePPRainbow>()) object->AddComponent<AsciiSpritePPRainbow>();
  } else if (rarity != ItemData::Rarity::Type::Common) {
    bullet->colorTint = ItemData::Rarity::GetColorForRarity(rarity);
  }
  // The bullet joins the level once it is fully set up. With no level to hold it, the object is
  // destroyed and the caller gets null.
  if (Level* level = ActorRun::TheLevel()) {
    level->AddCharacter(bullet);
  } else {
    engine::World::Get().Destroy(object);
    return nullptr;
  }
  return bullet;
}

void WandActivatedAbilityPoison::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  const Bullet* bullet = damage.bullet.get();
  // Passes only a living character hit by a bullet of this wand's weapon. Damage without a bullet
  // ends here, as does a hit that killed its target.
  if (!character || !character->Alive() || !bullet || !myWeapon || bullet->weapon() != myWeapon.get()) return;
  // The weapon's other bullets share the weapon but lack the tag, so ordinary shots do not weaken.
  if (!bullet->tags.Contains(u"plague_wand") || debuffToApply.empty()) return;
  const engine::Template* prefab = Utils::LoadPrefab(debuffToApply);
  DebuffStatMod* weaken =
      prefab ? ModifierTemplates::InstantiateDebuff(prefab, debuffToApply, this) : nullptr;
  if (!weaken) {
    Utils::LogError(DebuffFailText(debuffToApply) + ActorRun::ObjectText(*this), this);
    return;
  }
  weaken->SetSourceItem(myWeapon.get());
  weaken->character = engine::Handle<Character>(character);
  // The strength goes into replacementStat before statData is taken from it; in the other order
  // statData could miss the value.
  weaken->replacementStat.baseValue = ComputeStatWithId(u"weaken_strength");
  weaken->statData = weaken->replacementStat;
  weaken->ticDuration = StatTics(u"weaken_duration");
  weaken->Init();
  character->AddStatModifier(weaken);
}

// ---- Stone: the foes in reach pulled into the hero's lane.

void WandActivatedAbilityStone::ReadFields(const engine::TemplateFields& fields) {
  WandActivatedAbility::ReadFields(fields);
  RANGE = fields.Int("RANGE", RANGE);
}

SuperAbilityActivationState* WandActivatedAbilityStone::ActivateAbility() {
  SpendArmor();
  RearrangeFoes();
  return WeaponActivatedAbility::ActivateAbility();
}

// Changes the lane alone: a foe at X 60, Z 4 with the hero at Z 2 ends at X 60, Z 2. Bosses are
// moved too, unless they carry the unpushable tag.
void WandActivatedAbilityStone::RearrangeFoes() const {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  for (Enemy* foe : FoesInReach(RANGE, false)) {
    if (!foe->HasTag(u"unpushable")) foe->PositionZ = hero->PositionZ;
  }
}

// ---- Vigor: the foes in reach cleansed, and a green flash.

WandActivatedAbilityVigor::WandActivatedAbilityVigor() {
  // Defaults set at construction, so they are in place before ReadFields passes the flash to
  // ReadFlashFields.
  flash.flashColour = ColorConstants::rewardGreen;
  flash.settingOffScale = 0.25f;
}

void WandActivatedAbilityVigor::ReadFields(const engine::TemplateFields& fields) {
  WandActivatedAbility::ReadFields(fields);
  RANGE = fields.Int("RANGE", RANGE);
  ReadFlashFields(fields, flash);
}

void WandActivatedAbilityVigor::OnDestroy() {
  // The flash was started with this ability as its host, so it is stopped while the ability is
  // still whole, before the base teardown.
  flash.Stop(*this);
  WandActivatedAbility::OnDestroy();
}

SuperAbilityActivationState* WandActivatedAbilityVigor::ActivateAbility() {
  SpendArmor();
  CleanseFoes();
  // Starts whether or not a foe was in reach. From then on ApplyPostEffect passes the renderer to
  // the flash.
  flash.Start(*this);
  return WeaponActivatedAbility::ActivateAbility();
}

void WandActivatedAbilityVigor::CleanseFoes() const {
  // Bosses are included, and Cleanse is called once for each foe.
  for (Enemy* foe : FoesInReach(RANGE, false)) foe->Cleanse();
}

}  // namespace glyphrun
