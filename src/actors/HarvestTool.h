// What makes an item a harvesting tool: the resource it gathers. For now only that field;
// harvesting itself comes with the actors.
#pragma once

#include "engine/Component.h"
#include "engine/TemplateFields.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

class HarvestTool : public engine::Component {
 public:
  Data::Resource resourceType = Data::Resource::None;

  void ReadFields(const engine::TemplateFields& fields) override {
    if (auto raw = fields.Raw("resourceType"))
      resourceType = TryEnumFromName<Data::Resource>(*raw).value_or(resourceType);
  }
};

}  // namespace glyphrun
