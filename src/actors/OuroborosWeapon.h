// The ouroboros stone: a stone held like a weapon that heals the hero one hit point every
// period, the quest the state machine replays while the stone is owned, and whether the player
// ever tapped it (saved as the progress section "ouroboros").
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "actors/Weapon.h"
#include "engine/Event.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

class OuroborosWeapon : public Weapon {
 public:
  using Weapon::Weapon;

  static constexpr std::u16string_view ITEM_ID = u"ouroboros_stone";
  static constexpr float TIC_SECONDS = 0.03333333f;

  static inline std::shared_ptr<Data::Quest> questToReplay;
  static inline bool hasBeenTapped = false;
  // Boss scenes hold the healing while they talk; not saved.
  static inline bool healingBlocked = false;
  // Forces IsEnabled on without the stone (tests of the screens that read it).
  static inline bool enabled = false;

  float healingPeriod = 6.2831855f;
  float elapsedTime = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void UpdateEquippedColor();

  // True while the inventory holds the stone.
  [[nodiscard]] static bool IsEnabled();
  [[nodiscard]] static std::u16string Serialize();
  static void Parse(const std::optional<std::u16string>& sjson);
  static void ClearProgress();

 private:
  int32_t lastLevel_ = -1;
  engine::Subscription drawIdle_, drawLeftIdle_;
};

}  // namespace glyphrun
