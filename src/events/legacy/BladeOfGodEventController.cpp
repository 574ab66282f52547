// The blade event's parts, each report checked against the running event and its part.
#include "events/legacy/BladeOfGodEventController.h"

#include "abilities/BladeOfGodActivationState.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Weapon.h"

namespace glyphrun {

namespace {
// Feeds four kinds of report into the shared improvement, each handler first checking part() so
// that a report counts only in its own part. The epic quest opens part 1, spider bosses fill it,
// smites gained fill part 3, and smite damage fills parts 4 and 5. Reaching a target moves bonus
// and part together through StepBonus: ten bosses take bonus 1 to 4 and part 1 to 2.
constexpr double SCRIPT_WINDOW = 4.0;
}  // namespace

BladeOfGodEventController::BladeOfGodEventController() : PartedEventController(u"blade", u"TT21") {
  // The subscriptions are kept in members because the lambdas capture this and must not outlive
  // the controller.
  smites_ = BladeOfGodActivationState::OnSmiteGained.SubscribeScoped(
      [this](int32_t count) { HandleSmitesGained(count); });
  smiteDamage_ = BladeOfGodActivationState::OnSmiteDamage.SubscribeScoped(
      [this](int32_t, const Damage& damage, int32_t hitpointsBefore, Character*) {
        HandleSmiteDamage(damage, hitpointsBefore);
      });
}

void BladeOfGodEventController::HandleBoardQuestCompleted(std::u16string_view customQuestId) {
  // Only part 0 can be opened, so completing the quest again later does not set the event back.
  if (IsRunning() && part() == 0 && customQuestId == u"epic_titanic_accord") SetPart(1);
}

void BladeOfGodEventController::HandleDied(Character* actor, const Damage* damage) {
  // The id is matched by its prefix, so variants of the spider boss count too.
  if (!actor || !damage || !IsRunning() || part() != 1 || !actor->id.starts_with(u"spider_boss")) return;
  const Bullet* bullet = damage->bullet.get();
  const Weapon* weapon = bullet ? bullet->weapon() : nullptr;
  // The kill has to come from a bullet whose weapon is the blade; damage without a bullet earns
  // nothing.
  if (weapon && weapon->id == u"blade_of_god") ImproveReward();
}

void BladeOfGodEventController::HandleSmitesGained(int32_t count) {
  // Counted whether or not the event runs, as the smite news is the only check it makes.
  if (part() != 3 || count <= 0) return;
  if (WithinScriptedWindow(SCRIPT_WINDOW)) ImproveReward(count, false);
}

void BladeOfGodEventController::HandleSmiteDamage(const Damage& damage, int32_t hitpointsBefore) {
  const int32_t now = part();
  if (!IsRunning() || (now != 4 && now != 5) || hitpointsBefore <= 0) return;
  // Overkill is left out: a hit of 50 that ends at -20 hitpoints counts 30.
  const int32_t dealt = damage.endHitpoints < 0 ? damage.amount + damage.endHitpoints : damage.amount;
  if (dealt > 0) ImproveReward(dealt, false);
}

}  // namespace glyphrun
