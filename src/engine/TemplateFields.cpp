// Reading template field values.
#include "engine/TemplateFields.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Text.h"

namespace engine {

namespace {

// Turns record text into a list of UTF-8 keys with raw UTF-16 values, then converts a value only
// when it is asked for. Parse splits just the top level through the installed format; Array,
// Record and Records parse nested text again on each call. The typed reads go through Find and a
// strict parser, and report text that does not convert through Malformed before giving the
// fallback.
std::string Trimmed(std::u16string_view v) {
  std::size_t b = 0;
  std::size_t e = v.size();
  while (b < e && (v[b] == u' ' || v[b] == u'\t' || v[b] == u'\r' || v[b] == u'\n')) ++b;
  while (e > b && (v[e - 1] == u' ' || v[e - 1] == u'\t' || v[e - 1] == u'\r' || v[e - 1] == u'\n')) --e;
  std::string out = Utf16ToUtf8(v.substr(b, e - b));
  // std::from_chars takes no leading plus, so one is dropped: "+5" reads as 5, while "++5" still
  // fails.
  if (!out.empty() && out[0] == '+') out.erase(0, 1);
  return out;
}

template <class T>
std::optional<T> ParseNumber(std::u16string_view text) {
  const std::string s = Trimmed(text);
  if (s.empty()) return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up, so "12px" is rejected, and so is "3.0" when read as an int. A
  // value out of range for T fails through ec.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars accepts "inf" and "nan" as floating-point text; neither counts as a number here.
    if (!std::isfinite(value)) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<bool> ParseTemplateBool(std::u16string_view text) {
  std::string s = Trimmed(text);
  // Lowers ASCII letters only, which keeps the result independent of the locale.
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  return std::nullopt;
}

std::optional<TemplateFields> TemplateFields::Parse(std::u16string_view recordText, std::string source) {
  const TemplateFormat* format = Templates::Format();
  // A missing format and a text that is no record look the same to the caller.
  if (!format) return std::nullopt;
  auto pairs = format->ParseRecord(recordText);
  if (!pairs) return std::nullopt;
  std::vector<Entry> entries;
  entries.reserve(pairs->size());
  for (auto& [k, v] : *pairs) entries.emplace_back(Utf16ToUtf8(k), std::move(v));
  return TemplateFields(std::move(entries), std::move(source));
}

const std::u16string* TemplateFields::Find(std::string_view key) const {
  // The first entry wins when a key occurs twice. The returned pointer leads into entries_ and
  // lives no longer than this object's entries.
  for (const auto& [k, v] : entries_) {
    if (k == key) return &v;
  }
  return nullptr;
}

void TemplateFields::Malformed(std::string_view key, const std::u16string& value,
                               const char* expected) const {
  Log::Write(LogSeverity::Error, "Template " + (source_.empty() ? std::string("(unnamed)") : source_) +
                                     ": field '" + std::string(key) + "' is not " + expected + ": '" +
                                     Utf16ToUtf8(value) + "'");
}

std::optional<std::u16string> TemplateFields::Raw(std::string_view key) const {
  const std::u16string* v = Find(key);
  if (!v) return std::nullopt;
  return *v;
}

std::vector<std::u16string> TemplateFields::Array(std::string_view key) const {
  const std::u16string* v = Find(key);
  if (!v) return {};
  const TemplateFormat* format = Templates::Format();
  // Without an installed format the value is logged as not being an array.
  auto items = format ? format->ParseArray(*v) : std::nullopt;
  if (!items) {
    Malformed(key, *v, "an array");
    return {};
  }
  return std::move(*items);
}

TemplateFields TemplateFields::Record(std::string_view key) const {
  const std::u16string* v = Find(key);
  if (!v) return {};
  // The nested fields inherit source_, so errors found deeper down still name the template.
  auto fields = Parse(*v, source_);
  if (!fields) {
    Malformed(key, *v, "a record");
    return {};
  }
  return std::move(*fields);
}

std::vector<TemplateFields> TemplateFields::Records(std::string_view key) const {
  std::vector<TemplateFields> out;
  // A skipped element closes the gap: of three elements with a bad second one, two come back, so
  // positions may differ from the text.
  for (const std::u16string& item : Array(key)) {
    if (auto fields = Parse(item, source_)) {
      out.push_back(std::move(*fields));
    } else {
      Malformed(key, item, "an array of records");
    }
  }
  return out;
}

std::u16string TemplateFields::String(std::string_view key, std::u16string_view fallback) const {
  const std::u16string* v = Find(key);
  // The text is returned untrimmed, and a key with an empty value gives an empty string, not the
  // fallback.
  return v ? *v : std::u16string(fallback);
}

int TemplateFields::Int(std::string_view key, int fallback) const {
  const std::u16string* v = Find(key);
  if (!v) return fallback;
  // A key that is present with blank text is malformed, not absent, so it logs before the fallback
  // is used.
  const auto n = ParseNumber<int>(*v);
  if (!n) Malformed(key, *v, "an integer");
  return n.value_or(fallback);
}

float TemplateFields::Float(std::string_view key, float fallback) const {
  const std::u16string* v = Find(key);
  if (!v) return fallback;
  const auto n = ParseNumber<float>(*v);
  if (!n) Malformed(key, *v, "a number");
  return n.value_or(fallback);
}

bool TemplateFields::Bool(std::string_view key, bool fallback) const {
  const std::u16string* v = Find(key);
  if (!v) return fallback;
  const auto b = ParseTemplateBool(*v);
  if (!b) Malformed(key, *v, "a boolean");
  return b.value_or(fallback);
}

}  // namespace engine
