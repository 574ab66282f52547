// Weapon sounds. The cast delay is interpolated between the two configured casts and kept
// within the cast itself (t / 30 seconds); outside [min, max] it is extrapolated.
#include "actors/WeaponStateSfx.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/audio/SfxController.h"

namespace glyphrun {

void WeaponStateSfx::ReadFields(const engine::TemplateFields& fields) {
  castSfx = fields.String("castSfx");
  maxCastTics = fields.Int("maxCastTics", 0);
  minCastTics = fields.Int("minCastTics", 0);
  delayForMaxCastTics = fields.Float("delayForMaxCastTics", 0);
  delayForMinCastTics = fields.Float("delayForMinCastTics", 0);
  perfSfx = fields.String("perfSfx");
  perfDelay = fields.Float("perfDelay", 0);
  // Cleared first, so reading again does not double the list. The template's order is kept,
  // because ChooseSfx takes the first match.
  alternativeSfx.clear();
  for (const engine::TemplateFields& a : fields.Records("alternativeSfx")) {
    AlternativeSfx alt;
    alt.sfxId = a.String("sfxId");
    alt.elementType = ItemData::ParseElement(a.String("elementType"));
    alt.minDistance = a.Int("minDistance", 0);
    alt.maxDistance = a.Int("maxDistance", 999);
    alternativeSfx.push_back(std::move(alt));
  }
}

void WeaponStateSfx::OnDestroy() {
  // The subscribed callback holds this component's address, so it must not outlive it.
  Unsubscribe();
}

void WeaponStateSfx::SetWeapon(Weapon* weapon) {
  // Has to come before myWeapon changes, since Unsubscribe reaches the old weapon through that
  // handle. A null weapon then leaves the component following nothing.
  Unsubscribe();
  myWeapon = engine::Handle<Weapon>(weapon);
  if (!myWeapon) return;
  subscription_ = myWeapon->OnStateChange.Subscribe(
      this,
      [this](Weapon& w, Weapon::State now, Weapon::State before) { HandleStateChange(w, now, before); });
}

void WeaponStateSfx::Unsubscribe() {
  if (myWeapon && subscription_) myWeapon->OnStateChange.Unsubscribe(subscription_);
  subscription_ = {};
}

float WeaponStateSfx::CastDelay(int32_t t) const {
  // Equal bounds would divide by zero below, so they act as a threshold: longer casts take the
  // maximum's delay, the others the minimum's.
  if (maxCastTics == minCastTics) return t > maxCastTics ? delayForMaxCastTics : delayForMinCastTics;
  if (t < 1 || minCastTics >= maxCastTics) return 0;
  // Tic counts are small; the differences are taken in 64 bits so no count can overflow.
  const float span = static_cast<float>(static_cast<int64_t>(maxCastTics) - minCastTics);
  const float along = static_cast<float>(static_cast<int64_t>(t) - minCastTics);
  const float delay = delayForMinCastTics + along / span * (delayForMaxCastTics - delayForMinCastTics);
  return std::min(delay, static_cast<float>(t) / 30.0f);
}

std::u16string WeaponStateSfx::ChooseSfx(const Weapon& weapon, const std::u16string& sfxId) const {
  const int32_t distance = weapon.distanceToTargetX;
  // Both ends of the range count, and the first match wins, so narrower entries belong before
  // wider ones.
  for (const AlternativeSfx& a : alternativeSfx) {
    if (a.elementType == weapon.element && distance >= a.minDistance && distance <= a.maxDistance)
      return a.sfxId;
  }
  return sfxId;
}

void WeaponStateSfx::HandleStateChange(Weapon& weapon, Weapon::State newState,
                                       Weapon::State /*previousState*/) {
  if (!enabled()) return;
  std::u16string id;
  float delay = 0;
  if (newState == Weapon::State::Performing) {
    // Without a perform sound the alternatives are not asked. An empty cast sound goes on, and an
    // alternative may still supply the id.
    if (perfSfx.empty()) return;
    id = perfSfx;
    delay = perfDelay;
  } else if (newState == Weapon::State::Casting) {
    id = castSfx;
    delay = CastDelay(weapon.GetCastTics());
  } else {
    return;
  }
  id = ChooseSfx(weapon, id);
  SfxController* controller = SfxController::singleton();
  if (!id.empty() && controller) (void)controller->Play(id, true, delay);
}

}  // namespace glyphrun
