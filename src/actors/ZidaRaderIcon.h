// The zida rader's icon: a looping picture over the stone while the player's program runs.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class ZidaRaderIcon : public engine::Component {
 public:
  // The overlay's child object name (set on the template).
  std::string runLoopSpritePath;
  engine::Handle<AsciiSprite> runLoopSprite;
  engine::Handle<AsciiSprite> mySprite;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void OnDestroy() override;
  void HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX, int offsetY);
  // Ask: whether the program's host is switched on. The host fills it when it is made; until
  // then no program runs.
  static inline std::function<bool()> hostEnabled;
  // The program runs while its host is switched on.
  [[nodiscard]] static bool ProgramRuns();

 private:
  engine::Subscription draw_;
};

}  // namespace glyphrun
