// Row set-up and drawing.
#include "services/leaderboards/screens/LeaderboardRow.h"

#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/core/NumberParser.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Turns a leaderboard entry into three coloured labels and draws them over the button the row is
// built on. Setup fills the labels and picks the text colour, so a change to an entry shows only
// after another Setup. The location row runs the same Setup first and then rewrites the score
// label as a time.
void LeaderboardRow::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadStringField(f, "rankLabel", rankLabel);
  ReadStringField(f, "nameLabel", nameLabel);
  ReadStringField(f, "scoreLabel", scoreLabel);
  nameWidth = f.Int("nameWidth", nameWidth);
}

// Control characters go before the cut, so they take up no width: a line break between "A" and
// "BC" at length 2 leaves "AB".
std::u16string LeaderboardRow::PlainText(std::u16string_view text, size_t maxLength) {
  // The row's labels read no mark-up, so a name's brackets show as typed; control characters
  // would move the terminal's cursor or break the row.
  std::u16string out;
  for (const char16_t c : text) {
    if (c < 0x20 || c == 0x7f) continue;
    out.push_back(c);
  }
  if (out.size() > maxLength) out.resize(maxLength);
  return out;
}

// A null entry is allowed and makes a placeholder row: the rank stays, name and score become "-"
// and the colour is white.
void LeaderboardRow::Setup(int32_t rank, EntryPtr entry) {
  rank_ = rank;
  entry_ = std::move(entry);
  rankLabel.SetValue(ToText(rank) + u".");
  const bool named = entry_ && entry_->name;
  // A template width of 0 or less is raised to 1, since a negative one would turn into a huge
  // size_t and cut nothing.
  nameLabel.SetValue(named ? PlainText(*entry_->name, static_cast<size_t>(std::max(1, nameWidth))) : u"-");
  scoreLabel.SetValue(entry_ ? ToText(entry_->score) : u"-");
  SetForegroundColor(entry_ && entry_->isLocalPlayer ? ColorConstants::green : ColorConstants::white);
}

void LeaderboardRow::SetForegroundColor(const engine::Color& color) {
  rankLabel.color = color;
  nameLabel.color = color;
  scoreLabel.color = color;
}

void LeaderboardRow::SetBackgroundColor(const engine::Color& color) {
  // The button's edge symbols are included, so the stripe runs across the full row.
  edgeSymbols.bgColor = color;
  rankLabel.backgroundColor = color;
  nameLabel.backgroundColor = color;
  scoreLabel.backgroundColor = color;
}

void LeaderboardRow::UpdateTic() {
  DialogButton::UpdateTic();
}

void LeaderboardRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The button comes first because the labels are drawn over its cells.
  DialogButton::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  rankLabel.Draw(r, x, y);
  nameLabel.Draw(r, x, y);
  scoreLabel.Draw(r, x, y);
}

// At 30 tics a second, 95 tics are 3 whole seconds with 5 tics left, so the text ends in "5f".
std::u16string LocationLeaderboardRow::FormatRunTime(int32_t tics) {
  return Utils::FormatTimeCasual(tics / 30, false) + u" " + ToText(tics % 30) + u"f";
}

// Hides the base Setup rather than overriding it, so it must be called through this type; a call
// through LeaderboardRow shows bare tics.
void LocationLeaderboardRow::Setup(int32_t rank, EntryPtr entry) {
  LeaderboardRow::Setup(rank, std::move(entry));
  // The tics are read back from the label. A "-" means no entry, and a text that is not a number
  // stays as it is.
  if (scoreLabel.Value() == u"-") return;
  if (const std::optional<int32_t> tics = NumberParser::TryParseInt(scoreLabel.Value())) {
    scoreLabel.SetValue(FormatRunTime(*tics));
  }
}

}  // namespace glyphrun
