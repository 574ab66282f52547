// Text lookup: turns a text id ("tid_...") or an English text into the active language's
// text, with English as fallback and embedded "<tid_...>" ids expanded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Event.h"
#include "foundation/LocalizationFile.h"

namespace glyphrun {

class Te {
 public:
  // Id and display name of the active language: empty until its first sheet arrives.
  static inline std::u16string id;
  static inline std::u16string displayName;
  // Word count of the English sheets, kept only while Localization::COUNT_WORDS is set.
  static inline int32_t totalWords = 0;

  // Raised after each sheet of a language is taken in, with (previous id, new id).
  static inline engine::Event<const std::u16string&, const std::u16string&> OnLanguageChanged;

  // skipLocErrors silences the error for an English text that has no translation.
  [[nodiscard]] static std::u16string xt(std::u16string_view inStr, bool skipLocErrors = false);
  [[nodiscard]] static bool HasTID(std::u16string_view tid);
  [[nodiscard]] static bool IsFemale(std::u16string_view inStr);
  [[nodiscard]] static std::u16string GetTID(std::u16string_view str);
  [[nodiscard]] static std::u16string ToEnglish(std::u16string_view str);
  // The English-text hash (32-bit, wrapping); only the first 1024 characters count.
  [[nodiscard]] static int32_t GetKey(std::u16string_view str);

  // Empties the active language's tables; English stays.
  static void Clear();
  static void InitEnglish(const LocalizationFile& file);
  static void Load(const LocalizationFile& file);
  // Every ASCII letter replaced by a random one: placeholder text for layout checks.
  [[nodiscard]] static std::u16string Mutate(std::u16string_view str);
  // Forgets everything, English and listeners included (tests, full restart).
  static void ResetAll();

  // How deep embedded ids may nest; a text that embeds itself stops here instead of recursing.
  // Each level replaces at most four ids, so a lookup costs at most 4^depth nested lookups.
  static constexpr int MAX_EXPANSION_DEPTH = 5;

 private:
  [[nodiscard]] static std::u16string Lookup(std::u16string_view inStr, bool skipLocErrors, int depth);
  [[nodiscard]] static std::u16string ExpandEmbedded(std::u16string text, int depth);

  static inline bool expansionCut_ = false;  // the depth bound stopped an expansion
  static inline std::unordered_map<std::u16string, std::u16string> tidTable_;
  static inline std::unordered_map<std::u16string, std::u16string> translatedToTids_;
  static inline std::unordered_set<std::u16string> femaleTexts_;
  static inline std::unordered_map<int32_t, std::u16string> englishToTids_;
  static inline std::unordered_map<std::u16string, std::u16string> englishFallback_;
};

}  // namespace glyphrun
