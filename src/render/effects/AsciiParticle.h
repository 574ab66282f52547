// One moving character cell: lives a fixed number of tics, moves with velocity,
// acceleration, drag and a bouncing floor, fades along its colours and draws one glyph
// chosen from its motion and its place in the cell. Instances are pooled per template.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class AsciiRenderProcedural;
class SpriteEmitter;

class AsciiParticle : public engine::Component {
 public:
  // Cells per tic: x to the right, y down the rows; z is carried but never drawn.
  engine::Vector3 velocity;
  engine::Vector3 acceleration;
  // Per-tic factor on the velocity; only x and y are applied.
  engine::Vector3 drag{1, 1, 1};
  float groundY = 26;
  // The floor lies groundY below the row of the particle's first tic.
  bool groundRelativeToStartY = false;
  // Kept at each bounce; used clamped to [0, 1].
  float bounce = 1;
  std::vector<engine::Color> colorProgression;
  int lifetime = 30;
  // Speed from which a streak is drawn instead of a dot.
  float lineDrawThreshold = 1;
  // Merge with the dot-like glyph already in the cell.
  bool combineOverlaps = true;
  float cameraMoveScale = 1;

  // Set while a sprite emitter draws this particle in place of the layer.
  bool skipGlobalDraw = false;
  engine::Handle<SpriteEmitter> inlineDrawOwner;
  // Raised after each reset; the randomizers listen.
  engine::Event<AsciiParticle*> OnReset;
  float startY = 0;

  // A live, reset particle of the template, from the pool when one is idle there. Null when
  // the template is null or carries no particle (logged).
  static AsciiParticle* InstantiateFromPrefab(const engine::Template* prefab);
  static void RecycleParticle(AsciiParticle* particle);
  // Destroys every pooled particle and empties the pool.
  static void DestroyAll();
  // Destroys the pooled particles whose last reset lies at least this long ago.
  static void DestroyOld(float ageInSeconds);
  // Idle particles of a template (tests, statistics).
  [[nodiscard]] static size_t PooledCount(const engine::Template* prefab);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  virtual void ResetParticle();
  virtual void UpdateTic();
  [[nodiscard]] virtual engine::Color ComputeColor(const AsciiRenderProcedural& renderer) const;
  // Positions are grid coordinates, so the offsets are not used.
  virtual void Draw(AsciiRenderProcedural& renderer, int offsetX, int offsetY);

  // Ends the particle now; the layer recycles it at its next tic.
  void End() { elapsedTics_ = lifetime; }
  [[nodiscard]] bool isDead() const { return elapsedTics_ >= lifetime; }
  [[nodiscard]] int elapsedTics() const { return elapsedTics_; }
  [[nodiscard]] const engine::DateTime& timestamp() const { return timestamp_; }
  [[nodiscard]] const engine::Template* prefab() const { return prefab_; }

 private:
  // What a reset restores: the values the template gave this instance.
  struct TemplateValues {
    engine::Vector3 position;
    engine::Vector3 velocity;
    engine::Vector3 acceleration;
    engine::Vector3 drag{1, 1, 1};
    float groundY = 26;
    float bounce = 1;
    std::vector<engine::Color> colorProgression;
    int lifetime = 30;
    float lineDrawThreshold = 1;
  };
  void TakeTemplateValues();

  TemplateValues template_;
  bool templateTaken_ = false;
  const engine::Template* prefab_ = nullptr;
  int elapsedTics_ = 0;
  engine::DateTime timestamp_;
  bool firstUpdate_ = true;
};

using ParticleHandle = engine::Handle<AsciiParticle>;

}  // namespace glyphrun
