// The harvest step of a bullet: reach is the weapon's base range plus half the bullet's width,
// forward only, one row either way; each resource yields its hit points, at most one attack's worth.
#include "actors/HarvestBullet.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/HarvestableResource.h"
#include "actors/Weapon.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/ResourceTexts.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "items/InventoryResources.h"
#include "render/audio/SfxController.h"

namespace glyphrun {

void HarvestBullet::ReadFields(const engine::TemplateFields& fields) {
  if (auto raw = fields.Raw("resourceType"))
    resourceType = TryEnumFromName<Data::Resource>(*raw).value_or(resourceType);
  resourcesPerAttack = fields.Int("resourcesPerAttack", resourcesPerAttack);
}

void HarvestBullet::Awake() {
  myBullet = engine::Handle<Bullet>(GetComponent<Bullet>());
  if (Bullet* bullet = myBullet.get())
    tic_ = bullet->OnUpdateTic.Subscribe(this, [this](Character* c) { HarvestStep(c); });
}

void HarvestBullet::OnDestroy() {
  if (Bullet* bullet = myBullet.get()) bullet->OnUpdateTic.Unsubscribe(tic_);
  tic_ = {};
}

bool HarvestBullet::Ignored(const HarvestableResource* resource) const {
  return std::any_of(targetsToIgnore.begin(), targetsToIgnore.end(),
                     [resource](const engine::Handle<HarvestableResource>& h) { return h.get() == resource; });
}

void HarvestBullet::HarvestStep(Character* /*bulletAsCharacter*/) {
  Bullet* bullet = myBullet.get();
  if (!bullet || !bullet->Alive()) return;
  Weapon* weapon = bullet->weapon();
  if (!weapon) {
    Utils::LogError("Bullet " + bullet->name() + " does not have a weapon.");
    return;
  }
  Character* owner = bullet->Owner.get();
  if (!owner) {
    Utils::LogError("Harvest bullet must have an owner.");
    return;
  }
  Level* level = ActorRun::TheLevel();
  if (!level) return;
  const int64_t reach = static_cast<int64_t>(weapon->baseRange) + bullet->collisionWidth / 2;
  // A snapshot: a harvest hit may kill a resource, which leaves the level's list at once, and
  // the rest of the scan must still meet every resource in reach.
  const std::vector<engine::Handle<HarvestableResource>> resources = level->harvestableResources;
  for (const engine::Handle<HarvestableResource>& handle : resources) {
    HarvestableResource* resource = handle.get();
    Character* body = resource ? resource->character.get() : nullptr;
    if (!body || !body->Alive() || resource->resourceType != resourceType || Ignored(resource)) continue;
    const int64_t dx = static_cast<int64_t>(body->PositionX) - owner->PositionX;
    const int64_t dz = static_cast<int64_t>(body->PositionZ) - owner->PositionZ;
    if (dx < 0 || dx > reach || dz < -1 || dz > 1) continue;
    targetsToIgnore.emplace_back(resource);
    const int32_t yield = std::clamp(body->Hitpoints(), 1, std::max(1, resourcesPerAttack));
    InventoryResources::singleton().AddResourceOfType(resourceType, yield);
    owner->ShowFloatingText(ResourceTexts::GetResourceCostFormatted(resourceType, yield), 0);
    Damage damage;
    damage.amount = resourcesPerAttack;
    damage.Owner = bullet->Owner;
    body->InflictDamage(damage);
    if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(bullet->impactSfx);
    if (bullet->dieOnImpact && bullet->Alive()) bullet->Die(Character::DeathReason::ProjectileImpacted, nullptr);
  }
}

}  // namespace glyphrun
