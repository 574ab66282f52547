// Puts other characters into the level once, at one moment of its owner's life (added, died,
// cleaned up, half hit points, woke up), after an optional delay: fixed templates, templates
// by path and a few drawn at random, at a mirrored offset with a random spread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"
#include "render/sprites/IntPosition.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class Enemy;

class CharacterBurstSpawner : public engine::Component {
 public:
  enum class LifecycleEvent : int32_t { Added = 0, Died = 1, CleanedUp = 2, HitpointsHalf = 3, WokeUp = 4 };

  std::u16string requiresFlag;
  std::u16string blockedByFlag;
  std::u16string requiresItem;
  std::u16string blockedByItem;
  LifecycleEvent lifecycleEvent = LifecycleEvent::Died;
  // Reasons that cancel a Died burst.
  std::optional<std::vector<Character::DeathReason>> exceptDeathReasons;
  // Tics after the event; counts down in place.
  int32_t ticDelay = 0;
  IntPosition positionOffset;
  // Templates get (0, 0, 0); a spawner added at run time has none and draws nothing.
  std::optional<IntPosition> randomSpread;
  // Above 0: a spawned decoration drifts travelX columns a tic for this many tics (and one).
  int32_t travelTics = 0;
  float travelX = 0;
  // Spawned every time, in order; then the paths, then the random ones.
  std::vector<const engine::Template*> fixedSpawns;
  std::vector<std::string> fixedSpawnPaths;
  int32_t randomCount = 0;
  std::vector<const engine::Template*> randomSpawns;

  bool spawnPending = false;
  bool hasSpawned = false;
  int32_t lastHitpoints = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // The burst now, unless it has happened.
  void TryToSpawn();
  [[nodiscard]] Character* owner() const { return owner_.get(); }

 protected:
  // The burst itself (gates, then every spawn).
  virtual void DoSpawn();
  // Attaches the drift to a spawned decoration.
  void AddTravel(Character& spawn) const { AddTravel(spawn, travelTics, travelX); }
  // A decoration drifts `x` columns a tic for `tics` tics (and one); other actors stay put.
  static void AddTravel(Character& spawn, int32_t tics, float x);

 private:
  void Trigger();
  void HandleTic();
  void SpawnOne(const engine::Template* prefab);

  engine::Handle<Character> owner_;
  engine::Handle<Enemy> enemy_;
  bool sawWakingUp_ = false;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::CharacterBurstSpawner::LifecycleEvent> {
  using E = glyphrun::CharacterBurstSpawner::LifecycleEvent;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Added, u"Added"},
                                                                  {E::Died, u"Died"},
                                                                  {E::CleanedUp, u"CleanedUp"},
                                                                  {E::HitpointsHalf, u"HitpointsHalf"},
                                                                  {E::WokeUp, u"WokeUp"}};
};
