// The controller of the "BFG_reheat" event: its id, its daily cap and its table of 25 objectives about the
// blade of god.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "events/BaseEventController2.h"
#include "foundation/records/CustomQuest.h"

namespace glyphrun {

class BladeOfGodReheatController : public BaseEventController2,
                                   public BaseEventController2::Singleton<BladeOfGodReheatController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"BFG_reheat"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;

  // The event ends with the epilogue quest "epic_titanic_accord_event_end", created once per run.
  [[nodiscard]] bool HasEpilogue() const override { return true; }
  // Ready while the board builds the epilogue quest and after: a build that ends before the event
  // row first asks must not leave the row waiting. A missing definition is ready too (nothing to wait for).
  [[nodiscard]] bool IsEpilogueReady() const override;
  void ShowEpilogue() override;

  std::shared_ptr<const Data::CustomQuest> epilogueQuestDef;

 private:
  bool epilogueShown_ = false;
  bool epilogueCreated_ = false;
};

}  // namespace glyphrun
