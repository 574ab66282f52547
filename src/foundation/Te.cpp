// Text lookup over the language sheets. English is the fallback and the source of the hash
// that lets code pass plain English texts; the active language replaces its tables per sheet.
#include "foundation/Te.h"

#include <array>

#include "foundation/Localization.h"
#include "foundation/Utils.h"

namespace glyphrun {
namespace {

constexpr std::u16string_view kTidPrefix = u"tid_";
constexpr std::u16string_view kManualBreak = u"\\n";

bool StartsWith(std::u16string_view s, std::u16string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Texts carry a manual break as backslash and "n"; the game shows a line feed there.
std::u16string ReplaceManualBreaks(std::u16string text) {
  size_t at = 0;
  while ((at = text.find(kManualBreak, at)) != std::u16string::npos) {
    text.replace(at, kManualBreak.size(), u"\n");
    ++at;
  }
  return text;
}

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::u16string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
}

int32_t CountWords(std::u16string_view text) {
  int32_t words = 0;
  bool previousSpace = true;
  for (char16_t c : text) {
    if (c != u' ' && previousSpace) ++words;
    previousSpace = c == u' ';
  }
  return words;
}

}  // namespace

int32_t Te::GetKey(std::u16string_view str) {
  constexpr size_t kBuffer = 1024;
  std::array<uint32_t, kBuffer> values;
  size_t n = 0;
  for (size_t i = 0; i < str.size() && n < kBuffer; ++i) {
    if (str[i] == u'\\' && i + 1 < str.size() && str[i + 1] == u'n') {
      values[n++] = 10;
      ++i;
    } else {
      values[n++] = str[i];
    }
  }
  uint32_t h1 = 352654597u, h2 = 352654597u;
  for (size_t j = 0; j < n; j += 2) {
    h1 = (h1 * 33u) ^ values[j];
    if (j + 1 == n) break;
    h2 = (h2 * 33u) ^ values[j + 1];
  }
  return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

std::u16string Te::xt(std::u16string_view inStr, bool skipLocErrors) {
  expansionCut_ = false;
  std::u16string result = Lookup(inStr, skipLocErrors, 0);
  if (expansionCut_) {
    expansionCut_ = false;
    Utils::LogError(u"Embedded text ids nest deeper than " + std::u16string(1, u'0' + MAX_EXPANSION_DEPTH) +
                    u" levels (a text that embeds itself?) in " + std::u16string(inStr));
  }
  return result;
}

std::u16string Te::Lookup(std::u16string_view inStr, bool skipLocErrors, int depth) {
  if (inStr.empty()) return std::u16string(inStr);
  std::u16string key(inStr);
  if (StartsWith(inStr, kTidPrefix)) {
    if (auto it = tidTable_.find(key); it != tidTable_.end()) return ExpandEmbedded(it->second, depth);
    if (auto it = englishFallback_.find(key); it != englishFallback_.end())
      return ExpandEmbedded(it->second, depth);
  }
  std::u16string result = key;
  if (auto tid = englishToTids_.find(GetKey(inStr)); tid != englishToTids_.end()) {
    if (auto it = tidTable_.find(tid->second); it != tidTable_.end()) {
      result = it->second;
    } else if (!skipLocErrors && !id.empty()) {
      // Until a sheet of the chosen language has arrived (none may exist) no language is
      // active: the English text is the answer then, not a gap in a translation.
      Utils::LogError(u"Found " + tid->second + u", but there's no corresponding localized text.");
    }
  }
  return ExpandEmbedded(std::move(result), depth);
}

std::u16string Te::ExpandEmbedded(std::u16string text, int depth) {
  if (depth >= MAX_EXPANSION_DEPTH) {
    if (text.find(u"<tid_") != std::u16string::npos) expansionCut_ = true;
    return text;
  }
  for (int replacements = 0; replacements < 4; ++replacements) {
    const size_t open = text.find(u"<tid_");
    if (open == std::u16string::npos) break;
    const size_t close = text.find(u'>', open);
    if (close == std::u16string::npos) break;
    const std::u16string token = text.substr(open + 1, close - open - 1);
    const std::u16string replacement = Lookup(token, false, depth + 1);
    if (replacement.empty()) break;
    ReplaceAll(text, u"<" + token + u">", replacement);
    text = ReplaceManualBreaks(std::move(text));
  }
  return text;
}

bool Te::HasTID(std::u16string_view tid) {
  if (tid.empty()) return false;
  const std::u16string key(tid);
  return tidTable_.contains(key) || englishFallback_.contains(key);
}

bool Te::IsFemale(std::u16string_view inStr) {
  const std::u16string key(inStr);
  if (femaleTexts_.contains(key)) return true;
  // Callers may pass the id rather than the text it stands for.
  auto it = tidTable_.find(key);
  return it != tidTable_.end() && femaleTexts_.contains(it->second);
}

std::u16string Te::GetTID(std::u16string_view str) {
  auto it = translatedToTids_.find(std::u16string(str));
  return it != translatedToTids_.end() ? it->second : std::u16string(str);
}

std::u16string Te::ToEnglish(std::u16string_view str) {
  auto it = englishFallback_.find(GetTID(str));
  return it != englishFallback_.end() ? it->second : std::u16string(str);
}

void Te::Clear() {
  tidTable_.clear();
  translatedToTids_.clear();
  femaleTexts_.clear();
}

void Te::ResetAll() {
  Clear();
  englishToTids_.clear();
  englishFallback_.clear();
  OnLanguageChanged.Clear();
  id.clear();
  displayName.clear();
  totalWords = 0;
}

void Te::InitEnglish(const LocalizationFile& file) {
  const auto& texts = file.texts;
  size_t i = 0;
  while (i < texts.size()) {
    // Anything that is not an id is passed over alone, so a broken pair realigns at the next id.
    if (!StartsWith(texts[i], kTidPrefix)) {
      ++i;
      continue;
    }
    if (i + 1 >= texts.size()) break;
    const std::u16string& tid = texts[i];
    std::u16string text = ReplaceManualBreaks(texts[i + 1]);
    i += 2;
    if (englishFallback_.contains(tid)) {
      Utils::LogError(u"Duplicate tid " + tid + u" in the English texts; the first text stays");
      continue;
    }
    // The first id of an English text (or of a hash) owns the hash. A later id with the same
    // text still gets its fallback text, so that it is never shown raw.
    const bool newHash = englishToTids_.try_emplace(GetKey(text), tid).second;
    if (Localization::COUNT_WORDS && newHash) totalWords += CountWords(text);
    englishFallback_.emplace(tid, std::move(text));
  }
  if constexpr (Localization::CREATE_GIBBERISH) {
    // Placeholder texts for layout checks, logged in chunks the log accepts.
    std::u16string listing;
    for (size_t k = 0; k + 1 < texts.size(); ++k) {
      if (!StartsWith(texts[k], kTidPrefix)) continue;
      listing += texts[k] + u"," + Mutate(texts[k + 1]) + u"\n";
      if (listing.size() > 15000) {
        Utils::Log(listing);
        listing.clear();
      }
    }
    if (!listing.empty()) Utils::Log(listing);
  }
}

void Te::Load(const LocalizationFile& file) {
  const std::u16string previous = id;
  id = file.id;
  displayName = file.displayName;
  const auto& texts = file.texts;
  for (size_t i = 0; i + 1 < texts.size(); i += 2) {
    const std::u16string& key = texts[i];
    const std::u16string& value = texts[i + 1];
    if (StartsWith(key, u"//")) continue;
    if (!StartsWith(key, kTidPrefix)) {
      Utils::LogError(u"There may be something wrong with " + key + u": " + value);
      continue;
    }
    if (tidTable_.contains(key)) {
      Utils::LogError(u"Duplicate tid " + key + u" in localization file " + displayName + u" " + id);
      continue;
    }
    if (value == u"#") continue;  // untranslated: the English text shows
    std::u16string text = value;
    if (StartsWith(text, u"(F)")) {
      text.erase(0, 3);
      text = ReplaceManualBreaks(std::move(text));
      femaleTexts_.insert(text);
    } else {
      text = ReplaceManualBreaks(std::move(text));
    }
    translatedToTids_.try_emplace(text, key);
    tidTable_.emplace(key, std::move(text));
  }
  OnLanguageChanged.Raise(previous, id);
}

std::u16string Te::Mutate(std::u16string_view str) {
  std::u16string out(str);
  for (char16_t& c : out) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
      const int pick = Utils::random().Next(52);
      c = pick < 26 ? static_cast<char16_t>(u'a' + pick) : static_cast<char16_t>(u'A' + pick - 26);
    }
  }
  return out;
}

}  // namespace glyphrun
