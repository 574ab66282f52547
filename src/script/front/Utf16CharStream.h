// The generated lexer's character stream over UTF-16 source: one code unit per character, so
// columns and indexes count as the game's texts do. Internal to the front end.
#pragma once

#include <string>
#include <string_view>

#include "antlr4-runtime.h"

namespace Runeweave::Compiler {

class Utf16CharStream : public antlr4::CharStream {
 public:
  // The text must outlive the stream.
  explicit Utf16CharStream(std::u16string_view text) : text_(text) {}

  void consume() override;
  size_t LA(ssize_t i) override;
  ssize_t mark() override { return -1; }
  void release(ssize_t /*marker*/) override {}
  size_t index() override { return position_; }
  void seek(size_t index) override;
  size_t size() override { return text_.size(); }
  std::string getSourceName() const override { return UNKNOWN_SOURCE_NAME; }
  // UTF-8, as the generated code expects.
  std::string getText(const antlr4::misc::Interval& interval) override;
  std::string toString() const override;

  [[nodiscard]] std::u16string_view Text() const { return text_; }
  // Characters at or past `end` read as the end of input, until ClearHorizon: a match that
  // could only fail further on is not scanned there.
  void SetHorizon(size_t end) { horizon_ = end; }
  void ClearHorizon() { horizon_ = std::u16string_view::npos; }

 private:
  std::u16string_view text_;
  size_t position_ = 0;
  size_t horizon_ = std::u16string_view::npos;
};

}  // namespace Runeweave::Compiler
