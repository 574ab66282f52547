// Script objects: the variable table, lookups through dots and parents, declaring, assigning,
// the bulk walks (iterative, so long chains of objects cannot exhaust the native stack) and
// identity.
#include "script/types/RuneweaveObject.h"

#include <atomic>
#include <stdexcept>

#include "engine/Text.h"
#include "script/compile/RuneweaveCompileException.h"
#include "script/runtime/IFunction.h"
#include "script/runtime/NativeFunction.h"
#include "script/types/DataTypes.h"

namespace Runeweave {

using Types::DataTypes;

namespace {

// RebuildIndex leaves index_ empty up to this many entries, so a hash index first exists when the
// ninth entry is added.
constexpr std::size_t INDEX_THRESHOLD = 8;
// GetData counts its root as depth 0, so an object at depth 1000 still passes and one at 1001
// fails. AreEqual uses a hundred times this figure, 100000, as its limit on objects compared.
constexpr int MAX_DATA_DEPTH = 1000;

std::u16string Quoted(const std::u16string& text) {
  return u"\"" + text + u"\"";
}

[[noreturn]] void Fail(const std::u16string& message) {
  throw RuneweaveRuntimeException(message);
}

std::u16string UnresolvedMessage(const Atom* name) {
  return u"Unable to resolve variable " + Quoted(name->Text());
}

std::u16string NotObjectMessage(const Atom* name, const Value& value) {
  return Quoted(name->Text()) + u" is " + DataTypes::FullTypeName(value) + u", not an object";
}

// Interned on first use and then kept, so later calls compare by pointer without looking the text
// up again. The two functions below work the same way.
const Atom* ThisAtom() {
  static const Atom* atom = Atom::Intern(u"this");
  return atom;
}
const Atom* ToStringAtom() {
  static const Atom* atom = Atom::Intern(u"ToString");
  return atom;
}
const Atom* EqualsAtom() {
  static const Atom* atom = Atom::Intern(u"Equals");
  return atom;
}

}  // namespace

std::int32_t RuneweaveObject::Counter() {
  return counter_.load(std::memory_order_relaxed);
}

RuneweaveObject::RuneweaveObject() {
  Init();
  // Read after Init, which has already called TakeNumber for this object. The other constructors
  // keep the same order.
  uniqueId_ = Counter();
}

RuneweaveObject::RuneweaveObject(Ref<RuneweaveObject> parent) {
  Init(std::move(parent));
  uniqueId_ = Counter();
}

RuneweaveObject::RuneweaveObject(std::u16string name, Ref<RuneweaveObject> parent) {
  Init(std::move(name), std::move(parent));
  uniqueId_ = Counter();
}

RuneweaveObject& RuneweaveObject::Init() {
  return Init(Ref<RuneweaveObject>());
}

RuneweaveObject& RuneweaveObject::Init(Ref<RuneweaveObject> parent) {
  return InitNumbered(std::move(parent), TakeNumber());
}

// name_ stays empty here, because Name() builds the default name from the number when asked: 12
// gives "object12".
RuneweaveObject& RuneweaveObject::InitNumbered(Ref<RuneweaveObject> parent, std::int32_t number) {
  defaultNameNumber_ = number;
  name_.clear();
  parent_ = std::move(parent);
  return *this;
}

// TakeNumber is called although its result is dropped, so a named object draws a number just as an
// unnamed one does. The -1 tells Name() to use name_ instead of a numbered name.
RuneweaveObject& RuneweaveObject::Init(std::u16string name, Ref<RuneweaveObject> parent) {
  TakeNumber();
  defaultNameNumber_ = -1;
  name_ = std::move(name);
  parent_ = std::move(parent);
  return *this;
}

// Brings the object back to an empty, parentless state in which Name() returns an empty text.
// uniqueId_ is not touched, so a reused object keeps the id it was constructed with.
void RuneweaveObject::Reset() {
  // Scopes of native calls come back empty, many times a run.
  if (objects_.empty() && index_.empty() && setters_.empty()) {
    bloom_ = 0;
  } else {
    ClearTables();
  }
  nativeObjects_.reset();
  name_.clear();
  defaultNameNumber_ = -1;
  objectType_.clear();
  parent_ = nullptr;
  destroyed_ = false;
}

// Makes an existing object serve as a fresh scope holding one variable. Reset has to come first,
// since it would wipe the parent and the default number that Init sets.
void RuneweaveObject::ReinitFully(RuneweaveObject* parent, const Atom* id, Value&& value) {
  Reset();
  Init(Ref<RuneweaveObject>(parent));
  Declare(id, std::move(value));
}

// index_ holds positions in objects_ and bloom_ summarises its ids, so the three must be emptied
// together; a leftover position would point past the end of the table.
void RuneweaveObject::ClearTables() {
  objects_.clear();
  index_.clear();
  bloom_ = 0;
  setters_.clear();
}

std::u16string RuneweaveObject::Name() const {
  if (defaultNameNumber_ >= 0) return u"object" + engine::U16(std::to_string(defaultNameNumber_));
  return name_;
}

// Dropping the number matters: while it is zero or more, Name() ignores name_.
void RuneweaveObject::SetName(std::u16string name) {
  name_ = std::move(name);
  defaultNameNumber_ = -1;
}

// Follows parent_ to the object that has none. This loop and the other walks up the chain end only
// if the chain has no cycle.
RuneweaveObject* RuneweaveObject::RootObject() {
  RuneweaveObject* o = this;
  while (o->parent_) o = o->parent_.get();
  return o;
}

// Gives the nearest object, starting with this one, whose own table has an entry "this", or the
// root of the chain if none has. Find reports it as the container of a variable.
RuneweaveObject* RuneweaveObject::Container() {
  RuneweaveObject* o = this;
  while (true) {
    if (o->FindEntry(ThisAtom())) return o;
    if (!o->parent_) return o;
    o = o->parent_.get();
  }
}

std::vector<std::u16string> RuneweaveObject::Variables() {
  // Members that are declared on demand must be in the table before it is listed, or their names
  // would be missing. The bulk methods below that read whole tables do the same.
  DeclareLazyMembers();
  std::vector<std::u16string> names;
  names.reserve(objects_.size());
  for (const Entry& e : objects_) names.push_back(e.id->Text());
  return names;
}

// --- the table ------------------------------------------------------------------------------

bool RuneweaveObject::DeclareLazy(const Atom* id) {
  return DeclareLazyMember(id);
}

// Linear probing over index_, where 0 marks a free slot and any other number is a position in
// objects_ plus one. The mask needs a power-of-two size, and the loop ends on a miss because free
// slots remain. It must not be called while index_ is empty, as size() - 1 would then wrap round.
RuneweaveObject::Entry* RuneweaveObject::FindIndexed(const Atom* id) {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = id->Hash() & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t at = index_[slot];
    if (at == 0) return nullptr;
    Entry& e = objects_[at - 1];
    // Atoms are compared by pointer, so a match depends on both sides having been interned; an
    // equal hash alone is not enough.
    if (e.id == id) return &e;
  }
}

