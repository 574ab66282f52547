// The one named container of values: the object of an object literal, the base of every scope,
// array, big number and binding object. Variables (a value and modifiers), native getters and
// functions share one table keyed by exact name; setters have their own; a lookup that fails
// here goes on to the parent. Make objects with MakeRef (never on the stack).
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Errors.h"
#include "script/results/ResultObject.h"
#include "script/runtime/Pool.h"
#include "script/types/Atom.h"
#include "script/types/GcObject.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "script/types/Value.h"

namespace Runeweave {

class IFunction;
class InvocationContext;

// A name as the object operations take it: an atom, or a text that is interned on the way.
class Id {
 public:
  Id(const Atom* atom) : atom_(atom) {}                                 // NOLINT
  Id(std::u16string_view text) : atom_(Atom::Intern(text)) {}           // NOLINT
  Id(const std::u16string& text) : atom_(Atom::Intern(text)) {}         // NOLINT
  Id(const char16_t* text) : atom_(Atom::Intern(text ? text : u"")) {}  // NOLINT
  [[nodiscard]] const Atom* atom() const { return atom_; }
  [[nodiscard]] const std::u16string& Text() const { return atom_->Text(); }

 private:
  const Atom* atom_;
};

class RuneweaveObject : public GcObject, public Util::Poolable {
 public:
  enum class Modifiers : std::int32_t { None = 0, NoObjects = 2, Constant = 4, All = -1 };

  using Getter = GetterValue::Getter;
  using Setter = std::function<void(const Value&)>;

  struct Wrapper {
    Value value;
    Modifiers modifiers = Modifiers::None;
  };

  // A nested data record (GetData, LoadData): text keys in order, each a value or a record.
  struct DataRecord {
    std::vector<std::pair<std::u16string, std::variant<Value, std::shared_ptr<DataRecord>>>> entries;
  };
  // What GetVariables gives: an array becomes the plain list of its elements.
  using SavedValue = std::variant<Value, std::vector<Value>>;
  using SavedVariables = std::vector<std::pair<std::u16string, SavedValue>>;

  RuneweaveObject();
  explicit RuneweaveObject(Ref<RuneweaveObject> parent);
  RuneweaveObject(std::u16string name, Ref<RuneweaveObject> parent);

  // Re-initialisers for pooled objects: each takes a new instance number for the default
  // name; uniqueId stays.
  RuneweaveObject& Init();
  RuneweaveObject& Init(Ref<RuneweaveObject> parent);
  RuneweaveObject& Init(std::u16string name, Ref<RuneweaveObject> parent);
  // Init(parent) with the instance number taken earlier (a scope made after its call began).
  RuneweaveObject& InitNumbered(Ref<RuneweaveObject> parent, std::int32_t number);
  // Empties both tables and the natives, clears name, type, parent and destroyed.
  virtual void Reset();
  // What Reset(), Init(parent) and Declare(id, value) leave, for a pooled scope taken again at
  // once (a loop's next iteration): done in place when it holds nothing but `id`.
  void Reinit(RuneweaveObject* parent, const Atom* id, Value&& value) {
    if (objects_.size() == 1 && objects_[0].id == id && index_.empty() && setters_.empty() &&
        !nativeObjects_ && name_.empty() && objectType_.empty() && !destroyed_ && parent_.get() == parent)
        [[likely]] {
      objects_[0].wrapper.value = std::move(value);
      objects_[0].wrapper.modifiers = Modifiers::None;
      bloom_ = id->BloomBit();
      defaultNameNumber_ = TakeNumber();
      return;
    }
    ReinitFully(parent, id, std::move(value));
  }

