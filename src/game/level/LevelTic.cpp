// The run's tic: the actor lists in their fixed order, the section advance with the hold of
// two-way locations, the countdown of timed locations, completion, deaths and drawing.
#include <cmath>

#include "abilities/AbilityClock.h"
#include "abilities/Summon.h"
#include "actors/ActorRun.h"
#include "actors/Background.h"
#include "actors/Bullet.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "actors/WayPoint.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "foundation/records/ResourceTexts.h"
#include "game/level/FloatingText.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "items/Pickup.h"
#include "persistence/progress/XPController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

namespace {

// Walked by index with the length read again at each step: an actor appended during the
// walk is ticked in it, and one that leaves during its own tic lets the next take its place.
template <class T>
void TickAll(std::vector<engine::Handle<T>>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    // A handle whose actor is gone gives null and its slot is passed over; the walk itself erases
    // nothing.
    if (T* actor = list[i].get()) actor->UpdateTic();
  }
}

}  // namespace

// Actors move first and the section or timed logic runs last, so completion and triggers judge the
// lists as this tic left them. Once levelComplete is set, the game time, the ability clock and the
// actors all stand still.
void Level::UpdateTic() {
  if (levelComplete) return;
  _gameTime = RunMath::Add(_gameTime, 1);
  AbilityClock::UpdateTic();

  TickAll(bullets);
  TickAll(enemyBullets);
  TickAll(summons);
  TickAll(deadSummons);
  // Must come before the enemies tick, so that they run in the order of this tic's pass.
  SortEnemies1Pass();
  TickAll(enemies);
  TickAll(neutrals);
  TickAll(pickups);
  TickAll(decorations);
  TickAll(wayPoints);
  for (size_t i = 0; i < asciiObjects.size(); ++i) {
    if (asciiObjects[i].Live()) asciiObjects[i].object->UpdateTic();
  }

  // Without a quest the actors still tick, but nothing below can end the level or check triggers
  // by position.
  if (!questData) return;
  if (HasSections(*questData)) {
    UpdateSectionLogic();
  } else {
    UpdateTimedLogic();
  }
}

void Level::UpdateSectionLogic() {
  // Runs before the lists are tested, so whatever it adds to them already counts in this tic.
  TrySpawnSubSection();

  // Sections count from 0: with three of them, index 1 still holds (2 < 3) and index 2 does not (3
  // < 3). Enemies, pickups, way points and harvestables must also be gone.
  bool heldBack = preventLevelComplete >= 1 || RunMath::Add(_sectionIndex, 1) < SectionCount() ||
                  !enemies.empty() || !pickups.empty() || !wayPoints.empty() || HarvestablesAhead() != 0;
  // The optional hook is asked only when nothing else holds the level back.
  if (!heldBack && completable && !completable()) heldBack = true;

  if (heldBack) {
    // In section 0 this is X_SECTION_OFFSET alone; each further section moves it on by
    // X_PER_SECTION.
    const int32_t threshold = RunMath::Add(RunMath::Mul(X_PER_SECTION, _sectionIndex), X_SECTION_OFFSET);
    Hero* hero = GetHero();
    const int32_t heroX = HeroX();
    if (heroX < threshold) {
      // Short of the threshold the ready count starts again from zero. A block already set stays
      // in force here and is lifted only when the hero is back at the threshold with no hostile
      // left behind.
      endLevelDelay = 0;
    } else if (questData->twoWay && HasHostileEnemiesBehindHero()) {
      // The limit is saved on the first blocked tic only. Saving it again would store the lowered
      // value and lose the real one.
      if (!_isBlockingSectionAdvance) {
        _isBlockingSectionAdvance = true;
        _sectionAdvanceBlockX = threshold;
        _heroLimitXBeforeSectionBlock = heroLimitX;
        // The limit is only ever lowered: 200 with a threshold of 120 becomes 120, while 100 stays
        // 100.
        if (heroLimitX > threshold) heroLimitX = threshold;
      }
      if (hero && hero->PositionX > heroLimitX) hero->PositionX = heroLimitX;
    } else {
      // The saved limit goes back before NextSection runs, so that call does not start from the
      // lowered one.
      if (_isBlockingSectionAdvance) {
        _isBlockingSectionAdvance = false;
        heroLimitX = _heroLimitXBeforeSectionBlock;
      }
      _heroLimitXBeforeSectionBlock = 0;
      _sectionAdvanceBlockX = 0;
      if (hero) hero->lookDirection = Character::LookDirection::Right;
      if (const auto& sectionAdvanced = ActorRun::Running().sectionAdvanced) sectionAdvanced();
      NextSection();
    }
    UpdateTriggers();
    return;
  }
  // Such quests never reach ReadyTic from here, so their end has to be set elsewhere; their
  // triggers still run.
  if (questData->customCompletionLogic) {
    UpdateTriggers();
    return;
  }
  ReadyTic();
}

