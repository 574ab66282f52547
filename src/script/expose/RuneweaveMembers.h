// The members a class offers to scripts, in place of markers read by reflection: each bindable
// class lists its script-visible methods (its base's first) when asked, and the binder declares
// them on a binding object: all functions, then all getters, then all setters.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "script/runtime/InvocationContext.h"
#include "script/types/Value.h"

namespace glyphrun {

class RuneweaveMembers {
 public:
  using Function = std::function<Runeweave::Value(Runeweave::ValueList&, Runeweave::InvocationContext&)>;
  using Getter = std::function<Runeweave::Value()>;
  using Setter = std::function<void(const Runeweave::Value&)>;

  template <class F>
  struct Member {
    std::u16string name;
    F call;
  };

  std::vector<Member<Function>> functions;
  std::vector<Member<Getter>> getters;
  std::vector<Member<Setter>> setters;

  // A method of `self` under its script name. A component is reached through a handle, so a
  // member taken from a destroyed object fails its call instead of touching freed memory.
  template <class T>
  void AddFunction(std::u16string name, T* self,
                   Runeweave::Value (T::*method)(Runeweave::ValueList&, Runeweave::InvocationContext&)) {
    functions.push_back({std::move(name), [reach = Reach(self), method](Runeweave::ValueList& args,
                                                                        Runeweave::InvocationContext& ctx) {
                           return (reach()->*method)(args, ctx);
                         }});
  }
  template <class T>
  void AddGetter(std::u16string name, T* self, Runeweave::Value (T::*method)()) {
    getters.push_back({std::move(name), [reach = Reach(self), method] { return (reach()->*method)(); }});
  }
  template <class T>
  void AddSetter(std::u16string name, T* self, void (T::*method)(const Runeweave::Value&)) {
    setters.push_back({std::move(name),
                       [reach = Reach(self), method](const Runeweave::Value& v) { (reach()->*method)(v); }});
  }

 private:
  template <class T>
  static auto Reach(T* self) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      return [handle = engine::Handle<T>(self)] { return &*handle; };
    } else {
      return [self] { return self; };
    }
  }
};

// Implemented by the components (and records) that have members for scripts.
class IRuneweaveBindable {
 public:
  virtual ~IRuneweaveBindable() = default;
  // Appends this object's members: a derived class calls its base first.
  virtual void CollectRuneweaveMembers(RuneweaveMembers& members) = 0;
};

}  // namespace glyphrun
