// The star stone's pull: pickups within reach ahead are drawn in, accelerating towards the
// holder in column and depth, and collected once they touch it.
#include "actors/StarStoneWeapon.h"

#include <algorithm>
#include <cstddef>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Hero.h"
#include "actors/StoneWeapons.h"
#include "engine/TemplateFields.h"
#include "game/level/Level.h"
#include "items/Pickup.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

// Takes pickups into a list of moving records and steers each one towards the holder tic by tic.
// UpdateTic looks for new pickups only when the holder's column has changed, but moves the known
// ones every time. Each record lives in activePickups, which drives the motion, and as a copy in
// activePickupsDict, which keeps a pickup from being taken in twice, so both must change together.
// Unequipping, clean-up and collection all remove records from the two.
void StarStoneWeapon::ReadFields(const engine::TemplateFields& fields) {
  Weapon::ReadFields(fields);
  suckDistance = fields.Int("suckDistance", suckDistance);
  acceleration = fields.Float("acceleration", acceleration);
  velocityZ = fields.Float("velocityZ", velocityZ);
}

void StarStoneWeapon::Awake() {
  Weapon::Awake();
  unequipped_ = Character::OnCharacterUnequippedWeapon.Subscribe(this, [this](Character*, Weapon* weapon) {
    if (weapon != this) return;
    activePickups.clear();
    activePickupsDict.clear();
  });
  cleanedUp_ = Character::OnCharacterCleanedUp.Subscribe(this, [this](Character* c) {
    if (const auto* pickup = dynamic_cast<const Pickup*>(c)) Forget(pickup);
  });
  auto recolour = [this](AsciiSprite&, AsciiRenderProcedural&, int, int) { UpdateEquippedColor(); };
  // Recolouring hangs on the drawing of the idle sprites, so the colour is brought up to date
  // whenever one of them is drawn.
  if (AsciiSprite* s = idleSprite.get()) drawIdle_ = s->OnDraw.Subscribe(this, recolour);
  if (AsciiSprite* s = leftHandIdleSprite.get()) drawLeftIdle_ = s->OnDraw.Subscribe(this, recolour);
}

void StarStoneWeapon::OnDestroy() {
  Character::OnCharacterUnequippedWeapon.Unsubscribe(unequipped_);
  Character::OnCharacterCleanedUp.Unsubscribe(cleanedUp_);
  // A sprite may be gone before the weapon, so its subscription is dropped only while the sprite
  // still exists.
  if (AsciiSprite* s = idleSprite.get()) s->OnDraw.Unsubscribe(drawIdle_);
  if (AsciiSprite* s = leftHandIdleSprite.get()) s->OnDraw.Unsubscribe(drawLeftIdle_);
  unequipped_ = cleanedUp_ = drawIdle_ = drawLeftIdle_ = {};
  Weapon::OnDestroy();
}

void StarStoneWeapon::Forget(const Pickup* pickup) {
  activePickupsDict.erase(pickup);
  // With a null pickup this removes every record whose handle is dead.
  std::erase_if(activePickups, [pickup](const PickupStruct& p) { return p.pickup.get() == pickup; });
}

void StarStoneWeapon::UpdateTic() {
  Weapon::UpdateTic();
  const Character* holder = owner();
  if (holder && holder->PositionX != lastHeroX) {
    lastHeroX = holder->PositionX;
    CheckForPickups();
  }
  UpdateActivePickups();
}

void StarStoneWeapon::CheckForPickups() {
  const Character* holder = owner();
  const Level* run = ActorRun::TheLevel();
  if (!holder || !run) return;
  // Summed in 64 bits so that a large column plus the distance cannot overflow. With the holder at
  // column 10 and a distance of 20, a pickup at 30 is taken and one at 31 is not; there is no
  // lower limit.
  const int64_t reach = static_cast<int64_t>(holder->PositionX) + suckDistance;
  for (size_t i = 0; i < run->pickups.size(); ++i) {
    Pickup* pickup = run->pickups[i].get();
    if (!pickup || activePickupsDict.contains(pickup) || pickup->PositionX > reach) continue;
    PickupStruct record;
    record.pickup = engine::Handle<Pickup>(pickup);
    activePickups.push_back(record);
    activePickupsDict.emplace(pickup, record);
    AchievementController::singleton().ReportStarStoneUsed();
  }
}

