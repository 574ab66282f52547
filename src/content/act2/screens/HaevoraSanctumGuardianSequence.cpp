// The guardian's waking lines, the blocked hint and the start of Haevora's scene.
#include "content/act2/screens/HaevoraSanctumGuardianSequence.h"

#include <algorithm>
#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/WayPoint.h"
#include "content/act2/bosses/LunaGuardian.h"
#include "content/act2/screens/HaevoraSanctumDeathScene.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "game/quests/ProgressFlags.h"

namespace glyphrun {

namespace {

// Hangs on the guardian's own events and has no tic of its own: state changes, post-update tics
// and draws drive one bubble that serves both the waking lines and the blocked hint. The first
// waking line is timed to the end of the waking, the second follows when the guardian leaves that
// state. At its death a progress flag chooses between starting Haevora's scene and showing the
// hint. Awake must find the guardian first, as every other step works through its handle.
constexpr const char* NAME = "HaevoraSanctumGuardianSequence";
using EState = Enemy::State;

}  // namespace

// Each field passes its present value as the fallback, so a key absent from the template keeps the
// default. Those under scene are not used for the guardian's lines; they go to Haevora's scene as
// a whole, apart from cinematicHeroX, which also picks her spawn side.
void HaevoraSanctumGuardianSequence::ReadFields(const engine::TemplateFields& f) {
  ActorFields::ReadPath(f, "bubbleTemplate", bubbleTemplate);
  ActorFields::ReadPath(f, "haevoraTemplate", haevoraTemplate);
  ActorFields::ReadPath(f, "guardianDeathDecoTemplate", guardianDeathDecoTemplate);
  ActorFields::ReadPath(f, "sealDecoTemplate", sealDecoTemplate);
  awakeLine1DurationTics = f.Int("awakeLine1DurationTics", awakeLine1DurationTics);
  awakeLine2DurationTics = f.Int("awakeLine2DurationTics", awakeLine2DurationTics);
  blockedHintAutoHideTics = f.Int("blockedHintAutoHideTics", blockedHintAutoHideTics);
  guardianDialogOffsetX = f.Int("guardianDialogOffsetX", guardianDialogOffsetX);
  guardianDialogOffsetY = f.Int("guardianDialogOffsetY", guardianDialogOffsetY);
  haevoraSpawnOffsetX = f.Int("haevoraSpawnOffsetX", haevoraSpawnOffsetX);
  haevoraSpawnOffsetXalt = f.Int("haevoraSpawnOffsetXalt", haevoraSpawnOffsetXalt);
  haevoraSpawnOffsetZ = f.Int("haevoraSpawnOffsetZ", haevoraSpawnOffsetZ);
  HaevoraSanctumSettings& s = scene;
  s.haevoraMouthOffsetX = f.Int("haevoraMouthOffsetX", s.haevoraMouthOffsetX);
  s.haevoraMouthOffsetY = f.Int("haevoraMouthOffsetY", s.haevoraMouthOffsetY);
  s.haevoraDialogOffsetX = f.Int("haevoraDialogOffsetX", s.haevoraDialogOffsetX);
  s.haevoraDialogOffsetXalt = f.Int("haevoraDialogOffsetXalt", s.haevoraDialogOffsetXalt);
  s.haevoraDialogOffsetY = f.Int("haevoraDialogOffsetY", s.haevoraDialogOffsetY);
  s.cinematicHeroX = f.Int("cinematicHeroX", s.cinematicHeroX);
  s.cinematicHeroZ = f.Int("cinematicHeroZ", s.cinematicHeroZ);
  s.sealForwardOffsetX = f.Int("sealForwardOffsetX", s.sealForwardOffsetX);
  s.sealOffsetZ = f.Int("sealOffsetZ", s.sealOffsetZ);
  s.haevoraExitX = f.Int("haevoraExitX", s.haevoraExitX);
  s.haevoraExitZ = f.Int("haevoraExitZ", s.haevoraExitZ);
  s.heroFollowX = f.Int("heroFollowX", s.heroFollowX);
  s.heroFollowZ = f.Int("heroFollowZ", s.heroFollowZ);
  s.heroFollowDelayTics = f.Int("heroFollowDelayTics", s.heroFollowDelayTics);
  s.haevoraPassHeroMarginX = f.Int("haevoraPassHeroMarginX", s.haevoraPassHeroMarginX);
}

void HaevoraSanctumGuardianSequence::Awake() {
  LunaGuardian* own = gameObject().GetComponent<LunaGuardian>();
  if (!own) {
    Utils::LogError(std::string(NAME) + ": needs a LunaGuardian on its object (" + gameObject().name +
                    "); it does nothing.");
    // Returns before anything is subscribed, so without a guardian there are no lines, no death
    // handling and no change to the level's completion logic.
    SetEnabled(false);
    return;
  }
  guardian = engine::Handle<LunaGuardian>(own);
  // The end of a line is polled in HandleGuardianPostUpdateTic, so the done callback is empty and
  // its subscription may lapse when Awake returns.
  engine::ScopedSubscription none;
  dialogBubble =
      engine::Handle<NPCDialogBubble>(StoryScene::MakeBubble(this, bubbleTemplate, NAME, none, [] {}));
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    bubble->playerCanSkip = false;
    bubble->playerCanClose = false;
  }
  stateSub_ = own->OnEnemyStateChange.Subscribe(
      this, [this](Enemy*, EState now, EState before) { HandleGuardianStateChange(now, before); });
  ticSub_ = own->OnPostUpdateTic.Subscribe(this, [this](Character*) { HandleGuardianPostUpdateTic(); });
  drawSub_ = own->OnPostDrawCharacter.Subscribe(
      this, [this](Character* c, AsciiRenderProcedural&, int, int) { HandleSpeakerPostDraw(c); });
  // This event is shared by all characters, so HandleCharacterDied has to pick out its own
  // guardian.
  diedSub_ = Character::OnCharacterDied.Subscribe(
      this,
      [this](Character* c, Character::DeathReason reason, const Damage*) { HandleCharacterDied(c, reason); });
  // The scene, not the level's own end-of-location test, says when the sanctum is done.
  if (Level* level = ActorRun::TheLevel(); level && level->questData)
    level->questData->customCompletionLogic = true;
}

