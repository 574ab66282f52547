// Haevora's scene after the guardian's death, step by step as its lines close.
#include "content/act2/screens/HaevoraSanctumDeathScene.h"

#include <limits>
#include <utility>

#include "actors/ActorRun.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "game/quests/QuestController.h"
#include "items/Pickup.h"
#include "persistence/progress/XPController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/SequentialPopupManager.h"

namespace glyphrun {

namespace {

// Plays the scene as one wait polled each tic, followed by a chain of callbacks. Init spawns the
// actors and starts the loot wait; UpdateTic ends that wait and sends the hero to his mark, and
// his arrival shows the first line. From there each closed line returns through HandleDialogDone,
// which picks the reveal, the next line or the exit. The last line plays over Haevora's walk while
// UpdateTic counts down to the hero's own walk, whose arrival calls FinishScene. Missing actors
// shorten the chain, and FinishScene gives back the hold on the level that Init took.
constexpr const char* NAME = "HaevoraSanctumDeathScene";
// The first and last lines stay out of postRevealDialogTids because HandleDialogDone branches on
// them: closing the first starts the reveal, closing the last starts nothing, as the exit is
// already under way.
constexpr std::u16string_view FIRST_LINE = u"tid_guardian_haevora_01";
constexpr std::u16string_view LAST_LINE = u"tid_guardian_haevora_07";
constexpr std::u16string_view LIBRARY_QUEST = u"moonblossom_library";
using Look = Character::LookDirection;

bool DialogDisabled() {
  return HaevoraSanctumGuardianSequence::NPCDialogDisabled();
}

// The object made from the template with its T, or none (the object goes again).
template <class T>
T* Spawn(const std::string& path) {
  // An empty path counts as no template and never reaches Instantiate. Callers must handle null.
  engine::GameObject* object = path.empty() ? nullptr : engine::Templates::Instantiate(path);
  T* found = object ? object->GetComponent<T>() : nullptr;
  if (!found && object) engine::World::Get().Destroy(object);
  return found;
}

}  // namespace

// The lines between the first and the last, in speaking order; nextPostRevealDialogIndex walks
// through them once.
HaevoraSanctumDeathScene::HaevoraSanctumDeathScene()
    : postRevealDialogTids{u"tid_guardian_haevora_02", u"tid_guardian_haevora_03", u"tid_guardian_haevora_04",
                           u"tid_guardian_haevora_05", u"tid_guardian_haevora_06"} {}

// Only stores its arguments. It has to run before Init, which reads the positions, templates and
// settings to place the actors.
void HaevoraSanctumDeathScene::Setup(std::string bubble, std::string haevoraPath, std::string deathDeco,
                                     std::string sealDeco, int32_t guardianPosX, int32_t guardianPosZ,
                                     int32_t haevoraPosX, int32_t haevoraPosZ,
                                     const HaevoraSanctumSettings& sceneSettings) {
  bubbleTemplate = std::move(bubble);
  haevoraTemplate = std::move(haevoraPath);
  guardianDeathDecoTemplate = std::move(deathDeco);
  sealDecoTemplate = std::move(sealDeco);
  guardianX = guardianPosX;
  guardianZ = guardianPosZ;
  haevoraX = haevoraPosX;
  haevoraZ = haevoraPosZ;
  settings = sceneSettings;
}

void HaevoraSanctumDeathScene::Init() {
  Decoration::Init();
  // Never cleaned up behind the hero: only its own end removes it.
  distanceToCleanup = std::numeric_limits<int32_t>::min();
  hero = engine::Handle<Hero>(ActorRun::TheHero());
  // A guardian left of the hero's mark is flipped to face right, towards him: guardian at 10 and
  // mark at 40 gives true. Equal positions give false.
  faceRevealRight = guardianX < settings.cinematicHeroX;
  // The hold is a count, not a flag, so it is raised once here and must be lowered exactly once;
  // the isCompleting guard in FinishScene sees to that.
  if (Level* run = ActorRun::TheLevel())
    run->preventLevelComplete = RunMath::Add(run->preventLevelComplete, 1);
  // With dialog switched off nothing is spawned, but the loot wait below still runs, so the hero
  // can gather the drops before UpdateTic finishes the scene.
  if (!DialogDisabled()) {
    SpawnGuardianDeathDeco();
    SpawnHaevora();
    CreateDialogBubble();
    FaceCurrentPickup();
  }
  WaitForPickupClear();
}

// The callbacks capture this raw, so they must be gone before the scene is. Haevora's two are
// plain subscriptions and are removed by hand; the exchange leaves an empty one behind, so a
// second removal finds nothing.
void HaevoraSanctumDeathScene::OnDestroy() {
  if (Neutral* her = haevora.get()) {
    her->OnPostDrawCharacter.Unsubscribe(std::exchange(haevoraDrawSub_, {}));
    if (AsciiAnimation* jump = haevoraJumpAnimation.get())
      jump->OnEnded.Unsubscribe(std::exchange(jumpEndSub_, {}));
  }
  // Dropped before the bubble is destroyed, so nothing the bubble reports on its way out can reach
  // HandleDialogDone.
  doneSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  dialogBubble = {};
  Decoration::OnDestroy();
}

// A failure here is not fatal: the handles stay empty and PlayRevealAnimations skips the shell.
// Only a missing Haevora or bubble ends the scene early.
void HaevoraSanctumDeathScene::SpawnGuardianDeathDeco() {
  auto* deco = Spawn<Decoration>(guardianDeathDecoTemplate);
  if (!deco) {
    Utils::LogError(std::string(NAME) + ": no guardian death decoration at \"" + guardianDeathDecoTemplate +
                    "\"; the reveal goes on without it.");
    return;
  }
  deco->PositionX = guardianX;
  deco->PositionZ = guardianZ;
  if (AsciiSprite* sprite = deco->mySprite.get()) sprite->SetFlipX(faceRevealRight);
  guardianDeathDeco = engine::Handle<Decoration>(deco);
  if (Level* run = ActorRun::TheLevel()) run->AddCharacter(deco);
  engine::GameObject* open = deco->gameObject().Find("GuardianOpen");
  AsciiAnimation* animation = open ? open->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation) {
    Utils::LogWarning(std::u16string(u"HaevoraSanctumDeathScene: missing animation 'GuardianOpen' on ") +
                      engine::Utf8ToUtf16(deco->gameObject().name) + u".");
    return;
  }
  guardianOpenAnimation = engine::Handle<AsciiAnimation>(animation);
  // The opening animation has a sprite of its own, which later replaces the decoration's, so it
  // needs the same flip.
  if (AsciiSprite* sprite = animation->Sprite.get()) sprite->SetFlipX(faceRevealRight);
}

