// The four lines go to the engine's error log directly, past the game's log budget.
#include "render/sprites/FileCounter.h"

#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Takes one count of the scene when the component starts and writes it as four lines. Sprites are
// loaded first, so the totals include art not yet used, at the cost of loading it all.
void Report(const std::string& line) {
  engine::Log::Write(engine::LogSeverity::Error, line);
}

}  // namespace

void FileCounter::Start() {
  const engine::World& world = engine::World::Get();
  const std::vector<AsciiSprite*> sprites = world.FindObjectsOfType<AsciiSprite>();
  const std::vector<AsciiAnimation*> animations = world.FindObjectsOfType<AsciiAnimation>();
  Report("Sprites: " + std::to_string(sprites.size()));
  Report("Animations: " + std::to_string(animations.size()));
  // Wide sums: a scene's art cannot overflow them.
  int64_t glyphs = 0;
  for (AsciiSprite* sprite : sprites) {
    sprite->Load();
    if (!sprite->data) continue;
    // A page adds its full rectangle, blanks included: 10 by 4 adds 40. Null pages add nothing
    // here, yet the frame total below counts them.
    for (const auto& page : sprite->data->Pages()) {
      if (page) glyphs += static_cast<int64_t>(page->width) * page->height;
    }
  }
  int64_t frames = 0;
  // Frames are counted per animation, so a sprite shared by two animations counts twice.
  for (AsciiAnimation* animation : animations) {
    AsciiSprite* sprite = animation->Sprite.get();
    if (!sprite) continue;
    sprite->Load();
    if (sprite->data) frames += static_cast<int64_t>(sprite->data->Pages().size());
  }
  Report("Total frames: " + std::to_string(frames));
  Report("Total glyphs: " + std::to_string(glyphs));
}

}  // namespace glyphrun
