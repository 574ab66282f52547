// The player's character in a run: two hand weapons with punch and kick as the fallback, the
// rules that put weapons into and out of the hands, seven states, attacks, timed pick-ups,
// drawing with arms and weapons, and the hooks that freeze, pause or redirect it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "actors/Character.h"
#include "actors/Faerie.h"
#include "actors/HeroAI.h"
#include "actors/Weapon.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "script/expose/ScriptCallback.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class BigHead;
class HeroCinematicController;
class Pickup;

class Hero : public Character {
 public:
  enum class State : int32_t {
    Store = 0,
    Idle = 1,
    Walking = 2,
    PickingUp = 3,
    Attacking = 4,
    Pulling = 5,
    Choked = 6
  };
  // Cells of a directed walk, optionally with the tics to wait at each.
  using DestinationQueue = std::deque<std::tuple<int32_t, int32_t, int32_t>>;

  static constexpr std::string_view PUNCH_PREFAB = "Weapons/HandToHand/punch";
  static constexpr std::string_view KICK_PREFAB = "Weapons/HandToHand/kick";

  // ---- Presentation (child paths on the template).
  engine::Handle<AsciiAnimation> walkingAnimation;
  engine::Handle<AsciiAnimation> pickupAnimation;
  engine::Handle<AsciiAnimation> pullAnimation;
  engine::Handle<AsciiSprite> chockedSprite;
  // The body sprite of the first frame; the body in every state without its own.
  engine::Handle<AsciiSprite> idleSprite;
  engine::Handle<AsciiSprite> mount;
  engine::Handle<AsciiSprite> testSpriteOverlayed;
  bool isInvisible = false;
  bool renderingEnabled = true;
  engine::Color baseBodyColor{1, 1, 1, 1};
  // (hero, renderer, screen column, screen row) at the end of every draw.
  engine::Event<Hero*, AsciiRenderProcedural&, int, int> OnPostDrawHero;

  // ---- Companions.
  engine::Handle<Faerie> faerie;
  engine::Handle<BigHead> bigHead;

  // ---- Equipment.
  engine::Handle<Weapon> punchWeapon;
  engine::Handle<Weapon> kickWeapon;
  bool nextEquipHandLeft = false;
  bool enableHandToHand = false;
  bool nextHandToHandIsKick = false;
  bool canChangeEquipment = true;
  bool cinematicHideRightWeapon = false;