// Checks neither for a duplicate nor for a valid name; callers see to that first. The push_back
// can move the entries, so a Wrapper pointer obtained earlier must not be used after this call.
void RuneweaveObject::AddEntry(const Atom* id, Value value, Modifiers modifiers) {
  objects_.push_back(Entry{id, Wrapper{std::move(value), modifiers}});
  bloom_ |= id->BloomBit();
  if (objects_.size() <= INDEX_THRESHOLD) return;
  // Keeps at least half of the slots free. At the ninth entry the empty index is built with 64
  // slots; the 33rd needs 66, more than the 64 there, so the index is rebuilt with 256.
  if (index_.size() < objects_.size() * 2) {
    RebuildIndex();
    return;
  }
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = id->Hash() & mask;
  while (index_[slot] != 0) slot = (slot + 1) & mask;
  // The size after the push_back is the new entry's position plus one, which is the form
  // FindIndexed expects.
  index_[slot] = static_cast<std::uint32_t>(objects_.size());
}

// Recomputes bloom_ from scratch, because several atoms may share a bit and removing one entry
// cannot tell whether its bit is still needed.
void RuneweaveObject::RebuildIndex() {
  bloom_ = 0;
  for (const Entry& e : objects_) bloom_ |= e.id->BloomBit();
  if (objects_.size() <= INDEX_THRESHOLD) {
    index_.clear();
    return;
  }
  // Takes the smallest power of two, from 16 up, that is at least four times the entry count,
  // which leaves room to grow before AddEntry rebuilds again: 9 entries need 36 and get 64.
  std::size_t size = 16;
  while (size < objects_.size() * 4) size *= 2;
  index_.assign(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    std::size_t slot = objects_[i].id->Hash() & mask;
    while (index_[slot] != 0) slot = (slot + 1) & mask;
    index_[slot] = static_cast<std::uint32_t>(i + 1);
  }
}

// An id that is not in the table is ignored; UndeclareVariable is the variant that fails. Erasing
// shifts each later entry down by one, so the positions in index_ are stale until RebuildIndex has
// run.
void RuneweaveObject::RemoveEntry(const Atom* id) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it) {
    if (it->id != id) continue;
    Value dropped = std::move(it->wrapper.value);  // released after the table is consistent
    objects_.erase(it);
    RebuildIndex();
    return;
  }
}

