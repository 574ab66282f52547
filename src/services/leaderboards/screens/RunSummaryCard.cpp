// Filling and drawing the run summary card. For rank and time a smaller number is better, so
// their colour is that of the negated change; the arrow always follows the number.
#include "services/leaderboards/screens/RunSummaryCard.h"

#include <cstdlib>

#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"
#include "foundation/core/Format.h"
#include "render/sprites/AsciiSprite.h"
#include "services/leaderboards/screens/LeaderboardRow.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Fills and draws a card in one of two forms. The shorter Setup shows rank, power and a message;
// the longer one shows rank, power, time, damage and health, each with its change since an earlier
// value. Draw picks the form through HasFailureMessage, so one card can be refilled either way.
// ReadFields has to run before Awake, which resolves the icons from the paths read there.
constexpr std::u16string_view NONE = u"---";

void Dash(AsciiString& s) {
  s.SetValue(NONE);
  s.color = ColorConstants::grey;
}

// The sign is dropped because the arrow in front of the number already carries it.
std::u16string Magnitude(int32_t delta) {
  // |INT_MIN| does not fit: through 64 bits.
  return ToText(std::llabs(static_cast<long long>(delta)));
}

}  // namespace

void RunSummaryCard::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  // Pairs each template key with the string it fills. The first element spells out the pair type,
  // from which the type of the whole list is deduced; the others can then stay plain braces.
  for (auto [key, field] : {std::pair<const char*, AsciiString*>{"title", &title},
                            {"rankLabel", &rankLabel},
                            {"rankNumber", &rankNumber},
                            {"rankDelta", &rankDelta},
                            {"powerLabel", &powerLabel},
                            {"powerNumber", &powerNumber},
                            {"powerDelta", &powerDelta},
                            {"divider", &divider},
                            {"timeValue", &timeValue},
                            {"timeDelta", &timeDelta},
                            {"damageLabel", &damageLabel},
                            {"damageNumber", &damageNumber},
                            {"damageDelta", &damageDelta},
                            {"healthLabel", &healthLabel},
                            {"healthNumber", &healthNumber},
                            {"healthDelta", &healthDelta}}) {
    ReadStringField(f, key, *field);
  }
  ReadTextBoxField(f, "failureMessage", failureMessage);
  leaderboardIconPath_ = ReadPathField(f, "leaderboardIcon");
  timeIconPath_ = ReadPathField(f, "timeIcon");
}

void RunSummaryCard::Awake() {
  DialogNineSlice::Awake();
  leaderboardIcon = ResolveChild<AsciiSprite>(*this, "leaderboardIcon", leaderboardIconPath_);
  timeIcon = ResolveChild<AsciiSprite>(*this, "timeIcon", timeIconPath_);
}

// Matches exact levels only, with no ranges: 15 is yellow, but 16 falls through to grey.
engine::Color RunSummaryCard::ColorForLevel(int32_t level) {
  switch (level) {
    case 10:
      return ColorConstants::cyan;
    case 15:
      return ColorConstants::yellow;
    case 20:
      return ColorConstants::green;
    case 25:
      return ColorConstants::blue;
    case 30:
      return ColorConstants::red;
    default:
      return ColorConstants::grey;
  }
}

// Zero would give the down arrow, but the longer Setup never asks for it, since an unchanged value
// keeps its dashes.
std::u16string RunSummaryCard::ArrowForDelta(int32_t delta) {
  return delta > 0 ? u"↑" : u"↓";
}

// Takes positive as better. For rank and time, callers pass the negated sign.
engine::Color RunSummaryCard::ColorForDelta(int32_t delta) {
  if (delta > 0) return BETTER;
  if (delta == 0) return SAME;
  return WORSE;
}

