// A one-row timed bar between two end glyphs: full cells, then one partial glyph of ten steps,
// and a "progress_<cells>" sound each time another cell fills. Its time runs each frame while
// it plays on the location, workstation or item screen.
#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "foundation/records/TimeProgress.h"

namespace glyphrun {

class AsciiRenderProcedural;

class ProgressBar : public engine::Component {
 public:
  int PositionX = 0;
  int PositionY = 0;
  int Width = 10;
  std::u16string leftSymbol = u"(";
  std::u16string rightSymbol = u")";
  std::u16string barSymbol = u"o";
  std::u16string barSymbols = u"  ··••**Oo";
  engine::Event<Data::TimeProgress&> OnComplete;
  int lastCellsToDraw = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

  // The timer shown; owners may point into a record they keep alive (an aliasing pointer).
  [[nodiscard]] const std::shared_ptr<Data::TimeProgress>& TimeData() const { return timeData_; }
  void SetTimeData(std::shared_ptr<Data::TimeProgress> data) { timeData_ = std::move(data); }
  [[nodiscard]] bool Playing() const { return playing_; }
  [[nodiscard]] bool Paused() const { return paused_; }
  void Play() { playing_ = true, paused_ = false; }
  void Pause() { paused_ = true; }
  void Stop() { playing_ = false, paused_ = false; }

  // The share of the time used, 0 to 1: full for a duration of 0 or less, as IsComplete says.
  [[nodiscard]] static float Fraction(const Data::TimeProgress& time);
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  std::shared_ptr<Data::TimeProgress> timeData_;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace glyphrun
