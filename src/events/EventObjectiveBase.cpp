// The progress rule, the star text of difficulties and the objective's save record.
#include "events/EventObjectiveBase.h"

#include "content/quests/CustomQuestsController.h"
#include "engine/Text.h"
#include "events/EventHooks.h"
#include "foundation/ColorConstants.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/core/HtmlColor.h"

namespace glyphrun {

// Moves an objective's progress toward its goal and tells the screens, formats difficulty stars as
// coloured text, and reads and writes the saved counts. AddProgress reports through EventHooks,
// where an empty slot is skipped, and raises only progress, not timesCompleted. Parse and
// Serialize handle the two shared counts and leave further fields to the virtual ParseMore and
// SerializeMore.
void EventObjectiveBase::AddProgress(int32_t amount, int32_t showStars) {
  if (amount < 1) return;
  const int32_t old = progress;
  // The sum is taken in 64 bits so it can't overflow before the cap: 8 plus 5 with a goal of 10
  // gives 10.
  progress = static_cast<int32_t>(std::min<int64_t>(goal, static_cast<int64_t>(old) + amount));
  // An objective already at its goal stops here, so completion isn't announced again until
  // progress is lowered.
  if (progress <= old) return;
  const bool completed = progress == goal;
  if (EventHooks::showProgressCard) {
    EventHooks::showProgressCard(id, old, progress, goal, description, showStars, completed);
  }
  EventHooks::MarkQuestBoardDirty();
  EventHooks::Trace("event " + engine::Utf16ToUtf8(eventId) + ": objective " + engine::Utf16ToUtf8(id) + " " +
                    std::to_string(progress) + "/" + std::to_string(goal));
  if (completed) {
    if (CustomQuestsController* board = CustomQuestsController::singleton()) board->UpdateBadge();
    EventHooks::Trace("event " + engine::Utf16ToUtf8(eventId) + ": objective " + engine::Utf16ToUtf8(id) +
                      " completed");
  }
}

std::u16string EventObjectiveBase::TranslateIfTID(std::u16string_view text) {
  if (text.starts_with(u"tid_")) return Te::xt(text);
  return std::u16string(text);
}

std::u16string EventObjectiveBase::GeneratePlayerFacingStarsString(int32_t stars) {
  engine::Color lit = ColorConstants::rarityLegendary;
  engine::Color dim = ColorConstants::darkRed;
  // Counts outside all the bands below keep the legendary and dark red pair set above.
  if (stars >= -3 && stars <= 5) {
    lit = ColorConstants::white;
    dim = ColorConstants::darkGrey;
  } else if (stars >= 6 && stars <= 10) {
    lit = ColorConstants::rarityUncommon;
    dim = ColorConstants::darkCyan;
  } else if (stars >= 11 && stars <= 15) {
    lit = ColorConstants::rarityRare;
    dim = ColorConstants::darkYellow;
  } else if (stars >= 16 && stars <= 20) {
    lit = ColorConstants::rarityHeroic;
    dim = ColorConstants::darkGreen;
  } else if (stars >= 21 && stars <= 25) {
    lit = ColorConstants::rarityEpic;
    dim = ColorConstants::darkBlue;
  }
  // "#RRGGBB" without its "#": the tag writes its own.
  const auto hex = [](const engine::Color& c) { return HtmlColor::ToHtmlRgb(c).substr(1); };
  // (stars - 1) mod 5 truncates toward zero: at 0 or below the remainder leaves 0..3 and
  // all five are lit.
  const int32_t rest = (stars - 1) % 5;
  // Each band fills from one to five stars: 8 gives remainder 2 and three lit stars, while 5 gives
  // remainder 4 and all five.
  const int32_t litCount = rest >= 0 && rest <= 3 ? rest + 1 : 5;
  std::u16string out =
      u"[color=#" + hex(lit) + u"]" + std::u16string(static_cast<size_t>(litCount), u'\u2606');
  if (litCount == 5) return out + u"[/color]";
  return out + u"[/color][color=#" + hex(dim) + u"]" +
         std::u16string(static_cast<size_t>(5 - litCount), u'\u2606') + u"[/color]";
}

void EventObjectiveBase::Parse(const std::optional<std::u16string>& sjson) {
  // Clearing comes first, so an objective without a record ends at zero and keeps nothing from
  // before.
  ClearProgress();
  if (!sjson) return;
  progress = SlimJson::ParseInt(*sjson, u"p", 0);
  timesCompleted = SlimJson::ParseInt(*sjson, u"tc", 0);
  ParseMore(*sjson);
}

std::u16string EventObjectiveBase::Serialize() const {
  SlimJson::BeginSerialization();
  // Zero counts are left out, and Parse reads a missing key as 0.
  if (progress > 0) SlimJson::AddProperty(u"p", progress);
  if (timesCompleted > 0) SlimJson::AddProperty(u"tc", timesCompleted);
  // Must run before EndSerialization, so that a subclass's fields land in this same record.
  SerializeMore();
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