void RunSummaryCard::Setup(std::u16string_view questName, std::u16string_view /*questId*/, int32_t level,
                           int32_t rank, int32_t power, std::u16string_view message) {
  title.SetValue(questName);
  title.color = ColorForLevel(level);
  // Rank 0 means there is no rank to show, so dashes take its place.
  if (rank != 0) {
    rankNumber.SetValue(ToText(rank));
  } else {
    Dash(rankNumber);
  }
  rankDelta.SetValue(u"");
  powerNumber.SetValue(ToText(power));
  powerDelta.SetValue(u"");
  // The text box is given the member string, not the caller's view, whose text may not outlive
  // this call.
  failureText_ = message;
  failureMessage.SetText(failureText_);
  drawIcon = true;
}

void RunSummaryCard::Setup(std::u16string_view questName, std::u16string_view /*questId*/, int32_t level,
                           int32_t rank, int32_t dRank, int32_t power, int32_t dPower, int32_t frames,
                           int32_t dFrames, int32_t damageDealt, int32_t dDamageDealt, int32_t health,
                           int32_t dHealth) {
  // Dashes go in first, so that nothing from an earlier Setup survives in a field that the code
  // below leaves alone. The numbers missing from this list are overwritten in every case.
  for (AsciiString* s : {&rankNumber, &rankDelta, &powerDelta, &timeDelta, &damageDelta, &healthDelta})
    Dash(*s);
  failureText_.clear();
  failureMessage.SetText(failureText_);
  title.SetValue(questName);
  title.color = ColorForLevel(level);
  if (rank != 0) {
    rankNumber.SetValue(ToText(rank));
    // Dash has just turned the number grey, so a real rank needs its colour set back.
    rankNumber.color = ColorConstants::white;
  }
  const auto change = [](AsciiString& s, int32_t delta, const engine::Color& color,
                         std::u16string_view suffix) {
    // No change keeps the grey dashes.
    if (delta == 0) return;
    s.SetValue(ArrowForDelta(delta) + Magnitude(delta) + std::u16string(suffix));
    s.color = color;
  };
  // Negating INT_MIN would overflow; its sign alone decides the colour.
  const auto negated = [](int32_t d) { return d > 0 ? -1 : (d < 0 ? 1 : 0); };
  // Climbing from rank 12 to 9 gives dRank -3: the arrow points down with a 3, while the negated
  // sign 1 picks the BETTER colour. A gain of 120 power points up in that same colour.
  change(rankDelta, dRank, ColorForDelta(negated(dRank)), u"");
  powerNumber.SetValue(ToText(power));
  change(powerDelta, dPower, ColorForDelta(dPower), u"");
  timeValue.SetValue(LocationLeaderboardRow::FormatRunTime(frames));
  // The change stays in raw frames, marked by the suffix: 45 frames slower reads as an up arrow
  // and 45f, in the WORSE colour.
  change(timeDelta, dFrames, ColorForDelta(negated(dFrames)), u"f");
  damageNumber.SetValue(ToText(damageDealt));
  change(damageDelta, dDamageDealt, ColorForDelta(dDamageDealt), u"");
  healthNumber.SetValue(ToText(health));
  change(healthDelta, dHealth, ColorForDelta(dHealth), u"");
  drawIcon = false;
}

void RunSummaryCard::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  const int x = offsetX;
  const int y = offsetY;
  divider.Draw(r, x, y);
  // Set by the shorter Setup and cleared by the longer one.
  if (drawIcon) {
    if (AsciiSprite* icon = leaderboardIcon.get()) icon->Draw(r, x, y);
  }
  title.Draw(r, x, y);
  for (AsciiString* s : {&rankLabel, &rankNumber, &rankDelta, &powerLabel, &powerNumber, &powerDelta})
    s->Draw(r, x, y);
  // The message takes the place of time, damage and health. The shorter Setup does not fill those,
  // so drawing on would show values left from an earlier run.
  if (HasFailureMessage()) {
    failureMessage.Draw(r, x, y);
    return;
  }
  if (AsciiSprite* icon = timeIcon.get()) icon->Draw(r, x, y);
  for (AsciiString* s : {&timeValue, &timeDelta, &damageLabel, &damageNumber, &damageDelta, &healthLabel,
                         &healthNumber, &healthDelta}) {
    s->Draw(r, x, y);
  }
}

}  // namespace glyphrun
