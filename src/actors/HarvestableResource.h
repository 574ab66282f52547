// What makes an actor harvestable: the resource it holds, the wear each hit shows on its
// picture, and the reward a resource destroyed by damage pays.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/TemplateFields.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

class Character;

class HarvestableResource : public engine::Component {
 public:
  Data::Resource resourceType = Data::Resource::None;
  engine::Handle<Character> character;

  void ReadFields(const engine::TemplateFields& fields) override {
    if (auto raw = fields.Raw("resourceType"))
      resourceType = TryEnumFromName<Data::Resource>(*raw).value_or(resourceType);
  }
  void Awake() override;
  void OnDestroy() override;

  // Experience and Xi a resource of this level pays: the level over 5, rounded up.
  [[nodiscard]] static int32_t RewardFor(int32_t level) { return level > 0 ? (level + 4) / 5 : 0; }

 private:
  engine::Subscription tookDamage_, died_;
};

}  // namespace glyphrun