  // "object{n}" by default; arrays "array", big numbers "bignumber".
  [[nodiscard]] std::u16string Name() const;
  void SetName(std::u16string name);
  [[nodiscard]] const std::u16string& ObjectType() const { return objectType_; }
  void SetObjectType(std::u16string type) { objectType_ = std::move(type); }
  [[nodiscard]] RuneweaveObject* Parent() const { return parent_.get(); }
  void SetParent(Ref<RuneweaveObject> parent) { parent_ = std::move(parent); }
  [[nodiscard]] RuneweaveObject* RootObject();
  // This object or the nearest ancestor holding a variable named "this"; the root when none does.
  [[nodiscard]] RuneweaveObject* Container();
  // The names of this object's own variables, in order.
  [[nodiscard]] std::vector<std::u16string> Variables();
  [[nodiscard]] std::int32_t UniqueId() const { return uniqueId_; }
  [[nodiscard]] bool Destroyed() const { return destroyed_; }
  void SetDestroyed(bool destroyed) { destroyed_ = destroyed; }
  [[nodiscard]] bool IsArray() const { return isArray_; }
  // The class name that error texts show ("RuneweaveObject", "RuneweaveArray", ...).
  [[nodiscard]] virtual std::u16string TypeName() const { return std::u16string(StaticTypeName()); }
  [[nodiscard]] static std::u16string_view StaticTypeName() { return u"RuneweaveObject"; }

  // Declaring. Every failure throws RuneweaveRuntimeException with the language's text.
  void DeclareVariable(Id id, Value value, Modifiers modifiers, bool allowCreateAncestors = false);
  void Declare(Id id, Value value) { DeclareVariable(id, std::move(value), Modifiers::None, false); }
  // Declare for an interned name, its common case (a plain name new here) done inline.
  void DeclareOwn(const Atom* id, Value value) {
    if (id->IsDotted() || !id->IsValidVariableName() || FindOwn(id)) {
      DeclareVariable(id, std::move(value), Modifiers::None, false);
      return;
    }
    AddEntry(id, std::move(value), Modifiers::None);
  }
  void DeclareGetter(Id id, Getter getter);
  // A second setter under one name throws std::invalid_argument (a duplicate key).
  void DeclareSetter(Id id, Setter setter);
  // A native function takes this object as its owner.
  void DeclareFunction(const Ref<IFunction>& function, bool allowOverwrite);
  // Wraps the callback in a native function named `name`, owned by this object; overwrites.
  void DeclareFunction(Id name, std::function<Value(ValueList&, InvocationContext&)> callback,
                       std::optional<std::vector<std::u16string>> parameterNames = std::nullopt);
  void UndeclareVariable(Id id);

  // Reading and testing, through dots and the parent chain. A getter is called.
  [[nodiscard]] Value GetVariable(Id id);
  [[nodiscard]] Value GetVariable(Id id, RuneweaveObject*& container);
  // The same lookup without throwing for an unresolved name (a getter's error still throws).
  [[nodiscard]] ResultObject GetVariableResult(Id id, RuneweaveObject** container = nullptr);
  [[nodiscard]] Value Get(Id id) { return GetVariable(id); }
  void Set(Id id, Value value) { SetVariable(id, std::move(value)); }
  [[nodiscard]] bool IsVariable(Id id, bool allowParentChaining);
  [[nodiscard]] bool Has(Id id) { return IsVariable(id, false); }
  [[nodiscard]] bool HasFunction(Id id, bool allowParentChaining);
  // Throws engine::InvalidCastError "\"{0}\" is not a function." when it is none.
  [[nodiscard]] Ref<IFunction> GetFunction(Id id, bool allowParentChaining);
  [[nodiscard]] Modifiers GetModifiers(Id id);
  void SetModifiers(Id id, Modifiers modifiers);

  // Typed reads: "Expected \"{0}\" to be {1} but it was {2}." when the value is of another kind.
  [[nodiscard]] std::int32_t GetInt(Id id);
  [[nodiscard]] float GetFloat(Id id);
  [[nodiscard]] bool GetBool(Id id);
  [[nodiscard]] std::u16string GetString(Id id);
  template <class T>
  [[nodiscard]] Ref<T> GetObject(Id id);
  template <class T>
  [[nodiscard]] bool HasObject(Id id, bool allowNull);

  // Host objects under text keys; scripts never see them.
  void SetNative(const std::u16string& key, std::any o);
  // The entry as a T; nullptr when missing; an entry of another type throws InvalidCastError.
  template <class T>
  [[nodiscard]] T* GetNative(std::u16string_view key);
  // The first entry that is a T, else nullptr.
  template <class T>
  [[nodiscard]] T* GetNative();

  // Assigning through setters, dots and the parent chain; it never declares.
  void SetVariable(Id id, Value value);