// Turns a stored value into what a reader sees. A getter's result is not stored back, so each read
// runs the getter again.
Value RuneweaveObject::Resolve(const Value& stored) {
  if (!stored.IsGetter()) return stored;
  Ref<GetterValue> getter(stored.AsGetter());  // the getter may change the table it sits in
  return getter->getter();
}

// --- reading --------------------------------------------------------------------------------

RuneweaveObject::Lookup RuneweaveObject::Find(const Atom* id, Value& out, RuneweaveObject** container) {
  // For a plain name the nearest object in the parent chain wins, so a variable hides one of the
  // same name further up.
  if (!id->IsDotted()) {
    for (RuneweaveObject* o = this; o; o = o->parent_.get()) {
      if (Wrapper* w = o->FindOwn(id)) {
        // Determined from the object that holds the variable, not from the one the search began
        // at, and before Resolve, which may run a getter.
        if (container) *container = o->Container();
        out = Resolve(w->value);
        return {};
      }
    }
    return {LookupFailure::Unresolved, id, {}};
  }
  // A dotted name is taken apart one step at a time. For "a.b.c" the nearest "a" is found along
  // this chain, then "b.c" is looked up from that object, including its own parents. Once an "a"
  // is found the search is bound to it: if the rest is missing there, no other "a" further up is
  // tried.
  const Atom* head = id->Head();
  for (RuneweaveObject* o = this; o; o = o->parent_.get()) {
    if (Wrapper* w = o->FindOwn(head)) {
      Value headValue = Resolve(w->value);
      if (headValue.IsNull()) return {LookupFailure::NullMember, head, {}};
      if (!headValue.IsObject()) return {LookupFailure::NotObject, head, std::move(headValue)};
      Ref<RuneweaveObject> member(headValue.AsObject());
      return member->Find(id->Rest(), out, container);
    }
  }
  return {LookupFailure::Unresolved, head, {}};
}

// Find reports just the kind of failure, the atom and, for NotObject, the value; the text is put
// together here when a caller wants it. No failure gives an empty text.
std::u16string RuneweaveObject::LookupMessage(const Lookup& lookup) {
  switch (lookup.failure) {
    case LookupFailure::None:
      return {};
    case LookupFailure::Unresolved:
      return UnresolvedMessage(lookup.name);
    case LookupFailure::NullMember:
      return u"Unable to access member variable on null object " + Quoted(lookup.name->Text()) + u".";
    case LookupFailure::NotObject:
      return NotObjectMessage(lookup.name, lookup.value);
  }
  return {};
}

Value RuneweaveObject::GetVariable(Id id) {
  Value out;
  const Lookup lookup = Find(id.atom(), out, nullptr);
  if (lookup.failure != LookupFailure::None) Fail(LookupMessage(lookup));
  return out;
}

// When the lookup fails this throws and leaves container as the caller had it, whereas
// GetVariableResult sets it to null up front.
Value RuneweaveObject::GetVariable(Id id, RuneweaveObject*& container) {
  Value out;
  const Lookup lookup = Find(id.atom(), out, &container);
  if (lookup.failure != LookupFailure::None) Fail(LookupMessage(lookup));
  return out;
}

// Turns a failed lookup into a Failure result instead of an exception. An exception thrown by a
// getter on the way still passes through.
ResultObject RuneweaveObject::GetVariableResult(Id id, RuneweaveObject** container) {
  if (container) *container = nullptr;
  Value out;
  const Lookup lookup = Find(id.atom(), out, container);
  if (lookup.failure != LookupFailure::None) return ResultObject::Failure(LookupMessage(lookup));
  return ResultObject::Success(std::move(out));
}

// Tests for existence without running the getter of the last name, though getters of the names
// before it do run. With allowParentChaining false, only the own table counts at each step of a
// dotted name.
bool RuneweaveObject::IsVariable(Id idIn, bool allowParentChaining) {
  const Atom* id = idIn.atom();
  if (!id->IsDotted()) {
    for (RuneweaveObject* o = this; o; o = allowParentChaining ? o->parent_.get() : nullptr) {
      if (o->FindOwn(id)) return true;
    }
    return false;
  }
  for (RuneweaveObject* o = this; o; o = allowParentChaining ? o->parent_.get() : nullptr) {
    if (Wrapper* w = o->FindOwn(id->Head())) {
      Value headValue = Resolve(w->value);
      // A head that is null or not an object throws rather than answering false, so callers can't
      // use this as a test that does not fail for dotted names.
      if (headValue.IsNull()) {
        Fail(u"Unable to access member variable on null object " + Quoted(id->Head()->Text()) + u".");
      }
      if (!headValue.IsObject()) Fail(NotObjectMessage(id->Head(), headValue));
      Ref<RuneweaveObject> member(headValue.AsObject());
      return member->IsVariable(id->Rest(), allowParentChaining);
    }
  }
  return false;
}

