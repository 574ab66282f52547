// Reading and writing an event record, and its guard against a clock turned back.
#include "events/EventData.h"

#include <algorithm>

#include "foundation/DateWrapper.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// Relative, inside the asset roots: no root, drive, backslash or ".." part. Whether the asset
// exists is the loader's to say.
bool IsAssetPath(std::u16string_view path) {
  // front() needs a non-empty path; AssetPath tests for that before it calls here.
  if (path.front() == u'/' || path.find(u'\\') != std::u16string_view::npos ||
      path.find(u':') != std::u16string_view::npos)
    return false;
  size_t start = 0;
  // The bound is inclusive so that the part after the last slash is examined as well. For "a/..",
  // the first round checks "a" and moves start to 2, the second checks ".." and refuses the path.
  // Only a whole part counts, so "a..b" passes.
  while (start <= path.size()) {
    // Without a further slash find gives npos, the largest value, and min turns it into the path's
    // length; start then moves past the end and the loop stops.
    const size_t end = std::min(path.find(u'/', start), path.size());
    if (path.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

std::u16string AssetPath(std::u16string_view sjson, std::u16string_view key, std::u16string_view id) {
  std::u16string path = SlimJson::Parse(sjson, key, u"");
  // An absent path is allowed and logs nothing; only a path that is present and malformed is
  // reported.
  if (path.empty() || IsAssetPath(path)) return path;
  Utils::LogError(u"Event " + std::u16string(id) + u": " + std::u16string(key) + u" is no asset path: " +
                  path);
  return {};
}

}  // namespace

EventData EventData::FromString(std::u16string_view sjson) {
  EventData d;
  d.id = SlimJson::Parse(sjson, u"id", u"");
  d.name = SlimJson::Parse(sjson, u"na", u"");
  d.description = SlimJson::Parse(sjson, u"de", u"");
  // The id has to be read before the two paths, because AssetPath names it in its error.
  d.iconPath = AssetPath(sjson, u"ic", d.id);
  d.rewardsPath = AssetPath(sjson, u"re", d.id);
  // The defaults here must match those in ToString, which leaves a default value out of the text.
  d.showPreCountdown = SlimJson::ParseBool(sjson, u"sPC", true);
  d.showTimeRemaining = SlimJson::ParseBool(sjson, u"sTR", true);
  d.unlockEpicQuest = SlimJson::Parse(sjson, u"uEQ", u"");
  d.music = SlimJson::Parse(sjson, u"mu", u"");
  d.uniqueLocation = SlimJson::Parse(sjson, u"uL", u"");
  d.uniqueCoeficient = SlimJson::ParseFloat(sjson, u"uC", 0);
  d.qualityOverQuantity = SlimJson::ParseBool(sjson, u"qOQ", false);
  d.rewindProtection = SlimJson::ParseBool(sjson, u"rP", false);
  d.preEventInfo = SlimJson::ParseArray(sjson, u"preI").value_or(std::vector<std::u16string>{});
  d.info = SlimJson::ParseArray(sjson, u"info").value_or(std::vector<std::u16string>{});
  return d;
}

std::u16string EventData::ToString() const {
  // The properties that follow join the serialization opened here, until EndSerialization returns
  // its text.
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", std::u16string_view(id));
  const auto text = [](std::u16string_view key, const std::u16string& v) {
    if (!v.empty()) SlimJson::AddProperty(key, std::u16string_view(v));
  };
  text(u"na", name);
  text(u"de", description);
  text(u"ic", iconPath);
  text(u"re", rewardsPath);
  // Only false is written; a missing key is read back as true.
  if (!showPreCountdown) SlimJson::AddProperty(u"sPC", false);
  if (!showTimeRemaining) SlimJson::AddProperty(u"sTR", false);
  text(u"uEQ", unlockEpicQuest);
  text(u"mu", music);
  text(u"uL", uniqueLocation);
  if (uniqueCoeficient != 0) SlimJson::AddProperty(u"uC", uniqueCoeficient);
  if (qualityOverQuantity) SlimJson::AddProperty(u"qOQ", true);
  if (rewindProtection) SlimJson::AddProperty(u"rP", true);
  SlimJson::AddProperty(u"preI", preEventInfo, true);
  SlimJson::AddProperty(u"info", info, true);
  return SlimJson::EndSerialization();
}

bool EventData::IsProtectingFromRewind() const {
  // The difference must exceed 24 hours: exactly one day back doesn't count, one day and a minute
  // does.
  return rewindProtection &&
         HeroSettings::lastSaveTime - DateWrapper::Now() > engine::TimeSpan::FromHours(24);
}

}  // namespace glyphrun
