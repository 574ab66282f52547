// The game's own relaxed record text, {key:value,...}: a stack-based writer that quotes a
// value only when it must and escapes nothing, and readers that look up one key at a time
// at the outer level of a record, split arrays, and build free-form maps.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "foundation/SlimValue.h"
#include "foundation/core/EnumNames.h"
#include "foundation/core/Format.h"

namespace glyphrun {

class SlimJson {
 public:
  // ---- Writer. Begin a record, add properties (they go to the innermost open record), end
  // it to get its text. Writer state is per thread.

  // Whether a line feed and the indentation go before properties and array elements.
  static inline thread_local bool identationEnabled = true;

  // Switches indentation off for its lifetime and then restores the previous setting.
  class CompactScope {
   public:
    CompactScope() : previous_(identationEnabled) { identationEnabled = false; }
    ~CompactScope() { identationEnabled = previous_; }
    CompactScope(const CompactScope&) = delete;
    CompactScope& operator=(const CompactScope&) = delete;

   private:
    bool previous_;
  };

  // Puts the writer back (its open records and indentation) as it was when made: a writer
  // that raised halfway then leaves no record open for the next one to write into.
  class WriterCheckpoint {
   public:
    WriterCheckpoint();
    ~WriterCheckpoint();
    WriterCheckpoint(const WriterCheckpoint&) = delete;
    WriterCheckpoint& operator=(const WriterCheckpoint&) = delete;

   private:
    size_t openRecords_;
    size_t identationIndex_;
    bool identationEnabled_;
  };

  static void BeginSerialization();
  // Throws std::logic_error when no record is open.
  [[nodiscard]] static std::u16string EndSerialization();

  static void AddProperty(std::u16string_view key, std::u16string_view property);
  // A null pointer is the missing text: written as "" after a log line.
  static void AddProperty(std::u16string_view key, const char16_t* property);
  static void AddProperty(std::u16string_view key, int32_t property);
  static void AddProperty(std::u16string_view key, int64_t property);
  static void AddProperty(std::u16string_view key, bool property);
  // The shortest text that reads back to the same float.
  static void AddProperty(std::u16string_view key, float property);
  // "MM/dd/yyyy HH:mm:ss".
  static void AddProperty(std::u16string_view key, const engine::DateTime& property);
  // "#RRGGBB"; alpha is not written.
  static void AddProperty(std::u16string_view key, const engine::Color& property);
  // The two-level array form; rows are written on one line each.
  static void AddProperty(std::u16string_view key, const std::vector<std::vector<std::u16string>>& property);
  // The record-map form: nested maps recursively, lists as arrays of texts, leaf values with
  // backslash, comma, colon, braces, brackets and line feed escaped by a backslash.
  static void AddProperty(std::u16string_view key, const SlimMap& property);

  // The generic array form. Elements: texts as they are (with enforceString a text that
  // begins with "[" or "{" is quoted), integers in decimal, enumerations by member name,
  // objects by their ToString(), a null pointer or empty optional as "null".
  template <typename T>
  static void AddProperty(std::u16string_view key, const std::vector<T>& arr, bool enforceString = false);

  // A missing text or array: written as "" or [] after a log line naming the key.
  template <typename T>
  static void AddProperty(std::u16string_view key, const std::optional<T>& property);

  // ---- Record safety for outside text (a typed name, a text a script writes): removes the
  // characters that would still break a record or let the text pose as a key: the double
  // quote, the colon, braces and brackets. Everything else is left as it is.
  [[nodiscard]] static std::u16string SanitizeOutsideText(std::u16string_view text);

  // ---- Key lookups. A key is found only at the outer level of the record and after a
  // boundary character (white space, "," or "{"); the first match wins.

  // The value's raw text: a quoted value without its quotes, a nested record or array whole,
  // a bare value up to the next ",", "]" or "}" (trailing white space kept). Nothing when
  // the key is absent, or when a nested block or bare value never ends (logged).
  // An unclosed quote raises FormatError.
  [[nodiscard]] static std::optional<std::u16string> Parse(std::u16string_view sjson,
                                                           std::u16string_view key);
  [[nodiscard]] static std::u16string Parse(std::u16string_view sjson, std::u16string_view key,
                                            std::u16string_view defaultValue);
  [[nodiscard]] static bool HasKey(std::u16string_view sjson, std::u16string_view key);
  // Every top-level key and its raw value, in order, as the lookups see them (bare values
  // without trailing tabs and line breaks); nothing when the text is no well-formed record.
  [[nodiscard]] static std::optional<std::vector<std::pair<std::u16string, std::u16string>>> ParseTopLevel(
      std::u16string_view record);