// GetVariable searches the parents whatever the flag says, but it finds the same entry: IsVariable
// has already shown that the name exists where the flag allows, and the nearest holder wins.
bool RuneweaveObject::HasFunction(Id id, bool allowParentChaining) {
  return IsVariable(id, allowParentChaining) && GetVariable(id).IsFunction();
}

// A missing name and a value that is not a function end in the same InvalidCastError, not in a
// script exception.
Ref<IFunction> RuneweaveObject::GetFunction(Id id, bool allowParentChaining) {
  if (IsVariable(id, allowParentChaining)) {
    Value value = GetVariable(id);
    if (value.IsFunction()) return Ref<IFunction>(value.AsFunction());
  }
  throw engine::InvalidCastError(engine::U8(Quoted(id.Text()) + u" is not a function."));
}

RuneweaveObject::Modifiers RuneweaveObject::GetModifiers(Id idIn) {
  const Atom* id = idIn.atom();
  if (!id->IsDotted()) {
    for (RuneweaveObject* o = this; o; o = o->parent_.get()) {
      if (Wrapper* w = o->FindOwn(id)) return w->modifiers;
    }
    // A plain name that is declared nowhere in the chain counts as having no modifiers instead of
    // failing.
    return Modifiers::None;
  }
  Wrapper* head = FindOwn(id->Head());
  if (!head) Fail(UnresolvedMessage(id->Rest()));
  Value headValue = Resolve(head->value);
  // A null head in this object gives way to the variable of the same name seen from the parent;
  // GetVariable throws if there is none.
  if (headValue.IsNull() && parent_) headValue = parent_->GetVariable(id->Head());
  if (headValue.IsNull()) Fail(UnresolvedMessage(id->Head()));
  if (!headValue.IsObject()) Fail(NotObjectMessage(id->Head(), headValue));
  Ref<RuneweaveObject> member(headValue.AsObject());
  return member->GetModifiers(id->Rest());
}

// Replaces the modifiers of the nearest holder as a whole; nothing is merged with the old ones,
// and an unknown name fails.
void RuneweaveObject::SetModifiers(Id idIn, Modifiers modifiers) {
  const Atom* id = idIn.atom();
  if (!id->IsDotted()) {
    for (RuneweaveObject* o = this; o; o = o->parent_.get()) {
      if (Wrapper* w = o->FindOwn(id)) {
        w->modifiers = modifiers;
        return;
      }
    }
    Fail(UnresolvedMessage(id));
  }
  for (RuneweaveObject* o = this; o; o = o->parent_.get()) {
    if (Wrapper* w = o->FindOwn(id->Head())) {
      if (w->value.IsNull()) Fail(UnresolvedMessage(id->Rest()));
      if (!w->value.IsObject()) Fail(NotObjectMessage(id->Head(), w->value));
      Ref<RuneweaveObject> member(w->value.AsObject());
      member->SetModifiers(id->Rest(), modifiers);
      return;
    }
  }
  Fail(UnresolvedMessage(id));
}

// For a variable "hp" that holds null where an integer was wanted this gives: Expected "hp" to be
// Int32 but it was null.
std::u16string RuneweaveObject::ExpectedMessage(Id id, std::u16string_view expected, const Value& value) {
  return u"Expected " + Quoted(id.Text()) + u" to be " + std::u16string(expected) + u" but it was " +
         (value.IsNull() ? std::u16string(u"null") : DataTypes::ShortTypeName(value)) + u".";
}

// The type has to match exactly and nothing is converted: a float fails here, and an integer fails
// in GetFloat. The value is read once, so a getter runs once.
std::int32_t RuneweaveObject::GetInt(Id id) {
  Value value = GetVariable(id);
  if (!value.IsInt()) Fail(ExpectedMessage(id, u"Int32", value));
  return value.AsInt();
}

float RuneweaveObject::GetFloat(Id id) {
  Value value = GetVariable(id);
  if (!value.IsFloat()) Fail(ExpectedMessage(id, u"Single", value));
  return value.AsFloat();
}

bool RuneweaveObject::GetBool(Id id) {
  Value value = GetVariable(id);
  if (!value.IsBool()) Fail(ExpectedMessage(id, u"Boolean", value));
  return value.AsBool();
}

std::u16string RuneweaveObject::GetString(Id id) {
  Value value = GetVariable(id);
  if (!value.IsString()) Fail(ExpectedMessage(id, u"String", value));
  return value.AsString();
}

// --- declaring ------------------------------------------------------------------------------

