// What makes an actor harvestable: its resource and the actor. For now only the fields
// that the run reads; harvesting comes with the actors.
#pragma once

#include "engine/Component.h"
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
};

}  // namespace glyphrun
