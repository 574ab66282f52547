// Component factories by type name, so templates can name the components they carry.
// Registration is explicit: each subsystem registers its types from a function the app
// calls at start-up (static registrars would be dropped from static libraries).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  static void Register(std::string typeName) {
    RecordType(typeid(T), typeName);
    RegisterFactory(std::move(typeName), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
  // A second registration under the same name replaces the first.
  static void RegisterFactory(std::string typeName, Factory factory);
  [[nodiscard]] static bool Has(std::string_view typeName);
  // Null for an unknown name. The component remembers its registered name (TypeName()).
  [[nodiscard]] static std::unique_ptr<Component> Create(std::string_view typeName);
  [[nodiscard]] static std::vector<std::string> Names();
  // The name a component's type was registered under (made from a template or in code), or
  // empty for a type no template can name.
  [[nodiscard]] static std::string_view NameOf(const Component& component);
  // Called for every component attached to an object, when set (a reach trace of a run).
  static inline void (*attachedTrace)(const Component&) = nullptr;
  // Called with the path of every template about to be built (empty for nested ones), when set.
  static inline void (*instantiatedTrace)(const std::string& path) = nullptr;

 private:
  static void RecordType(const std::type_info& type, const std::string& typeName);
};

}  // namespace engine
