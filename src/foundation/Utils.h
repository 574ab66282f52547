// The static toolbox every subsystem calls: logging under the run's budget, lenient number
// parsing, the guarded frame time, template loading with retries, text and number
// formatting, colours, digests, random strings, web forms and folder copies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "foundation/WebForm.h"
#include "foundation/core/Format.h"
#include "foundation/core/LogBudget.h"

namespace engine {
class Object;
struct Template;
class GameObject;
class Transform;
}  // namespace engine

namespace glyphrun {

// Raised by Utils::DirectoryCopy when the source folder is missing.
class DirectoryNotFoundError : public std::runtime_error {
 public:
  explicit DirectoryNotFoundError(const std::string& message) : std::runtime_error(message) {}
};

class Utils {
 public:
  static constexpr int32_t LOG_LIMIT = LogBudget::LOG_LIMIT;
  // The manual line break texts carry in place of a real line feed: backslash and "n".
  static constexpr std::u16string_view ManualBreak = u"\\n";
  // Unit suffixes of FormatTimeCasual, translated at each call.
  static constexpr std::u16string_view D = u"tid_time_suffix_days";
  static constexpr std::u16string_view H = u"tid_time_suffix_hours";
  static constexpr std::u16string_view M = u"tid_time_suffix_minutes";
  static constexpr std::u16string_view S = u"tid_time_suffix_seconds";

  // ---- Logging. All share one budget of LOG_LIMIT UTF-16 units per run (LogBudget). A
  // null pointer message is neither logged nor counted.
  static void Log(std::u16string_view msg);
  static void Log(const char16_t* msg);
  static void Log(std::string_view utf8);
  static void Log(const char* utf8);
  static void LogWarning(std::u16string_view msg);
  static void LogWarning(const char16_t* msg);
  static void LogWarning(std::string_view utf8);
  static void LogWarning(const char* utf8);
  static void LogError(std::u16string_view msg);
  static void LogError(const char16_t* msg);
  static void LogError(std::string_view utf8);
  static void LogError(const char* utf8);
  // With the scene object the entry is about; the log sink has nowhere to point, so the
  // message alone is written.
  static void Log(std::u16string_view msg, const engine::Object* /*context*/) { Log(msg); }
  static void LogWarning(std::u16string_view msg, const engine::Object* /*context*/) { LogWarning(msg); }
  static void LogError(std::u16string_view msg, const engine::Object* /*context*/) { LogError(msg); }
  // Chatty diagnostics that only the authoring tool would show: nothing in the game.
  static void LogIfEditor(std::u16string_view) {}
  static void LogWarningIfEditor(std::u16string_view) {}
  static void LogErrorIfEditor(std::u16string_view) {}
  // True when the message is not to be logged (counts it otherwise).
  [[nodiscard]] static bool CheckLogLimit(std::u16string_view msg) { return LogBudget::CheckLogLimit(msg); }

  // ---- Frame time: the engine's, except that a frame time of at most 0.0001 s under a
  // time scale of at least 1 reads as 1/60 s (and is logged, ten times at most).
  [[nodiscard]] static float deltaTime();
  static inline int32_t smallDeltaTimeLogCount = 0;

  // ---- The shared general-purpose generator (loot and shop rolls). The save loader
  // reseeds it from the saved "rng" value.
  [[nodiscard]] static engine::IRandom& random();
  static void SetRandom(std::unique_ptr<engine::IRandom> generator);

  // ---- Object templates by asset path.
  using PrefabCallback = std::function<void(const engine::Template*)>;
  // At once; falls back to a preloaded template; null (with logged errors) when neither.
  [[nodiscard]] static const engine::Template* LoadPrefab(std::string_view prefabPath);
  // LoadPrefab, then a new instance; null when there was no template.
  static engine::GameObject* InstantiatePrefab(std::string_view prefabPath);
  [[nodiscard]] static bool IsAsyncPrefabLoaded(std::string_view prefabPath);
  // Starts the asynchronous load once per path (tried up to six times); the callback, when
  // given, receives the template once it is there. Callbacks run last pushed first.
  static void PreloadAsyncPrefab(std::string_view prefabPath, PrefabCallback callback = {});
  static void AddPreloadCallback(std::string_view prefabPath, PrefabCallback callback);
  [[nodiscard]] static std::vector<PrefabCallback>& GetCallbackStack(std::string_view prefabPath);
  static void InvokePreloadCallbacks(std::string_view prefabPath, const engine::Template* go);
  static void ResetTransform(engine::Transform& t);
  // Tests: forgets preloads and their callbacks.
  static void ResetPreloadsForTests();