  // Typed lookups give the default when the key is absent and raise FormatError for a
  // malformed value. ParseInt also gives the default for the raw text "null".
  [[nodiscard]] static int32_t ParseInt(std::u16string_view sjson, std::u16string_view key,
                                        int32_t defaultValue);
  [[nodiscard]] static int64_t ParseLong(std::u16string_view sjson, std::u16string_view key,
                                         int64_t defaultValue);
  [[nodiscard]] static float ParseFloat(std::u16string_view sjson, std::u16string_view key,
                                        float defaultValue);
  // "true" or "false" in any letter case, white space around ignored.
  [[nodiscard]] static bool ParseBool(std::u16string_view sjson, std::u16string_view key, bool defaultValue);
  [[nodiscard]] static engine::DateTime ParseDateTime(std::u16string_view sjson, std::u16string_view key,
                                                      const engine::DateTime& defaultValue);
  // Absent: the current local time, after a log line.
  [[nodiscard]] static engine::DateTime ParseDateTime(std::u16string_view sjson, std::u16string_view key);
  // An HTML colour text; the default also when it does not parse.
  [[nodiscard]] static engine::Color ParseColor(std::u16string_view sjson, std::u16string_view key,
                                                const engine::Color& defaultValue);
  [[nodiscard]] static engine::Color ParseColor(std::u16string_view sjson, std::u16string_view key);

  // The conversion applied to the raw text; absent gives the value-initialised result.
  template <typename F>
  requires std::invocable<F, const std::u16string&>
  [[nodiscard]] static auto Parse(std::u16string_view sjson, std::u16string_view key, F conversionFunction)
      -> std::decay_t<std::invoke_result_t<F, const std::u16string&>>;

  // The member named by the raw text (see EnumFromName); absent gives the member 0.
  template <NamedEnum E>
  [[nodiscard]] static E ParseEnum(std::u16string_view sjson, std::u16string_view key);

  // The element texts of an array value; nothing when the key is absent.
  [[nodiscard]] static std::optional<std::vector<std::u16string>> ParseArray(std::u16string_view sjson,
                                                                             std::u16string_view key);
  template <typename F>
  requires std::invocable<F, const std::u16string&>
  [[nodiscard]] static auto ParseArray(std::u16string_view sjson, std::u16string_view key,
                                       F conversionFunction)
      -> std::optional<std::vector<std::decay_t<std::invoke_result_t<F, const std::u16string&>>>>;
  template <NamedEnum E>
  [[nodiscard]] static std::optional<std::vector<E>> ParseEnumArray(std::u16string_view sjson,
                                                                    std::u16string_view key);
  // Each element split again as an array; an absent key raises FormatError.
  [[nodiscard]] static std::vector<std::vector<std::u16string>> ParseArray2D(std::u16string_view sjson,
                                                                             std::u16string_view key);
  // A record map whose values become integers (missing 0, texts read by Utils::ParseInt).
  [[nodiscard]] static std::optional<std::vector<std::pair<std::u16string, int32_t>>> ParseIntDictionary(
      std::u16string_view sjson, std::u16string_view key);

  // Reads a date: "yyyyMMdd", the writer's "MM/dd/yyyy HH:mm:ss" (one-digit parts allowed),
  // "yyyy-MM-dd" with an optional time after "T" or a space. Anything else raises FormatError.
  [[nodiscard]] static engine::DateTime ParseDateTime(std::u16string_view text);
  // Date diagnostics: while the switch is on (nothing turns it on), each date lookup adds a
  // line to the stream, marked "**" when the date lies after now.
  static inline bool DEBUG_DATETIME_PARSING = false;
  static inline std::u16string debugDateTimeStream = u"DateTime parsing:\n";
  static void AddDateTimeDebug(std::u16string_view key, std::u16string_view result,
                               const engine::DateTime& dt);

  // ---- Object reader: builds maps, lists, integers, booleans, texts and nothing. Nesting
  // deeper than MAX_NESTING raises FormatError, as do the "Expected ..." faults.
  static constexpr int MAX_NESTING = 200;
  [[nodiscard]] static SlimValue ParseObject(std::u16string_view sjson);
  // Reads the whole text as a record map (its first character is taken as the opening brace)
  // and returns the entry of key, or nothing.
  [[nodiscard]] static SlimValue ParseObject(std::u16string_view sjson, std::u16string_view key);
  // That entry, which must be a record map: nothing when absent, FormatError otherwise.
  [[nodiscard]] static std::optional<SlimMap> ParseDictionary(std::u16string_view sjson,
                                                              std::u16string_view key);

