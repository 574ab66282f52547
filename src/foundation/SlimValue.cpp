// SlimValue and SlimMap: ordered entries and the values' own texts.
#include "foundation/SlimValue.h"

#include "foundation/core/Format.h"

namespace glyphrun {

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

bool SlimMap::Add(std::u16string key, SlimValue value) {
  if (Find(key)) return false;
  entries_.push_back({std::move(key), std::move(value)});
  return true;
}

void SlimMap::Set(std::u16string key, SlimValue value) {
  if (SlimValue* existing = Find(key)) {
    *existing = std::move(value);
  } else {
    entries_.push_back({std::move(key), std::move(value)});
  }
}

bool operator==(const SlimValue& a, const SlimValue& b) {
  return a.value_ == b.value_;
}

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
  };
  return std::visit(Visitor{}, value_);
}

}  // namespace glyphrun
