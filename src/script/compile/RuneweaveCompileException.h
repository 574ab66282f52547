// A plain compile error with a script name and line, raised where a data record cannot be bound
// to a script object ("Unable to bind data").
#pragma once

#include <stdexcept>
#include <string>

#include "engine/Text.h"

namespace Runeweave {

class RuneweaveCompileException : public std::runtime_error {
 public:
  RuneweaveCompileException(const std::u16string& message, std::u16string scriptName, int lineNumber,
                            bool isWarning)
      : std::runtime_error(engine::U8(message)),
        scriptName_(std::move(scriptName)),
        lineNumber_(lineNumber),
        isWarning_(isWarning) {}

  [[nodiscard]] const std::u16string& ScriptName() const { return scriptName_; }
  void SetScriptName(std::u16string scriptName) { scriptName_ = std::move(scriptName); }
  [[nodiscard]] int LineNumber() const { return lineNumber_; }
  void SetLineNumber(int lineNumber) { lineNumber_ = lineNumber; }
  [[nodiscard]] bool IsWarning() const { return isWarning_; }
  void SetIsWarning(bool isWarning) { isWarning_ = isWarning; }

 private:
  std::u16string scriptName_;
  int lineNumber_;
  bool isWarning_;
};

}  // namespace Runeweave