namespace {

// Turns the fraction into whole moves, one cell at a time.
void Settle(float& offset, int32_t& position) {
  // An offset of 2.5 gives two moves and leaves 0.5 for the next tic. Exactly 1 does not move yet,
  // since the comparison is strict.
  while (offset > 1) {
    ++position;
    offset -= 1;
  }
  while (offset < -1) {
    --position;
    offset += 1;
  }
}

}  // namespace

void StarStoneWeapon::UpdateActivePickups() {
  Character* holder = owner();
  if (!holder) return;
  // Runs backwards because dead entries are erased on the way.
  for (size_t k = activePickups.size(); k-- > 0;) {
    PickupStruct& r = activePickups[k];
    Pickup* pickup = r.pickup.get();
    if (!pickup || !pickup->Alive()) {
      // Its record goes with it (a pickup destroyed without its clean-up notice leaves only a
      // dead handle): a new pickup at the same address must not find it and be left out.
      if (pickup) {
        activePickupsDict.erase(pickup);
      } else {
        std::erase_if(activePickupsDict,
                      [](const auto& entry) { return entry.second.pickup.get() == nullptr; });
      }
      activePickups.erase(activePickups.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    const int32_t hx = holder->PositionX;
    // Between hx and hx + 2 the speed is left as it is. From rest with an acceleration of 0.2, the
    // offset goes -0.2, -0.6, -1.2, so the first cell is crossed on the third tic and -0.2 is
    // carried on.
    if (pickup->PositionX > hx + 2) {
      r.velX -= acceleration;
    } else if (pickup->PositionX < hx) {
      r.velX += acceleration;
    }
    r.offsetX += r.velX;
    Settle(r.offsetX, pickup->PositionX);
    if (pickup->PositionX <= hx + suckDistance / 2) pickup->PositionY = 1;
    // Depth moves at constant speed: at 0.25 a tic, the offset is exactly 1 after four tics and
    // the cell changes on the fifth.
    if (pickup->PositionZ > holder->PositionZ) {
      r.velZ = -velocityZ;
    } else if (pickup->PositionZ < holder->PositionZ) {
      r.velZ = velocityZ;
    }
    r.offsetZ += r.velZ;
    Settle(r.offsetZ, pickup->PositionZ);
    // Contact spans columns hx - 1 to hx + 3 and one step of depth either way. A pickup in the
    // right columns but too deep loses its column speed and waits for its depth to close.
    if (pickup->PositionX >= hx - 1 && pickup->PositionX <= hx + 3) {
      r.velX = 0;
      if (pickup->PositionZ >= holder->PositionZ - 1 && pickup->PositionZ <= holder->PositionZ + 1)
        toExecute_.push_back(r);
    }
    // The map holds its own copy, so the moved record is written back.
    activePickupsDict[pickup] = r;
  }
  // Collected after the loop, because Forget erases from the list that the loop walks by index. A
  // holder that is not a hero collects nothing, yet the record is dropped.
  for (const PickupStruct& r : toExecute_) {
    Pickup* pickup = r.pickup.get();
    if (auto* hero = dynamic_cast<Hero*>(holder); hero && pickup) pickup->ExecutePickUp(*hero);
    Forget(pickup);
  }
  toExecute_.clear();
}

void StarStoneWeapon::UpdateEquippedColor() {
  ColourByLevel(*this, lastLevel_, {&idleSprite, &leftHandIdleSprite, &leftHandPickingUpSprite});
}

}  // namespace glyphrun
