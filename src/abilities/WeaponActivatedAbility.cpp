// A weapon ability's cooldown, stats, self buffs and attack swap.
#include "abilities/WeaponActivatedAbility.h"

#include <cmath>

#include "abilities/AbilityClock.h"
#include "abilities/SuperAbilityActivationState.h"
#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/DebuffStatMod.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "actors/StatModController.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "items/ItemFactory.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"

namespace glyphrun {

namespace {

// Carries a weapon ability from its template fields through casting to the return of the weapon's
// own attack. ReadFields has to run before Awake, which uses the id and the state path. Awake
// finds the weapon and the activation state, records the weapon's attack as the default and
// subscribes to the weapon, to unequipping and to the clock. ActivateAbility starts the clock, and
// the weapon's state changes decide when Perf buffs go on. SetAttack writes an attack into the
// weapon and remembers its address in currentAttack, which the unequip and rest handlers compare
// to see whether the default has to come back.
std::vector<Weapon::AttackSprites> ReadSpriteSets(const engine::TemplateFields& fields, std::string_view key) {
  std::vector<Weapon::AttackSprites> sets;
  for (const engine::TemplateFields& a : fields.Records(key)) {
    Weapon::AttackSprites set;
    set.heroHandPath = engine::Utf16ToUtf8(a.String("heroHand"));
    set.heroFullBodyPath = engine::Utf16ToUtf8(a.String("heroFullBody"));
    set.idlePath = engine::Utf16ToUtf8(a.String("idleSprite"));
    set.castPath = engine::Utf16ToUtf8(a.String("castSprite"));
    set.perfPath = engine::Utf16ToUtf8(a.String("perfSprite"));
    set.minDistance = a.Int("minDistance", set.minDistance);
    set.maxDistance = a.Int("maxDistance", set.maxDistance);
    sets.push_back(std::move(set));
  }
  return sets;
}

// The weapon's own pictures as one attack: its sets, else one set of its single sprites.
std::vector<Weapon::AttackSprites> OwnSprites(const std::vector<Weapon::AttackSprites>& sets,
                                              const engine::Handle<AsciiSprite>& idle,
                                              const engine::Handle<AsciiSprite>& cast,
                                              const engine::Handle<AsciiSprite>& perf) {
  // Real sets win over the single sprites, which are wrapped in one set so that SetAttack can
  // treat both kinds of weapon alike. That set keeps the struct's default distances.
  if (!sets.empty()) return sets;
  Weapon::AttackSprites set;
  set.idleSprite = idle;
  set.castSprite = cast;
  set.perfSprite = perf;
  return {set};
}

}  // namespace

CustomAttack CustomAttack::Read(const engine::TemplateFields& fields) {
  CustomAttack a;
  a.castTime = fields.Int("castTime", a.castTime);
  a.perfTime = fields.Int("perfTime", a.perfTime);
  a.cooldown = fields.Int("cooldown", a.cooldown);
  ActorFields::ReadPath(fields, "bulletPrefab", a.bulletPrefab);
  a.sprites = ReadSpriteSets(fields, "sprites");
  return a;
}

// Turns the paths stored by Read into handles, so it needs the weapon's object and its children to
// exist. The ability's Awake is the place to call it, through ResolveAttack.
void CustomAttack::ResolveSprites(const engine::Component& weapon) {
  auto find = [&weapon](const std::string& path) {
    // An empty path means the set has no such picture, so it gives an empty handle and no log
    // entry. A path that is set but leads to no child, or to a child without an AsciiSprite, is
    // logged and also gives an empty handle.
    if (path.empty()) return engine::Handle<AsciiSprite>();
    engine::GameObject* child = weapon.gameObject().Find(path);
    AsciiSprite* sprite = child ? child->GetComponent<AsciiSprite>() : nullptr;
    if (!sprite) Utils::LogError("Weapon ability on '" + weapon.name() + "' finds no sprite at \"" + path + "\"");
    return engine::Handle<AsciiSprite>(sprite);
  };
  for (Weapon::AttackSprites& set : sprites) {
    set.heroHand = find(set.heroHandPath);
    set.heroFullBody = find(set.heroFullBodyPath);
    set.idleSprite = find(set.idlePath);
    set.castSprite = find(set.castPath);
    set.perfSprite = find(set.perfPath);
  }
}

void WeaponActivatedAbility::ReadAttack(const engine::TemplateFields& fields, std::string_view key,
                                        CustomAttack& attack) {
  // A present record replaces the whole attack. Fields it leaves out fall back to the CustomAttack
  // defaults, not to what the attack held before; a record with only castTime 10 ends with
  // perfTime 0 and cooldown 0. Without the key the attack stays as it was.
  if (fields.Has(key)) attack = CustomAttack::Read(fields.Record(key));
}

void WeaponActivatedAbility::ResolveAttack(CustomAttack& attack) const {
  if (const Weapon* weapon = myWeapon.get()) attack.ResolveSprites(*weapon);
}

void WeaponActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  abilityId = fields.String("abilityId", abilityId);
  cooldown = fields.Int("cooldown", cooldown);
  baseActivationStatePath = engine::Utf16ToUtf8(fields.String("baseActivationState"));
  ActorFields::ReadEnum(fields, "applyBuffsOn", applyBuffsOn);
  ActorFields::ReadPaths(fields, "buffsToSelf", buffsToSelf);
  // A present key replaces the whole list, even with an empty one; an absent key keeps the stats
  // already there.
  if (fields.Has("abilityStats")) {
    abilityStats.clear();
    for (const std::u16string& text : fields.Array("abilityStats")) {
      // The try sits inside the loop so that one malformed stat is logged and dropped while the
      // others are still read.
      try {
        abilityStats.push_back(ItemData::Ability::FromString(text));
      } catch (const std::exception& e) {
        Utils::LogError("Bad ability stat in " + fields.source() + ": " + e.what());
      }
    }
  }
}

