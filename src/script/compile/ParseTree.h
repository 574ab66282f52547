// The parse tree of one parse of a script (or of a lone expression), owned with its nodes so it
// can outlive the parser that built it, with the evaluator's table of node shapes and the
// constant cache: the values of literal tokens and literal-only expressions, per node, computed
// on first evaluation and reused by every later run. Both live and die with the tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/compile/CompiledBody.h"
#include "script/front/SyntaxTree.h"
#include "script/runtime/NodeInfo.h"
#include "script/runtime/ScriptFunction.h"
#include "script/types/Value.h"

namespace Runeweave::Compiler {

class Script;

class ParseTree : public std::enable_shared_from_this<ParseTree> {
 public:
  // Builds the node table; thread-safe (no value is touched until the tree is evaluated).
  ParseTree(Script* ownerScript, std::unique_ptr<SyntaxTree> tree);

  // A `program` node for a script, an `expression` node for an expression.
  [[nodiscard]] const ParseNode& Root() const { return tree_->Root(); }
  [[nodiscard]] const SyntaxTree& Tree() const { return *tree_; }
  [[nodiscard]] const ParseNode& NodeAt(std::uint32_t index) const { return tree_->NodeAt(index); }

  // The constant cache. Main thread only (the processor fills it while running).
  void CacheConstant(const ParseNode& node, Value value);
  [[nodiscard]] bool IsCached(const ParseNode& node) const { return table_.nodes[node.Index()].cached; }
  [[nodiscard]] bool TryGetConstant(const ParseNode& node, Value& value) const;
  // The stored value, or nullptr.
  [[nodiscard]] const Value* Constant(const ParseNode& node) const {
    const NodeInfo& info = table_.nodes[node.Index()];
    return info.cached ? &info.constant : nullptr;
  }

  // "{node text} = {value text}\n" for each stored node, in the order they were stored.
  [[nodiscard]] std::u16string CachedConstantsString() const;

  [[nodiscard]] const NodeInfo& Info(const ParseNode& node) const { return table_.nodes[node.Index()]; }
  [[nodiscard]] NodeInfo& Info(const ParseNode& node) { return table_.nodes[node.Index()]; }
  [[nodiscard]] const NodeTable& Table() const { return table_; }
  // Values the processor derives once from a node but that are no constants of the language
  // (the parameter text of a command line, the text of a bare name); main thread only.
  [[nodiscard]] Value* Derived(const ParseNode& node);
  void SetDerived(const ParseNode& node, Value value);
  // The parameter names of a function or lambda declaration (its varlist), made once.
  [[nodiscard]] std::shared_ptr<const ParameterList> Parameters(const ParseNode& declaration);

  // The int programs of nodes (NodeInfo::intBegin, intCount); main thread only.
  [[nodiscard]] std::vector<IntStep>& IntPrograms() { return intPrograms_; }

  // The flat form of the program or expression at the root, or of a function's or lambda's
  // body (`node` its declaration), made on first use. CompileBodies makes every one at once,
  // as linking does; one thread at a time (a worker's compile, then the main thread's runs).
  [[nodiscard]] const CompiledBody& Body(const ParseNode& node, const ParameterList* parameters);
  void CompileBodies();

  Script* script;

 private:
  std::unique_ptr<SyntaxTree> tree_;
  NodeTable table_;
  std::vector<std::uint32_t> order_;
  std::vector<Value> derived_;
  std::vector<std::uint8_t> hasDerived_;
  std::vector<std::pair<std::uint32_t, std::shared_ptr<const ParameterList>>> parameters_;
  std::vector<IntStep> intPrograms_;
  std::unordered_map<std::uint32_t, std::unique_ptr<CompiledBody>> bodies_;
  bool bodiesCompiled_ = false;
};

}  // namespace Runeweave::Compiler