  // ---- Text and numbers.
  // Breaks lines at spaces so that none is longer than maxCharactersPerLine (hard cuts
  // where a line has no space); ManualBreak and line feeds always break.
  [[nodiscard]] static std::u16string InsertLineBreaks(std::u16string_view message, int maxCharactersPerLine);
  [[nodiscard]] static std::vector<std::u16string> BreakIntoLines(std::u16string_view message,
                                                                  int preferredWidth);
  // "5s", "1m 1s", "1h", "1d 1h 1m" with translated suffixes.
  [[nodiscard]] static std::u16string FormatTimeCasual(int32_t seconds, bool morePrecision);
  // "0:59", "1:00:01", "25:00:00".
  [[nodiscard]] static std::u16string FormatTimeDigital(int32_t seconds);
  // "1,234,567"; below 1000 (negative amounts too) plain decimal.
  [[nodiscard]] static std::u16string FormatNumber(int64_t amount);
  // "24" for 2024; every digit above 2099.
  [[nodiscard]] static std::u16string GetYearAbbreviated(const engine::DateTime& dateTime);
  template <typename T>
  [[nodiscard]] static std::u16string Join(std::u16string_view separator, const std::vector<T>& arr);
  [[nodiscard]] static int32_t ParseInt(std::u16string_view str);
  [[nodiscard]] static int64_t ParseLong(std::u16string_view str);
  [[nodiscard]] static float ParseFloat(std::u16string_view str);
  // size characters of the 62-letter alphabet, from the system's cryptographic source.
  [[nodiscard]] static std::u16string RandomString(int32_t size);
  // 32 lower-case hexadecimal digits of the UTF-8 bytes' digest.
  [[nodiscard]] static std::u16string MD5(std::u16string_view input);
  // Colour words ("#white", "#cyan", ..., "#rain" and two hexadecimal digits for a grey),
  // else an HTML colour text; ColorConstants::invalid when nothing fits.
  [[nodiscard]] static engine::Color ConvertColor(std::u16string_view colorStr);

  // ---- Host services.
  // An empty form; without caching it carries "t", the local time in ticks, so that no cache
  // answers the request.
  [[nodiscard]] static WebForm GetWWWForm(bool allowCaching);
  using IncludeFilePredicate =
      std::function<bool(const std::filesystem::path& file, const std::filesystem::path& dest)>;
  // Copies the folder's files (and with copySubDirs its subfolders; linked folders are not
  // followed). A missing source raises DirectoryNotFoundError; copy failures pass through.
  static void DirectoryCopy(const std::filesystem::path& sourceDirName,
                            const std::filesystem::path& destDirName, bool copySubDirs,
                            const IncludeFilePredicate& includePredicate = {});
  // With removeDuplicates only the first of each width-by-height pair, in the display's order.
  [[nodiscard]] static std::vector<engine::Resolution> GetScreenResolutions(bool removeDuplicates);

 private:
  static void PreloadAttempt(const std::string& prefabPath, int attempts);
  static inline std::map<std::string, const engine::Template*, std::less<>> preloadedPrefabs_;
  static inline std::map<std::string, std::vector<PrefabCallback>, std::less<>> preloadCallbacks_;
};

template <typename T>
std::u16string Utils::Join(std::u16string_view separator, const std::vector<T>& arr) {
  std::u16string out;
  for (size_t i = 0; i < arr.size(); ++i) {
    if (i > 0) out += separator;
    if constexpr (requires { arr[i].ToString(); }) {
      out += arr[i].ToString();
    } else {
      out += ToText(arr[i]);
    }
  }
  return out;
}

}  // namespace glyphrun
