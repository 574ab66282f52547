/*
 * Turns a save slot's summary into record text and back through SlimJson, one key per field. The
 * two directions must agree on every key name, because a key that the reader does not find
 * silently gives a default. The damaged flag takes no part in either direction.
 */
#include "foundation/SaveFileMeta.h"

#include "foundation/DateWrapper.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"

namespace glyphrun {

// Assigns the fields one by one, each through its own lookup, so the order of keys in the record
// does not matter. A FormatError, say from a malformed player_xp, leaves the earlier fields
// already replaced and the later ones as they were.
void SaveFileMeta::FromString(std::u16string_view sjson) {
  saveId = SlimJson::Parse(sjson, u"save_id", u"");
  uniqueId = SlimJson::Parse(sjson, u"uId", u"");
  createdId = SlimJson::Parse(sjson, u"cId", u"");
  timestamp = SlimJson::ParseDateTime(sjson, u"timestamp", DateWrapper::Now());
  displayName = SlimJson::Parse(sjson, u"display_name", u"");
  version = SlimJson::Parse(sjson, u"version", u"");
  isDebug = SlimJson::ParseBool(sjson, u"is_debug", false);
  playerName = SlimJson::Parse(sjson, u"player_name", HeroSettings::DEFAULT_NAME);
  playerXP = SlimJson::ParseInt(sjson, u"player_xp", 0);
  playerLevel = SlimJson::ParseInt(sjson, u"player_level", 0);
  totalStars = SlimJson::ParseInt(sjson, u"total_stars", 0);
  // A missing key gives 0 here, not the 20000 that a newly constructed record holds.
  gearPoints = SlimJson::ParseInt(sjson, u"gearPoints", 0);
  leftItemId = SlimJson::Parse(sjson, u"left_item_id", u"");
  leftItemData = SlimJson::Parse(sjson, u"left_item_data", u"");
  rightItemId = SlimJson::Parse(sjson, u"right_item_id", u"");
  rightItemData = SlimJson::Parse(sjson, u"right_item_data", u"");
  bigHead = SlimJson::ParseBool(sjson, u"big_head", false);
  hasQuestStone = SlimJson::ParseBool(sjson, u"hqs", false);
  progressData = SlimJson::Parse(sjson, u"progress_data", u"");
  encrypted = SlimJson::ParseBool(sjson, u"encrypted", false);
}

std::u16string SaveFileMeta::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"save_id", std::u16string_view(saveId));
  SlimJson::AddProperty(u"uId", std::u16string_view(uniqueId));
  // Leaving out an empty id loses nothing, since a missing key reads back as empty.
  if (!createdId.empty()) SlimJson::AddProperty(u"cId", std::u16string_view(createdId));
  SlimJson::AddProperty(u"timestamp", timestamp);
  SlimJson::AddProperty(u"display_name", std::u16string_view(displayName));
  SlimJson::AddProperty(u"version", std::u16string_view(version));
  SlimJson::AddProperty(u"is_debug", isDebug);
  // A quote, colon or bracket in the name could break the record, so they are removed first. The
  // view points into a temporary that lives until this call ends.
  SlimJson::AddProperty(u"player_name", std::u16string_view(SlimJson::SanitizeOutsideText(playerName)));
  SlimJson::AddProperty(u"player_xp", playerXP);
  SlimJson::AddProperty(u"player_level", playerLevel);
  SlimJson::AddProperty(u"total_stars", totalStars);
  SlimJson::AddProperty(u"gearPoints", gearPoints);
  SlimJson::AddProperty(u"left_item_id", std::u16string_view(leftItemId));
  SlimJson::AddProperty(u"left_item_data", std::u16string_view(leftItemData));
  SlimJson::AddProperty(u"right_item_id", std::u16string_view(rightItemId));
  SlimJson::AddProperty(u"right_item_data", std::u16string_view(rightItemData));
  SlimJson::AddProperty(u"big_head", bigHead);
  SlimJson::AddProperty(u"hqs", hasQuestStone);
  SlimJson::AddProperty(u"progress_data", std::u16string_view(progressData));
  SlimJson::AddProperty(u"encrypted", encrypted);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