void RuneweaveObject::DeclareVariable(Id idIn, Value value, Modifiers modifiers, bool allowCreateAncestors) {
  const Atom* id = idIn.atom();
  if (!id->IsDotted()) {
    // Looks at this object alone, so a variable may hide one of the same name in a parent. The
    // check has to come before AddEntry, which would accept a second entry.
    if (FindOwn(id)) Fail(u"Variable " + Quoted(id->Text()) + u" is already declared in this scope");
    if (!id->IsValidVariableName()) Fail(Quoted(id->Text()) + u" is not a valid variable name");
    AddEntry(id, std::move(value), modifiers);
    return;
  }
  const Atom* head = id->Head();
  if (FindOwn(head)) {
    Value headValue = GetVariable(head);
    if (headValue.IsNull() && parent_) headValue = parent_->GetVariable(head);
    if (headValue.IsObject()) {
      Ref<RuneweaveObject> member(headValue.AsObject());
      // Passing false means that nothing is created below an object that already exists. With "a"
      // present but without "b", declaring "a.b.c" fails even if the caller allowed ancestors to
      // be created; with "a" missing, both "a" and "b" are made.
      member->DeclareVariable(id->Rest(), std::move(value), modifiers, false);
      return;
    }
    if (!headValue.IsNull()) Fail(NotObjectMessage(head, headValue));
    if (!allowCreateAncestors) Fail(UnresolvedMessage(head));
    auto created = MakeRef<RuneweaveObject>(head->Text(), Ref<RuneweaveObject>());
    // The name is already in the table with a null value, so the new object is assigned; declaring
    // it would fail as a duplicate.
    SetVariable(head, Value(created));
    created->DeclareVariable(id->Rest(), std::move(value), modifiers, true);
    return;
  }
  if (!allowCreateAncestors) Fail(UnresolvedMessage(head));
  auto created = MakeRef<RuneweaveObject>(head->Text(), Ref<RuneweaveObject>());
  // The new object is declared while still empty and filled afterwards through the same reference,
  // so the table sees what is added to it.
  DeclareVariable(head, Value(created), Modifiers::None, false);
  created->DeclareVariable(id->Rest(), std::move(value), modifiers, true);
}

// The getter sits in the table as an ordinary entry and Resolve calls it on reading. Assigning to
// the name fails as read only unless a setter exists for it.
void RuneweaveObject::DeclareGetter(Id idIn, Getter getter) {
  const Atom* id = idIn.atom();
  if (FindOwn(id)) Fail(u"Variable " + Quoted(id->Text()) + u" is already declared in this scope");
  if (!id->IsValidVariableName()) Fail(Quoted(id->Text()) + u" is not a valid variable name");
  AddEntry(id, Value(MakeRef<GetterValue>(std::move(getter))), Modifiers::None);
}

// Setters live in a list of their own, so one can exist without a variable of that name. A second
// setter for a name throws std::invalid_argument, not a script exception.
void RuneweaveObject::DeclareSetter(Id idIn, Setter setter) {
  const Atom* id = idIn.atom();
  if (!id->IsValidVariableName()) Fail(Quoted(id->Text()) + u" is not a valid variable name");
  for (const auto& [name, existing] : setters_) {
    if (name == id) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  engine::U8(id->Text()));
    }
  }
  setters_.emplace_back(id, std::move(setter));
}

void RuneweaveObject::DeclareFunction(const Ref<IFunction>& function, bool allowOverwrite) {
  if (auto* native = dynamic_cast<NativeFunction*>(function.get()))
    native->SetOwner(Ref<RuneweaveObject>(this));
  const Atom* name = Atom::Intern(function->Name());
  // The check includes parents and SetVariable changes the nearest holder. If a parent has a
  // function of this name and this object does not, the parent's function is replaced and nothing
  // is declared here.
  if (allowOverwrite && IsVariable(name, true)) {
    if (!GetVariable(name).IsFunction()) {
      Fail(u"Attempting to redeclare a variable that is not a function as a function");
    }
    SetVariable(name, Value(function));
    return;
  }
  DeclareVariable(name, Value(function), Modifiers::None, false);
}

void RuneweaveObject::DeclareFunction(Id name, std::function<Value(ValueList&, InvocationContext&)> callback,
                                      std::optional<std::vector<std::u16string>> parameterNames) {
  DeclareFunction(Ref<IFunction>(MakeRef<NativeFunction>(Ref<RuneweaveObject>(this), name.Text(),
                                                         std::move(callback), std::move(parameterNames))),
                  true);
}

// Affects this object's own table only; parents are not searched, and an absent name is an error.
void RuneweaveObject::UndeclareVariable(Id id) {
  if (!FindEntry(id.atom())) Fail(u"Variable " + Quoted(id.Text()) + u" is does not exist in this scope");
  RemoveEntry(id.atom());
}

// --- assigning ------------------------------------------------------------------------------

