// The banner's rows: two eased edges per row, the lines revealed under a clip of the band.
#include "ui/screens/BannerSplash.h"

#include <cmath>

#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"
#include "ui/screens/Hud.h"

namespace glyphrun {

namespace {

// Animates a banner as four rows whose right and left edges sweep across the grid, and draws up to
// two lines of text inside the band between them. Setup fills the texts and resets the rows to
// Disabled, so Play must come after it; UpdateTic then moves the edges until all rows are done.
// Draw also remembers the grid, from which the next reset takes its width.
constexpr int ROWS = 4;

// An edge waits out its delay, then moves fast far from its ease column and slowly near it.
void MoveEdge(int32_t& delay, float& edge, float easeOverX, const BannerSplash::Row& row) {
  if (delay > 0) {
    --delay;
    return;
  }
  if (edge < row.width) {
    // With the defaults, an edge at -1 easing over 31 first steps 0.5 + 0.2 * 32 = 6.9 columns,
    // but 0.5 at column 31 itself; the linear part keeps it from stopping there.
    edge += row.linearAdd + row.lerpSpeed * std::fabs(easeOverX - edge);
    // An overshoot is pinned one past the width, which still counts as arrived and puts the right
    // symbol just beyond the last column.
    if (edge > row.width) edge = row.width + 1;
  }
}

int Glyph(char16_t c) {
  const int g = SpecialSymbols::Map(c);
  return g < 0 ? SpecialSymbols::CLEAR : g;
}

char16_t ReadChar(const engine::TemplateFields& f, std::string_view key, char16_t fallback) {
  const std::u16string s = f.String(key);
  return s.empty() ? fallback : s[0];
}

}  // namespace

void BannerSplash::Row::UpdateTic() {
  if (done) return;
  MoveEdge(rightDelay, right, rightEaseOverX, *this);
  MoveEdge(leftDelay, left, leftEaseOverX, *this);
  // The right edge arriving only fills the row; the left one must follow to wipe it.
  done = right >= width && left >= width;
}

void BannerSplash::ReadFields(const engine::TemplateFields& f) {
  delayPerRow = f.Int("delayPerRow", delayPerRow);
  leftDelay = f.Int("leftDelay", leftDelay);
  rightEaseOverX = f.Float("rightEaseOverX", rightEaseOverX);
  leftEaseOverX = f.Float("leftEaseOverX", leftEaseOverX);
  lerpSpeed = f.Float("lerpSpeed", lerpSpeed);
  linearAdd = f.Float("linearAdd", linearAdd);
  ReadColorField(f, "color", color);
  ReadStringField(f, "line1", line1);
  ReadStringField(f, "line2", line2);
  leftSymbol = ReadChar(f, "leftSymbol", leftSymbol);
  rightSymbol = ReadChar(f, "rightSymbol", rightSymbol);
  topSymbol = ReadChar(f, "topSymbol", topSymbol);
  bottomSymbol = ReadChar(f, "bottomSymbol", bottomSymbol);
}

void BannerSplash::Awake() {
  line1.alignment = AsciiString::Alignment::Center;
  line2.alignment = AsciiString::Alignment::Center;
  rows.assign(ROWS, Row{});
  ResetBannerSplash();
}

void BannerSplash::Setup(std::u16string_view message1, std::u16string_view message2) {
  Setup(message1, message2, line1.color);
}

void BannerSplash::Setup(std::u16string_view message1, std::u16string_view message2,
                         const engine::Color& message2Color) {
  bannerData.message1 = std::u16string(message1);
  bannerData.message2 = message2.empty() ? std::nullopt : std::optional<std::u16string>(message2);
  bannerData.message2Color = message2Color;
  // Listeners get the data by reference before it is read below, so they can still change the
  // texts or the colour, or clear message2 for a one-line banner.
  OnPreSetup.Raise(bannerData);
  line1.SetValue(bannerData.message1);
  twoLines = bannerData.message2.has_value();
  if (twoLines) {
    line2.SetValue(*bannerData.message2);
    line2.color = bannerData.message2Color;
  }
  ResetBannerSplash();
}

void BannerSplash::ResetBannerSplash() {
  currentState_ = State::Disabled;
  if (rows.size() != ROWS) rows.assign(ROWS, Row{});
  AsciiRenderProcedural* grid = MainGrid(lastGrid_.get());
  const float width = grid ? static_cast<float>(grid->width) : 46.0f;
  for (int i = 0; i < ROWS; ++i) {
    Row& row = rows[static_cast<size_t>(i)];
    row = Row{};
    row.width = width;
    // With the defaults, row 2 holds its right edge for 40 tics and its left edge for 70.
    row.rightDelay = i * delayPerRow;
    row.leftDelay = leftDelay + i * delayPerRow;
    row.rightEaseOverX = rightEaseOverX;
    row.leftEaseOverX = leftEaseOverX;
    row.lerpSpeed = lerpSpeed;
    row.linearAdd = linearAdd;
  }
}

void BannerSplash::UpdateTic() {
  if (currentState_ != State::Playing) return;
  bool allDone = true;
  for (Row& row : rows) {
    // All four rows are moved and waited for, even when a one-line banner draws three.
    row.UpdateTic();
    allDone = allDone && row.done;
  }
  if (allDone) currentState_ = State::Done;
}

void BannerSplash::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Kept before the early return, so a banner that is not showing still learns its grid.
  lastGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  if (currentState_ != State::Playing || !Hud::IsEnabled(Hud::Flag::BANNER)) return;
  // The loop runs to n - 2: three rows for one line of text, four for two, the last being the
  // bottom frame.
  const int n = ROWS + (twoLines ? 1 : 0);
  const int top = offsetY + (r.height - 6) / 2;
  for (int k = 0; k <= n - 2 && k < static_cast<int>(rows.size()); ++k) {
    const Row& row = rows[static_cast<size_t>(k)];
    const int y = top + k;
    const int left = row.Left() + offsetX;
    const int right = row.Right() + offsetX;
    const int fill = k == 0 ? Glyph(topSymbol) : k == n - 2 ? Glyph(bottomSymbol) : SpecialSymbols::CLEAR;
    for (int x = left + 1; x <= right - 2; ++x) r.SetCell(x, y, fill, color);
    r.SetCell(left, y, Glyph(leftSymbol), color);
    r.SetCell(right - 1, y, Glyph(rightSymbol), color);
    AsciiString* line = k == 1 ? &line1 : (k == 2 && twoLines) ? &line2 : nullptr;
    if (!line) continue;
    // The text shows only inside the band's fill columns.
    AsciiRenderProcedural::Clip clip;
    clip.left = left + 1;
    // Clip sides are margins, not columns: on a 46-wide grid with no offset, a right edge at 10
    // gives 46 - 9 = 37, leaving column 8 as the last one for text.
    clip.right = r.width - (right - 1);
    clip.top = y;
    clip.bottom = r.height - y - 1;
    r.PushClip(clip, true);
    line->Draw(r, offsetX + r.width / 2, y);
    r.PopClip();
  }
}

}  // namespace glyphrun
