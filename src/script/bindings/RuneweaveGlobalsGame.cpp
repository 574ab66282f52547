// The game bindings: 116 variables and 68 functions registered in a fixed order. Model getters
// call one operation of the game model on every read; model functions are the model's own
// handlers; direct getters read the game or the clock without the model. Nothing is copied at
// registration, and a read allocates nothing but the text it answers (an unchanged text is
// handed out again).
#include <memory>

#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "engine/Clock.h"
#include "engine/Errors.h"
#include "engine/Random.h"
#include "foundation/DateWrapper.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "script/bindings/ARuneweaveGameModel.h"
#include "script/bindings/RuneweaveGlobals.h"
#include "script/runtime/Machine.h"
#include "script/types/RuneweaveBigNumber.h"
#include "services/leaderboards/screens/LatestRunController.h"

namespace glyphrun {

using Runeweave::Machine;
using Runeweave::MakeRef;
using Runeweave::Ref;
using Runeweave::StringValue;
using Runeweave::Value;

namespace {

using Model = ARuneweaveGameModel;
using ModelPtr = std::shared_ptr<ARuneweaveGameModel>;
using Args = Runeweave::ValueList;
using Ctx = Runeweave::InvocationContext;

// The same text as last time is handed out as the same value.
class TextValue {
 public:
  // The text arrives by value, so it can be moved into a new StringValue when it differs. The null
  // test must stay first: before the first read there is no last_ to look into. Reading "bow",
  // "bow", "axe" makes two values in all, since the second read returns the first one again.
  Value operator()(std::u16string text) {
    if (!last_ || last_->text != text) last_ = MakeRef<StringValue>(std::move(text));
    return Value(last_);
  }

 private:
  // Each registered name has its own copy of this cache, so it holds at most one text per name.
  // Sharing the value works only while nothing changes a StringValue's text after it has been
  // handed out, because scripts may still hold the earlier answer.
  Ref<StringValue> last_;
};

// The registrations of one machine against one model.
class Registrar {
 public:
  // The registrar lives only as long as the registration call. The getters it makes must therefore
  // capture what they need by value; one that captured `this` would dangle as soon as
  // RegisterGameModel returned.
  Registrar(Machine& machine, ModelPtr model) : machine_(machine), model_(std::move(model)) {}

  // The getter holds its own shared pointer to the model and the address of one member function.
  // The stored getter thus keeps the model alive by itself, and the operation runs again on each
  // read, so a script sees the present number and not the one at registration.
  void Int(std::u16string_view name, int32_t (Model::*op)()) {
    machine_.RegisterVariable(name, [m = model_, op] { return Value(((*m).*op)()); });
  }
  // Separate from Int so that the model's bool reaches Value as a bool. Handlers such as
  // time.FormatCasual test for the bool kind, and an int in its place would not pass.
  void Bool(std::u16string_view name, bool (Model::*op)()) {
    machine_.RegisterVariable(name, [m = model_, op] { return Value(((*m).*op)()); });
  }
  // The lambda is mutable because reading updates the TextValue it carries. The model is still
  // asked every time; the cache saves the allocation of the script value, not the call.
  void Text(std::u16string_view name, std::u16string (Model::*op)()) {
    machine_.RegisterVariable(name,
                              [m = model_, op, text = TextValue()]() mutable { return text(((*m).*op)()); });
  }
  // Null when the model has nothing.
  void OptionalText(std::u16string_view name, std::optional<std::u16string> (Model::*op)()) {
    // An empty optional becomes the null value and leaves the cache as it was. If the model
    // answers "a", then nothing, then "a" again, the third read returns the same value as the
    // first. An empty string is not the same as nothing here: it goes through the cache and comes
    // out as text.
    machine_.RegisterVariable(name, [m = model_, op, text = TextValue()]() mutable {
      std::optional<std::u16string> answer = ((*m).*op)();
      return answer ? text(std::move(*answer)) : Value();
    });
  }
  // The argument list and context go through untouched, so checking the number and kinds of
  // arguments is up to each model operation. Both are passed by reference and belong to the
  // caller.
  void Function(std::u16string_view name, Value (Model::*op)(Args&, Ctx&)) {
    machine_.RegisterFunction(name, [m = model_, op](Args& args, Ctx& ctx) { return ((*m).*op)(args, ctx); });
  }
  // For reads that do not go through the model. The getter must bring its own state, as the one
  // for te.language does with its text cache, or reach a singleton or clock when it is called.
  void Direct(std::u16string_view name, Runeweave::RuneweaveObject::Getter getter) {
    machine_.RegisterVariable(name, std::move(getter));
  }
  // Takes a plain function pointer, so the static handlers of RuneweaveGlobals fit without a
  // wrapper. They capture nothing, and they get at game state through singletons and static calls.
  void Library(std::u16string_view name, Value (*handler)(Args&, Ctx&)) {
    machine_.RegisterFunction(name, handler);
  }

