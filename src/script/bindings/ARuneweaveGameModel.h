// Everything a Runeweave program sees of the game and does to it, as one interface: the game
// bindings register one name per operation and call only these. The operations keep the
// order of the table they come from; "script functions" take the call's arguments and context
// and test them themselves. ZidaRaderGameModel implements them for the player's program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "script/runtime/InvocationContext.h"
#include "script/types/Value.h"

namespace glyphrun {

// Operations come in two shapes. Typed ones take and return plain C++ values, so whoever calls
// them converts to and from script values; the others receive the raw argument list and context
// and return a Value. The class holds no data, so all state belongs to the implementing class. Two
// operations have default bodies: one reads the current level's quest data, the other ignores its
// arguments and returns a default Value.
class Character;

// Apart from those two, every operation is pure: a class can be instantiated only once it
// overrides them all, and a new pure one added here stops each implementing class from being
// created until it has a body.
class ARuneweaveGameModel {
 public:
  using Value = Runeweave::Value;
  using Args = Runeweave::ValueList;
  using Ctx = Runeweave::InvocationContext;

  // Has to be spelled out, because declaring the copy constructor, even as deleted, suppresses the
  // implicit default one that derived classes need.
  ARuneweaveGameModel() = default;
  // Virtual, so that deleting a model through this interface runs the derived destructor.
  virtual ~ARuneweaveGameModel() = default;
  // With copying deleted and no move declared, a model can be handed on only by reference or
  // pointer.
  ARuneweaveGameModel(const ARuneweaveGameModel&) = delete;
  ARuneweaveGameModel& operator=(const ARuneweaveGameModel&) = delete;

  // Tic and messages.
  virtual void HandleSimulationTic() = 0;
  virtual void Print(const std::u16string& str) = 0;
  // A class that overrides just one of the two Print forms hides the other from calls made through
  // its own type; override both or add a using declaration.
  virtual void Print(const std::u16string& str, Character* character) = 0;
  virtual void Error(const std::u16string& str) = 0;
  virtual void Warn(const std::u16string& str) = 0;

  // Application, seasonal event and location.
  virtual int32_t GetApplicationState() = 0;
  // The signature fixes neither the number nor the types of the arguments, nor the type of the
  // result, so a change in what an implementation accepts is not caught by the compiler. The list
  // comes by non-const reference, so changes to it reach the caller.
  virtual Value GetStateNumber(Args& args, Ctx& ctx) = 0;
  // An empty optional is distinct from an empty text, so callers have to test it before reading.
  // The location texts below have no such state and always yield a string.
  virtual std::optional<std::u16string> GetEventId() = 0;
  virtual Value GetObjectiveId(Args& args, Ctx& ctx) = 0;
  virtual Value GetObjectiveProgress(Args& args, Ctx& ctx) = 0;
  virtual Value GetObjectiveGoal(Args& args, Ctx& ctx) = 0;
  virtual Value GetObjectiveDescription(Args& args, Ctx& ctx) = 0;
  virtual std::u16string GetCurrentLocation() = 0;
  virtual std::u16string GetCurrentLocationID() = 0;
  virtual std::u16string GetCurrentLocationName() = 0;
  virtual int32_t GetCurrentLocationStars() = 0;
  virtual int32_t GetCurrentLocationBestTime() = 0;
  virtual int32_t GetCurrentLocationAverageTime() = 0;
  virtual bool IsCurrentLocationCustomQuest() = 0;
  // True when the game, its level and the level's location exist and it is marked two-way.
  virtual bool GetLocationIsTwoWay();
  virtual std::u16string GetNextLocationGoalId() = 0;
  virtual std::u16string GetNextLocationGoalName() = 0;
  virtual int32_t GetNextLocationGoalStars() = 0;
  virtual bool IsEliteEncounter() = 0;
  virtual std::u16string GetEliteModifierId() = 0;
  virtual int32_t GetTime() = 0;
  virtual int32_t GetTotalTime() = 0;

  // Foe, pickup and harvest.
  virtual std::u16string GetFoe() = 0;
  virtual std::u16string GetFoeId() = 0;
  virtual std::u16string GetFoeName() = 0;
  virtual int32_t GetFoeDamage() = 0;
  virtual int32_t GetFoeDistance() = 0;
  virtual int32_t GetFoeZ() = 0;
  virtual int32_t GetFoeCount() = 0;
  // Shares its name with the form without arguments. A direct call picks by its arguments, but
  // taking the member's address needs a target type to tell the two apart. The buff and debuff
  // counts below are paired the same way.
  virtual Value GetFoeCount(Args& args, Ctx& ctx) = 0;
  virtual int32_t GetFoeHitpoints() = 0;
  virtual int32_t GetFoeMaxHitpoints() = 0;
  virtual int32_t GetFoeArmor() = 0;
  virtual int32_t GetFoeMaxArmor() = 0;
  virtual std::u16string GetPickup() = 0;
  virtual int32_t GetPickupDistance() = 0;
  virtual int32_t GetPickupZ() = 0;
  virtual std::u16string GetHarvest() = 0;
  virtual int32_t GetHarvestDistance() = 0;
  virtual int32_t GetHarvestZ() = 0;

