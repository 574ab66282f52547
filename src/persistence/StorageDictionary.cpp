// The store in memory and its store text.
#include "persistence/StorageDictionary.h"

#include <algorithm>

#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun {

namespace {

// Keeps the entries in a vector in first-set order beside a hash index from key to position, and
// turns them into store text and back through SlimJson. The text marks no types on its values:
// ToJson lists the keys of each type in three arrays, and FromJson loads just the keys those
// arrays name. IsCompleteStoreText checks the outer braces and then runs FromJson as a trial. Code
// that adds or removes an entry has to change vector and index together, or lookups land on the
// wrong entry.
constexpr std::u16string_view LAST_ID_KEY = u"save_file_last_id";
constexpr std::u16string_view SLOT_PREFIX = u"save_file_";

std::vector<std::u16string> KeyArray(std::u16string_view sjson, std::u16string_view arrayKey) {
  return SlimJson::ParseArray(sjson, arrayKey).value_or(std::vector<std::u16string>{});
}

// A number that does not parse becomes 0 here, so one damaged counter does not stop the whole
// load. Strings get no such guard in FromJson: their errors reach the caller.
int32_t ReadInt(std::u16string_view sjson, std::u16string_view key) {
  try {
    return SlimJson::ParseInt(sjson, key, 0);
  } catch (const std::exception&) {
    return 0;
  }
}

bool ReadBool(std::u16string_view sjson, std::u16string_view key) {
  try {
    return SlimJson::ParseBool(sjson, key, false);
  } catch (const std::exception&) {
    return false;
  }
}

bool IsWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

}  // namespace

const StorageDictionary::Value* StorageDictionary::Find(std::u16string_view key) const {
  const auto it = index_.find(std::u16string(key));
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void StorageDictionary::Set(std::u16string_view key, Value value) {
  std::u16string k(key);
  // A key that is already there keeps its place in the order even when its type changes.
  if (const auto it = index_.find(k); it != index_.end()) {
    entries_[it->second].second = std::move(value);
    return;
  }
  // The index is filled first: it copies k and takes the size before the append, which is the
  // position the new entry is about to get. Appending first would move k away and make the size
  // one too large.
  index_.emplace(k, entries_.size());
  entries_.emplace_back(std::move(k), std::move(value));
}

bool StorageDictionary::Erase(std::u16string_view key) {
  const auto it = index_.find(std::u16string(key));
  if (it == index_.end()) return false;
  // The position is copied out because erasing from the index invalidates the iterator.
  const size_t at = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
  // Entries behind the gap have moved down by one, so their positions must follow. Erasing b from
  // a, b, c leaves c at 1 instead of 2. This walks the whole index, so an erase costs time in
  // proportion to the store's size.
  for (auto& [name, position] : index_) {
    if (position > at) --position;
  }
  return true;
}

void StorageDictionary::Clear() {
  entries_.clear();
  index_.clear();
}

std::vector<std::u16string> StorageDictionary::Keys() const {
  std::vector<std::u16string> keys;
  keys.reserve(entries_.size());
  for (const Entry& e : entries_) keys.push_back(e.first);
  return keys;
}

std::u16string StorageDictionary::GetString(std::u16string_view key, std::u16string_view defaultValue) const {
  const Value* v = Find(key);
  const auto* s = v ? std::get_if<std::u16string>(v) : nullptr;
  return s ? *s : std::u16string(defaultValue);
}

int32_t StorageDictionary::GetInt(std::u16string_view key, int32_t defaultValue) const {
  const Value* v = Find(key);
  const auto* i = v ? std::get_if<int32_t>(v) : nullptr;
  return i ? *i : defaultValue;
}

bool StorageDictionary::GetBool(std::u16string_view key, bool defaultValue) const {
  const Value* v = Find(key);
  const auto* b = v ? std::get_if<bool>(v) : nullptr;
  return b ? *b : defaultValue;
}

std::u16string StorageDictionary::ToJson(bool compact, bool replaceQuotes) const {
  // Declared at function level so that the scope lasts past EndSerialization; inside the if it
  // would end before anything is written.
  std::optional<SlimJson::CompactScope> scope;
  if (compact) scope.emplace();
  std::vector<std::u16string> stringKeys, intKeys, boolKeys;
  SlimJson::BeginSerialization();
  for (const auto& [key, value] : entries_) {
    if (const auto* s = std::get_if<std::u16string>(&value)) {
      SlimJson::AddProperty(key, std::u16string_view(*s));
      stringKeys.push_back(key);
    } else if (const auto* i = std::get_if<int32_t>(&value)) {
      SlimJson::AddProperty(key, *i);
      intKeys.push_back(key);
    } else {
      SlimJson::AddProperty(key, std::get<bool>(value));
      boolKeys.push_back(key);
    }
  }
  // Without these arrays a reader could not tell which keys exist or what type each has.
  SlimJson::AddProperty(u"STRING_KEYS", stringKeys);
  SlimJson::AddProperty(u"INT_KEYS", intKeys);
  SlimJson::AddProperty(u"BOOL_KEYS", boolKeys);
  std::u16string text = SlimJson::EndSerialization();
  return replaceQuotes ? ReplaceQuotes(text) : text;
}

StorageDictionary StorageDictionary::FromJson(std::u16string_view sjson, ReadOrder order, bool keepQuotes) {
  const std::u16string text = keepQuotes ? std::u16string(sjson) : UnplaceQuotes(sjson);
  StorageDictionary store;
  const auto readInts = [&] {
    for (const std::u16string& key : KeyArray(text, u"INT_KEYS")) store.Set(key, ReadInt(text, key));
  };
  const auto readStrings = [&](bool deriveLastId) {
    int32_t highest = -1;
    for (const std::u16string& key : KeyArray(text, u"STRING_KEYS")) {
      std::optional<std::u16string> value = SlimJson::Parse(text, key);
      // A key that is listed but has no value in the text is left out, not stored as empty.
      if (!value) continue;
      store.Set(key, std::move(*value));
      if (deriveLastId && key.starts_with(SLOT_PREFIX)) {
        // Only keys whose rest is a number count: save_file_3 and save_file_7 give 7, while a rest
        // that is no number is passed over. The result is held between -1 and INT32_MAX, so a huge
        // number cannot wrap in the cast.
        if (const auto n = NumberParser::TryParseLong(std::u16string_view(key).substr(SLOT_PREFIX.size())))
          highest = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(highest, *n), -1, INT32_MAX));
      }
    }
    // With no numbered slot this stores -1, so a store read ints first always ends up with a last
    // id.
    if (deriveLastId) store.Set(LAST_ID_KEY, highest);
  };
  const auto readBools = [&] {
    for (const std::u16string& key : KeyArray(text, u"BOOL_KEYS")) store.Set(key, ReadBool(text, key));
  };
  if (order == ReadOrder::IntsFirst) {
    readInts();
    // The ints have to be in the store by now: Has tells whether the text brought its own last id,
    // and only without one is it derived from the slots.
    readStrings(!store.Has(LAST_ID_KEY));
  } else {
    readStrings(false);
    readInts();
  }
  // A key listed under several types ends with the one read last, so bools win. The read order
  // also fixes the entry order, which operator== compares.
  readBools();
  return store;
}