void HaevoraSanctumDeathScene::SpawnHaevora() {
  auto* her = Spawn<Neutral>(haevoraTemplate);
  if (!her) {
    Utils::LogError(std::string(NAME) + ": no Haevora at \"" + haevoraTemplate + "\"; the scene finishes.");
    finishAtOnce_ = true;
    return;
  }
  her->PositionX = haevoraX;
  her->PositionZ = haevoraZ;
  her->mouthOffsetX = settings.haevoraMouthOffsetX;
  her->mouthOffsetY = settings.haevoraMouthOffsetY;
  // The side of the level decides the bubble's offset: Haevora at -5 takes the alternative one, at
  // 0 or above the normal one.
  her->dialogOffsetX = haevoraX < 0 ? settings.haevoraDialogOffsetXalt : settings.haevoraDialogOffsetX;
  her->dialogOffsetY = settings.haevoraDialogOffsetY;
  // Holds her in place until StartHaevoraExit clears it for the walk.
  her->immobile = true;
  her->lookDirection = haevoraX < settings.cinematicHeroX ? Look::Right : Look::Left;
  // The handle must be set before the animation calls below, since GetHaevoraAnimation looks her
  // up through it.
  haevora = engine::Handle<Neutral>(her);
  haevoraJumpAnimation = engine::Handle<AsciiAnimation>(GetHaevoraAnimation("Jump"));
  // Not played yet: she rests at the start of the jump until PlayRevealAnimations replays it.
  SetHaevoraAnimation("Jump", false);
  // Drawing from her own post-draw event keeps the bubble attached to her as she moves. The
  // bubble's height is taken off last, so a taller one gets a smaller y: lastDrawY 40, offset -6
  // and height 10 give 24.
  haevoraDrawSub_ =
      her->OnPostDrawCharacter.Subscribe(this, [this](Character* c, AsciiRenderProcedural&, int, int) {
        NPCDialogBubble* bubble = dialogBubble.get();
        if (!bubble || bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done) return;
        bubble->SetNPCMouthPosition(RunMath::Add(c->lastDrawX, c->mouthOffsetX),
                                    RunMath::Add(c->lastDrawY, c->mouthOffsetY));
        bubble->DrawOverLevel(RunMath::Add(c->lastDrawX, c->dialogOffsetX),
                              RunMath::Sub(RunMath::Add(c->lastDrawY, c->dialogOffsetY), bubble->Height));
      });
  if (Level* run = ActorRun::TheLevel()) run->AddCharacter(her);
}

