// Talents and their tree: a talent's points, stat value and texts; the tree's nodes (slot
// positions) and connections (prerequisites), looked up by talent id; the text forms of each.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphrun {

class Talent {
 public:
  explicit Talent(std::u16string talentId) : id(std::move(talentId)) {}
  virtual ~Talent() = default;

  std::u16string id;
  std::u16string displayName;
  std::u16string description;
  std::u16string statLine;
  std::u16string iconId;
  int32_t maxPoints = 1;

  [[nodiscard]] int32_t currentPoints() const { return currentPoints_; }
  // No limit: the screen keeps the points within 0..maxPoints. Init runs on the first point,
  // End when the last one goes.
  Talent& SetCurrentPoints(int32_t newPoints);
  Talent& SetMaxPoints(int32_t max);
  Talent& SetName(std::u16string text);
  Talent& SetDescription(std::u16string text);
  Talent& SetStatLine(std::u16string text);
  Talent& SetIconId(std::u16string text);

  [[nodiscard]] virtual std::u16string ToString() const;
  [[nodiscard]] virtual bool IsStatInteger() const = 0;
  virtual void Init() {}
  virtual void End() {}
  // Kinds without a value of that form log an error and give 0.
  [[nodiscard]] virtual float CalculateFloat() const;
  [[nodiscard]] virtual int32_t CalculateInt() const;

  // Reads the points only, without the hooks.
  void FromString(std::u16string_view text);
  // The value in plain decimal, or with at most two decimals ("0.##").
  [[nodiscard]] std::u16string GetTalentStatString() const;
  // The description, and with points the stat line under it; "<stat>" is the value.
  [[nodiscard]] std::optional<std::u16string> GetFormattedTalentDescription() const;

 private:
  int32_t currentPoints_ = 0;
};

class TalentTree;

class TalentTreeNode {
 public:
  // The tree whose count numbers nodes made from a talent.
  static inline TalentTree* contextTree = nullptr;

  explicit TalentTreeNode(int32_t id) : nodeId(id) {}
  explicit TalentTreeNode(std::shared_ptr<Talent> t);

  int32_t nodeId = 0;
  std::shared_ptr<Talent> talent;
  int32_t x = 0;
  int32_t y = 0;

  TalentTreeNode& SetPosition(int32_t newX, int32_t newY) {
    x = newX;
    y = newY;
    return *this;
  }
  [[nodiscard]] std::u16string ToString() const;
  // The talent is looked up in the tree of the talent controller, when there is one.
  [[nodiscard]] static std::shared_ptr<TalentTreeNode> FromString(std::u16string_view text);
};

class TalentTreeConnection {
 public:
  struct ConnectionPoint {
    std::shared_ptr<TalentTreeNode> node;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    [[nodiscard]] std::u16string ToString() const;
    // The node is resolved among nodes; a missing one leaves none.
    [[nodiscard]] static ConnectionPoint FromString(
        std::u16string_view text, const std::vector<std::shared_ptr<TalentTreeNode>>& nodes);
  };

  TalentTreeConnection(std::shared_ptr<TalentTreeNode> fromNode, std::shared_ptr<TalentTreeNode> toNode);
  TalentTreeConnection(ConnectionPoint fromPoint, ConnectionPoint toPoint, int32_t midpoint)
      : from(std::move(fromPoint)), to(std::move(toPoint)), midpointOffset(midpoint) {}

  ConnectionPoint from;
  ConnectionPoint to;
  int32_t midpointOffset = 0;

  TalentTreeConnection& SetOffsets(int32_t fromOffsetX, int32_t fromOffsetY, int32_t toOffsetX,
                                   int32_t toOffsetY);
  TalentTreeConnection& SetMidpointOffset(int32_t value) {
    midpointOffset = value;
    return *this;
  }
  [[nodiscard]] std::u16string ToString() const;
  [[nodiscard]] static std::shared_ptr<TalentTreeConnection> FromString(
      std::u16string_view text, const std::vector<std::shared_ptr<TalentTreeNode>>& nodes);
};

class TalentTree {
 public:
  virtual ~TalentTree() = default;

  std::map<std::u16string, std::shared_ptr<Talent>, std::less<>> talentsDict;
  std::vector<std::shared_ptr<Talent>> talentsList;
  std::vector<std::shared_ptr<TalentTreeNode>> nodes;
  std::vector<std::shared_ptr<TalentTreeConnection>> connections;
  int32_t nextNodeId = 0;

  // Throws std::out_of_range for an id that is no talent of the tree: callers ask only for the
  // tree's own ids, so a miss is a fault, never a silent zero.
  [[nodiscard]] Talent& GetTalent(std::u16string_view talentId) const;
  // Ids are unique (a repeated one is logged and not added again). The node comes at (0, 0).
  TalentTreeNode& AddTalent(std::shared_ptr<Talent> talent);
  TalentTreeConnection& AddConnection(TalentTreeNode& from, TalentTreeNode& to);
  [[nodiscard]] TalentTreeNode* GetNode(int32_t nodeId) const;
  [[nodiscard]] std::shared_ptr<TalentTreeNode> SharedNode(const TalentTreeNode& node) const;

  [[nodiscard]] std::u16string ToString() const;
  // Nodes and connections only: the tree so read has no talents of its own.
  [[nodiscard]] static std::unique_ptr<TalentTree> FromString(std::u16string_view text);
};

}  // namespace glyphrun
