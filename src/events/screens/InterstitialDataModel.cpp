// Reading an announcement reply.
#include "events/screens/InterstitialDataModel.h"

#include <algorithm>

#include "engine/Clock.h"
#include "foundation/SlimJson.h"

namespace glyphrun {

namespace {

bool IsDayStamp(std::u16string_view s) {
  return s.size() == 8 && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

std::optional<InterstitialDataModel> InterstitialDataModel::FromString(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  InterstitialDataModel model;
  model.id = SlimJson::Parse(text, u"id", u"");
  model.width = std::clamp(SlimJson::ParseInt(text, u"width", 0), 0, 200);
  const std::optional<std::u16string> expiry = SlimJson::Parse(text, u"expiration");
  if (!expiry) {
    model.expiration = engine::Clock::Get().LocalNow();
  } else {
    model.expiration = SlimJson::ParseDateTime(text, u"expiration", engine::DateTime::MinValue());
    // The whole of the named day: a day stamp read as its midnight would be past all day long.
    if (IsDayStamp(*expiry) && model.expiration != engine::DateTime::MinValue()) {
      model.expiration = model.expiration.Date().AddDays(1).AddTicks(-1);
    }
  }
  const std::optional<std::vector<std::u16string>> info = SlimJson::ParseArray(text, u"info");
  if (!info || info->empty()) return std::nullopt;
  for (std::u16string entry : *info) {
    for (size_t at = entry.find(u"\\/"); at != std::u16string::npos; at = entry.find(u"\\/", at)) {
      entry.replace(at, 2, u"/");
      ++at;
    }
    model.info.push_back(std::move(entry));
  }
  return model;
}

}  // namespace glyphrun
