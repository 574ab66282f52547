// The waterfall's scene: it holds the hero beside the falls and, when the hero holds the
// grappling hook or has never been to the fungus forest, plays the three full-screen descent
// animations with their backgrounds, loops and music, then completes the location and starts
// "fungus_forest".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "actors/Decoration.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;

class WaterfallLogic : public Decoration {
 public:
  enum class State : int32_t {
    Waiting = 0,
    Approach = 1,
    Descent0 = 2,
    Descent0b = 3,
    Descent1 = 4,
    Descent2 = 5,
    DescentComplete = 6,
  };

  static constexpr int32_t heroPosOffsetX = -4;
  static constexpr int32_t MUSIC_TIC = 82;
  static constexpr std::u16string_view NEXT_QUEST = u"fungus_forest";

  // Templates of the four descent animations and the two backgrounds.
  std::string animDescent0Template, animDescent0bTemplate, animDescent1Template, animDescent2Template,
      backgroundDescent1Template, backgroundDescent2Template;
  engine::Handle<AsciiAnimation> animDescent0, animDescent0b, animDescent1, animDescent2;
  engine::Handle<AsciiSprite> backgroundDescent1, backgroundDescent2;
  State currentState = State::Waiting;
  int32_t stateElapsedTics = 0;

  [[nodiscard]] static std::u16string_view StateName(State s);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetState(State newState);
  [[nodiscard]] static bool HasGrapplingHook();

 private:
  void ApplyVisibility(State s);
  [[nodiscard]] static bool Stopped(const engine::Handle<AsciiAnimation>& anm);
};

}  // namespace glyphrun
