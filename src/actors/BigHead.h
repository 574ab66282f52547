// The hero's big head: a large face drawn over the hero's small head glyph, its expression
// chosen from what the hero does (picking up, treasure, a boss seen, choked, blinking), a face
// scripts may set for one tic, and the shared timers that scenes, effects and drops set.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class BigHead : public engine::Component {
 public:
  static constexpr std::u16string_view DEFAULT_FACE = u"( '')";
  // Frames of the head sprite.
  static constexpr int FRAME_NORMAL = 0, FRAME_PICKING_UP = 1, FRAME_TREASURE = 3, FRAME_BOSS = 4,
                       FRAME_CHOKED = 6, FRAME_BLINK = 7;

  // Seconds left of the boss-sighting face; counted down per frame.
  static inline float seeingBossTime = 0;
  // Seconds left of the treasure face; counted down per frame.
  static inline float treasureTime = 0;
  // Raised with the head's draw origin right after it draws.
  static inline engine::Event<AsciiRenderProcedural&, int, int> OnPostDraw;

  // The glyph with which the hero's body sprites draw the small head (set on the template;
  // the letter O unless it says otherwise).
  int headGlyph = 79;
  engine::Handle<AsciiSprite> mySprite;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override { ResetBigHead(); }
  void Update() override;
  // A script face lasts from the script's run until the hero's next tic.
  void UpdateTic() { customFace_.clear(); }

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& bodyColor);
  // Draws the head at (x, y) when the head glyph is there; true ends the search.
  bool TryDraw(AsciiRenderProcedural& r, int x, int y, const engine::Color& bodyColor);
  void SelectFrame();
  [[nodiscard]] std::u16string GetFacialExpression() const;
  void SetFacialExpression(std::u16string face);
  void ResetBigHead();
  static void FirePostDraw(AsciiRenderProcedural& r, int x, int y) { OnPostDraw.Raise(r, x, y); }

 private:
  [[nodiscard]] bool Shown() const;
  [[nodiscard]] static bool Blinking();

  std::u16string customFace_;
};

}  // namespace glyphrun