void HaevoraSanctumDeathScene::CreateDialogBubble() {
  NPCDialogBubble* bubble =
      StoryScene::MakeBubble(this, bubbleTemplate, NAME, doneSub_, [this] { HandleDialogDone(); });
  if (!bubble) {
    // Without a bubble no line could ever close and the chain would stop at the first one, so the
    // scene is marked to end on its next tic.
    finishAtOnce_ = true;
    return;
  }
  bubble->playerCanSkip = true;
  bubble->playerCanClose = true;
  bubble->autoHideTime = -1;
  dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
}

// Looks at the first live pickup in the list, not the nearest one. The wait calls it every tic, so
// he turns to the next pickup once that one is gone. A pickup at his own x makes him look right.
void HaevoraSanctumDeathScene::FaceCurrentPickup() {
  Level* run = ActorRun::TheLevel();
  Hero* h = hero.get();
  if (!run || !h) return;
  for (const auto& handle : run->pickups) {
    if (const Pickup* pickup = handle.get()) {
      h->lookDirection = pickup->PositionX < h->PositionX ? Look::Left : Look::Right;
      return;
    }
  }
}

void HaevoraSanctumDeathScene::WaitForPickupClear() {
  isWaitingForPickupClear = true;
  hasSeenPickup = false;
  pickupWaitTics = 0;
  // The hero's own AI gathers the loot.
  if (Hero* h = hero.get()) h->RestoreAI();
}

// The checks run from loot to popups to game state. Once a pickup has been seen, an empty list is
// enough; if none ever appeared, the wait lasts until pickupWaitTics reaches 90. A pending popup
// or any state other than Playing keeps the scene waiting even after that.
bool HaevoraSanctumDeathScene::WaitIsOver() const {
  const Level* run = ActorRun::TheLevel();
  if (run && !run->pickups.empty()) return false;
  if (!hasSeenPickup && pickupWaitTics < NO_PICKUP_WAIT_TICS) return false;
  const GameStateId state = ActorRun::State();
  const SequentialPopupManager* popups = SequentialPopupManager::singleton();
  if (popups && (popups->IsPending() || state == GameStateId::SequentialPopupRewards)) return false;
  return state == GameStateId::Playing;
}

void HaevoraSanctumDeathScene::UpdateTic() {
  Decoration::UpdateTic();
  // Tested before the loot wait, so a scene that cannot be played does not hold the level until
  // the drops are gathered.
  if (finishAtOnce_) {
    FinishScene();
    return;
  }
  if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->UpdateTic();
  ticsSinceLine_ = RunMath::Add(ticsSinceLine_, 1);
  if (isWaitingForPickupClear) {
    // Counted before WaitIsOver is asked, so without loot the 90th tic of waiting is the first
    // that can pass.
    pickupWaitTics = RunMath::Add(pickupWaitTics, 1);
    const Level* run = ActorRun::TheLevel();
    if (run && !run->pickups.empty()) {
      hasSeenPickup = true;
      FaceCurrentPickup();
    }
    if (WaitIsOver()) {
      isWaitingForPickupClear = false;
      if (DialogDisabled()) {
        FinishScene();
      } else {
        MoveHeroToCinematicPosition();
      }
    }
  }
  // The order of the two tests matters: ShouldStartHeroFollow counts the delay down as it is
  // asked, so it may run only while the follow is awaited.
  if (isWaitingToStartHeroFollow && ShouldStartHeroFollow()) StartHeroFollow();
}

