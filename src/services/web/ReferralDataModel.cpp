// The progress arithmetic and the record's text form.
#include "services/web/ReferralDataModel.h"

#include <algorithm>

#include "engine/Clock.h"
#include "foundation/SlimJson.h"

namespace glyphrun {

// Turns the redemption count and the number of collected treasures into the progress shown for the
// current goal, and sets the date on which the quest lapses. Both updates read the collected
// count, so it must be changed before they run. Expiry is measured in local time, and a quest is
// still open at the exact moment of its expiration.
bool ReferralDataModel::HasExpired() const { return expiration < engine::Clock::Get().LocalNow(); }

// Each collected treasure uses up its threshold and the remainder counts towards the next. With
// thresholds starting 2, 3, a count of 4 and one treasure collected, 2 are used up and progress is
// 2 of 3.
void ReferralDataModel::UpdateProgressValues() {
  const auto& T = REDEMPTION_THRESHOLDS;
  int32_t goal = T[0];
  int32_t value = redemptionCount;
  int32_t passed = 0;
  while (passed < collectedTreasureCount && value >= goal) {
    value -= goal;
    passed += 1;
    // Past the end of the table the last threshold stays the goal.
    if (passed < static_cast<int32_t>(T.size())) goal = T[static_cast<size_t>(passed)];
  }
  if (value > goal) value = goal;
  // A full bar adds the treasure that is earned but not yet collected.
  totalTreasureCount = passed + (value == goal ? 1 : 0);
  progressValue = value;
  progressGoal = goal;
}

// Counts beyond the table use its last entry.
void ReferralDataModel::UpdateExpirationDate() {
  // A saved count below 0 would index before the table: it counts as none collected.
  const int32_t c = std::clamp(collectedTreasureCount, 0, static_cast<int32_t>(EXPIRATION_DAYS.size()) - 1);
  expiration = engine::Clock::Get().LocalNow().AddDays(EXPIRATION_DAYS[static_cast<size_t>(c)]);
}

void ReferralDataModel::Refresh() {
  UpdateProgressValues();
  UpdateExpirationDate();
  isNewQuestRow = true;
}

ReferralDataModel ReferralDataModel::FromString(std::u16string_view text) {
  ReferralDataModel data;
  const engine::DateTime now = engine::Clock::Get().LocalNow();
  // A record without a date gets the current time, so it expires as soon as the clock moves on.
  data.expiration = SlimJson::ParseDateTime(text, u"e", now);
  data.lastHeartbeat = SlimJson::ParseDateTime(text, u"h", now);
  data.collectedTreasureCount = SlimJson::ParseInt(text, u"t", 0);
  data.isNewQuestRow = SlimJson::ParseBool(text, u"n", false);
  return data;
}

std::u16string ReferralDataModel::ToString() const {
  // ReferralController's Serialize calls this while its own section is being written, so the
  // checkpoint comes before a new record is begun on the shared writer.
  SlimJson::WriterCheckpoint checkpoint;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"e", expiration);
  SlimJson::AddProperty(u"h", lastHeartbeat);
  SlimJson::AddProperty(u"t", collectedTreasureCount);
  SlimJson::AddProperty(u"n", isNewQuestRow ? std::u16string_view(u"True") : std::u16string_view(u"False"));
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
