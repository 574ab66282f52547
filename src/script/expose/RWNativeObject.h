// A binding object around one plain record that is no component (a damage record, a location
// record): named "native" and a number counted per record type. Its members come from one
// table per record type and are declared on the object when first used, since a run may make
// one per hit.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "script/runtime/InvocationContext.h"
#include "script/types/Atom.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/Value.h"

namespace glyphrun {

struct Damage;
namespace Data {
struct Quest;
}

// The script members of a record type, built once: each entry takes the record it runs on.
// A name is either a function or a getter; a setter goes with a getter of its name (it is
// declared when a write first finds that getter).
template <class T>
class NativeMemberTable {
 public:
  using Function = Runeweave::Value (*)(T&, Runeweave::ValueList&, Runeweave::InvocationContext&);
  using Getter = Runeweave::Value (*)(T&);
  using Setter = void (*)(T&, const Runeweave::Value&);
  template <class F>
  struct Member {
    const Runeweave::Atom* name;
    F call;
  };

  NativeMemberTable& AddFunction(std::u16string_view name, Function call) {
    functions.push_back({Runeweave::Atom::Intern(name), call});
    return *this;
  }
  NativeMemberTable& AddGetter(std::u16string_view name, Getter call) {
    getters.push_back({Runeweave::Atom::Intern(name), call});
    return *this;
  }
  NativeMemberTable& AddSetter(std::u16string_view name, Setter call) {
    setters.push_back({Runeweave::Atom::Intern(name), call});
    return *this;
  }
  // Functions, then getters: the positions a binding object marks as declared.
  [[nodiscard]] std::size_t Size() const { return functions.size() + getters.size(); }

  std::vector<Member<Function>> functions;
  std::vector<Member<Getter>> getters;
  std::vector<Member<Setter>> setters;
};

// The table of a record type that keeps its value semantics (no bindable class).
template <class T>
struct NativeMembers;
template <>
struct NativeMembers<Data::Quest> {
  static NativeMemberTable<Data::Quest> Table();
};
template <>
struct NativeMembers<Damage> {
  static NativeMemberTable<Damage> Table();
};

template <class T>
class RWNativeObject : public Runeweave::RuneweaveObject {
 public:
  // The source may be held without ownership (a record that keeps its own binding object): it
  // then marks this object destroyed before it goes, and the members refuse to run.
  explicit RWNativeObject(std::shared_ptr<T> source)
      : RuneweaveObject(u"native" + Number(), nullptr), source_(std::move(source)) {
    hasLazyMembers_ = source_ != nullptr;
  }

  [[nodiscard]] T* Source() const { return Destroyed() ? nullptr : source_.get(); }
  [[nodiscard]] static int32_t InstanceCount() { return counter_; }
  static void ResetCounter() { counter_ = 0; }

 protected:
  bool DeclareLazyMember(const Runeweave::Atom* id) override {
    const auto& table = Table();
    for (std::size_t i = 0; i < table.Size(); ++i) {
      if (NameAt(table, i) != id) continue;
      if (declared_ & (std::uint64_t{1} << i)) return false;
      DeclareAt(table, i);
      return true;
    }
    return false;
  }
  bool DeclareLazySetter(const Runeweave::Atom* id) override {
    const auto& setters = Table().setters;
    for (std::size_t i = 0; i < setters.size(); ++i) {
      if (setters[i].name != id || (declaredSetters_ & (std::uint64_t{1} << i))) continue;
      declaredSetters_ |= std::uint64_t{1} << i;
      DeclareSetter(
          id, [self = this, call = setters[i].call](const Runeweave::Value& v) { call(self->Reach(), v); });
      return true;
    }
    return false;
  }
  void DeclareLazyMembers() override {
    if (!source_) return;
    const auto& table = Table();
    for (std::size_t i = 0; i < table.Size(); ++i) {
      if (!(declared_ & (std::uint64_t{1} << i))) DeclareAt(table, i);
    }
    for (const auto& s : table.setters) (void)DeclareLazySetter(s.name);
  }

 private:
  static const NativeMemberTable<T>& Table() {
    static const NativeMemberTable<T> table = [] {
      NativeMemberTable<T> t = NativeMembers<T>::Table();
      assert(t.Size() <= 64 && t.setters.size() <= 64 && "a record type has at most 64 members of a kind");
      return t;
    }();
    return table;
  }
  static const Runeweave::Atom* NameAt(const NativeMemberTable<T>& table, std::size_t i) {
    return i < table.functions.size() ? table.functions[i].name
                                      : table.getters[i - table.functions.size()].name;
  }
  void DeclareAt(const NativeMemberTable<T>& table, std::size_t i) {
    declared_ |= std::uint64_t{1} << i;
    if (i < table.functions.size()) {
      const auto& f = table.functions[i];
      DeclareFunction(f.name,
                      [self = this, call = f.call](Runeweave::ValueList& a, Runeweave::InvocationContext& c) {
                        return call(self->Reach(), a, c);
                      });
      return;
    }
    const auto& g = table.getters[i - table.functions.size()];
    DeclareGetter(g.name, [self = this, call = g.call] { return call(self->Reach()); });
  }
  // The members live in this object's own tables, so it outlives every call of them.
  T& Reach() const {
    if (Destroyed()) throw engine::NullReferenceError();
    return *source_;
  }
  static std::u16string Number() {
    const int32_t n = counter_;
    counter_ = static_cast<int32_t>(static_cast<uint32_t>(counter_) + 1u);
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
  }

  static inline int32_t counter_ = 0;
  std::shared_ptr<T> source_;
  std::uint64_t declared_ = 0;
  std::uint64_t declaredSetters_ = 0;
};

}  // namespace glyphrun
