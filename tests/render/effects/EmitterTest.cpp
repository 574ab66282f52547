// Particle emitters: counts and template choice, placement in the rectangle, the failures
// they log, the burst and its gathering, sub-emitters, and seeded runs.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EffectsTestSupport.h"
#include "game/GameStates.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/effects/BurstAndGatherEmitter.h"
#include "render/effects/MultiParticleEmitter.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

namespace {

using engine::Vector3;

// Emits from emitters built on their own objects and reads the outcome from the OnParticlesEmitted
// event, the layer or the error log. An emitter needs a template and a layer; with no GameStates
// singleton set, its particles land in the layer the base fixture created. Sequence positions live
// in the emitter, so a test that needs a sequence from its start makes a new one.
class EmitterTest : public EffectsTest {
 protected:
  template <class T = AsciiParticleEmitter>
  T* MakeEmitter(const std::string& name = "Emitter") {
    return engine::World::Get().CreateGameObject(name)->AddComponent<T>();
  }
  // The path differs by lifetime, but two calls with the same lifetime still build two templates,
  // so keep the pointer when templates are to be compared.
  const engine::Template* Spark(int lifetime = 30) {
    return MakeTemplate(
        "{type:AsciiParticle,lifetime:" + std::to_string(lifetime) + ",colorProgression:[#FF0000]}",
        "Test/Spark" + std::to_string(lifetime));
  }
};

TEST_F(EmitterTest, CountPerEmissionIsInclusive) {
  auto* e = MakeEmitter();
  e->particlePrefabs = {Spark()};
  e->minParticles = 2;
  e->maxParticles = 4;
  std::set<size_t> counts;
  e->OnParticlesEmitted.Subscribe(
      [&](const std::vector<AsciiParticle*>& emitted) { counts.insert(emitted.size()); });
  // One emission can show one count; a hundred, from a fixed seed, let 2, 3 and 4 all turn up.
  for (int i = 0; i < 100; ++i) e->Emit();
  EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4}));
}

TEST_F(EmitterTest, TemplateChoice) {
  struct Case {
    AsciiParticleEmitter::ParticleSelectionType selection;
    int count;
    std::vector<std::vector<int>> expected;  // template index per slot, per emission
  };
  // SequentialPerEmission steps on once per Emit, so both slots share a template. Sequential steps
  // on per particle and keeps its place between emissions: 0, 1, then 2 and back to 0.
  const Case cases[] = {
      {AsciiParticleEmitter::ParticleSelectionType::SequentialPerEmission,
       2,
       {{0, 0}, {1, 1}, {2, 2}, {0, 0}}},
      {AsciiParticleEmitter::ParticleSelectionType::Sequential, 2, {{0, 1}, {2, 0}}},
  };
  const std::vector<const engine::Template*> prefabs{Spark(1), Spark(2), Spark(3)};
  for (const Case& c : cases) {
    auto* e = MakeEmitter();
    e->particlePrefabs = prefabs;
    e->particleSelection = c.selection;
    e->minParticles = e->maxParticles = c.count;
    std::vector<std::vector<int>> seen;
    e->OnParticlesEmitted.Subscribe([&](const std::vector<AsciiParticle*>& emitted) {
      seen.emplace_back();
      for (AsciiParticle* p : emitted) {
        seen.back().push_back(
            static_cast<int>(std::find(prefabs.begin(), prefabs.end(), p->prefab()) - prefabs.begin()));
      }
    });
    for (size_t i = 0; i < c.expected.size(); ++i) e->Emit();
    EXPECT_EQ(seen, c.expected) << static_cast<int>(c.selection);
  }
}

TEST_F(EmitterTest, ParticlesStartInsideTheRectangleAndJoinTheLayer) {
  auto* e = MakeEmitter();
  e->particlePrefabs = {Spark()};
  e->minParticles = e->maxParticles = 20;
  e->transform().localPosition = Vector3(10, 5, 0);
  // Position is the corner and scale the size: x runs from 10 to 10 + 4 and y from 5 to 5 + 2.
  e->transform().localScale = Vector3(4, 2, 1);
  e->Emit();
  ASSERT_EQ(layer_->particles().size(), 20u);
  for (const ParticleHandle& h : layer_->particles()) {
    const Vector3 p = h->transform().localPosition;
    EXPECT_TRUE(p.x >= 10 && p.x <= 14 && p.y >= 5 && p.y <= 7 && p.z == 0) << p.x << "," << p.y;
  }
}

TEST_F(EmitterTest, FailuresAreLoggedAndSkipped) {
  auto* e = MakeEmitter("Fountain");
  e->Emit();
  EXPECT_TRUE(LoggedError("Cannot emit from emitter Fountain because the Particle Prefab array is empty."));
  // A null entry leaves its slot empty.
  e->particlePrefabs = {nullptr};
  std::vector<AsciiParticle*> emitted;
  e->OnParticlesEmitted.Subscribe([&](const std::vector<AsciiParticle*>& v) { emitted = v; });
  e->Emit();
  // The slot still reaches the subscribers as a null pointer, so a subscriber must be ready for
  // null entries.
  EXPECT_EQ(emitted, std::vector<AsciiParticle*>{nullptr});
  // layer_ dangles from here on, so the checks that need a layer have to come first.
  engine::World::Get().DestroyImmediate(layer_);
  auto* lonely = MakeEmitter("Lonely");
  lonely->particlePrefabs = {Spark()};
  lonely->Emit();
  EXPECT_TRUE(LoggedError("Cannot emit from emitter Lonely because the Particle Layer is missing."));
}