  // ---- States and timing.
  State currentState = State::Idle;
  int32_t stateElapsedTics = 0;
  // While positive the hero's tic only counts it down.
  int32_t frozenTics = 0;
  int32_t pickupTicDuration = 30;
  int32_t disablePickupTicCount = 15;
  engine::Handle<glyphrun::Pickup> pickupTarget;
  int32_t lastPosX = 0;
  int32_t lastPosY = 0;
  int32_t lastPosZ = 0;
  int32_t stationaryTics = 0;
  int32_t maxSummons = 1;
  int32_t defaultBaseMovesPerSecondX = 10;
  int32_t defaultCinematicTicsPerMoveH = 2;
  // What a script's SetDestination calls on arrival.
  ScriptCallback destinationReachedCallbackMethod;
  std::optional<std::vector<Runeweave::Value>> destinationReachedCallbackParameters;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] State CurrentState() const { return currentState; }

  // ---- Equipment.
  [[nodiscard]] Weapon* LeftHand() const { return leftHand_.get(); }
  [[nodiscard]] Weapon* RightHand() const { return rightHand_.get(); }
  void SetLeftHand(Weapon* weapon);
  void SetRightHand(Weapon* weapon);
  void Equip(Weapon* weapon);
  void EquipLeft(Weapon* weapon);
  void EquipRight(Weapon* weapon);
  void Unequip(Weapon* weapon);
  void UnequipIfDoublehanded();
  [[nodiscard]] bool IsEquipped(const Weapon* weapon) const;
  // The inventory's best weapon for the search text, for either hand, is in a hand.
  [[nodiscard]] bool IsEquipped(std::u16string_view searchText) const;
  [[nodiscard]] bool HasItemEquipped(std::u16string_view itemId) const;
  [[nodiscard]] bool OnlyHasItem(std::u16string_view itemId) const;
  [[nodiscard]] bool OnlyHasStones() const { return OnlyHasItem(u"stones"); }
  [[nodiscard]] bool OnlyHasSightstone(const Character* target) const;

  // ---- Combat.
  void TryToAttack(Character* target);
  void EvaluateHandToHand(const Character* target);
  void EvaluateHandToHand();
  [[nodiscard]] int32_t ComputeMaxWeaponRange(const Character* target);
  [[nodiscard]] int32_t ComputeMinWeaponRange(const Character* target);
  [[nodiscard]] int32_t ComputeMaxWeaponRange();
  [[nodiscard]] int32_t ComputeMinWeaponRange();
  void CancelAttack();
  void StopAttacking();
  [[nodiscard]] bool HasDefenceAgainstDamageType(const TagList& damageTags) const override;

  // ---- States.
  void SetState(State newState);
  void Pickup(glyphrun::Pickup* pickup);
  [[nodiscard]] bool CanMove() const;
  void Walk();

  // ---- Hit points and death.
  void UpdateHitpoints() override;
  [[nodiscard]] bool UsesLevelHitpointScaling() const override;
  void ReplenishHitpoints();
  using Character::Die;
  void Die(DeathReason reason, const Damage* damage) override;

  // ---- Controllers and movement.
  [[nodiscard]] HeroAI* AI() const;
  [[nodiscard]] HeroCinematicController* CinematicController() const;
  void PauseAI(float seconds);
  void RestoreAI();
  void SetMoveDestination(int32_t x, int32_t z, LookDirection lookDirectionOnArrival);
  void SetMoveDestination(int32_t x, int32_t z, LookDirection lookDirectionOnArrival,
                          std::function<void()> callback);
  void SetMoveDestination(DestinationQueue queue, LookDirection lookDirectionOnArrival,
                          std::function<void()> finalCallback);
  void ResetMovementValues();

  // The script object, with the members of HeroScript.cpp beside the character's.
  [[nodiscard]] Runeweave::Value RWObject() { return rwObject(); }
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 protected:
  // ---- Script members (HeroScript.cpp).
  Runeweave::Value GetTicsPerMove();
  void SetTicsPerMove(const Runeweave::Value& v);
  Runeweave::Value GetLeftHandValue();
  void SetLeftHandValue(const Runeweave::Value& v);
  Runeweave::Value GetRightHandValue();
  void SetRightHandValue(const Runeweave::Value& v);
  Runeweave::Value SetDestinationFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ClearDestinationFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value StopFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ResumeFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value HasItemFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value HasItemByGroupIdFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetItemByGroupIdFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetItemCountByGroupIdFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value RemoveItemFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value IsEquippedFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value EquipFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value EquipLeftFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value EquipRightFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value UnequipAllFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value TryToAttackFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value GetResourceFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddResourceFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value RemoveResourceFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ActivateSightStoneFn(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);

 private:
  enum class Hands { Both, Left, Right };
  // The equip operations of scripts: none empties, a weapon object or a search text equips.
  Runeweave::Value ScriptEquip(Runeweave::ValueList& args, Hands hands);
  // Detaches the script's arrival handler and forgets its function and values.
  void DropScriptCallback();
  void OnScriptDestinationReached();

  // EquipLeft and EquipRight: the same rules, mirrored.
  void EquipInHand(Weapon* weapon, bool left);
  void HandToHandTic();
  void StateTic();
  void LoadHandToHand(std::string_view path, engine::Handle<Weapon>& slot);
  void HandleBulletLifetimeEnded(Bullet* bullet);
  void DrawArms(AsciiRenderProcedural& r, int x, int y, const engine::Color& color);
  [[nodiscard]] AsciiSprite* AnimationSprite(const AsciiAnimation* animation) const;

  engine::Handle<Weapon> leftHand_;
  engine::Handle<Weapon> rightHand_;
  engine::Subscription scriptArrival_;
  // A death request that comes back from within the hero's own death (outside a run).
  bool dying_ = false;
  std::string walkingAnimationPath_, pickupAnimationPath_, pullAnimationPath_, chockedSpritePath_, mountPath_;
};

}  // namespace glyphrun
