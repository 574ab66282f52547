// The automatic player's eye on the crypt gate's shell game, fed frames drawn as the scene draws
// them: three skulls down a slope, one lifted over the key, pairs moving off their places and
// back, two frames a tic.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/Autoplay.h"

namespace glyphrun {
namespace {

struct Move {
  int dx, dy;
};
// The scene's moves of the pair's left skull (the right one mirrors them), clockwise and not.
constexpr std::array<Move, 4> CLOCKWISE{{{2, 0}, {4, 0}, {5, 1}, {6, 2}}};
constexpr std::array<Move, 4> COUNTER{{{0, 1}, {1, 2}, {2, 3}, {4, 3}}};

class Scene {
 public:
  // `top`: the left skull's top row at rest.
  explicit Scene(int top) : top_(top) {}

  // A frame with the skulls moved off their places by `off`, seen twice (a tic is two frames).
  void Show(SkullWatch& eye, const std::array<Move, 3>& off) const {
    std::vector<std::u16string> rows(20, std::u16string(48, u' '));
    for (int k = 0; k < 3; ++k) {
      const int x = LEFT + 6 * k + off[static_cast<size_t>(k)].dx,
                y = top_ + 3 * k + off[static_cast<size_t>(k)].dy;
      const char16_t* sprite[] = {u"#__#", u"(oo)", u"#vv#"};
      for (int r = 0; r < 3; ++r) {
        if (y + r < 0) continue;
        for (int c = 0; c < 4; ++c)
          if (sprite[r][c] != u'#')
            rows[static_cast<size_t>(y + r)][static_cast<size_t>(x + c)] = sprite[r][c];
      }
    }
    eye.See(rows);
    eye.See(rows);
  }
  void Rest(SkullWatch& eye, int tics) const {
    for (int i = 0; i < tics; ++i) Show(eye, {});
  }
  void Lift(SkullWatch& eye, int slot) const {
    for (const int up : {1, 2, 3, 3, 3, 2, 1}) {
      std::array<Move, 3> off{};
      off[static_cast<size_t>(slot)] = {0, -up};
      Show(eye, off);
    }
  }
  // One shuffle of the pair whose left slot is `pair`, then the pause between shuffles.
  void Swap(SkullWatch& eye, int pair, bool clockwise) const {
    for (const Move m : clockwise ? CLOCKWISE : COUNTER) {
      std::array<Move, 3> off{};
      off[static_cast<size_t>(pair)] = m;
      off[static_cast<size_t>(pair) + 1] = {-m.dx, -m.dy};
      Show(eye, off);
    }
    Rest(eye, 2);
  }

  static constexpr int LEFT = 10;

 private:
  int top_;
};

TEST(AutoplaySkullWatchTest, TheKeyIsFollowedThroughARoundOfSwaps) {
  // Mid-screen, and with the left skull at the top, whose lift leaves the screen.
  for (const int top : {4, 0}) {
    for (const int keyAt : {0, 1, 2}) {
      SkullWatch eye;
      const Scene scene(top);
      scene.Rest(eye, 10);
      ASSERT_TRUE(eye.Known());
      scene.Lift(eye, keyAt);
      scene.Rest(eye, 3);
      EXPECT_EQ(eye.keySlot(), keyAt) << "top " << top;
      int expected = keyAt;
      const int pairs[] = {0, 1, 1, 0, 1, 0, 0};
      for (size_t i = 0; i < std::size(pairs); ++i) {
        scene.Swap(eye, pairs[i], i % 2 == 0);
        if (expected == pairs[i]) {
          ++expected;
        } else if (expected == pairs[i] + 1) {
          --expected;
        }
        // The pause between shuffles is no round's end.
        EXPECT_FALSE(eye.Ready()) << "after swap " << i;
      }
      scene.Rest(eye, 10);
      ASSERT_TRUE(eye.Ready()) << "top " << top << ", key at " << keyAt;
      EXPECT_EQ(eye.keySlot(), expected) << "top " << top << ", key at " << keyAt;
      EXPECT_EQ(eye.FaceColumn(expected), Scene::LEFT + 6 * expected + 2);
      EXPECT_EQ(eye.FaceRow(expected), top + 1 + 3 * expected);
    }
  }
}

TEST(AutoplaySkullWatchTest, FewerSwapsThanARoundAfterALiftAreNoRound) {
  // Scotty changing places after a right guess: one swap, then he talks at rest.
  SkullWatch eye;
  const Scene scene(4);
  scene.Rest(eye, 10);
  scene.Lift(eye, 1);
  scene.Swap(eye, 0, true);
  scene.Rest(eye, 100);
  EXPECT_FALSE(eye.Ready());
  EXPECT_FALSE(eye.Lost()) << "not yet waited long";
  scene.Rest(eye, SkullWatch::LOST_TRACK_FRAMES);
  EXPECT_TRUE(eye.Lost());
}

TEST(AutoplaySkullWatchTest, NoSlopeOfThreeSkullsIsNoScene) {
  SkullWatch eye;
  std::vector<std::u16string> rows(12, std::u16string(40, u' '));
  rows[3].replace(10, 4, u" __ ");
  rows[4].replace(10, 4, u"(oo)");
  rows[6].replace(16, 4, u" __ ");
  rows[7].replace(16, 4, u"(oo)");
  // The third face has no cap: a foe's face, not a skull.
  rows[10].replace(22, 4, u"(oo)");
  for (int i = 0; i < 30; ++i) eye.See(rows);
  EXPECT_FALSE(eye.Known());
}

}  // namespace
}  // namespace glyphrun
