// A collectable actor of a run: a few units of a resource, or an item, that the hero collects;
// it dies in the same step, so it is collected at most once.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Character.h"
#include "engine/Event.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

class Hero;
class Item;

class Pickup : public Character {
 public:
  Data::Resource resourceType = Data::Resource::None;
  int32_t resourceAmount = 1;
  // Empty: a resource pickup.
  std::u16string grantItemId;
  int32_t grantAmount = 1;
  int32_t grantLevel = 1;
  ItemData::Element grantItemElement = ItemData::Element::Stone;
  std::u16string sfxOnPickup;
  // A granted item is announced in the item-found pop-up; otherwise by floating text.
  bool showItemFoundDialog = true;

  // (pickup, item) when a pickup grants an item.
  static inline engine::Event<Pickup*, Item*> OnPickupItem;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  [[nodiscard]] ItemData::Element GetElement() const override { return grantItemElement; }

  // The hero takes it.
  virtual void ExecutePickUp(Hero& whoIsPickingUp);
  void FirePickupEvent(Item* item);

 protected:
  void PlayPickupSound() const;
};

}  // namespace glyphrun