void Level::UpdateTimedLogic() {
  const Data::Quest& quest = *questData;
  if (!stopSpawningEnemies) {
    const int32_t heroX = HeroX();
    // When the spot one section ahead lies in an empty area, spawnNextEncounterAtX is left alone,
    // so the spawn is tried again each tic until it succeeds.
    if (heroX >= spawnNextEncounterAtX && !IsInEmptyArea(RunMath::Add(heroX, X_PER_SECTION))) {
      SpawnRandomEncounter();
      // Counted from where the hero is now, not from the old mark: at column 100 a draw of 20 sets
      // the next encounter at 120.
      spawnNextEncounterAtX = RunMath::Add(heroX, DrawRange(quest.minWalkToSpawn, quest.maxWalkToSpawn));
    }
  }
  // One tic takes off a thirtieth of a second, so 30 tics make about one second.
  secondsLeft = std::max(0.0f, secondsLeft - 0.03333333f);
  // The flag is not cleared here, so encounters stay off even if secondsLeft grows again.
  if (secondsLeftToStopSpawningEnemies > secondsLeft) stopSpawningEnemies = true;
  // Repeated float subtraction leaves a small rest, so anything up to 0.01 counts as run out.
  if (secondsLeft > 0.01f) {
    UpdateTriggers();
    return;
  }
  secondsLeft = 0;
  if (quest.customCompletionLogic || !enemies.empty() || !pickups.empty() || !wayPoints.empty()) {
    // Anything still on the field restarts the ready count, so the tics before completion must be
    // unbroken.
    endLevelDelay = 0;
    UpdateTriggers();
    return;
  }
  ReadyTic();
}

// The old value is tested, so from 0 the first 30 calls only count and the 31st completes the
// level. Triggers run after that, so they get their check on the final tic too.
void Level::ReadyTic() {
  const int32_t before = endLevelDelay;
  endLevelDelay = RunMath::Add(endLevelDelay, 1);
  if (before >= 30) levelComplete = true;
  UpdateTriggers();
}

void Level::LateUpdateTic() {
  // levelComplete is not tested here, so the camera keeps ticking after completion for as long as
  // this is called.
  gameCamera_->UpdateTic();
}

bool Level::HasHostileEnemiesBehindHero() const {
  // The same formula as in UpdateSectionLogic; the two must change together, or the hero is held
  // at one column and enemies are judged by another.
  const int32_t threshold = RunMath::Add(RunMath::Mul(X_PER_SECTION, _sectionIndex), X_SECTION_OFFSET);
  for (const auto& e : enemies) {
    if (e && e->Alive() && e->hostile && e->PositionX < threshold) return true;
  }
  return false;
}

// A single bubble pass each tic, so order may take several tics: 30, 20, 10 becomes 20, 10, 30 and
// then 10, 20, 30. Equal columns keep their order, and a pair with an empty handle is left as it
// is.
void Level::SortEnemies1Pass() {
  for (size_t i = 1; i < enemies.size(); ++i) {
    Enemy* left = enemies[i - 1].get();
    Enemy* right = enemies[i].get();
    if (left && right && right->PositionX < left->PositionX) std::swap(enemies[i - 1], enemies[i]);
  }
}

