// Talents, the tree and their text forms.
#include "persistence/progress/TalentTree.h"

#include <stdexcept>

#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "persistence/progress/TalentTreeController.h"

namespace glyphrun {

namespace {

// Holds talents, lays them out as nodes joined by connections, and turns these into SlimJson text
// and back. TalentTree shares ownership of its parts: AddTalent files a talent under its id and
// gives it a node, and AddConnection ties two such nodes together. In text the links become ids, a
// talentId in each node and a nodeId at each end of a connection, so talents must be known before
// nodes are read, and nodes before connections. Points live in the talent and normally change
// through SetCurrentPoints, which also runs the Init and End hooks.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::u16string::npos) {
    text.replace(at, from.size(), to);
    // Continues behind the inserted text, so a replacement that itself contains the searched text
    // is not replaced again.
    at += to.size();
  }
}

// Joins finished records without quoting them: two records a and b give [a,b], and an empty list
// gives [].
std::u16string ArrayText(const std::vector<std::u16string>& records) {
  std::u16string text = u"[";
  for (size_t i = 0; i < records.size(); ++i) {
    if (i > 0) text += u",";
    text += records[i];
  }
  return text + u"]";
}

}  // namespace

Talent& Talent::SetCurrentPoints(int32_t newPoints) {
  const int32_t old = currentPoints_;
  // Stored before the hooks run, so Init and End already see the new count. Only crossing between
  // 0 and 1 fires them: 0 to 3 runs Init, 3 to 5 runs nothing, 5 to 0 runs End.
  currentPoints_ = newPoints;
  if (newPoints >= 1 && old <= 0) {
    Init();
  } else if (newPoints <= 0 && old >= 1) {
    End();
  }
  return *this;
}

Talent& Talent::SetMaxPoints(int32_t max) {
  maxPoints = max;
  return *this;
}
Talent& Talent::SetName(std::u16string text) {
  displayName = std::move(text);
  return *this;
}
Talent& Talent::SetDescription(std::u16string text) {
  description = std::move(text);
  return *this;
}
Talent& Talent::SetStatLine(std::u16string text) {
  statLine = std::move(text);
  return *this;
}
Talent& Talent::SetIconId(std::u16string text) {
  iconId = std::move(text);
  return *this;
}

std::u16string Talent::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", std::u16string_view(id));
  SlimJson::AddProperty(u"currentPoints", currentPoints_);
  return SlimJson::EndSerialization();
}

float Talent::CalculateFloat() const {
  Utils::LogError(u"CalculateFloat() not implemented for talent: " + id);
  return 0;
}

int32_t Talent::CalculateInt() const {
  Utils::LogError(u"CalculateInt() not implemented for talent: " + id);
  return 0;
}

void Talent::FromString(std::u16string_view text) {
  currentPoints_ = SlimJson::ParseInt(text, u"currentPoints", 0);
}

// IsStatInteger picks which Calculate method is called, so a talent needs to override only the
// matching one; the other base version would log an error.
std::u16string Talent::GetTalentStatString() const {
  if (IsStatInteger()) return Format(u"{0}", CalculateInt());
  return Format(u"{0:0.##}", CalculateFloat());
}

std::optional<std::u16string> Talent::GetFormattedTalentDescription() const {
  std::u16string desc = description;
  std::u16string stat = statLine;
  constexpr std::u16string_view STAT = u"<stat>";
  // The value is worked out only when a text asks for it, so a talent without "<stat>" never
  // reaches the Calculate methods from here.
  if (desc.find(STAT) != std::u16string::npos || stat.find(STAT) != std::u16string::npos) {
    const std::u16string value = GetTalentStatString();
    ReplaceAll(desc, STAT, value);
    ReplaceAll(stat, STAT, value);
  }
  // Without points the stat line is withheld, even when there is no description to show instead;
  // the result is then nullopt.
  if (currentPoints_ <= 0) return desc.empty() ? std::nullopt : std::optional(desc);
  if (desc.empty() && stat.empty()) return std::nullopt;
  if (desc.empty()) return stat;
  if (stat.empty()) return desc;
  return desc + u"\n" + stat;
}

