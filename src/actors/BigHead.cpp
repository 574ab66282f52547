// Finding the small head glyph round the hero's draw position and drawing the chosen face
// over it; the face texts scripts read.
#include "actors/BigHead.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "foundation/HeroSettings.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Draws a large face where the hero's small head glyph is found on the grid. Draw looks for the
// glyph, TryDraw tests one cell and paints, and SelectFrame picks the sprite frame from the hero's
// state and the timers. The timers are static, so other code sets them without holding a head,
// while Update runs them down.
const Hero* TheHero() {
  return ActorRun::TheHero();
}

}  // namespace

void BigHead::ReadFields(const engine::TemplateFields& fields) {
  headGlyph = fields.Int("headGlyph", headGlyph);
}

void BigHead::Awake() {
  // A sprite that is already set is kept.
  if (!mySprite) mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
}

void BigHead::Update() {
  if (AsciiAnimation::gameplayPaused) return;
  const float dt = engine::Time::deltaTime();
  // The timers run on below zero; readers only test whether they are above it.
  treasureTime -= dt;
  seeingBossTime -= dt;
}

void BigHead::ResetBigHead() {
  treasureTime = 0;
  seeingBossTime = 0;
  customFace_.clear();
}

bool BigHead::Shown() const {
  return enabled() && HeroSettings::bigHeadEnabled;
}

// A quarter second of every four, on real time (so also while the game is paused).
bool BigHead::Blinking() {
  // At 8.1 seconds the remainder is 0.1 and the eyes are shut; at 9.1 it is 1.1 and they are open.
  return std::fmod(engine::Clock::Get().RealtimeSinceStartup(), 4.0) < 0.25;
}

void BigHead::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const engine::Color& bodyColor) {
  // The usual place of the head is two rows above the body position, so the search below runs only
  // when the glyph is not there.
  if (TryDraw(r, offsetX, offsetY - 2, bodyColor)) {
    FirePostDraw(r, offsetX, offsetY);
    return;
  }
  const Hero* hero = TheHero();
  if (const Weapon* right = hero ? hero->RightHand() : nullptr;
      right && std::find(right->tags.begin(), right->tags.end(), u"mask") != right->tags.end())
    return;
  // A square spiral from the body position: legs 1, 1, 2, 2, 3, 3, ... turning right, down,
  // left, up; only the cells near the body are tried.
  static constexpr int DIRS[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  // The first offsets are (0,0), (1,0), (1,1), (0,1), (-1,1), (-1,0), (-1,-1). Cells outside the
  // window are still walked, because the leg count depends on every step.
  int dx = 0, dy = 0, dir = 0, leg = 1, walked = 0;
  for (int step = 0; step < 88; ++step) {
    if (dx >= -4 && dx <= 4 && dy >= -5 && dy <= 1 && TryDraw(r, offsetX + dx, offsetY + dy - 2, bodyColor)) {
      FirePostDraw(r, offsetX + dx, offsetY + dy);
      return;
    }
    dx += DIRS[dir][0];
    dy += DIRS[dir][1];
    if (++walked == leg) {
      walked = 0;
      dir = (dir + 1) % 4;
      if (dir == 0 || dir == 2) ++leg;
    }
  }
}

bool BigHead::TryDraw(AsciiRenderProcedural& r, int x, int y, const engine::Color& bodyColor) {
  const AsciiCellProcedural* cell = r.GetCell(x, y);
  if (!cell || cell->GetValue() != headGlyph) return false;
  const int32_t state = ActorRun::HasGame() ? GetStateNumericRepresentation(ActorRun::State()) : 0;
  // True without drawing: the glyph was found, so the search must stop even though the small head
  // stays. The player's setting counts only from state 10 upwards; below that, or with no game, an
  // enabled component draws the big head.
  if (!enabled() || (state >= 10 && !HeroSettings::bigHeadEnabled)) return true;
  SelectFrame();
  if (AsciiSprite* sprite = mySprite.get()) sprite->Draw(r, x, y, bodyColor);
  // Character 0, the left edge of the face, is skipped; characters 1 to 4 land in columns x - 1 to
  // x + 2, one row above the glyph.
  for (size_t i = 1; i < customFace_.size() && i <= 4; ++i) {
    const char16_t c = customFace_[i];
    const int column = x - 2 + static_cast<int>(i);
    if (const int glyph = SpecialSymbols::Map(c); glyph >= 0) {
      r.SetCell(column, y - 1, glyph);
    } else {
      r.SetCell(column, y - 1, c);
    }
  }
  return true;
}

void BigHead::SelectFrame() {
  AsciiSprite* sprite = mySprite.get();
  if (!sprite) return;
  const Hero* hero = TheHero();
  const Hero::State state = hero ? hero->currentState : Hero::State::Idle;
  int frame = FRAME_NORMAL;
  // The order is the priority, and GetFacialExpression repeats it; change both together so that
  // the text scripts read agrees with the frame.
  if (state == Hero::State::PickingUp) {
    frame = FRAME_PICKING_UP;
  } else if (treasureTime > 0) {
    frame = FRAME_TREASURE;
  } else if (seeingBossTime > 0) {
    frame = FRAME_BOSS;
  } else if (state == Hero::State::Choked) {
    frame = FRAME_CHOKED;
  } else if (Blinking()) {
    frame = FRAME_BLINK;
  }
  sprite->SetFrameIndex(frame);
  sprite->SetFlipX(hero && hero->lookDirection == Character::LookDirection::Left);
}

std::u16string BigHead::GetFacialExpression() const {
  if (!Shown()) return u"";
  const Hero* hero = TheHero();
  const Hero::State state = hero ? hero->currentState : Hero::State::Idle;
  if (state == Hero::State::PickingUp) return u"( ,,)";
  if (treasureTime > 0) return u"( ^^)";
  if (seeingBossTime > 0) return u"('\u00B0\u00B0)";
  if (state == Hero::State::Choked) return u"( xx)";
  if (Blinking()) return u"(   )";
  // A script's face ranks below the states and timers here, whereas TryDraw paints it over
  // whichever frame is chosen.
  if (!customFace_.empty()) return customFace_;
  return std::u16string(DEFAULT_FACE);
}

void BigHead::SetFacialExpression(std::u16string face) {
  // While the head is not shown the face is dropped, not kept for later.
  if (Shown()) customFace_ = std::move(face);
}

}  // namespace glyphrun