TEST_F(EmitterTest, TheStateMachinesLayerOfTheEmittersType) {
  auto* uiLayer = engine::World::Get().CreateGameObject("UI Particles")->AddComponent<AsciiParticleLayer>();
  GameStates states;
  states.gameParticleLayer = engine::Handle<AsciiParticleLayer>(layer_);
  states.uiParticleLayer = engine::Handle<AsciiParticleLayer>(uiLayer);
  GameStates::SetSingleton(&states);
  auto* ui = MakeEmitter("Menu Sparkles");
  ui->layerType = AsciiParticleEmitter::LayerType::UI;
  auto* play = MakeEmitter("Dust");
  for (auto* e : {ui, play}) {
    e->particlePrefabs = {Spark()};
    e->Emit();
  }
  // states is a local, so the singleton has to let go of it before the test returns.
  GameStates::SetSingleton(nullptr);
  EXPECT_EQ(uiLayer->particles().size(), 1u);
  EXPECT_EQ(layer_->particles().size(), 1u);
}

TEST_F(EmitterTest, BurstLeavesAroundTheCircleThenGathers) {
  auto* e = MakeEmitter<BurstAndGatherEmitter>();
  e->particlePrefabs = {Spark()};
  e->minParticles = e->maxParticles = 4;
  // A rectangle of no size starts all four at the emitter itself. They leave 360 / 4 = 90 degrees
  // apart, at 2 columns a tic sideways but 1.1 rows a tic up or down.
  e->transform().localScale = Vector3(0, 0, 1);
  e->transform().localPosition = Vector3(20, 10, 0);
  e->gatherDestination = Vector3(20, 0, 0);
  e->Emit();
  ASSERT_EQ(e->particlesEmitted().size(), 4u);
  // Right, down, left, up on the screen (rows grow downward).
  const Vector3 expected[] = {{2, 0, 0}, {0, 1.1f, 0}, {-2, 0, 0}, {0, -1.1f, 0}};
  for (size_t i = 0; i < 4; ++i) {
    AsciiParticle* p = e->particlesEmitted()[i].get();
    EXPECT_NEAR(p->velocity.x, expected[i].x, 1e-5) << i;
    EXPECT_NEAR(p->velocity.y, expected[i].y, 1e-5) << i;
    EXPECT_TRUE(ColorConstants::Equal(p->colorProgression[0], e->colorOverride));
  }
  // Half a second is inside the delay; the next frame brings the total to 1.1 seconds.
  Frame(0.5f);
  EXPECT_EQ(e->particlesEmitted()[0]->acceleration, Vector3(0, 0, 0));
  Frame(0.6f);  // past the one-second delay: pulled toward the destination straight above
  EXPECT_NEAR(e->particlesEmitted()[0]->acceleration.x, 0, 1e-5);
  EXPECT_NEAR(e->particlesEmitted()[0]->acceleration.y, -0.3f, 1e-5);
  e->Clear();
  EXPECT_TRUE(e->particlesEmitted().empty());
  layer_->UpdateTic();
  EXPECT_TRUE(layer_->particles().empty());  // ended, so recycled at the next tic
}

TEST_F(EmitterTest, MultiEmitterFiresItsSubEmitters) {
  auto* a = MakeEmitter("A");
  auto* b = MakeEmitter("B");
  for (auto* e : {a, b}) e->particlePrefabs = {Spark()};
  int fromA = 0, fromB = 0;
  a->OnParticlesEmitted.Subscribe([&](const auto&) { ++fromA; });
  b->OnParticlesEmitted.Subscribe([&](const auto&) { ++fromB; });
  auto* multi = MakeEmitter<MultiParticleEmitter>("Multi");
  multi->multiEmitters = {engine::Handle<AsciiParticleEmitter>(a), engine::Handle<AsciiParticleEmitter>(b)};
  multi->Emit();
  EXPECT_EQ(fromA + fromB, 2);  // all together
  multi->emitterSelection = MultiParticleEmitter::SelectionType::Sequential;
  multi->Emit();
  multi->Emit();
  multi->Emit();
  // One from the joint emission and two of the three sequential ones, which go A, B, A; B gets 1 +
  // 1.
  EXPECT_EQ(fromA, 3);
  EXPECT_EQ(fromB, 2);
  // The move is passed on to the sub-emitters, while the multi emitter itself stays where it is.
  multi->MoveTo(Vector3(7, 8, 0));
  EXPECT_EQ(b->transform().position(), Vector3(7, 8, 0));
  EXPECT_EQ(multi->transform().position(), Vector3(0, 0, 0));
}

TEST_F(EmitterTest, SeededRunsAreIdentical) {
  auto run = [&] {
    // Seed, emitter and layer all have to start alike for two runs to match, so the emitter is new
    // and the layer is emptied at the end.
    engine::EngineRandom::ResetShared(99);
    auto* e = MakeEmitter();
    e->particlePrefabs = {Spark(), Spark(5)};
    e->minParticles = 1;
    e->maxParticles = 6;
    e->transform().localScale = Vector3(10, 10, 1);
    std::vector<float> out;
    e->OnParticlesEmitted.Subscribe([&](const std::vector<AsciiParticle*>& v) {
      // x lies between 0 and 10, so adding 100 x lifetime keeps the template readable in the same
      // number: 3000 to 3010 for the first, 500 to 510 for the second.
      for (AsciiParticle* p : v) out.push_back(p->transform().localPosition.x + 100.0f * p->lifetime);
    });
    for (int i = 0; i < 10; ++i) e->Emit();
    layer_->RecycleAllParticles();
    return out;
  };
  const auto first = run();
  EXPECT_EQ(first, run());
  // Ten emissions of the minimum would give 10 values, so more shows that the count varied.
  EXPECT_GT(first.size(), 10u);
}

}  // namespace
}  // namespace glyphrun
