// Drawing the hero: the body unless a weapon draws it, the bare arms, the weapons in the body
// colour, and the special frames of choking and picking up.
#include <array>
#include <utility>

#include "actors/BigHead.h"
#include "actors/Hero.h"
#include "game/level/RunMath.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Draws the hero as text cells in layers, the faerie first and the overlay last, with body, arms,
// head and weapons in between. The state and the held weapons decide who paints the body: the
// character sprite, a fist in its attack, or a right-hand weapon with a whole-body picture. Body,
// bare arms and weapons share one position, and the arms and weapons also share a colour dimmed or
// raised by the last damage. The drawn position is kept in lastDrawX and lastDrawY before the
// post-draw event is raised.
constexpr int SLASH = 47;
constexpr int BACKSLASH = 92;

// Where the pick-up frame sits against the hero on each page of the pick-up animation.
constexpr std::array<std::pair<int, int>, 7> PICKUP_FRAME_OFFSETS = {
    {{1, -1}, {3, -1}, {3, -1}, {1, -1}, {0, 0}, {0, 0}, {0, 0}}};

// Null gives false, so an unset fist weapon simply does not count as attacking.
bool AttackPhase(const Weapon* w) {
  return w && (w->IsCasting() || w->IsPerforming());
}

// Without an animation or a sprite the page is 0, so callers need no null test of their own.
int PageOf(const AsciiAnimation* animation) {
  const AsciiSprite* sprite = animation ? animation->Sprite.get() : nullptr;
  return sprite ? sprite->GetFrameIndex() : 0;
}

}  // namespace

void Hero::DrawArms(AsciiRenderProcedural& r, int x, int y, const engine::Color& color) {
  Weapon* left = LeftHand();
  Weapon* right = RightHand();
  // A weapon that draws its own arm replaces the bare one. The left weapon stands for the back arm
  // and the right for the front, but a double-handed weapon in the right hand replaces both.
  const bool backArm = !(left && left->IsDrawingArm()) &&
                       !(right && right->handType == Weapon::HandType::DoubleHanded && right->IsDrawingArm());
  const bool frontArm = !(right && right->IsDrawingArm());
  const int row = RunMath::Sub(y, 1);
  const bool lookingRight = lookDirection == LookDirection::Right;
  // Facing right with x at 10, the back arm is a slash in column 9 and the front arm a backslash
  // in column 11; facing left swaps the columns and mirrors the strokes.
  if (backArm)
    r.SetCell(lookingRight ? RunMath::Sub(x, 1) : RunMath::Add(x, 1), row, lookingRight ? SLASH : BACKSLASH,
              color);
  if (frontArm)
    r.SetCell(lookingRight ? RunMath::Add(x, 1) : RunMath::Sub(x, 1), row, lookingRight ? BACKSLASH : SLASH,
              color);
}

void Hero::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (hidden) return;
  if (Faerie* f = faerie.get()) f->Draw(r, offsetX, offsetY);
  int x = RunMath::Add(offsetX, PositionX);
  // PositionY lifts the hero up the screen: with offsetY 0, PositionZ 10 and PositionY 3 the row
  // is 7.
  const int y = RunMath::Add(offsetY, RunMath::Sub(PositionZ, PositionY));
  // Unlike a hidden hero, an unseen one still records its position and raises the event, so
  // listeners keep following it.
  if (isInvisible || !renderingEnabled) {
    lastDrawX = x;
    lastDrawY = y;
    OnPostDrawHero.Raise(this, r, x, y);
    return;
  }

  Weapon* left = LeftHand();
  Weapon* right = RightHand();
  // Both values shift together, because the character draws from the offset while the head and
  // weapons draw from x; moving one alone would pull the picture apart.
  if (currentState == State::Pulling && PageOf(pullAnimation.get()) == 1) {
    x = RunMath::Sub(x, 1);
    offsetX = RunMath::Sub(offsetX, 1);
  }
  // A fist in its attack, or a right-hand weapon with a whole-body picture, draws the body.
  Weapon* fist = nullptr;
  if (enableHandToHand) {
    if (AttackPhase(punchWeapon.get())) {
      fist = punchWeapon.get();
    } else if (AttackPhase(kickWeapon.get())) {
      fist = kickWeapon.get();
    }
  }
  const bool bodyDrawn = !fist && !(!enableHandToHand && right && right->IsDrawingFullBody());

  if (bodyDrawn) {
    if (AsciiSprite* body = mySprite.get()) {
      body->SetFlipX(lookDirection == LookDirection::Left);
      if (currentState == State::PickingUp && right && right->fullBodyPickupReplacement &&
          body == right->fullBodyPickupReplacement.get()) {
        body->SetFrameIndex(PageOf(pickupAnimation.get()));
      }
    }
    Character::Draw(r, offsetX, offsetY);
  }
  engine::Color bodyColor = baseBodyColor;
  bodyColor.r *= lastDamageColorMultiply;
  bodyColor.g *= lastDamageColorMultiply;
  bodyColor.b *= lastDamageColorMultiply;
  if (fist) fist->Draw(r, x, y, bodyColor);
  auto drawHead = [&] {
    if (BigHead* head = bigHead.get(); head && head->gameObject().activeInHierarchy()) head->Draw(r, x, y, bodyColor);
  };

  switch (currentState) {
    case State::Choked:
      drawHead();
      if (left) left->DrawChokeFrame(r, x, y);
      if (right) right->DrawChokeFrame(r, x, y);
      break;
    case State::PickingUp: {
      drawHead();
      Weapon* holding = right && right->handType == Weapon::HandType::DoubleHanded ? right : left;
      if (holding) {
        const int page = PageOf(pickupAnimation.get());
        auto [dx, dy] = page >= 0 && page < static_cast<int>(PICKUP_FRAME_OFFSETS.size())
                            ? PICKUP_FRAME_OFFSETS[static_cast<size_t>(page)]
                            : std::pair<int, int>{0, 0};
        // The offsets are written for facing right. Page 1 is {3, -1}, so facing left the frame
        // lands at x - 3, y - 1.
        if (lookDirection != LookDirection::Right) dx = -dx;
        holding->DrawPickupFrame(r, RunMath::Add(x, dx), RunMath::Add(y, dy));
      }
      break;
    }
    default:
      if (bodyDrawn && currentState != State::Pulling) DrawArms(r, x, y, bodyColor);
      // The fist has already been drawn above, so the held weapons are left out for this frame.
      if (enableHandToHand && currentState == State::Attacking) {
        drawHead();
        break;
      }
      if (right && currentState != State::Pulling && !cinematicHideRightWeapon) {
        if (right->shieldRotationSprite && left) {
          right->DrawShieldRotation(r, x, y, left, bodyColor);
        } else {
          right->Draw(r, x, y, bodyColor);
        }
      }
      drawHead();
      if (left) left->Draw(r, x, y, bodyColor);
      break;
  }

  lastDrawX = x;
  lastDrawY = y;
  if (AsciiSprite* overlay = testSpriteOverlayed.get()) overlay->Draw(r, x, y);
  OnPostDrawHero.Raise(this, r, x, y);
}

}  // namespace glyphrun
