// The parted lost-item events' watching from creation.
#include "events/legacy/PartedEventController.h"

#include "abilities/IAbilityActivationProvider.h"
#include "actors/Character.h"
#include "content/quests/CustomQuestsController.h"
#include "events/legacy/LostItemRewards.h"
#include "events/objectives/ObjectiveNews.h"
#include "foundation/records/CustomQuestInstance.h"
#include "items/TreasureItem.h"

namespace glyphrun {

// Sets up three subscriptions that last as long as the object, whatever part is running. Completed
// board quests and deaths go straight to the derived class's handlers, which must check the part
// themselves. A runeweave activation only stores its time, which WithinScriptedWindow later
// compares with the present.
PartedEventController::PartedEventController(std::u16string scriptedAbilityId,
                                             std::u16string_view rewardSignature)
    : rewardSignature_(rewardSignature) {
  // The quest board must exist before the event is created, since it is looked up only here.
  if (CustomQuestsController* board = CustomQuestsController::singleton()) {
    board_ =
        board->OnQuestCompleted.SubscribeScoped([this](const CustomQuestsController::InstancePtr& quest) {
          // Quests without a custom id are skipped, as the handler needs one to compare.
          if (quest && quest->customQuestId) HandleBoardQuestCompleted(*quest->customQuestId);
        });
  }
  activated_ = ObjectiveNews::OnAbilityActivated.SubscribeScoped(
      [this, id = std::move(scriptedAbilityId)](IAbilityActivationProvider* provider,
                                                SuperAbilityActivationState*, bool withRuneweave) {
        if (provider && withRuneweave && provider->HasId(id)) {
          realtimeAbilityActivatedWithRuneweave = static_cast<float>(Realtime());
        }
      });
  died_ = Character::OnCharacterDied.SubscribeScoped(
      [this](Character* actor, Character::DeathReason, const Damage* damage) { HandleDied(actor, damage); });
}

void PartedEventController::ProcessReward() {
  TreasureItem* chest = LostItemRewards::SignedShinyChest(u"treasure_4", rewardSignature_, rarityBonus(), 1);
  if (!chest) return;
  // Added to the shiny items already in the chest, not in place of them.
  chest->itemsInTreasure->push_back(LostItemRewards::Record(u"ki_crystal", 1, 5));
  AddAndAnnounce(chest);
}

}  // namespace glyphrun
