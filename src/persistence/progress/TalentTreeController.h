// The owner of the talent tree: builds it once when made, counts the points spent, and writes
// the "talents" section of the progress data. The hero reads its talents through the tree.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "persistence/progress/TalentTree.h"

namespace glyphrun {

class TalentTreeControllerBase : public engine::Component,
                                 public engine::Singleton<TalentTreeControllerBase> {
 public:
  std::shared_ptr<TalentTree> tree;
  int32_t spentPoints = 0;

  [[nodiscard]] static TalentTreeControllerBase* singleton() { return instance(); }

  void Awake() override { InitTalents(); }

  // The player level.
  [[nodiscard]] int32_t totalPoints() const;
  // An empty tree.
  virtual void InitTalents() { tree = std::make_shared<TalentTree>(); }
  TalentTreeNode& AddTalent(std::shared_ptr<Talent> talent) { return tree->AddTalent(std::move(talent)); }
  TalentTreeConnection& AddConnection(TalentTreeNode& from, TalentTreeNode& to) {
    return tree->AddConnection(from, to);
  }
  [[nodiscard]] Talent& GetTalent(std::u16string_view id) const { return tree->GetTalent(id); }

  void ClearProgress();
  // One key per talent with points, in the tree's order.
  [[nodiscard]] std::u16string Serialize() const;
  // Unknown keys are ignored; points beyond a maximum or the level load as they stand.
  void Parse(const std::optional<std::u16string>& sjson);
};

// The fourteen talents of the game's tree and its thirteen connections.
class TalentTreeController : public TalentTreeControllerBase {
 public:
  void InitTalents() override;
};

}  // namespace glyphrun
