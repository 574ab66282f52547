// The loose stone's taps, pages, fall, boomerang and empty hole, and the flags that bring a
// later visit back to where the player left it.
#include "content/BronzeGateLooseStone.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/quests/ProgressFlags.h"
#include "render/audio/SfxController.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

using S = BronzeGateLooseStone::State;

// Runs a one-way sequence of three states, driven by taps and remembered across visits by two
// progress flags. Awake resolves the child sprites from the paths that ReadFields stored, and
// Start loads them and picks the state from the flags. After that UpdateTic turns taps into page
// steps or SetState calls, while Draw shows what the state calls for. SetState writes a state's
// flag as it enters it, so a tap's result is already recorded if the player leaves.
void PlaySfx(std::u16string_view id) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id, true);
}

// An empty path gives an empty handle without a message. A path that finds no object, or an object
// without a T, is logged and also gives an empty handle, so users test the handle first.
template <class T>
engine::Handle<T> Child(const engine::Component& owner, std::string_view field, const std::string& path) {
  if (path.empty()) return {};
  engine::GameObject* child = owner.gameObject().Find(path);
  T* found = child ? child->GetComponent<T>() : nullptr;
  if (!found) {
    Utils::LogError(
        engine::Utf8ToUtf16("BronzeGateLooseStone: no " + std::string(field) + " at " + path + "."));
  }
  return engine::Handle<T>(found);
}

}  // namespace

void BronzeGateLooseStone::ReadFields(const engine::TemplateFields& f) {
  boomerangPath_ = engine::Utf16ToUtf8(f.String("boomerangSprite", u""));
  fallingPath_ = engine::Utf16ToUtf8(f.String("stoneFallingAnm", u""));
}

void BronzeGateLooseStone::Awake() {
  if (!mySprite) mySprite = engine::Handle<AsciiSprite>(gameObject().GetComponent<AsciiSprite>());
  if (!boomerangSprite) boomerangSprite = Child<AsciiSprite>(*this, "boomerangSprite", boomerangPath_);
  if (!stoneFallingAnm) stoneFallingAnm = Child<AsciiAnimation>(*this, "stoneFallingAnm", fallingPath_);
}

// The collected flag is tested first because a finished stone has both flags set; the other order
// would bring the boomerang back.
void BronzeGateLooseStone::Start() {
  if (AsciiSprite* sprite = mySprite.get()) sprite->Load();
  if (AsciiSprite* sprite = boomerangSprite.get()) sprite->Load();
  if (AsciiAnimation* falling = stoneFallingAnm.get(); falling && falling->Sprite) falling->Sprite->Load();
  // Restoring a state plays none of its entry sounds.
  currentState = ProgressFlags::GetFlag(FLAG_BOOMERANG_COLLECTED) ? S::Empty
                 : ProgressFlags::GetFlag(FLAG_STONE_OPENED)      ? S::Boomerang
                                                                  : S::WaitingForPress;
  stateElapsedTics = 0;
}

bool BronzeGateLooseStone::InTapBox(int x, int y) const {
  const AsciiSprite* sprite = mySprite.get();
  if (!sprite) return false;
  const int left = sprite->lastDrawX(), top = sprite->lastDrawY();
  // Both ends count, so the box is nine columns by five rows: a stone drawn at 10, 4 takes taps
  // from x 9 to 17 and y 4 to 8.
  return x >= left - 1 && x <= left + 7 && y >= top && y <= top + 4;
}

void BronzeGateLooseStone::UpdateTic() {
  // Counted ahead of the early return, so tics without a tap also bring the boomerang closer to
  // being takeable.
  ++stateElapsedTics;
  const AsciiMouse* mouse = AsciiMouse::singleton;
  if (!mouse || !mouse->down0 || currentState == S::Empty || !InTapBox(mouse->x, mouse->y)) return;
  if (currentState == S::WaitingForPress) {
    AsciiSprite* sprite = mySprite.get();
    // With four pages, taps on frames 0, 1 and 2 turn the page and the tap on frame 3 opens the
    // stone.
    if (!sprite || sprite->GetFrameIndex() >= sprite->FrameCount() - 1) {
      SetState(S::Boomerang);
    } else {
      sprite->SetFrameIndex(sprite->GetFrameIndex() + 1);
      PlaySfx(u"waterfall_land");
    }
  } else if (stateElapsedTics > BOOMERANG_TICS) {
    // SetState zeroed the counter at the reveal, so the first ten tics ignore taps and the
    // eleventh is the first to accept one.
    SetState(S::Empty);
  }
}

void BronzeGateLooseStone::SetState(State newState) {
  switch (newState) {
    case S::Boomerang:
      PlaySfx(u"pickup_success");
      showFallingStone = true;
      if (AsciiAnimation* falling = stoneFallingAnm.get()) {
        // The animation is rewound to its first frame and zero time before Play, so the fall
        // starts from the top.
        falling->Stop();
        if (falling->Sprite) falling->Sprite->SetFrameIndex(0);
        falling->SetElapsedTime(0);
        falling->Play();
      }
      ProgressFlags::SetFlag(FLAG_STONE_OPENED, true);
      break;
    case S::Empty:
      PlaySfx(u"buy");
      ProgressFlags::SetFlag(FLAG_BOOMERANG_COLLECTED, true);
      break;
    case S::WaitingForPress:
      break;
  }
  currentState = newState;
  stateElapsedTics = 0;
}

void BronzeGateLooseStone::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == S::WaitingForPress) {
    if (AsciiSprite* sprite = mySprite.get()) sprite->Draw(r, offsetX, offsetY);
    return;
  }
  if (currentState == S::Boomerang) {
    if (AsciiSprite* sprite = boomerangSprite.get()) sprite->Draw(r, offsetX, offsetY);
  }
  // The flag outlives the boomerang state, so the fallen stone is still drawn beside the empty
  // hole.
  if (!showFallingStone) return;
  if (const AsciiAnimation* falling = stoneFallingAnm.get(); falling && falling->Sprite) {
    falling->Sprite->Draw(r, offsetX, offsetY);
  }
}

}  // namespace glyphrun
