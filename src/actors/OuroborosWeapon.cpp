// The ouroboros stone's healing, summed in single-precision tic steps, its level colour and its
// saved flag.
#include "actors/OuroborosWeapon.h"

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/StoneWeapons.h"
#include "engine/TemplateFields.h"
#include "foundation/SlimJson.h"
#include "items/Inventory.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

void OuroborosWeapon::ReadFields(const engine::TemplateFields& fields) {
  Weapon::ReadFields(fields);
  healingPeriod = fields.Float("healingPeriod", healingPeriod);
}

// Either idle sprite may be missing, and then gets no subscription. A draw of one of the two
// recolours the whole set listed in UpdateEquippedColor, the cast and perform sprites included.
void OuroborosWeapon::Awake() {
  Weapon::Awake();
  auto recolour = [this](AsciiSprite&, AsciiRenderProcedural&, int, int) { UpdateEquippedColor(); };
  if (AsciiSprite* s = idleSprite.get()) drawIdle_ = s->OnDraw.Subscribe(this, recolour);
  if (AsciiSprite* s = leftHandIdleSprite.get()) drawLeftIdle_ = s->OnDraw.Subscribe(this, recolour);
}

// The draw handlers capture this, so they are detached from sprites that still exist before the
// base class tears down.
void OuroborosWeapon::OnDestroy() {
  if (AsciiSprite* s = idleSprite.get()) s->OnDraw.Unsubscribe(drawIdle_);
  if (AsciiSprite* s = leftHandIdleSprite.get()) s->OnDraw.Unsubscribe(drawLeftIdle_);
  drawIdle_ = drawLeftIdle_ = {};
  Weapon::OnDestroy();
}

void OuroborosWeapon::UpdateTic() {
  Weapon::UpdateTic();
  // Blocking freezes elapsedTime instead of clearing it, so healing resumes partway through the
  // period.
  if (healingBlocked) return;
  elapsedTime += TIC_SECONDS;
  if (elapsedTime < healingPeriod) return;
  // Subtracting the period keeps the remainder, so the rhythm does not drift. With the default
  // period, 188 tics give about 6.267, which is too little; the 189th gives about 6.300, heals,
  // and carries about 0.017 over. The period is spent before the hero is checked, so a heal that
  // falls due at full health is lost, not stored.
  elapsedTime -= healingPeriod;
  Hero* hero = ActorRun::TheHero();
  if (!hero || hero->Hitpoints() >= hero->MaxHitpoints) return;
  // A heal travels as a Damage whose amount is the points to restore, with the hero as its own
  // source.
  Damage heal;
  heal.type = Damage::Type::Melee;
  heal.amount = 1;
  heal.Owner = engine::Handle<Character>(hero);
  hero->ApplyHeal(heal);
  AchievementController::singleton().ReportOuroborosHealed();
}

void OuroborosWeapon::UpdateEquippedColor() {
  ColourByLevel(*this, lastLevel_, {&idleSprite, &castSprite, &perfSprite, &leftHandIdleSprite, &leftHandCastSprite,
                                    &leftHandPerfSprite, &leftHandPickingUpSprite});
}

bool OuroborosWeapon::IsEnabled() {
  return enabled || Inventory::HasItemById(ITEM_ID);
}

std::u16string OuroborosWeapon::Serialize() {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"hasBeenTapped", hasBeenTapped);
  return SlimJson::EndSerialization();
}

// The pending quest is not part of the saved section, so it is dropped on every load. Without a
// section all progress resets; a section lacking the key reads as not tapped.
void OuroborosWeapon::Parse(const std::optional<std::u16string>& sjson) {
  questToReplay.reset();
  if (!sjson) {
    ClearProgress();
    return;
  }
  hasBeenTapped = SlimJson::ParseBool(*sjson, u"hasBeenTapped", false);
}

// healingBlocked and enabled are not progress and keep their values.
void OuroborosWeapon::ClearProgress() {
  questToReplay.reset();
  hasBeenTapped = false;
}

}  // namespace glyphrun
