// The UTF-16 character stream of the generated lexer.
#include "script/front/Utf16CharStream.h"

#include <algorithm>

#include "engine/Text.h"

namespace Runeweave::Compiler {

// Feeds the generated lexer from a view, one UTF-16 code unit at a time, with reads past the text
// or the horizon answered as end of input.
void Utf16CharStream::consume() {
  if (position_ >= text_.size()) throw antlr4::IllegalStateException("cannot consume EOF");
  ++position_;
}

size_t Utf16CharStream::LA(ssize_t i) {
  if (i == 0) return 0;
  // LA(-1) is the character before the current one.
  const ssize_t at = static_cast<ssize_t>(position_) + (i < 0 ? i : i - 1);
  // With position 3 and horizon 5, LA(2) reads index 4 while LA(3) lands on 5 and gives EOF.
  if (at < 0 || at >= static_cast<ssize_t>(text_.size()) || static_cast<size_t>(at) >= horizon_)
    return antlr4::IntStream::EOF;
  return text_[static_cast<size_t>(at)];
}

void Utf16CharStream::seek(size_t index) {
  position_ = index < text_.size() ? index : text_.size();
}

std::string Utf16CharStream::getText(const antlr4::misc::Interval& interval) {
  if (interval.a < 0 || interval.b < interval.a || static_cast<size_t>(interval.a) >= text_.size()) return {};
  const size_t start = static_cast<size_t>(interval.a);
  // ANTLR intervals include both ends, so a stop of 20 in a text of 10 becomes 9.
  const size_t stop = std::min(static_cast<size_t>(interval.b), text_.size() - 1);
  return engine::U8(text_.substr(start, stop - start + 1));
}

std::string Utf16CharStream::toString() const {
  return engine::U8(text_);
}

}  // namespace Runeweave::Compiler
