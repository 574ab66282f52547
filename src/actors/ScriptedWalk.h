// What the hero, foes and neutrals share of a script's SetDestination: the cell from the first
// two arguments, the callback and its argument array, and the call on arrival that takes and
// clears both before it runs (the callback may start the next walk).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "render/sprites/AsciiSprite.h"
#include "engine/Errors.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"
#include "script/expose/ScriptCallback.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/RuntimeException.h"
#include "script/types/RuneweaveObject.h"

namespace glyphrun::ScriptedWalk {

using Parameters = std::optional<std::vector<Runeweave::Value>>;

// x and z, which must be integers.
[[nodiscard]] inline std::pair<int32_t, int32_t> Cell(const Runeweave::ValueList& args) {
  return {ScriptArgs::Int(args, 0), ScriptArgs::Int(args, 1)};
}

// A foe's or neutral's third argument must be a function: an error of the call's statement.
[[nodiscard]] inline ScriptCallback FoeCallback(const Runeweave::ValueList& args,
                                                const Runeweave::InvocationContext& ctx) {
  if (!args[2].IsFunction()) {
    throw Runeweave::Runtime::RuntimeException(
        ctx, u"SetDestination expects parameter 2 to be a function but it received something else.",
        Runeweave::RuneweaveException::Level::Error);
  }
  return ScriptCallback(args[2], ctx);
}

// The fourth argument, when there is one, must be an array: its values are the callback's.
[[nodiscard]] inline Parameters CallbackParameters(const Runeweave::ValueList& args) {
  if (args.size() < 4) return std::nullopt;
  const Runeweave::RuneweaveObject* array = args[3].ObjectOrNull();
  if (!array || !array->IsArray() || !array->Elements())
    ScriptArgs::Fail(u"Invalid parameter list for SetDestination callback.");
  return *array->Elements();
}

// Takes and clears both fields, then calls the function with the values.
inline void Arrive(ScriptCallback& method, Parameters& parameters) {
  const ScriptCallback callback = std::exchange(method, {});
  const std::vector<Runeweave::Value> values = std::exchange(parameters, std::nullopt).value_or(std::vector<Runeweave::Value>{});
  callback.Call(values);
}

// A sprite slot set by a script: none empties it, a binding object gives the sprite behind it.
inline void SetSprite(engine::Handle<AsciiSprite>& slot, const Runeweave::Value& v) {
  if (v.IsNull()) {
    slot.reset();
    return;
  }
  RWScriptableObject* scriptable = RWScriptableObject::From(v);
  if (!scriptable) throw engine::InvalidCastError();
  slot = engine::Handle<AsciiSprite>(scriptable->GetComponent<AsciiSprite>());
}

// The walk of foes and neutrals (T: Enemy or Neutral), with the subscription of its handler.
template <class T>
void Drop(T& actor, engine::Subscription& arrival) {
  actor.OnDestinationReached.Unsubscribe(std::exchange(arrival, {}));
  actor.destinationReachedCallbackMethod = {};
  actor.destinationReachedCallbackParameters.reset();
}

// The arrival handler: the idle body, then the handler detaches itself and calls.
template <class T>
void Reached(T& actor, engine::Subscription& arrival) {
  if (actor.idleSprite) {
    actor.mySprite = actor.idleSprite;
    T::PlayAnimationIfAvailable(actor.mySprite.get());
  }
  actor.OnDestinationReached.Unsubscribe(std::exchange(arrival, {}));
  Arrive(actor.destinationReachedCallbackMethod, actor.destinationReachedCallbackParameters);
}

// SetDestination(x, z [, function [, array]]). The checks of the callback come after the walk
// has begun, so a rejected call keeps its cell, its walking body and the dropped callback.
template <class T>
void Start(T& actor, engine::Subscription& arrival, const Runeweave::ValueList& args,
           const Runeweave::InvocationContext& ctx) {
  const auto [x, z] = Cell(args);
  actor.destination = std::pair{x, z};
  actor.destinationReached = false;
  Drop(actor, arrival);
  if (actor.walkSprite) {
    actor.mySprite = actor.walkSprite;
    T::PlayAnimationIfAvailable(actor.mySprite.get());
  }
  if (args.size() < 3) return;
  actor.destinationReachedCallbackMethod = FoeCallback(args, ctx);
  actor.destinationReachedCallbackParameters = CallbackParameters(args);
  T* self = &actor;
  arrival = actor.OnDestinationReached.Subscribe(&actor, [self, &arrival](T*) { Reached(*self, arrival); });
}

}  // namespace glyphrun::ScriptedWalk
