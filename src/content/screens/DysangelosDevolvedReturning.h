// The final boss's last form on a later victory, once the hero owns the Moondial: a flash, his
// fall with a treasure by his level (two while "summer" runs), 20 ki and experience; then the
// level completes by its own rule.
#pragma once

#include <cstdint>
#include <string_view>

#include "abilities/ScreenFlash.h"
#include "actors/Decoration.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class DysangelosDevolvedReturning : public Decoration, public IPostAsciiRendererEffect {
 public:
  enum class State : int32_t { WhiteFadeBack = 0, FallingToGround = 1, ExperienceDialog = 2, Completed = 3 };

  static constexpr int32_t DROP_OFFSET_X = 4;
  static constexpr int32_t KI_REWARD = 20;
  static constexpr int32_t FADE_BACK_TICS = 30;
  static constexpr int32_t FIRST_DROP_TIC = 40, SECOND_DROP_TIC = 45, KI_TIC = 48, FALLEN_TIC = 75;
  static constexpr int32_t EXPERIENCE_TICS = 5;

  int32_t heroApproachOffsetX = -19;
  bool doubleTreasure = false;
  int32_t dropTravelTics = 30;
  float dropTravelX = -0.48f;
  State currentState = State::WhiteFadeBack;
  int32_t elapsedStateTics = 0;

  [[nodiscard]] static std::u16string_view StateName(State s);
  // The treasure a return at `level` drops.
  [[nodiscard]] static std::u16string_view TreasureIdForLevel(int32_t level);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void ApplyPostEffect(AsciiRenderProcedural& r) override;

  void SetState(State newState);
  void DropTreasure(int32_t dropOffsetX);
  void AddKiReward();
  [[nodiscard]] static bool HasMoondial();
  [[nodiscard]] float whiteScreenPercent() const { return flash_._flashPercent; }

 private:
  ScreenFlash flash_;
};

}  // namespace glyphrun
