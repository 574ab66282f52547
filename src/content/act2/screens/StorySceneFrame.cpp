// The second part's scene frame: stepping, pacing, the bubble's place, completion.
#include "content/act2/screens/StorySceneFrame.h"

#include <utility>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/Neutral.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun {

namespace {

// Rounds toward minus infinity, so a bubble of odd width leans the same way on either side of 0.
int32_t HalfDown(int32_t v) {
  // Integer division rounds toward zero, so negative values are handled apart: 7 gives 3, -7 gives
  // -(8 / 2) = -4, and -6 gives -(7 / 2) = -3.
  return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

}  // namespace

StorySceneFrame::StorySceneFrame(std::string sceneClass) : sceneClass_(std::move(sceneClass)) {}

void StorySceneFrame::HoldLocation() {
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
  // A static switch that outlives this frame: it stays set until ReleaseLocation or other code
  // clears it.
  AbilityActivationHUD::activationFullDisable = true;
}

void StorySceneFrame::ReleaseLocation() {
  GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::EnablePause, u"");
  AbilityActivationHUD::activationFullDisable = false;
}

void StorySceneFrame::LogStateChange(std::u16string_view fromName, int32_t from, std::u16string_view toName,
                                     int32_t to) {
  Utils::Log(engine::Utf8ToUtf16(sceneClass_) + u": State changed from " + std::u16string(fromName) +
             u" to " + std::u16string(toName));
  // The trace gets the tics spent in the state being left, so the counter may be reset only after
  // this call.
  StoryScene::Trace(sceneClass_, toName, to, fromName, from, ticsInState_);
  ticsInState_ = 0;
}

void StorySceneFrame::ResetSteps() {
  dialogSequence.Clear();
  // A delay left over from the old state must not hold back the new state's first step.
  dialogSequence.delayRemainingFrames = 0;
  lastSpeaker = {};
  lastDialogBubble = {};
  // Each state tries its speaker afresh; Play turns silence on again if something is still
  // missing.
  silent_ = false;
}

void StorySceneFrame::Play(Character* speaker, NPCDialogBubble* bubble) {
  if (!speaker || !bubble) {
    // Logs once per silent spell, so a second Play in the same state does not repeat the error.
    if (!silent_) {
      Utils::LogError(engine::Utf8ToUtf16(sceneClass_ + ": the speaker from '" + speakerTemplate + "' has " +
                                          (speaker ? "no speech bubble" : "not been made") +
                                          "; the scene goes on without its lines."));
    }
    // Must be set before the Step below, which otherwise returns at once for a null bubble.
    silent_ = true;
    lastSpeaker = engine::Handle<Character>(speaker);
    lastDialogBubble = {};
    Step(speaker, nullptr);
    return;
  }
  Step(speaker, bubble);
}

void StorySceneFrame::Tic(NPCDialogBubble* bubble) {
  // Counted before the pause check, so tics that arrive while paused are included.
  ++ticsInState_;
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  // No bubble can report Done here, so every unpaused tic takes a step. The speaker may be null
  // too.
  if (silent_) {
    Step(lastSpeaker.get(), nullptr);
    return;
  }
  if (!bubble) return;
  bubble->UpdateTic();
  if (bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done) {
    // Uses the pair remembered by the last step, not the `bubble` argument. After ResetSteps both
    // are empty, so a bubble that is already Done cannot advance the queue before Play.
    Step(lastSpeaker.get(), lastDialogBubble.get());
  }
}

// Takes one entry from the queue and applies what it returns: text to the bubble, animation to the
// speaker. Play calls it for the first entry and Tic for the later ones.
void StorySceneFrame::Step(Character* speaker, NPCDialogBubble* bubble) {
  if (!silent_ && (!speaker || !bubble)) return;
  lastSpeaker = engine::Handle<Character>(speaker);
  lastDialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  // The callback inside Next may end the scene; what it left is read from the result only.
  const NPCDialogSequence::StepReturnData step = dialogSequence.Next();
  if (step.hasEnded) return;
  if (step.message && bubble && !silent_) {
    // The queue carries text ids; they go through Te::xt only when the line is shown.
    bubble->SetMessage(Te::xt(*step.message));
    bubble->Show();
  }
  // A step without an animation leaves the current one untouched, so one "Talk" can last over
  // several lines.
  if (step.animation && speaker) ShowAnimation(speaker, step.animation, true);
}

void StorySceneFrame::DrawBubble(AsciiRenderProcedural& r, NPCDialogBubble* bubble,
                                 const Character* speaker) {
  if (!bubble || !speaker) return;
  bubble->SetNPCMouthPosition(speaker->lastDrawX + speaker->mouthOffsetX,
                              speaker->lastDrawY + speaker->mouthOffsetY);
  // With a drawn x of 60, an offset of 4 and a width of 21, the left edge is 60 + 4 - 10 = 54.
  // Height is subtracted whole, so the bubble's bottom rests on the offset point.
  bubble->Draw(r, speaker->lastDrawX + speaker->dialogOffsetX - HalfDown(bubble->Width),
               speaker->lastDrawY + speaker->dialogOffsetY - bubble->Height);
}

