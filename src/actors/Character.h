// The base of every actor in a run: position and collision box, hit points with level scaling
// and regeneration, armour with regeneration, decay and ceiling, tags and immunities, the
// reward at death, stat modifiers, dying and removal, drawing, floating texts and spawn
// arguments. Most of what other subsystems add hangs on its class-wide events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/TagList.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "foundation/records/Resource.h"
#include "items/ItemData.h"
#include "render/grid/IAsciiObject.h"
#include "script/expose/RuneweaveMembers.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class Bullet;
class CharacterBurstSpawner;
class FloatingText;
class StatModController;
class StatModifier;
class TalentTree;
class Weapon;
struct Damage;

class Character : public engine::Component, public IAsciiObject, public IRuneweaveBindable {
 public:
  enum class LookDirection : int32_t { None = 0, Left = 1, Right = 2 };
  enum class DeathReason : int32_t {
    Unknown = 0,
    DamageTaken = 1,
    ProjectileImpacted = 2,
    LifetimeEnded = 3,
    DecorationCleanup = 4,
    Unmake = 5,
    SharedDeath = 6,
    Custom = 7,
  };

  static constexpr int32_t DAMAGED_COLOR_TICS = 4;
  static constexpr float DAMAGED_COLOR_MULT_FULL = 0.55f;
  static constexpr float DAMAGED_COLOR_MULT_HALF = 0.775f;
  // One tic of a per-second rate.
  static constexpr float TIC_FACTOR = 1.0f / 30.0f;

  // ---- Identity and presentation.
  std::u16string id;
  // A free text scripts attach to the instance; none until set.
  std::optional<std::u16string> instanceId;
  std::u16string displayName;
  std::u16string iconPath;
  std::u16string flavorText;
  TagList tags;
  // Ids of modifiers that may not attach, bullet tags that cannot hit, and "critical".
  std::vector<std::u16string> immuneTo;
  bool requiredForLevelCompletion = true;
  // The sprite on the same object when the actor was created; scenes may replace it.
  engine::Handle<AsciiSprite> mySprite;
  LookDirection lookDirection = LookDirection::None;
  int32_t PositionX = 0;
  int32_t PositionY = 0;
  int32_t PositionZ = 0;
  int32_t collisionWidth = 1;
  int32_t collisionDepth = 1;
  int32_t headPivotX = 0;
  int32_t headPivotY = 0;
  int32_t mouthOffsetX = 6;
  int32_t mouthOffsetY = 0;
  int32_t dialogOffsetX = 0;
  int32_t dialogOffsetY = 0;
  int32_t dialogPreferredWidth = 0;
  std::u16string dialogTalkSfx;
  int32_t sortTiebreaker = -1;
  bool hidden = false;
  engine::Color colorTint{1, 1, 1, 1};
  bool drawDebugCollision = false;
  engine::Color debugCollisionColor{1, 0, 0, 1};
  int32_t debugId = 0;
  // Drawn at the actor's feet when it has no sprite (0: nothing), so bare actors show in dumps.
  char16_t glyph = 0;

  // ---- Hit points.
  int32_t MaxHitpoints = 1;
  // The maximum before level, modifiers and talents.
  int32_t DefaultHitpoints = 1;
  // Keeps the exact value through proportional rescaling.
  float fractionalHitpoints = 1;
  int32_t level = 0;
  int32_t lastLevelApplied = 0;
  int32_t hitpointsPerLevel = 1;
  float hitpointsPerSecond = 0;
  float hitpointsRegenAccumulator = 0;

  // ---- Armour (-1 after a hit that used it all up).
  float MaxArmor = 0;
  float Armor = 0;
  float DefaultMaxArmor = 0;
  float armorPerSecond = 0;
  // Below 0: armour above the maximum decays by this many points a second.
  float armorDegen = 0;

  // ---- Death.
  DeathReason deathReason = DeathReason::Unknown;
  int32_t deathDurationTics = 0;
  int32_t elapsedDeathTics = 0;
  bool blinkOnDeath = true;

  // ---- Reward.
  int32_t Money = 0;
  Data::Resource moneyType = Data::Resource::Xi;

  // ---- Combat.
  float baseChanceToEvade = 0;
  // Set by a hit, lowered every tic, never clamped.
  int32_t damagedTics = 0;
  float lastDamageColorMultiply = 1;
  bool willProbablyDie = false;
  engine::Handle<StatModController> statModController;
  // The hero's only.
  std::shared_ptr<TalentTree> talentTree;
  // Template of the texts shown over the actor; empty: it shows none.
  std::string floatingTextPrefab;
  int32_t lastDrawX = 0;
  int32_t lastDrawY = 0;

