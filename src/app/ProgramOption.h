// --program FILE and --trace-script: once the start-up is over, the file's lines are the
// player's program (as the editor would set them) over every load of the slot, the host switched
// on and its workstation quest available; the trace prints every result the program applies.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glyphrun {

class ProgramOption {
 public:
  // Reads the file at once; an unreadable file is logged and the saved program stays.
  explicit ProgramOption(const std::string& path);

  // After each engine frame: applies the program once the game has booted.
  void AfterFrame();
  [[nodiscard]] bool applied() const { return applied_; }

  // The lines of a program text: line feeds split it (carriage returns dropped), a final
  // line feed ends the last line, and every line is normalised as the editor does.
  [[nodiscard]] static std::vector<std::u16string> ProgramLines(const std::u16string& text);
  // Each applied result as a line on standard output, or in the log (the terminal front end).
  static void TraceScript(bool toLog);

 private:
  std::optional<std::vector<std::u16string>> lines_;
  bool applied_ = false;
};

}  // namespace glyphrun
