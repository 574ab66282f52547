// The fire simulation: its gradient, flame shapes with wind, cooling and the painted grid.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "SpriteTestSupport.h"
#include "render/sprites/FireSimulation.h"

namespace glyphrun {
namespace {

constexpr engine::Color BLACK{0, 0, 0, 1};

void ExpectColor(const engine::Color& c, const engine::Color& e, const std::string& where = {}) {
  EXPECT_NEAR(c.r, e.r, 1e-5f) << where;
  EXPECT_NEAR(c.g, e.g, 1e-5f) << where;
  EXPECT_NEAR(c.b, e.b, 1e-5f) << where;
  EXPECT_NEAR(c.a, e.a, 1e-5f) << where;
}

class FireSimulationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fire_ = engine::World::Get().CreateGameObject("FireSimulation")->AddComponent<FireSimulation>();
    fire_->Initialize(20, 10);
    // On whole-number points the noise is exactly 0.5, so the flicker is exactly 1.
    fire_->flickerSpeed = 0;
    for (int x = 0; x < 20; ++x) {
      for (int y = 0; y < 10; ++y) fire_->noiseOffset.At(x, y) = 7;
    }
  }
  // Heat 1 at the cell, which keeps emitting through a step of no time.
  void Burn(int x, int y) {
    fire_->intensity.At(x, y) = 1;
    fire_->SetFireEmitter({x, y});
  }
  // Every cell's expected flame value (0 where none) checked through its colour.
  void ExpectFlames(const std::map<std::pair<int, int>, float>& flames) {
    for (int x = 0; x < fire_->Width(); ++x) {
      for (int y = 0; y < fire_->Height(); ++y) {
        const auto it = flames.find({x, y});
        const engine::Color want =
            it == flames.end() ? BLACK : FireSimulation::FireGradient().Evaluate(it->second);
        ExpectColor(fire_->cellColors.At(x, y), want, std::to_string(x) + "," + std::to_string(y));
      }
    }
  }

  FireSimulation* fire_ = nullptr;
};

TEST(FireGradientTest, BlendsBetweenNeighbouringKeysAndHoldsItsEnds) {
  const std::vector<std::pair<float, engine::Color>> cases = {
      {0.55f, {1, 0.675f, 0, 1}},       {0.4f, {0.65f, 0.2f, 0, 1}},      {0.7f, {1, 0.95f, 0, 1}},
      {1.0f, {0.05f, 0.15f, 0.35f, 1}}, {1.5f, {0.05f, 0.15f, 0.35f, 1}}, {-0.2f, BLACK},
  };
  for (const auto& [t, want] : cases)
    ExpectColor(FireSimulation::FireGradient().Evaluate(t), want, std::to_string(t));
}

TEST_F(FireSimulationTest, FullHeatGivesAFiveRowFlameLeaningLeft) {
  Burn(10, 8);
  Burn(15, 8);  // an odd column leans the same way: the drift is rounded on its own
  fire_->Step(0, 0);
  ExpectFlames({{{10, 8}, 1.0f},
                {{9, 7}, 0.8f},
                {{8, 6}, 0.6f},
                {{8, 5}, 0.4f},
                {{8, 4}, 0.2f},
                {{15, 8}, 1.0f},
                {{14, 7}, 0.8f},
                {{13, 6}, 0.6f},
                {{13, 5}, 0.4f},
                {{13, 4}, 0.2f}});
}

TEST_F(FireSimulationTest, FlamesStopAtTheTopAndTheLeftEdge) {
  Burn(5, 0);  // top row: one row
  Burn(0, 8);  // column 0: the rows that drift left of the grid are lost
  fire_->Step(0, 0);
  ExpectFlames({{{5, 0}, 1.0f}, {{0, 8}, 1.0f}});
}

TEST_F(FireSimulationTest, EmittersHeatUpAndCoolToBlackInHalfASecond) {
  auto* r = spritetest::MakeGrid(20, 10);
  fire_->RegisterWith(*r);
  for (int i = 0; i < 2; ++i) {
    fire_->SetFireEmitters({{3, 9}, {-1, 0}, {20, 3}, {4, 10}});
    fire_->Step(0.3f, 0);
  }
  EXPECT_FLOAT_EQ(fire_->intensity.At(3, 9), 1.0f);  // 0.6, then held at 1
  EXPECT_FALSE(fire_->IsEmitter(3, 9));              // every step empties the set
  r->ApplyPostEffects();
  ExpectColor(r->GetCell(3, 9)->GetBackground(), FireSimulation::FireGradient().Evaluate(1.0f));

  fire_->Step(0.25f, 0);
  EXPECT_FLOAT_EQ(fire_->intensity.At(3, 9), 0.5f);
  fire_->Step(0.25f, 0);
  EXPECT_FLOAT_EQ(fire_->intensity.At(3, 9), 0.0f);
  r->GetCell(7, 2)->SetBackground(engine::Color(0, 1, 0, 1));
  r->ApplyPostEffects();
  for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 9}, {7, 2}, {0, 0}}) {
    ExpectColor(r->GetCell(x, y)->GetBackground(), BLACK);
  }
}

TEST_F(FireSimulationTest, PaintsOnlyWhereGridAndSimulationOverlapAndLeavesWhenDestroyed) {
  auto* r = spritetest::MakeGrid(30, 12);
  fire_->RegisterWith(*r);
  const engine::Color green(0, 1, 0, 1);
  r->GetCell(25, 3)->SetBackground(green);
  r->GetCell(4, 11)->SetBackground(green);
  r->GetCell(4, 4)->SetBackground(green);
  r->ApplyPostEffects();
  ExpectColor(r->GetCell(25, 3)->GetBackground(), green);
  ExpectColor(r->GetCell(4, 11)->GetBackground(), green);
  ExpectColor(r->GetCell(4, 4)->GetBackground(), BLACK);

  engine::World::Get().DestroyImmediate(&fire_->gameObject());
  r->GetCell(4, 4)->SetBackground(green);
  r->ApplyPostEffects();
  ExpectColor(r->GetCell(4, 4)->GetBackground(), green);
}

}  // namespace
}  // namespace glyphrun