bool StorySceneFrame::Complete() {
  if (isCompleting) return false;
  // Set before the calls below, so a completion triggered from inside them returns false instead
  // of running twice.
  isCompleting = true;
  if (Level* level = ActorRun::TheLevel()) level->Complete();
  if (GameStates* game = GameStates::Singleton()) game->EndQuest(true);
  return true;
}

bool StorySceneFrame::QuestStoneTransition() {
  if (isCompleting) return false;
  isCompleting = true;
  if (GameStates* game = GameStates::Singleton()) {
    // The quest is completed before the soulstone screen is requested, and EndQuest is not called
    // on this path.
    game->CompleteQuest(false);
    game->ShowSoulstoneScreen(SoulstoneType::QuestStone, GameStateId::QuestStoneFTUETransition);
  }
  return true;
}

AsciiAnimation* StorySceneFrame::FindAnimation(const Character* speaker, std::string_view name,
                                               std::u16string_view warningPrefix,
                                               std::u16string_view warningSuffix) {
  const CharacterAnimationManager* manager =
      speaker ? speaker->GetComponent<CharacterAnimationManager>() : nullptr;
  if (manager) {
    // An entry whose pointer is empty counts as missing, as does a null speaker or one without a
    // manager; each ends in the warning below.
    if (auto it = manager->myAnimations.find(name); it != manager->myAnimations.end() && it->second) {
      return it->second.get();
    }
  }
  Utils::LogWarning(std::u16string(warningPrefix) + engine::Utf8ToUtf16(name) +
                    std::u16string(warningSuffix));
  return nullptr;
}

void StorySceneFrame::ShowAnimation(Character* speaker, AsciiAnimation* animation, bool play) {
  if (!speaker || !animation) return;
  // An animation without a sprite leaves the speaker's current sprite in place but is still
  // rewound.
  if (AsciiSprite* sprite = animation->Sprite.get()) {
    speaker->mySprite = animation->Sprite;
    sprite->SetFlipX(speaker->lookDirection == Character::LookDirection::Right);
  }
  animation->Stop();
  animation->SetElapsedTime(0);
  if (play) animation->Play();
}

Neutral* StorySceneFrame::SpawnSpeaker(const std::string& templatePath, int32_t x, int32_t z,
                                       NPCDialogBubble** bubble) {
  speakerTemplate = templatePath;
  // Cleared first, so the caller never reads a stale bubble when spawning fails.
  if (bubble) *bubble = nullptr;
  Level* level = ActorRun::TheLevel();
  // Nothing is instantiated without a level, so no object is left outside one.
  engine::GameObject* object = level ? engine::Templates::Instantiate(templatePath) : nullptr;
  Neutral* speaker = object ? object->GetComponent<Neutral>() : nullptr;
  if (!speaker) {
    Utils::LogError(engine::Utf8ToUtf16(sceneClass_ + ": no speaker at '" + templatePath + "'" +
                                        (level ? "" : " (no level runs)") + "."));
    // The template made an object without a Neutral; it is destroyed here because the caller gets
    // only null and could not remove it.
    if (object) engine::World::Get().Destroy(object);
    return nullptr;
  }
  level->AddCharacter(speaker);
  speaker->PositionX = x;
  speaker->PositionZ = z;
  speaker->lookDirection = Character::LookDirection::Left;
  if (bubble) *bubble = object->GetComponentInChildren<NPCDialogBubble>(true);
  return speaker;
}

// Does nothing for a speaker already dead, so cleaning up twice is harmless.
void StorySceneFrame::RemoveSpeaker(Character* speaker) {
  if (!speaker || !speaker->Alive()) return;
  speaker->PositionX = -1000;
  speaker->Die(Character::DeathReason::DecorationCleanup);
}

void StorySceneFrame::SightstoneWatch::Arm(const engine::Object* owner, std::function<void()> onLeft) {
  // The old watch is dropped before the checks, so a failed Arm leaves nothing armed rather than
  // the earlier callback.
  sub_.Unsubscribe();
  armed_ = false;
  GameStates* game = GameStates::Singleton();
  if (!game || !owner) return;
  armed_ = true;
  sub_ = game->OnStateChanged.SubscribeScoped(
      owner, [this, onLeft = std::move(onLeft)](GameStateId newState, GameStateId previousState) {
        // Fires only on the way out: a change into the dialog screen fails the first test, and a
        // change from that screen to itself fails the second.
        if (previousState != GameStateId::SightstoneCharacterDialog ||
            newState == GameStateId::SightstoneCharacterDialog)
          return;
        armed_ = false;
        // Unsubscribing can destroy this lambda together with its captured `onLeft`, so the
        // function is copied to the stack first and only the copy is used afterwards. Dropping the
        // subscription before the call also lets the callback arm a new watch without losing it.
        const std::function<void()> call = onLeft;
        sub_.Unsubscribe();
        if (call) call();
      });
}

}  // namespace glyphrun
