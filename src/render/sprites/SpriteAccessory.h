// Decorates a host sprite: after each draw of the host it finds a marker glyph in the drawn
// area, blanks it and draws a second sprite there (a hat, a held item, an ornament),
// optionally only while a given seasonal event runs.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class SpriteAccessory : public engine::Component {
 public:
  // First characters: the marker, and what replaces it (empty leaves the marker).
  std::u16string pivotSymbol = u"@";
  std::u16string replacementSymbol = u" ";
  // Set: drawn only while that event runs and the player can see events.
  std::u16string specificEventId;
  bool ignoreTint = false;
  int searchOffsetX = 0;
  int searchOffsetY = 0;
  int searchOffsetWidth = 0;
  int searchOffsetHeight = 0;
  engine::Handle<AsciiSprite> accessorySprite;
  bool playAnimationOnFirstDraw = false;
  bool syncFrameIndex = false;
  bool firstDraw = true;

  [[nodiscard]] const engine::Color& tint() const { return tint_; }
  void SetTint(const engine::Color& value) { tint_ = value; }
  [[nodiscard]] AsciiSprite* Sprite() const;
  // Moves the draw handler from the old host to the new one.
  void SetSprite(AsciiSprite* host);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // After each draw of the host.
  void HandleDraw(AsciiSprite& host, AsciiRenderProcedural& r, int x, int y);

 private:
  engine::Color tint_{1, 1, 1, 1};
  engine::Handle<AsciiSprite> mySprite_;
  engine::Subscription subscription_;
  std::string accessoryPath_;
  bool drawing_ = false;
};

}  // namespace glyphrun
