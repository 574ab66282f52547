// The generated parser's prediction with shortcuts for the few decisions that make full
// prediction slow on ordinary programs. The shortcuts serve a first pass that gives up at the
// first syntax error; the input is then parsed again with them off, where only the if's
// optional block is still predicted a faster way. Internal to the front end.
#pragma once

#include "antlr4-runtime.h"

namespace Runeweave::Compiler {

// A shortcut never picks an alternative while an earlier one could still complete the parse:
// if the earliest is picked and cannot, the first pass fails and the input is parsed again.
// So whenever the first pass succeeds, every choice it made is the one full prediction makes
// (which picks the earliest alternative that can complete the parse).
class PredictionShortcuts : public antlr4::atn::ParserATNSimulator {
 public:
  // Shares the decision caches of the parser's own simulator, which it replaces.
  PredictionShortcuts(antlr4::Parser& owner, antlr4::atn::ParserATNSimulator& standard);

  size_t adaptivePredict(antlr4::TokenStream* input, size_t decision,
                         antlr4::ParserRuleContext* outerContext) override;

  // The first pass's shortcuts; when off, prediction is full, but for the optional blocks.
  bool shortcuts = true;

 private:
  [[nodiscard]] bool IsOptionalBlock(size_t decision) const;
  // 0: no shortcut, predict in full.
  [[nodiscard]] size_t Shortcut(antlr4::TokenStream& input, size_t decision,
                                antlr4::ParserRuleContext* outerContext);
};

}  // namespace Runeweave::Compiler