  // Hero, buffs and the primary foe's effects.
  virtual int32_t GetHitpoints() = 0;
  virtual int32_t GetMaxHitpoints() = 0;
  virtual int32_t GetArmor() = 0;
  virtual int32_t GetArmorFraction() = 0;
  virtual int32_t GetMaxArmor() = 0;
  virtual int32_t GetPosX() = 0;
  virtual int32_t GetPosY() = 0;
  virtual int32_t GetPosZ() = 0;
  virtual int32_t GetPlayerBuffCount() = 0;
  virtual std::u16string GetPlayerBuffString() = 0;
  // Empty optional rather than empty text when there is nothing to name, as with GetEventId.
  virtual std::optional<std::u16string> GetPlayerOldestBuff() = 0;
  virtual Value GetPlayerBuffCount(Args& args, Ctx& ctx) = 0;
  virtual Value GetPlayerBuffTime(Args& args, Ctx& ctx) = 0;
  virtual int32_t GetPlayerDebuffCount() = 0;
  virtual std::u16string GetPlayerDebuffString() = 0;
  virtual std::optional<std::u16string> GetPlayerOldestDebuff() = 0;
  virtual Value GetPlayerDebuffCount(Args& args, Ctx& ctx) = 0;
  virtual Value GetPlayerDebuffTime(Args& args, Ctx& ctx) = 0;
  // The foe's group mirrors the player's in count, text, count by arguments and time, but has no
  // counterpart to the oldest buff and oldest debuff.
  virtual int32_t GetFoeBuffCount() = 0;
  virtual std::u16string GetFoeBuffString() = 0;
  virtual Value GetFoeBuffCount(Args& args, Ctx& ctx) = 0;
  virtual Value GetFoeBuffTime(Args& args, Ctx& ctx) = 0;
  virtual int32_t GetFoeDebuffCount() = 0;
  virtual std::u16string GetFoeDebuffString() = 0;
  virtual Value GetFoeDebuffCount(Args& args, Ctx& ctx) = 0;
  virtual Value GetFoeDebuffTime(Args& args, Ctx& ctx) = 0;
  virtual int32_t GetFoeState() = 0;
  virtual int32_t GetFoeStateTime() = 0;
  virtual int32_t GetFoeLevel() = 0;

  // Commands, face and run events.
  virtual void Equip(const std::u16string& itemDescription) = 0;
  virtual void EquipLeft(const std::u16string& itemDescription) = 0;
  virtual void EquipRight(const std::u16string& itemDescription) = 0;
  virtual void EquipFaerie(const std::u16string& itemDescription) = 0;
  // Like the other commands in this group it returns nothing, so a caller cannot learn from the
  // result whether it took effect.
  virtual void EquipLoadout(int32_t loadoutNumber) = 0;
  virtual void ActivateAbility(const std::u16string& abilityId) = 0;
  virtual void EnableGameElement(const std::u16string& elementId) = 0;
  virtual void DisableGameElement(const std::u16string& elementId) = 0;
  virtual void PlaySound(const std::u16string& sfxId) = 0;
  virtual void Brew(const std::u16string& ingredients) = 0;
  virtual std::u16string GetFacialExpression() = 0;
  virtual bool IsStartEvent() = 0;
  // The start and loop flags are set from outside as well as read, so an implementation has to
  // keep them between calls.
  virtual void SetStartEvent(bool start) = 0;
  virtual bool IsLoopEvent() = 0;
  virtual void SetLoopEvent(bool loop) = 0;

  // Hero's AI, resources, player and input.
  virtual bool IsAiEnabled() = 0;
  virtual bool IsAiPaused() = 0;
  virtual bool IsAiIdle() = 0;
  virtual bool IsAiWalking() = 0;
  virtual bool IsBigHead() = 0;
  virtual int32_t GetResourceStone() = 0;
  virtual int32_t GetResourceWood() = 0;
  virtual int32_t GetResourceTar() = 0;
  virtual int32_t GetResourceKi() = 0;
  virtual int32_t GetResourceBronze() = 0;
  virtual int32_t GetKiCrystalCount() = 0;
  virtual int32_t GetPlayerDirection() = 0;
  // A script function although its getter is typed: the direction arrives unchecked in the
  // argument list.
  virtual Value SetPlayerDirection(Args& args, Ctx& ctx) = 0;
  virtual int32_t GetPlayerFramesPerMove() = 0;
  virtual std::u16string GetPlayerName() = 0;
  virtual Value GetNextLegendName(Args& args, Ctx& ctx) = 0;
  virtual Value ShowPlayerScaredFace(Args& args, Ctx& ctx) = 0;
  virtual int32_t GetTotalGearPoints() = 0;
  virtual std::u16string GetKeyInput() = 0;