// The callbacks capture this raw and must be removed by hand. The guardian's three need it alive;
// the shared death event outlives it, so that one is removed in any case.
void HaevoraSanctumGuardianSequence::OnDestroy() {
  if (LunaGuardian* own = guardian.get()) {
    own->OnEnemyStateChange.Unsubscribe(std::exchange(stateSub_, {}));
    own->OnPostUpdateTic.Unsubscribe(std::exchange(ticSub_, {}));
    own->OnPostDrawCharacter.Unsubscribe(std::exchange(drawSub_, {}));
  }
  Character::OnCharacterDied.Unsubscribe(std::exchange(diedSub_, {}));
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  dialogBubble = {};
}

bool HaevoraSanctumGuardianSequence::NPCDialogDisabled() {
  return !NPCDialogBubble::dialogEnabled;
}

// Does nothing when dialog is off or the bubble is missing, yet callers still set their flags and
// counters. The rules for closing are set anew for each line because the bubble is reused: waking
// lines cannot be closed by the player, the blocked hint can.
void HaevoraSanctumGuardianSequence::ShowGuardianDialog(std::u16string_view tid, bool playerCanClose,
                                                        int32_t autoHideTime) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble || NPCDialogDisabled()) return;
  // HandleSpeakerPostDraw draws the bubble only for this speaker, so it must be set before the
  // line appears.
  bubbleSpeaker = engine::Handle<Character>(guardian.get());
  bubble->PositionX = 0;
  bubble->PositionY = 0;
  bubble->autoHideTime = autoHideTime;
  bubble->playerCanSkip = playerCanClose;
  bubble->playerCanClose = playerCanClose;
  bubble->SetMessage(Te::xt(tid));
  bubble->Show();
}

