// The sight stone's cycle: the attack remembers its target, and the entry into cooldown opens
// the examination card for it when it still lives.
#include "actors/SightstoneWeapon.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Hero.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

// Keeps a list of examined character ids and turns down targets whose id is on it. Attack stores
// the target, and SetState uses it when cooldown begins, so the attack has to fall between the
// entry into casting and the entry into cooldown. Unequipping this weapon empties the list and
// opens the same ids again.
void SightstoneWeapon::Awake() {
  Weapon::Awake();
  unequipped_ = Character::OnCharacterUnequippedWeapon.Subscribe(this, [this](Character*, Weapon* weapon) {
    if (weapon == this) charactersExamined.clear();
  });
}

void SightstoneWeapon::OnDestroy() {
  Weapon::OnDestroy();
  currentTarget.reset();
  charactersExamined.clear();
  Character::OnCharacterUnequippedWeapon.Unsubscribe(unequipped_);
  unequipped_ = {};
}

bool SightstoneWeapon::CanAttack(const Character* examined) const {
  if (!examined) return false;
  // Harvest characters are refused, except the ranting tree, which still has to pass the list
  // check below.
  if (examined->HasTag(u"harvest") && examined->id != u"ranting_tree") return false;
  return std::find(charactersExamined.begin(), charactersExamined.end(), examined->id) == charactersExamined.end();
}

void SightstoneWeapon::Attack(Character* examined, bool allowAlternateBullets) {
  Weapon::Attack(examined, allowAlternateBullets);
  currentTarget = engine::Handle<Character>(examined);
}

void SightstoneWeapon::SetState(State newState) {
  Weapon::SetState(newState);
  if (newState == State::Casting) {
    // Drops a target left from an earlier cycle, so a cast without an attack examines nobody.
    currentTarget.reset();
  } else if (newState == State::Cooldown) {
    if (Character* examined = currentTarget.get(); examined && examined->Alive()) {
      // Listed only here, not in Attack: a target that died before cooldown leaves its id open for
      // another try.
      charactersExamined.push_back(examined->id);
      OnSightstoneActivated.Raise(examined);
      AchievementController::singleton().ReportSightStoneUsed();
    }
    currentTarget.reset();
  }
}

Weapon* SightstoneWeapon::GetEquippedSightstone() {
  Hero* hero = ActorRun::TheHero();
  if (!hero) return nullptr;
  // The left hand is asked first and wins when both hold one.
  if (Weapon* left = hero->LeftHand(); left && left->id == ITEM_ID) return left;
  if (Weapon* right = hero->RightHand(); right && right->id == ITEM_ID) return right;
  return nullptr;
}

}  // namespace glyphrun