void WeaponActivatedAbility::Awake() {
  // The split ids come first because the activation state and the shared clock below are both set
  // up from them.
  multiIds = MultiIDs(abilityId);
  if (abilityId.empty()) Utils::LogError(u"Weapon ability without an abilityId on " + ActorRun::ObjectText(*this));
  SuperAbilityActivationState* state = nullptr;
  if (baseActivationStatePath.empty()) {
    state = gameObject().GetComponent<SuperAbilityActivationState>();
  } else if (engine::GameObject* child = gameObject().Find(baseActivationStatePath)) {
    state = child->GetComponent<SuperAbilityActivationState>();
  }
  // Only a named child that is missing or holds no state is an error. With an empty path the
  // ability may run without a state, and ActivateAbility then returns null.
  if (!state && !baseActivationStatePath.empty()) {
    Utils::LogError("Weapon ability on '" + name() + "' finds no activation state at \"" + baseActivationStatePath +
                    "\"");
  }
  baseActivationState = engine::Handle<SuperAbilityActivationState>(state);
  if (state) state->abilityId = multiIds.id_1;

  Weapon* weapon = gameObject().GetComponent<Weapon>();
  myWeapon = engine::Handle<Weapon>(weapon);
  if (weapon) {
    // The call goes through the virtual HandleWeaponStateChange, so a subclass override gets the
    // weapon's changes without a subscription of its own.
    stateChange_ = weapon->OnStateChange.Subscribe(this, [this](Weapon& w, Weapon::State n, Weapon::State p) {
      HandleWeaponStateChange(w, n, p);
    });
  } else {
    Utils::LogError(u"Weapon ability without a weapon on " + ActorRun::ObjectText(*this));
  }
  // This event is static and reports every character's weapons; HandleUnequipped filters out the
  // ones that are not this ability's.
  unequipped_ = Character::OnCharacterUnequippedWeapon.Subscribe(
      this, [this](Character* c, Weapon* w) { HandleUnequipped(c, w); });
  // Reads myWeapon, so it has to follow the lookup above.
  InitDefaultAttack();
  clock = AbilityClock::GetClockForAbility(multiIds);
  cooldownComplete_ = clock->OnComplete.Subscribe(this, [this](AbilityClock& c) { HandleCooldownComplete(c); });
}