  // Bulk operations.
  [[nodiscard]] SavedVariables GetVariables();
  void SetVariables(const std::vector<std::pair<std::u16string, Value>>& map);
  // Removes every variable that is no function and not named "this".
  virtual void ClearData();
  // Removes every variable that is neither a function nor an object, here and in every object
  // held (each once).
  void ClearVariables();
  // Walks the object graph from here, each object once, letting each re-declare its own
  // members (arrays their methods).
  void Link();
  void Link(std::unordered_set<const RuneweaveObject*>& processedObjects);
  void Unlink();
  void Unlink(std::unordered_set<const RuneweaveObject*>& processedObjects);
  [[nodiscard]] std::shared_ptr<DataRecord> GetData(const Value& filter = Value());
  // Throws RuneweaveCompileException "Unable to bind data" for an entry it cannot take.
  void LoadData(const DataRecord& map);

  // Identity. A destroyed object equals only null; a native getter "Equals" decides when there
  // is one; otherwise only the object itself.
  [[nodiscard]] virtual bool Equals(const Value& other);
  // The native getter "ToString" when there is one (empty for null), else Name().
  [[nodiscard]] virtual std::u16string ToString();
  // Structural equality: names, parents and variables.
  [[nodiscard]] bool AreEqual(const Value& other);
  [[nodiscard]] bool AreEqual(const Value& other,
                              std::unordered_set<const RuneweaveObject*>& processedObjects);

  // Fast paths for the evaluator: the entry of this object alone (no parents, no dots), or
  // nullptr. The pointer is valid until the table changes.
  [[nodiscard]] Wrapper* FindOwn(const Atom* id) {
    Entry* e = FindEntry(id);
    if (!e && hasLazyMembers_ && DeclareLazy(id)) e = FindEntry(id);
    return e ? &e->wrapper : nullptr;
  }
  [[nodiscard]] bool HasSetters() const { return !setters_.empty(); }
  // The entry at a position of the table when it holds `id` (a place of use remembers where a
  // name was), else nullptr; and FindOwn with the entry's position.
  [[nodiscard]] Wrapper* OwnAt(std::uint32_t index, const Atom* id) {
    return index < objects_.size() && objects_[index].id == id ? &objects_[index].wrapper : nullptr;
  }
  [[nodiscard]] Wrapper* FindOwnIndex(const Atom* id, std::uint32_t& index) {
    Entry* e = FindEntry(id);
    if (!e && hasLazyMembers_ && DeclareLazy(id)) e = FindEntry(id);
    if (!e) return nullptr;
    index = static_cast<std::uint32_t>(e - objects_.data());
    return &e->wrapper;
  }
  // "Expected \"{0}\" to be {1} but it was {2}."
  [[nodiscard]] static std::u16string ExpectedMessage(Id id, std::u16string_view expected,
                                                      const Value& value);
  // Calls a getter; any other value is returned as it is.
  [[nodiscard]] static Value Resolve(const Value& stored);

  // Every construction and re-initialisation takes the next number.
  [[nodiscard]] static std::int32_t Counter();
  // The next instance number, what every Init takes: a call that makes no scope takes it all
  // the same, so the names of later objects stay as they would be. The count is shared with
  // the objects a worker compile makes; one thread runs the machines and starts the workers, so
  // while none is running a plain load and store keep the numbering (a locked add costs as
  // much as the rest of a loop iteration's set-up).
  static std::int32_t TakeNumber() {
    if (!CycleCollector::WorkersActive()) {
      const auto next = static_cast<std::int32_t>(
          static_cast<std::uint32_t>(counter_.load(std::memory_order_relaxed)) + 1u);
      counter_.store(next, std::memory_order_relaxed);
      return next;
    }
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(counter_.fetch_add(1, std::memory_order_relaxed)) + 1u);
  }

  void Traverse(Visitor& visitor) const override;
  void ClearReferences() override;

