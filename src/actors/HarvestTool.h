// What makes a weapon a harvesting tool: the resource it gathers; the weapon's base range is
// the tool's reach.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/TemplateFields.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

class Weapon;

class HarvestTool : public engine::Component {
 public:
  Data::Resource resourceType = Data::Resource::None;
  engine::Handle<Weapon> weapon;

  void ReadFields(const engine::TemplateFields& fields) override {
    if (auto raw = fields.Raw("resourceType"))
      resourceType = TryEnumFromName<Data::Resource>(*raw).value_or(resourceType);
  }
  void Awake() override;
};

}  // namespace glyphrun