void WeaponActivatedAbility::OnDestroy() {
  // The weapon may be destroyed before the ability; the handle then yields null and there is no
  // event left to leave.
  if (Weapon* weapon = myWeapon.get()) weapon->OnStateChange.Unsubscribe(stateChange_);
  Character::OnCharacterUnequippedWeapon.Unsubscribe(unequipped_);
  // The clock is shared with other holders and can outlive this component, so the handler, which
  // captures this, has to be taken off before the reference is dropped.
  if (clock) clock->OnComplete.Unsubscribe(cooldownComplete_);
  clock.reset();
}

// Copies the weapon's values as they stand at Awake, before any super attack has overwritten them;
// SetAttack later restores from this copy. currentAttack points at the default even when there is
// no weapon, so it is not null after Awake.
void WeaponActivatedAbility::InitDefaultAttack() {
  const Weapon* weapon = myWeapon.get();
  currentAttack = &defaultAttack;
  if (!weapon) return;
  auto build = [weapon](CustomAttack& a) {
    a.castTime = weapon->cast;
    a.perfTime = weapon->perf;
    a.cooldown = weapon->cooldown;
    a.bulletPrefab = weapon->bulletPrefab;
    // These sprites come from the weapon itself as handles, so SetAttack must not load them again.
    a.hasLoadedSprites = true;
  };
  build(defaultAttack);
  defaultAttack.sprites =
      OwnSprites(weapon->rightHandSprites, weapon->idleSprite, weapon->castSprite, weapon->perfSprite);
  // A left default exists only for weapons the left hand can hold. Elsewhere defaultAttackLeft
  // stays null, and code that uses it has to check first.
  if (weapon->handType == Weapon::HandType::LeftOrRight || weapon->handType == Weapon::HandType::LeftOnly) {
    defaultAttackLeft = std::make_unique<CustomAttack>();
    build(*defaultAttackLeft);
    defaultAttackLeft->sprites = OwnSprites(weapon->leftHandSprites, weapon->leftHandIdleSprite,
                                            weapon->leftHandCastSprite, weapon->leftHandPerfSprite);
  }
}

AsciiSprite* WeaponActivatedAbility::GetIcon() const {
  const Weapon* weapon = myWeapon.get();
  IconLoader* loader = IconLoader::Singleton();
  if (!weapon || !loader || weapon->iconPath.empty()) return nullptr;
  return loader->GetSharedIcon(engine::U8(weapon->iconPath), u'o', ItemData::CharForElement(weapon->element),
                               ItemData::Rarity::Type::Common, false, std::nullopt);
}

bool WeaponActivatedAbility::IsWaiting() const {
  // True means the cooldown is over. No clock, or a duration below 1, counts as over and also
  // avoids dividing by zero. With duration 30, elapsed 15 gives 0.5 and false, elapsed 30 gives
  // 1.0 and true.
  if (!clock || clock->duration < 1) return true;
  return static_cast<float>(clock->elapsed) / static_cast<float>(clock->duration) >= 1.0f;
}

float WeaponActivatedAbility::GetCooldownRemaining() const {
  if (!clock || clock->duration < 1) return 0;
  // The share still to run, not a time: elapsed 10 of 40 gives 0.75.
  return 1.0f - static_cast<float>(clock->elapsed) / static_cast<float>(clock->duration);
}

SuperAbilityActivationState* WeaponActivatedAbility::ActivateAbility() {
  if (clock) {
    // The duration is worked out anew at each activation, so changes in level, rarity or talent
    // count from the next use. It is set before Play so that the run starts with the new length,
    // for every ability sharing this clock.
    clock->duration = ComputeCooldown();
    clock->Play();
  }
  if (applyBuffsOn == BuffApplyPhase::Cast) ApplyBuffs();
  return baseActivationState.get();
}

void WeaponActivatedAbility::HandleWeaponStateChange(Weapon& /*weapon*/, Weapon::State newState,
                                                     Weapon::State /*previousState*/) {
  if (newState == Weapon::State::Performing && applyBuffsOn == BuffApplyPhase::Perf) ApplyBuffs();
}

void WeaponActivatedAbility::HandleUnequipped(Character* /*character*/, Weapon* weapon) {
  if (!weapon || weapon != myWeapon.get()) return;
  // With a default already in place, right or left, there is nothing to undo.
  if (currentAttack == &defaultAttack || (defaultAttackLeft && currentAttack == defaultAttackLeft.get())) return;
  // An attack put on the left hand gives way to the left hand's own: the right hand's default
  // would leave the left with the super attack's pictures.
  if (currentAttackIsLeft && defaultAttackLeft) {
    SetAttack(*defaultAttackLeft, true);
  } else {
    SetAttack(defaultAttack, false);
  }
}

