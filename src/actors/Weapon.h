// The item that attacks: every hand weapon, the hero's punch and kick and every foe's attack.
// It runs an attack cycle counted in tics (waiting, casting, performing, cooldown), makes its
// bullet on entering the performing phase, and draws itself in its holder's hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/Resource.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/IntPosition.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class Bullet;
class Character;
class StatModController;
class StatModifier;

class Weapon : public Item {
 public:
  enum class State : int32_t { UI = 0, Waiting = 1, Casting = 2, Performing = 3, Cooldown = 4 };
  enum class HandType : int32_t {
    LeftOrRight = 0,
    LeftOnly = 1,
    RightOnly = 2,
    DoubleHanded = 3,
    CannotEquip = 4
  };

  struct AlternativeBullet {
    std::string prefab;
    ItemData::Element elementType = ItemData::Element::Stone;
    int32_t minDistance = 0;
    int32_t maxDistance = 999;
  };

  struct DrawsArmDuring {
    bool idle = true;
    bool cast = true;
    bool perf = true;
  };

  // A picture set chosen by the distance to the target.
  struct AttackSprites {
    engine::Handle<AsciiSprite> heroHand;
    engine::Handle<AsciiSprite> heroFullBody;
    engine::Handle<AsciiSprite> idleSprite;
    engine::Handle<AsciiSprite> castSprite;
    engine::Handle<AsciiSprite> perfSprite;
    int32_t minDistance = 0;
    int32_t maxDistance = 999;
    // Child paths of the five sprites, as the template names them.
    std::string heroHandPath, heroFullBodyPath, idlePath, castPath, perfPath;

    // Hides its idle, cast and perform sprites.
    void DisableSprites() const;
  };

  using Item::Item;

  // ---- Settings of the template.
  HandType handType = HandType::LeftOrRight;
  Data::Resource spendsResource = Data::Resource::None;
  int32_t resourceSpentPerAttack = 1;
  bool autoEquip = false;
  int32_t baseDamage = 1;
  int32_t baseRange = 1;
  int32_t maxRange = 22;
  float baseChanceToAoe = 0;
  int32_t cast = 15;
  int32_t perf = 5;
  int32_t cooldown = 5;
  bool startOnCooldown = false;
  IntPosition projectileExitLeftHand;
  IntPosition projectileExit;
  std::string bulletPrefab;
  std::vector<AlternativeBullet> alternativeBullets;
  DrawsArmDuring drawsArmDuring;

  // ---- Sprites (child paths on the template; absent when not set).
  engine::Handle<AsciiSprite> heroLeftHand, heroRightHand;
  engine::Handle<AsciiSprite> leftHandIdleSprite, leftHandCastSprite, leftHandPerfSprite;
  engine::Handle<AsciiSprite> leftHandPickingUpSprite, fullBodyPickupReplacement;
  engine::Handle<AsciiSprite> idleSprite, castSprite, perfSprite;
  std::vector<AttackSprites> leftHandSprites, rightHandSprites;
  engine::Handle<AsciiSprite> shieldRotationSprite;
  engine::Handle<AsciiSprite> leftChokeSprite, rightChokeSprite;

  // ---- State of the cycle.
  // Raised with (weapon, new state, previous state).
  engine::Event<Weapon&, State, State> OnStateChange;
  bool IsOnRightHand = true;
  // Carried by every bullet to its targets; absent until an ability needs it.
  std::optional<std::vector<engine::Handle<StatModifier>>> statModifiersToApply;
  std::u16string cachedSearchDescription;
  engine::Handle<Character> target;
  int32_t distanceToTargetX = 0;
  std::string selectedBulletPrefab;
  int32_t CooldownStartTime = -99999;
  int32_t attackSpeed = 0;
  int32_t computedCast = -1;
  int32_t computedPerf = -1;
  int32_t computedCool = -1;
  int32_t lastAttackSpeed = 0;
  int32_t lastCast = 0;
  int32_t lastPerf = 0;
  int32_t lastCool = 0;
  int32_t range = 1;

  [[nodiscard]] State CurrentState() const { return currentState_; }
  [[nodiscard]] int32_t StateElapsedTics() const { return stateElapsedTics_; }
  void SetStateElapsedTics(int32_t tics) { stateElapsedTics_ = tics; }

  void ReadFields(const engine::TemplateFields& fields) override;
  // The item's script members and "handType" (WeaponScript.cpp).
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;
  void Awake() override;
  void OnDestroy() override;

  // ---- Timing.
  [[nodiscard]] int32_t GetCastTics() const { return computedCast >= 0 ? computedCast : cast; }
  [[nodiscard]] int32_t GetPerfTics() const { return computedPerf >= 0 ? computedPerf : perf; }
  [[nodiscard]] int32_t GetCooldown() const { return computedCool >= 0 ? computedCool : cooldown; }

