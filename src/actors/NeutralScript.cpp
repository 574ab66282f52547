// What scripts do with a neutral character: walk it to a cell with a callback on arrival, its
// pace, and the sprites it shows while walking and after arriving.
#include "actors/Neutral.h"
#include "actors/ScriptedWalk.h"
#include "render/sprites/AsciiSprite.h"
#include "script/expose/RWScriptableObject.h"
#include "script/expose/UiValues.h"

namespace glyphrun {

using Runeweave::InvocationContext;
using Runeweave::Value;
using Runeweave::ValueList;

namespace {

// The sprite's binding object when it has one; none is added here.
Value SpriteBinding(const engine::Handle<AsciiSprite>& sprite) {
  const AsciiSprite* s = sprite.get();
  const auto* scriptable = s ? s->GetComponent<RWScriptableObject>() : nullptr;
  return scriptable ? Value(scriptable->Target()) : Value();
}

}  // namespace

void Neutral::DropScriptCallback() {
  ScriptedWalk::Drop(*this, scriptArrival_);
}

Value Neutral::SetDestinationFn(ValueList& args, InvocationContext& ctx) {
  ScriptedWalk::Start(*this, scriptArrival_, args, ctx);
  return Value();
}

Value Neutral::ClearDestinationFn(ValueList& /*args*/, InvocationContext& /*ctx*/) {
  destination.reset();
  DropScriptCallback();
  return Value();
}

Value Neutral::GetTicsPerMove() {
  return Value(ticsPerMove);
}
void Neutral::SetTicsPerMove(const Value& v) {
  ticsPerMove = UiValues::Int(v);
}
Value Neutral::GetWalkSprite() {
  return SpriteBinding(walkSprite);
}
void Neutral::SetWalkSprite(const Value& v) {
  ScriptedWalk::SetSprite(walkSprite, v);
}
Value Neutral::GetIdleSprite() {
  return SpriteBinding(idleSprite);
}
void Neutral::SetIdleSprite(const Value& v) {
  ScriptedWalk::SetSprite(idleSprite, v);
}

void Neutral::CollectRuneweaveMembers(RuneweaveMembers& m) {
  Character::CollectRuneweaveMembers(m);
  m.AddFunction(u"SetDestination", this, &Neutral::SetDestinationFn);
  m.AddFunction(u"ClearDestination", this, &Neutral::ClearDestinationFn);
  m.AddGetter(u"ticsPerMove", this, &Neutral::GetTicsPerMove);
  m.AddGetter(u"walkSprite", this, &Neutral::GetWalkSprite);
  m.AddGetter(u"idleSprite", this, &Neutral::GetIdleSprite);
  m.AddSetter(u"ticsPerMove", this, &Neutral::SetTicsPerMove);
  m.AddSetter(u"walkSprite", this, &Neutral::SetWalkSprite);
  m.AddSetter(u"idleSprite", this, &Neutral::SetIdleSprite);
}

}  // namespace glyphrun
