// The mixer's scene: its pacing from the mixer's own tic, its lines and the laboratory's end.
#include "content/act2/screens/LaboratoryMixerSequence.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/MultilayerSprite.h"
#include "ui/MoneyUI.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

// Each field is passed in as its own default, so a key the template leaves out keeps the value set
// in the header. An empty bubbleTemplate is filled in later, by Awake.
void LaboratoryMixerSequence::ReadFields(const engine::TemplateFields& f) {
  bubbleTemplate = engine::Utf16ToUtf8(f.String("bubbleTemplate", engine::Utf8ToUtf16(bubbleTemplate)));
  startDelayTics = f.Int("startDelayTics", startDelayTics);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  heroApproachOffsetZ = f.Int("heroApproachOffsetZ", heroApproachOffsetZ);
}

// Only finds the mixer and subscribes. The tic and draw handlers are added once the mixer is in a
// level, because the scene needs the level and the hero.
void LaboratoryMixerSequence::Awake() {
  mixer = engine::Handle<Neutral>(GetComponent<Neutral>());
  if (!mixer) {
    Utils::LogError(u"LaboratoryMixerSequence needs a Neutral on its object " + ActorRun::ObjectText(*this) +
                    u"; the laboratory plays without its scene.");
    SetEnabled(false);
    return;
  }
  if (bubbleTemplate.empty()) bubbleTemplate = NPCDialogBubble::TEMPLATE_PATH;
  addedSub_ = mixer->OnAddedToLevel.SubscribeScoped(this, [this](Character* c) { HandleAddedToLevel(c); });
}

// The queued callbacks capture this object, so the queue is emptied here. The bubble was
// instantiated on its own by StartDialog and is not a child of the mixer, so it has to be
// destroyed by hand.
void LaboratoryMixerSequence::OnDestroy() {
  Unsubscribe();
  frame.dialogSequence.Clear();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  dialogBubble = {};
}

void LaboratoryMixerSequence::Unsubscribe() {
  addedSub_.Unsubscribe();
  postTicSub_.Unsubscribe();
  postDrawSub_.Unsubscribe();
}

// Drops its own subscription first, so the setup runs once. If there is no game or no level it
// returns before the tic is subscribed, and the scene then does not start.
void LaboratoryMixerSequence::HandleAddedToLevel(Character*) {
  addedSub_.Unsubscribe();
  Level* level = ActorRun::TheLevel();
  if (!GameStates::Singleton() || !level) return;
  hero = engine::Handle<Hero>(ActorRun::TheHero());
  if (level->questData) level->questData->customCompletionLogic = true;
  // Paired with ReleaseLocation in FinishQuest.
  StorySceneFrame::HoldLocation();
  startDelayRemaining = startDelayTics;
  Neutral* m = mixer.get();
  postTicSub_ =
      m->OnPostUpdateTic.SubscribeScoped(this, [this](Character* c) { HandleMixerPostUpdateTic(c); });
  postDrawSub_ = m->OnPostDrawCharacter.SubscribeScoped(
      this,
      [this](Character* c, AsciiRenderProcedural& r, int x, int y) { HandleMixerPostDraw(c, r, x, y); });
}

// Drives the whole scene, one step a tic. The completing flag is tested first: CompleteScene
// merely sets it, so the quest is finished from the next tic and not from inside a dialog or
// walking callback.
void LaboratoryMixerSequence::HandleMixerPostUpdateTic(Character*) {
  if (isCompleting) {
    FinishQuest();
    return;
  }
  NPCDialogBubble* bubble = dialogBubble.get();
  if (bubble) bubble->UpdateTic();
  if (!isStarted) {
    // With the default of 12 the first twelve tics count down to 0 and the thirteenth starts the
    // scene. A delay of 0 or less starts it on the first tic.
    if (startDelayRemaining < 1) {
      StartScene();
    } else {
      --startDelayRemaining;
    }
    return;
  }
  if (isMovingHero) return;
  if (isWaitingForDialog) {
    if (!bubble || bubble->npcDialogState() != NPCDialogBubble::NPCDialogState::Done) return;
    isWaitingForDialog = false;
  }
  AdvanceDialogSequence();
}

