// A binding object around one plain object that is no component (a damage record, a location
// record): named "native" and a number counted per wrapped type, with the object's script
// members declared on it. The plain form RWNativeObject<> wraps any bindable object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "script/bindings/objects/RWScriptableObject.h"
#include "script/bindings/objects/RuneweaveMembers.h"
#include "script/types/RuneweaveObject.h"

namespace glyphrun {

struct Damage;
namespace Data {
struct Quest;
}

// The members of a plain record that is no bindable class (it keeps its value semantics).
template <class T>
struct NativeMembers;
template <>
struct NativeMembers<Data::Quest> {
  static void Collect(Data::Quest& quest, RuneweaveMembers& members);
};
template <>
struct NativeMembers<Damage> {
  static void Collect(Damage& damage, RuneweaveMembers& members);
};

template <class T = IRuneweaveBindable>
class RWNativeObject : public Runeweave::RuneweaveObject {
 public:
  // The source may be held without ownership (a record that keeps its own binding object): it
  // then marks this object destroyed before it goes, and the members refuse to run.
  explicit RWNativeObject(std::shared_ptr<T> source)
      : RuneweaveObject(u"native" + Number(), nullptr), source_(std::move(source)) {
    if (!source_) return;
    RuneweaveMembers members;
    if constexpr (std::is_base_of_v<IRuneweaveBindable, T>) {
      source_->CollectRuneweaveMembers(members);
    } else if constexpr (requires { NativeMembers<T>::Collect(*source_, members); }) {
      NativeMembers<T>::Collect(*source_, members);
    }
    Guard(members);
    RWScriptableObject::Declare(members, *this);
  }

  [[nodiscard]] T* Source() const { return Destroyed() ? nullptr : source_.get(); }
  [[nodiscard]] static int32_t InstanceCount() { return counter_; }
  static void ResetCounter() { counter_ = 0; }

 private:
  static std::u16string Number() {
    const int32_t n = counter_;
    counter_ = static_cast<int32_t>(static_cast<uint32_t>(counter_) + 1u);
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
  }
  // The members live in this object's own tables, so it outlives every call of them.
  void Guard(RuneweaveMembers& members) {
    auto check = [self = this] {
      if (self->Destroyed()) throw engine::NullReferenceError();
    };
    for (auto& f : members.functions) {
      f.call = [check, call = std::move(f.call)](Runeweave::ValueList& a, Runeweave::InvocationContext& c) {
        check();
        return call(a, c);
      };
    }
    for (auto& g : members.getters) {
      g.call = [check, call = std::move(g.call)] {
        check();
        return call();
      };
    }
    for (auto& s : members.setters) {
      s.call = [check, call = std::move(s.call)](const Runeweave::Value& v) {
        check();
        call(v);
      };
    }
  }

  static inline int32_t counter_ = 0;
  std::shared_ptr<T> source_;
};

}  // namespace glyphrun