void HaevoraSanctumGuardianSequence::HideDialog() {
  // A line shown this tic is not typing yet: its frame already is.
  if (NPCDialogBubble* bubble = dialogBubble.get();
      bubble && (bubble->npcDialogState() != NPCDialogBubble::NPCDialogState::Done ||
                 bubble->CurrentState() != DialogNineSlice::State::Disabled)) {
    bubble->Hide();
  }
  // Cleared even when nothing was showing; a countdown left over from the second waking line would
  // otherwise hide the blocked hint early.
  line2TicsRemaining = 0;
}

void HaevoraSanctumGuardianSequence::ShowAwakeLine2() {
  if (hasShownAwakeLine2) return;
  hasShownAwakeLine2 = true;
  ShowGuardianDialog(u"tid_guardian_awake_02", false, -1);
  // Set after the line is shown and counted down in the guardian's post-update tic: a duration of
  // 60 hides the line on the 60th count.
  line2TicsRemaining = awakeLine2DurationTics;
}

void HaevoraSanctumGuardianSequence::HandleGuardianStateChange(EState newState, EState previousState) {
  // A new waking starts from nothing, so both lines can be shown again if the guardian goes back
  // to sleep and wakes once more.
  if (previousState == EState::Sleeping && newState == EState::WakingUp) {
    hasShownAwakeLine1 = false;
    hasShownAwakeLine2 = false;
    line2TicsRemaining = 0;
    isShowingBlockedHint = false;
    HideDialog();
  }
  // Leaving the waking state for any other brings the second line, unless the death was already
  // handled. If the new state is Dying, the check below hides that line again in the same call.
  if (previousState == EState::WakingUp && newState != EState::WakingUp && !hasHandledDeath &&
      !NPCDialogDisabled()) {
    ShowAwakeLine2();
  }
  // The foe may report its dying after the death was handled: the hint just shown stays.
  if (newState == EState::Dying && !isShowingBlockedHint) HideDialog();
}

void HaevoraSanctumGuardianSequence::HandleGuardianPostUpdateTic() {
  LunaGuardian* own = guardian.get();
  if (!own) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  // The bubble is ticked from here, so it advances only while the guardian itself does;
  // ShowBlockedHint lengthens the dying for that reason.
  if (bubble) bubble->UpdateTic();
  // Places the first line in the last stretch of the waking: with wakeupTics 200 and a duration of
  // 80 it appears at tic 120. A duration longer than the waking shows it at once.
  if (own->CurrentState() == EState::WakingUp && !hasShownAwakeLine1 &&
      own->stateElapsedTics >= RunMath::Sub(own->wakeupTics, awakeLine1DurationTics)) {
    if (NPCDialogDisabled()) {
      SkipGuardianAwake();
      return;
    }
    ShowGuardianDialog(u"tid_guardian_awake_01", false, -1);
    hasShownAwakeLine1 = true;
  }
  if (line2TicsRemaining > 0 && --line2TicsRemaining == 0) HideDialog();
  // A missing bubble counts as done, so the blocked hint cannot stay marked as showing and
  // EnablePause is still sent. The flag is cleared first, so that happens once per hint.
  const bool done = !bubble || bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done;
  if (isShowingBlockedHint && done) {
    isShowingBlockedHint = false;
    GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::EnablePause, u"");
  }
}

void HaevoraSanctumGuardianSequence::HandleSpeakerPostDraw(Character* character) {
  NPCDialogBubble* bubble = dialogBubble.get();
  Character* speaker = bubbleSpeaker.get();
  if (!bubble || !speaker || character != speaker ||
      bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done)
    return;
  bubble->SetNPCMouthPosition(RunMath::Add(speaker->lastDrawX, speaker->mouthOffsetX),
                              RunMath::Add(speaker->lastDrawY, speaker->mouthOffsetY));
  // The height is taken off last, so the offset fixes where the bubble ends and a taller one
  // starts at a smaller y.
  bubble->DrawOverLevel(
      RunMath::Add(speaker->lastDrawX, guardianDialogOffsetX),
      RunMath::Sub(RunMath::Add(speaker->lastDrawY, guardianDialogOffsetY), bubble->Height));
}