void RuneweaveObject::SetVariable(Id idIn, Value value) {
  const Atom* id = idIn.atom();
  if (!id->IsDotted()) {
    // At each level the setters are tried before the table, so a setter takes the value even where
    // a variable of that name exists. A setter further up is reached only if no nearer object has
    // the name.
    for (RuneweaveObject* o = this; o; o = o->parent_.get()) {
      for (auto& [name, setter] : o->setters_) {
        if (name == id) {
          Setter call = setter;  // the setter may change the table it sits in
          call(value);
          return;
        }
      }
      if (Wrapper* w = o->FindOwn(id)) {
        if (w->value.IsGetter()) {
          // DeclareLazySetter must append the setter it makes to setters_ when it returns true,
          // because the next line takes the last element.
          if (o->hasLazyMembers_ && o->DeclareLazySetter(id)) {
            Setter call = o->setters_.back().second;
            call(value);
            return;
          }
          Fail(u"Variable " + Quoted(id->Text()) + u" is read only.");
        }
        // Only the value is replaced; the entry's modifiers are neither consulted nor changed.
        w->value = std::move(value);
        return;
      }
    }
    Fail(UnresolvedMessage(id));
  }
  const Atom* head = id->Head();
  for (RuneweaveObject* o = this; o; o = o->parent_.get()) {
    if (Wrapper* w = o->FindOwn(head)) {
      if (w->value.IsNull()) {
        Fail(u"Unable to access member variable on null object " + Quoted(head->Text()) + u".");
      }
      if (!w->value.IsObject()) Fail(NotObjectMessage(head, w->value));
      Ref<RuneweaveObject> member(w->value.AsObject());
      member->SetVariable(id->Rest(), std::move(value));
      return;
    }
  }
  Fail(UnresolvedMessage(id));
}

// --- bulk -----------------------------------------------------------------------------------

RuneweaveObject::SavedVariables RuneweaveObject::GetVariables() {
  DeclareLazyMembers();
  SavedVariables saved;
  for (const Entry& e : objects_) {
    const Value& value = e.wrapper.value;
    // Arrays have to be tested first: they are objects too, and the test below leaves objects out.
    // An array is therefore saved even when marked Constant, while a plain constant is skipped.
    if (RuneweaveObject* o = value.ObjectOrNull(); o && o->isArray_) {
      saved.emplace_back(e.id->Text(), SavedValue(*o->Elements()));
      continue;
    }
    if (value.IsFunction() || value.IsObject()) continue;
    if (e.wrapper.modifiers == Modifiers::Constant) continue;
    saved.emplace_back(e.id->Text(), SavedValue(value));
  }
  return saved;
}

// A name known anywhere in the chain is assigned where it lives; others are declared in this
// object. The pairs are applied in order, so an exception leaves the earlier ones in place.
void RuneweaveObject::SetVariables(const std::vector<std::pair<std::u16string, Value>>& map) {
  for (const auto& [name, value] : map) {
    if (IsVariable(name, true)) {
      SetVariable(name, value);
    } else {
      DeclareVariable(name, value, Modifiers::None, false);
    }
  }
}

void RuneweaveObject::ClearData() {
  DeclareLazyMembers();
  // The ids are collected first because UndeclareVariable erases from objects_, which would
  // invalidate the loop over it. ClearVariables and Unlink gather theirs for the same reason.
  std::vector<const Atom*> remove;
  for (const Entry& e : objects_) {
    if (!e.wrapper.value.IsFunction() && e.id != ThisAtom()) remove.push_back(e.id);
  }
  for (const Atom* id : remove) UndeclareVariable(id);
}

// Removes plain values from this object and from the objects reachable through its variables;
// functions and the links between objects stay. Parents are not followed unless a variable holds
// them.
void RuneweaveObject::ClearVariables() {
  std::unordered_set<const RuneweaveObject*> visited;
  std::vector<Ref<RuneweaveObject>> work{Ref<RuneweaveObject>(this)};
  while (!work.empty()) {
    Ref<RuneweaveObject> o = std::move(work.back());
    work.pop_back();
    // An object can be reached by several paths or through a cycle; the visited set makes sure
    // that it is handled once.
    if (!visited.insert(o.get()).second) continue;
    o->DeclareLazyMembers();
    std::vector<const Atom*> remove;
    for (const Entry& e : o->objects_) {
      if (RuneweaveObject* held = e.wrapper.value.ObjectOrNull()) {
        work.emplace_back(held);
      } else if (!e.wrapper.value.IsFunction()) {
        remove.push_back(e.id);
      }
    }
    for (const Atom* id : remove) o->UndeclareVariable(id);
  }
}

void RuneweaveObject::Link() {
  std::unordered_set<const RuneweaveObject*> processed;
  Link(processed);
}

