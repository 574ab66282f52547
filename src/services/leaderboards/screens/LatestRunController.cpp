// The run's record, the decision at the boss and the card that tells the outcome.
#include "services/leaderboards/screens/LatestRunController.h"

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "services/leaderboards/LeaderboardController.h"
#include "services/leaderboards/screens/RunSummaryCard.h"
#include "ui/ToastQueue.h"

namespace glyphrun {

// Follows one location run from its start to the boss and decides what becomes of the result.
// HandleQuestStarting clears the class-wide record, opens the run at the server and looks up the
// earlier standing in the cache or by request. The equip, damage and heal events then add to the
// record. HandleBossDefeated turns it into time, power and health and compares them with
// previousRun, which leads to a submission or straight to a card. questRunning ties the steps
// together: it is set for leaderboard levels only and cleared at the boss or at the end of the
// quest.
void LatestRunController::ReadFields(const engine::TemplateFields& f) {
  summaryCardPrefab =
      engine::Utf16ToUtf8(f.String("summaryCardPrefab", engine::Utf8ToUtf16(summaryCardPrefab)));
}

// Makes the card as a child of this object, so that it shares its lifetime. Without a card the run
// is still recorded and submitted, but the Display methods return early.
void LatestRunController::Awake() {
  if (!summaryCardPrefab.empty()) {
    if (engine::GameObject* made = engine::Templates::Instantiate(summaryCardPrefab, &transform())) {
      summaryCard = engine::Handle<RunSummaryCard>(made->GetComponent<RunSummaryCard>());
    }
    if (!summaryCard)
      Utils::LogError(u"LatestRunController: no run summary card in " +
                      engine::Utf8ToUtf16(summaryCardPrefab));
  }
  ActorRun::OnQuestStarting.Subscribe(
      this, [this](const std::shared_ptr<Data::Quest>& q) { HandleQuestStarting(q); });
  Enemy::OnBossDefeated.Subscribe(this, [this](Enemy* foe, Character::DeathReason reason, const Damage* d) {
    HandleBossDefeated(foe, reason, d);
  });
  Character::OnCharacterEquippedWeapon.Subscribe(
      this, [this](Character* c, Weapon* w) { HandleCharacterEquippedWeapon(c, w); });
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
  Character::OnCharacterWasHealed.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterWasHealed(c, d); });
  // Tries the end-of-run event at once; if it does not exist yet, later updates try again.
  Update();
}

// The flag lets the subscription happen once, since a second one would run HandleEndQuest twice
// for each end.
void LatestRunController::Update() {
  if (endQuestSubscribed_) return;
  if (engine::Event<>* end = ActorRun::EndQuestEvent()) {
    end->Subscribe(this, [this] { HandleEndQuest(); });
    endQuestSubscribed_ = true;
  }
}

void LatestRunController::OnDestroy() {
  // The subscriptions end with the object; the card is its child.
  summaryCard = {};
}

// Adds up all weapons used in the run, not just those in hand at the end: gear points of 10, 12
// and 8 give 30. A weapon destroyed meanwhile has an empty handle and adds nothing.
int32_t LatestRunController::CalculateRunGearPower() {
  int32_t sum = 0;
  for (const engine::Handle<Weapon>& weapon : weaponsUsed) {
    if (const Weapon* w = weapon.get()) sum += w->ComputeGearPoints();
  }
  return sum;
}

// Levels 5, 10 and 15 count, 7 does not. Zero needs its own check because 0 % 5 is 0 and ResetRun
// leaves the level at 0.
bool LatestRunController::IsLeaderboardRun() {
  return level != 0 && level % 5 == 0;
}

// An id "x" at level 15 gives "x_15". The server calls and the cache lookup use this same key, so
// its form must stay the same in all of them.
std::u16string LatestRunController::LeaderboardId(std::u16string_view id, int32_t questLevel) {
  return std::u16string(id) + u"_" + ToText(questLevel);
}

// The cache is kept on purpose: a later run at the same location and level finds its standing
// there without a request.
void LatestRunController::ResetRun() {
  questName.clear();
  questId.clear();
  level = 0;
  timeToPlay = 0;
  damageDealt = 0;
  damageTaken = 0;
  healingTaken = 0;
  power = 0;
  health = 0;
  questRunning = false;
  previousRun.reset();
  weaponsUsed.clear();
}