  // Screen, drawing and location control.
  virtual int32_t GetScreenIndex() = 0;
  virtual int32_t GetScreenPosX() = 0;
  virtual int32_t GetScreenWidth() = 0;
  virtual int32_t GetScreenHeight() = 0;
  // The conversions cover x and z in both directions; there is none for y.
  virtual Value FromScreenToWorldX(Args& args, Ctx& ctx) = 0;
  virtual Value FromScreenToWorldZ(Args& args, Ctx& ctx) = 0;
  virtual Value FromWorldToScreenX(Args& args, Ctx& ctx) = 0;
  virtual Value FromWorldToScreenZ(Args& args, Ctx& ctx) = 0;
  virtual Value MoveCameraToNextScreen(Args& args, Ctx& ctx) = 0;
  virtual Value MoveCameraToPreviousScreen(Args& args, Ctx& ctx) = 0;
  virtual Value ResetCameraScreenOffset(Args& args, Ctx& ctx) = 0;
  virtual int32_t GetRandom() = 0;
  virtual int32_t GetCursorX() = 0;
  virtual int32_t GetCursorY() = 0;
  virtual Value ClearScreen(Args& args, Ctx& ctx) = 0;
  virtual Value DrawHero(Args& args, Ctx& ctx) = 0;
  virtual Value DrawBackground(Args& args, Ctx& ctx) = 0;
  virtual Value DrawGetSymbol(Args& args, Ctx& ctx) = 0;
  virtual Value DrawBox(Args& args, Ctx& ctx) = 0;
  virtual Value LeaveLocation(Args& args, Ctx& ctx) = 0;
  virtual Value PauseLocation(Args& args, Ctx& ctx) = 0;
  // Nothing here; the fair's model reports a mini-game's score.
  virtual Value FaireNewScore(Args& args, Ctx& ctx);

  // Script storage, items, loadouts and summons.
  virtual Value StorageGet(Args& args, Ctx& ctx) = 0;
  // Every storage operation is a script function, so keys and values reach the implementation as
  // untyped arguments.
  virtual Value StorageSet(Args& args, Ctx& ctx) = 0;
  virtual Value StorageExists(Args& args, Ctx& ctx) = 0;
  virtual Value StorageDelete(Args& args, Ctx& ctx) = 0;
  virtual Value StorageIncr(Args& args, Ctx& ctx) = 0;
  virtual Value StorageKeys(Args& args, Ctx& ctx) = 0;
  virtual Value ItemCanActivate(Args& args, Ctx& ctx) = 0;
  virtual Value ItemGetCooldown(Args& args, Ctx& ctx) = 0;
  virtual Value ItemGetCount(Args& args, Ctx& ctx) = 0;
  virtual Value ItemGetTreasureCount(Args& args, Ctx& ctx) = 0;
  virtual Value ItemGetTreasureLimit(Args& args, Ctx& ctx) = 0;
  virtual std::u16string ItemGetPotion() = 0;
  // Left and right come in matching pairs from here to the GP values; a change to one hand's
  // operation normally needs the same change to the other's.
  virtual std::u16string ItemGetLeft() = 0;
  virtual std::u16string ItemGetRight() = 0;
  virtual std::u16string ItemGetLeftId() = 0;
  virtual std::u16string ItemGetRightId() = 0;
  virtual int32_t ItemGetLeftState() = 0;
  virtual int32_t ItemGetRightState() = 0;
  virtual int32_t ItemGetLeftTime() = 0;
  virtual int32_t ItemGetRightTime() = 0;
  virtual int32_t ItemGetLeftGP() = 0;
  virtual int32_t ItemGetRightGP() = 0;
  // Unlike ItemGetLeft, this takes script arguments and returns a Value.
  virtual Value LoadoutGetLeft(Args& args, Ctx& ctx) = 0;
  virtual Value LoadoutGetRight(Args& args, Ctx& ctx) = 0;
  // The one typed operation among the summons; the others take script arguments, which the
  // implementation has to check against the summons present.
  virtual int32_t SummonGetCount() = 0;
  virtual Value SummonGetId(Args& args, Ctx& ctx) = 0;
  virtual Value SummonGetName(Args& args, Ctx& ctx) = 0;
  virtual Value SummonGetVar(Args& args, Ctx& ctx) = 0;
  virtual Value SummonGetState(Args& args, Ctx& ctx) = 0;
  virtual Value SummonGetTime(Args& args, Ctx& ctx) = 0;
};

}  // namespace glyphrun