void LaboratoryMixerSequence::StartScene() {
  isStarted = true;
  // Set before the walk is ordered, since StartDialog clears it on arrival and the tic does
  // nothing while it is true.
  isMovingHero = true;
  Neutral* m = mixer.get();
  if (m) {
    m->immobile = true;
    m->lookDirection = Character::LookDirection::Left;
  }
  Hero* h = hero.get();
  if (!h || !m) {
    CompleteScene();
    return;
  }
  // The offset is added to the mixer's place: with -12 and a mixer at X 40 the hero stops at 28.
  // He ends facing right and the mixer was turned left, so they look at each other.
  h->SetMoveDestination(m->PositionX + heroApproachOffsetX, m->PositionZ + heroApproachOffsetZ,
                        Character::LookDirection::Right, [this] { StartDialog(); });
}

// Runs when the hero arrives. With dialogs switched off, or without a usable bubble, it goes
// straight to CompleteScene, so the quest and its unlocks still follow.
void LaboratoryMixerSequence::StartDialog() {
  isMovingHero = false;
  if (!NPCDialogBubble::dialogEnabled) {
    CompleteScene();
    return;
  }
  if (!dialogBubble) {
    engine::GameObject* made = engine::Templates::Instantiate(bubbleTemplate);
    NPCDialogBubble* bubble = made ? made->GetComponent<NPCDialogBubble>() : nullptr;
    if (!bubble) {
      Utils::LogError(engine::Utf8ToUtf16("LaboratoryMixerSequence: the bubble template '" + bubbleTemplate +
                                          "' is missing; the laboratory ends without its lines."));
      // An object was made but carries no bubble component; it is destroyed so that it does not
      // stay in the world.
      if (made) engine::World::Get().Destroy(made);
      CompleteScene();
      return;
    }
    dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  }
  NPCDialogBubble* bubble = dialogBubble.get();
  bubble->playerCanSkip = true;
  bubble->playerCanClose = true;
  bubble->autoHideTime = -1;
  NPCDialogSequence& q = frame.dialogSequence;
  q.Clear();
  // A null animation leaves the mixer in whatever it is playing, as AdvanceDialogSequence changes
  // the animation only when a step has one.
  q.Add(nullptr, std::nullopt, u"tid_lab_mixer_0");
  q.Add(GetMixerAnimation("Hello"), std::nullopt, u"tid_lab_mixer_1");
  q.Add(GetMixerAnimation("Confused"), std::nullopt, u"tid_lab_mixer_2");
  // Looked up now: a name changed while the mixer talks is not shown.
  q.Add(GetMixerAnimation("Talking"), std::nullopt, StoryScene::WithHeroName(u"tid_lab_mixer_3"));
  q.Add(nullptr, std::nullopt, u"tid_lab_mixer_4");
  q.Add(nullptr, std::nullopt, u"tid_lab_mixer_5");
  // This step has no message, so nothing waits for the bubble and the next tic goes on to the
  // delay while the mixing animation runs.
  q.Add(GetMixerAnimation("Mixing"), std::nullopt, std::nullopt);
  q.AddDelay(MixingDelayTics);
  q.AddCallback([this] { CompleteScene(); });
}

// Takes one step of the queue. The animation is started before the message, so the mixer has
// already changed when its line appears.
void LaboratoryMixerSequence::AdvanceDialogSequence() {
  const NPCDialogSequence::StepReturnData step = frame.dialogSequence.Next();
  if (step.hasEnded) {
    CompleteScene();
    return;
  }
  if (step.animation) PlayMixerAnimation(step.animation);
  if (step.message) ShowDialog(*step.message);
}

