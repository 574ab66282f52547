// The error raised for text that is not a number, a malformed record value or a bad
// composite format string. Callers that are documented to handle bad input catch it.
#pragma once

#include <stdexcept>
#include <string>

namespace glyphrun {

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& utf8Message) : std::runtime_error(utf8Message) {}
};

}  // namespace glyphrun
