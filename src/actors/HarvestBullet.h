// On the bullets of a harvesting weapon: while the bullet lives, each tic it harvests every
// matching resource within the weapon's reach ahead of its owner, each once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/TemplateFields.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

class Bullet;
class Character;
class HarvestableResource;

class HarvestBullet : public engine::Component {
 public:
  Data::Resource resourceType = Data::Resource::None;
  // The most one hit yields, and the damage it deals.
  int32_t resourcesPerAttack = 1;
  engine::Handle<Bullet> myBullet;
  std::vector<engine::Handle<HarvestableResource>> targetsToIgnore;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void HarvestStep(Character* bulletAsCharacter);

 private:
  [[nodiscard]] bool Ignored(const HarvestableResource* resource) const;
  engine::Subscription tic_;
};

}  // namespace glyphrun
