// A heap of sprites pouring from one area to another (the anvil's boost ingredients): queued
// copies leave the start area one after another over a total time, each flies straight to a
// random point of the end area and stays there.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class SpriteDump : public engine::Component {
 public:
  struct TravelSprite {
    engine::Handle<AsciiSprite> sprite;
    engine::Vector2 start;
    engine::Vector2 end;
    int endX = 0;
    int endY = 0;
    float timeRemaining = 0;
  };

  int PositionX = 0;
  int PositionY = 0;
  float StartX = 0;
  float StartY = 0;
  float StartWidth = 10;
  float StartHeight = 10;
  float EndX = 0;
  float EndY = 20;
  float EndWidth = 10;
  float EndHeight = 10;
  float travelTime = 0.2f;
  float totalTime = 2;
  int maxSprites = 200;
  // Copies still to throw, per sprite, in the order the sprites were first added.
  std::vector<std::pair<engine::Handle<AsciiSprite>, int>> spritesRemaining;
  std::deque<TravelSprite> travelSprites;
  int amountTotal = 0;
  int amountSpawned = 0;
  float elapsedTime = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Idle until played.
  void Awake() override;
  void Update() override;

  void Clear();
  // Amounts below 1 add nothing.
  void AddSprite(AsciiSprite& sprite, int amount);
  void Play();
  void Stop();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);
  void SpawnOne();
};

}  // namespace glyphrun
