// The bridge's name tables: 92 variables and 44 functions, each calling the game model's
// operation of the built-in binding of the same name directly; the bridge's own var.get,
// var.set and var.has work on the main scope of the player's program.
#include <memory>

#include "script/bindings/ARuneweaveGameModel.h"
#include "script/bindings/bridge/ZuveRudazedad.h"
#include "script/runtime/Machine.h"
#include "script/types/DataTypes.h"
#include "services/leaderboards/screens/LatestRunController.h"

namespace glyphrun {

using Runeweave::Value;

namespace {

using Model = ARuneweaveGameModel;
using Args = Runeweave::ValueList;
using Ctx = Runeweave::InvocationContext;

}  // namespace

// Builds the two lookup tables that turn a script-facing name into a call on the game. Small
// helper lambdas wrap a pointer to a model method in a closure and store it under its name in
// dictvar_ or dictfunc_; the var.* entries at the end talk to the machine instead. The closures
// copy the current gameModel_ and machine_ pointers, so both must be set before this runs, it must
// run again when either changes, and the objects must outlive the entries. The command list is not
// touched here.
void ZuveRudazedad::InitializeDictionaries() {
  // Clearing first matters because emplace keeps an existing entry when the key is already there.
  // Without it, a second call would leave the old closures in place, still pointing at the
  // previous model and machine.
  dictvar_.clear();
  dictfunc_.clear();
  // Local copies let the stored closures capture plain pointers by value. They do not capture
  // this, so a later change of the members does not reach entries already made.
  Model* m = gameModel_;
  Runeweave::Machine* machine = machine_;
  // The helper itself captures by reference, but the closure it stores takes m and op by value,
  // since the locals are gone once this method returns. No reading is cached: op runs whenever the
  // getter is called, so two reads of one name may differ.
  const auto Int = [&](std::u16string_view name, int32_t (Model::*op)()) {
    dictvar_.emplace(name, [m, op] { return Value(((*m).*op)()); });
  };
  // Separate from Int so that the Value is built from a bool and stays a truth value rather than
  // turning into 0 or 1.
  const auto Bool = [&](std::u16string_view name, bool (Model::*op)()) {
    dictvar_.emplace(name, [m, op] { return Value(((*m).*op)()); });
  };
  const auto Text = [&](std::u16string_view name, std::u16string (Model::*op)()) {
    dictvar_.emplace(name, [m, op] { return Value(((*m).*op)()); });
  };
  // For operations that may have nothing to report. An empty optional becomes a default Value,
  // which stays distinct from a Value holding an empty text.
  const auto OptionalText = [&](std::u16string_view name, std::optional<std::u16string> (Model::*op)()) {
    dictvar_.emplace(name, [m, op] {
      std::optional<std::u16string> text = ((*m).*op)();
      return text ? Value(std::move(*text)) : Value();
    });
  };
  // Passes args and ctx on by reference exactly as received. Neither the number nor the types of
  // the arguments are checked here; that is left to the model's operation.
  const auto Func = [&](std::u16string_view name, Value (Model::*op)(Args&, Ctx&)) {
    dictfunc_.emplace(name, [m, op](Args& args, Ctx& ctx) { return ((*m).*op)(args, ctx); });
  };
  // With no model both tables stay empty, including var.get, var.set and var.has, although those
  // three need only the machine. VariableCount() and FunctionCount() then give 0.
  if (!m) return;

  // Variables, 92.
  Int(u"app.state", &Model::GetApplicationState);
  Bool(u"encounter.isElite", &Model::IsEliteEncounter);
  Text(u"encounter.eliteMod", &Model::GetEliteModifierId);
  Text(u"loc", &Model::GetCurrentLocation);
  Text(u"loc.id", &Model::GetCurrentLocationID);
  Text(u"loc.name", &Model::GetCurrentLocationName);
  Int(u"loc.stars", &Model::GetCurrentLocationStars);
  Bool(u"loc.begin", &Model::IsStartEvent);
  Bool(u"loc.loop", &Model::IsLoopEvent);
  Int(u"loc.bestTime", &Model::GetCurrentLocationBestTime);
  Int(u"loc.averageTime", &Model::GetCurrentLocationAverageTime);
  Bool(u"loc.isQuest", &Model::IsCurrentLocationCustomQuest);
  Text(u"loc.nextGoalId", &Model::GetNextLocationGoalId);
  Text(u"loc.nextGoalName", &Model::GetNextLocationGoalName);
  Int(u"loc.nextGoalStars", &Model::GetNextLocationGoalStars);
  // The one variable that does not go through the model: it calls a static function, so its
  // closure captures nothing.
  dictvar_.emplace(u"loc.gp", [] { return Value(LatestRunController::CalculateRunGearPower()); });
  Text(u"foe", &Model::GetFoe);
  Text(u"foe.id", &Model::GetFoeId);
  Text(u"foe.name", &Model::GetFoeName);
  Int(u"foe.damage", &Model::GetFoeDamage);
  Int(u"foe.distance", &Model::GetFoeDistance);
  Int(u"foe.z", &Model::GetFoeZ);
  // GetFoeCount has two overloads. The cast names the one without arguments; the one taking Args
  // and Ctx is registered below as foe.GetCount. The other count variables follow the same
  // pairing.
  Int(u"foe.count", static_cast<int32_t (Model::*)()>(&Model::GetFoeCount));
  Int(u"foe.hp", &Model::GetFoeHitpoints);
  Int(u"foe.maxhp", &Model::GetFoeMaxHitpoints);
  Int(u"foe.armor", &Model::GetFoeArmor);
  Int(u"foe.maxarmor", &Model::GetFoeMaxArmor);
  Int(u"foe.buffs.count", static_cast<int32_t (Model::*)()>(&Model::GetFoeBuffCount));
  Text(u"foe.buffs.string", &Model::GetFoeBuffString);
  Int(u"foe.debuffs.count", static_cast<int32_t (Model::*)()>(&Model::GetFoeDebuffCount));
  Text(u"foe.debuffs.string", &Model::GetFoeDebuffString);
  Int(u"foe.state", &Model::GetFoeState);
  Int(u"foe.time", &Model::GetFoeStateTime);
  Int(u"foe.level", &Model::GetFoeLevel);
  Text(u"pickup", &Model::GetPickup);
  Int(u"pickup.distance", &Model::GetPickupDistance);
  Int(u"pickup.z", &Model::GetPickupZ);
  Text(u"harvest", &Model::GetHarvest);
  Int(u"harvest.distance", &Model::GetHarvestDistance);
  Int(u"harvest.z", &Model::GetHarvestZ);
  Int(u"time", &Model::GetTime);
  Int(u"totaltime", &Model::GetTotalTime);
  Int(u"hp", &Model::GetHitpoints);
  Int(u"maxhp", &Model::GetMaxHitpoints);
  Int(u"armor", &Model::GetArmor);
  // Registered through Int, so the reading is a whole number despite the method's name.
  Int(u"armor.f", &Model::GetArmorFraction);
  Int(u"maxarmor", &Model::GetMaxArmor);
  Int(u"pos.x", &Model::GetPosX);
  Int(u"pos.y", &Model::GetPosY);
  Int(u"pos.z", &Model::GetPosZ);
  Int(u"buffs.count", static_cast<int32_t (Model::*)()>(&Model::GetPlayerBuffCount));
  Text(u"buffs.string", &Model::GetPlayerBuffString);
  // May have no value, hence OptionalText: a client must be ready for an empty result here and in
  // debuffs.oldest, unlike in buffs.string, which yields a text.
  OptionalText(u"buffs.oldest", &Model::GetPlayerOldestBuff);
  Int(u"debuffs.count", static_cast<int32_t (Model::*)()>(&Model::GetPlayerDebuffCount));
  Text(u"debuffs.string", &Model::GetPlayerDebuffString);
  OptionalText(u"debuffs.oldest", &Model::GetPlayerOldestDebuff);
  Text(u"face", &Model::GetFacialExpression);
  Bool(u"ai.enabled", &Model::IsAiEnabled);
  Bool(u"ai.paused", &Model::IsAiPaused);
  Bool(u"ai.idle", &Model::IsAiIdle);
  Bool(u"ai.walking", &Model::IsAiWalking);
  Bool(u"bighead", &Model::IsBigHead);
  Int(u"res.stone", &Model::GetResourceStone);
  Int(u"res.wood", &Model::GetResourceWood);
  Int(u"res.tar", &Model::GetResourceTar);
  Int(u"res.ki", &Model::GetResourceKi);
  Int(u"res.bronze", &Model::GetResourceBronze);
  Int(u"res.crystals", &Model::GetKiCrystalCount);
  Int(u"player.direction", &Model::GetPlayerDirection);
  Int(u"player.framesPerMove", &Model::GetPlayerFramesPerMove);
  Text(u"player.name", &Model::GetPlayerName);
  Int(u"totalgp", &Model::GetTotalGearPoints);
  Text(u"key", &Model::GetKeyInput);
  Int(u"screen.i", &Model::GetScreenIndex);
  Int(u"screen.x", &Model::GetScreenPosX);
  Int(u"screen.w", &Model::GetScreenWidth);
  Int(u"screen.h", &Model::GetScreenHeight);
  Int(u"rng", &Model::GetRandom);
  Int(u"input.x", &Model::GetCursorX);
  Int(u"input.y", &Model::GetCursorY);
  Text(u"item.potion", &Model::ItemGetPotion);
  Text(u"item.left", &Model::ItemGetLeft);
  Text(u"item.right", &Model::ItemGetRight);
  Text(u"item.left.id", &Model::ItemGetLeftId);
  Text(u"item.right.id", &Model::ItemGetRightId);
  Int(u"item.left.state", &Model::ItemGetLeftState);
  Int(u"item.right.state", &Model::ItemGetRightState);
  Int(u"item.left.time", &Model::ItemGetLeftTime);
  Int(u"item.right.time", &Model::ItemGetRightTime);
  Int(u"item.left.gp", &Model::ItemGetLeftGP);
  Int(u"item.right.gp", &Model::ItemGetRightGP);
  Int(u"summon.count", &Model::SummonGetCount);

  // Functions, 44.
  Func(u"app.GetStateNumber", &Model::GetStateNumber);
  // Keys are stored with their capitals and compared exactly, so a lookup has to spell
  // GetObjectiveId just like this. Functions sit in their own map, apart from the variables, so a
  // name could appear in both without a clash.
  Func(u"event.GetObjectiveId", &Model::GetObjectiveId);
  Func(u"event.GetObjectiveProgress", &Model::GetObjectiveProgress);
  Func(u"event.GetObjectiveGoal", &Model::GetObjectiveGoal);
  Func(u"loc.Leave", &Model::LeaveLocation);
  Func(u"loc.Pause", &Model::PauseLocation);
  Func(u"foe.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetFoeCount));
  Func(u"foe.buffs.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetFoeBuffCount));
  Func(u"foe.buffs.GetTime", &Model::GetFoeBuffTime);
  Func(u"foe.debuffs.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetFoeDebuffCount));
  Func(u"foe.debuffs.GetTime", &Model::GetFoeDebuffTime);
  Func(u"buffs.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetPlayerBuffCount));
  Func(u"buffs.GetTime", &Model::GetPlayerBuffTime);
  Func(u"debuffs.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetPlayerDebuffCount));
  Func(u"debuffs.GetTime", &Model::GetPlayerDebuffTime);
  Func(u"player.GetNextLegendName", &Model::GetNextLegendName);
  Func(u"player.ShowScaredFace", &Model::ShowPlayerScaredFace);
  Func(u"screen.FromWorldX", &Model::FromWorldToScreenX);
  Func(u"screen.FromWorldZ", &Model::FromWorldToScreenZ);
  Func(u"screen.ToWorldX", &Model::FromScreenToWorldX);
  Func(u"screen.ToWorldZ", &Model::FromScreenToWorldZ);
  Func(u"screen.Next", &Model::MoveCameraToNextScreen);
  Func(u"screen.Previous", &Model::MoveCameraToPreviousScreen);
  Func(u"screen.ResetOffset", &Model::ResetCameraScreenOffset);
  Func(u"draw.Clear", &Model::ClearScreen);
  Func(u"draw.Player", &Model::DrawHero);
  Func(u"draw.Bg", &Model::DrawBackground);
  Func(u"draw.Box", &Model::DrawBox);
  Func(u"draw.GetSymbol", &Model::DrawGetSymbol);
  Func(u"item.CanActivate", &Model::ItemCanActivate);
  Func(u"item.GetCooldown", &Model::ItemGetCooldown);
  Func(u"item.GetCount", &Model::ItemGetCount);
  Func(u"item.GetTreasureCount", &Model::ItemGetTreasureCount);
  Func(u"item.GetTreasureLimit", &Model::ItemGetTreasureLimit);
  // The public name and the method differ in word order here. Clients depend on the text in the
  // key, so renaming the method is harmless while changing the key breaks them.
  Func(u"item.GetLoadoutL", &Model::LoadoutGetLeft);
  Func(u"item.GetLoadoutR", &Model::LoadoutGetRight);
  Func(u"summon.GetId", &Model::SummonGetId);
  Func(u"summon.GetName", &Model::SummonGetName);
  Func(u"summon.GetVar", &Model::SummonGetVar);
  Func(u"summon.GetState", &Model::SummonGetState);
  Func(u"summon.GetTime", &Model::SummonGetTime);
  // The var.* entries capture machine, not the model, and do their own argument checks because no
  // model operation stands behind them.
  dictfunc_.emplace(u"var.get", [machine](Args& args, Ctx&) -> Value {
    // A missing machine or any argument count other than one gives an empty Value instead of an
    // exception. The size test must come before args[0] is read.
    if (!machine || args.size() != 1) return {};
    return machine->GetVariable(Runeweave::Types::DataTypes::TextOf(args[0]));
  });
  // Reports its outcome as text. For example, the arguments "hits" and 5 store 5 under hits, and
  // if the machine then knows hits the answer is cmd_done; with only "hits" the count is 1,
  // nothing is stored and the answer is cmd_err.
  dictfunc_.emplace(u"var.set", [machine](Args& args, Ctx&) -> Value {
    if (!machine || args.size() != 2) return Value(u"cmd_err");
    // Only the name is turned into text; the second argument goes to the machine as the Value it
    // is, keeping its type. The name is held in a local because the check after the write needs it
    // again.
    const std::u16string name = Runeweave::Types::DataTypes::TextOf(args[0]);
    machine->SetVariable(name, args[1]);
    // A program without a main scope keeps nothing: that is no success.
    return Value(machine->HasVariable(name) ? u"cmd_done" : u"cmd_err");
  });
  // Gives a truth value in every case. The tests run left to right, so a null machine or a wrong
  // argument count ends in false before the machine is used or args[0] is read.
  dictfunc_.emplace(u"var.has", [machine](Args& args, Ctx&) -> Value {
    return Value(machine && args.size() == 1 &&
                 machine->HasVariable(Runeweave::Types::DataTypes::TextOf(args[0])));
  });
}

}  // namespace glyphrun
