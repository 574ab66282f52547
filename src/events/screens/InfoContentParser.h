// The text entries of event news pages and server announcements: one entry becomes one call on
// the dialog's adapter (a text line, a title, a sprite, a custom object, a link or the event's
// start date), optionally behind a condition on the event's part, the language or the platform.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace glyphrun {

struct EventData;

using MonthTids = std::array<std::u16string_view, 13>;

class IInfoContentAdapter {
 public:
  virtual ~IInfoContentAdapter() = default;
  // All four channels 0: the dialog's default colour.
  virtual void AddText(const std::u16string& text, const engine::Color& color) = 0;
  virtual void AddSprite(const std::u16string& path, const std::optional<std::u16string>& eventId) = 0;
  virtual void AddTitle(const std::u16string& textId) = 0;
  virtual void AddCustom(const std::u16string& path) = 0;
  virtual void AddHyperlink(const std::u16string& url, const std::u16string& message) = 0;
  virtual void AddAvailableDate(const EventData* eventData, const MonthTids& monthTids) = 0;
};

class InfoContentParser {
 public:
  static const MonthTids AVAILABLE_MONTH_TIDs;
  static const MonthTids EVENT_BEGIN_MONTH_TIDs;

  static void ParseAndAddEntry(IInfoContentAdapter& adapter, const EventData* eventData,
                               std::u16string_view entry);
  // A value that is no whole number makes its comparison false.
  [[nodiscard]] static bool EvaluateCondition(const EventData* eventData, std::u16string_view condition);
  // Each distinct sprite path once; the callback once, when all have loaded (at once for none).
  static void PreloadSprites(const std::vector<std::u16string>& info, std::function<void()> callback);

  // What both dialogs do with a text: trailing "{...}" arguments peeled from the end, the rest
  // translated and formatted with them (a bad format shows as written).
  [[nodiscard]] static std::u16string ComposeText(std::u16string_view text);
  // The line of an event's start month and day; none without a record or schedule.
  [[nodiscard]] static std::optional<std::u16string> AvailableDateText(const EventData* eventData,
                                                                     const MonthTids& monthTids);
  // Sprite and custom paths come from outside: asset paths only.
  [[nodiscard]] static bool IsContentPath(std::u16string_view path);
  [[nodiscard]] static bool IsDefaultColor(const engine::Color& c) {
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f;
  }

 private:
  // The entry after a passing condition prefix; none when the entry adds nothing, and an empty
  // text when it ends at the ":".
  [[nodiscard]] static std::optional<std::u16string_view> StripCondition(const EventData* eventData,
                                                                         std::u16string_view entry);
};

}  // namespace glyphrun
