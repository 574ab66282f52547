// Template field readers the effects share: vectors as "[x,y,z]", colours as HTML colour
// texts, and the optional placement of an effect's own object.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {
class TemplateFields;
class Transform;
}  // namespace engine

namespace glyphrun::EffectFields {

// Missing components keep the fallback's; a malformed value logs an error and keeps it all.
[[nodiscard]] engine::Vector3 Vector(const engine::TemplateFields& f, std::string_view key,
                                     engine::Vector3 fallback);
[[nodiscard]] engine::Color Color(const engine::TemplateFields& f, std::string_view key,
                                  engine::Color fallback);
// An array of colours; malformed entries are logged and left out.
[[nodiscard]] std::vector<engine::Color> Colors(const engine::TemplateFields& f, std::string_view key,
                                                std::vector<engine::Color> fallback);
// An enumeration value by member name or number; names[i] is the member of value i. Other
// texts log an error and give the fallback.
[[nodiscard]] int Choice(const engine::TemplateFields& f, std::string_view key,
                         std::initializer_list<std::u16string_view> names, int fallback);
// "position" and "scale" set on the template place the object (templates carry no transform).
void Placement(const engine::TemplateFields& f, engine::Transform& t);

}  // namespace glyphrun::EffectFields
