// A row of treasure pictures with "x" counts below them, for reward cards: up to six at once,
// spaced by how many are shown.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiSprite;

class MultiTreasureCountsUI : public AsciiObject {
 public:
  static constexpr int TREASURE_COUNT = 10;
  static constexpr std::array<int, 6> TREASURE_OFFSETS{0, -5, -7, -11, -12, -13};
  static constexpr std::array<int, 6> TREASURE_DISTANCES{0, 9, 7, 7, 6, 5};

  int positionX = 0;
  int positionY = 0;
  engine::Handle<AsciiSprite> humbleTreasureSprite, commonTreasureSprite, greatTreasureSprite,
      omegaTreasureSprite, deltaTreasureSprite, skullnataSprite, goldTreasureSprite, emeraldEggSprite,
      rubyEggSprite, sapphireEggSprite;
  engine::Color labelColor{1, 1, 1, 1};
  int treasureOffsetX = -10;
  int treasureDistance = 7;
  std::vector<engine::Handle<AsciiSprite>> treasureSprites;
  std::vector<AsciiString> treasureLabels;
  std::vector<engine::Handle<AsciiSprite>> treasureSpritesToDraw;
  std::vector<int> treasureLabelsToDraw;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Lists the pictures by treasure index (0 humble .. 5 gold, 6 emerald, 7 sapphire, 8 ruby,
  // 9 skullnata) and makes their labels; once.
  void Init();
  // "x" and the amount with at most one decimal; the treasure is appended to the shown ones.
  void DisplayTreasure(int index, float amount);
  void Clear();

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::array<std::string, TREASURE_COUNT> paths_;
};

}  // namespace glyphrun
