// The unmaking roll, the victim's death and the ring of particles stretched to its picture.
#include "actors/InstaKillOnHitStatMod.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "actors/ApplyDebuffOnHitStatMod.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/StatModController.h"
#include "engine/Random.h"
#include "events/EventController.h"
#include "game/level/Level.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/MultilayerSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

// Settles whether a hit unmakes its victim, and shows it. Init listens for damage already taken
// and hands hits of the modifier's own weapon to EvaluateInstaKill, which first asks MayBeUnmade,
// then rolls the chance and the victim's resistance. Only when both rolls favour the unmaking does
// it play the effect, kill the target and report it. EvaluateInstaKill takes any StatModifier as
// instigator, so other modifiers can share the same rules.
bool InstaKillOnHitStatMod::MayBeUnmade(const Character& target) {
  if (!target.HasTag(u"boss")) return true;
  if (target.id.find(u"dysangelos") != std::u16string::npos) return false;
  const EventController* events = EventController::instance();
  return events && events->IsObjectiveActive(u"unmake_boss");
}

bool InstaKillOnHitStatMod::EvaluateInstaKill(StatModifier* instigator, Character& target) {
  if (!instigator || !MayBeUnmade(target)) return false;
  const float p = instigator->ComputeStatForSourceItemLevelAndRarity();
  // A stat of 5 passes on rolls from 0 to 5 out of 100. The negated test also turns away NaN, and
  // a chance of 0 or less returns before a number is drawn from the level's generator.
  if (!(p > 0) || Level::RNG().NextDouble() * 100.0 > p) return false;
  if (StatModController* controller = target.statModController.get()) {
    // Resistance is rolled only after the chance succeeded, starting from a base of 0; a result of
    // 40 stops about 40 in 100 of the remaining unmakings.
    if (Level::RNG().NextDouble() * 100.0 <= controller->ModUnmakeResist(0)) return false;
  }
  // The burst is shaped from the target's current sprite page and last drawn position, so it is
  // played before Die can change them.
  PlayUnmaking(*instigator, target);
  target.Die(Character::DeathReason::Unmake);
  // Set after Die so that zero stands whatever duration Die itself leaves.
  target.deathDurationTics = 0;
  AchievementController::singleton().ReportInstaKilledFoe(target);
  return true;
}

void InstaKillOnHitStatMod::PlayUnmaking(StatModifier& instigator, Character& target) {
  ActorRun::PlaySfx(u"insta_kill");
  EmitParticlesFromSprite(instigator.GetComponent<AsciiParticleEmitter>(), target.mySprite.get());
}

// Takes the box around the sprite and its layers, scales its shorter side up to the longer and
// emits on cells whose scaled distance from the centre lies in a band two units wide. A 10 by 6
// box gives d 10, outer 5, inner 3 and scaleY 1.67, so the ring becomes an ellipse filling the
// box.
void InstaKillOnHitStatMod::EmitParticlesFromSprite(AsciiParticleEmitter* emitter, AsciiSprite* sprite) {
  if (!emitter || !sprite) return;
  int minX = 99999, minY = 99999, maxX = -99999, maxY = -99999;
  bool found = false;
  auto takeIn = [&](const AsciiSprite& s) {
    const AsciiData::Page* page = s.GetCurrentPage();
    if (!page) return;
    found = true;
    minX = std::min(minX, s.lastDrawX());
    minY = std::min(minY, s.lastDrawY());
    // The maxima are exclusive, one past the last column and row, which is why the loops below
    // stop before them.
    maxX = std::max(maxX, s.lastDrawX() + page->width);
    maxY = std::max(maxY, s.lastDrawY() + page->height);
  };
  takeIn(*sprite);
  if (const auto* layered = dynamic_cast<const MultilayerSprite*>(sprite)) {
    for (const auto& layer : layered->additionalLayers) {
      if (const AsciiSprite* s = layer.get()) takeIn(*s);
    }
  }
  if (!found || maxX <= minX || maxY <= minY) return;
  const auto w = static_cast<float>(maxX - minX);
  const auto h = static_cast<float>(maxY - minY);
  const float d = std::max(w, h);
  const float outer = d / 2;
  const float inner = outer - 2;
  const float scaleX = d / w;
  const float scaleY = d / h;
  const float centreX = static_cast<float>(minX) + w / 2;
  const float centreY = static_cast<float>(minY) + h / 2 - 0.3f;
  // Particles draw from the shared engine generator, so the size of a picture does not shift the
  // level's own random sequence.
  engine::EngineRandom& random = engine::EngineRandom::Shared();
  for (int x = minX; x < maxX; ++x) {
    for (int y = minY; y < maxY; ++y) {
      const float dx = (static_cast<float>(x) - centreX) * scaleX;
      const float dy = (static_cast<float>(y) - centreY) * scaleY;
      const float distance = std::sqrt(dx * dx + dy * dy);
      // About 65 in 100 of the ring's cells emit. When d is under 4, inner is negative and the
      // ring becomes a filled disc.
      if (distance < inner || distance > outer || random.value() > 0.65f) continue;
      emitter->MoveTo(engine::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
      emitter->Emit();
    }
  }
}

void InstaKillOnHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character* c, const Damage& dmg) {
    if (c && ApplyDebuffOnHitStatMod::IsHitOfWeapon(dmg, sourceItem.get())) (void)EvaluateInstaKill(this, *c);
  });
}

void InstaKillOnHitStatMod::End() {
  // The listener captures this, so it is released before the base class ends the modifier.
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
