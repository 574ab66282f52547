// The five-star string of a difficulty.
#include "ui/screens/QuestRowStarString.h"

#include <array>
#include <memory>
#include <string>

#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiString.h"
#include "foundation/ColorConstants.h"
#include "ui/screens/UpgradeRelicScreen.h"

namespace glyphrun {

namespace {

// Draws a difficulty as two layers: five dimmed stars, then the lit ones over their left part.
// Both layers come from one set of strings shared by all callers, so Draw sets the rainbow flag
// anew each time.
struct StarStrings {
  std::array<AsciiString, 5> lit;
  AsciiString background;
};

std::unique_ptr<StarStrings>& Strings() {
  static std::unique_ptr<StarStrings> strings;
  return strings;
}

}  // namespace

void QuestRowStarString::InitStarStrings() {
  // Later calls keep the first set, so Draw can call this every time.
  if (Strings()) return;
  auto strings = std::make_unique<StarStrings>();
  std::u16string stars;
  for (size_t i = 0; i < strings->lit.size(); ++i) {
    if (i > 0) stars += u' ';
    stars += u"☆";
    // Entry i holds i + 1 stars with the spacing of the background, so the two layers line up.
    strings->lit[i].SetValue(stars);
  }
  strings->background.SetValue(u"☆ ☆ ☆ ☆ ☆");
  Strings() = std::move(strings);
}

void QuestRowStarString::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, int32_t difficulty) {
  if (difficulty < 1) {
    if (difficulty < 0) Utils::LogError(u"Star difficulty below 0: " + ToText(difficulty));
    return;
  }
  InitStarStrings();
  StarStrings& s = *Strings();
  const int32_t level = UpgradeRelicScreen::GetRelicLevelForDifficulty(difficulty);
  const engine::Color color = UpgradeRelicScreen::GetColorForLevel(level);
  const bool rainbow = level > 6;
  // Difficulty 7 gives index 1, which is two lit stars; 10 gives index 4, all five.
  AsciiString& lit = s.lit[static_cast<size_t>((difficulty - 1) % 5)];
  s.background.isRainbow = rainbow;
  lit.isRainbow = rainbow;
  s.background.Draw(r, offsetX, offsetY, color * ColorConstants::darkGrey);
  lit.Draw(r, offsetX, offsetY, color);
}

}  // namespace glyphrun
