// Sprite text from players' scripts: random bytes, truncated and mutated sprite files fed to
// the reader must never throw, hang or build past the limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SpriteTestSupport.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "foundation/core/LogBudget.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiData.h"
#include "render/sprites/AsciiLoader.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {
namespace {

class AsciiLoaderRandomInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    grid_ = spritetest::MakeGrid(12, 6);
    sprite_ = engine::World::Get().CreateGameObject("Fed")->AddComponent<AsciiSprite>();
  }
  // The loop logs a great deal; later tests must still have their log budget.
  void TearDown() override { LogBudget::ResetForTests(); }

  // Whatever was read can be drawn, mirrored or not, anywhere.
  void Draw(const std::u16string& text) {
    sprite_->Load(text);
    const int frames = sprite_->FrameCount();
    for (int k = 0; k < 3; ++k) {
      // The upper bound is exclusive, and a text with no frames has nothing to choose from, so it
      // uses index 0.
      sprite_->SetFrameIndex(frames > 0 ? rng_.Next(0, frames) : 0);
      sprite_->SetFlipX(rng_.Next(2) == 1);
      sprite_->SetFlipY(rng_.Next(2) == 1);
      sprite_->pivotX = rng_.Next(-3, 3);
      // The positions run from -4 to 13 across and -4 to 7 down on a 12 by 6 grid, so sprites
      // cross every edge or miss the grid altogether.
      ASSERT_NO_THROW(sprite_->Draw(*grid_, rng_.Next(-4, 14), rng_.Next(-4, 8)));
      ASSERT_NO_THROW(sprite_->Draw(*grid_, rng_.Next(-4, 14), rng_.Next(-4, 8), 0.5f, ColorConstants::red));
    }
  }

  void Feed(const std::u16string& text, int start, int count) {
    std::unique_ptr<AsciiData> d;
    ASSERT_NO_THROW(d = AsciiLoader::Load(text, std::nullopt, start, count));
    // Null is an accepted answer for text that cannot be read; the limits apply only to what was
    // built.
    if (!d) return;
    ASSERT_LE(static_cast<int64_t>(d->Pages().size()), AsciiData::MAX_PAGE_ENTRIES);
    int64_t cells = 0;
    const AsciiData::Page* previous = nullptr;
    for (const auto& p : d->Pages()) {
      ASSERT_NE(p, nullptr);
      // One factor is widened before multiplying, so a huge page cannot overflow and slip under
      // the limit.
      ASSERT_LE(static_cast<int64_t>(p->width) * p->height, AsciiData::MAX_PAGE_CELLS);
      ASSERT_EQ(p->Data().width(), p->width);
      ASSERT_EQ(p->Data().height(), p->height);
      // Neighbouring entries may share one page, as repeats do. Shared cells are counted once,
      // since they take up memory once.
      if (p.get() != previous) cells += static_cast<int64_t>(p->width) * p->height;
      previous = p.get();
    }
    ASSERT_LE(cells, AsciiData::MAX_TOTAL_CELLS);
    // Whatever was read can be written again and read back.
    std::u16string saved;
    ASSERT_NO_THROW(saved = AsciiLoader::Save(d.get()));
    ASSERT_NO_THROW((void)AsciiLoader::Load(saved, std::nullopt, 0, -1));
    // Draws the whole text, whatever range of pages was read above.
    Draw(text);
  }

  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  engine::SubtractiveRandom rng_{20240607};
  AsciiRenderProcedural* grid_ = nullptr;
  AsciiSprite* sprite_ = nullptr;
};

// Characters that carry meaning in sprite files, so that random picks often form separators and
// records. Those listed more than once are picked more often.
const char16_t STRUCTURE[] = u"%%%{}[]#:,\n\r\n \t\"xyrepeatcolorsfgbglayerColor0123456789-#FFv";

TEST_F(AsciiLoaderRandomInputTest, RandomTextNeverBreaksTheReader) {
  for (int round = 0; round < 1500; ++round) {
    std::u16string text;
    const int length = rng_.Next(0, 400);
    // Even rounds draw from the syntax characters; odd rounds use any 16-bit value, including
    // unpaired surrogates.
    const bool structured = round % 2 == 0;
    for (int i = 0; i < length; ++i) {
      if (structured) {
        // std::size also counts the closing null, and the upper bound is exclusive, so subtracting
        // one leaves the null out.
        text += STRUCTURE[rng_.Next(0, static_cast<int>(std::size(STRUCTURE)) - 1)];
      } else {
        text += static_cast<char16_t>(rng_.Next(0, 0x10000));
      }
    }
    // Every fifth round starts with a version header, to reach the older page syntax in both kinds
    // of text.
    if (round % 5 == 0) text = u"{v:1}\n%\n" + text;
    Feed(text, rng_.Next(-2, 5), rng_.Next(-2, 4));
    // A failed ASSERT only leaves the helper it is in, so the loop has to check for it and stop.
    if (HasFatalFailure()) return;
  }
}

TEST_F(AsciiLoaderRandomInputTest, TruncatedAndMutatedFilesNeverBreakTheReader) {
  const std::u16string file = engine::U16(
      "{v:2}\n"
      "  o  \n /|\\\n%% {repeat:3,x:2,layerColor:#00FF00}\nab\n"
      "%% {y:2,colors:[{fg:#FF0000,x0:0,x1:2,y:0},{bg:#0000FF,x:1}]}\nabc\nd f\n%%\n\xe2\x98\x85\n");
  const std::u16string v1 = u"{v:1}\n%\n%ab#\n%c#\n%%\n%x#\n%%";
  for (const std::u16string& source : {file, v1}) {
    // Tries every prefix, from the empty text to the whole file, so the text ends once inside each
    // token.
    for (size_t cut = 0; cut <= source.size(); ++cut) {
      Feed(source.substr(0, cut), 0, -1);
      if (HasFatalFailure()) return;
    }
    for (int round = 0; round < 500; ++round) {
      std::u16string text = source;
      // Overwrites one to five characters and keeps the length, so most of the file's structure
      // survives around the damage.
      for (int k = rng_.Next(1, 6); k > 0; --k) {
        const auto at = static_cast<size_t>(rng_.Next(0, static_cast<int>(text.size())));
        text[at] = STRUCTURE[rng_.Next(0, static_cast<int>(std::size(STRUCTURE)) - 1)];
      }
      Feed(text, rng_.Next(0, 3), rng_.Next(-1, 3));
      if (HasFatalFailure()) return;
    }
  }
}

TEST_F(AsciiLoaderRandomInputTest, HugeNumbersInMetaRecordsStayBounded) {
  for (const char16_t* meta :
       {u"{repeat:99999999999}", u"{repeat:-2147483648}", u"{repeat:2147483647}",
        u"{x:2147483647,y:-2147483648}", u"{colors:[{fg:#FFF,x0:-2147483648,x1:2147483647}]}"}) {
    SCOPED_TRACE(engine::U8(meta));
    // The record belongs to the second page, with an ordinary page before it. Numbers at or beyond
    // the integer limits must not make the reader build past its limits.
    Feed(std::u16string(u"a\n%% ") + meta + u"\nbc\nd", 0, -1);
  }
}

}  // namespace
}  // namespace glyphrun
