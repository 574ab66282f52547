// The goal header: the icon may stand above the page's top edge, the reward and bar move one
// column left for long goals, and the bar's current mark animates for 15 tics.
#include "ui/screens/books/GoalBookItemAndRewardUI.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/IconLoader.h"
#include "ui/UiFields.h"
#include "ui/screens/books/GoalBookGlyphs.h"

namespace glyphrun {

namespace {
// An icon taller than this makes the row one taller.
constexpr int TALL_ICON_ROWS = 5;
// Past this many steps the bar would run into the page's edge.
constexpr int32_t LONG_GOAL_STEPS = 5;
constexpr int32_t TRANSITION_TICS = 15;
}  // namespace

void GoalBookItemAndRewardUI::ReadFields(const engine::TemplateFields& f) {
  itemX = f.Int("itemX", itemX);
  itemY = f.Int("itemY", itemY);
  progressBarX = f.Int("progressBarX", progressBarX);
  progressBarY = f.Int("progressBarY", progressBarY);
  Height = f.Int("Height", Height);
  Width = f.Int("Width", Width);
  if (f.Has("enchantBonusLabel")) ReadStringField(f, "enchantBonusLabel", enchantBonusLabel);
}

void GoalBookItemAndRewardUI::Awake() {
  // With no sprite on the object the handle stays empty, and both SetupProgress and Draw skip the
  // chest.
  if (AsciiSprite* sprite = GetComponent<AsciiSprite>()) treasureIcon = engine::Handle<AsciiSprite>(sprite);
}

void GoalBookItemAndRewardUI::Setup(const std::u16string& iconPath, ItemData::Element element, int32_t progress,
                                    int32_t steps, int32_t rewardEnchantBonus, bool transitionBetweenGoals) {
  // The animation starts only from here; calling SetupProgress alone changes the marks but leaves
  // any running animation as it is.
  isAnimating = transitionBetweenGoals;
  elapsedTics = 0;
  SetupIcon(iconPath, element);
  SetupProgress(progress, steps, rewardEnchantBonus, false);
}

void GoalBookItemAndRewardUI::SetupIcon(const std::u16string& iconPath, ItemData::Element element) {
  // Cleared first, so an empty path, an absent loader or a failed lookup leaves no icon instead of
  // the previous goal's. Draw reacts to that by shifting the header.
  itemIcon = {};
  if (iconPath.empty()) return;
  IconLoader* loader = IconLoader::Singleton();
  AsciiSprite* icon = loader ? loader->GetSharedIcon(engine::Utf16ToUtf8(iconPath), u'o',
                                                     ItemData::CharForElement(element), RarityType::Common,
                                                     false, std::nullopt)
                             : nullptr;
  if (!icon) return;
  icon->EnsureLoaded();
  itemIcon = engine::Handle<AsciiSprite>(icon);
  // The starting height is stored once, with -1 meaning not yet stored. Repeated setups with tall
  // icons therefore add one row to the same base: a Height of 6 becomes 7 and stays 7, rather than
  // growing each time.
  if (defaultHeight < 0) defaultHeight = Height;
  if (icon->height > TALL_ICON_ROWS) Height = defaultHeight + 1;
}

void GoalBookItemAndRewardUI::SetupProgress(int32_t progress, int32_t steps, int32_t rewardEnchantBonus,
                                            bool /*transition*/) {
  currentProgress = std::max(0, progress);
  goalCount = steps;
  // A goal with zero steps counts as complete as well. The early return leaves the chest colour
  // and bonus label as they were, which is harmless because Draw uses neither while allComplete is
  // set.
  if (currentProgress >= goalCount) {
    allComplete = true;
    return;
  }
  const engine::Color color = ItemData::Rarity::GetColorForBonus(rewardEnchantBonus);
  if (AsciiSprite* treasure = treasureIcon.get()) treasure->colorOverride = color;
  enchantBonusLabel.color = color;
  enchantBonusLabel.SetValue(u"+" + ToText(rewardEnchantBonus));
  allComplete = false;
}

void GoalBookItemAndRewardUI::UpdateTic() {
  if (!isAnimating) return;
  // The count reaches 15 on the fifteenth tic and the animation ends there, so BarCell sees only 0
  // to 14 while animating.
  if (++elapsedTics > TRANSITION_TICS - 1) isAnimating = false;
}

// The tests run in order and the first match wins. At rest, with four steps and a progress of 2,
// cells 0 to 5 are the opening bracket, two finished bullets, a green 'o' for the current step, a
// small dot for the step ahead and the closing bracket.
GoalBookItemAndRewardUI::Cell GoalBookItemAndRewardUI::BarCell(int32_t i) const {
  const int32_t p = currentProgress;
  const int32_t t = elapsedTics;
  if (i == goalCount + 1) return {u']', false};
  if (i == p + 1) {
    if (!isAnimating) return {u'o', true};
    // The current mark grows in five stages of three tics, matching what
    // GoalBookEntryUI::BulletFor shows for EnteringIncomplete. Tics 9 to 11 match no test and fall
    // through to the green 'o'.
    if (t <= 2) return {u'\u00B7', false};
    if (t <= 5) return {u'\u00B7', true};
    if (t <= 8) return {u'\u2022', true};
    if (t >= 12 && t <= 14) return {u'O', true};
    return {u'o', true};
  }
  if (i == p && isAnimating) {
    // The step just finished goes through the stages of EnteringComplete: tics 6 to 8 and 12 to 14
    // both reach the plain bullet on the last line, with the small dot between them. Keep these
    // ranges and the entry's tables alike, or the bar and the text's bullet drift apart.
    if (t <= 2) return {u'o', true};
    if (t <= 5) return {u'o', false};
    if (t >= 9 && t <= 11) return {u'\u00B7', false};
    return {u'\u2022', false};
  }
  if (i == 0) return {u'[', false};
  if (i <= p) return {u'\u2022', false};
  return {u'\u00B7', false};
}

void GoalBookItemAndRewardUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  AsciiSprite* icon = itemIcon.get();
  // Without an icon the chest, label and bar all move four columns left.
  const int x = offsetX + PositionX - (icon ? 0 : 4);
  const int y = offsetY + PositionY;
  const AsciiRenderProcedural::Clip current = r.clip();
  // Only the top bound is replaced, and only while the icon is drawn. Both ways out pop the clip
  // before anything else is drawn, which keeps the pushes and pops paired.
  r.PushClip(AsciiRenderProcedural::Clip{0, current.bottom, current.left, current.right}, false);
  if (allComplete) {
    // A finished goal shows its icon alone, eight columns further right, with no chest, label or
    // bar.
    if (icon) icon->Draw(r, x + itemX + 8, y + itemY);
    r.PopClip();
    return;
  }
  if (icon) icon->Draw(r, x + itemX, y + itemY);
  r.PopClip();
  const int s = goalCount > LONG_GOAL_STEPS ? 1 : 0;
  if (AsciiSprite* treasure = treasureIcon.get()) treasure->Draw(r, x - s, y);
  enchantBonusLabel.Draw(r, x - s, y);
  // The bar takes goalCount + 2 cells because of its brackets: six steps fill eight cells,
  // starting one column left of progressBarX.
  for (int32_t i = 0; i <= goalCount + 1; ++i) {
    const Cell cell = BarCell(i);
    DrawGoalBookGlyph(r, x + progressBarX + i - s, y + progressBarY, cell.glyph,
                      cell.green ? ColorConstants::rewardGreen : progressBarColor);
  }
}

}  // namespace glyphrun