int32_t WeaponActivatedAbility::ComputeCooldown() const {
  const float m = ComputeCooldownReductionMultiplier(myWeapon.get());
  const float s = ComputeStatWithId(u"cooldown");
  // A "cooldown" stat above zero takes precedence, is scaled by 30 and rounded down: 4 with
  // multiplier 0.75 gives 90. Otherwise the cooldown field, already in tics, is used: 30 times
  // 0.75 is 22.5, which becomes 22.
  if (s > 0) return static_cast<int32_t>(std::floor(s * m * 30.0f));
  // Halves go to the even neighbour.
  return static_cast<int32_t>(std::nearbyint(static_cast<float>(cooldown) * m));
}

float WeaponActivatedAbility::ComputeCooldownReductionMultiplier(const Weapon* weapon) {
  if (!weapon) return 1;
  const Character* owner = weapon->Owner.get();
  float reduction = owner ? owner->TalentFloat(u"cooldown_reduction") : 0.0f;
  weapon->ForEachStatModController(
      [&reduction](StatModController& c) { reduction = c.ModCooldownReduction(reduction); });
  return (100.0f - reduction) / 100.0f;
}

const ItemData::Ability* WeaponActivatedAbility::FindAbilityWithId(std::u16string_view id) const {
  for (const ItemData::Ability& a : abilityStats) {
    if (a.id == id) return &a;
  }
  return nullptr;
}

float WeaponActivatedAbility::ComputeStatWithId(std::u16string_view id) const {
  const ItemData::Ability* a = FindAbilityWithId(id);
  if (!a || !a->stat) return 0;
  const ItemData::Stat& stat = *a->stat;
  const Weapon* weapon = myWeapon.get();
  float level = weapon ? ItemFactory::GetLevelDisplayValueForItem(*weapon, true) : 1.0f;
  auto apply = [&level, &stat](const ItemData::Rarity& rarity) {
    const auto bonus = static_cast<float>(rarity.levelBonus());
    // A rare-only stat counts the rarity's bonus instead of the item's level, other stats add it.
    // At level 5 with a bonus of 2 the stat is computed at 2 or at 7.
    level = stat.rareStatOnly ? bonus : level + bonus;
  };
  const auto* first = weapon && weapon->rarity() ? &*weapon->rarity() : nullptr;
  const auto* second = weapon && weapon->secondRarity() ? &*weapon->secondRarity() : nullptr;
  // At most one rarity is applied, and the first has precedence when both are wanted and present.
  if (a->applyRarity && first) {
    apply(*first);
  } else if (a->applyRarity2 && second) {
    // With applyRarity set but no first rarity the second one counts as well.
    apply(*second);
  } else if (!a->applyRarity && !a->applyRarity2 && stat.rareStatOnly) {
    // A rare-only stat that asks for no rarity has no level to work with: it is 0, unless it wants
    // to be computed anyway, and then at level 0.
    if (!stat.computeEvenIfRareOnly) return 0;
    level = 0;
  }
  return stat.Compute(level, 1);
}

bool WeaponActivatedAbility::IsLiving(const Character* hero) {
  return hero && hero->Alive() && hero->Hitpoints() > 0;
}

Character* WeaponActivatedAbility::WeaponOwner() const {
  const Weapon* weapon = myWeapon.get();
  return weapon ? weapon->Owner.get() : nullptr;
}

