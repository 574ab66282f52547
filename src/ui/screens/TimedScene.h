// What the simple full-screen scenes share: a title shown for a number of tics, which a
// confirm key or a press of the pointer ends early. Each scene names its own done state.
#pragma once

#include <cstdint>
#include <string>

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class TimedScene : public AsciiObject {
 public:
  std::u16string title;
  std::u16string subtitle;
  int32_t durationTics = 60;
  bool skippable = true;

  void ReadFields(const engine::TemplateFields& fields) override;

  // Starts the scene over.
  void Restart();
  // Ends it at once, as a press would.
  void Finish();
  [[nodiscard]] bool finished() const { return finished_; }
  [[nodiscard]] int32_t elapsedTics() const { return elapsedTics_; }

  void UpdateTic() override;
  // The title centred on (offsetX, offsetY), the subtitle two rows below.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 protected:
  virtual void OnRestart() {}
  virtual void OnFinished() {}

 private:
  int32_t elapsedTics_ = 0;
  bool finished_ = false;
};

}  // namespace glyphrun
