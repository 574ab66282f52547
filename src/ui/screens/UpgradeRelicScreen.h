// The relic painting ritual (fissure stone, ouroboros, star stone, triskelion): the relic's
// picture in its level's colour is painted with the pointer in the next level's colour; once
// every glyph is painted and the pointer released, a flash runs and the relic rises a level.
// Also the level colours of relics, star difficulties and foes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiObject.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiParticle;
class AsciiParticleEmitter;
class AsciiRenderProcedural;
class AsciiSprite;
class Item;

class UpgradeRelicScreen : public AsciiObject {
 public:
  enum class State : int32_t { Painting = 0, MagicTransition = 2, Done = 3 };

  // The colour of the level being reached; the soulstone screen writes it too.
  static inline engine::Color selectedRarityColor{1, 1, 1, 1};

  engine::Handle<AsciiSprite> background;
  engine::Handle<AsciiSprite> foreground;
  engine::Handle<AsciiAnimation> transitionAnimation;
  engine::Handle<AsciiParticleEmitter> splatterEmitter;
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
  engine::Color previousRarityColor{1, 1, 1, 1};

  // The relic colours are the palette's (ColorConstants).
  [[nodiscard]] static engine::Color GetColorForLevel(int32_t relicLevel) {
    return ColorConstants::GetColorForLevel(relicLevel);
  }
  [[nodiscard]] static int32_t GetRelicLevelForDifficulty(int32_t difficulty) {
    return ColorConstants::GetRelicLevelForDifficulty(difficulty);
  }
  [[nodiscard]] static engine::Color GetColorForDifficulty(int32_t difficulty) {
    return ColorConstants::GetColorForDifficulty(difficulty);
  }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void Activate();
  void SetState(State newState);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] virtual Item* GetRelic() const = 0;
  virtual void UpgradeRelic();

 protected:
  [[nodiscard]] static Item* FirstOwned(std::u16string_view id);
  static void CloseQuest(std::u16string_view questId);

 private:
  void HandleParticlesEmitted(const std::vector<AsciiParticle*>& particles) const;

  std::string backgroundPath_, foregroundPath_, transitionPath_, splatterPath_;
  // Without a state machine: the grid drawn on last.
  engine::Handle<AsciiRenderProcedural> lastGrid_;
};

class FissureStonePaintScreen : public UpgradeRelicScreen {
 public:
  [[nodiscard]] Item* GetRelic() const override { return FirstOwned(u"fissure_stone"); }
  void UpgradeRelic() override;
};

class OuroborosPaintScreen : public UpgradeRelicScreen {
 public:
  [[nodiscard]] Item* GetRelic() const override { return FirstOwned(u"ouroboros_stone"); }
  void UpgradeRelic() override;
};

class StarStonePaintScreen : public UpgradeRelicScreen {
 public:
  [[nodiscard]] Item* GetRelic() const override { return FirstOwned(u"star_stone"); }
  void UpgradeRelic() override;
};

class TriskelionPaintScreen : public UpgradeRelicScreen {
 public:
  [[nodiscard]] Item* GetRelic() const override { return FirstOwned(u"triskelion_stone"); }
  void UpgradeRelic() override;
};

}  // namespace glyphrun