// Objects already in the set are skipped, so a caller can share one set between several calls.
// LinkSelf runs before the entries are walked, so objects it declares are linked as well.
void RuneweaveObject::Link(std::unordered_set<const RuneweaveObject*>& processedObjects) {
  std::vector<Ref<RuneweaveObject>> work{Ref<RuneweaveObject>(this)};
  while (!work.empty()) {
    Ref<RuneweaveObject> o = std::move(work.back());
    work.pop_back();
    if (!processedObjects.insert(o.get()).second) continue;
    o->LinkSelf();
    for (const Entry& e : o->objects_) {
      if (RuneweaveObject* held = e.wrapper.value.ObjectOrNull()) work.emplace_back(held);
    }
  }
}

void RuneweaveObject::Unlink() {
  std::unordered_set<const RuneweaveObject*> processed;
  Unlink(processed);
}

void RuneweaveObject::Unlink(std::unordered_set<const RuneweaveObject*>& processedObjects) {
  std::vector<Ref<RuneweaveObject>> work{Ref<RuneweaveObject>(this)};
  while (!work.empty()) {
    Ref<RuneweaveObject> o = std::move(work.back());
    work.pop_back();
    if (!processedObjects.insert(o.get()).second) continue;
    // Puts the functions that are declared on demand into the table, so that the removal below
    // catches them too.
    o->DeclareLazyMembers();
    std::vector<const Atom*> remove;
    for (const Entry& e : o->objects_) {
      if (e.wrapper.value.IsFunction()) remove.push_back(e.id);
    }
    for (const Atom* id : remove) o->UndeclareVariable(id);
    for (const Entry& e : o->objects_) {
      if (RuneweaveObject* held = e.wrapper.value.ObjectOrNull()) work.emplace_back(held);
    }
  }
}

// Builds a tree of records: an object becomes a record of its variables, and a plain value becomes
// a record with "value" and "modifiers", in that order. LoadData relies on that shape to tell the
// two apart.
std::shared_ptr<RuneweaveObject::DataRecord> RuneweaveObject::GetData(const Value& filter) {
  struct Walker {
    const Value& filter;
    std::shared_ptr<DataRecord> Walk(RuneweaveObject& o, int depth) {
      // There is no set of visited objects, so a cycle is cut off by this limit and ends in an
      // exception.
      if (depth > MAX_DATA_DEPTH) Fail(u"Object nesting too deep.");
      o.DeclareLazyMembers();
      auto record = std::make_shared<DataRecord>();
      for (const Entry& e : o.objects_) {
        const Value& value = e.wrapper.value;
        if (value.IsFunction()) continue;
        if (RuneweaveObject* held = value.ObjectOrNull()) {
          Ref<RuneweaveObject> keep(held);
          record->entries.emplace_back(e.id->Text(), Walk(*held, depth + 1));
          continue;
        }
        auto leaf = std::make_shared<DataRecord>();
        leaf->entries.emplace_back(u"value", value);
        leaf->entries.emplace_back(u"modifiers", Value(static_cast<std::int32_t>(e.wrapper.modifiers)));
        record->entries.emplace_back(e.id->Text(), std::move(leaf));
      }
      return record;
    }
  };
  return Walker{filter}.Walk(*this, 0);
}

void RuneweaveObject::LoadData(const DataRecord& map) {
  for (const auto& [key, entry] : map.entries) {
    if (key == u"__type") {
      const Value* type = std::get_if<Value>(&entry);
      if (type && type->IsString()) {
        objectType_ = type->AsString();
      } else {
        objectType_.clear();
      }
      continue;
    }
    const auto* nested = std::get_if<std::shared_ptr<DataRecord>>(&entry);
    if (!nested || !*nested) continue;
    const DataRecord& record = **nested;
    // Two entries with these names in this order mark a plain value. An object whose variables
    // happen to be called "value" and "modifiers" is not mistaken for one: GetData stores records
    // there, not values, so both get_if calls give null.
    if (record.entries.size() == 2 && record.entries[0].first == u"value" &&
        record.entries[1].first == u"modifiers") {
      const Value* value = std::get_if<Value>(&record.entries[0].second);
      const Value* modifiers = std::get_if<Value>(&record.entries[1].second);
      if (value && modifiers && modifiers->IsInt() &&
          (value->IsNull() || value->IsString() || value->IsInt() || value->IsBool())) {
        const Atom* id = Atom::Intern(key);
        // Removing first keeps ids unique, as AddEntry does not check. Setters and the check for a
        // valid name are bypassed, and a replaced variable moves to the end of the table.
        RemoveEntry(id);
        AddEntry(id, *value, static_cast<Modifiers>(modifiers->AsInt()));
        continue;
      }
    }
    const Atom* id = Atom::Intern(key);
    // An object that is already there is filled in place, so other holders of it see the loaded
    // data. A variable of another kind cannot take a nested record and the load fails.
    if (Wrapper* w = FindOwn(id)) {
      if (!w->value.IsObject()) throw RuneweaveCompileException(u"Unable to bind data", u"bind", 0, false);
      Ref<RuneweaveObject> held(w->value.AsObject());
      held->LoadData(record);
      continue;
    }
    // The new object is named after its owner and key, such as "object12.stats", and has no
    // parent.
    auto created = MakeRef<RuneweaveObject>(Name() + u"." + key, Ref<RuneweaveObject>());
    DeclareVariable(id, Value(created), Modifiers::None, false);
    created->LoadData(record);
  }
}

