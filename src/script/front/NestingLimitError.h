// The error for input nested deeper than the parser accepts: refused before anything could
// recurse that deep (the generated parser, the tree walkers).
#pragma once

#include <stdexcept>

namespace Runeweave::Compiler {

class NestingLimitError : public std::runtime_error {
 public:
  static constexpr const char* MESSAGE = "Nesting too deep.";

  explicit NestingLimitError(int line) : std::runtime_error(MESSAGE), line_(line) {}

  // The line at which the nesting went past the limit.
  [[nodiscard]] int Line() const { return line_; }

 private:
  int line_;
};

}  // namespace Runeweave::Compiler