void LatestRunController::ResetForTests() {
  ResetRun();
  cache.clear();
  summaryCard = {};
}

// Without a service nothing is sent and the callback does not run, so no card appears.
void LatestRunController::SubmitLeaderboardStats(std::u16string_view id, int32_t questLevel, int32_t frames,
                                                 int32_t runPower, int32_t dealt, int32_t runHealth,
                                                 std::function<void(Standing)> callback) {
  if (ILeaderboardService* service = LeaderboardController::singleton) {
    service->SubmitLocationScore(LeaderboardId(id, questLevel), frames, runPower, dealt, runHealth,
                                 std::move(callback));
  }
}

void LatestRunController::HandleQuestStarting(const std::shared_ptr<Data::Quest>& quest) {
  // A sub-quest continues the running location: its record stays.
  if (ActorRun::ParentQuest()) return;
  // The reset comes before the null check, so a missing quest leaves an empty record rather than
  // the last run's.
  ResetRun();
  if (!quest) return;
  questName = Te::xt(quest->name.value_or(u""));
  questId = quest->id.value_or(u"");
  level = quest->level;
  // Name, id and level are kept for ordinary levels too, but questRunning stays false and the boss
  // and equip handlers ignore the run.
  if (!IsLeaderboardRun()) return;
  questRunning = true;
  const std::u16string id = LeaderboardId(questId, level);
  ILeaderboardService* service = LeaderboardController::singleton;
  if (service) service->StartRun(id, [](const std::shared_ptr<LeaderboardStartRunResponseData>&) {});
  // The weapons already in hand raise no equip event during the run, so they are entered here.
  if (Hero* hero = ActorRun::TheHero()) {
    for (Weapon* w : {hero->LeftHand(), hero->RightHand()}) {
      if (w) weaponsUsed.emplace_back(w);
    }
  }
  if (!service) return;
  const std::optional<std::u16string> me = service->GetPlayerId();
  if (!me) return;
  if (const auto cached = cache.find(id); cached != cache.end()) {
    previousRun = cached->second;
    return;
  }
  // The callback writes class-wide members only and captures nothing, so it does not depend on
  // this object still existing. The standing is cached under the id named in the reply.
  service->LocationPlayer(id, *me, [](const Standing& standing) {
    if (!standing || !standing->leaderboardId) return;
    cache[*standing->leaderboardId] = standing;
    previousRun = standing;
  });
}

// A weapon counts once however often the hero switches back to it; otherwise swapping two weapons
// would raise the run's power.
void LatestRunController::HandleCharacterEquippedWeapon(Character* character, Weapon* weapon) {
  if (!questRunning || !weapon || character != ActorRun::TheHero()) return;
  for (const engine::Handle<Weapon>& used : weaponsUsed) {
    if (used.get() == weapon) return;
  }
  weaponsUsed.emplace_back(weapon);
}

void LatestRunController::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  if (!questRunning) return;
  // Sums wrap rather than overflow: a long run of huge hits stays defined.
  const auto add = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  };
  // Only who was hit matters: damage to the hero is taken, damage to anyone else, or to a null
  // character, counts as dealt, whoever struck.
  if (character && character == ActorRun::TheHero()) {
    damageTaken = add(damageTaken, damage.amount);
  } else {
    damageDealt = add(damageDealt, damage.amount);
  }
}

// Heals are added even while no run is recorded; ResetRun sets the sum back to 0 when the next
// location starts.
void LatestRunController::HandleCharacterWasHealed(Character* character, const Damage& damage) {
  if (character && character == ActorRun::TheHero()) {
    healingTaken =
        static_cast<int32_t>(static_cast<uint32_t>(healingTaken) + static_cast<uint32_t>(damage.amount));
  }
}

