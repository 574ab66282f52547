// Reading and writing a run trigger.
#include "foundation/records/Trigger.h"

#include "foundation/Utils.h"
#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts a trigger to text and back, leaving the nested condition to TriggerCondition. Absent
// condition or instructions keys keep the values of a default Trigger.
Trigger Trigger::FromString(std::u16string_view sjson) {
  Trigger t;
  t.type = SlimJson::ParseEnum<Type>(sjson, u"type");
  if (auto condition = detail::ParseRecord<TriggerCondition>(sjson, u"condition")) {
    t.condition = std::move(*condition);
  } else {
    // The blank condition differs from an empty record: a present but empty one is read with x and
    // section at the int32 maximum.
    Utils::LogError(u"Trigger is missing a condition block (will add a blank one) in json: " +
                    std::u16string(sjson));
  }
  if (auto instructions = SlimJson::ParseArray(sjson, u"instructions"))
    t.instructions = std::move(*instructions);
  return t;
}

std::u16string Trigger::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"type", std::u16string_view(EnumToName(type)));
  // The condition's ToString opens and closes its own serialization while this one is still open,
  // so the pairs must nest.
  detail::AddRecord(u"condition", condition);
  SlimJson::AddProperty(u"instructions", instructions);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
