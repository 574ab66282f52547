// The controller of the "bolesh_2x" event: its id, its daily cap and its table of 30 objectives about the
// spider boss of the caustic caves.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"
#include "events/controllers/BoleshTorch.h"

namespace glyphrun {

class Bolesh2xEventController : public BaseEventController2,
                                public BaseEventController2::Singleton<Bolesh2xEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"bolesh_2x"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
  // While the event runs, the caves are dark and the temple's humanoids drop torches.
  void Activated() override { torch.Activated(); }
  void Deactivated() override { torch.Deactivated(); }

  BoleshTorch torch;
};

}  // namespace glyphrun
