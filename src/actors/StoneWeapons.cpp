// The lesser stones: the moon stone's and quest stone's reports, the triskelion's colour and
// report, and the Xi and experience each attack of a gain component's weapon gives.
#include "actors/StoneWeapons.h"

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "game/quests/OfflineFarmController.h"
#include "items/InventoryResources.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

// Ties special stones to what their weapon does: some report their use on a state change, a tic or
// an equip, and the gain components pay out from their weapon's state event. Handlers capture
// their own object, so Awake keeps each subscription and OnDestroy gives it back. The triskelion's
// colour is refreshed from its idle sprites' draw events.
bool InPlay() {
  const GameStateId s = ActorRun::State();
  return s == GameStateId::Playing || s == GameStateId::PlayItemScreen;
}

}  // namespace

// The base switches state first; only a change to Performing is reported.
void MoonStoneWeapon::SetState(State newState) {
  Weapon::SetState(newState);
  if (newState == State::Performing) AchievementController::singleton().ReportMoondialUsed();
}

void QuestStoneWeapon::UpdateTic() {
  Weapon::UpdateTic();
  AchievementController::singleton().ReportQuestStoneUsed();
}

void TriskelionWeapon::Awake() {
  Weapon::Awake();
  // Drawing either idle sprite checks the level for the whole set, so the cast, performing and
  // picking-up sprites get their colour from here too.
  auto recolour = [this](AsciiSprite&, AsciiRenderProcedural&, int, int) { UpdateEquippedColor(); };
  if (AsciiSprite* s = idleSprite.get()) drawIdle_ = s->OnDraw.Subscribe(this, recolour);
  if (AsciiSprite* s = leftHandIdleSprite.get()) drawLeftIdle_ = s->OnDraw.Subscribe(this, recolour);
  equipped_ = Character::OnCharacterEquippedWeapon.Subscribe(this, [this](Character*, Weapon* weapon) {
    // The event is shared by all characters and weapons, hence the test for this one.
    if (weapon == this && InPlay()) AchievementController::singleton().ReportTriskelionStoneUsed();
  });
}

// The equip event is static and can outlive the weapon, so a handler left on it would call into a
// destroyed object. Sprites already gone are skipped.
void TriskelionWeapon::OnDestroy() {
  if (AsciiSprite* s = idleSprite.get()) s->OnDraw.Unsubscribe(drawIdle_);
  if (AsciiSprite* s = leftHandIdleSprite.get()) s->OnDraw.Unsubscribe(drawLeftIdle_);
  Character::OnCharacterEquippedWeapon.Unsubscribe(equipped_);
  drawIdle_ = drawLeftIdle_ = equipped_ = {};
  Weapon::OnDestroy();
}

void TriskelionWeapon::UpdateEquippedColor() {
  ColourByLevel(*this, lastLevel_, {&idleSprite, &castSprite, &perfSprite, &leftHandIdleSprite, &leftHandCastSprite,
                                    &leftHandPerfSprite, &leftHandPickingUpSprite});
}

void ColourByLevel(Weapon& stone, int32_t& lastLevel, std::initializer_list<engine::Handle<AsciiSprite>*> sprites) {
  // The check runs on every idle draw, so the sprites are touched only when the level has changed.
  // A triskelion starts from -1, so its first draw at level 0 or above colours them.
  if (stone.level == lastLevel) return;
  lastLevel = stone.level;
  const engine::Color colour = ColorConstants::GetColorForLevel(stone.level);
  for (engine::Handle<AsciiSprite>* slot : sprites) {
    if (AsciiSprite* s = slot->get()) s->colorOverride = colour;
  }
}

void GainOnAttack::Awake() {
  myWeapon = engine::Handle<Weapon>(GetComponent<Weapon>());
  if (Weapon* w = myWeapon.get())
    stateChange_ = w->OnStateChange.Subscribe(
        this, [this](Weapon& weapon, Weapon::State now, Weapon::State before) { HandleWeaponStateChange(weapon, now, before); });
}

void GainOnAttack::OnDestroy() {
  if (Weapon* w = myWeapon.get()) w->OnStateChange.Unsubscribe(stateChange_);
  stateChange_ = {};
}

void GainOnAttack::HandleWeaponStateChange(Weapon& /*weapon*/, Weapon::State newState, Weapon::State /*currentState*/) {
  // Enabled is read at the moment of the change, so disabling the component stops the gain while
  // the subscription stays.
  if (newState == Weapon::State::Performing && enabled()) Gain();
}

void XiGainWeapon::Gain() {
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, 1);
  AchievementController::singleton().ReportKiStoneUsed();
}

void XpGainWeapon::Gain() {
  // Without a level the experience isn't added there, but the achievement report still goes out,
  // as does the farm's if there is one.
  if (Level* level = ActorRun::TheLevel()) level->XpEarned = RunMath::Add(level->XpEarned, 1);
  if (OfflineFarmController* farm = OfflineFarmController::singleton()) farm->ReportXpGained(1);
  AchievementController::singleton().ReportXPStoneUsed();
}

}  // namespace glyphrun