TalentTreeNode::TalentTreeNode(std::shared_ptr<Talent> t) : talent(std::move(t)) {
  // Counts up before use, on the same counter as AddTalent, so a fresh tree numbers its nodes from
  // 1. With no contextTree the id stays 0.
  if (contextTree) nodeId = ++contextTree->nextNodeId;
}

std::u16string TalentTreeNode::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"nodeId", nodeId);
  // The conditional yields a temporary string, which lives until the end of this statement, so the
  // view stays valid during the call.
  SlimJson::AddProperty(u"talentId", std::u16string_view(talent ? talent->id : u""));
  SlimJson::AddProperty(u"x", x);
  SlimJson::AddProperty(u"y", y);
  return SlimJson::EndSerialization();
}

std::shared_ptr<TalentTreeNode> TalentTreeNode::FromString(std::u16string_view text) {
  auto node = std::make_shared<TalentTreeNode>(SlimJson::ParseInt(text, u"nodeId", 0));
  node->x = SlimJson::ParseInt(text, u"x", 0);
  node->y = SlimJson::ParseInt(text, u"y", 0);
  const std::u16string talentId = SlimJson::Parse(text, u"talentId", u"");
  // Talents come from the controller's tree, not from the tree being read. With no controller, no
  // tree or an unknown id, the node is still returned, with a null talent.
  if (const TalentTreeControllerBase* controller = TalentTreeControllerBase::singleton();
      controller && controller->tree && controller->tree->talentsDict.contains(talentId)) {
    node->talent = controller->tree->talentsDict.find(talentId)->second;
  }
  return node;
}

std::u16string TalentTreeConnection::ConnectionPoint::ToString() const {
  SlimJson::BeginSerialization();
  // An end without a node is written as id 0, a number the tree's counter does not give out when
  // it starts from 0.
  SlimJson::AddProperty(u"nodeId", node ? node->nodeId : 0);
  SlimJson::AddProperty(u"offsetX", offsetX);
  SlimJson::AddProperty(u"offsetY", offsetY);
  return SlimJson::EndSerialization();
}

TalentTreeConnection::ConnectionPoint TalentTreeConnection::ConnectionPoint::FromString(
    std::u16string_view text, const std::vector<std::shared_ptr<TalentTreeNode>>& nodes) {
  ConnectionPoint point;
  const int32_t id = SlimJson::ParseInt(text, u"nodeId", 0);
  for (const auto& n : nodes) {
    // The first node with the id wins. The point shares that node with the list instead of copying
    // it, so a later move of the node is seen through the connection too.
    if (n->nodeId == id) {
      point.node = n;
      break;
    }
  }
  point.offsetX = SlimJson::ParseInt(text, u"offsetX", 0);
  point.offsetY = SlimJson::ParseInt(text, u"offsetY", 0);
  return point;
}

TalentTreeConnection::TalentTreeConnection(std::shared_ptr<TalentTreeNode> fromNode,
                                           std::shared_ptr<TalentTreeNode> toNode) {
  from.node = std::move(fromNode);
  to.node = std::move(toNode);
}

TalentTreeConnection& TalentTreeConnection::SetOffsets(int32_t fromOffsetX, int32_t fromOffsetY,
                                                       int32_t toOffsetX, int32_t toOffsetY) {
  from.offsetX = fromOffsetX;
  from.offsetY = fromOffsetY;
  to.offsetX = toOffsetX;
  to.offsetY = toOffsetY;
  return *this;
}

std::u16string TalentTreeConnection::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"from", std::u16string_view(from.ToString()));
  SlimJson::AddProperty(u"to", std::u16string_view(to.ToString()));
  SlimJson::AddProperty(u"midpointOffset", midpointOffset);
  return SlimJson::EndSerialization();
}

