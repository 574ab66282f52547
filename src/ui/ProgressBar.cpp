// The timed bar's clock, cells and sounds.
#include "ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// A symbol text's first character as a glyph; the fallback when it is empty or has none.
int FirstGlyph(const std::u16string& symbol, int fallback) {
  // Only the first UTF-16 unit of the text counts. A negative result from Map means there is no
  // glyph for it.
  if (symbol.empty()) return fallback;
  const int glyph = SpecialSymbols::Map(symbol[0]);
  return glyph >= 0 ? glyph : fallback;
}

}  // namespace

void ProgressBar::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  leftSymbol = f.String("leftSymbol", leftSymbol);
  rightSymbol = f.String("rightSymbol", rightSymbol);
  barSymbol = f.String("barSymbol", barSymbol);
  barSymbols = f.String("barSymbols", barSymbols);
}

// On other screens, or with no GameStates, the clock stands still but playing_ stays set, so the
// bar resumes by itself when one of the three screens returns.
void ProgressBar::Update() {
  if (!playing_ || paused_ || !timeData_) return;
  const GameStates* states = GameStates::Singleton();
  const GameStates::State s = states ? states->CurrentState() : GameStates::State::None;
  if (s != GameStates::State::QuestScreen && s != GameStates::State::WorkstationScreen &&
      s != GameStates::State::ItemScreen) {
    return;
  }
  // Time advances in whole milliseconds, rounded per frame: a frame of 0.0167 s adds 17.
  timeData_->Update(engine::Mathf::RoundToInt(Utils::deltaTime() * 1000.0f));
  if (timeData_->elapsedMilliseconds >= timeData_->durationMilliseconds) {
    // The flags are cleared before the event, so a handler that calls Play to start again is not
    // overruled afterwards.
    playing_ = paused_ = false;
    OnComplete.Raise(*timeData_);
  }
}

float ProgressBar::Fraction(const Data::TimeProgress& time) {
  if (time.durationMilliseconds <= 0) return 1;
  const float f =
      static_cast<float>(time.elapsedMilliseconds) / static_cast<float>(time.durationMilliseconds);
  // The last frame can carry the elapsed time past the duration, so the share is capped at 1.
  return std::clamp(f, 0.0f, 1.0f);
}

void ProgressBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  r.SetCell(x - 1, y, FirstGlyph(leftSymbol, 40));
  r.SetCell(x + Width, y, FirstGlyph(rightSymbol, 41));
  const float f = timeData_ ? Fraction(*timeData_) : 0.0f;
  const float cells = f * static_cast<float>(Width);
  // For Width 10 and a share of 0.25, cells is 2.5: two full cells, then step 5 of the partial
  // glyphs in the third cell.
  const int full = TruncateToInt(cells);
  const int bar = FirstGlyph(barSymbol, 111);
  // Limits the loop to the grid's columns: with x = -3 it starts at i = 3. The 64-bit sums keep
  // extreme positions from overflowing.
  const int64_t first = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t last = std::min<int64_t>(full, static_cast<int64_t>(r.width) - x);
  for (int64_t i = first; i < last; ++i) r.SetCell(static_cast<int>(x + i), y, bar);
  if (full < Width && !barSymbols.empty()) {
    const int step = std::clamp(TruncateToInt(std::floor((cells - static_cast<float>(full)) * 10.0f)), 0, 9);
    // A barSymbols shorter than ten stays on its last symbol for the higher steps: with four
    // symbols, step 7 uses index 3.
    const size_t index = std::min(static_cast<size_t>(step), barSymbols.size() - 1);
    const int glyph = SpecialSymbols::Map(barSymbols[index]);
    if (glyph >= 0) r.SetCell(x + full, y, glyph);
  }
  // The sound depends on drawing: several cells filled between two draws give one sound, and
  // neither an empty nor a full bar plays one.
  if (full != lastCellsToDraw && full > 0 && full < Width) {
    lastCellsToDraw = full;
    if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"progress_" + ToText(full));
  }
}

}  // namespace glyphrun
