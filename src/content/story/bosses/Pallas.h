// The crypt's skeleton boss. Its sword arm is a foe of its own: when the arm is destroyed it
// grows back at the boss after a delay, and scripts read the arm's state as the boss's.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class Pallas : public Enemy {
 public:
  // The id by which a created character is known as the boss's arm.
  static constexpr std::u16string_view SWORD_ARM_ID = u"skeleton_boss_sword_arm";

  // ---- Set on the template.
  bool regrowArm = true;
  int32_t armRespawnDelay = 90;
  // The arm's template path.
  std::string armTemplate;

  // ---- Live.
  // Tics until the arm grows back; 0: none growing.
  int32_t armRespawnRemaining = 0;
  engine::Handle<Character> swordArm;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;
  [[nodiscard]] int32_t GetStateTimeRepresentation() const override;

 private:
  void HandleCreated(Character* character);
  void HandleDied(Character* character);
  void GrowArm();

  engine::Subscription created_;
  engine::Subscription died_;
};

}  // namespace glyphrun
