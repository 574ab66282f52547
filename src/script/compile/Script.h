// One script unit: its name, its text with the time the text changed, and the parse tree of its
// last successful compile.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "script/compile/ParseTree.h"

namespace Runeweave::Compiler {

class Script {
 public:
  // No name and no text.
  Script() = default;
  // An empty name gives "anon-" and a random number. modifiedTimestamp is the current UTC time.
  Script(std::u16string source, std::u16string scriptName);
  // The lines joined with line feeds.
  Script(const std::vector<std::u16string>& lines, std::u16string scriptName);

  [[nodiscard]] const std::u16string& Source() const { return source_; }
  // A different text is stored and stamps modifiedTimestamp; an equal one changes nothing.
  void SetSource(std::u16string source);
  // The text split at every line feed, empty lines included.
  [[nodiscard]] std::vector<std::u16string> Lines() const;
  void SetLines(const std::vector<std::u16string>& lines);
  // Stores the text and the given time, without comparing.
  void Replace(std::u16string newSource, engine::DateTime modified);
  void Replace(const std::vector<std::u16string>& lines, engine::DateTime modified);

  std::u16string name;
  // When the text last changed (or the time its owner gave, such as a file's).
  engine::DateTime modifiedTimestamp;
  // The modifiedTimestamp of the text that parseTree was built from.
  engine::DateTime buildTimestamp;
  // The tree of the last successful compile, or none; a failed compile leaves it in place.
  // Shared: functions made from a tree keep it alive after a recompile replaced it.
  std::shared_ptr<ParseTree> parseTree;
  // Held by a worker compile while it changes the script.
  std::mutex lock;

 private:
  void StampModified();

  std::u16string source_;
};

}  // namespace Runeweave::Compiler