// Used when dialog is off: the waking is cut short and the fight begins. Both lines are marked as
// shown before SetState, because leaving the waking state calls HandleGuardianStateChange.
void HaevoraSanctumGuardianSequence::SkipGuardianAwake() {
  hasShownAwakeLine1 = true;
  hasShownAwakeLine2 = true;
  HideDialog();
  KillBlockingWaypoints();
  if (LunaGuardian* own = guardian.get()) own->SetState(EState::Engaging);
}

void HaevoraSanctumGuardianSequence::KillBlockingWaypoints() {
  Level* level = ActorRun::TheLevel();
  const LunaGuardian* own = guardian.get();
  if (!level || !own) return;
  // Walked from the end: a killed way point may leave the list at once.
  for (size_t i = level->wayPoints.size(); i-- > 0;) {
    // One death may take more than one point off the list, so the index is checked against the
    // present size before it is used.
    if (i >= level->wayPoints.size()) continue;
    WayPoint* point = level->wayPoints[i].get();
    // Only points level with the guardian or left of it go: with the guardian at 100, those at 80
    // and 100 die and one at 101 stays.
    if (point && point->Alive() && point->PositionX <= own->PositionX)
      point->Die(Character::DeathReason::DecorationCleanup);
  }
}

void HaevoraSanctumGuardianSequence::HandleCharacterDied(Character* character,
                                                         Character::DeathReason reason) {
  LunaGuardian* own = guardian.get();
  // A removal by cleanup is not a defeat and starts nothing. The flag makes a repeated report
  // harmless, so there is one scene or one hint per guardian.
  if (!own || character != own || reason == Character::DeathReason::DecorationCleanup || hasHandledDeath)
    return;
  hasHandledDeath = true;
  // Comes before the choice below, since hiding afterwards would take away the hint just shown.
  HideDialog();
  if (ProgressFlags::GetFlag(CourtyardReunionDoneFlag)) {
    StartHaevoraScene();
  } else {
    ShowBlockedHint();
  }
}

void HaevoraSanctumGuardianSequence::ShowBlockedHint() {
  // The hint is ticked and drawn through the dying guardian, so the dying must outlast it: a hint
  // of 120 tics needs at least 180. A longer duration already set is kept.
  if (LunaGuardian* own = guardian.get())
    own->deathDurationTics = std::max(own->deathDurationTics, RunMath::Add(blockedHintAutoHideTics, 60));
  // Set before the line is shown, so a Dying state reported from now on leaves the hint alone.
  isShowingBlockedHint = true;
  ShowGuardianDialog(u"tid_guardian_haevora_00", true, blockedHintAutoHideTics);
}

void HaevoraSanctumGuardianSequence::StartHaevoraScene() {
  const LunaGuardian* own = guardian.get();
  Level* level = ActorRun::TheLevel();
  if (!own || !level) return;
  // The guardian's side of the hero's mark chooses the offset: at 20 with the mark at 60 it takes
  // the alternative one, and an offset of 15 puts Haevora at 35. At the mark or right of it the
  // normal one applies.
  const int32_t offsetX =
      own->PositionX < scene.cinematicHeroX ? haevoraSpawnOffsetXalt : haevoraSpawnOffsetX;
  engine::GameObject* object = engine::World::Get().CreateGameObject("HaevoraSanctumDeathScene");
  auto* death = object->AddComponent<HaevoraSanctumDeathScene>();
  // The scene gets its own copies of the templates, positions and settings, so it does not need
  // this component afterwards. They must be in place before the level receives it below.
  death->Setup(bubbleTemplate, haevoraTemplate, guardianDeathDecoTemplate, sealDecoTemplate, own->PositionX,
               own->PositionZ, RunMath::Add(own->PositionX, offsetX),
               RunMath::Add(own->PositionZ, haevoraSpawnOffsetZ), scene);
  level->AddCharacter(death);
}

}  // namespace glyphrun
