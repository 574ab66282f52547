// The cast and hit sounds of a weapon: on the weapon's change to casting or performing it
// plays a sound, the cast sound delayed by the cast's length, with element and distance
// variants replacing the id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "items/ItemData.h"

namespace glyphrun {

class WeaponStateSfx : public engine::Component {
 public:
  struct AlternativeSfx {
    std::u16string sfxId;
    ItemData::Element elementType = ItemData::Element::Stone;
    int32_t minDistance = 0;
    int32_t maxDistance = 999;
  };

  std::u16string castSfx;
  int32_t maxCastTics = 0;
  int32_t minCastTics = 0;
  float delayForMaxCastTics = 0;
  float delayForMinCastTics = 0;
  std::u16string perfSfx;
  float perfDelay = 0;
  std::vector<AlternativeSfx> alternativeSfx;
  // The weapon whose state changes it follows; its holder hands it over.
  engine::Handle<Weapon> myWeapon;

  void ReadFields(const engine::TemplateFields& fields) override;
  void OnDestroy() override;

  // Follows this weapon's state changes from now on (and no longer the old one's).
  void SetWeapon(Weapon* weapon);
  // The cast sound's delay for a cast of that many tics.
  [[nodiscard]] float CastDelay(int32_t castTics) const;
  // The id to play for the weapon: the first alternative matching its element and distance.
  [[nodiscard]] std::u16string ChooseSfx(const Weapon& weapon, const std::u16string& sfxId) const;
  void HandleStateChange(Weapon& weapon, Weapon::State newState, Weapon::State previousState);

 private:
  void Unsubscribe();
  engine::Subscription subscription_;
};

}  // namespace glyphrun