// Sends the hero to his mark, turned towards Haevora: with her at 20 and the mark at 50 he looks
// left. With no hero there would be no arrival to wait for, so the scene finishes.
void HaevoraSanctumDeathScene::MoveHeroToCinematicPosition() {
  Hero* h = hero.get();
  if (!h) {
    FinishScene();
    return;
  }
  isMovingHeroToCinematicPosition = true;
  h->StopAttacking();
  const Look look = haevoraX < settings.cinematicHeroX ? Look::Left : Look::Right;
  // The callback holds a handle instead of this, because the walk can outlast the scene; the
  // handle then yields null and the arrival does nothing.
  engine::Handle<HaevoraSanctumDeathScene> self(this);
  h->SetMoveDestination(settings.cinematicHeroX, settings.cinematicHeroZ, look, [self] {
    if (HaevoraSanctumDeathScene* scene = self.get()) scene->ContinueAfterCinematicPosition();
  });
}

void HaevoraSanctumDeathScene::ContinueAfterCinematicPosition() {
  isMovingHeroToCinematicPosition = false;
  Hero* h = hero.get();
  if (h) {
    const Look look = haevoraX < settings.cinematicHeroX ? Look::Left : Look::Right;
    h->lookDirection = look;
    if (auto* seal = Spawn<Decoration>(sealDecoTemplate)) {
      // The offset follows his look, so the seal lies in front of him: at x 50 with offset 8 it
      // goes to 42 when he looks left and to 58 when he looks right.
      const int32_t forward = look == Look::Left ? -settings.sealForwardOffsetX : settings.sealForwardOffsetX;
      seal->PositionX = RunMath::Add(h->PositionX, forward);
      seal->PositionZ = RunMath::Add(h->PositionZ, settings.sealOffsetZ);
      arcmaesterSealDeco = engine::Handle<Decoration>(seal);
      if (Level* run = ActorRun::TheLevel()) run->AddCharacter(seal);
    } else {
      Utils::LogError(std::string(NAME) + ": no seal decoration at \"" + sealDecoTemplate +
                      "\"; the scene goes on without it.");
    }
  }
  ShowDialog(FIRST_LINE, false);
}

void HaevoraSanctumDeathScene::ShowDialog(std::u16string_view tid, bool useTalkAnimation) {
  // Once FinishScene has begun, no late callback may open another line.
  if (isCompleting) return;
  if (DialogDisabled()) {
    FinishScene();
    return;
  }
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  // --trace-states: one line per line shown, numbered in order.
  StoryScene::Trace(NAME, tid, RunMath::Add(linesShown_, 1),
                    currentDialogTid.empty() ? u"Loot" : currentDialogTid, linesShown_, ticsSinceLine_);
  linesShown_ = RunMath::Add(linesShown_, 1);
  ticsSinceLine_ = 0;
  // HandleDialogDone branches on this value, so it must name the new line before the bubble shows
  // it. The trace above needs the previous line and counters, which is why they change only after
  // it.
  currentDialogTid = tid;
  if (useTalkAnimation) SetHaevoraAnimation("Talk", true);
  bubble->PositionX = 0;
  bubble->PositionY = 0;
  bubble->SetMessage(Te::xt(tid));
  bubble->Show();
}

void HaevoraSanctumDeathScene::HandleDialogDone() {
  if (currentDialogTid == FIRST_LINE) {
    PlayRevealAnimations();
  } else if (currentDialogTid != LAST_LINE) {
    ShowNextPostRevealDialog();
  }
}

