// Reading and writing a quest outro.
#include "foundation/records/StoryBit.h"

#include "foundation/SlimJson.h"

namespace glyphrun::Data {

// Converts an outro to text and back, using the same four keys in both directions. ToString hands
// over each text even when it is unset, so how an unset one appears is decided by AddProperty and
// not here.
StoryBit StoryBit::FromString(std::u16string_view sjson) {
  StoryBit s;
  s.line1 = SlimJson::Parse(sjson, u"line1");
  s.line2 = SlimJson::Parse(sjson, u"line2");
  s.line3 = SlimJson::Parse(sjson, u"line3");
  s.buttonLabel = SlimJson::Parse(sjson, u"buttonLabel");
  return s;
}

std::u16string StoryBit::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"line1", line1);
  SlimJson::AddProperty(u"line2", line2);
  SlimJson::AddProperty(u"line3", line3);
  SlimJson::AddProperty(u"buttonLabel", buttonLabel);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
