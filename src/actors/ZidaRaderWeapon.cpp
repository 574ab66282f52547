// The zida rader's hop: pending when equipped in play, taken on the next tic of play, then the
// "mind" clock's cooldown; ready again at once whenever the game is outside play.
#include "actors/ZidaRaderWeapon.h"

#include <algorithm>

#include "abilities/AbilityClock.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

// Turns an equip event into one backward hop of the holder, split in two steps. The event handler
// only spends isReady and raises dodgePending; UpdateTic later clears that flag, starts the
// cooldown and moves the holder through DodgeBack. Tics without a hop poll the clock through
// CheckTime to restore isReady, and Update tints the sprite to match.
GameStateId GameState() { return ActorRun::State(); }

}  // namespace

void ZidaRaderWeapon::ReadFields(const engine::TemplateFields& fields) {
  Weapon::ReadFields(fields);
  dodgeVfxPrefab = engine::Utf16ToUtf8(fields.String("dodgeVfxPrefab"));
  cooldownDuration = fields.Int("cooldownDuration", cooldownDuration);
  dodgeDistance = fields.Int("dodgeDistance", dodgeDistance);
}

void ZidaRaderWeapon::Awake() {
  Weapon::Awake();
  clock = AbilityClock::GetClockForAbility(ABILITY_NAME);
  // The stone starts ready.
  clock->duration = cooldownDuration;
  clock->elapsed = cooldownDuration;
}

void ZidaRaderWeapon::Start() {
  Weapon::Start();
  equipped_ = Character::OnCharacterEquippedWeapon.Subscribe(
      this, [this](Character* c, Weapon* w) { HandleCharacterEquippedWeapon(c, w); });
}

void ZidaRaderWeapon::OnDestroy() {
  // The handler captures this, so the subscription has to end before the object goes away.
  Character::OnCharacterEquippedWeapon.Unsubscribe(equipped_);
  equipped_ = {};
  clock.reset();
  Weapon::OnDestroy();
}

void ZidaRaderWeapon::CheckTime() {
  if (!isReady && clock && clock->GetPercent() >= 1) isReady = true;
}

void ZidaRaderWeapon::HandleCharacterEquippedWeapon(Character* /*character*/, Weapon* weapon) {
  // The event reports equips of other weapons too, so the stone reacts only to itself.
  if (weapon != this) return;
  const GameStateId s = GameState();
  if (s != GameStateId::Playing && s != GameStateId::PlayItemScreen) return;
  CheckTime();
  if (!isReady) return;
  isReady = false;
  dodgePending = true;
}

void ZidaRaderWeapon::UpdateTic() {
  Weapon::UpdateTic();
  // A hop requested on the item screen stays pending here until the state is Playing.
  if (dodgePending && GameState() == GameStateId::Playing) {
    dodgePending = false;
    SetState(State::Cooldown);
    if (clock) clock->Play();
    DodgeBack();
  } else {
    CheckTime();
  }
}

// With no holder the hop is dropped, though UpdateTic has already cleared the request and started
// the clock.
void ZidaRaderWeapon::DodgeBack() {
  Character* holder = owner();
  if (!holder) return;
  Level* run = ActorRun::TheLevel();
  AsciiSprite* afterImage = nullptr;
  if (!dodgeVfxPrefab.empty() && run) {
    if (engine::GameObject* obj = Utils::InstantiatePrefab(dodgeVfxPrefab)) {
      if (auto* vfx = obj->GetComponent<Character>()) {
        // Copied before the holder moves, so the effect marks the spot being left.
        vfx->PositionX = holder->PositionX;
        vfx->PositionY = holder->PositionY;
        vfx->PositionZ = holder->PositionZ;
        run->AddCharacter(vfx);
        afterImage = vfx->mySprite.get();
      }
    }
  }
  const bool lookingRight = holder->lookDirection == Character::LookDirection::Right;
  // Summed in 64 bits so an extreme position cannot overflow. Facing right at 100 with distance 15
  // gives 85; with the camera at 130 the limit is 96, so the holder lands on 96. Without a level
  // neither limit applies.
  int64_t x = static_cast<int64_t>(holder->PositionX) + (lookingRight ? -dodgeDistance : dodgeDistance);
  if (lookingRight) {
    if (run) x = std::max<int64_t>(x, static_cast<int64_t>(run->gameCamera().PositionX) - 34);
  } else {
    if (afterImage) afterImage->SetFlipX(true);
    if (run) x = std::min<int64_t>(x, run->heroLimitX);
  }
  // Brought back into 32-bit range before the narrowing cast.
  holder->PositionX = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
  AchievementController::singleton().ReportZidaRaderUsed();
}

void ZidaRaderWeapon::Update() {
  Weapon::Update();
  // Restores readiness without consulting the clock, and before the tint below so both agree in
  // the same frame.
  if (!isReady && GetStateNumericRepresentation(GameState()) <= 38) isReady = true;
  if (AsciiSprite* sprite = GetCurrentSprite()) sprite->colorOverride = isReady ? ColorConstants::white : ColorConstants::grey;
}

}  // namespace glyphrun
