// The forging of the talent stone: the unmerged stones are painted in with the pointer, a
// hammer strikes, the merged stone plays, and a white flash ends the scene, consuming the
// ingredients and making the talent stone (or taking one xi stone when it is already owned).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiParticle;
class AsciiParticleEmitter;
class AsciiRenderProcedural;
class AsciiSprite;

class TalentMergeScreen : public AsciiObject {
 public:
  enum class State : int32_t {
    Painting = 0,
    HammerTime = 1,
    TalentStoneAnimation = 2,
    PreMagicDelay = 3,
    MagicTransition = 4,
    Done = 5
  };

  // The colour of the talent stone's next level.
  static inline engine::Color selectedRarityColor{1, 1, 1, 1};

  engine::Handle<AsciiSprite> background;
  engine::Handle<AsciiSprite> foreground;
  engine::Handle<AsciiAnimation> transitionAnimation;
  engine::Handle<AsciiAnimation> smithyHammerAnm;
  engine::Handle<AsciiAnimation> mergedStone;
  engine::Handle<AsciiParticleEmitter> splatterEmitter;
  int32_t hammerTimeDuration = 30;
  int32_t hammerImpactTic = 7;
  int magicOffsetX = 0;
  int magicOffsetY = 0;
  int32_t magicTransitionDuration = 45;
  State currentState = State::Painting;
  int32_t stateElapsedTics = 0;
  // Per cell of the picture's page, by column then row.
  std::vector<std::vector<bool>> paintData;
  bool paintingComplete = false;
  int dataWidth = 0;
  int dataHeight = 0;
  engine::Color foregroundPaintColor{1, 1, 1, 1};
  bool showMergedStone = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void Activate();
  void SetState(State newState);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  virtual void UpgradeRelic();

 private:
  void PaintAt(int x, int y);
  void DrawUnmerged(AsciiRenderProcedural& r, int offsetX, int offsetY, float fade, bool complete);
  void DrawMerged(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& color);
  void HandleParticlesEmitted(const std::vector<AsciiParticle*>& particles) const;

  std::string backgroundPath_, foregroundPath_, transitionPath_, hammerPath_, mergedPath_, splatterPath_;
  // Without a state machine: the grid drawn on last.
  engine::Handle<AsciiRenderProcedural> lastGrid_;
};

}  // namespace glyphrun
