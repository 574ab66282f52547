// Component factories by type name, so templates can name the components they carry.
// Registration is explicit: each subsystem registers its types from a function the app
// calls at start-up (static registrars would be dropped from static libraries).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static void Register(std::string typeName) {
    RegisterFactory(std::move(typeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
  // A second registration under the same name replaces the first.
  static void RegisterFactory(std::string typeName, Factory factory);
  [[nodiscard]] static bool Has(std::string_view typeName);
  // Null for an unknown name. The component remembers its registered name (TypeName()).
  [[nodiscard]] static std::unique_ptr<Component> Create(std::string_view typeName);
  [[nodiscard]] static std::vector<std::string> Names();
};

}  // namespace engine
