// The controller of the "summer" event: warm stones from foes and from the plateau's boulder,
// each one spent on a thrown stone of the hero's for a critical hit, and its 28 objectives.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "events/BaseSeasonalEventController.h"

namespace glyphrun {

class SummerEventController : public BaseSeasonalEventController,
                              public BaseEventController2::Singleton<SummerEventController> {
 public:
  static constexpr int32_t WARM_STONE_DAMAGE = 340;

  [[nodiscard]] std::u16string GetEventId() const override { return u"summer"; }
  void InitObjectives() override;
  void Activated() override;
  void Deactivated() override;
  [[nodiscard]] bool CheckDropCondition(Character* deadChar, DeathReason reason, const Damage* dmg,
                                        float chanceToDrop) override;
  void HandleGoingToTakeDamage(Character* target, Damage& damage);

 protected:
  void ConstructorBody() override;

 private:
  engine::ScopedSubscription goingToTakeDamage_;
};

}  // namespace glyphrun