// --- identity -------------------------------------------------------------------------------

bool RuneweaveObject::Equals(const Value& other) {
  // Once destroyed, an object equals null and nothing else, not even itself.
  if (destroyed_) return other.IsNull();
  // An "Equals" variable has an effect only if it is a getter; its result is then compared with
  // the other value. Otherwise equality means being the same object.
  if (Entry* e = FindEntry(EqualsAtom()); e && e->wrapper.value.IsGetter()) {
    return DataTypes::ElementEquals(Resolve(e->wrapper.value), other);
  }
  return other.IsObject() && other.AsObject() == this;
}

// Uses the result of a "ToString" getter if there is one and falls back to the object's name.
std::u16string RuneweaveObject::ToString() {
  if (Entry* e = FindEntry(ToStringAtom()); e && e->wrapper.value.IsGetter()) {
    return DataTypes::TextOf(Resolve(e->wrapper.value));
  }
  return Name();
}

bool RuneweaveObject::AreEqual(const Value& other) {
  std::unordered_set<const RuneweaveObject*> processed;
  return AreEqual(other, processed);
}

// Compares by content: names, parents, variables and modifiers all have to agree. Default names
// contain the object's number, so two unnamed objects with different numbers are unequal even if
// their variables match.
bool RuneweaveObject::AreEqual(const Value& other,
                               std::unordered_set<const RuneweaveObject*>& processedObjects) {
  if (!other.IsObject()) return false;
  // An object met again counts as equal at this point, which is what ends the recursion on cycles;
  // a real difference is found by the comparison already under way.
  if (!processedObjects.insert(this).second) return true;
  if (processedObjects.size() > static_cast<std::size_t>(MAX_DATA_DEPTH) * 100)
    Fail(u"Object nesting too deep.");
  RuneweaveObject& that = *other.AsObject();
  DeclareLazyMembers();
  that.DeclareLazyMembers();
  if (Name() != that.Name()) return false;
  if (!parent_ != !that.parent_) return false;
  if (parent_ && !parent_->AreEqual(Value(that.parent_), processedObjects)) return false;
  // Ids are unique within a table, so equal counts plus finding each id on the other side prove
  // that both hold the same names. The order of declaration does not matter.
  if (objects_.size() != that.objects_.size()) return false;
  for (const Entry& e : objects_) {
    Entry* t = that.FindEntry(e.id);
    if (!t) return false;
    const Value& a = e.wrapper.value;
    const Value& b = t->wrapper.value;
    if (a.IsObject() || b.IsObject()) {
      if (!a.IsObject() || !b.IsObject() || !a.AsObject()->AreEqual(b, processedObjects)) return false;
    } else if (!(a.IsNull() && b.IsNull()) && !DataTypes::ElementEquals(a, b)) {
      return false;
    }
    if (e.wrapper.modifiers != t->wrapper.modifiers) return false;
  }
  return true;
}

// The list is allocated on first use, so objects without native data carry just a null pointer. An
// existing key has its value replaced.
void RuneweaveObject::SetNative(const std::u16string& key, std::any o) {
  if (!nativeObjects_) nativeObjects_ = std::make_unique<std::vector<std::pair<std::u16string, std::any>>>();
  for (auto& [k, existing] : *nativeObjects_) {
    if (k == key) {
      existing = std::move(o);
      return;
    }
  }
  nativeObjects_->emplace_back(key, std::move(o));
}

// --- collector ------------------------------------------------------------------------------

void RuneweaveObject::Traverse(Visitor& visitor) const {
  // The collector learns of references through these visits, so a new member that holds an object
  // has to be reported here or in TraverseMore.
  if (parent_) visitor.Visit(parent_.get());
  for (const Entry& e : objects_) {
    if (e.wrapper.value.IsObject()) visitor.Visit(e.wrapper.value.AsObject());
    if (e.wrapper.value.IsFunction()) visitor.Visit(e.wrapper.value.AsFunction());
  }
  TraverseMore(visitor);
}

void RuneweaveObject::ClearReferences() {
  // The contents are moved into locals and released when the method returns, after ClearTables and
  // ClearMore. Destructors that reach back to this object then find it already empty and
  // consistent.
  std::vector<Entry> objects = std::move(objects_);
  auto setters = std::move(setters_);
  auto natives = std::move(nativeObjects_);
  Ref<RuneweaveObject> parent = std::move(parent_);
  ClearTables();
  ClearMore();
}

}  // namespace Runeweave