  // ---- Lower-level helpers.
  // The first position at or after index holding no formatting character (tab, CR, LF,
  // space, U+2002); the length when there is none.
  [[nodiscard]] static size_t SkipFormatting(std::u16string_view str, size_t index);
  // That part of the text with tabs, CRs and LFs (not spaces) trimmed from both ends.
  [[nodiscard]] static std::u16string Substring(std::u16string_view str, size_t startIndex, size_t length);
  // The top-level element texts of an array value (its first and last characters are the
  // brackets and are not examined).
  [[nodiscard]] static std::vector<std::u16string> ParseArrayElements(std::u16string_view str);
  // The writer's quoting rule.
  static void AppendWithQuotesIfNeeded(std::u16string& sb, std::u16string_view str, bool force);
  [[nodiscard]] static std::u16string GetLineBreakAndIdentation();

 private:
  template <typename T>
  [[nodiscard]] static std::u16string ElementText(const T& element);
  template <typename T>
  static void AddGenericArray(std::u16string_view key, const std::vector<T>& arr, bool enforceString);
  static void AddNullText(std::u16string_view key);
  static void AddNullArray(std::u16string_view key);
  static void BeginArray(std::u16string_view key, bool empty);
  static void AppendArrayElement(std::u16string_view text, bool isFirst, bool force);
  static void EndArray();
  static std::u16string& Top();
  static void AppendSeparator();
  static void AppendSeparatorPastWhiteSpace();
  static void AppendIdentation(std::u16string& top);
  static void IncreaseIdentation();
  static void DecreaseIdentation();
  static void AppendMapEntries(const SlimMap& map);
};

// ---- Template definitions.

template <typename T>
std::u16string SlimJson::ElementText(const T& element) {
  if constexpr (std::same_as<T, std::u16string>) {
    return element;
  } else if constexpr (std::same_as<T, bool>) {
    return element ? u"True" : u"False";
  } else if constexpr (std::integral<T>) {
    return ToText(element);
  } else if constexpr (std::floating_point<T>) {
    return ToRoundTripText(element);
  } else if constexpr (NamedEnum<T>) {
    return EnumToName(element);
  } else if constexpr (requires { element.ToString(); }) {
    return element.ToString();
  } else if constexpr (requires {
                         static_cast<bool>(element);
                         *element;
                       }) {
    // pointers, smart pointers and optionals: a missing element is "null"
    return element ? ElementText(*element) : std::u16string(u"null");
  } else {
    static_assert(sizeof(T) == 0, "no record text for this element type");
  }
}

template <typename T>
void SlimJson::AddGenericArray(std::u16string_view key, const std::vector<T>& arr, bool enforceString) {
  BeginArray(key, arr.empty());
  if (arr.empty()) return;
  for (size_t i = 0; i < arr.size(); ++i) {
    // Elements are converted inside the loop, so a record written by an element's
    // ToString() gets the array's indentation, as the format expects.
    AppendArrayElement(ElementText(arr[i]), i == 0, enforceString && std::same_as<T, std::u16string>);
  }
  EndArray();
}

template <typename T>
void SlimJson::AddProperty(std::u16string_view key, const std::vector<T>& arr, bool enforceString) {
  AddGenericArray(key, arr, enforceString);
}

template <typename T>
void SlimJson::AddProperty(std::u16string_view key, const std::optional<T>& property) {
  if constexpr (std::same_as<T, std::u16string>) {
    if (property) {
      AddProperty(key, std::u16string_view(*property));
    } else {
      AddNullText(key);
    }
  } else {
    if (property) {
      AddProperty(key, *property);
    } else {
      AddNullArray(key);
    }
  }
}

template <typename F>
requires std::invocable<F, const std::u16string&>
auto SlimJson::Parse(std::u16string_view sjson, std::u16string_view key, F conversionFunction)
    -> std::decay_t<std::invoke_result_t<F, const std::u16string&>> {
  const auto raw = Parse(sjson, key);
  if (!raw) return {};
  return conversionFunction(*raw);
}

template <NamedEnum E>
E SlimJson::ParseEnum(std::u16string_view sjson, std::u16string_view key) {
  const auto raw = Parse(sjson, key);
  if (!raw) return static_cast<E>(0);
  return EnumFromName<E>(*raw);
}

template <typename F>
requires std::invocable<F, const std::u16string&>
auto SlimJson::ParseArray(std::u16string_view sjson, std::u16string_view key, F conversionFunction)
    -> std::optional<std::vector<std::decay_t<std::invoke_result_t<F, const std::u16string&>>>> {
  auto texts = ParseArray(sjson, key);
  if (!texts) return std::nullopt;
  std::vector<std::decay_t<std::invoke_result_t<F, const std::u16string&>>> out;
  out.reserve(texts->size());
  for (const std::u16string& t : *texts) out.push_back(conversionFunction(t));
  return out;
}

template <NamedEnum E>
std::optional<std::vector<E>> SlimJson::ParseEnumArray(std::u16string_view sjson, std::u16string_view key) {
  return ParseArray(sjson, key, [](const std::u16string& t) { return EnumFromName<E>(t); });
}

}  // namespace glyphrun
