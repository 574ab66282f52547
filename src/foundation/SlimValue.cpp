// SlimValue and SlimMap: ordered entries, the values' own texts, and the passage of values
// between record text and scripts.
#include "foundation/SlimValue.h"

#include <algorithm>

#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "script/types/DataTypes.h"
#include "script/types/RunLimits.h"
#include "script/types/RuneweaveArray.h"

namespace glyphrun {

namespace {

// A record map inside a script array: scripts can hold it and print it, and it comes back
// as the map when the array is written.
class RecordHostValue final : public Runeweave::HostValue {
 public:
  explicit RecordHostValue(SlimMap record) : map(std::move(record)) {}
  [[nodiscard]] std::u16string ToString() const override { return SlimValue(map).ToString(); }
  [[nodiscard]] std::u16string TypeName() const override { return u"Record"; }
  // Const, so a record handed to a script reads back with the contents it was wrapped with.
  const SlimMap map;
};

// Turns script arrays into lists. A script may make an array hold itself, or share one array
// many times over: the walk cuts an array that is already on its path, nesting deeper than
// MAX_DEPTH (the record around it must still read back within SlimJson::MAX_NESTING), and
// everything past a budget of values, each with nothing.
class PlainWalk {
 public:
  static constexpr int MAX_DEPTH = SlimJson::MAX_NESTING / 2;

  // Meant for the end of a walk: it logs once, however many places were cut.
  void ReportCuts() const {
    if (cut_) {
      Utils::LogError(u"A script array holds itself, nests deeper than " + ToText(MAX_DEPTH) +
                      u" levels or holds more than " + ToText(static_cast<int64_t>(BUDGET)) +
                      u" values in all; the record keeps nothing in those places.");
    }
  }

  // Scalars return unchanged and use no depth. Lists and maps are rebuilt element by element,
  // because a script array may sit at any level inside them.
  SlimValue Of(const SlimValue& value) {
    if (value.IsScriptArray()) return OfArray(value.AsScriptArray());
    if (!value.IsList() && !value.IsMap()) return value;
    if (!Enter()) return SlimValue();
    SlimValue out;
    if (value.IsList()) {
      SlimList list;
      for (const SlimValue& element : value.AsList()) {
        // Once the budget is spent the remaining elements are left out, not replaced by nulls. The
        // enclosing loops then find it spent too and stop in turn.
        if (!Spend()) break;
        list.push_back(Of(element));
      }
      out = std::move(list);
    } else {
      SlimMap map;
      for (const SlimEntry& entry : value.AsMap().Entries()) {
        if (!Spend()) break;
        map.Entries().push_back({entry.key, Of(entry.value)});  // the keys are unique already
      }
      out = std::move(map);
    }
    --depth_;
    return out;
  }

  // Arrays and records are caught before FromScriptValue, which would return an array still
  // wrapped; here they are walked under the same path, depth and budget.
  SlimValue Of(const Runeweave::Value& value) {
    if (const auto* object = value.ObjectOrNull(); object && object->IsArray()) {
      return OfArray(*value.AsObject<Runeweave::RuneweaveArray>());
    }
    if (value.IsHost()) {
      if (const auto* record = dynamic_cast<const RecordHostValue*>(value.AsHost()))
        return Of(SlimValue(record->map));
    }
    return SlimValue::FromScriptValue(value);
  }

 private:
  static constexpr size_t BUDGET = Runeweave::RunLimits::MAX_ARRAY_LENGTH;

  // After true the caller must lower depth_ again on leaving; after false depth_ is unchanged.
  bool Enter() {
    if (depth_ >= MAX_DEPTH) {
      cut_ = true;
      return false;
    }
    ++depth_;
    return true;
  }

  // Nothing is given back, so the limit covers the whole walk. A shared array is paid for at each
  // visit: ten references to one array of ten numbers cost 10 + 100 = 110.
  bool Spend() {
    if (spent_ >= BUDGET) {
      cut_ = true;
      return false;
    }
    ++spent_;
    return true;
  }

  // path_ holds just the arrays being walked now, compared by address. An array that appears twice
  // side by side is therefore copied twice, while an array whose single element is itself becomes
  // a list with one null.
  SlimValue OfArray(const Runeweave::RuneweaveArray& array) {
    if (std::find(path_.begin(), path_.end(), &array) != path_.end()) {
      cut_ = true;
      return SlimValue();
    }
    if (!Enter()) return SlimValue();
    path_.push_back(&array);
    SlimList list;
    // By index, re-reading the length: an element's text form may run code that changes it.
    for (size_t i = 0; i < array.Items().size(); ++i) {
      if (!Spend()) break;
      list.push_back(Of(array.Items()[i]));
    }
    path_.pop_back();
    --depth_;
    return list;
  }

