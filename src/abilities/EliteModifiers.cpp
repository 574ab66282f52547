// What each direct elite modifier does to a foe, and the numbers its description shows.
#include "abilities/EliteModifiers.h"

#include <algorithm>
#include <array>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/CharacterCriticalModifier.h"
#include "actors/CharacterHealOthersOnDeath.h"
#include "actors/CharacterImmortalityOnWouldDie.h"
#include "actors/CharacterOnlyTakesCriticalDamage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/EnemyApplyDebuffOnHit.h"
#include "actors/EnemyIncreaseDebuffDuration.h"
#include "actors/EnemyStealsKi.h"
#include "actors/EnemySuicider.h"
#include "actors/EnemyTimedImmortality.h"
#include "actors/ModifierTemplates.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPShiny.h"

namespace glyphrun {

namespace {

// A key such as u"berserker" becomes u"tid_elite_berserker_title". The same key also builds the
// description id and the icon path, so one spelling has to match all three resources.
std::u16string TitleId(std::u16string_view key) {
  return u"tid_elite_" + std::u16string(key) + u"_title";
}
std::u16string DescriptionId(std::u16string_view key) {
  return u"tid_elite_" + std::u16string(key) + u"_desc";
}
// The icon path is a narrow string, unlike the text ids, so the key is converted to UTF-8 here:
// "Elite/elite_mod_berserker_icon".
std::string IconPath(std::u16string_view key) {
  return "Elite/elite_mod_" + engine::Utf16ToUtf8(key) + "_icon";
}

// factor × value in single precision, to the nearest integer, ties to even.
int32_t RoundedProduct(float factor, int32_t value) {
  // Ties go to the even neighbour: 0.75 × 2 = 1.5 gives 2, while 0.5 × 5 = 2.5 also gives 2.
  return engine::Mathf::RoundToInt(factor * static_cast<float>(value));
}

// The tags that make a foe elemental (or of stone).
constexpr std::array<std::u16string_view, 6> ELEMENT_TAGS = {u"stone",  u"Fire",  u"Ice",
                                                             u"Poison", u"Vigor", u"AEther"};

// The result of Remove is dropped, since a foe usually carries few of these tags or none. The
// spelling must match exactly, with "stone" in lower case and the others capitalised.
void RemoveElementTags(Character& character) {
  for (std::u16string_view tag : ELEMENT_TAGS) (void)character.tags.Remove(tag);
}

// Works back from the current hit points to the level-independent base, so that base plus
// per-level share gives the present value. With 100 hit points, 5 per level and level 4, the base
// becomes 80. Call it after SetHitpoints, or the base is taken from the old number.
void ResetDefaultHitpoints(Character& c) {
  c.DefaultHitpoints = RunMath::Sub(c.Hitpoints(), RunMath::Mul(c.hitpointsPerLevel, c.level));
}

// Level of the quest being played; 0 outside a run.
int32_t QuestLevel() {
  // Both the level and its quest data may be null, and either case gives 0.
  const Level* level = ActorRun::TheLevel();
  return level && level->questData ? level->questData->level : 0;
}

}  // namespace

// ---- Berserker.

EliteModifierBerserker::EliteModifierBerserker()
    : EliteModifierBase(std::u16string(BERSERKER), TitleId(u"berserker"), DescriptionId(u"berserker")) {
  iconPath = IconPath(u"berserker");
}

std::u16string EliteModifierBerserker::GetDescription() const {
  // The bonus is a fraction, so 0.75 is shown as 75. The other two numbers are shown as they
  // stand.
  return FormatDescription(engine::Mathf::RoundToInt(DAMAGE_BONUS * 100), ATTACK_SPEED_BONUS, MOVEMENT_BONUS);
}

// Characters that are not an Enemy are left unchanged, and an Enemy without a weapon only gets the
// quicker step.
void EliteModifierBerserker::Apply(Character& character) {
  auto* foe = dynamic_cast<Enemy*>(&character);
  if (!foe) return;
  // The floor of 1 keeps at least one tic between steps: 4 becomes 2, while 2 and 1 both end at 1.
  foe->ticsPerMove = std::max(RunMath::Sub(foe->ticsPerMove, MOVEMENT_BONUS), 1);
  if (Weapon* weapon = foe->weapon.get()) {
    // The bonus is rounded before it is added: a base damage of 10 gains 7.5, rounded to 8, and
    // ends at 18.
    weapon->baseDamage = RunMath::Add(weapon->baseDamage, RoundedProduct(DAMAGE_BONUS, weapon->baseDamage));
    // The three cuts of 2, 2 and 1 add up to the 5 that ATTACK_SPEED_BONUS shows. Each phase stops
    // at 0 by itself, so a weapon with short phases gains less than 5 tics in total.
    weapon->cast = std::max(RunMath::Sub(weapon->cast, 2), 0);
    weapon->perf = std::max(RunMath::Sub(weapon->perf, 2), 0);
    weapon->cooldown = std::max(RunMath::Sub(weapon->cooldown, 1), 0);
  }
}

// ---- Blessed.

EliteModifierBlessed::EliteModifierBlessed()
    : EliteModifierBase(std::u16string(BLESSED), TitleId(u"blessed"), DescriptionId(u"blessed")) {
  iconPath = IconPath(u"blessed");
}

void EliteModifierBlessed::Apply(Character& character) {
  // The entry is appended without looking for an existing one, so a second Apply would list it
  // twice.
  character.immuneTo.emplace_back(u"critical");
}

// ---- Enfused.

EliteModifierEnfused::EliteModifierEnfused()
    : EliteModifierBase(std::u16string(ENFUSED), TitleId(u"enfused"), DescriptionId(u"enfused")) {
  iconPath = IconPath(u"enfused");
}

std::u16string EliteModifierEnfused::GetDescription() const {
  return FormatDescription(EXPLOSION_DAMAGE);
}

void EliteModifierEnfused::Apply(Character& character) {
  // The part goes on the character's own object and needs no Enemy cast here. Its settings are
  // filled in after AddComponent returns, so they are not yet in place while the part is being
  // added.
  auto* bomb = character.gameObject().AddComponent<EnemySuiciderOnFire>();
  bomb->explodeDistance = 4;
  bomb->explosionPrefab = Utils::LoadPrefab(EXPLOSION_PREFAB);
  bomb->explosionOffset = IntPosition(0, 0, 3);
  bomb->engagingLoopSfx = u"bomb_cart_fuse";
  bomb->explosionSfx = u"bomb_cart_explosion";
  bomb->camShakeAmount = 20;
  // This is the same member the description prints, so the text and the blast start from one
  // number.
  bomb->baseDamage = static_cast<float>(EXPLOSION_DAMAGE);
}

// ---- False god.

EliteModifierFalseGod::EliteModifierFalseGod()
    : EliteModifierBase(std::u16string(FALSE_GOD), TitleId(u"false_god"), DescriptionId(u"false_god")) {
  iconPath = IconPath(u"false_god");
}

std::u16string EliteModifierFalseGod::GetDescription() const {
  // The duration is counted in tics and shown in seconds at 30 tics each, so 300 reads as 10.
  return FormatDescription(static_cast<float>(duration) / 30.0f);
}

void EliteModifierFalseGod::Apply(Character& character) {
  // Foes tagged unpushable are passed over entirely: they get neither the part nor the tag below.
  if (character.HasTag(u"unpushable")) return;
  character.gameObject().AddComponent<EnemyTimedImmortality>()->duration = duration;
  // The tag is set at once, together with the part that holds the duration.
  character.tags.push_back(u"undamageable");
}

// ---- Granite.

EliteModifierGranite::EliteModifierGranite()
    : EliteModifierBase(std::u16string(GRANITE), TitleId(u"granite"), DescriptionId(u"granite")) {
  iconPath = IconPath(u"granite");
}

std::u16string EliteModifierGranite::GetDescription() const {
  // The factor is shown as a percentage, so 8 becomes 800.
  return FormatDescription(RunMath::Mul(DAMAGE, 100));
}

void EliteModifierGranite::Apply(Character& character) {
  if (auto* foe = dynamic_cast<Enemy*>(&character)) {
    // The tics per step are divided, so a factor of 2 halves them: 6 becomes 3. Ties round to
    // even, so 5 gives 2.5 and then 2, and 1 gives 0.5 and then 0.
    foe->ticsPerMove = engine::Mathf::RoundToInt(static_cast<float>(foe->ticsPerMove) / MOVEMENT_SPEED);
    if (Weapon* weapon = foe->weapon.get()) weapon->baseDamage = RunMath::Mul(weapon->baseDamage, DAMAGE);
  }
  // This stands outside the Enemy check, so a character of another kind gets the part as well,
  // though its movement and damage stay unchanged.
  character.gameObject().AddComponent<CharacterOnlyTakesCriticalDamage>()->damageMultFromCrit = 8;
}

// ---- Last stand.

EliteModifierLastStand::EliteModifierLastStand()
    : EliteModifierBase(std::u16string(LAST_STAND), TitleId(u"last_stand"), DescriptionId(u"last_stand")) {
  iconPath = IconPath(u"last_stand");
}

std::u16string EliteModifierLastStand::GetDescription() const {
  return FormatDescription(static_cast<float>(duration) / 30.0f);
}

void EliteModifierLastStand::Apply(Character& character) {
  // Apply changes no hit points itself; it only adds the part and hands it the duration in tics.
  character.gameObject().AddComponent<CharacterImmortalityOnWouldDie>()->duration = duration;
}

// ---- Lucky.

EliteModifierLucky::EliteModifierLucky()
    : EliteModifierBase(std::u16string(LUCKY), TitleId(u"lucky"), DescriptionId(u"lucky")) {
  iconPath = IconPath(u"lucky");
}

std::u16string EliteModifierLucky::GetDescription() const {
  // Only the chance is rounded for the text. The part receives both values unrounded.
  return FormatDescription(engine::Mathf::RoundToInt(crit_chance), crit_multi);
}

void EliteModifierLucky::Apply(Character& character) {
  auto* crit = character.gameObject().AddComponent<CharacterCriticalModifier>();
  crit->crit_multi = crit_multi;
  crit->crit_chance = crit_chance;
}

// ---- Metamorph.

EliteModifierMetamorph::EliteModifierMetamorph()
    : EliteModifierBase(std::u16string(METAMORPH), TitleId(u"metamorph"), DescriptionId(u"metamorph")) {
  iconPath = IconPath(u"metamorph");
}

void EliteModifierMetamorph::Apply(Character& character) {
  // The old tags go first, so the drawn element does not end up beside a previous one. The draw
  // takes no account of what was removed, so a foe can get its old element back.
  RemoveElementTags(character);
  // The run's own source, so a seeded run draws the same element again.
  static constexpr std::array<std::u16string_view, 6> DRAWN = {u"Fire",  u"Ice",    u"Poison",
                                                               u"Vigor", u"AEther", u"stone"};
  // The upper bound is the array size. The clamp on the next line keeps the index within 0 to 5
  // whatever number comes back.
  const int pick = Level::RNG().Next(0, static_cast<int>(DRAWN.size()));
  character.tags.push_back(std::u16string(DRAWN[static_cast<size_t>(std::clamp(pick, 0, 5))]));
}

// ---- Monarch.

EliteModifierMonarch::EliteModifierMonarch()
    : EliteModifierBase(std::u16string(MONARCH), TitleId(u"monarch"), DescriptionId(u"monarch")) {
  iconPath = IconPath(u"monarch");
}

std::u16string EliteModifierMonarch::GetDescription() const {
  // Both gains are shown as percentages, so 3 reads as 300. Movement and damage are flat amounts.
  return FormatDescription(engine::Mathf::RoundToInt(HP_GAIN * 100),
                           engine::Mathf::RoundToInt(ARMOR_GAIN * 100), MOVEMENT_SPEED, DAMAGE);
}

void EliteModifierMonarch::Apply(Character& character) {
  // The counter belongs to this modifier object, so with its start value of 1 only the first
  // suitable foe is crowned. A foe tagged spawner returns before the counter is touched and leaves
  // the crown for a later one.
  if (monarchs < 1 || character.HasTag(u"spawner")) return;
  // Both gains are worked out before anything is changed, so they rest on the old maxima. With 20
  // maximum hit points the gain is 60 and the new maximum is 80.
  const int32_t hpGain = RoundedProduct(HP_GAIN, character.MaxHitpoints);
  const float armorGain = std::nearbyint(character.MaxArmor * ARMOR_GAIN);
  character.SetHitpoints(RunMath::Add(character.Hitpoints(), hpGain));
  character.MaxHitpoints = RunMath::Add(character.MaxHitpoints, hpGain);
  // This has to follow SetHitpoints, because the base is derived from the current hit points.
  ResetDefaultHitpoints(character);
  character.Armor += armorGain;
  character.MaxArmor += armorGain;
  character.DefaultMaxArmor = character.Armor;

  if (auto* foe = dynamic_cast<Enemy*>(&character)) {
    // No floor: a quick foe may reach 0 or below, which steps every tic.
    foe->ticsPerMove = RunMath::Sub(foe->ticsPerMove, MOVEMENT_SPEED);
    if (Weapon* weapon = foe->weapon.get()) weapon->baseDamage = RunMath::Add(weapon->baseDamage, DAMAGE);
  }
  // The controller may be missing, in which case the foe has no stacks to adjust.
  if (StatModController* controller = character.statModController.get()) {
    for (StatModController::Stack& stack : controller->debuffs) {
      if (stack.empty()) continue;
      // Only the front entry of each stack is examined. The modifier and its statData are both
      // checked for null before the value is set to 100.
      StatModifier* first = stack.front().get();
      if (first && first->id == u"stability" && first->statData) first->statData->baseValue = 100;
    }
  }
  character.tags.push_back(u"monarch");
  // The count drops only here, after the gains have been applied, so each crowned foe uses up
  // exactly one.
  monarchs = RunMath::Sub(monarchs, 1);
  character.colorTint = ColorConstants::gold;
  // Every sprite found under the foe gets its own shine part with the same settings, so a foe
  // built from several sprites shines as a whole.
  for (AsciiSprite* sprite : character.gameObject().GetComponentsInChildren<AsciiSprite>(true)) {
    auto* shine = sprite->gameObject().AddComponent<AsciiSpritePPShiny>();
    shine->darken = 0.6f;
    shine->shineWhiteness = 0.192f;
    shine->velocity = 10;
    shine->power = 3.15f;
    shine->amplitude = 2;
    shine->frequency = 1;
  }
}

// ---- Mundane.

EliteModifierMundane::EliteModifierMundane()
    : EliteModifierBase(std::u16string(MUNDANE), TitleId(u"mundane"), DescriptionId(u"mundane")) {
  iconPath = IconPath(u"mundane");
}

void EliteModifierMundane::Apply(Character& character) {
  // Nothing is put in place of the removed tags, which is the difference from the metamorph.
  RemoveElementTags(character);
}

// ---- Persistence.

EliteModifierPersistence::EliteModifierPersistence()
    : EliteModifierBase(std::u16string(PERSISTENCE), TitleId(u"persistence"), DescriptionId(u"persistence")) {
  iconPath = IconPath(u"persistence");
}

std::u16string EliteModifierPersistence::GetDescription() const {
  // Tics are shown as seconds at 30 each: 1800 reads as 60.
  return FormatDescription(static_cast<float>(debuffTicDuraton) / 30.0f);
}

void EliteModifierPersistence::Apply(Character& character) {
  character.gameObject().AddComponent<EnemyIncreaseDebuffDuration>()->debuffTicDuraton = debuffTicDuraton;
}

// ---- Plated.

EliteModifierPlated::EliteModifierPlated()
    : EliteModifierBase(std::u16string(PLATED), TitleId(u"plated"), DescriptionId(u"plated")) {
  iconPath = IconPath(u"plated");
}

std::u16string EliteModifierPlated::GetDescription() const {
  return FormatDescription(engine::Mathf::RoundToInt(HP_LOSS * 100),
                           engine::Mathf::RoundToInt(ARMOR_GAIN * 100));
}

void EliteModifierPlated::Apply(Character& character) {
  // Loss and gain are both taken from the maximum before it is lowered. With 50 maximum hit points
  // the foe loses 25 and gains 100 armour. A maximum of 1 loses 0.5, which rounds to 0, so such a
  // foe keeps its hit point.
  const int32_t loss = RoundedProduct(HP_LOSS, character.MaxHitpoints);
  // The armour gain is measured on the hit points.
  const int32_t gain = RoundedProduct(ARMOR_GAIN, character.MaxHitpoints);
  character.SetHitpoints(RunMath::Sub(character.Hitpoints(), loss));
  character.MaxHitpoints = RunMath::Sub(character.MaxHitpoints, loss);
  // The base is recomputed from the lowered hit points, so it has to come after SetHitpoints.
  ResetDefaultHitpoints(character);
  character.Armor += static_cast<float>(gain);
  character.MaxArmor += static_cast<float>(gain);
  character.DefaultMaxArmor = character.Armor;
}

// ---- The buff modifiers.

EliteModifierBuff::EliteModifierBuff(std::u16string modifierId, std::u16string_view key, std::string buffPath)
    : EliteModifierBase(std::move(modifierId), TitleId(key), DescriptionId(key)),
      buffPath_(std::move(buffPath)) {
  iconPath = IconPath(key);
}

void EliteModifierBuff::Apply(Character& character) {
  if (!loaded_) {
    // The flag is set before the load and whatever its outcome, so a missing template is looked up
    // once and not again for each foe.
    loaded_ = true;
    buffPrefab_ = Utils::LoadPrefab(buffPath_);
  }
  if (!buffPrefab_) return;  // the loader logged the missing template
  // Each call makes a new modifier from the shared template, so foes do not share one buff object.
  StatModifier* buff = ModifierTemplates::Instantiate(buffPrefab_, buffPath_, nullptr);
  if (!buff) return;
  // The owner is set before Init, so Init already runs with it in place. The buff is handed to the
  // character only once it is initialised.
  buff->character = engine::Handle<Character>(&character);
  buff->Init();
  character.AddStatModifier(buff);
}

EliteModifierRebirth::EliteModifierRebirth()
    : EliteModifierBuff(std::u16string(REBIRTH), u"rebirth", "Weapons/StatModifiers/buff_rebirth") {}
EliteModifierReflective::EliteModifierReflective()
    : EliteModifierBuff(std::u16string(REFLECTIVE), u"reflective", "Weapons/StatModifiers/buff_mirror") {}
// The template is named as a debuff, yet it goes through the same Apply as the buffs.
EliteModifierStoic::EliteModifierStoic()
    : EliteModifierBuff(std::u16string(STOIC), u"stoic", "Weapons/StatModifiers/debuff_stoic") {}
EliteModifierTenacious::EliteModifierTenacious()
    : EliteModifierBuff(std::u16string(TENACIOUS), u"tenacious", "Weapons/StatModifiers/buff_tenacious") {}

// ---- Regen.

EliteModifierRegen::EliteModifierRegen()
    : EliteModifierBase(std::u16string(REGEN), TitleId(u"regen"), DescriptionId(u"regen")) {
  iconPath = IconPath(u"regen");
}

std::u16string EliteModifierRegen::GetDescription() const {
  // The level is read when the text is built: at quest level 4 it shows 20, and outside a run it
  // shows 0.
  return FormatDescription(RoundedProduct(REGEN_PER_SECOND, QuestLevel()));
}

void EliteModifierRegen::Apply(Character& character) {
  // The rate is assigned, not added, so any earlier regeneration is replaced. Outside a run the
  // level is 0 and so is the rate.
  character.hitpointsPerSecond = REGEN_PER_SECOND * static_cast<float>(QuestLevel());
}

// ---- Spore.

EliteModifierSpore::EliteModifierSpore()
    : EliteModifierBase(std::u16string(SPORE), TitleId(u"spore"), DescriptionId(u"spore")) {
  iconPath = IconPath(u"spore");
}

void EliteModifierSpore::Apply(Character& character) {
  (void)character.gameObject().AddComponent<CharacterHealOthersOnDeath>();
}

// ---- Titan.

EliteModifierTitan::EliteModifierTitan()
    : EliteModifierBase(std::u16string(TITAN), TitleId(u"titan"), DescriptionId(u"titan")) {
  iconPath = IconPath(u"titan");
}

std::u16string EliteModifierTitan::GetDescription() const {
  return FormatDescription(engine::Mathf::RoundToInt(HP_GAIN * 100));
}

void EliteModifierTitan::Apply(Character& character) {
  // The gain is fixed before the maximum changes: 40 maximum hit points gain 60 and end at 100.
  // Current hit points rise by the same amount, so a wounded foe keeps the same distance to its
  // maximum.
  const int32_t gain = RoundedProduct(HP_GAIN, character.MaxHitpoints);
  character.SetHitpoints(RunMath::Add(character.Hitpoints(), gain));
  character.MaxHitpoints = RunMath::Add(character.MaxHitpoints, gain);
  ResetDefaultHitpoints(character);
}

// ---- Vampire.

EliteModifierVampire::EliteModifierVampire()
    : EliteModifierBase(std::u16string(VAMPIRE), TitleId(u"vampire"), DescriptionId(u"vampire")) {
  iconPath = IconPath(u"vampire");
}

void EliteModifierVampire::Apply(Character& character) {
  (void)character.gameObject().AddComponent<EnemyStealsKiAndHeal>();
}

// ---- Venom.

EliteModifierVenom::EliteModifierVenom()
    : EliteModifierBase(std::u16string(VENOM), TitleId(u"venom"), DescriptionId(u"venom")) {
  iconPath = IconPath(u"venom");
}

std::u16string EliteModifierVenom::GetDescription() const {
  // The value is printed with its sign, so the text receives -2 by default.
  return FormatDescription(debuffBaseValue);
}

void EliteModifierVenom::Apply(Character& character) {
  // Two separate parts are added: one takes the critical numbers, the other the debuff to apply on
  // a hit.
  auto* crit = character.gameObject().AddComponent<CharacterCriticalModifier>();
  crit->crit_multi = crit_multi;
  crit->crit_chance = crit_chance;
  auto* poison = character.gameObject().AddComponent<EnemyApplyDebuffOnHit>();
  // Only the path is handed over; the template is not loaded here.
  poison->debuffPath = debuffPath;
  poison->debuffBaseValue = static_cast<float>(debuffBaseValue);
  poison->element = debuffelement;
  poison->customHudSymbol = u"?";
  poison->debuffDuration = debuffDuration;
}

}  // namespace glyphrun