bool StorageDictionary::IsCompleteStoreText(std::u16string_view sjson, ReadOrder order) {
  const std::u16string text = UnplaceQuotes(sjson);
  size_t begin = 0, end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  if (end - begin < 2 || text[begin] != u'{') return false;
  // The opening brace's block, read as the key lookups read nested records: quotes switch
  // brackets off, a closer pops only its own opener.
  std::vector<char16_t> stack;
  bool quoted = false;
  size_t close = std::u16string::npos;
  for (size_t i = begin; i < end && close == std::u16string::npos; ++i) {
    const char16_t c = text[i];
    if (c == u'"') {
      quoted = !quoted;
    } else if (!quoted && (c == u'{' || c == u'[')) {
      stack.push_back(c);
    } else if (!quoted && ((c == u'}' && !stack.empty() && stack.back() == u'{') ||
                           (c == u']' && !stack.empty() && stack.back() == u'['))) {
      stack.pop_back();
      if (stack.empty()) close = i;
    }
  }
  // The outer block has to end on the last character. In {"a":1} x it closes at 6 while the last
  // character is at 8, so the text is refused; a block that never closes leaves npos and is
  // refused too.
  if (close != end - 1) return false;
  try {
    (void)FromJson(text, order);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::u16string StorageDictionary::TimeToText(const engine::DateTime& time) {
  // The month comes first: 5 March 2024, 14:07:09 becomes 03/05/2024 14:07:09.
  return Format(u"{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}", time.Month(), time.Day(), time.Year(),
                time.Hour(), time.Minute(), time.Second());
}

engine::DateTime StorageDictionary::TimeFromText(std::u16string_view text) {
  if (text.empty()) return {};
  try {
    return SlimJson::ParseDateTime(text);
  } catch (const std::exception&) {
    return {};
  }
}

std::u16string StorageDictionary::ReplaceQuotes(std::u16string_view inValue) {
  std::u16string out(inValue);
  std::replace(out.begin(), out.end(), u'"', u'\u201C');
  return out;
}

std::u16string StorageDictionary::UnplaceQuotes(std::u16string_view inValue) {
  std::u16string out(inValue);
  std::replace(out.begin(), out.end(), u'\u201C', u'"');
  std::replace(out.begin(), out.end(), u'\u201D', u'"');
  return out;
}

}  // namespace glyphrun