  std::vector<const Runeweave::RuneweaveArray*> path_;
  int depth_ = 0;
  size_t spent_ = 0;
  bool cut_ = false;
};

}  // namespace

// Keeps the reference and copies no elements; turning them into a list waits for Plain.
SlimValue::SlimValue(Runeweave::Ref<Runeweave::RuneweaveArray> array)
    : value_(ScriptArray{Runeweave::Value(array)}) {}

// Call this only after IsScriptArray: std::get throws std::bad_variant_access for any other kind.
Runeweave::RuneweaveArray& SlimValue::AsScriptArray() const {
  return *std::get<ScriptArray>(value_).array.AsObject<Runeweave::RuneweaveArray>();
}

// The result has no script array at any level, so code that recurses over it comes to an end. Each
// call starts a new walk with a full budget.
SlimValue SlimValue::Plain() const {
  PlainWalk walk;
  SlimValue plain = walk.Of(*this);
  walk.ReportCuts();
  return plain;
}

Runeweave::Value SlimValue::ToScriptValue() const {
  struct Visitor {
    Runeweave::Value operator()(std::monostate) const { return {}; }
    Runeweave::Value operator()(int32_t v) const { return v; }
    // A script receives a 64-bit integer as decimal text, and FromScriptValue brings it back as
    // text, not as a number.
    Runeweave::Value operator()(int64_t v) const { return ToText(v); }
    Runeweave::Value operator()(float v) const { return v; }
    Runeweave::Value operator()(bool v) const { return v; }
    Runeweave::Value operator()(const std::u16string& v) const { return v; }
    Runeweave::Value operator()(const SlimList& list) const {
      // Checked before memory is reserved, and for each list by itself as the recursion reaches
      // it.
      if (list.size() > Runeweave::RunLimits::MAX_ARRAY_LENGTH) {
        throw FormatError("A list of " + std::to_string(list.size()) +
                          " values is longer than a script array may be");
      }
      std::vector<Runeweave::Value> elements;
      elements.reserve(list.size());
      for (const SlimValue& element : list) elements.push_back(element.ToScriptValue());
      return Runeweave::MakeRef<Runeweave::RuneweaveArray>(std::move(elements));
    }
    // The map is wrapped whole and its values stay unconverted, so lists inside it do not meet the
    // length check above.
    Runeweave::Value operator()(const SlimMap& map) const {
      return Runeweave::Ref<Runeweave::HostValue>(Runeweave::MakeRef<RecordHostValue>(map));
    }
    // The script gets its own array back, not one rebuilt from a list.
    Runeweave::Value operator()(const ScriptArray& array) const { return array.array; }
  };
  return std::visit(Visitor{}, value_);
}

// Arrays stay wrapped and are not walked here. An object that is not an array, or a host value
// that is not a record, leaves the switch and is reduced to its text.
SlimValue SlimValue::FromScriptValue(const Runeweave::Value& value) {
  using Runeweave::ValueType;
  switch (value.Type()) {
    case ValueType::Null:
      return {};
    case ValueType::Int:
      return value.AsInt();
    case ValueType::Float:
      return value.AsFloat();
    case ValueType::Bool:
      return value.AsBool();
    case ValueType::String:
      return value.AsString();
    case ValueType::Object:
      if (value.AsObject()->IsArray())
        return SlimValue(
            Runeweave::Ref<Runeweave::RuneweaveArray>(value.AsObject<Runeweave::RuneweaveArray>()));
      break;
    case ValueType::Host:
      if (const auto* record = dynamic_cast<const RecordHostValue*>(value.AsHost())) return record->map;
      break;
    default:
      break;
  }
  return Runeweave::Types::DataTypes::TextOf(value);
}

// A linear search. The pointer leads into entries_, so adding an entry may leave it dangling.
const SlimValue* SlimMap::Find(std::u16string_view key) const {
  for (const SlimEntry& e : entries_) {
    if (e.key == key) return &e.value;
  }
  return nullptr;
}

SlimValue* SlimMap::Find(std::u16string_view key) {
  for (SlimEntry& e : entries_) {
    if (e.key == key) return &e.value;
  }
  return nullptr;
}

// A key already present keeps its old value and the call returns false. Code that pushes through
// Entries() skips this check and must keep the keys unique itself.
bool SlimMap::Add(std::u16string key, SlimValue value) {
  if (Find(key)) return false;
  entries_.push_back({std::move(key), std::move(value)});
  return true;
}

// An existing key keeps its position: Set("a", 3) on a:1, b:2 gives a:3, b:2. A new key goes to
// the end.
void SlimMap::Set(std::u16string key, SlimValue value) {
  if (SlimValue* existing = Find(key)) {
    *existing = std::move(value);
  } else {
    entries_.push_back({std::move(key), std::move(value)});
  }
}

// The same array is equal to itself without a walk. Others are compared by their plain lists, so
// two separate arrays holding 1, 2 are equal, and arrays that hold themselves can still be
// compared.
bool operator==(const SlimValue::ScriptArray& a, const SlimValue::ScriptArray& b) {
  if (a.array.SameAs(b.array)) return true;
  return SlimValue::FromScriptValue(a.array).Plain() == SlimValue::FromScriptValue(b.array).Plain();
}

// The variant compares the kind first, so an int32_t 1 equals neither an int64_t 1 nor the text
// "1", and a script array differs from a list with the same elements.
bool operator==(const SlimValue& a, const SlimValue& b) {
  return a.value_ == b.value_;
}

// Lists and maps recurse and print on one line: a list of 1 and a list holding true gives
// [1,[True]].
std::u16string SlimValue::ToString() const {
  struct Visitor {
    std::u16string operator()(std::monostate) const { return u"null"; }
    std::u16string operator()(int32_t v) const { return ToText(v); }
    std::u16string operator()(int64_t v) const { return ToText(v); }
    std::u16string operator()(float v) const { return ToRoundTripText(v); }
    std::u16string operator()(bool v) const { return v ? u"True" : u"False"; }
    std::u16string operator()(const std::u16string& v) const { return v; }
    std::u16string operator()(const SlimList& list) const {
      std::u16string out = u"[";
      for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += u',';
        out += list[i].ToString();
      }
      return out + u"]";
    }
    std::u16string operator()(const SlimMap& map) const {
      std::u16string out = u"{";
      for (size_t i = 0; i < map.Entries().size(); ++i) {
        if (i > 0) out += u',';
        out += map.Entries()[i].key + u":" + map.Entries()[i].value.ToString();
      }
      return out + u"}";
    }
    std::u16string operator()(const ScriptArray& array) const {
      // Made plain first, since printing an array that holds itself would otherwise not end.
      return FromScriptValue(array.array).Plain().ToString();
    }
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace glyphrun
