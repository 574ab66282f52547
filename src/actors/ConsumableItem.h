// Makes an item use itself up as it is executed: a unit every so many executions, with a
// discard picture where its holder stands, and out of the inventory when none is left.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

class Item;

class ConsumableItem : public engine::Component {
 public:
  enum class VfxType : int32_t { EachComsumption = 0, ConsumableRunsOut = 1 };

  int32_t numExecutesToConsume = 1;
  VfxType playDiscardVfxWhen = VfxType::EachComsumption;
  std::string discardLeftAnimationPrefab, discardRightAnimationPrefab;
  engine::Handle<Item> myItem;
  int32_t executeCount = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void HandleOnExecute(Item& item);

 private:
  engine::Subscription execute_;
};

template <>
struct EnumNames<ConsumableItem::VfxType> {
  using E = ConsumableItem::VfxType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::EachComsumption, u"EachComsumption"},
                                                                  {E::ConsumableRunsOut, u"ConsumableRunsOut"}};
};

}  // namespace glyphrun
