// What scripts do with a foe: walk it to a cell with a callback on arrival, set its hostility
// and state, its pace and its walking sprite.
#include <string>

#include "actors/Enemy.h"
#include "actors/ScriptedWalk.h"
#include "foundation/core/EnumNames.h"
#include "render/sprites/AsciiSprite.h"
#include "script/expose/ScriptArgs.h"
#include "script/expose/RWScriptableObject.h"
#include "script/expose/UiValues.h"
#include "script/types/DataTypes.h"

namespace glyphrun {

using Runeweave::InvocationContext;
using Runeweave::Value;
using Runeweave::ValueList;

void Enemy::DropScriptCallback() {
  ScriptedWalk::Drop(*this, scriptArrival_);
}

Value Enemy::SetDestinationFn(ValueList& args, InvocationContext& ctx) {
  ScriptedWalk::Start(*this, scriptArrival_, args, ctx);
  return Value();
}

Value Enemy::ClearDestinationFn(ValueList& /*args*/, InvocationContext& /*ctx*/) {
  destination.reset();
  DropScriptCallback();
  return Value();
}

Value Enemy::SetHostile(ValueList& args, InvocationContext& /*ctx*/) {
  hostile = UiValues::Bool(ScriptArgs::At(args, 0));
  return Value();
}

// A name in exact case, or the number of a state; anything else leaves the foe as it is.
Value Enemy::SetStateFn(ValueList& args, InvocationContext& /*ctx*/) {
  const Value& given = ScriptArgs::At(args, 0);
  std::optional<State> state = given.IsString() ? TryEnumFromName<State>(given.AsString()) : std::nullopt;
  if (state && EnumToName(*state) == ToText(static_cast<int32_t>(*state))) state.reset();
  if (!state) {
    ScriptArgs::Fail(u"\"" + std::u16string(Runeweave::Types::DataTypes::ToString(given).AsString()) +
                     u"\" is not a valid enemy state.");
  }
  SetState(*state);
  return Value();
}

Value Enemy::GetTicsPerMove() {
  return Value(ticsPerMove);
}
void Enemy::SetTicsPerMove(const Value& v) {
  ticsPerMove = UiValues::Int(v);
}

// Nothing for a foe without a walking sprite.
Value Enemy::GetWalkSprite() {
  AsciiSprite* sprite = walkSprite.get();
  return sprite ? sprite->rwObject() : Value();
}
void Enemy::SetWalkSprite(const Value& v) {
  ScriptedWalk::SetSprite(walkSprite, v);
}

void Enemy::CollectRuneweaveMembers(RuneweaveMembers& m) {
  Character::CollectRuneweaveMembers(m);
  m.AddFunction(u"SetDestination", this, &Enemy::SetDestinationFn);
  m.AddFunction(u"ClearDestination", this, &Enemy::ClearDestinationFn);
  m.AddFunction(u"SetHostile", this, &Enemy::SetHostile);
  m.AddFunction(u"SetState", this, &Enemy::SetStateFn);
  m.AddGetter(u"ticsPerMove", this, &Enemy::GetTicsPerMove);
  m.AddGetter(u"walkSprite", this, &Enemy::GetWalkSprite);
  m.AddSetter(u"ticsPerMove", this, &Enemy::SetTicsPerMove);
  m.AddSetter(u"walkSprite", this, &Enemy::SetWalkSprite);
}

}  // namespace glyphrun
