// The seasonal currency drops, the banner's bonus line and the day's count.
#include "events/BaseSeasonalEventController.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "events/EventDrops.h"
#include "events/EventHooks.h"
#include "foundation/BannerData.h"
#include "foundation/ColorConstants.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/core/Format.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Pickup.h"
#include "shop/LimitedTimeBundlesController.h"

namespace glyphrun {

// Listens for deaths while the event is activated and turns some of them into currency pickups
// where the foe fell. The day's count links the parts: the drop odds and the banner line both
// compare it with the soft limit, and a roll that succeeds raises it. A death must settle the
// day's rollover before it reads the count, or yesterday's total would choose today's odds. The
// save hooks carry the count, its day and the shop flag between sessions, and a new controller
// starts on today's date.
BaseSeasonalEventController::BaseSeasonalEventController() : currencyDate(DateWrapper::Today()) {}

void BaseSeasonalEventController::Activated() {
  died_ = Character::OnCharacterDied.SubscribeScoped(
      [this](Character* c, DeathReason reason, const Damage* dmg) { HandleCharacterDied(c, reason, dmg); });
  banner_ = BannerData::OnPreSetup.SubscribeScoped([this](BannerData& banner) { HandleBannerPreSetup(banner); });
  if (!dropPrefabPath.empty()) Utils::PreloadAsyncPrefab(engine::Utf16ToUtf8(dropPrefabPath));
}

void BaseSeasonalEventController::Deactivated() {
  died_.Unsubscribe();
  banner_.Unsubscribe();
}

void BaseSeasonalEventController::HandleEventStartedByUser() {
  LimitedTimeBundlesController& bundles = LimitedTimeBundlesController::singleton();
  bundles.ResetEventBundles(shopQuestId);
  bundles.canUnlockNextSuperBundle = true;
}

void BaseSeasonalEventController::ResetCurrencyCountIfNeeded() {
  const engine::DateTime today = DateWrapper::Today();
  // Only a later day resets the count. If the clock is set back, today is the smaller date and the
  // count stays, so moving the clock back and forth within past days gains nothing.
  if (currencyDate < today) {
    currencyDate = today;
    currencyCount = 0;
  }
}

void BaseSeasonalEventController::HandleCharacterDied(Character* deadChar, DeathReason reason, const Damage* dmg) {
  const EventController* registry = EventController::instance();
  if (!registry || !registry->IsEventActiveAndStarted(GetEventId())) return;
  ResetCurrencyCountIfNeeded();
  // The count is compared before this drop is added, and the limit itself still gets the high
  // chance: with a limit of 2600, a count of 2600 rolls high and 2601 rolls low.
  const float chance = currencyCount <= currencySoftLimit ? chanceToDropCurrencyHigh : chanceToDropCurrencyLow;
  if (!CheckDropCondition(deadChar, reason, dmg, chance)) return;
  AddCurrencyCount(1);
  Level* level = ActorRun::TheLevel();
  Character* drop = EventDrops::Make(engine::Utf16ToUtf8(dropPrefabPath));
  if (!drop) {
    Utils::LogError(u"The seasonal drop of " + GetEventId() + u" could not be made from " + dropPrefabPath);
    return;
  }
  if (auto* pickup = dynamic_cast<Pickup*>(drop)) {
    // Only the first drop of the program's run may announce the item, to a player without it.
    pickup->showItemFoundDialog = showPickupDialog && !Inventory::HasItemById(itemId);
  }
  // Reached only when a drop was made, so a failed make above leaves the announcement for the next
  // one.
  showPickupDialog = false;
  if (!level) {
    // The drop already exists by now, so without a level to place it in it has to be destroyed
    // here.
    engine::World::Get().Destroy(&drop->gameObject());
    return;
  }
  EventDrops::Place(*drop, *level, deadChar->PositionX + dropXOffset, deadChar->PositionY, deadChar->PositionZ);
  EventHooks::Trace("event " + engine::Utf16ToUtf8(GetEventId()) + ": drop " + engine::Utf16ToUtf8(itemId) + " " +
                    std::to_string(currencyCount));
  if (shopFound) {
    if (QuestController* quests = QuestController::singleton()) quests->MakeAvailable(shopQuestId);
  }
}

bool BaseSeasonalEventController::CheckDropCondition(Character* deadChar, DeathReason reason, const Damage* dmg,
                                                     float chanceToDrop) {
  if (reason != DeathReason::DamageTaken && reason != DeathReason::Unmake) return false;
  // Foes without tags come from scenes, not from the location's encounters.
  if (!dynamic_cast<Enemy*>(deadChar) || deadChar->tags.empty()) return false;
  if (deadChar->HasTag(u"boss") || deadChar->HasTag(u"spawn")) return false;
  const Level* level = ActorRun::TheLevel();
  if (level && level->questData && level->questData->isCustomQuest) return false;
  // Both sides are percentages: a chance of 2.5 wins on a roll of 2.4 and loses on 2.5, and a
  // chance of 0 cannot win. The refusals above come first, so those deaths draw nothing from the
  // shared generator.
  if (!(chanceToDrop > engine::EngineRandom::Shared().Range(0.0f, 100.0f))) return false;
  // Asked only after a winning roll, so a subclass that refuses here lowers the effective drop
  // rate.
  return AdditionalDropCondition(deadChar, reason, dmg);
}

void BaseSeasonalEventController::HandleBannerPreSetup(BannerData& bannerData) {
  if (currencyCount >= currencySoftLimit) return;
  // A second message that is already set is kept.
  if (bannerData.message2 && !bannerData.message2->empty()) return;
  // A high chance of 6 and a low one of 0.5 give 12, shown as "12x Bonus" and the currency text.
  const double ratio = std::nearbyint(static_cast<double>(GetHighToLowDropRatio()));
  bannerData.message2 = Format(u"{0}x Bonus {1}", static_cast<int32_t>(ratio), currencyAscii);
  bannerData.message2Color = ColorConstants::orange;
}

bool BaseSeasonalEventController::EitherHand(bool (*test)(const Weapon&)) {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return false;
  if (const Weapon* left = hero->LeftHand(); left && test(*left)) return true;
  const Weapon* right = hero->RightHand();
  return right && test(*right);
}

void BaseSeasonalEventController::ParseMore(std::u16string_view sjson) {
  try {
    currencyCount = SlimJson::ParseInt(sjson, u"cc", 0);
    shopFound = SlimJson::ParseBool(sjson, u"sf", false);
    // A save without a day keeps the date the controller already has. The time of day is cut off
    // because the rollover compares whole days.
    if (SlimJson::HasKey(sjson, u"cd")) currencyDate = SlimJson::ParseDateTime(sjson, u"cd").Date();
  } catch (const std::exception&) {
    Utils::LogError(u"Unreadable seasonal currency of event " + GetEventId());
    // What was read before the failure stays: an unreadable day still leaves shopFound as saved,
    // and only the count is dropped.
    currencyCount = 0;
  }
}

void BaseSeasonalEventController::SerializeMore() {
  // Zero and false are left out because ParseMore falls back to the same values when the keys are
  // absent.
  if (currencyCount != 0) SlimJson::AddProperty(u"cc", currencyCount);
  if (shopFound) SlimJson::AddProperty(u"sf", true);
  SlimJson::AddProperty(u"cd", currencyDate);
}

}  // namespace glyphrun
