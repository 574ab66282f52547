// The script unit.
#include "script/compile/Script.h"

#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Text.h"

namespace Runeweave::Compiler {

namespace {
std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += u'\n';
    text += lines[i];
  }
  return text;
}

std::u16string NameOrAnonymous(std::u16string name) {
  if (!name.empty()) return name;
  return u"anon-" + engine::U16(std::to_string(engine::EngineRandom::Shared().Next(2147483647)));
}
}  // namespace

Script::Script(std::u16string source, std::u16string scriptName)
    : name(NameOrAnonymous(std::move(scriptName))) {
  source_ = std::move(source);
  modifiedTimestamp = engine::Clock::Get().UtcNow();
}

Script::Script(const std::vector<std::u16string>& lines, std::u16string scriptName)
    : Script(JoinLines(lines), std::move(scriptName)) {}

void Script::SetSource(std::u16string source) {
  if (source == source_) return;
  source_ = std::move(source);
  StampModified();
}

std::vector<std::u16string> Script::Lines() const {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = source_.find(u'\n', start);
    lines.push_back(source_.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
    if (end == std::u16string::npos) return lines;
    start = end + 1;
  }
}

void Script::SetLines(const std::vector<std::u16string>& lines) {
  SetSource(JoinLines(lines));
}

void Script::Replace(std::u16string newSource, engine::DateTime modified) {
  source_ = std::move(newSource);
  modifiedTimestamp = modified;
}

void Script::Replace(const std::vector<std::u16string>& lines, engine::DateTime modified) {
  SetLines(lines);
  modifiedTimestamp = modified;
}

// A changed text must never keep the stamp its tree was built from, or the change would never
// be compiled; a clock that has not moved on (a coarse or frozen clock) gets one tick added.
void Script::StampModified() {
  engine::DateTime now = engine::Clock::Get().UtcNow();
  if (now <= modifiedTimestamp) now = modifiedTimestamp.AddTicks(1);
  modifiedTimestamp = now;
}

}  // namespace Runeweave::Compiler
