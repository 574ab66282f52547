// The praying cultist's flight: the wait after the serpent wakes, the run round the pit's
// elliptic edge and the climb up the stairs.
#include "content/story/bosses/CultistDeco.h"

#include <cmath>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Character3DLoopSfx.h"
#include "content/story/bosses/Nagaraja.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/Sfx.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Prefers the sprite the animation links to and falls back to one on the same object. A null
// animation gives null, so callers may pass an empty handle's pointer straight in.
AsciiSprite* SpriteOf(AsciiAnimation* animation) {
  if (!animation) return nullptr;
  if (AsciiSprite* s = animation->Sprite.get()) return s;
  return animation->GetComponent<AsciiSprite>();
}

// An empty path quietly gives an empty handle, while a path that leads to no animation is also
// logged. Either way the flight goes on, because ShowAndPlay returns early when there is no
// sprite.
engine::Handle<AsciiAnimation> FindAnimation(engine::GameObject& root, const std::string& path) {
  if (path.empty()) return {};
  engine::GameObject* child = root.Find(path);
  AsciiAnimation* animation = child ? child->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation)
    Utils::LogError("Praying cultist '" + root.name + "' finds no animation at \"" + path + "\"");
  return engine::Handle<AsciiAnimation>(animation);
}

int32_t ToCell(float v) {
  return static_cast<int32_t>(std::nearbyint(v));
}

}  // namespace

void CultistDeco::ReadFields(const engine::TemplateFields& fields) {
  Decoration::ReadFields(fields);
  ActorFields::ReadPath(fields, "gettingUpAnm", gettingUpPath_);
  ActorFields::ReadPath(fields, "runningAnm", runningPath_);
  ActorFields::ReadPath(fields, "climbingStairsAnm", climbingPath_);
  DelayTics = fields.Int("DelayTics", DelayTics);
  gettingUpTics = fields.Int("gettingUpTics", gettingUpTics);
  climbingStairsTics = fields.Int("climbingStairsTics", climbingStairsTics);
  offsetCenterX = fields.Float("offsetCenterX", offsetCenterX);
  offsetCenterZ = fields.Float("offsetCenterZ", offsetCenterZ);
  pitRadius = fields.Float("pitRadius", pitRadius);
  elipseFactor = fields.Float("elipseFactor", elipseFactor);
}

void CultistDeco::Awake() {
  Decoration::Awake();
  engine::GameObject& root = gameObject();
  // A handle that is already set wins; the path is looked up only to fill an empty one.
  if (!gettingUpAnm) gettingUpAnm = FindAnimation(root, gettingUpPath_);
  if (!runningAnm) runningAnm = FindAnimation(root, runningPath_);
  if (!climbingStairsAnm) climbingStairsAnm = FindAnimation(root, climbingPath_);
  for (AsciiAnimation* a : {gettingUpAnm.get(), runningAnm.get(), climbingStairsAnm.get()}) {
    if (AsciiSprite* s = SpriteOf(a)) s->Load();
  }
}

void CultistDeco::ShowAndPlay(AsciiAnimation* animation, bool play) {
  AsciiSprite* sprite = SpriteOf(animation);
  if (!sprite) return;
  mySprite = engine::Handle<AsciiSprite>(sprite);
  if (!play) return;
  animation->Stop();
  animation->Play();
}

// Entry actions and the trace run while currentState and stateElapsedTics still describe the old
// state, so both must be overwritten last.
void CultistDeco::SetState(State newState) {
  switch (newState) {
    case State::GettingUp:
      ShowAndPlay(gettingUpAnm.get(), true);
      if (auto* chant = GetComponent<Character3DLoopSfx>()) {
        if (Sfx* loop = chant->sfxLoop.get()) loop->Stop();
        // Its loop would start again on the next frame.
        chant->SetEnabled(false);
      }
      break;
    case State::RunningAway:
      ShowAndPlay(runningAnm.get(), true);
      // The run is kept in floats because a tic moves at most 0.3 of a column: from cell 10,
      // rounding 10.3 back to 10 each time would never leave the cell.
      runX = static_cast<float>(PositionX);
      runZ = static_cast<float>(PositionZ);
      break;
    case State::ClimbingStairs:
      // The draw chooses the pages.
      ShowAndPlay(climbingStairsAnm.get(), false);
      break;
    case State::Done:
      Die(DeathReason::DecorationCleanup);
      break;
    case State::Praying:
    case State::Delay:
      break;
  }
  if (sceneTrace) {
    sceneTrace("scene CultistDeco " + engine::Utf16ToUtf8(EnumToName(newState)) + " (" +
               std::to_string(static_cast<int32_t>(newState)) + ") <- " +
               engine::Utf16ToUtf8(EnumToName(currentState)) + " (" +
               std::to_string(static_cast<int32_t>(currentState)) + ") after " +
               std::to_string(stateElapsedTics));
  }
  currentState = newState;
  stateElapsedTics = 0;
}

