// The line's members as scripts see them: its end points, read and written as numbers.
#include "engine/Handle.h"
#include "render/sprites/AsciiLineSprite.h"
#include "script/types/DataTypes.h"

namespace glyphrun {

namespace {

using Runeweave::Value;

// A member may outlive the sprite; the handle then throws on use.
void Add(RuneweaveMembers& members, const char16_t* name, engine::Handle<AsciiLineSprite> line,
         float engine::Vector2::*axis, bool atEnd) {
  members.getters.push_back({name, [line, axis, atEnd]() -> Value {
                               const AsciiLineSprite& s = *line;
                               const engine::Vector2& point = atEnd ? s.end : s.start;
                               return Value(point.*axis);
                             }});
  members.setters.push_back({name, [line, axis, atEnd](const Value& v) {
                               const float f = Runeweave::Types::DataTypes::ToFloat(v);
                               AsciiLineSprite& s = *line;
                               engine::Vector2& point = atEnd ? s.end : s.start;
                               point.*axis = f;
                             }});
}

}  // namespace

void AsciiLineSprite::CollectRuneweaveMembers(RuneweaveMembers& members) {
  AsciiSprite::CollectRuneweaveMembers(members);
  const engine::Handle<AsciiLineSprite> line(this);
  Add(members, u"startX", line, &engine::Vector2::x, false);
  Add(members, u"startY", line, &engine::Vector2::y, false);
  Add(members, u"endX", line, &engine::Vector2::x, true);
  Add(members, u"endY", line, &engine::Vector2::y, true);
}

}  // namespace glyphrun
