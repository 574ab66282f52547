// The in-run status row along the grid's bottom: the hero's hit points, armour and modifiers at
// the left, the current foe's at the right; and the enable mask of eight in-run display parts
// that every in-run overlay consults, which scripts, scenes and screens switch.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/StatModController.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class Enemy;
struct Damage;
namespace Data {
struct Quest;
}

class Hud : public AsciiObject {
 public:
  // One bit each.
  enum class Flag : uint32_t {
    PAUSE = 1,
    PLAYER = 2,
    FOE = 4,
    ABILITIES = 8,
    RESOURCES = 16,
    BANNER = 32,
    UTIL_BELT = 64,
    TOASTS = 128,
  };
  // Shared by every caller; all sixteen low bits, not only the eight flags.
  static inline uint32_t enabledFlags = 0xFFFF;

  static void Enable(uint32_t flag) { enabledFlags |= flag; }
  static void Disable(uint32_t flag) { enabledFlags &= ~flag; }
  // Any bit of a combined flag counts.
  [[nodiscard]] static bool IsEnabled(uint32_t flag) { return (enabledFlags & flag) != 0; }
  static void Enable(Flag flag) { Enable(static_cast<uint32_t>(flag)); }
  static void Disable(Flag flag) { Disable(static_cast<uint32_t>(flag)); }
  [[nodiscard]] static bool IsEnabled(Flag flag) { return IsEnabled(static_cast<uint32_t>(flag)); }
  static void EnableAll() { enabledFlags = 0xFFFF; }
  static void DisableAll() { enabledFlags = 0; }

  using Stacks = std::vector<std::reference_wrapper<StatModController::Stack>>;

  bool ABBREVIATE_DEBUFFS = true;
  float showEnemyNameDuration = 1.5f;
  // Display time left for the foe half; 0 when none shows.
  float enemyShownElapsedTime = 0;
  AsciiString heroHitpoints;
  AsciiString enemyHitpoints;
  AsciiString heroArmor;
  AsciiString enemyArmor;
  // Borrowed each frame from the hero's modifier controller.
  const Stacks* heroDebuffs = nullptr;
  engine::Handle<Enemy> currentEnemy;
  std::optional<std::u16string> currentEnemyName;
  int32_t hitPointsBlinking = 0;
  int32_t armorBlinking = 0;
  AsciiString workString;
  int32_t lastHeroHitpoints = -1;
  int32_t lastHeroMaxHitpoints = -1;
  float lastHeroArmor = -1;
  float lastEnemyArmor = -1;

  // Where the run stands; the state machine's by default, set by tests that run the row alone.
  struct Context {
    Character* hero = nullptr;
    const Data::Quest* quest = nullptr;
    int32_t state = 0;
  };
  std::function<Context()> contextOverride;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void UpdateEnemyHitpoints();
  // Above 0: rounded up to one decimal; else 0.
  [[nodiscard]] static float ComputeArmorDisplayValue(float armorValue);
  [[nodiscard]] int32_t GetDistanceAhead(const Enemy& enemy) const;
  [[nodiscard]] bool IsEnemyAhead(const Enemy* enemy) const;
  // Draws the stacks from x (rightwards when drawDirection is above 0) and returns where it ended.
  int DrawDebuffs(AsciiRenderProcedural& r, int x, int y, int drawDirection, const Stacks& stacks);

  void HandleOnCharacterDied(Character* character);
  void HandleOnCharacterTookDamage(Character* character, const Damage& damage);
  void HandleEnemyEngaged(Enemy* enemy);

 private:
  [[nodiscard]] Context CurrentContext() const;
  void CommonHandleEnemy(Enemy* enemy);
  void ForgetEnemy();
  void SetArmorText(AsciiString& text, float value, bool rightAligned);

  engine::Subscription diedSub_, damageSub_, engagedSub_;
};

}  // namespace glyphrun
