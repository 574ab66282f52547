// The wild ride's parts, each report checked against the running event and its part.
#include "events/legacy/WildRideEventController.h"

#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "events/objectives/ObjectiveRules.h"

namespace glyphrun {

namespace {
// Advances the event through parts 0 to 4, one kind of deed for each. The base class delivers
// board quests and deaths, the constructor adds evasions, and the two Report methods are called
// from outside. Each entry point tests InPart first or early, so a deed done in another part is
// ignored.
constexpr double SCRIPT_WINDOW = 4.0;
}  // namespace

WildRideEventController::WildRideEventController() : PartedEventController(u"skeleton_arm", u"WR21") {
  evaded_ = Character::OnCharacterEvaded.SubscribeScoped(
      [this](Character* actor, Bullet* bullet) { HandleEvaded(actor, bullet); });
}

void WildRideEventController::HandleBoardQuestCompleted(std::u16string_view customQuestId) {
  // The quest matters only in part 0, so finishing it again later cannot set the part back to 1.
  if (InPart(0) && customQuestId == u"epic_wild_ride") SetPart(1);
}

void WildRideEventController::ReportPickPocketGained() {
  if (InPart(1)) ImproveReward();
}

void WildRideEventController::HandleEvaded(Character* actor, Bullet* bullet) {
  if (!actor || !bullet || actor != ObjectiveRules::TheHero() || !InPart(2)) return;
  const Character* owner = bullet->Owner.get();
  // The shooter is reached through a handle and may be null, in which case the evasion does not
  // count.
  if (!owner || !owner->HasTag(u"boss")) return;
  const StatModController* mods = actor->statModController.get();
  if (!mods) return;
  for (const StatModController::Stack& stack : mods->debuffs) {
    // Only the front modifier is read to identify a stack, and empty stacks are passed over.
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (first && first->id == u"pick_pocket") {
      ImproveReward();
      // Stops at the first match, so one evasion counts once.
      return;
    }
  }
}

// Returns a bit position, not a mask. Elements not listed share position 0 and so count once
// between them.
int32_t WildRideEventController::ElementBit(ItemData::Element element) {
  switch (element) {
    case ItemData::Element::Vigor:
      return 1;
    case ItemData::Element::AEther:
      return 2;
    case ItemData::Element::Fire:
      return 3;
    case ItemData::Element::Ice:
      return 4;
    default:
      return 0;
  }
}

void WildRideEventController::ReportRunestoneStolen(ItemData::Element element) {
  if (!InPart(3)) return;
  const int32_t mask = StoredProgress(u"custom_progress_mask", 0);
  const int32_t bit = 1 << ElementBit(element);
  // Each position counts once. Vigor stores 2; Fire then tests 1 << 3, which is 8, and stores 10;
  // a second Fire finds its bit set and stops here.
  if (mask & bit) return;
  StoreProgress(u"custom_progress_mask", mask | bit);
  ImproveReward();
}

void WildRideEventController::HandleDied(Character* actor, const Damage* damage) {
  if (!actor || !damage || !InPart(4)) return;
  if (!WithinScriptedWindow(SCRIPT_WINDOW)) return;
  const Bullet* bullet = damage->bullet.get();
  // Both tags must be on the same bullet; a death without a bullet does not count.
  if (bullet && bullet->HasTag(u"pick_pocket") && bullet->HasTag(u"activated_ability")) ImproveReward();
}

}  // namespace glyphrun
