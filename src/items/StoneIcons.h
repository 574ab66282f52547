// Icons that show the state of an owned item: a relic stone painted in the colour of its
// upgrade level (with a background and, at the top levels, a rainbow layer), the fissure,
// star, ouroboros and triskelion stones' variants, and the ki crystal whose frame grows with
// the crystals owned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class LevelColoredSoulStoneIcon : public engine::Component {
 public:
  engine::Handle<AsciiSprite> backgroundSprite;
  engine::Handle<AsciiSprite> foregroundSprite;
  engine::Handle<AsciiSprite> rainbowSprite;
  engine::Color backgroundColorOverride = ColorConstants::lightGrey;
  int32_t levelColorOffset = 0;
  engine::Handle<AsciiSprite> mySprite;
  bool recursionStop = false;

  [[nodiscard]] virtual int32_t GetItemLevel() const = 0;
  void HandleDraw(AsciiSprite& sprite, AsciiRenderProcedural& r, int offsetX, int offsetY);
  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;

 private:
  std::string backgroundPath_, foregroundPath_, rainbowPath_;
};

// The level of the first owned item with the stone's id, 1 without one.
[[nodiscard]] int32_t LevelOfFirstOwned(std::u16string_view itemId);

class FissureStoneIcon : public LevelColoredSoulStoneIcon {
 public:
  [[nodiscard]] int32_t GetItemLevel() const override { return LevelOfFirstOwned(u"fissure_stone"); }
};

class StarStoneIcon : public LevelColoredSoulStoneIcon {
 public:
  [[nodiscard]] int32_t GetItemLevel() const override { return LevelOfFirstOwned(u"star_stone"); }
};

class OuroborosIcon : public LevelColoredSoulStoneIcon {
 public:
  [[nodiscard]] int32_t GetItemLevel() const override { return LevelOfFirstOwned(u"ouroboros_stone"); }
};

class TriskelionIcon : public LevelColoredSoulStoneIcon {
 public:
  [[nodiscard]] int32_t GetItemLevel() const override { return LevelOfFirstOwned(u"triskelion_stone"); }
};

class KiCrystalIcon : public AsciiSprite {
 public:
  using AsciiSprite::Draw;

  std::u16string itemId = u"ki_crystal";
  // The count each frame above the first must exceed.
  std::vector<int32_t> frameThresholds;
  std::u16string itemGroupId;
  float cooldownSearch = 0;
  // Seconds between inventory searches while none is found.
  static constexpr float SEARCH_INTERVAL = 2;

  void ReadFields(const engine::TemplateFields& fields) override;
  void UpdateIconForAmount();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // The frame for a count: the highest whose threshold the count exceeds, else 0.
  [[nodiscard]] static int FrameForCount(const std::vector<int32_t>& thresholds, int frameCount, int32_t count);
};

}  // namespace glyphrun