// The shell and the jump start together, but only the end of the jump moves the scene on; a
// missing shell animation changes nothing else.
void HaevoraSanctumDeathScene::PlayRevealAnimations() {
  Decoration* deco = guardianDeathDeco.get();
  if (AsciiAnimation* open = guardianOpenAnimation.get(); deco && open) {
    if (AsciiSprite* sprite = open->Sprite.get()) {
      sprite->SetFlipX(faceRevealRight);
      deco->mySprite = open->Sprite;
    }
    StoryScene::Replay(open);
  }
  AsciiAnimation* jump = haevoraJumpAnimation.get();
  Neutral* her = haevora.get();
  // Without the jump its end would never be reported, so the lines go on at once.
  if (!jump || !her) {
    ShowNextPostRevealDialog();
    return;
  }
  if (AsciiSprite* sprite = jump->Sprite.get()) {
    sprite->SetFlipX(her->lookDirection == Look::Right);
    her->mySprite = jump->Sprite;
  }
  // Any earlier subscription is dropped first, so one jump leads to one line, and the new one is
  // in place before the replay starts.
  jump->OnEnded.Unsubscribe(std::exchange(jumpEndSub_, {}));
  jumpEndSub_ = jump->OnEnded.Subscribe(this, [this](AsciiAnimation&) { HandleJumpEnded(); });
  StoryScene::Replay(jump);
}

// Works once per reveal: it unsubscribes before going on, so a later end of the same animation
// cannot push the lines forward.
void HaevoraSanctumDeathScene::HandleJumpEnded() {
  if (AsciiAnimation* jump = haevoraJumpAnimation.get())
    jump->OnEnded.Unsubscribe(std::exchange(jumpEndSub_, {}));
  ShowNextPostRevealDialog();
}

void HaevoraSanctumDeathScene::ShowNextPostRevealDialog() {
  // The index moves on with each line shown. The end of the jump shows entry 0, closing each line
  // shows the next, and closing entry 4 finds index 5, which starts the exit.
  if (nextPostRevealDialogIndex >= static_cast<int32_t>(postRevealDialogTids.size())) {
    StartHaevoraExit();
    return;
  }
  ShowDialog(postRevealDialogTids[static_cast<size_t>(nextPostRevealDialogIndex++)], true);
}

// Starts three things at once: Haevora's walk, the countdown to the hero's follow and the last
// line. The walk does not wait for that line to be closed.
void HaevoraSanctumDeathScene::StartHaevoraExit() {
  Neutral* her = haevora.get();
  Hero* h = hero.get();
  if (her) {
    AsciiAnimation* walk = GetHaevoraAnimation("Walk");
    if (walk) {
      if (AsciiSprite* sprite = walk->Sprite.get()) {
        sprite->SetFlipX(her->PositionX < settings.haevoraExitX);
        her->mySprite = walk->Sprite;
      }
      StoryScene::Replay(walk);
    }
    her->immobile = false;
    engine::Handle<HaevoraSanctumDeathScene> self(this);
    her->SetDestination(settings.haevoraExitX, settings.haevoraExitZ, Look::Right, [self] {
      HaevoraSanctumDeathScene* scene = self.get();
      Neutral* at = scene ? scene->haevora.get() : nullptr;
      if (!at) return;
      at->lookDirection = Look::Right;
      scene->SetHaevoraAnimation("Idle", false);
    });
    // Recorded at the start of the walk because her position changes: if she starts left of him
    // she has to pass him, and ShouldStartHeroFollow then waits for that.
    haevoraStartedLeftOfHero = h && her->PositionX < h->PositionX;
  }
  heroFollowDelayRemaining = settings.heroFollowDelayTics;
  isWaitingToStartHeroFollow = true;
  // Shown without the talk animation, which would replace the walk just started.
  ShowDialog(LAST_LINE, false);
}

