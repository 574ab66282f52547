// The controller of the "wand_abilities" event: its id, its daily cap of 14 and its table, the
// ability events' shared layout over the five hidden-element wands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "events/BaseEventController2.h"
#include "events/controllers/AbilityBossDrops.h"

namespace glyphrun {

class WandAbilitiesEventController : public BaseEventController2,
                                     public BaseEventController2::Singleton<WandAbilitiesEventController> {
 public:
  WandAbilitiesEventController();
  [[nodiscard]] std::u16string GetEventId() const override { return u"wand_abilities"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 14; }
  void InitObjectives() override;
  void Activated() override { drops.Activated(); }
  void Deactivated() override { drops.Deactivated(); }
  void ClearProgress() override;
  void ParseMore(std::u16string_view sjson) override { drops.ParseMore(sjson); }
  void SerializeMore() override { drops.SerializeMore(); }

  // The first boss of each run drops a wand or a rune.
  AbilityBossDrops drops;
};

}  // namespace glyphrun
