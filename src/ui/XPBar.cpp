// The level bar's fill, its ticking and its cells.
#include "ui/XPBar.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Animates an experience bar from startXP to endXP and draws it cell by cell. A caller sets the
// amounts, then runs ProcomputeVariables and RefreshVisuals in that order, and Play lets Update
// advance elapsedTime through Step. RefreshVisuals turns the time into percent and the label
// texts, and Draw only reads those results.
void XPBar::ReadFields(const engine::TemplateFields& f) {
  AsciiSprite::ReadFields(f);
  fillDuration = f.Float("fillDuration", fillDuration);
  barWidth = f.Int("barWidth", barWidth);
  barOffsetX = f.Int("barOffsetX", barOffsetX);
  pitchMin = f.Float("pitchMin", pitchMin);
  pitchMax = f.Float("pitchMax", pitchMax);
  ReadColorField(f, "fillColor", fillColor);
  ReadStringField(f, "numberLabel", numberLabel);
  ReadStringField(f, "xpCurrentLabel", xpCurrentLabel);
  ReadStringField(f, "xpNextGoalLabel", xpNextGoalLabel);
  ReadStringField(f, "maxLabel", maxLabel);
}

void XPBar::PrepareToShow() {
  playing = false;
  loop = false;
  elapsedTime = 0;
  // Must come before RefreshVisuals, which divides by totalXP and uses the span and fill time set
  // here.
  ProcomputeVariables();
  RefreshVisuals();
}

void XPBar::ProcomputeVariables() {
  // At least 1, because RefreshVisuals divides by it.
  totalXP = std::max(totalXP, 1);
  endXP = std::min(endXP, totalXP);
  xpLength = std::max(endXP - startXP, 1);
  // With fillDuration 1 and a span of 20 the share is 0.5 and the fill takes 0.2 + 0.8 * 0.5 = 0.6
  // s.
  const float share = std::clamp(static_cast<float>(xpLength) / 40.0f, 0.0f, 1.0f);
  calculatedFillDuration = 0.2f + (fillDuration - 0.2f) * share;
  // The outer max wins: a fillDuration below 0.2 still gives 0.2 s.
  calculatedFillDuration = std::max(0.2f, std::min(calculatedFillDuration, fillDuration));
}

void XPBar::RefreshVisuals() {
  const float t = calculatedFillDuration > 0 ? std::min(elapsedTime / calculatedFillDuration, 1.0f) : 1.0f;
  percent = (t * static_cast<float>(xpLength) + static_cast<float>(startXP)) / static_cast<float>(totalXP);
  // A full bar also sets isMaxLevel, so Draw switches to maxLabel and later refreshes stay at 1
  // until a caller clears the flag.
  if (percent >= 1 || isMaxLevel) {
    percent = 1;
    isMaxLevel = true;
  }
  // From 20 to 60 of 80, half the time gives percent 0.5 and shows 40. At the end endXP is taken
  // directly, free of float truncation.
  const int32_t shown =
      t >= 1 ? endXP : std::min(totalXP, static_cast<int32_t>(percent * static_cast<float>(totalXP)));
  if (shown != _lastCurrentXP) {
    _lastCurrentXP = shown;
    xpCurrentLabel.SetValue(ToText(shown));
    // The starting amount is set without a tick sound.
    if (shown != startXP) {
      if (SfxController* sfx = SfxController::singleton()) {
        if (engine::Handle<Sfx> tick = sfx->Play(u"xp_tick")) tick->SetPitch(pitchMin + t * (pitchMax - pitchMin));
      }
    }
  }
  xpNextGoalLabel.SetValue(u"/" + ToText(totalXP));
}

void XPBar::ClearXPValues() {
  xpCurrentLabel.Clear();
  xpNextGoalLabel.Clear();
}

void XPBar::Update() {
  Step(Utils::deltaTime());
}

void XPBar::Step(float dt) {
  if (!playing) return;
  // The end is tested before dt is added, so playing stays true during the step that fills the bar
  // and drops on the next one. SkipToEnd relies on this too.
  if (elapsedTime >= calculatedFillDuration) {
    if (loop) {
      elapsedTime = 0;
      ProcomputeVariables();
    } else {
      elapsedTime = calculatedFillDuration;
      playing = false;
    }
  }
  elapsedTime += dt;
  RefreshVisuals();
}

void XPBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Levels of two digits, and those from 1000 up, use frame 1 and shift everything except the
  // sprite one cell right.
  const bool wide = (levelNumber >= 10 && levelNumber <= 99) || levelNumber >= 1000;
  if (levelNumber != prevLevelNumber) {
    prevLevelNumber = levelNumber;
    SetFrameIndex(wide ? 1 : 0);
    numberLabel.SetValue(ToText(std::max(levelNumber, 1)));
  }
  AsciiSprite::Draw(r, offsetX, offsetY);
  const int x = offsetX + (wide ? 1 : 0);
  numberLabel.Draw(r, x, offsetY);
  if (isMaxLevel) {
    maxLabel.Draw(r, x, offsetY);
  } else {
    xpCurrentLabel.Draw(r, x, offsetY);
    xpNextGoalLabel.Draw(r, x, offsetY);
  }
  // With barWidth 13 and percent 0.5 this is 6.5: six full cells and a seventh at half strength.
  const float f = percent * static_cast<float>(barWidth);
  const int whole = static_cast<int>(std::floor(f));
  const int cellX = x + barOffsetX;
  for (int i = 0; i < whole; ++i) SetCellFill(r, cellX + i, offsetY, fillColor);
  // At percent 1 the partial cell would land one past the bar's end.
  if (percent < 1) {
    const float part = f - static_cast<float>(whole);
    const engine::Color c{fillColor.r * part, fillColor.g * part, fillColor.b * part, fillColor.a * part};
    SetCellFill(r, cellX + whole, offsetY, c);
  }
}

void XPBar::SetCellFill(AsciiRenderProcedural& r, int x, int y, const engine::Color& color) {
  if (r.IsClipped(x, y)) return;
  AsciiCellProcedural* cell = r.GetCell(x, y);
  if (!cell) return;
  cell->SetBackground(color);
  // Only the red channel decides between black and white text.
  cell->SetForeground(color.r >= 0.5f ? ColorConstants::black : ColorConstants::white);
}

}  // namespace glyphrun
