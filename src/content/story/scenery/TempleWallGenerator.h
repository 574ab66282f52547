// The temple's half-ring wall: brick objects, children of the generator's object (moving or
// turning it moves and turns them), rebuilt whenever a shape setting changes, at most once a
// second of real time, reusing the bricks of the last build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace glyphrun {

class AsciiRenderProcedural;
class Character;

class TempleWallGenerator : public engine::Component {
 public:
  float generationInterval = 1;
  float radius = 10;
  float brickWidth = 1.5f;
  float brickHeight = 1;
  // Degrees between two bricks of a row; 0 would never end a row and is refused.
  float brickArc = 5;
  int32_t rowCount = 8;
  // The brick object (a child named on the template), kept inactive as the model.
  engine::GameObject* cubePrototype = nullptr;
  std::vector<engine::GameObject*> cubes;
  std::vector<engine::GameObject*> cubePool;
  float lastRadius = 0, lastBrickWidth = 0, lastBrickHeight = 0, lastBrickArc = 0;
  int32_t lastRowCount = 0;
  double lastGenerationTime = -1e9;
  // Builds so far (a refused one is no build).
  int32_t builds = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // True when a build ran.
  bool RebuildIfChanged();
  void Build();
  // The bricks in use projected on the grid around the cell: a column per unit across, a row per
  // unit of height, the far side of the ring drawn higher and dimmer, the near side over it.
  void DrawBricks(AsciiRenderProcedural& r, int x, int y) const;

 private:
  engine::GameObject* TakeBrick();
  // The decoration on the same object, whose drawing carries the bricks.
  engine::Handle<Character> host_;
  engine::Subscription draw_;
  std::string prototypeName_;
};

}  // namespace glyphrun
