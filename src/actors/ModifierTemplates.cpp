// The objects of modifier templates.
#include "actors/ModifierTemplates.h"

#include "actors/ActorRun.h"
#include "actors/DebuffStatMod.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"

namespace glyphrun::ModifierTemplates {

namespace {

// Builds a modifier object from a template and returns the wanted component, or null. The public
// functions differ only in the type they ask for, how they get the template and what they report.
// A null template or a failed instantiation is passed back silently here, while a template of the
// wrong kind is logged.
template <class T>
T* Make(const engine::Template* prefab, std::string_view name, const engine::Object* context,
        const char* kind) {
  if (!prefab) return nullptr;
  engine::GameObject* obj = engine::Templates::Instantiate(*prefab);
  if (!obj) return nullptr;
  T* modifier = obj->GetComponent<T>();
  if (!modifier) {
    Utils::LogError(
        u"The template " + engine::Utf8ToUtf16(name) + u" holds no " + engine::Utf8ToUtf16(kind) + u".",
        context);
    // The object was already created, so it is destroyed here; the caller gets only null and would
    // have no way to reach it.
    engine::World::Get().Destroy(obj);
  }
  return modifier;
}

}  // namespace

StatModifier* Instantiate(const engine::Template* prefab, std::string_view name,
                          const engine::Object* context) {
  return Make<StatModifier>(prefab, name, context, "stat modifier");
}

StatModifier* Instantiate(std::string_view path, const engine::Object* context) {
  // An empty path counts as no modifier wanted and gives null without a load or an error.
  if (path.empty()) return nullptr;
  // The path doubles as the name shown in the error message.
  return Instantiate(Utils::LoadPrefab(path), path, context);
}

DebuffStatMod* InstantiateDebuff(const engine::Template* prefab, std::string_view name,
                                 const engine::Object* context) {
  return Make<DebuffStatMod>(prefab, name, context, "DebuffStatMod");
}

// Unlike the others it reports every failure, an empty path included, and names the ability that
// asked. A template without the debuff is therefore logged twice, first by Make and then here.
// Callers still have to check for null.
DebuffStatMod* InstantiateSuperAbilityDebuff(const std::string& path, const engine::Component& owner) {
  const engine::Template* prefab = path.empty() ? nullptr : Utils::LoadPrefab(path);
  DebuffStatMod* buff = prefab ? InstantiateDebuff(prefab, path, &owner) : nullptr;
  if (!buff) {
    Utils::LogError(u"Could not instantiate debuff " + engine::Utf8ToUtf16(path) + u" for super ability " +
                        ActorRun::ObjectText(owner),
                    &owner);
  }
  return buff;
}

}  // namespace glyphrun::ModifierTemplates
