// The Runeweave machine, so far only what compiling needs: the name rules (reserved words,
// globals, command words), error handling, and compiling a script's text into its parse tree.
// Running, the script cache, imports and the tables' values come with the rest of the machine.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Runeweave {

namespace Compiler {
class Compiler;
class Script;
}  // namespace Compiler

class Machine {
 public:
  static constexpr std::array<std::u16string_view, 15> reservedVariableIds = {
      u"this",  u"for",  u"in",     u"var", u"const",  u"perm",  u"null",    u"true",
      u"false", u"func", u"return", u"new", u"import", u"break", u"continue"};

  Machine();
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Stand-in until globals carry values: records the name (stored lower-cased).
  void RegisterGlobal(std::u16string_view varId);
  // Stand-in until commands carry callbacks: records the command word. Registering a word twice
  // without overrideExisting logs a warning and changes nothing.
  void RegisterCommand(std::u16string_view commandId, bool overrideExisting = false);
  // The lower-case command words in registration order; every compile's lexer reads this list.
  [[nodiscard]] const std::vector<std::u16string>& CommandList() const { return commandList_; }

  // The invariant lower-case form, cached per written form. Thread-safe.
  [[nodiscard]] std::u16string GetLowercase(std::u16string_view varId);
  [[nodiscard]] bool HasGlobal(std::u16string_view varId);
  // A global, a command word or a reserved word.
  [[nodiscard]] bool IsReserved(std::u16string_view varId);
  // Empty when the name may be declared, else the message; nullptr stands for a missing name.
  [[nodiscard]] std::u16string ValidateVariableName(const std::u16string* varId);

  // Turns an error or warning into a result. Stand-in until results exist: only calls OnError.
  void HandleException(const std::exception& error);
  // Called with every error and warning that HandleException receives.
  std::function<void(const std::exception&)> OnError;

  // Makes sure the named script is loaded and compiled. Stand-in until script files are read:
  // does nothing.
  void CompileImport(std::u16string_view scriptName);

  [[nodiscard]] Compiler::Compiler& GetCompiler() { return *compiler_; }

  // Carriage returns removed and each tab made two spaces; line numbers do not change.
  [[nodiscard]] static std::u16string PrepareSource(std::u16string_view source);
  // Parses the prepared text and runs the compile pass. On failure the error goes to
  // HandleException and the script keeps its previous parse tree.
  [[nodiscard]] bool CompileScriptImpl(Compiler::Script& script, bool cache);

 private:
  std::unique_ptr<Compiler::Compiler> compiler_;
  std::unordered_set<std::u16string> globals_;
  std::unordered_set<std::u16string> commands_;
  std::vector<std::u16string> commandList_;
  std::mutex lowercaseLock_;
  std::unordered_map<std::u16string, std::u16string> lowercaseLookup_;
};

}  // namespace Runeweave