void CultistDeco::UpdateTic() {
  Decoration::UpdateTic();
  if (!Alive()) return;
  // Counted before the switch, so the first tic after a change sees 1 and a wait of 300 ends on
  // its 300th tic.
  stateElapsedTics = RunMath::Add(stateElapsedTics, 1);
  const int32_t n = stateElapsedTics;
  switch (currentState) {
    case State::Praying:
      // The lookup is repeated on each praying tic until it succeeds. The cast leaves the handle
      // empty if the character with that id is of another type.
      if (!nagaraja) {
        if (const Level* run = ActorRun::TheLevel())
          nagaraja = engine::Handle<Nagaraja>(dynamic_cast<Nagaraja*>(run->GetCharacterWithId(NAGARAJA_ID)));
      }
      if (const Nagaraja* boss = nagaraja.get(); boss && boss->CurrentState() == Enemy::State::WakingUp)
        SetState(State::Delay);
      break;
    case State::Delay:
      if (n >= DelayTics) SetState(State::GettingUp);
      break;
    case State::GettingUp:
      if (n >= gettingUpTics) SetState(State::RunningAway);
      break;
    case State::RunningAway:
      if (const Nagaraja* boss = nagaraja.get()) {
        RunTic(boss->PositionX, boss->PositionZ);
      } else {
        // The serpent is gone; the stairs stay where they were.
        RunTic(ToCell(runX) - STAIRS_OFFSET_X, ToCell(runZ) - STAIRS_OFFSET_Z);
      }
      break;
    case State::ClimbingStairs:
      // The end is tested before the step. With 78 tics and a step every 18, it moves at 18, 36,
      // 54 and 72, which is 12 columns right and 4 deeper in all.
      if (n >= climbingStairsTics) {
        SetState(State::Done);
      } else if (n % CLIMB_STEP_TICS == 0) {
        PositionX = RunMath::Add(PositionX, 3);
        PositionZ = RunMath::Add(PositionZ, 1);
      }
      break;
    case State::Done:
      break;
  }
}

void CultistDeco::RunTic(int32_t bx, int32_t bz) {
  float vx = static_cast<float>(bx + STAIRS_OFFSET_X) - runX;
  float vz = static_cast<float>(bz + STAIRS_OFFSET_Z) - runZ;
  // The arrival box is 1 column wide and half a step deep, while a tic's stride is at most 0.3 by
  // 0.15, so a plain stride cannot jump across it.
  if (std::fabs(vx) < 0.5f && std::fabs(vz) < 0.25f) {
    SetState(State::ClimbingStairs);
    return;
  }
  const float cx = static_cast<float>(bx) + offsetCenterX;
  const float cz = static_cast<float>(bz) + offsetCenterZ;
  // Left of the pit's centre it steers away from the pit in depth, toward the near side.
  if (runX < cx) {
    // The push is added before the vector is scaled to length 1, so it turns the run without
    // speeding it up. With runZ 2 past the centre and the stairs level with it, vz goes from 0 to
    // 5.
    if (runZ > cz && runZ < cz + 4) {
      vz += 5;
    } else if (runZ > cz - 6 && runZ < cz) {
      vz -= 5;
    }
  }
  const float length = std::sqrt(vx * vx + vz * vz);
  // Avoids dividing by zero when the pull toward the stairs and the push cancel out.
  if (length > 0.00001f) {
    vx /= length;
    vz /= length;
  } else {
    vx = 0;
    vz = 0;
  }
  float x = runX + RUN_SPEED * vx;
  // Depth is covered at half the speed of columns.
  float z = runZ + RUN_SPEED * 0.5f * vz;
  const float dx = x - cx;
  // Stretching depth turns the ellipse into a circle for the test: with radius 12 and factor 3 the
  // edge lies 12 columns or 4 depth steps from the centre.
  const float dz = elipseFactor * (z - cz);
  const float l = std::sqrt(dx * dx + dz * dz);
  // Inside the pit, the point is moved straight out to the edge. At 6 columns from the centre l is
  // 6, so x gains 6 * (12 - 6) / 6 = 6 and lands on 12. Exactly at the centre there is no
  // direction to push in, hence l > 0.
  if (l < pitRadius && l > 0) {
    x += dx * (pitRadius - l) / l;
    z += (z - cz) * (pitRadius - l) / l;
  }
  runX = x;
  runZ = z;
  PositionX = ToCell(runX);
  PositionZ = ToCell(runZ);
}

void CultistDeco::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::ClimbingStairs) {
    // Six pages of 3 tics make an 18-tic cycle, equal to CLIMB_STEP_TICS, so page 0 returns on the
    // very tic the body moves up a step.
    if (AsciiSprite* sprite = SpriteOf(climbingStairsAnm.get()))
      sprite->SetFrameIndex((stateElapsedTics / CLIMB_PAGE_TICS) % CLIMB_PAGES);
  }
  Character::Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
