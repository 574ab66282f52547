// The mine slave's shuffle, wrap, cheer and fear.
#include "content/screens/BronzeMineSlave.h"

#include <cstdlib>

#include "actors/ActorRun.h"
#include "content/screens/BronzeMineTremor.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = BronzeMineSlave::State;

}  // namespace

// Moves a slave one column left at a time and swaps its sprite as its state changes. UpdateTic
// handles walking, the tremor count and the wrap, while the death event of any character can bring
// on the cheer. SetState picks the sprite and zeroes both counters, and Reset uses it to bring a
// wrapped slave back to Normal. Sprite paths are read first, resolved to children in Awake, and
// the starting sprite is kept in Start for later returns.
void BronzeMineSlave::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  ticsPerMove = f.Int("ticsPerMove", ticsPerMove);
  wrapAroundX = f.Int("wrapAroundX", wrapAroundX);
  wrapsAround = f.Bool("wrapsAround", wrapsAround);
  cheerDistance = f.Int("cheerDistance", cheerDistance);
  if (f.Has("celebratingSprites")) {
    // A template's list replaces the earlier paths instead of adding to them.
    celebratingPaths_.clear();
    for (const std::u16string& path : f.Array("celebratingSprites"))
      celebratingPaths_.push_back(engine::Utf16ToUtf8(path));
  }
  afraidPath_ = ReadPathField(f, "afraidSprite");
  tonguePath_ = ReadPathField(f, "tongueAnimation");
}

void BronzeMineSlave::Awake() {
  Decoration::Awake();
  if (celebratingSprites.empty()) {
    for (const std::string& path : celebratingPaths_) {
      // A path that finds no child is left out, so the list may be shorter than the paths.
      if (auto sprite = ResolveChild<AsciiSprite>(*this, "celebratingSprites", path))
        celebratingSprites.push_back(sprite);
    }
  }
  if (!afraidSprite) afraidSprite = ResolveChild<AsciiSprite>(*this, "afraidSprite", afraidPath_);
  if (!tongueAnimation) tongueAnimation = ResolveChild<AsciiAnimation>(*this, "tongueAnimation", tonguePath_);
}

void BronzeMineSlave::Start() {
  Decoration::Start();
  defaultSprite = mySprite;
  died_ = Character::OnCharacterDied.SubscribeScoped(
      this, [this](Character* who, DeathReason, const Damage*) { HandleCharacterDied(who); });
}

void BronzeMineSlave::OnDestroy() {
  died_.Unsubscribe();
  Decoration::OnDestroy();
}

void BronzeMineSlave::SetState(State newState) {
  switch (newState) {
    case S::Normal:
      mySprite = defaultSprite;
      break;
    case S::Celebrating:
      if (!celebratingSprites.empty()) {
        // The upper bound is exclusive, so the pick is a valid index.
        const int pick = engine::EngineRandom::Shared().Range(0, static_cast<int>(celebratingSprites.size()));
        if (celebratingSprites[pick]) mySprite = celebratingSprites[pick];
      }
      break;
    case S::Afraid:
      if (afraidSprite) mySprite = afraidSprite;
      break;
    case S::Tongue:
      if (AsciiAnimation* tongue = tongueAnimation.get()) {
        // Stopped and rewound first, so the animation plays from its beginning each time.
        tongue->Stop();
        tongue->SetElapsedTime(0);
        tongue->Play();
        if (tongue->Sprite) mySprite = tongue->Sprite;
      }
      break;
    case S::TonguePre:
      break;
  }
  currentState = newState;
  elapsedTics = 0;
  tremorCount = 0;
}

void BronzeMineSlave::Reset() {
  mySprite = defaultSprite;
  SetState(S::Normal);
}

void BronzeMineSlave::UpdateTic() {
  Decoration::UpdateTic();
  if (!Alive()) return;
  ++elapsedTics;
  const Level* run = ActorRun::TheLevel();
  if (currentState == S::Normal) {
    const BronzeMineTremor* tremor = BronzeMineTremor::Active();
    bool walk = true;
    // With the camera at 100, a slave at 130 feels the tremor and one at 131 does not. There is no
    // lower limit, so slaves left of the camera count too.
    if (tremor && run && static_cast<int64_t>(PositionX) - run->gameCamera().PositionX <= TREMOR_DISTANCE) {
      // Tics add up even with gaps between them, since only SetState zeroes the count.
      if (++tremorCount >= TREMOR_TICS) {
        // At Z 11 the tongue can still take the slave; at 12 he cowers, as he does when the tremor
        // has no tongue.
        SetState(!tremor->hasTongue() || PositionZ > TONGUE_MAX_Z ? S::Afraid : S::Tongue);
        walk = false;
      }
    }
    if (walk && currentState == S::Normal && elapsedTics >= ticsPerMove) {
      elapsedTics = 0;
      --PositionX;
    }
  }
  const AsciiSprite* sprite = mySprite.get();
  // Checked in every state. For a sprite 5 wide, a last draw at -5 gives 0 and stays, while -6
  // gives -1 and wraps.
  if (wrapsAround && sprite && static_cast<int64_t>(sprite->lastDrawX()) + sprite->width < 0) {
    PositionX += ActorRun::GridSize().first + sprite->width;
    Reset();
  }
}

void BronzeMineSlave::HandleCharacterDied(Character* character) {
  if (!character || character->id != SLAVE_MASTER_ID) return;
  // Measured to either side, with the limit included: at 23, a master dying 23 columns off still
  // brings a cheer.
  if (std::llabs(static_cast<int64_t>(character->PositionX) - PositionX) <= cheerDistance)
    SetState(S::Celebrating);
}

void BronzeMineSlave::Die(DeathReason reason, const Damage* damage) {
  // Left behind by the hero, a slave comes round again further on.
  if (!wrapsAround) {
    Decoration::Die(reason, damage);
    return;
  }
  // The base Die is not called here, so the slave lives on, moved ahead and back to Normal.
  PositionX += wrapAroundX;
  Reset();
}

}  // namespace glyphrun
