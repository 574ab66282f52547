// The dark caustic caves of the "bolesh_2x" event: a run there without a torch in hand starts
// with three darkness debuffs on the hero, the caves are drawn dimmed around a flickering ring
// of torchlight, torches drop from the temple's humanoids, and the spider boss burns one up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class DebuffStatMod;
class Level;
class Weapon;
struct Damage;
namespace Data {
struct Quest;
}

class BoleshTorch {
 public:
  using DeathReason = Character::DeathReason;

  static constexpr float CHANCE_TO_DROP_TORCH_HIGH = 75;
  static constexpr float CHANCE_TO_DROP_TORCH_LOW = 13;
  static constexpr const char* TORCH_DROP_PATH = "Weapons/Torch/torch_drop";
  static constexpr const char* DARKNESS_PATHS[] = {"Weapons/StatModifiers/debuff_darkness_move_speed",
                                                   "Weapons/StatModifiers/debuff_darkness_range",
                                                   "Weapons/StatModifiers/debuff_darkness_accuracy"};

  bool isTorchRun = false;
  // A torch has dropped since the program started.
  bool pickedUp = false;
  std::u16string itemId = u"torch_lv1";
  std::u16string foeId = u"spider_boss";
  bool isCaves = false;
  std::vector<engine::Handle<DebuffStatMod>> darknessDebuffs;

  BoleshTorch() { darknessDebuffs.reserve(5); }

  void Activated();
  // Also lifts the darkness it put on the hero: the run's end would have, and it no longer listens.
  void Deactivated();

  [[nodiscard]] bool HasTorch() const;
  void AddDarkness();
  void RemoveDarkness();

  void HandleQuestStarted(const std::shared_ptr<Data::Quest>& quest);
  void HandleEndQuest();
  void HandleWeaponEquipped(Character* c, Weapon* w);
  void HandleWeaponUnequipped(Character* c, Weapon* w);
  void HandleCharacterDied(Character* deadChar, DeathReason reason, const Damage* dmg);
  // Dims every cell of the caves after the level's draw, lit around a hero holding a torch.
  void HandlePostLevelDraw(Level* level, AsciiRenderProcedural& r) const;

  // The light of one frame: the hero's torch at (cx, cy) with radius R, or none (lit false).
  static void ApplyLighting(AsciiRenderProcedural& r, bool lit, int cx, int cy, float radius);

 private:
  void _Add(const char* debuffPath);
  [[nodiscard]] bool IsTorchInHeroHands(const Character* c, const Weapon* w) const;

  engine::ScopedSubscription died_;
  engine::ScopedSubscription postDraw_;
  engine::ScopedSubscription questStarted_;
  engine::ScopedSubscription endQuest_;
  engine::ScopedSubscription equipped_;
  engine::ScopedSubscription unequipped_;
};

}  // namespace glyphrun