 private:
  // Used only while registering. It is not captured by any getter or function, so what the machine
  // stores does not point back to the machine through this class.
  Machine& machine_;
  ModelPtr model_;
};

// The hero's auto-play controller of the running game; the platform's null error without one.
HeroAI& HeroAi() {
  // The whole chain from singleton to controller is walked on every call, so a hero replaced
  // between two reads is picked up without registering again. Use the returned reference at once
  // and do not keep it, since the hero and its controller can be gone by the next read.
  GameStates* states = engine::CheckedCast<GameStates>(GameStates::Singleton());
  Hero* hero = engine::CheckedCast<Hero>(states->hero.get());
  return *engine::CheckedCast<HeroAI>(hero->AI());
}

Value MillisecondsBigNumber() {
  constexpr int64_t EPOCH_TICKS = 621355968000000000;  // 1970-01-01 00:00 UTC
  // Clock ticks are 100 nanoseconds long, so 10,000 of them make a millisecond. One second after
  // the epoch the difference is 10,000,000 ticks and the result is 1000. The division drops any
  // part of a millisecond. The count is far beyond the int range, which is why scripts get a big
  // number.
  const int64_t ticks = engine::Clock::Get().UtcNow().Ticks();
  return Value(MakeRef<Runeweave::RuneweaveBigNumber>(static_cast<int64_t>((ticks - EPOCH_TICKS) / 10000)));
}

}  // namespace

// Each row ties a script name to a source, and the helper is chosen by the shape of that source:
// Int, Bool, Text and OptionalText for model operations without arguments, Function for those that
// take a script's arguments, Direct and Library for code outside the model. A name must be new to
// the machine, because a duplicate throws partway and leaves the rows before it registered.
void RuneweaveGlobals::RegisterGameModel(Machine& machine, const ModelPtr& gameModel) {
  Registrar r(machine, gameModel);

  // Application, encounter, event and location.
  r.Int(u"app.state", &Model::GetApplicationState);
  r.Function(u"app.GetStateNumber", &Model::GetStateNumber);
  r.Bool(u"encounter.isElite", &Model::IsEliteEncounter);
  r.Text(u"encounter.eliteMod", &Model::GetEliteModifierId);
  // Registered as optional, so a script gets null when the model has no event id and can tell that
  // from an empty text. The two `oldest` names for buffs and debuffs work the same way.
  r.OptionalText(u"event.id", &Model::GetEventId);
  r.Function(u"event.GetObjectiveId", &Model::GetObjectiveId);
  r.Function(u"event.GetObjectiveProgress", &Model::GetObjectiveProgress);
  r.Function(u"event.GetObjectiveGoal", &Model::GetObjectiveGoal);
  r.Function(u"event.GetObjectiveDescription", &Model::GetObjectiveDescription);
  r.Text(u"loc", &Model::GetCurrentLocation);
  r.Text(u"loc.id", &Model::GetCurrentLocationID);
  r.Text(u"loc.name", &Model::GetCurrentLocationName);
  r.Int(u"loc.stars", &Model::GetCurrentLocationStars);
  r.Bool(u"loc.begin", &Model::IsStartEvent);
  r.Bool(u"loc.loop", &Model::IsLoopEvent);
  r.Function(u"loc.Leave", &Model::LeaveLocation);
  r.Function(u"loc.Pause", &Model::PauseLocation);
  r.Function(u"faire.NewScore", &Model::FaireNewScore);
  r.Int(u"loc.bestTime", &Model::GetCurrentLocationBestTime);
  r.Int(u"loc.averageTime", &Model::GetCurrentLocationAverageTime);
  r.Bool(u"loc.isQuest", &Model::IsCurrentLocationCustomQuest);
  r.Text(u"loc.nextGoalId", &Model::GetNextLocationGoalId);
  r.Text(u"loc.nextGoalName", &Model::GetNextLocationGoalName);
  r.Int(u"loc.nextGoalStars", &Model::GetNextLocationGoalStars);
  // Computed by the run screen's own controller on every read, without the model, so a different
  // model does not change this answer.
  r.Direct(u"loc.gp", [] { return Value(LatestRunController::CalculateRunGearPower()); });
  r.Bool(u"loc.twoWay", &Model::GetLocationIsTwoWay);

  // Foes, pickups and harvest spots.
  r.Text(u"foe", &Model::GetFoe);
  r.Text(u"foe.id", &Model::GetFoeId);
  r.Text(u"foe.name", &Model::GetFoeName);
  r.Int(u"foe.damage", &Model::GetFoeDamage);
  r.Int(u"foe.distance", &Model::GetFoeDistance);
  r.Int(u"foe.z", &Model::GetFoeZ);
  // The model has two overloads under this name. The cast spells out the one without arguments for
  // the variable, and the next row picks the one that takes script arguments for the function. The
  // buff and debuff counts of foe and player are paired in the same way.
  r.Int(u"foe.count", static_cast<int32_t (Model::*)()>(&Model::GetFoeCount));
  r.Function(u"foe.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetFoeCount));
  r.Int(u"foe.hp", &Model::GetFoeHitpoints);
  r.Int(u"foe.maxhp", &Model::GetFoeMaxHitpoints);
  r.Int(u"foe.armor", &Model::GetFoeArmor);
  r.Int(u"foe.maxarmor", &Model::GetFoeMaxArmor);
  r.Int(u"foe.buffs.count", static_cast<int32_t (Model::*)()>(&Model::GetFoeBuffCount));
  r.Text(u"foe.buffs.string", &Model::GetFoeBuffString);
  r.Function(u"foe.buffs.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetFoeBuffCount));
  r.Function(u"foe.buffs.GetTime", &Model::GetFoeBuffTime);
  r.Int(u"foe.debuffs.count", static_cast<int32_t (Model::*)()>(&Model::GetFoeDebuffCount));
  r.Text(u"foe.debuffs.string", &Model::GetFoeDebuffString);
  r.Function(u"foe.debuffs.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetFoeDebuffCount));
  r.Function(u"foe.debuffs.GetTime", &Model::GetFoeDebuffTime);
  r.Int(u"foe.state", &Model::GetFoeState);
  r.Int(u"foe.time", &Model::GetFoeStateTime);
  r.Int(u"foe.level", &Model::GetFoeLevel);
  r.Text(u"pickup", &Model::GetPickup);
  r.Int(u"pickup.distance", &Model::GetPickupDistance);
  r.Int(u"pickup.z", &Model::GetPickupZ);
  r.Text(u"harvest", &Model::GetHarvest);
  r.Int(u"harvest.distance", &Model::GetHarvestDistance);
  r.Int(u"harvest.z", &Model::GetHarvestZ);

  // Time and the clocks.
  r.Int(u"time", &Model::GetTime);
  r.Int(u"totaltime", &Model::GetTotalTime);
  // The name stays registered so that an old script is told what to use instead. The error comes
  // when the variable is read, not at registration. The return type is written out because a body
  // that only throws would otherwise be deduced as void and not fit a getter.
  r.Direct(u"time.ms", []() -> Value {
    throw Runeweave::RuneweaveRuntimeException(u"time.ms is deprecated, use time.msbn instead");
  });
  r.Direct(u"time.msbn", MillisecondsBigNumber);
  // Each field reads the clock for itself. A script that reads the hour just before 11:00 and the
  // minute just after gets 10 and 0, so the fields are not one snapshot.
  r.Direct(u"time.year", [] { return Value(DateWrapper::Now().Year()); });
  r.Direct(u"time.month", [] { return Value(DateWrapper::Now().Month()); });
  r.Direct(u"time.day", [] { return Value(DateWrapper::Now().Day()); });
  r.Direct(u"time.hour", [] { return Value(DateWrapper::Now().Hour()); });
  r.Direct(u"time.minute", [] { return Value(DateWrapper::Now().Minute()); });
  r.Direct(u"time.second", [] { return Value(DateWrapper::Now().Second()); });
  // The same six fields from the UTC clock, again with one clock read per field.
  r.Direct(u"utc.year", [] { return Value(DateWrapper::UtcNow().Year()); });
  r.Direct(u"utc.month", [] { return Value(DateWrapper::UtcNow().Month()); });
  r.Direct(u"utc.day", [] { return Value(DateWrapper::UtcNow().Day()); });
  r.Direct(u"utc.hour", [] { return Value(DateWrapper::UtcNow().Hour()); });
  r.Direct(u"utc.minute", [] { return Value(DateWrapper::UtcNow().Minute()); });
  r.Direct(u"utc.second", [] { return Value(DateWrapper::UtcNow().Second()); });
  r.Library(u"time.FormatCasual", Time_FormatCasual);
  r.Library(u"time.FormatDigital", Time_FormatDigital);

  // The hero's state.
  r.Int(u"hp", &Model::GetHitpoints);
  r.Int(u"maxhp", &Model::GetMaxHitpoints);
  r.Int(u"armor", &Model::GetArmor);
  // The fraction goes through Int, so scripts receive a whole number here and not a float between
  // 0 and 1.
  r.Int(u"armor.f", &Model::GetArmorFraction);
  r.Int(u"maxarmor", &Model::GetMaxArmor);
  r.Int(u"pos.x", &Model::GetPosX);
  r.Int(u"pos.y", &Model::GetPosY);
  r.Int(u"pos.z", &Model::GetPosZ);
  r.Int(u"buffs.count", static_cast<int32_t (Model::*)()>(&Model::GetPlayerBuffCount));
  r.Text(u"buffs.string", &Model::GetPlayerBuffString);
  r.OptionalText(u"buffs.oldest", &Model::GetPlayerOldestBuff);
  r.Function(u"buffs.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetPlayerBuffCount));
  r.Function(u"buffs.GetTime", &Model::GetPlayerBuffTime);
  r.Int(u"debuffs.count", static_cast<int32_t (Model::*)()>(&Model::GetPlayerDebuffCount));
  r.Text(u"debuffs.string", &Model::GetPlayerDebuffString);
  r.OptionalText(u"debuffs.oldest", &Model::GetPlayerOldestDebuff);
  r.Function(u"debuffs.GetCount", static_cast<Value (Model::*)(Args&, Ctx&)>(&Model::GetPlayerDebuffCount));
  r.Function(u"debuffs.GetTime", &Model::GetPlayerDebuffTime);
  r.Text(u"face", &Model::GetFacialExpression);
  r.Bool(u"ai.enabled", &Model::IsAiEnabled);
  r.Bool(u"ai.paused", &Model::IsAiPaused);
  r.Bool(u"ai.idle", &Model::IsAiIdle);
  r.Bool(u"ai.walking", &Model::IsAiWalking);
  r.Bool(u"bighead", &Model::IsBigHead);

  // Resources and the player.
  r.Int(u"res.stone", &Model::GetResourceStone);
  r.Int(u"res.wood", &Model::GetResourceWood);
  r.Int(u"res.tar", &Model::GetResourceTar);
  r.Int(u"res.ki", &Model::GetResourceKi);
  r.Int(u"res.bronze", &Model::GetResourceBronze);
  r.Int(u"res.crystals", &Model::GetKiCrystalCount);
  r.Int(u"player.direction", &Model::GetPlayerDirection);
  r.Function(u"player.SetDirection", &Model::SetPlayerDirection);
  r.Int(u"player.framesPerMove", &Model::GetPlayerFramesPerMove);
  // These four go straight to the hero's controller through HeroAi, so they need a running game
  // with a hero, whichever model was registered. The first two call methods; the two moveAdd names
  // read the step accumulators as they stand at that moment.
  r.Direct(u"player.moveX", [] { return Value(HeroAi().movesPerSecondX()); });
  r.Direct(u"player.moveZ", [] { return Value(HeroAi().movesPerSecondZ()); });
  r.Direct(u"player.moveAddX", [] { return Value(HeroAi().moveStepAccumulatorX); });
  r.Direct(u"player.moveAddZ", [] { return Value(HeroAi().moveStepAccumulatorZ); });
  r.Text(u"player.name", &Model::GetPlayerName);
  r.Function(u"player.GetNextLegendName", &Model::GetNextLegendName);
  r.Function(u"player.ShowScaredFace", &Model::ShowPlayerScaredFace);
  r.Int(u"totalgp", &Model::GetTotalGearPoints);

  // Keys.
  r.Text(u"key", &Model::GetKeyInput);
  r.Library(u"key.Bind", Key_Bind);
  r.Library(u"key.GetKeyAct", Key_GetKeyAction);
  r.Library(u"key.GetActKey", Key_GetActionKey);
  // Shares its handler with key.GetActKey, so both names give the first key of an action;
  // key.GetActKey2 gives the second.
  r.Library(u"key.GetActKey1", Key_GetActionKey);
  r.Library(u"key.GetActKey2", Key_GetActionKey2);
  r.Library(u"key.GetActLabel", Key_GetActionLabel);
  r.Library(u"key.ResetBinds", Key_ResetBindings);

  // Screen.
  r.Int(u"screen.i", &Model::GetScreenIndex);
  r.Int(u"screen.x", &Model::GetScreenPosX);
  r.Int(u"screen.w", &Model::GetScreenWidth);
  r.Int(u"screen.h", &Model::GetScreenHeight);
  r.Function(u"screen.FromWorldX", &Model::FromWorldToScreenX);
  r.Function(u"screen.FromWorldZ", &Model::FromWorldToScreenZ);
  r.Function(u"screen.ToWorldX", &Model::FromScreenToWorldX);
  r.Function(u"screen.ToWorldZ", &Model::FromScreenToWorldZ);
  r.Function(u"screen.Next", &Model::MoveCameraToNextScreen);
  r.Function(u"screen.Previous", &Model::MoveCameraToPreviousScreen);
  r.Function(u"screen.ResetOffset", &Model::ResetCameraScreenOffset);

  // Random numbers.
  r.Int(u"rng", &Model::GetRandom);
  // Drawn from the engine's shared generator on each read, while `rng` asks the model. A script
  // that needs the same number twice has to store it first.
  r.Direct(u"rngf", [] { return Value(engine::EngineRandom::Shared().value()); });

  // Text.
  r.Direct(u"te.language", [text = TextValue()]() mutable { return text(Te::id); });
  r.Library(u"te.xt", Text_Localization);
  r.Library(u"te.GetTID", Text_GetTID);
  r.Library(u"te.ToEnglish", Text_ToEnglish);

  // Drawing.
  r.Function(u"draw.Clear", &Model::ClearScreen);
  r.Function(u"draw.Player", &Model::DrawHero);
  r.Function(u"draw.Bg", &Model::DrawBackground);
  r.Function(u"draw.Box", &Model::DrawBox);
  r.Function(u"draw.GetSymbol", &Model::DrawGetSymbol);

  // Input.
  r.Int(u"input.x", &Model::GetCursorX);
  r.Int(u"input.y", &Model::GetCursorY);

  // Storage.
  r.Function(u"storage.Get", &Model::StorageGet);
  r.Function(u"storage.Set", &Model::StorageSet);
  r.Function(u"storage.Has", &Model::StorageExists);
  r.Function(u"storage.Delete", &Model::StorageDelete);
  r.Function(u"storage.Incr", &Model::StorageIncr);
  r.Function(u"storage.Keys", &Model::StorageKeys);

  // Items.
  r.Function(u"item.CanActivate", &Model::ItemCanActivate);
  r.Function(u"item.GetCooldown", &Model::ItemGetCooldown);
  r.Function(u"item.GetCount", &Model::ItemGetCount);
  r.Function(u"item.GetTreasureCount", &Model::ItemGetTreasureCount);
  r.Function(u"item.GetTreasureLimit", &Model::ItemGetTreasureLimit);
  r.Text(u"item.potion", &Model::ItemGetPotion);
  r.Text(u"item.left", &Model::ItemGetLeft);
  r.Text(u"item.right", &Model::ItemGetRight);
  r.Text(u"item.left.id", &Model::ItemGetLeftId);
  r.Text(u"item.right.id", &Model::ItemGetRightId);
  r.Int(u"item.left.state", &Model::ItemGetLeftState);
  r.Int(u"item.right.state", &Model::ItemGetRightState);
  r.Int(u"item.left.time", &Model::ItemGetLeftTime);
  r.Int(u"item.right.time", &Model::ItemGetRightTime);
  r.Int(u"item.left.gp", &Model::ItemGetLeftGP);
  r.Int(u"item.right.gp", &Model::ItemGetRightGP);
  r.Function(u"item.GetLoadoutL", &Model::LoadoutGetLeft);
  r.Function(u"item.GetLoadoutR", &Model::LoadoutGetRight);

  // Summons.
  r.Int(u"summon.count", &Model::SummonGetCount);
  r.Function(u"summon.GetId", &Model::SummonGetId);
  r.Function(u"summon.GetName", &Model::SummonGetName);
  r.Function(u"summon.GetVar", &Model::SummonGetVar);
  r.Function(u"summon.GetState", &Model::SummonGetState);
  r.Function(u"summon.GetTime", &Model::SummonGetTime);

  // Music and ambience.
  r.Direct(u"music", Music_GetCurrent);
  r.Library(u"music.Play", Music_Play);
  r.Library(u"music.Stop", Music_Stop);
  r.Direct(u"ambient", Ambient_GetCurrent);
  r.Library(u"ambient.Add", Ambient_Add);
  r.Library(u"ambient.Stop", Ambient_Stop);

  // Damage records and the retired bridge call.
  r.Library(u"damage.New", Damage_New);
  r.Library(u"sys.RodeDevuvor", Sys_RodeDevuvor);

  // The command words come last, after all the game names. Should one of them repeat a name from
  // above, it is the command's registration that throws, and the game binding stays in place.
  RegisterCommands(machine);
}

}  // namespace glyphrun
