// The Hamartia boss objectives: the day's weak or strong location, judged by the outer quest,
// counts a boss with the stars of the running record.
#include "events/objectives/HamartiaObjectives.h"

#include "actors/Enemy.h"
#include "events/controllers/HamartiaEventController.h"
#include "events/objectives/ObjectiveRules.h"

namespace glyphrun {

namespace {

void CountBoss(EventObjectiveBase& objective, bool strong) {
  const HamartiaEventController* hamartia = HamartiaEventController::instance();
  const std::u16string id = HamartiaEventController::GetCurrentQuestId();
  const bool counts = strong ? hamartia && hamartia->IsStrongQuest(id) : HamartiaEventController::IsWeakQuest(id);
  if (!counts) return;
  const int32_t stars = ObjectiveRules::RunningStarLevel();
  objective.AddProgress(stars, stars);
}

}  // namespace

HamartiaObjectiveWeakBoss::HamartiaObjectiveWeakBoss(int32_t objectiveGoal)
    : EventObjectiveBase(u"defeat_weak_boss", objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_defeat_weak");
}

void HamartiaObjectiveWeakBoss::Init() {
  defeated_ = Enemy::OnBossDefeated.SubscribeScoped(
      [this](Enemy*, Character::DeathReason, const Damage*) { CountBoss(*this, false); });
}

HamartiaObjectiveStrongBoss::HamartiaObjectiveStrongBoss(int32_t objectiveGoal)
    : EventObjectiveBase(u"defeat_strong_boss", objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_defeat_strong");
}

void HamartiaObjectiveStrongBoss::Init() {
  defeated_ = Enemy::OnBossDefeated.SubscribeScoped(
      [this](Enemy*, Character::DeathReason, const Damage*) { CountBoss(*this, true); });
}

HamartiaObjectiveInvadingFoe::HamartiaObjectiveInvadingFoe() : EventObjectiveBase(u"ham_invading_foe", 120) {
  rewardPoints = 3;
  SetTitle(u"tid_q_invadingfoe_title");
  PreventLocationStatsUpdate();
}

}  // namespace glyphrun