  // ---- The cycle.
  [[nodiscard]] virtual bool IsReady() const { return IsWaiting() && CanShoot(); }
  [[nodiscard]] virtual bool CanAttack(const Character* targetCharacter) const;
  virtual void Attack(Character* targetCharacter, bool allowAlternateBullets);
  [[nodiscard]] virtual bool IsWaiting() const { return currentState_ == State::Waiting; }
  [[nodiscard]] virtual bool IsCasting() const { return currentState_ == State::Casting; }
  [[nodiscard]] virtual bool IsPerforming() const { return currentState_ == State::Performing; }
  [[nodiscard]] virtual bool IsOnCooldown() const { return currentState_ == State::Cooldown; }
  [[nodiscard]] virtual bool IsIdle() const;
  [[nodiscard]] virtual bool IsTargetWithinRange(const Character* targetCharacter) const;
  [[nodiscard]] virtual int32_t GetDistanceToTargetX(const Character* targetCharacter) const;
  virtual void SetState(State newState);
  virtual void HandleEquipped();
  virtual void HandleUnequipped() {}
  virtual void UpdateTic();
  virtual void Interrupt();
  [[nodiscard]] virtual bool CanShoot() const;
  [[nodiscard]] virtual Bullet* MakeBullet();
  virtual void UpdateAttackSpeed();
  virtual void UpdateRange();
  void UpdateAttackTicsWithAttackSpeed(int32_t speed);
  [[nodiscard]] static int32_t CommonTimeCompute(int32_t tics, int32_t remainderCompare, int32_t speed);
  void ReduceCooldown(int32_t tics);
  void Execute() override;

  [[nodiscard]] std::u16string Property_GetHandType() const;
  // The weapon of the template at the path; null (logged) when it holds none.
  [[nodiscard]] static Weapon* LoadFromFile(std::string_view prefabPath);

  // The stat modifier controllers that fold this weapon's stats: the owner's, then its own.
  template <class F>
  void ForEachStatModController(F&& fn) const;

  // ---- Sprites and drawing.
  void UpdateCurrentAttackSprites();
  void UpdateSelectedSprite(State state);
  void UpdateSelectedSprite() { UpdateSelectedSprite(currentState_); }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& bodyColor);
  void DrawPickupFrame(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void DrawChokeFrame(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void DrawShieldRotation(AsciiRenderProcedural& r, int offsetX, int offsetY, const Weapon* leftHandWeapon,
                          const engine::Color& armColor);
  [[nodiscard]] bool IsDrawingArm() const;
  [[nodiscard]] bool IsDrawingFullBody() const;
  void ReloadSprites();
  void RemoveCosmeticFromSprites();
  static void SetSpriteFrame(AsciiSprite* sprite, int32_t totalStateTics, int32_t elapsedTics);
  void LoadSprite(AsciiSprite* spriteToLoad, bool applyEffects,
                  const std::optional<AsciiData::StringReplacement>& additionalStringReplacement,
                  ItemData::Rarity::Type rarityType);
  void LoadSprites(const std::vector<AttackSprites>& attackSprites,
                   const std::optional<AsciiData::StringReplacement>& additionalStringReplacement,
                   ItemData::Rarity::Type rarityType);
  [[nodiscard]] AsciiSprite* GetCurrentSprite() const { return currentSprite_.get(); }
  [[nodiscard]] AsciiSprite* GetCurrentHeroBodySprite() const { return currentHeroBodySprite_.get(); }
  [[nodiscard]] const AttackSprites* CurrentAttackSprites() const;

 protected:
  // The owner's column and depth (0 without an owner) and whether the run walks both ways.
  [[nodiscard]] static bool IsTwoWayQuest();
  [[nodiscard]] Character* owner() const { return Owner.get(); }
  [[nodiscard]] StatModController* OwnStatModController() const;
  [[nodiscard]] static StatModController* OwnerStatModController(const Character* character);

 private:
  // The bullet template's damage estimate reaches the target's hit points and armour.
  [[nodiscard]] bool PredictsKill(Character& targetCharacter);
  void EnsureSpritesLoaded();
  void ResolveSprites();
  [[nodiscard]] AsciiSprite* StateSprite(State state) const;
  void MirrorByOwner(AsciiSprite* sprite) const;
  [[nodiscard]] std::vector<AttackSprites>& HandSprites() {
    return IsOnRightHand ? rightHandSprites : leftHandSprites;
  }
  [[nodiscard]] const std::vector<AttackSprites>& HandSprites() const {
    return IsOnRightHand ? rightHandSprites : leftHandSprites;
  }

  State currentState_ = State::UI;
  int32_t stateElapsedTics_ = 0;
  // The chosen set: its index in the holding hand's array, and which array that was.
  std::optional<size_t> currentAttackSprites_;
  bool currentAttackSpritesRight_ = true;
  int32_t lastRandomAttackSpriteIndex_ = -1;
  engine::Handle<AsciiSprite> currentSprite_;
  engine::Handle<AsciiSprite> currentHeroBodySprite_;
  bool spritesLoaded_ = false;
  engine::Subscription questStartingSubscription_;

  // Child paths of the single sprites, resolved when the weapon is created.
  std::vector<std::pair<engine::Handle<AsciiSprite> Weapon::*, std::string>> spritePaths_;
};

template <class F>
void Weapon::ForEachStatModController(F&& fn) const {
  if (StatModController* c = OwnerStatModController(Owner.get())) fn(*c);
  if (StatModController* c = OwnStatModController()) fn(*c);
}

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Weapon::HandType> {
  using E = glyphrun::Weapon::HandType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::LeftOrRight, u"LeftOrRight"},
                                                                  {E::LeftOnly, u"LeftOnly"},
                                                                  {E::RightOnly, u"RightOnly"},
                                                                  {E::DoubleHanded, u"DoubleHanded"},
                                                                  {E::CannotEquip, u"CannotEquip"}};
};

template <>
struct glyphrun::EnumNames<glyphrun::Weapon::State> {
  using E = glyphrun::Weapon::State;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::UI, u"UI"},
                                                                  {E::Waiting, u"Waiting"},
                                                                  {E::Casting, u"Casting"},
                                                                  {E::Performing, u"Performing"},
                                                                  {E::Cooldown, u"Cooldown"}};
};
