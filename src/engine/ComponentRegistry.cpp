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
}  // namespace

void ComponentRegistry::RegisterFactory(std::string typeName, Factory factory) {
  Table()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::Has(std::string_view typeName) {
  return Table().find(typeName) != Table().end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  auto it = Table().find(typeName);
  if (it == Table().end() || !it->second) return nullptr;
  std::unique_ptr<Component> c = it->second();
  if (c) c->registeredType_ = it->first.c_str();
  return c;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (const auto& [name, factory] : Table()) out.push_back(name);
  return out;
}

}  // namespace engine