  // ---- Class-wide events, in subscription order, inside the raising call.
  static inline engine::Event<Character*> OnCharacterCreated;
  static inline engine::Event<Character*, Weapon*> OnCharacterEquippedWeapon;
  static inline engine::Event<Character*, Weapon*> OnCharacterUnequippedWeapon;
  static inline engine::Event<Character*, Character*, Weapon*> OnCharacterAttackEnded;
  // Handlers may change the damage; 0 cancels the hit.
  static inline engine::Event<Character*, Damage&> OnCharacterGoingToTakeDamage;
  static inline engine::Event<Character*, const Damage&> OnCharacterTookDamage;
  static inline engine::Event<Character*, Damage&, int32_t> OnCharacterDamagePrevented;
  // Handlers may lower the amount; below 1 cancels the heal.
  static inline engine::Event<Character*, Damage&> OnCharacterGoingToBeHealed;
  static inline engine::Event<Character*, const Damage&> OnCharacterWasHealed;
  static inline engine::Event<Character*, Bullet*> OnCharacterEvaded;
  static inline engine::Event<Character*, float> OnArmorGained;
  // Once per actor; the damage is none for deaths that no hit caused.
  static inline engine::Event<Character*, DeathReason, const Damage*> OnCharacterDied;
  static inline engine::Event<Character*> OnCharacterCleanedUp;

  // ---- Instance events.
  engine::Event<Character*> OnAddedToLevel;
  engine::Event<Character*> OnUpdateTic;
  engine::Event<Character*> OnPostUpdateTic;
  // (actor, renderer, screen column, screen row).
  engine::Event<Character*, AsciiRenderProcedural&, int, int> OnPostDrawCharacter;