 protected:
  // Types whose members are declared on first use (arrays): asked for a name that is not in
  // the table yet; true when it declared it.
  virtual bool DeclareLazyMember(const Atom* /*id*/) { return false; }
  // The same for a setter, asked when a write finds a getter and no setter of its name; a
  // setter declared here is the last of the setters.
  virtual bool DeclareLazySetter(const Atom* /*id*/) { return false; }
  // Declares every lazy member not declared yet (before walks over the whole table).
  virtual void DeclareLazyMembers() {}
  // Link's step for this one object (the walk itself is Link's).
  virtual void LinkSelf() {}
  // The collector's walk and break of what a derived type holds besides the table.
  virtual void TraverseMore(Visitor& /*visitor*/) const {}
  virtual void ClearMore() {}

 public:
  // The elements of an array, else nullptr.
  [[nodiscard]] virtual const std::vector<Value>* Elements() const { return nullptr; }

 protected:
  bool hasLazyMembers_ = false;
  bool isArray_ = false;

 private:
  struct Entry {
    const Atom* id;
    Wrapper wrapper;
  };
  enum class LookupFailure : std::uint8_t { None, Unresolved, NullMember, NotObject };
  struct Lookup {
    LookupFailure failure = LookupFailure::None;
    const Atom* name = nullptr;  // the name the message shows
    Value value;                 // the offending value for NotObject
  };

  [[nodiscard]] Lookup Find(const Atom* id, Value& out, RuneweaveObject** container);
  [[nodiscard]] static std::u16string LookupMessage(const Lookup& lookup);
  [[nodiscard]] Entry* FindEntry(const Atom* id) {
    if ((bloom_ & id->BloomBit()) == 0) return nullptr;
    if (index_.empty()) {
      for (Entry& e : objects_) {
        if (e.id == id) return &e;
      }
      return nullptr;
    }
    return FindIndexed(id);
  }
  [[nodiscard]] Entry* FindIndexed(const Atom* id);
  bool DeclareLazy(const Atom* id);
  void AddEntry(const Atom* id, Value value, Modifiers modifiers);
  void RemoveEntry(const Atom* id);
  void RebuildIndex();
  void InitName();
  void ReinitFully(RuneweaveObject* parent, const Atom* id, Value&& value);
  void ClearTables();

  static inline std::atomic<std::int32_t> counter_{0};

  std::vector<Entry> objects_;
  std::vector<std::uint32_t> index_;  // open addressing over objects_ (entry + 1), large tables only
  std::uint64_t bloom_ = 0;
  std::vector<std::pair<const Atom*, Setter>> setters_;
  std::unique_ptr<std::vector<std::pair<std::u16string, std::any>>> nativeObjects_;
  std::u16string name_;
  std::int32_t defaultNameNumber_ = -1;  // "object{n}" while the name is the default one
  std::u16string objectType_;
  Ref<RuneweaveObject> parent_;
  std::int32_t uniqueId_ = -1;
  bool destroyed_ = false;
};

[[nodiscard]] constexpr RuneweaveObject::Modifiers operator|(RuneweaveObject::Modifiers a,
                                                             RuneweaveObject::Modifiers b) {
  return static_cast<RuneweaveObject::Modifiers>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

template <class T>
Ref<T> RuneweaveObject::GetObject(Id id) {
  Value value = GetVariable(id);
  if (value.IsObject()) {
    if (T* t = dynamic_cast<T*>(value.AsObject())) return Ref<T>(t);
  }
  throw RuneweaveRuntimeException(ExpectedMessage(id, T::StaticTypeName(), value));
}

template <class T>
bool RuneweaveObject::HasObject(Id id, bool allowNull) {
  if (!IsVariable(id, true)) return false;
  Value value = GetVariable(id);
  if (value.IsNull()) return allowNull;
  return value.IsObject() && dynamic_cast<T*>(value.AsObject()) != nullptr;
}

template <class T>
T* RuneweaveObject::GetNative(std::u16string_view key) {
  if (!nativeObjects_) return nullptr;
  for (auto& [k, o] : *nativeObjects_) {
    if (k != key) continue;
    if (T* t = std::any_cast<T>(&o)) return t;
    throw engine::InvalidCastError();
  }
  return nullptr;
}

template <class T>
T* RuneweaveObject::GetNative() {
  if (!nativeObjects_) return nullptr;
  for (auto& [k, o] : *nativeObjects_) {
    if (T* t = std::any_cast<T>(&o)) return t;
  }
  return nullptr;
}

}  // namespace Runeweave