void LaboratoryMixerSequence::ShowDialog(const std::u16string& message) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) {
    CompleteScene();
    return;
  }
  bubble->PositionX = -3;
  bubble->PositionY = -3;
  bubble->SetMessage(message);
  bubble->Show();
  // Holds the queue until the tic handler sees the bubble reach Done.
  isWaitingForDialog = true;
}

void LaboratoryMixerSequence::HandleMixerPostDraw(Character* character, AsciiRenderProcedural& r, int, int) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble || bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done) return;
  StorySceneFrame::DrawBubble(r, bubble, character);
}

AsciiAnimation* LaboratoryMixerSequence::GetMixerAnimation(std::string_view name) const {
  return StorySceneFrame::FindAnimation(mixer.get(), name,
                                        u"LaboratoryMixerSequence: missing Mixer animation '", u"'.");
}

// Prefers to swap one layer of a layered sprite. A plain sprite, one with no extra layers or an
// animation without a sprite goes through the frame's ShowAnimation instead.
void LaboratoryMixerSequence::PlayMixerAnimation(AsciiAnimation* animation) {
  Neutral* m = mixer.get();
  if (!animation || !m) return;
  auto* layered = dynamic_cast<MultilayerSprite*>(m->mySprite.get());
  AsciiSprite* sprite = animation->Sprite.get();
  if (layered && layered->additionalLayers.size() > MixerLayerIndex && sprite) {
    // Only the animated part changes; the body and the other layers stay as drawn.
    layered->additionalLayers[MixerLayerIndex] = animation->Sprite;
    // Set on each call and in both directions, so a flip left from an earlier use is undone when
    // the mixer faces left.
    sprite->SetFlipX(m->lookDirection == Character::LookDirection::Right);
    // Stop and the reset to 0 make an animation that has played before begin again from its start.
    animation->Stop();
    animation->SetElapsedTime(0);
    animation->Play();
    return;
  }
  StorySceneFrame::ShowAnimation(m, animation, true);
}

void LaboratoryMixerSequence::FinishQuest() {
  // isCompleting stays true, so without this the next tic would complete the quest a second time.
  postTicSub_.Unsubscribe();
  postDrawSub_.Unsubscribe();
  StorySceneFrame::ReleaseLocation();
  GameStates* game = GameStates::Singleton();
  if (!game) return;
  game->CompleteQuest(true);
  ActorRun::UpdateNavBarForProgressFlags();
  UnlockAndUpgradeCauldronForTidemark();
  UnlockAdditionalResources();
  // The state is chosen before the transition, so the screen is already on the cauldron when the
  // game turns to it.
  if (WorkstationScreen* screen = game->workstationScreen.get())
    screen->SetState(WorkstationScreen::State::Cauldron);
  game->TransitionToState(GameStateId::WorkstationScreen);
}

// Brewing counts as played and the upgrade quest as completed, and that quest is then withdrawn.
// The flag is set even when there is no quest controller or no such quest.
void LaboratoryMixerSequence::UnlockAndUpgradeCauldronForTidemark() {
  if (QuestController* quests = QuestController::singleton()) {
    quests->MarkAsPlayed(u"brew_potion");
    if (const auto upgrade = quests->GetQuestById(u"upgrade_cauldron")) {
      quests->MarkAsCompleted(*upgrade);
      quests->MakeUnavailable(upgrade);
    } else {
      Utils::LogWarning(u"LaboratoryMixerSequence: no quest \"upgrade_cauldron\" to mark as done.");
    }
  }
  ProgressFlags::SetFlag(u"has_upgraded_cauldron", true);
}

// The flags come before the refresh, so that the money display is refreshed with all three already
// set.
void LaboratoryMixerSequence::UnlockAdditionalResources() {
  ProgressFlags::SetFlag(u"show_tar", true);
  ProgressFlags::SetFlag(u"show_wood", true);
  ProgressFlags::SetFlag(u"show_stone", true);
  if (GameStates* game = GameStates::Singleton()) {
    if (MoneyUI* money = game->money.get()) money->RefreshResourcesToShow();
  }
}

}  // namespace glyphrun