  // ---- Life cycle.
  void ReadFields(const engine::TemplateFields& fields) override;
  // Finds and loads the sprite, takes the next debug id, raises OnCharacterCreated.
  void Awake() override;
  // Called by the level when it adds the actor: the template's values become the defaults.
  virtual void Init();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] virtual bool Alive() const { return alive_; }
  // Spawn arguments: one record, or an array of records applied in turn.
  virtual void ParseArguments(std::u16string_view sjson);
  void Die(DeathReason reason) { Die(reason, nullptr); }
  virtual void Die(DeathReason reason, const Damage* damage);
  // Once: raises OnCharacterCleanedUp, leaves the level's lists, destroys the object.
  void Cleanup();
  void SetLevel(int32_t newLevel);

  // ---- Hit points and armour.
  [[nodiscard]] int32_t Hitpoints() const { return hitpoints_; }
  // The fractional value moves by the same change.
  void SetHitpoints(int32_t value);
  virtual void UpdateHitpoints();
  [[nodiscard]] virtual bool UsesLevelHitpointScaling() const { return true; }
  virtual void UpdateArmor();
  [[nodiscard]] float GetArmorCeiling() const;
  void LimitArmorToCeiling(float bonusCeiling);
  void InflictDamage(Damage& damage);
  void ApplyHeal(Damage& heal);
  [[nodiscard]] virtual bool HasDefenceAgainstDamageType(const TagList& /*damageTags*/) const {
    return false;
  }
  [[nodiscard]] virtual bool IsWeakAgainstDamageType(const TagList& /*damageTags*/) const { return false; }

  // ---- Stat modifiers.
  virtual void AddStatModifier(StatModifier* modifier);
  void InitStatModController();
  void Cleanse();
  [[nodiscard]] bool IsStunned() const;

  // ---- Queries.
  [[nodiscard]] bool IsInvulnerable() const { return HasTag(u"undamageable"); }
  [[nodiscard]] bool HasTag(std::u16string_view tag) const { return tags.Contains(tag); }
  [[nodiscard]] bool IsImmuneTo(std::u16string_view what) const;
  [[nodiscard]] virtual ItemData::Element GetElement() const;
  [[nodiscard]] std::u16string GetDebugName() const;
  // A talent of the actor's tree; 0 without a tree or without that talent.
  [[nodiscard]] int32_t TalentInt(std::u16string_view talentId) const;
  [[nodiscard]] float TalentFloat(std::u16string_view talentId) const;

  // ---- Event raisers.
  static void FireEquippedWeapon(Character* actor, Weapon* weapon) {
    OnCharacterEquippedWeapon.Raise(actor, weapon);
  }
  static void FireUnequippedWeapon(Character* actor, Weapon* weapon) {
    OnCharacterUnequippedWeapon.Raise(actor, weapon);
  }
  static void FireAttackEnded(Character* actor, Character* target, Weapon* weapon) {
    OnCharacterAttackEnded.Raise(actor, target, weapon);
  }
  static void FireOnDamagePrevented(Character* actor, Damage& damage, int32_t amountPrevented) {
    OnCharacterDamagePrevented.Raise(actor, damage, amountPrevented);
  }
  static void FireOnEvaded(Character* actor, Bullet* bullet) { OnCharacterEvaded.Raise(actor, bullet); }
  static void FireOnArmorGained(Character* actor, float amount) { OnArmorGained.Raise(actor, amount); }
  void FireOnAddedToLevel() { OnAddedToLevel.Raise(this); }
  void FireOnPostDraw(AsciiRenderProcedural& r, int offsetX, int offsetY);

  // ---- Floating text: at the head, added to the running level; none without a template.
  FloatingText* ShowFloatingText(std::u16string_view message, int32_t delay);
  // The binding object scripts see (src/script/bindings/objects).
  [[nodiscard]] Runeweave::Value rwObject();
  // The members scripts reach through the binding object (CharacterScript.cpp).
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;
  FloatingText* ShowFloatingText(std::u16string_view message, const engine::Color& color, int32_t delay);

  // The travel keys of a spawn-argument record.
  static void AddTravelInfoToSpawner(CharacterBurstSpawner& spawner, std::u16string_view sjson);

 protected:
  // ---- Script members (CharacterScript.cpp).
  Runeweave::Value GetIdValue();
  Runeweave::Value GetNameValue();
  Runeweave::Value GetPositionX();
  void SetPositionX(const Runeweave::Value& v);
  Runeweave::Value GetPositionY();
  void SetPositionY(const Runeweave::Value& v);
  Runeweave::Value GetMouthOffsetX();
  void SetMouthOffsetX(const Runeweave::Value& v);
  Runeweave::Value GetMouthOffsetY();
  void SetMouthOffsetY(const Runeweave::Value& v);
  Runeweave::Value GetDialogOffsetX();
  void SetDialogOffsetX(const Runeweave::Value& v);
  Runeweave::Value GetDialogOffsetY();
  void SetDialogOffsetY(const Runeweave::Value& v);
  Runeweave::Value GetSortTiebreaker();
  void SetSortTiebreaker(const Runeweave::Value& v);
  Runeweave::Value GetLookDirectionValue();
  void SetLookDirectionValue(const Runeweave::Value& v);
  Runeweave::Value GetInstanceIdValue();
  void SetInstanceIdValue(const Runeweave::Value& v);
  Runeweave::Value GetHitpointsValue();
  Runeweave::Value GetMaxHitpointsValue();
  Runeweave::Value GetArmorValue();
  Runeweave::Value GetMaxArmorValue();
  Runeweave::Value GetIsEnemy();
  Runeweave::Value GetIsHero();
  Runeweave::Value GetElementValue();
  Runeweave::Value SetHidden(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value HasTagFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddSprite(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetSprite(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetAnimation(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddAnimation(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddLineSprite(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value DealDamage(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value HealFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value CleanseFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ApplyDebuff(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);

  // Paints the collision row's background (a development aid).
  void DrawDebugColisionBox(AsciiRenderProcedural& r, int screenX, int screenY) const;
  bool alive_ = true;

 private:
  void ParseArgumentRecord(std::u16string_view record);
  void ParseDropArgument(std::u16string_view record);
  void ParseTreasureArgument(std::u16string_view record);
  template <class T>
  void AddParsedComponent(std::u16string_view record);

  static inline int32_t debugIdCounter_ = 0;
  int32_t hitpoints_ = 1;
  bool cleaningUp_ = false;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Character::DeathReason> {
  using E = glyphrun::Character::DeathReason;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Unknown, u"Unknown"},
      {E::DamageTaken, u"DamageTaken"},
      {E::ProjectileImpacted, u"ProjectileImpacted"},
      {E::LifetimeEnded, u"LifetimeEnded"},
      {E::DecorationCleanup, u"DecorationCleanup"},
      {E::Unmake, u"Unmake"},
      {E::SharedDeath, u"SharedDeath"},
      {E::Custom, u"Custom"}};
};

template <>
struct glyphrun::EnumNames<glyphrun::Character::LookDirection> {
  using E = glyphrun::Character::LookDirection;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::None, u"None"}, {E::Left, u"Left"}, {E::Right, u"Right"}};
};
