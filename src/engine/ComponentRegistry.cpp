// The component factory table.
#include "engine/ComponentRegistry.h"

#include <map>

#include "engine/Component.h"

namespace engine {

namespace {
// std::map keeps its keys at stable addresses; components point at their type's name.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
  static auto* table = new std::map<std::string, ComponentRegistry::Factory, std::less<>>;
  return *table;
}
// The first name a C++ type was registered under.
std::map<std::type_index, std::string>& TypeNames() {
  static auto* names = new std::map<std::type_index, std::string>;
  return *names;
}
}  // namespace

void ComponentRegistry::RecordType(const std::type_info& type, const std::string& typeName) {
  // emplace keeps an existing entry, so a type registered as "A" and later as "B" is still
  // recorded as "A".
  TypeNames().emplace(std::type_index(type), typeName);
}

std::string_view ComponentRegistry::NameOf(const Component& component) {
  if (component.registeredType_) return component.registeredType_;
  // typeid on the reference gives the dynamic type, so an unregistered subclass yields an empty
  // name, not that of its registered base.
  const auto it = TypeNames().find(std::type_index(typeid(component)));
  return it == TypeNames().end() ? std::string_view() : std::string_view(it->second);
}

void ComponentRegistry::RegisterFactory(std::string typeName, Factory factory) {
  // Replacing a factory keeps the existing key, so name pointers already held by components stay
  // valid.
  Table()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) {
  return Table().find(typeName) != Table().end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  auto it = Table().find(typeName);
  // A name registered with an empty factory gives null here, although Has reports it.
  if (it == Table().end() || !it->second) return nullptr;
  std::unique_ptr<Component> c = it->second();
  // Points into the map's key without owning it, which holds as long as entries are not erased.
  if (c) c->registeredType_ = it->first.c_str();
  return c;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  // The map's ordering makes the names come out sorted.
  for (const auto& [name, factory] : Table()) out.push_back(name);
  return out;
}

}  // namespace engine