void LatestRunController::HandleBossDefeated(Enemy* /*foe*/, Character::DeathReason reason,
                                             const Damage* /*damage*/) {
  using R = Character::DeathReason;
  // Other reasons for the boss's end leave the run open, so HandleEndQuest can still cancel it.
  if (!questRunning || (reason != R::DamageTaken && reason != R::Unmake && reason != R::Custom)) return;
  // Time, power and health are stored before the decision, because the submission and both cards
  // read them.
  timeToPlay = ActorRun::TotalTime();
  power = CalculateRunGearPower();
  // The net change over the run, often negative: 30 healed and 50 taken give -20.
  health = static_cast<int32_t>(static_cast<uint32_t>(healingTaken) - static_cast<uint32_t>(damageTaken));
  // Suppose the earlier standing has 1,200 tics and a maxPower of 300. Power 350 gets the refusal
  // card and is not sent; power 250 with 1,100 tics is submitted; power 250 with 1,200 tics only
  // shows the earlier standing, since an equal time is no improvement. A maxPower of 0 sets no
  // limit.
  if (!previousRun) {
    SubmitLeaderboardStats(questId, level, timeToPlay, power, damageDealt, health,
                           [this](const Standing& data) { HandleStatsSubmittedResponse(data); });
  } else if (previousRun->maxPower > 0 && power > previousRun->maxPower) {
    DisplayFailureToast(*previousRun);
  } else if (timeToPlay < previousRun->score) {
    SubmitLeaderboardStats(questId, level, timeToPlay, power, damageDealt, health,
                           [this](const Standing& data) { HandleStatsSubmittedResponse(data); });
  } else {
    DisplayToast(*previousRun);
  }
  // Ends the recording, so a second boss sends nothing and HandleEndQuest does not cancel a run
  // that is already decided.
  questRunning = false;
}

void LatestRunController::HandleStatsSubmittedResponse(const Standing& data) {
  if (!data) return;
  if (!data->success) {
    DisplayFailureToast(*data);
    return;
  }
  // Only the cache gets the new standing. previousRun keeps the old one, because DisplayToast
  // computes its differences from it.
  cache[data->leaderboardId.value_or(u"")] = data;
  DisplayToast(*data);
}

void LatestRunController::DisplayToast(const LeaderboardLocationSubmitResponseData& data) {
  RunSummaryCard* card = summaryCard.get();
  if (!card) return;
  int32_t dRank = 0, dPower = 0, dFrames = 0, dDamage = 0, dHealth = 0;
  // Differences are new minus old: rank 9 after 12 gives -3, and 1,100 tics after 1,200 give -100,
  // so negative means better for both. Without an earlier standing they all stay 0.
  if (const Standing& p = previousRun) {
    const auto minus = [](int32_t a, int32_t b) {
      return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    };
    dRank = minus(data.rank, p->rank);
    // An earlier power below 1 counts as not recorded and shows no difference; damage and health
    // follow the same rule.
    dPower = p->power >= 1 ? minus(power, p->power) : 0;
    dFrames = minus(timeToPlay, p->score);
    dDamage = p->damage >= 1 ? minus(damageDealt, p->damage) : 0;
    dHealth = p->health >= 1 ? minus(health, p->health) : 0;
  }
  card->Setup(questName, questId, level, data.rank, dRank, power, dPower, timeToPlay, dFrames, damageDealt,
              dDamage, health, dHealth);
  Utils::Log(
      Format(u"Leaderboard {0}: rank {1}, {2} tics", LeaderboardId(questId, level), data.rank, timeToPlay));
  ShowCard();
}

void LatestRunController::DisplayFailureToast(const LeaderboardLocationSubmitResponseData& data) {
  RunSummaryCard* card = summaryCard.get();
  if (!card) return;
  const int32_t rank = previousRun ? previousRun->rank : 0;
  std::u16string message;
  // A translated text with a malformed placeholder can make Format throw; the unformatted text is
  // shown then.
  try {
    message = Format(Te::xt(u"tid_leaderboard_2much_power"), data.maxPower);
  } catch (const std::exception&) {
    message = Te::xt(u"tid_leaderboard_2much_power");
  }
  card->Setup(questName, questId, level, rank, power, message);
  Utils::Log(u"Leaderboard " + LeaderboardId(questId, level) + u": " + message);
  ShowCard();
}

// Both callers have checked the card and filled it in before this; the same card object is queued
// each time.
void LatestRunController::ShowCard() {
  if (ToastQueue* toasts = ToastQueue::singleton()) toasts->Add(summaryCard.get(), 0, TOAST_SECONDS);
}

void LatestRunController::HandleEndQuest() {
  // Still running here means that no boss decided the run, so the run announced at the start is
  // withdrawn.
  if (questRunning && !questId.empty() && level > 0) {
    if (ILeaderboardService* service = LeaderboardController::singleton)
      service->ClearActiveRun(LeaderboardId(questId, level));
  }
  questRunning = false;
}

}  // namespace glyphrun