void Level::HandleOnCharacterDied(Character* character, Character::DeathReason reason,
                                  const Damage* /*damage*/) {
  if (!character) return;
  HandleCharacterDiedForSubSection(character, reason);
  // Kill count and rewards are for enemies alone; the triggers below are matched for any
  // character.
  if (dynamic_cast<Enemy*>(character)) {
    enemiesKilled = RunMath::Add(enemiesKilled, 1);
    const int32_t m = character->Money;
    if (m >= 1) {
      // With no XP controller the gain still counts; only a reported maximum level stops it.
      if (const XPController* xp = XPController::singleton(); !xp || !xp->isMaxLevel()) {
        XpEarned = RunMath::Add(XpEarned, m);
        if (OfflineFarmController* farm = OfflineFarmController::instance()) farm->ReportXpGained(m);
      }
      if (character->moneyType == Data::Resource::Xi) {
        // Until the flag is set, money of this type is dropped without being credited, though the
        // XP above has been counted.
        if (ProgressFlags::GetFlag(u"show_xi")) EarnMoney(m, character);
      } else {
        InventoryResources::singleton().AddResourceOfType(character->moneyType, m);
        character->ShowFloatingText(ToText(m) + u" " + ResourceTexts::GetResourceName(character->moneyType, m != 1),
                                    0);
      }
    }
  }
  // Matches are only collected here, because executing a trigger erases it from activeTriggers and
  // would break this loop.
  for (const TriggerRef& t : activeTriggers) {
    const auto& dead = t->condition.characterDead;
    if (dead && !dead->empty() && (*dead == character->id || *dead == character->instanceId)) {
      _triggersToExecute.push_back(t);
    }
  }
  // When the death happens inside a running trigger this returns at once, and the outer loop picks
  // up what was added.
  ExecuteSelectedTriggers();
}

void Level::HandleOnEnemyEngaged(Enemy* enemy) {
  if (!enemy) return;
  for (const TriggerRef& t : activeTriggers) {
    const auto& engaged = t->condition.enemyEngaged;
    // Unlike a death, engagement is matched by id only, not by instanceId.
    if (engaged && !engaged->empty() && *engaged == enemy->id) _triggersToExecute.push_back(t);
  }
  ExecuteSelectedTriggers();
}

void Level::EarnMoney(int32_t amount, Character* characterToShowFloatingText) {
  MoneyEarned = RunMath::Add(MoneyEarned, amount);
  InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, amount);
  // A null character is allowed: the money is credited without a floating text.
  if (characterToShowFloatingText) {
    std::u16string text(1, SpecialSymbols::KI_SYMBOL);
    text += ToText(amount);
    if (FloatingText* ft = characterToShowFloatingText->ShowFloatingText(text, moneyFloatingTextDelay)) {
      ft->message.color = ColorConstants::white;
    }
  }
}

void Level::Draw(AsciiRenderProcedural& r) {
  if (!EnableRendering) return;
  // Puts the camera column at mid-screen: width 80 and camera column 100 give -60. The background
  // and foreground take the negated value, 60, as their scroll.
  const int offsetX = RunMath::Sub(r.width / 2, gameCamera_->PositionX);
  const int offsetY =
      RunMath::Sub(RunMath::Add(gameCamera_->PositionY, r.height / 2), gameCamera_->PositionZ);
  // Later layers cover earlier ones, so the order is background, characters, other objects,
  // foreground.
  if (background_) background_->Draw(r, 0, offsetY, -offsetX, 0);
  DrawCharacters(r, offsetX, offsetY);
  DrawAdditionalObjects(r, offsetX, offsetY);
  if (foreground) foreground->Draw(r, 0, offsetY, -offsetX, 0);
  // Clears any clip left by the layers before the handlers draw.
  r.ResetClip();
  OnPostLevelDraw.Raise(this, r);
}

void Level::DrawCharacters(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  for (size_t i = 0; i < characters.size(); ++i) {
    if (Character* c = characters[i].get()) {
      c->Draw(r, offsetX, offsetY);
      // Raised right after its own character, so what it draws can still be covered by characters
      // later in the list.
      c->FireOnPostDraw(r, offsetX, offsetY);
    }
  }
}

void Level::DrawAdditionalObjects(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  for (size_t i = 0; i < asciiObjects.size(); ++i) {
    if (asciiObjects[i].Live()) asciiObjects[i].object->Draw(r, offsetX, offsetY);
  }
}

}  // namespace glyphrun
