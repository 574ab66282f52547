// Component basics: enabling and naming.
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/World.h"

namespace engine {

// Ties a component to its owning object and to the World that runs its callbacks. The transform
// and the name are read through the owner pointer, so both need an attached component, while
// isActiveAndEnabled answers false without one.
Transform& Component::transform() const {
  return gameObject_->transform();
}

const std::string& Component::name() const {
  return gameObject_->name;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // The flag is already stored, so a change made while detached or inactive is kept without
  // notifying the World.
  if (!gameObject_ || !alive() || !gameObject_->activeInHierarchy()) return;
  World& world = World::Get();
  if (value) {
    world.Enable(this);
  } else {
    world.Disable(this);
  }
}

std::string Component::TypeName() const {
  if (registeredType_) return registeredType_;
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns malloc'd memory, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace engine