std::shared_ptr<TalentTreeConnection> TalentTreeConnection::FromString(
    std::u16string_view text, const std::vector<std::shared_ptr<TalentTreeNode>>& nodes) {
  // A missing end is read as an empty record, which gives zero offsets and looks for node id 0.
  return std::make_shared<TalentTreeConnection>(
      ConnectionPoint::FromString(SlimJson::Parse(text, u"from", u"{}"), nodes),
      ConnectionPoint::FromString(SlimJson::Parse(text, u"to", u"{}"), nodes),
      SlimJson::ParseInt(text, u"midpointOffset", 0));
}

// The map's transparent comparison lets a string view be looked up without building a string
// first.
Talent& TalentTree::GetTalent(std::u16string_view talentId) const {
  const auto it = talentsDict.find(talentId);
  if (it == talentsDict.end())
    throw std::out_of_range("No talent in the tree: " + engine::Utf16ToUtf8(talentId));
  return *it->second;
}

TalentTreeNode& TalentTree::AddTalent(std::shared_ptr<Talent> talent) {
  if (talentsDict.contains(talent->id)) {
    Utils::LogError(u"A talent is added to the tree twice: " + talent->id);
  } else {
    talentsDict.emplace(talent->id, talent);
    talentsList.push_back(talent);
  }
  auto node = std::make_shared<TalentTreeNode>(++nextNodeId);
  // Moved only now, because the map and the list above take their own copies of the pointer.
  node->talent = std::move(talent);
  nodes.push_back(node);
  // The reference stays good while more talents are added: growth of the vector moves the shared
  // pointers, not the nodes they point to.
  return *node;
}

TalentTreeConnection& TalentTree::AddConnection(TalentTreeNode& from, TalentTreeNode& to) {
  connections.push_back(std::make_shared<TalentTreeConnection>(SharedNode(from), SharedNode(to)));
  return *connections.back();
}

TalentTreeNode* TalentTree::GetNode(int32_t nodeId) const {
  for (const auto& node : nodes) {
    if (node->nodeId == nodeId) return node.get();
  }
  return nullptr;
}

// Finds the owning pointer by address, not by nodeId, so a copy of a node is not recognised.
// AddConnection needs its two nodes to belong to this tree; for a foreign one this gives null and
// that end stays empty.
std::shared_ptr<TalentTreeNode> TalentTree::SharedNode(const TalentTreeNode& node) const {
  for (const auto& n : nodes) {
    if (n.get() == &node) return n;
  }
  return nullptr;
}

std::u16string TalentTree::ToString() const {
  std::vector<std::u16string> nodeTexts;
  for (const auto& n : nodes) nodeTexts.push_back(n->ToString());
  std::vector<std::u16string> connectionTexts;
  for (const auto& c : connections) connectionTexts.push_back(c->ToString());
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"nodes", std::u16string_view(ArrayText(nodeTexts)));
  SlimJson::AddProperty(u"connections", std::u16string_view(ArrayText(connectionTexts)));
  return SlimJson::EndSerialization();
}

std::unique_ptr<TalentTree> TalentTree::FromString(std::u16string_view text) {
  auto tree = std::make_unique<TalentTree>();
  for (const std::u16string& n : SlimJson::ParseArray(text, u"nodes").value_or(std::vector<std::u16string>{}))
    tree->nodes.push_back(TalentTreeNode::FromString(n));
  // Needs the complete node list, since the ends are resolved by id among tree->nodes. A missing
  // array counts as an empty one.
  for (const std::u16string& c :
       SlimJson::ParseArray(text, u"connections").value_or(std::vector<std::u16string>{}))
    tree->connections.push_back(TalentTreeConnection::FromString(c, tree->nodes));
  return tree;
}

}  // namespace glyphrun
