// Reading a quest-board quest definition.
#include "foundation/records/CustomQuest.h"

#include <stdexcept>

#include "foundation/DateWrapper.h"
#include "foundation/records/RecordText.h"
#include "foundation/Features.h"

namespace glyphrun::Data {

// Builds a quest definition from its record text and tells whether its release date has been
// reached. FromString looks up each key separately in the same text and supplies a fallback for
// numbers, switches and the date, so a sparse definition still yields a complete object. The
// release test compares with the current time at each call, so its answer can change while the
// definition stays the same; the release moment itself already counts as released.
bool CustomQuest::IsReleased() const {
  return DateWrapper::Now() >= releaseDate;
}

std::optional<TreasureDrop> CustomQuest::TreasureDrop_FromString(const std::optional<std::u16string>& sjson) {
  if (!sjson || sjson->empty()) return std::nullopt;
  return TreasureDrop::FromString(*sjson);
}

CustomQuest CustomQuest::FromString(std::u16string_view sjson) {
  CustomQuest q;
  auto trimmed = [](std::optional<std::u16string> text) -> std::optional<std::u16string> {
    if (!text) return std::nullopt;
    // An unset text stays unset, while one of blanks only becomes a set but empty text.
    return detail::Trim(*text);
  };
  q.id = SlimJson::Parse(sjson, u"id");
  q.isEnabled = SlimJson::ParseBool(sjson, u"isEnabled", false);
  // The key is "isVisible", unlike the field's name; definitions must use the key.
  q.isVisibleInQuestScreen = SlimJson::ParseBool(sjson, u"isVisible", true);
  // A definition without its own date falls back to the general one from Features.
  q.releaseDate = SlimJson::ParseDateTime(sjson, u"releaseDate", Features::RELEASE_DATE);
  q.title = trimmed(SlimJson::Parse(sjson, u"title"));
  q.icon = SlimJson::Parse(sjson, u"icon");
  q.intro = SlimJson::Parse(sjson, u"intro");
  q.scriptName = SlimJson::Parse(sjson, u"scriptName");
  q.init = SlimJson::Parse(sjson, u"init");
  q.data = SlimJson::ParseDictionary(sjson, u"data");
  q.weight = SlimJson::ParseInt(sjson, u"weight", 1);
  q.autoGen = SlimJson::ParseBool(sjson, u"autoGen", true);
  q.scene = SlimJson::ParseEnum<Scene>(sjson, u"scene");
  q.locReqs = SlimJson::ParseArray(sjson, u"locReqs");
  q.paramQuantity = SlimJson::ParseInt(sjson, u"paramQuantity", 0);
  q.quantityProgress = SlimJson::ParseInt(sjson, u"quantityProgress", 0);
  // The reward is a record of its own: its text is taken out first and then read by TreasureDrop,
  // and an empty text leaves the reward unset.
  q.rewardTreasure = TreasureDrop_FromString(SlimJson::Parse(sjson, u"rewardTreasure"));
  q.rewardResource = trimmed(SlimJson::Parse(sjson, u"rewardResource"));
  q.unlockQuests = SlimJson::ParseArray(sjson, u"unlockQuests");
  q.showReward = SlimJson::ParseBool(sjson, u"showReward", true);
  q.showProgress = SlimJson::ParseBool(sjson, u"showProgress", true);
  return q;
}

std::u16string CustomQuest::ToString() const {
  throw std::logic_error("Data.CustomQuest.ToString is not implemented: quest definitions are only read");
}

}  // namespace glyphrun::Data
