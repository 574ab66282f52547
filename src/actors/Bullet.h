// The actor that carries every weapon hit, melee blows included: it moves along the row, tests
// contact, builds the Damage (talents, modifiers, critical roll) and resolves the hit (bonus
// damage, debuffs, shake and slow motion, pushback, lifesteal, instant kill), then pierces on,
// hits again from its start, or dies with its impact picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiSprite;
class StatModifier;
class Weapon;

class Bullet : public Character {
 public:
  // ---- Set on the template.
  int32_t initialDelay = 0;
  int32_t multiHitCount = 1;
  int32_t multiHitDelay = 5;
  float velocity = 1;
  bool dieOnImpact = true;
  float chanceToMiss = 0;
  int32_t pushback = 0;
  int32_t aoeX = 0;
  int32_t aoeZ = 0;
  int32_t pierces = 0;
  int32_t bonusDamage = 0;
  std::vector<std::u16string> bonusDamageTo;
  // Prototypes of the debuffs each struck target gets; the weapon appends its own.
  std::vector<engine::Handle<StatModifier>> statModifiersToApply;
  float normalCamShakeAmount = 0;
  float criticalCamShakeAmount = 2;
  float camShakeDuration = 0.1f;
  float normalSloMoDuration = 0;
  float criticalSloMoDuration = 3;
  // Template of the small picture left where the bullet pierces; empty for none.
  std::string pierceImpactPrefab;
  engine::Handle<AsciiSprite> impactDeathSprite;
  engine::Handle<AsciiSprite> lifetimeEndedSprite;
  std::u16string impactSfx;
  std::u16string missSfx;

  // ---- Live.
  engine::Handle<Character> Owner;
  engine::Handle<Character> target;
  float criticalChance = 0;
  float criticalMultiplier = 1;
  bool isAoe = false;
  int32_t remainingPierces = 0;
  int32_t damageAmount = 0;
  bool isEnemyBullet = false;

  static inline engine::Event<Bullet*> OnLifetimeEnded;
  static inline engine::Event<Bullet*> OnCritGoingToRoll;
  static inline engine::Event<Bullet*> OnBaseCritMultiplierAssigned;
  static inline engine::Event<Bullet*> OnAboutToApplyKnockback;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void OnDestroy() override;
  using Character::Die;
  // Shows the impact or lifetime picture after dying for those reasons.
  void Die(DeathReason reason, const Damage* damage) override;

  [[nodiscard]] Weapon* weapon() const { return weapon_.get(); }
  // Stores the weapon and takes over its tags and element.
  void SetWeapon(Weapon* value);
  void ApplyTagsFromWeapon(const Weapon* value);
  // A non-empty tag that the bullet does not carry yet.
  void AddTag(std::u16string_view tag);
  void SetDamage(int32_t amount) { damageAmount = amount; }
  [[nodiscard]] int32_t GetMoveDirX() const { return lookDirection == LookDirection::Right ? 1 : -1; }
  [[nodiscard]] bool IsMirroredFromDefaultFacing() const;

  virtual void TestCollision();
  // Contact with evasion and immunities; a miss puts the target on the ignore list.
  [[nodiscard]] bool TestCollisionWith(Character& actor);
  virtual void TestCollisionWithHero();
  virtual void TestCollisionWithEnemies();
  [[nodiscard]] virtual Damage CreateDamage();
  [[nodiscard]] virtual int32_t EstimateDamageTo(Weapon& firingWeapon, Character& actor);
  virtual void InflictDamageTo(Damage& damage, Character& actor);
  virtual void DidDamageCharacter(Damage& /*damage*/, Character& /*actor*/) {}
  [[nodiscard]] static bool EvaluateInstaKill(Weapon* firingWeapon, Character& actor, Damage& damage);
  void MultiHitOrDie();
  void AddPierceImpactSprite();
  void AddStyleToSprite(AsciiSprite& sprite) const;

  [[nodiscard]] bool IsIgnored(const Character& actor) const;
  void Ignore(Character& actor);
  [[nodiscard]] int32_t startX() const { return startX_; }
  [[nodiscard]] int32_t startY() const { return startY_; }
  [[nodiscard]] int32_t startZ() const { return startZ_; }

  // Idle pierce pictures by template path, reused instead of made anew.
  static void ClearPierceImpactPool();

 protected:
  // Runs one hit on a foe that the scan met, then the pierce bookkeeping; false ends the scan.
  bool StrikeFoe(Character& foe, bool allowArea);

 private:
  void ApplyModifiersTo(Character& actor);
  void ApplyPushback(Character& actor);
  void TryLifesteal(const Damage& damage);
  void PlayPicture(AsciiSprite* picture);

  static inline std::map<std::string, std::vector<engine::Handle<AsciiSprite>>> pierceImpactPool_;

  engine::Handle<Weapon> weapon_;
  std::vector<engine::Handle<Character>> ignored_;
  std::vector<std::string> modifierPrefabs_;
  std::string impactDeathSpritePath_;
  std::string lifetimeEndedSpritePath_;
  int32_t startX_ = 0;
  int32_t startY_ = 0;
  int32_t startZ_ = 0;
  float moveFraction_ = 0;
  bool slowMotionDone_ = false;
  bool lifestealDone_ = false;
};

}  // namespace glyphrun
