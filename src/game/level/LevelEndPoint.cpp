// The end point's walk of the hero and the completion it triggers.
#include "game/level/LevelEndPoint.h"

#include "actors/ActorRun.h"
#include "actors/HarvestableResource.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "game/level/Level.h"
#include "items/Inventory.h"

namespace glyphrun {

// Waits until no foe, pickup or resource harvestable with an equipped tool remains, then walks the
// hero to its own position and completes the quest or removes itself. UpdateFrame drives this
// through currentState; if the location stops being clear during the walk, it restores the hero's
// AI and waits again.
void LevelEndPoint::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  destroyIfPassedByHero = fields.Bool("destroyIfPassedByHero", destroyIfPassedByHero);
  completeLevel = fields.Bool("completeLevel", completeLevel);
}

bool LevelEndPoint::IsLocationClear() {
  const Level* run = ActorRun::TheLevel();
  if (!run) return false;
  const Level& level = *run;
  if (!level.enemies.empty() || !level.pickups.empty()) return false;
  for (const auto& h : level.harvestableResources) {
    if (h && Inventory::IsToolToHarvestEquipped(h->resourceType)) return false;
  }
  return true;
}

void LevelEndPoint::UpdateFrame() {
  Hero* hero = ActorRun::TheHero();
  if (!hero || !Alive()) return;
  switch (currentState) {
    case State::NormalGame:
      if (destroyIfPassedByHero && hero->PositionX > PositionX) {
        Die(DeathReason::DecorationCleanup);
        return;
      }
      if (IsLocationClear()) {
        SetState(State::ApproachingPoint);
        hero->SetMoveDestination(PositionX, PositionZ, LookDirection::Right);
      }
      break;
    case State::ApproachingPoint:
      // Arrival is tested before clearness, so a foe that appears just as the hero arrives no
      // longer cancels the ending.
      if (hero->PositionX == PositionX && hero->PositionZ == PositionZ) {
        // Set before the quest is completed, so later frames land in AtPoint and cannot complete
        // it again.
        SetState(State::AtPoint);
        if (completeLevel) {
          ActorRun::CompleteQuest();
        } else {
          Die(DeathReason::DecorationCleanup);
        }
      } else if (!IsLocationClear()) {
        SetState(State::NormalGame);
        hero->RestoreAI();
      }
      break;
    case State::AtPoint:
      break;
  }
}

}  // namespace glyphrun
