// The line's members as scripts see them: its end points, read and written as numbers.
#include "engine/Handle.h"
#include "render/sprites/AsciiLineSprite.h"
#include "script/types/DataTypes.h"
#include "script/types/RuneweaveObject.h"

namespace glyphrun {

namespace {

using Runeweave::Value;

// The script object may outlive the sprite; the handle then throws on use.
void Bind(Runeweave::RuneweaveObject& target, const char16_t* name, engine::Handle<AsciiLineSprite> line,
          float engine::Vector2::*axis, bool atEnd) {
  target.DeclareGetter(name, [line, axis, atEnd]() -> Value {
    const AsciiLineSprite& s = *line;
    const engine::Vector2& point = atEnd ? s.end : s.start;
    return Value(point.*axis);
  });
  target.DeclareSetter(name, [line, axis, atEnd](const Value& v) {
    const float f = Runeweave::Types::DataTypes::ToFloat(v);
    AsciiLineSprite& s = *line;
    engine::Vector2& point = atEnd ? s.end : s.start;
    point.*axis = f;
  });
}

}  // namespace

void AsciiLineSprite::BindScriptMembers(Runeweave::RuneweaveObject& target) {
  const engine::Handle<AsciiLineSprite> line(this);
  Bind(target, u"startX", line, &engine::Vector2::x, false);
  Bind(target, u"startY", line, &engine::Vector2::y, false);
  Bind(target, u"endX", line, &engine::Vector2::x, true);
  Bind(target, u"endY", line, &engine::Vector2::y, true);
}

}  // namespace glyphrun
