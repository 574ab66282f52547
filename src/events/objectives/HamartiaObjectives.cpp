// The Hamartia boss objectives: the day's weak or strong location, judged by the outer quest,
// counts a boss with the stars of the running record. The invading foe: the day's kind placed in
// qualifying sections, and its defeats.
#include "events/objectives/HamartiaObjectives.h"

#include <algorithm>
#include <array>
#include <memory>

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "engine/Text.h"
#include "events/controllers/HamartiaEventController.h"
#include "events/controllers/ObjectiveTableTexts.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"

namespace glyphrun {

namespace {

// Turns boss defeats and foe deaths into progress for objectives tied to the day's weak or strong
// location. The two boss objectives share one function, which asks about the current quest and
// passes the running star level as the amount; the strong case also needs a controller instance,
// without which nothing counts. The invading-foe objective keeps the day's foe id, template path
// and star requirement. UpdateHamartiaDay fills them from a table, each qualifying section uses
// the path to place the foe, and deaths are checked against the id.
void CountBoss(EventObjectiveBase& objective, bool strong) {
  const HamartiaEventController* hamartia = HamartiaEventController::instance();
  const std::u16string id = HamartiaEventController::GetCurrentQuestId();
  const bool counts = strong ? hamartia && hamartia->IsStrongQuest(id) : HamartiaEventController::IsWeakQuest(id);
  if (!counts) return;
  const int32_t stars = ObjectiveRules::RunningStarLevel();
  objective.AddProgress(stars, stars);
}

// The day's invader, by weak location.
struct Invader {
  std::u16string_view weak;
  std::u16string_view foeId;
  // Preloaded when the day is taken and later handed to PlaceInvader.
  std::u16string_view templatePath;
  std::u16string_view nameTid;
  int32_t goal;
  // Compared with the quest's level, and the bound is inclusive: with 7 for undead_crypt, a level
  // 6 quest gets no invader and a level 7 quest may.
  int32_t minimumStars;
};

// Rows are found by their weak location, so their order does not matter. Within a row the foe id
// and the path must belong to the same foe, since one recognises the defeat of what the other
// places.
constexpr std::array<Invader, 8> INVADERS = {{
    {u"temple", u"cult_sorcerer", u"Quests/Temple/Enemies/CyanCultSorcerer", u"tid_temple_enemy_00", 150, 5},
    {u"caustic_caves", u"scorpion", u"Quests/CausticCaves/Enemies/Scorpion", u"tid_caves_enemy_12", 150, 5},
    {u"rocky_plateau", u"acronian_scout", u"Quests/RockyPlateau/Boss/YellowAcronianScout",
     u"tid_rocky_enemy_01", 150, 5},
    {u"virovova_valley", u"flesh_scarab", u"Quests/VirovovaValley/Enemies/CyanFleshScarab",
     u"tid_virovova_enemy_2", 150, 5},
    {u"bronze_mine", u"fire_geyser", u"Quests/BronzeMine/Enemies/CyanFireGeyser",
     u"tid_boiling_mine_enemy_06", 150, 5},
    {u"fungus_forest", u"fluff", u"Quests/FungusForest/Boss/YellowFluff", u"tid_mushroom_enemy_13", 75, 6},
    {u"undead_crypt", u"ghost_tomb", u"Quests/UndeadCrypt/Enemies/CyanGhostTomb", u"tid_crypt_enemy_06", 75,
     7},
    {u"icy_ridge", u"ice_elemental", u"Quests/IcyRidge/Enemies/CyanIceElemental", u"tid_icy_ridge_enemy_00",
     150, 5},
}};

}  // namespace

HamartiaObjectiveWeakBoss::HamartiaObjectiveWeakBoss(int32_t objectiveGoal)
    : EventObjectiveBase(u"defeat_weak_boss", objectiveGoal) {
  description = ObjectiveRules::Te_xt(u"tid_q_basic_defeat_weak");
}

void HamartiaObjectiveWeakBoss::Init() {
  // The lambda captures this, so the subscription is kept in a member and must not outlive the
  // objective.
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

// The goal of 120 lasts only until a day with a row in the table is taken, which sets 150 or 75.
HamartiaObjectiveInvadingFoe::HamartiaObjectiveInvadingFoe() : EventObjectiveBase(u"ham_invading_foe", 120) {
  rewardPoints = 3;
  SetTitle(u"tid_q_invadingfoe_title");
  PreventLocationStatsUpdate();
}

void HamartiaObjectiveInvadingFoe::Init() {
  section_ = Level::OnNextSection.SubscribeScoped(
      [this](Level*, int32_t, const Level::CharacterList& spawned) { HandleNextSection(spawned); });
  died_ = Character::OnCharacterDied.SubscribeScoped(
      [this](Character* actor, Character::DeathReason reason, const Damage*) {
        if (ObjectiveRules::IsInvaderDefeat(actor, reason, foeId)) AddProgress(1, 0);
      });
  // Fills in the foe id and path straight away, so defeats and the description do not have to wait
  // for the next section.
  UpdateHamartiaDay();
}

void HamartiaObjectiveInvadingFoe::End() {
  section_.Unsubscribe();
  died_.Unsubscribe();
}

// The result tells whether the day changed, not whether a row was found. A location without a row
// still gives true and keeps the previous foe, goal and texts.
bool HamartiaObjectiveInvadingFoe::UpdateHamartiaDay() {
  std::u16string weak = HamartiaEventController::GetWeakQuest();
  if (_lastWeakQuestId == weak) return false;
  // Stored before the lookup, so a location without a row is not searched for again at each
  // section.
  _lastWeakQuestId = weak;
  const auto it =
      std::find_if(INVADERS.begin(), INVADERS.end(), [&](const Invader& i) { return i.weak == weak; });
  if (it == INVADERS.end()) return true;
  foeId = std::u16string(it->foeId);
  templatePath = std::u16string(it->templatePath);
  minimumStarsRequirement = it->minimumStars;
  // The progress stays as it is against the new goal.
  goal = it->goal;
  // Asked for as soon as the day is taken, so that loading can begin before a section needs the
  // foe.
  Utils::PreloadAsyncPrefab(engine::Utf16ToUtf8(templatePath));
  description = ObjectiveRules::Describe(u"tid_q_basic_boss", ObjectiveRules::Te_xt(it->nameTid));
  hasChangedDescription = true;
  SetInfo(ObjectiveTableTexts::InvadingFoeNote(it->nameTid));
  return true;
}

void HamartiaObjectiveInvadingFoe::HandleNextSection(const std::vector<engine::Handle<Character>>& spawned) {
  if (spawned.empty()) return;
  Level* level = ActorRun::TheLevel();
  // Both are dereferenced below, so a section without a level or its quest data is passed over.
  if (!level || !level->questData) return;
  // Copying the shared pointer keeps the quest record alive to the end of the method, even if the
  // level's own pointer is replaced meanwhile.
  const std::shared_ptr<Data::Quest> quest = level->questData;
  // The stars are judged against the requirement held before a new day is taken.
  if (quest->IsSafe() || quest->isCustomQuest || quest->level < minimumStarsRequirement) return;
  // Must precede the placement, which reads templatePath; otherwise the previous day's foe would
  // appear. If the day moves from temple to undead_crypt on a level 6 quest, the check above
  // passed against 5 and the new foe's path is used here, while later sections are held to 7.
  UpdateHamartiaDay();
  ObjectiveRules::PlaceInvader(*level, *quest, spawned, templatePath, minLevel);
}

}  // namespace glyphrun
