// Making stat modifiers from their templates: the object of the template and its modifier.
// A template that holds no modifier of the asked kind is logged and its object destroyed.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
class Object;
struct Template;
}  // namespace engine

namespace glyphrun {

class StatModifier;
class DebuffStatMod;

namespace ModifierTemplates {

// null without a template.
[[nodiscard]] StatModifier* Instantiate(const engine::Template* prefab, std::string_view name,
                                        const engine::Object* context);
// Loads the path first (a missing template is logged by the loader).
[[nodiscard]] StatModifier* Instantiate(std::string_view path, const engine::Object* context);
[[nodiscard]] DebuffStatMod* InstantiateDebuff(const engine::Template* prefab, std::string_view name,
                                               const engine::Object* context);
// Loads the path and makes it a debuff of `owner`'s super ability; none, logged, when it does not.
[[nodiscard]] DebuffStatMod* InstantiateSuperAbilityDebuff(const std::string& path, const engine::Component& owner);

}  // namespace ModifierTemplates
}  // namespace glyphrun
