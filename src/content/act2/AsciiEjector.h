// The sprite spray of the second edition's engine room: each tic the next icon of a sequence
// leaves one point along an angle that turns a fixed step a tic (a spiral), every icon in
// flight moves by its velocity, and those that leave the screen go back to a pool per path.
// A plain object: its owner ticks, draws and cleans it up.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;

class AsciiEjector : public engine::Object {
 public:
  struct ActiveSprite {
    engine::Handle<AsciiSprite> sprite;
    std::string templatePath;
    float posX = 0, posY = 0;
    float velX = 0, velY = 0;
  };

  // Template paths; an empty entry spawns nothing but still takes its turn.
  std::vector<std::string> sequence;
  int32_t ticksBetweenSpawns = 1;
  bool loopSequence = false;
  float speed = 1.8f;
  float degreesPerTic = 24;
  int32_t margin = 4;

  int32_t sequenceIndex = 0;
  int32_t tickAccumulator = 0;
  bool running = false;
  float currentAngleDeg = 0;
  std::vector<ActiveSprite> activeSprites;
  // Only templates that gave a sprite are kept, so a broken path is tried again next time.
  std::map<std::string, const engine::Template*, std::less<>> loadedTemplates;
  std::map<std::string, std::vector<engine::Handle<AsciiSprite>>, std::less<>> pool;
  int32_t preloadIndex = 0;

  AsciiEjector() = default;
  ~AsciiEjector() override;

  void Play();
  // No more spawns; the sprites in flight keep moving.
  void Stop() { running = false; }
  // One step, culling against the running game's grid.
  void UpdateTic();
  void UpdateTic(int32_t gridWidth, int32_t gridHeight);
  // Every sprite in flight, in spawn order, about (originX, originY).
  virtual void Draw(AsciiRenderProcedural& r, int originX, int originY);
  // Starts the background load of the next path; whether paths remain after it.
  [[nodiscard]] bool PreloadNext();
  // Every sprite back to its pool (last first), then every pooled object destroyed.
  void Cleanup();

 private:
  void Spawn();
  [[nodiscard]] AsciiSprite* TakeFromPool(const std::string& path);
  void ReturnToPool(ActiveSprite& active);
  [[nodiscard]] const engine::Template* GetTemplate(const std::string& path, AsciiSprite** madeSprite);
};

}  // namespace glyphrun
