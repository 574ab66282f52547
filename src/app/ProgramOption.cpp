// The player's program from the command line, and the trace of its results.
#include "app/ProgramOption.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/MainInstantiator.h"
#include "game/quests/QuestController.h"
#include "render/grid/GlyphMap.h"
#include "script/bindings/ZidaRaderController.h"

namespace glyphrun {

// When reading fails `lines_` stays unset, which makes AfterFrame do nothing.
ProgramOption::ProgramOption(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  if (file) content << file.rdbuf();
  // Looks at the file, not at `content`: copying an empty file sets the fail flag on the output
  // stream, yet an empty file is a valid program of one empty line.
  if (!file || file.bad()) {
    Utils::LogError(u"--program: cannot read " + engine::U16(path));
    return;
  }
  std::string text = content.str();
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  lines_ = ProgramLines(engine::U16(text));
}

std::vector<std::u16string> ProgramOption::ProgramLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (const char16_t c : text) {
    if (c == u'\r') continue;
    if (c == u'\n') {
      lines.push_back(SpecialSymbols::NormalizeInputString(line));
      line.clear();
    } else {
      line += c;
    }
  }
  // Adds a last line that has no line feed, and gives empty text one empty line: "a\nb" and
  // "a\nb\n" both give two lines.
  if (!line.empty() || lines.empty()) lines.push_back(SpecialSymbols::NormalizeInputString(line));
  return lines;
}

void ProgramOption::AfterFrame() {
  if (applied_ || !lines_) return;
  const GameStates* states = GameStates::Singleton();
  QuestController* quests = QuestController::singleton();
  ZidaRaderController* host = ZidaRaderController::singleton();
  // Tried again each frame until all of these are ready, then done once.
  if (!states || !states->hasBooted() || !MainInstantiator::isLoadingComplete || !quests || !host) return;
  applied_ = true;
  // The host keeps the lines over every later load of the slot.
  host->SetProgramOverride(*lines_);
}

void ProgramOption::TraceScript(bool toLog) {
  ZidaRaderController::scriptTrace = [toLog](int32_t tic, const Runeweave::RuneweaveResult& result) {
    const std::string line = "script tic " + std::to_string(tic) + ": " + engine::U8(result.ToString());
    if (toLog) {
      engine::Log::Write(engine::LogSeverity::Info, line);
    } else {
      std::fputs((line + "\n").c_str(), stdout);
      // Flushed per line so that results show up at once even when output goes to a pipe.
      std::fflush(stdout);
    }
  };
}

}  // namespace glyphrun
