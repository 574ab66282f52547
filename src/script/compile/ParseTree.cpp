// The parse tree's side tables.
#include "script/compile/ParseTree.h"

#include "script/compile/BodyCompiler.h"
#include "script/front/Vocabulary.h"
#include "script/types/DataTypes.h"

namespace Runeweave::Compiler {

// Keeps per-node data beside a syntax tree, addressed by node index: constants in the node table,
// derived values in two parallel vectors, parameter lists and compiled bodies by declaration.
// Entries are filled on demand and reused by later runs. Body takes its names from Parameters when
// a function or lambda comes without them, and CompileBodies walks the tree to fill the body map
// ahead of use.
ParseTree::ParseTree(Script* ownerScript, std::unique_ptr<SyntaxTree> tree)
    : script(ownerScript), tree_(std::move(tree)), table_(BuildNodeTable(*tree_)) {}

void ParseTree::CacheConstant(const ParseNode& node, Value value) {
  const std::uint32_t i = node.Index();
  NodeInfo& info = table_.nodes[i];
  // A second store for the same node replaces the value but keeps its first place, so the listing
  // names each node once.
  if (!info.cached) order_.push_back(i);
  info.constant = std::move(value);
  info.cached = true;
}

bool ParseTree::TryGetConstant(const ParseNode& node, Value& value) const {
  if (const Value* stored = Constant(node)) {
    value = *stored;
    return true;
  }
  value = Value();
  return false;
}

std::u16string ParseTree::CachedConstantsString() const {
  std::u16string text;
  for (std::uint32_t i : order_) {
    text += tree_->NodeAt(i).GetText() + u" = " + Types::DataTypes::TextOf(table_.nodes[i].constant) + u"\n";
  }
  return text;
}

Value* ParseTree::Derived(const ParseNode& node) {
  const std::uint32_t i = node.Index();
  // The flag tells a stored default value from nothing stored; the bound covers the time before
  // the first store, when both vectors are empty.
  return i < hasDerived_.size() && hasDerived_[i] ? &derived_[i] : nullptr;
}

void ParseTree::SetDerived(const ParseNode& node, Value value) {
  const std::uint32_t i = node.Index();
  if (derived_.size() <= i) {
    // Sized for the whole tree at the first store, so later stores never move the elements and
    // pointers from Derived stay valid.
    derived_.resize(tree_->NodeCount());
    hasDerived_.resize(tree_->NodeCount(), 0);
  }
  derived_[i] = std::move(value);
  hasDerived_[i] = 1;
}

std::shared_ptr<const ParameterList> ParseTree::Parameters(const ParseNode& declaration) {
  for (const auto& [index, list] : parameters_) {
    if (index == declaration.Index()) return list;
  }
  std::vector<std::u16string> names;
  if (const ParseNode* varlist = declaration.GetRuleContext(RULE_varlist)) {
    for (const ParseNode* id : varlist->GetTokens(TokenType::ID)) names.push_back(id->Symbol()->text);
  }
  auto list = ParameterList::Of(std::move(names));
  parameters_.emplace_back(declaration.Index(), list);
  return list;
}

const CompiledBody& ParseTree::Body(const ParseNode& node, const ParameterList* parameters) {
  // The index alone is the key: once a body exists, the parameters of a later call are ignored.
  auto it = bodies_.find(node.Index());
  if (it != bodies_.end()) return *it->second;
  std::shared_ptr<const ParameterList> declared;
  if (!parameters && (node.RuleIndex() == RULE_funcdef || node.RuleIndex() == RULE_lambda)) {
    declared = Parameters(node);
    parameters = declared.get();
  }
  auto body = CompileBody(*this, node, parameters);
  // The map holds bodies through pointers, so returned references survive a rehash.
  return *bodies_.emplace(node.Index(), std::move(body)).first->second;
}

// The root, and every function and lambda of the tree.
void ParseTree::CompileBodies() {
  if (bodiesCompiled_) return;
  bodiesCompiled_ = true;
  (void)Body(Root(), nullptr);
  for (std::size_t i = 0; i < tree_->NodeCount(); ++i) {
    const ParseNode& node = tree_->NodeAt(i);
    if (node.RuleIndex() == RULE_funcdef || node.RuleIndex() == RULE_lambda) (void)Body(node, nullptr);
  }
}

}  // namespace Runeweave::Compiler
