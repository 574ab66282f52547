// The giant's clock: its steps by time and by hits, the attack it releases, the elemental a
// hit calls up, and the clock's cell drawn beside the giant.
#include "content/story/bosses/GiantIceElemental.h"

#include <utility>

#include "actors/ActorFields.h"
#include "actors/Damage.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

// The glyphs form a turning hand: upright, slash, flat, backslash, then round once more, with a
// plus just before the attack. The 0 for Sleeping tells Draw to leave the cell's character alone.
char16_t GiantIceElemental::ClockGlyph(BossState state) {
  switch (state) {
    case BossState::Idle:
    case BossState::PreAttack4:
      return u'|';
    case BossState::PreAttack1:
    case BossState::PreAttack5:
      return u'/';
    case BossState::PreAttack2:
    case BossState::PreAttack6:
      return u'\u2500';
    case BossState::PreAttack3:
      return u'\\';
    case BossState::PreAttack7:
      return u'+';
    case BossState::Attack:
      return u'o';
    case BossState::Sleeping:
      break;
  }
  return 0;
}

void GiantIceElemental::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  ActorFields::ReadPath(fields, "elementalTemplate", elementalTemplate);
  minPreAttackTics = fields.Int("minPreAttackTics", minPreAttackTics);
  maxPreAttackTics = fields.Int("maxPreAttackTics", maxPreAttackTics);
  elementalOffsetX = fields.Int("elementalOffsetX", elementalOffsetX);
  clockOffsetX = fields.Int("clockOffsetX", clockOffsetX);
  clockOffsetY = fields.Int("clockOffsetY", clockOffsetY);
}

void GiantIceElemental::Awake() {
  Enemy::Awake();
  tookDamage_ = OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& damage) { HandleCharacterTookDamage(c, damage); });
}

void GiantIceElemental::OnDestroy() {
  OnCharacterTookDamage.Unsubscribe(std::exchange(tookDamage_, {}));
  Enemy::OnDestroy();
}

void GiantIceElemental::SetState(State newState) {
  Enemy::SetState(newState);
  // The base call comes first so that CurrentState() is already the new one. Any state from
  // Engaging on, in enum order, starts the clock, and only out of Sleeping, so later changes do
  // not reset it.
  if (currentBossState == BossState::Sleeping &&
      static_cast<int32_t>(CurrentState()) >= static_cast<int32_t>(State::Engaging))
    SetBossState(BossState::Idle);
}

void GiantIceElemental::SetBossState(BossState newState) {
  if (newState == BossState::Attack) {
    if (Weapon* w = weapon.get()) w->SetState(Weapon::State::Waiting);
  }
  currentBossState = newState;
  // Every change restarts the count that both the timed step and the minimum gap between hits are
  // measured from.
  elapsedBossTics = 0;
}

// Without hits, each state lasts 60 tics by default, so Idle reaches Attack after 8 steps or 480
// tics. Sleeping is left only through SetState.
void GiantIceElemental::UpdateTic() {
  Enemy::UpdateTic();
  elapsedBossTics = RunMath::Add(elapsedBossTics, 1);
  if (elapsedBossTics < maxPreAttackTics) return;
  // Attack is the last value, so it wraps to Idle instead of adding 1.
  if (currentBossState == BossState::Attack) {
    SetBossState(BossState::Idle);
  } else if (currentBossState != BossState::Sleeping) {
    SetBossState(static_cast<BossState>(static_cast<int32_t>(currentBossState) + 1));
  }
}

void GiantIceElemental::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  // Damage over time does not turn the clock; only direct hits on this giant do.
  if (character == this && damage.type != Damage::Type::Dot) NextAttackState();
}

void GiantIceElemental::NextAttackState() {
  // Hits closer than minPreAttackTics to the last change are ignored, so a burst landing on one
  // tic moves the clock a single step.
  if (elapsedBossTics < minPreAttackTics || currentBossState == BossState::Sleeping) return;
  if (currentBossState == BossState::Attack) {
    const Weapon* w = weapon.get();
    // In Attack a hit can only cut the state short, and only once the giant is no longer attacking
    // and its weapon is on cooldown.
    if (CurrentState() != State::Attacking && w && w->IsOnCooldown()) SetBossState(BossState::Idle);
    return;
  }
  SetBossState(static_cast<BossState>(static_cast<int32_t>(currentBossState) + 1));
  // Only this path, reached by a hit, spawns the elemental; UpdateTic enters Attack through
  // SetBossState and calls up none.
  if (currentBossState == BossState::Attack) SpawnElemental();
}

void GiantIceElemental::SpawnElemental() {
  Character* spawned = BossParts::SpawnAt(elementalTemplate, *this, RunMath::Add(PositionX, elementalOffsetX),
                                          PositionY, PositionZ, elementalLogged_);
  // The cast gives null both for a failed spawn and for a character that is no Enemy, and then
  // nobody is woken.
  if (auto* foe = dynamic_cast<Enemy*>(spawned)) foe->WakeUp();
}

void GiantIceElemental::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The giant is drawn first, so the clock's cell is written over whatever it put there.
  Enemy::Draw(r, offsetX, offsetY);
  if (!Alive()) return;
  AsciiCellProcedural* cell =
      r.GetCell(RunMath::Add(lastDrawX, clockOffsetX), RunMath::Add(lastDrawY, clockOffsetY));
  if (!cell) return;
  if (const char16_t clock = ClockGlyph(currentBossState)) {
    // The box line goes through the symbol map; the overlay takes it where the font lacks it.
    const int mapped = SpecialSymbols::Map(clock);
    cell->SetValue(mapped >= 0 ? mapped : SpecialSymbols::CLEAR);
    // Exactly one of the two fields carries the glyph: the mapped symbol with unicodeValue 0, or
    // the cleared symbol with the raw character.
    cell->unicodeValue = mapped >= 0 ? 0 : clock;
  }
  cell->SetForeground(engine::Color{1, 1, 1, 1});
}

}  // namespace glyphrun
