// Reading an announcement reply: a compact JSON object, read without exceptions, every value
// checked for its kind (the reply comes from outside).
#include "events/screens/InterstitialDataModel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/core/FormatError.h"

namespace glyphrun {

namespace {

bool IsDayStamp(std::u16string_view s) {
  return s.size() == 8 && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

std::u16string Text(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? engine::Utf8ToUtf16(it->get<std::string>()) : std::u16string();
}

}  // namespace

std::optional<InterstitialDataModel> InterstitialDataModel::FromString(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  const nlohmann::json reply = nlohmann::json::parse(engine::Utf16ToUtf8(text), nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) return std::nullopt;
  InterstitialDataModel model;
  model.id = Text(reply, "id");
  if (const auto w = reply.find("width"); w != reply.end() && w->is_number_integer()) {
    model.width = static_cast<int>(std::clamp<int64_t>(w->get<int64_t>(), 0, 200));
  }
  const std::u16string expiry = Text(reply, "expiration");
  if (expiry.empty()) {
    // A missing expiry is the moment of reading, already past when it is compared.
    model.expiration = engine::Clock::Get().LocalNow().AddTicks(-1);
  } else {
    try {
      model.expiration = SlimJson::ParseDateTime(expiry);
      // The whole of the named day: a day stamp read as its midnight would be past all day long.
      if (IsDayStamp(expiry)) model.expiration = model.expiration.Date().AddDays(1).AddTicks(-1);
    } catch (const FormatError&) {
      model.expiration = engine::DateTime::MinValue();  // unreadable: never shown
    }
  }
  const auto info = reply.find("info");
  if (info == reply.end() || !info->is_array() || info->empty()) return std::nullopt;
  for (const nlohmann::json& entry : *info) {
    if (!entry.is_string()) continue;
    std::u16string line = engine::Utf8ToUtf16(entry.get<std::string>());
    for (size_t at = line.find(u"\\/"); at != std::u16string::npos; at = line.find(u"\\/", at)) {
      line.replace(at, 2, u"/");
      ++at;
    }
    model.info.push_back(std::move(line));
  }
  if (model.info.empty()) return std::nullopt;
  return model;
}

}  // namespace glyphrun
