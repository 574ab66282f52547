// Utils: logging and number parsing (thin over the core), the guarded frame time and the
// shared generator.
#include "foundation/Utils.h"

#include "engine/Time.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun {

using engine::LogSeverity;

void Utils::Log(std::u16string_view msg) {
  LogBudget::Write(LogSeverity::Info, msg);
}
void Utils::Log(const char16_t* msg) {
  // The null test has to come before the view is built: a string view made from a null pointer is
  // undefined behaviour. The other pointer overloads do the same.
  if (msg) LogBudget::Write(LogSeverity::Info, std::u16string_view(msg));
}
void Utils::Log(std::string_view utf8) {
  LogBudget::Write(LogSeverity::Info, utf8);
}
void Utils::Log(const char* utf8) {
  if (utf8) LogBudget::Write(LogSeverity::Info, std::string_view(utf8));
}

void Utils::LogWarning(std::u16string_view msg) {
  LogBudget::Write(LogSeverity::Warning, msg);
}
void Utils::LogWarning(const char16_t* msg) {
  if (msg) LogBudget::Write(LogSeverity::Warning, std::u16string_view(msg));
}
void Utils::LogWarning(std::string_view utf8) {
  LogBudget::Write(LogSeverity::Warning, utf8);
}
void Utils::LogWarning(const char* utf8) {
  if (utf8) LogBudget::Write(LogSeverity::Warning, std::string_view(utf8));
}

void Utils::LogError(std::u16string_view msg) {
  LogBudget::Write(LogSeverity::Error, msg);
}
void Utils::LogError(const char16_t* msg) {
  if (msg) LogBudget::Write(LogSeverity::Error, std::u16string_view(msg));
}
void Utils::LogError(std::string_view utf8) {
  LogBudget::Write(LogSeverity::Error, utf8);
}
void Utils::LogError(const char* utf8) {
  if (utf8) LogBudget::Write(LogSeverity::Error, std::string_view(utf8));
}

int32_t Utils::ParseInt(std::u16string_view str) {
  return NumberParser::ParseInt(str);
}
int64_t Utils::ParseLong(std::u16string_view str) {
  return NumberParser::ParseLong(str);
}
float Utils::ParseFloat(std::u16string_view str) {
  return NumberParser::ParseFloat(str);
}

float Utils::deltaTime() {
  const float dt = engine::Time::deltaTime();
  // Both conditions matter. With a time scale below 1, tiny or zero frame times are returned as
  // they are, so a scale of 0 still gives 0; at normal speed 0.00005 becomes about 0.0167.
  if (dt <= 0.0001f && engine::Time::timeScale() >= 1.0f) {
    // Only the logging stops after ten; the replacement goes on silently. The counter rises before
    // the text is built, so the tenth entry carries the final notice.
    if (smallDeltaTimeLogCount < 10) {
      ++smallDeltaTimeLogCount;
      LogError((smallDeltaTimeLogCount == 10 ? u"(FINAL LOG OF THIS TYPE) " : u"") +
               Format(u"Frame time {0} is too small; using 1/60 s instead", dt));
    }
    return 1.0f / 60.0f;
  }
  return dt;
}

namespace {
// Holds the one generator that random and SetRandom share; it stays null until either of them
// fills it.
std::unique_ptr<engine::IRandom>& SharedRandom() {
  static std::unique_ptr<engine::IRandom> generator;
  return generator;
}
}  // namespace

// The first call takes one number from the engine's source as the seed, so moving that call among
// other draws changes the results of a seeded run. If SetRandom has already supplied a generator,
// the source is left untouched.
engine::IRandom& Utils::random() {
  auto& generator = SharedRandom();
  // Seeded from the engine's process-wide source, so a run started with a seed repeats.
  if (!generator)
    generator = std::make_unique<engine::SubtractiveRandom>(engine::EngineRandom::Shared().Next());
  return *generator;
}

// Replacing the generator destroys the old one, so a reference kept from random() dangles
// afterwards. Passing null makes the next random() call seed a new one.
void Utils::SetRandom(std::unique_ptr<engine::IRandom> generator) {
  SharedRandom() = std::move(generator);
}

}  // namespace glyphrun
