// The flame shader: the drawn cells of a flame sprite feed the one fire simulation.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPFlame.h"
#include "render/sprites/FireSimulation.h"

namespace glyphrun {
namespace {

// A sprite with the flame component is drawn into the grid, and the test then asks the simulation
// which cells emit. No simulation step runs in between, as a step would empty the emitters.
class FlameShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Clock::UseFake();
    r_ = spritetest::MakeGrid(20, 8);
  }

  AsciiSprite* Make(const std::u16string& text) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Burning");
    auto* s = go->AddComponent<AsciiSprite>();
    s->Load(text);
    go->AddComponent<AsciiSpritePPFlame>();
    return s;
  }

  AsciiRenderProcedural* r_ = nullptr;
};

TEST_F(FlameShaderTest, FeedsOneSharedSimulationButNeverFromSpacesOrEmptyCells) {
  AsciiSprite* sprite = Make(u"a b\n#c#");
  sprite->Draw(*r_, 2, 2);
  // The simulation hangs on the component's class, not on one sprite; the first draw creates it at
  // the grid's size.
  FireSimulation* fire = AsciiSpritePPFlame::fireSimulation.get();
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->Width(), 20);
  EXPECT_EQ(fire->Height(), 8);
  // Drawn at (2, 2), column and row of the text are added to it: the c becomes (3, 3).
  EXPECT_TRUE(fire->IsEmitter(2, 2));
  EXPECT_FALSE(fire->IsEmitter(3, 2));  // the space
  EXPECT_TRUE(fire->IsEmitter(4, 2));
  EXPECT_FALSE(fire->IsEmitter(2, 3));  // the empty cell
  EXPECT_TRUE(fire->IsEmitter(3, 3));

  AsciiSprite* other = Make(u"x");
  other->Draw(*r_, 10, 5);
  EXPECT_EQ(AsciiSpritePPFlame::fireSimulation.get(), fire);
  EXPECT_TRUE(fire->IsEmitter(10, 5));
}

}  // namespace
}  // namespace glyphrun
