// Arrays: the host list interface, the script methods (declared on first use) and sorting.
#include "script/types/RuneweaveArray.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <array>
#include <memory>

#include "engine/Errors.h"
#include "script/runtime/InvocationContext.h"
#include "script/runtime/NativeFunction.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"

namespace Runeweave {

using Types::DataTypes;

namespace {

// Keeps a growable list whose script methods are declared on it only once they are needed. A
// lookup matches an interned name against the method table, sets that method's bit and registers a
// callback that holds just the method's number. A script call then reaches CallMethod, which
// checks the arguments and works through the array's public members. Changes made through those
// members raise a version number, which AddRange compares at each step to notice that its source
// has changed. For the cycle collector the array reports and drops the counts its elements hold.
enum Method {
  ADD,
  ADD_RANGE,
  CLEAR,
  CONTAINS,
  COUNT,
  EMPLACE,
  INDEX_OF,
  INSERT,
  REMOVE_AT,
  SORT,
  METHOD_COUNT
};

// hasParameterNames separates a method that declares no parameter list (Add, which takes any
// number of values) from one whose list is declared empty (Clear, Count, Sort).
struct MethodInfo {
  std::u16string_view name;
  bool hasParameterNames;
  std::vector<std::u16string> parameterNames;
};

// The rows must stay in the order of the Method enum: its values index this table, the atoms and
// the bits of declaredMethods_.
const std::array<MethodInfo, METHOD_COUNT>& Methods() {
  static const std::array<MethodInfo, METHOD_COUNT> methods = {{
      {u"Add", false, {}},
      {u"AddRange", true, {u"list"}},
      {u"Clear", true, {}},
      {u"Contains", true, {u"value"}},
      {u"Count", true, {}},
      {u"Emplace", true, {u"index", u"value"}},
      {u"IndexOf", true, {u"value"}},
      {u"Insert", true, {u"index", u"value"}},
      {u"RemoveAt", true, {u"index"}},
      {u"Sort", true, {}},
  }};
  return methods;
}

// Names are interned once, so a lookup compares pointers instead of text.
const std::array<const Atom*, METHOD_COUNT>& MethodAtoms() {
  static const std::array<const Atom*, METHOD_COUNT> atoms = [] {
    std::array<const Atom*, METHOD_COUNT> result{};
    for (int i = 0; i < METHOD_COUNT; ++i) result[i] = Atom::Intern(Methods()[i].name);
    return result;
  }();
  return atoms;
}

[[noreturn]] void Fail(const char16_t* message) {
  throw RuneweaveRuntimeException(message);
}

[[noreturn]] void OutOfRange() {
  throw engine::IndexOutOfRangeError(
      "Index was out of range. Must be non-negative and less than the size of the collection.");
}

RuneweaveArray& Self(InvocationContext& context) {
  // Only arrays set the flag, so it stands for the cast.
  if (!context.owner || !context.owner->IsArray()) throw engine::NullReferenceError();
  return *static_cast<RuneweaveArray*>(context.owner);
}

// An argument used as an index: an int within the elements, else the method's message.
std::int32_t IndexArgument(const Value& index, std::int32_t length) {
  // No conversion is made: a float fails even when it is whole. With three elements 0, 1 and 2
  // pass, and an empty array accepts no index.
  if (!index.IsInt()) Fail(u"Invalid array index");
  if (index.AsInt() < 0 || index.AsInt() >= length) Fail(u"Array index out of bounds");
  return index.AsInt();
}

Value CallMethod(int method, ValueList& args, InvocationContext& context) {
  RuneweaveArray& self = Self(context);
  // Holds a count for the whole call, so the array outlives anything the call releases. Methods
  // that return it let a script chain calls.
  Ref<RuneweaveArray> keep(&self);
  switch (method) {
    case ADD:
      // The cap is checked for each value, so a call that runs into it has already added the
      // earlier ones.
      for (const Value& v : args) self.Add(v);
      return Value(keep);
    case ADD_RANGE: {
      const RuneweaveObject* list = args.empty() ? nullptr : args[0].ObjectOrNull();
      if (!list || !list->IsArray()) Fail(u"Invalid parameter");
      self.AddRange(static_cast<const RuneweaveArray&>(*list));
      return Value(keep);
    }
    case CLEAR:
      self.Clear();
      return {};
    case CONTAINS:
      if (args.size() != 1) Fail(u"Invalid arguments");
      for (const Value& v : self.Items()) {
        if (DataTypes::ElementEquals(v, args[0])) return Value(true);
      }
      return Value(false);
    case COUNT:
      return Value(self.Length());
    case EMPLACE:
      if (args.size() != 2) Fail(u"Invalid arguments");
      self.Set(IndexArgument(args[0], self.Length()), args[1]);
      return Value(keep);
    case INDEX_OF: {
      if (args.empty()) Fail(u"Insufficient arguments");
      // A start is checked like an index, so on an empty array giving any start fails, while
      // giving none returns -1.
      const std::int32_t start = args.size() >= 2 ? IndexArgument(args[1], self.Length()) : 0;
      for (std::int32_t i = start; i < self.Length(); ++i) {
        if (DataTypes::ElementEquals(self.At(i), args[0])) return Value(i);
      }
      return Value(-1);
    }
    case INSERT:
      if (args.size() != 2) Fail(u"Invalid arguments");
      // The script form needs the index of an existing element: with three elements 3 fails here,
      // although Insert itself takes it and appends.
      self.Insert(IndexArgument(args[0], self.Length()), args[1]);
      return Value(keep);
    case REMOVE_AT: {
      if (args.size() != 1) Fail(u"Invalid array index");
      const std::int32_t index = IndexArgument(args[0], self.Length());
      // Copied before the removal, since At returns a reference into the storage that RemoveAt
      // shifts.
      Value removed = self.At(index);
      self.RemoveAt(index);
      return removed;
    }
    case SORT:
      if (!args.empty()) Fail(u"Invalid arguments");
      self.Sort();
      return Value(keep);
    default:
      return {};
  }
}

}  // namespace

RuneweaveArray::RuneweaveArray() {
  InitArray(u"array");
}

RuneweaveArray::RuneweaveArray(std::u16string name, Ref<RuneweaveObject> parent)
    : RuneweaveObject(std::move(name), std::move(parent)) {
  InitArray({});
}

RuneweaveArray::RuneweaveArray(std::size_t capacity) {
  InitArray(u"array");
  // The capacity is only a hint: one above the cap is cut down to it and does not fail, unlike a
  // collection that is too long.
  array_.reserve(std::min(capacity, RunLimits::MAX_ARRAY_LENGTH));
}

RuneweaveArray::RuneweaveArray(std::vector<Value> collection) {
  InitArray(u"array");
  RunLimits::CheckArrayLength(collection.size());
  array_ = std::move(collection);
}

// An empty name keeps the one already given to the base constructor. Setting hasLazyMembers_ marks
// the array as having members still to be declared.
void RuneweaveArray::InitArray(std::u16string name) {
  if (!name.empty()) SetName(std::move(name));
  SetObjectType(u"Array");
  isArray_ = true;
  hasLazyMembers_ = true;
}

void RuneweaveArray::Add(Value value) {
  // Checked before the append, so a refused value leaves the elements and the version as they
  // were. The cap also keeps the size within the int that Length returns.
  RunLimits::CheckArrayLength(array_.size() + 1);
  array_.push_back(std::move(value));
  Changed();
}

void RuneweaveArray::AddRange(const RuneweaveArray& collection) {
  const std::uint32_t version = collection.version_;
  for (std::size_t i = 0;; ++i) {
    // Tested before the end of the source, so a one-element array added to itself throws too: the
    // first Add has already changed the version. An empty source adds nothing and does not throw.
    if (collection.version_ != version) ThrowModified();
    if (i >= collection.array_.size()) break;
    Add(collection.array_[i]);
  }
}

void RuneweaveArray::AddRange(const std::vector<Value>& collection) {
  // The total is checked up front, so here a source that is too long adds nothing at all.
  RunLimits::CheckArrayLength(array_.size() + collection.size());
  array_.insert(array_.end(), collection.begin(), collection.end());
  Changed();
}

void RuneweaveArray::Insert(std::int32_t index, Value value) {
  if (index < 0 || index > Length()) OutOfRange();
  RunLimits::CheckArrayLength(array_.size() + 1);
  array_.insert(array_.begin() + index, std::move(value));
  Changed();
}

bool RuneweaveArray::Remove(const Value& value) {
  for (std::size_t i = 0; i < array_.size(); ++i) {
    if (DataTypes::ElementEquals(array_[i], value)) {
      // The loop must end here, because the removal shifts the later elements.
      RemoveAt(static_cast<std::int32_t>(i));
      return true;
    }
  }
  return false;
}

void RuneweaveArray::RemoveAt(std::int32_t index) {
  if (index < 0 || index >= Length()) OutOfRange();
  // Moved out so that its count is dropped on return, when the array is already closed up and its
  // version raised. Freeing the value can run other destructors, which then never meet a
  // half-changed array.
  Value removed = std::move(array_[static_cast<std::size_t>(index)]);
  array_.erase(array_.begin() + index);
  Changed();
}

void RuneweaveArray::Clear() {
  std::vector<Value> removed = std::move(array_);
  // A moved-from vector is valid but not promised to be empty.
  array_.clear();
  Changed();
}

const Value& RuneweaveArray::At(std::int32_t index) const {
  if (index < 0 || index >= Length()) OutOfRange();
  return array_[static_cast<std::size_t>(index)];
}

void RuneweaveArray::Set(std::int32_t index, Value value) {
  if (index < 0 || index >= Length()) OutOfRange();
  array_[static_cast<std::size_t>(index)] = std::move(value);
  // Replacing an element also ends enumerations in progress, though the length stays the same.
  Changed();
}

void RuneweaveArray::Sort() {
  // Made once per thread and reused. If ICU cannot create it the pointer stays null, and the
  // comparison below falls back to the order of the UTF-16 units.
  thread_local std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  // The text is worked out once per element, not at each comparison. As text, 10 sorts before 9;
  // elements with equal text may end up in any order.
  struct Keyed {
    std::u16string text;
    Value value;
  };
  std::vector<Keyed> present;
  std::vector<Value> absent;
  for (Value& v : array_) {
    if (v.IsNull()) {
      absent.push_back(std::move(v));
    } else {
      std::u16string text = DataTypes::TextOf(v);
      present.push_back(Keyed{std::move(text), std::move(v)});
    }
  }
  std::sort(present.begin(), present.end(), [](const Keyed& a, const Keyed& b) {
    if (!collator) return a.text < b.text;
    // Fresh for each comparison, since ICU functions do nothing when handed a status that already
    // holds an error.
    UErrorCode status = U_ZERO_ERROR;
    const auto order = collator->compare(
        reinterpret_cast<const UChar*>(a.text.data()), static_cast<int32_t>(a.text.size()),
        reinterpret_cast<const UChar*>(b.text.data()), static_cast<int32_t>(b.text.size()), status);
    return order == UCOL_LESS;
  });
  array_.clear();
  for (Keyed& k : present) array_.push_back(std::move(k.value));
  for (Value& v : absent) array_.push_back(std::move(v));
  Changed();
}

std::u16string RuneweaveArray::SerializeSJSON() const {
  std::u16string text = u"[";
  for (const Value& v : array_) text += DataTypes::TextOf(v);
  return text + u"]";
}

void RuneweaveArray::ThrowModified() {
  throw std::runtime_error("Collection was modified; enumeration operation may not execute.");
}

// Returns true only when it declares something now. A method whose bit is set is not declared
// again, even if a script has since put another value under its name.
bool RuneweaveArray::DeclareLazyMember(const Atom* id) {
  const auto& atoms = MethodAtoms();
  for (int i = 0; i < METHOD_COUNT; ++i) {
    if (atoms[i] == id) {
      if (declaredMethods_ & (1u << i)) return false;
      DeclareMethod(i);
      return true;
    }
  }
  return false;
}

void RuneweaveArray::DeclareLazyMembers() {
  for (int i = 0; i < METHOD_COUNT; ++i) {
    if (!(declaredMethods_ & (1u << i))) DeclareMethod(i);
  }
}

// Forgets what was declared before, so that every method is declared afresh.
void RuneweaveArray::LinkSelf() {
  declaredMethods_ = 0;
  for (int i = 0; i < METHOD_COUNT; ++i) DeclareMethod(i);
}

void RuneweaveArray::DeclareMethod(int method) {
  // Set before DeclareFunction, so a lookup made while declaring finds the method marked and does
  // not declare it twice.
  declaredMethods_ |= 1u << method;
  const MethodInfo& info = Methods()[static_cast<std::size_t>(method)];
  std::optional<std::vector<std::u16string>> parameters;
  if (info.hasParameterNames) parameters = info.parameterNames;
  // Declaring replaces one of the same name; over a variable that is no function (assigned
  // over a method, met again when the array is linked) it fails, as for big numbers.
  const Atom* id = MethodAtoms()[static_cast<std::size_t>(method)];
  DeclareFunction(
      id, [method](ValueList& args, InvocationContext& context) { return CallMethod(method, args, context); },
      std::move(parameters));
}

// One visit per count held: an object stored twice is visited twice, as Collect subtracts one for
// each visit. A missed visit would make garbage look held from outside, and an extra one could get
// a live object collected.
void RuneweaveArray::TraverseMore(Visitor& visitor) const {
  for (const Value& v : array_) {
    if (v.IsObject()) visitor.Visit(v.AsObject());
    if (v.IsFunction()) visitor.Visit(v.AsFunction());
  }
}

// Works as Clear does, but leaves the version alone.
void RuneweaveArray::ClearMore() {
  std::vector<Value> removed = std::move(array_);
  array_.clear();
}

}  // namespace Runeweave
