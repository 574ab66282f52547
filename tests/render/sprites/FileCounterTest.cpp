// The developer's count of the scene's sprite art, logged on the counter's first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/FileCounter.h"

namespace glyphrun {
namespace {

// Keeps the counter's own lines and drops other logged errors, in the order they were logged, so
// the test can compare the entire list. Calling rfind with position 0 tests for a prefix without
// searching the rest of the text.
std::vector<std::string> CounterLines(const spritetest::LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& e : log.Errors()) {
    for (const char* prefix : {"Sprites: ", "Animations: ", "Total frames: ", "Total glyphs: "}) {
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    }
  }
  return out;
}

TEST(FileCounterTest, CountsSpritesAnimationsFramesAndGlyphs) {
  engine::Clock::UseFake();
  const std::u16string row = u"0123456789\n";
  std::u16string page;
  for (int i = 0; i < 5; ++i) page += row;
  auto* art = engine::World::Get().CreateGameObject("Art");
  // Each page has five rows of ten, and %% parts the two pages: 2 * 50 = 100 glyphs. Line breaks
  // don't count, or the total would be 110.
  art->AddComponent<AsciiSprite>()->Load(page + u"%%\n" + page);
  art->AddComponent<AsciiAnimation>();
  // Without a source: counted as a sprite, no glyphs.
  engine::World::Get().CreateGameObject("Empty")->AddComponent<AsciiSprite>();
  // The capture has to exist before the frame that makes the counter log.
  spritetest::LogCapture log;
  engine::World::Get().CreateGameObject("Counter")->AddComponent<FileCounter>();
  engine::World::Get().Frame(1.0f / 60);
  EXPECT_EQ(CounterLines(log), (std::vector<std::string>{"Sprites: 2", "Animations: 1", "Total frames: 2",
                                                         "Total glyphs: 100"}));
}

}  // namespace
}  // namespace glyphrun
