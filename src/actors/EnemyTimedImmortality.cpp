// The clock on the game's total time, the two buffs, and the doubled stuns and pushes.
#include "actors/EnemyTimedImmortality.h"

#include <string>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/StatModController.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"

namespace glyphrun {

namespace {

// Gives a foe a fixed span of life measured on the total time. HandleTic waits until the foe is
// awake, then sets DeathTime once and has AddBuffs put on both buffs; on that and later tics it
// compares the clock with DeathTime and ends the foe. Beside this clock, two handlers on shared
// events double the stuns and pushes that are aimed at this foe.
constexpr const char* STABILITY_PATH = "Weapons/StatModifiers/buff_stability";
constexpr const char* IMMORTAL_PATH = "Weapons/StatModifiers/buff_immortal";

// A modifier of the template, or null (and logged) when it holds none.
StatModifier* MakeModifier(const engine::Template* prefab, const char* path) {
  if (!prefab) return nullptr;
  engine::GameObject* obj = engine::Templates::Instantiate(*prefab);
  if (!obj) return nullptr;
  auto* modifier = obj->GetComponent<StatModifier>();
  if (!modifier) {
    Utils::LogError(std::string("The buff template ") + path + " holds no stat modifier.");
    // No caller gets a pointer to this copy, so it has to be destroyed here or it would stay in
    // the world.
    engine::World::Get().Destroy(obj);
  }
  return modifier;
}

}  // namespace

void EnemyTimedImmortality::ReadFields(const engine::TemplateFields& fields) {
  duration = fields.Int("duration", duration);
  std::string path;
  ActorFields::ReadPath(fields, "immortalBuff", path);
  if (!path.empty()) immortalBuff = Utils::LoadPrefab(path);
  path.clear();
  ActorFields::ReadPath(fields, "stabilityBuff", path);
  if (!path.empty()) stabilityBuff = Utils::LoadPrefab(path);
}

void EnemyTimedImmortality::Awake() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  Enemy* foe = foe_.get();
  if (!foe) return;
  foe->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
  StatModController::OnDebuffAdded.Subscribe(this, [this](Character* c, StatModifier* debuff) {
    // The event covers all characters, hence the comparison with foe_. A stun is recognised by its
    // id merely containing the word, so variants count too; one of 10 tics becomes 20.
    if (!foe_ || c != foe_.get() || !debuff || debuff->id.find(u"stun") == std::u16string::npos) return;
    debuff->ticDuration = RunMath::Mul(debuff->ticDuration, 2);
  });
  Bullet::OnAboutToApplyKnockback.Subscribe(this, [this](Bullet* b) {
    if (b && foe_ && b->target.get() == foe_.get()) b->pushback = RunMath::Mul(b->pushback, 2);
  });
}

void EnemyTimedImmortality::HandleTic() {
  Enemy* foe = foe_.get();
  if (!foe) return;
  const int32_t t = ActorRun::TotalTime();
  // A negative DeathTime means the clock has not started, so the buffs go on only once, even if
  // the foe falls asleep and wakes again. Waking at 400 with a duration of 150 sets 550, and the
  // foe dies on its first tic at or after that.
  if (foe->CurrentState() != Enemy::State::Sleeping && DeathTime < 0) {
    DeathTime = RunMath::Add(t, duration);
    AddBuffs(*foe);
  }
  if (DeathTime >= 0 && t >= DeathTime && foe->Alive()) foe->Die(Character::DeathReason::LifetimeEnded);
}

void EnemyTimedImmortality::AddBuffs(Enemy& foe) {
  if (!stabilityBuff) stabilityBuff = Utils::LoadPrefab(STABILITY_PATH);
  if (StatModifier* stability = MakeModifier(stabilityBuff, STABILITY_PATH)) {
    if (auto* debuff = dynamic_cast<DebuffStatMod*>(stability)) {
      // The value is written before statData is taken from replacementStat, so both hold 100 by
      // the time Init runs.
      debuff->replacementStat.baseValue = 100;
      debuff->statData = debuff->replacementStat;
    }
    stability->character = engine::Handle<Character>(&foe);
    stability->Init();
    if (foe.Alive()) foe.AddStatModifier(stability);
  }
  if (StatModController* controller = foe.statModController.get()) {
    // Runs after the buff is added, so it reaches the modifier the controller really holds,
    // including a stability stack that was there before. Only the first entry of each stack is
    // looked at.
    for (StatModController::Stack& stack : controller->debuffs) {
      StatModifier* first = stack.empty() ? nullptr : stack.front().get();
      if (first && first->id == u"stability" && first->statData) first->statData->baseValue = 100;
    }
  }
  if (!immortalBuff) immortalBuff = Utils::LoadPrefab(IMMORTAL_PATH);
  if (StatModifier* immortal = MakeModifier(immortalBuff, IMMORTAL_PATH)) {
    // The template's own length is replaced so that the buff is given the same number of tics as
    // the foe's remaining life.
    immortal->ticDuration = duration;
    immortal->character = engine::Handle<Character>(&foe);
    immortal->Init();
    if (foe.Alive()) foe.AddStatModifier(immortal);
  }
}

}  // namespace glyphrun