void WeaponActivatedAbility::ApplyBuffs() {
  // Drops handles whose buff object is gone. Going from the back, an erase shifts only entries
  // already checked, so no index is skipped.
  for (size_t i = buffInstancesAdded.size(); i-- > 0;) {
    if (!buffInstancesAdded[i]) buffInstancesAdded.erase(buffInstancesAdded.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const std::string& path : buffsToSelf) (void)AddBuff(path);
}

DebuffStatMod* WeaponActivatedAbility::AddBuff(const std::string& templatePath) {
  // The buff goes to the run's hero, whoever owns the weapon, and a hero who is dead or at no hit
  // points gets none.
  Hero* hero = ActorRun::TheHero();
  if (!IsLiving(hero)) return nullptr;
  const engine::Template* prefab = templatePath.empty() ? nullptr : Utils::LoadPrefab(templatePath);
  DebuffStatMod* buff = prefab ? ModifierTemplates::InstantiateDebuff(prefab, templatePath, this) : nullptr;
  if (!buff) {
    Utils::LogError(u"Could not instantiate buff " + engine::Utf8ToUtf16(templatePath) + u" for super ability " +
                        ActorRun::ObjectText(*this),
                    this);
    return nullptr;
  }
  // Source, bearer and stat data are filled in before Init, so that Init and the modifiers
  // overriding it can rely on them.
  buff->SetSourceItem(myWeapon.get());
  buff->character = engine::Handle<Character>(hero);
  buff->statData = buff->replacementStat;
  buff->Init();
  hero->AddStatModifier(buff);
  engine::Handle<DebuffStatMod> handle(buff);
  // The buff takes itself out of the list when it ends, whatever ended it. The captured pointer is
  // only compared, and the break is needed because the erase invalidates the iterator.
  buff->OnEnded.Subscribe(this, [this, buff](StatModifier*) {
    for (auto it = buffInstancesAdded.begin(); it != buffInstancesAdded.end(); ++it) {
      if (it->get() == buff) {
        buffInstancesAdded.erase(it);
        break;
      }
    }
  });
  buffInstancesAdded.push_back(handle);
  return buff;
}

void WeaponActivatedAbility::RemoveAllAddedBuffs() {
  // Each End takes its buff out of the list through the end event.
  while (!buffInstancesAdded.empty()) {
    engine::Handle<DebuffStatMod> last = buffInstancesAdded.back();
    DebuffStatMod* buff = last.get();
    // A buff that is already done is not ended a second time; it is just taken off below.
    if (buff && !buff->done) {
      buff->End();
    }
    // Takes off an entry that no end event removed, such as an empty handle or a finished buff.
    // Without it the loop would not end. The comparison keeps it from popping a different buff
    // once the event has done the work.
    if (!buffInstancesAdded.empty() && buffInstancesAdded.back().get() == buff) buffInstancesAdded.pop_back();
  }
}

void WeaponActivatedAbility::SetAttack(CustomAttack& attack, bool isLeftHandAttack) {
  Weapon* weapon = myWeapon.get();
  if (!weapon) return;
  // The flag makes the loading happen once per attack, however often it is installed.
  if (!attack.hasLoadedSprites) {
    attack.hasLoadedSprites = true;
    weapon->LoadSprites(attack.sprites, std::nullopt, weapon->GetRarityType());
  }
  for (Weapon::AttackSprites& set : attack.sprites) {
    // Two zeros mean no range was given, and the set is opened to 0 through 999; a set with 0 and
    // 5 stays as it is. This has to precede the copy into the weapon below.
    if (set.minDistance == 0 && set.maxDistance == 0) set.maxDistance = 999;
  }
  (isLeftHandAttack ? weapon->leftHandSprites : weapon->rightHandSprites) = attack.sprites;
  weapon->cast = attack.castTime;
  weapon->perf = attack.perfTime;
  weapon->cooldown = attack.cooldown;
  weapon->UpdateAttackSpeed();
  weapon->UpdateCurrentAttackSprites();
  weapon->UpdateSelectedSprite();
  if (!attack.bulletPrefab.empty()) weapon->bulletPrefab = attack.bulletPrefab;
  currentAttack = &attack;
  currentAttackIsLeft = isLeftHandAttack;
}

bool WeaponActivatedAbility::EndSuperAttackOnRest(Weapon::State newState, const CustomAttack& superAttack) {
  if (newState == Weapon::State::Waiting || newState == Weapon::State::Cooldown) {
    // Taken before SetAttack, which changes currentAttack and would make the answer false.
    const bool wasCurrent = IsCurrent(superAttack);
    if (wasCurrent) SetAttack(defaultAttack, false);
    // The self buffs end at rest even if another attack is current by then.
    RemoveAllAddedBuffs();
    return wasCurrent;
  }
  if (newState == Weapon::State::Performing && applyBuffsOn == BuffApplyPhase::Perf) ApplyBuffs();
  return false;
}

}  // namespace glyphrun