// Each call uses up one tic of the delay: a delay of 30 passes on the 30th call, 0 on the first.
// If Haevora started left of the hero she must also be beyond him by more than the margin: hero at
// 50 and margin 10 need her at 61. If either is gone there is nothing to wait for.
bool HaevoraSanctumDeathScene::ShouldStartHeroFollow() {
  if (heroFollowDelayRemaining > 0) --heroFollowDelayRemaining;
  if (heroFollowDelayRemaining >= 1) return false;
  if (!haevoraStartedLeftOfHero) return true;
  const Neutral* her = haevora.get();
  const Hero* h = hero.get();
  return !her || !h ||
         static_cast<int64_t>(her->PositionX) >
             static_cast<int64_t>(h->PositionX) + settings.haevoraPassHeroMarginX;
}

void HaevoraSanctumDeathScene::StartHeroFollow() {
  // Cleared first, so UpdateTic starts the follow only once.
  isWaitingToStartHeroFollow = false;
  if (Decoration* seal = arcmaesterSealDeco.get(); seal && seal->Alive())
    seal->Die(DeathReason::DecorationCleanup);
  Hero* h = hero.get();
  if (!h) {
    FinishScene();
    return;
  }
  h->StopAttacking();
  engine::Handle<HaevoraSanctumDeathScene> self(this);
  h->SetMoveDestination(settings.heroFollowX, settings.heroFollowZ, Look::Right, [self] {
    if (HaevoraSanctumDeathScene* scene = self.get()) scene->FinishScene();
  });
}

// Reached from several places, so the guard lets only the first call through; a second would lower
// the level's hold again.
void HaevoraSanctumDeathScene::FinishScene() {
  if (isCompleting) return;
  isCompleting = true;
  finishAtOnce_ = false;
  Level* run = ActorRun::TheLevel();
  if (run) run->preventLevelComplete = std::max(0, RunMath::Sub(run->preventLevelComplete, 1));
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::EnablePause, u"");
  // StartHeroFollow normally removes the seal; this covers endings that come before it.
  if (Decoration* seal = arcmaesterSealDeco.get(); seal && seal->Alive())
    seal->Die(DeathReason::DecorationCleanup);
  const XPController* xp = XPController::singleton();
  // The experience dialog is skipped when there is no level, nothing was earned,
  // HasXpOrTalentStone says no or the hero is at maximum level. As a missing level counts here,
  // the other branch can use run without a test.
  const bool noXpDialog =
      !run || run->XpEarned < 1 || !XPController::HasXpOrTalentStone() || (xp && xp->isMaxLevel());
  // Gone before the run ends: completing may take the level down with it.
  if (Alive()) Die(DeathReason::DecorationCleanup);
  if (noXpDialog) {
    if (QuestController* quests = QuestController::instance()) quests->TryToUnlock(LIBRARY_QUEST);
    ActorRun::CompleteQuest();
  } else {
    ActorRun::ScheduleXpDialog();
    run->levelComplete = true;
  }
}

// An entry that holds no animation counts as missing, like an absent name. Both log a warning and
// return null, which callers have to check.
AsciiAnimation* HaevoraSanctumDeathScene::GetHaevoraAnimation(std::string_view name) const {
  const Neutral* her = haevora.get();
  const CharacterAnimationManager* manager = her ? her->animationManager.get() : nullptr;
  if (manager) {
    if (auto it = manager->myAnimations.find(name); it != manager->myAnimations.end() && it->second)
      return it->second.get();
  }
  Utils::LogWarning(u"HaevoraSanctumDeathScene: missing Haevora animation '" +
                    engine::Utf8ToUtf16(std::string(name)) + u"'.");
  return nullptr;
}

// Each animation brings its own sprite, so hers is swapped and flipped to match her look. The
// animation is always stopped and rewound; with play false she stands at its start.
void HaevoraSanctumDeathScene::SetHaevoraAnimation(std::string_view name, bool play) {
  Neutral* her = haevora.get();
  AsciiAnimation* animation = GetHaevoraAnimation(name);
  if (!her || !animation) return;
  if (AsciiSprite* sprite = animation->Sprite.get()) {
    sprite->SetFlipX(her->lookDirection == Look::Right);
    her->mySprite = animation->Sprite;
  }
  animation->Stop();
  animation->SetElapsedTime(0);
  if (play) animation->Play();
}

}  // namespace glyphrun
