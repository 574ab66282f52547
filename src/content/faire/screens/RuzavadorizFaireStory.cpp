// The fair's two scenes on the plaza, built from story characters with their own bubbles, one
// dialogue queue whose lines name their speaker, walks counted on arrival and tic delays: the
// first visit's welcome, and the end once all three books are won.
#include <algorithm>

#include "actors/CharacterAnimationManager.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "content/faire/screens/RuzavadorizFaireLogic.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/HeroSettings.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/MultilayerSprite.h"

namespace glyphrun {

namespace {

using Look = Character::LookDirection;

// Puts the hero's name in place of the first {0}; a second one would stay as it is. With the name
// Ann, "Hello {0}!" becomes "Hello Ann!", and text without the mark comes back unchanged.
std::u16string WithName(std::u16string text) {
  const size_t at = text.find(u"{0}");
  if (at != std::u16string::npos) text.replace(at, 3, HeroSettings::name);
  return text;
}

}  // namespace

// ---- Story operations.

Neutral* RuzavadorizFaireLogic::SpawnStoryNeutral(const char* path, int32_t x, int32_t z, Look look,
                                                  bool attachDialogBubble) {
  // Loading is tried first, so a path that does not load gives null here and ends in the warning
  // below.
  engine::GameObject* object = engine::Templates::Load(path) ? engine::Templates::Instantiate(path) : nullptr;
  Neutral* neutral = object ? object->GetComponent<Neutral>() : nullptr;
  if (!neutral) {
    // The template loaded but holds no Neutral. Its object already exists in the world and nothing
    // would refer to it later, so it is destroyed.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogWarning(std::string("RuzavadorizFaireLogic: missing story prefab '") + path + "'");
    return nullptr;
  }
  neutral->PositionX = x;
  neutral->PositionY = 0;
  neutral->PositionZ = z;
  neutral->lookDirection = look;
  // Drops arrival handlers that came along with the template, so that no one but the scene reacts
  // to this character's walks.
  neutral->OnDestinationReached.Clear();
  neutral->hidden = false;
  if (Level* run = thisLevel.get()) run->AddCharacter(neutral);
  // Listed even when there is no level to join, so that the clean-up still finds the character.
  storyCharacters.emplace_back(neutral);
  // Has to follow the setting of lookDirection, since the sprite is mirrored according to it.
  PlayStoryAnimation(neutral, "Idle", true);
  if (attachDialogBubble) AttachStoryDialogBubble(neutral);
  return neutral;
}

void RuzavadorizFaireLogic::AttachStoryDialogBubble(Character* character) {
  // Asking twice for the same character keeps the first bubble, which keeps the list at one pair
  // for each speaker.
  if (!character || GetStoryDialogBubble(character)) return;
  // The bubble is created under the character's own transform, which makes it part of that
  // character's object.
  engine::GameObject* object =
      engine::Templates::Load(DialogBubblePath)
          ? engine::Templates::Instantiate(DialogBubblePath, &character->gameObject().transform())
          : nullptr;
  NPCDialogBubble* bubble = object ? object->GetComponentInChildren<NPCDialogBubble>(true) : nullptr;
  if (!bubble) {
    // Without a bubble the character remains in the scene and can walk, but SetActiveStorySpeaker
    // will pass it over.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogWarning(
        "RuzavadorizFaireLogic: missing dialog bubble prefab at Resources/Misc/npc_dialog_bubble");
    return;
  }
  bubble->playerCanSkip = true;
  bubble->playerCanClose = true;
  // Starts out of sight: DrawStoryDialogBubble skips a disabled bubble, so nothing is drawn until
  // a line calls Show.
  bubble->SetCurrentState(NPCDialogBubble::State::Disabled);
  storyDialogBubbles.emplace_back(character, bubble);
}

NPCDialogBubble* RuzavadorizFaireLogic::GetStoryDialogBubble(const Character* character) const {
  if (!character) return nullptr;
  for (const auto& [owner, bubble] : storyDialogBubbles) {
    if (owner.get() == character) return bubble.get();
  }
  return nullptr;
}

// Takes a character out of both lists and then out of the level. The named handle, such as
// gilselle, is left to the caller to reset. Null is accepted, so a handle's get() can be passed
// without a test.
void RuzavadorizFaireLogic::RemoveStoryCharacter(Character* character) {
  if (!character) return;
  std::erase_if(storyDialogBubbles,
                [character](const auto& entry) { return entry.first.get() == character; });
  std::erase_if(storyCharacters, [character](const auto& handle) { return handle.get() == character; });
  if (character->Alive()) {
    // Far outside the -56 to 45 that the scenes' walks cover, so nothing of the death is seen on
    // the plaza.
    character->PositionX = -1000;
    character->Die(DeathReason::DecorationCleanup);
  }
}

// Ends whatever a scene has left behind, at any stage. The lists are cleared after the loop
// because the loop is still reading them, and the pending walks and delays are dropped so that a
// late arrival cannot open the next stage of a scene that is over.
void RuzavadorizFaireLogic::CleanupStoryCharacters() {
  for (const engine::Handle<Character>& handle : storyCharacters) {
    Character* character = handle.get();
    if (!character || !character->Alive()) continue;
    character->PositionX = -1000;
    character->Die(DeathReason::DecorationCleanup);
  }
  storyCharacters.clear();
  storyDialogBubbles.clear();
  storyDialogSequence.Clear();
  activeStoryDialogBubble = lastStoryDialogBubble = {};
  lastStorySpeaker = {};
  gilselle = dunbarthe = adrasteia = flogBolli = auditionStonehead = {};
  for (engine::Handle<Neutral>& soldier : neutralSoldiers) soldier = {};
  pendingStoryArrivals = 0;
  pendingStoryArrivalCallback = nullptr;
  storyDelayTics = 0;
  storyDelayCallback = nullptr;
  DestroyStoryHeadDrop();
  // The attack in the end scene hides the hero; a scene broken off after it would otherwise leave
  // the hero invisible.
  if (Hero* h = hero.get()) h->hidden = false;
}

Neutral* RuzavadorizFaireLogic::GetStorySpeaker(StorySpeaker speaker) const {
  switch (speaker) {
    case StorySpeaker::Gilselle:
      return gilselle.get();
    case StorySpeaker::Dunbarthe:
      return dunbarthe.get();
    default:
      return adrasteia.get();
  }
}

// Changes speaker and bubble together or not at all. If the character or its bubble is missing,
// the previous speaker stays in place and the line appears in that one's bubble.
void RuzavadorizFaireLogic::SetActiveStorySpeaker(StorySpeaker speaker) {
  Neutral* character = GetStorySpeaker(speaker);
  NPCDialogBubble* bubble = GetStoryDialogBubble(character);
  if (!character || !bubble) return;
  lastStorySpeaker = engine::Handle<Character>(character);
  lastStoryDialogBubble = activeStoryDialogBubble = engine::Handle<NPCDialogBubble>(bubble);
}

// The text id is copied into the queue, because the line may be played long after the caller's
// view has ended. The speaker is looked up when the line starts, so it may be spawned after
// queueing. The speaker is set before onLineStarted runs.
void RuzavadorizFaireLogic::QueueStoryLine(std::u16string_view textId, StorySpeaker speaker,
                                           std::function<void()> onLineStarted) {
  storyDialogSequence.Add(std::u16string(textId), [this, speaker, onLineStarted = std::move(onLineStarted)] {
    SetActiveStorySpeaker(speaker);
    if (onLineStarted) onLineStarted();
  });
}

// The speaker given here only gets the queue going; a line made by QueueStoryLine switches to its
// own speaker when its turn comes.
void RuzavadorizFaireLogic::StartStoryDialog(StorySpeaker fallbackSpeaker) {
  Neutral* character = GetStorySpeaker(fallbackSpeaker);
  PlayStoryDialogSequence(character, GetStoryDialogBubble(character));
}

// Plays one step of the queue. UpdateStoryDialog calls it again when the bubble is done, so the
// talk moves on step by step. If the character or the bubble is missing it returns without
// touching the queue.
void RuzavadorizFaireLogic::PlayStoryDialogSequence(Character* character, NPCDialogBubble* bubble) {
  if (!character || !bubble) return;
  // Set before Next, because taking the step runs the line's own hook, which may replace both with
  // the real speaker. What follows therefore reads the members and not the arguments.
  lastStorySpeaker = engine::Handle<Character>(character);
  lastStoryDialogBubble = activeStoryDialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  const NPCDialogSequence::StepReturnData step = storyDialogSequence.Next();
  if (step.hasEnded) {
    // With the active bubble gone the talk is neither ticked nor drawn; the last speaker and
    // bubble stay known.
    activeStoryDialogBubble = {};
    return;
  }
  if (step.animation) {
    // Only a Neutral has the sprite and animation members used here, so any other kind of speaker
    // keeps its look.
    if (auto* speaker = dynamic_cast<Neutral*>(lastStorySpeaker.get()))
      PlayStoryAnimation(speaker, step.animation, true);
  }
  if (step.message) {
    if (NPCDialogBubble* last = lastStoryDialogBubble.get()) {
      // Made active again, since something run by the step may have emptied it, and a shown bubble
      // that is not active would never be drawn or closed.
      activeStoryDialogBubble = lastStoryDialogBubble;
      last->SetMessage(WithName(*step.message));
      last->Show();
    }
  }
}

// Called each tic. It does nothing while no bubble is active, which is how a stage keeps the queue
// still while characters walk.
void RuzavadorizFaireLogic::UpdateStoryDialog() {
  NPCDialogBubble* bubble = activeStoryDialogBubble.get();
  if (!bubble) return;
  bubble->UpdateTic();
  // A bubble never shown counts as done, so a step that only waits or calls back moves on.
  if (bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done)
    PlayStoryDialogSequence(lastStorySpeaker.get(), lastStoryDialogBubble.get());
}

// The name must match the manager's key exactly. Null covers a missing character, a missing
// manager and an unknown name alike, so callers need one test only.
AsciiAnimation* RuzavadorizFaireLogic::GetStoryAnimation(Neutral* neutral, std::string_view name) const {
  if (!neutral) return nullptr;
  const CharacterAnimationManager* manager = neutral->animationManager.get();
  if (!manager) return nullptr;
  const auto it = manager->myAnimations.find(name);
  return it == manager->myAnimations.end() ? nullptr : it->second.get();
}

void RuzavadorizFaireLogic::PlayStoryAnimation(Neutral* neutral, std::string_view name, bool play) {
  if (!neutral) return;
  if (AsciiAnimation* animation = GetStoryAnimation(neutral, name)) {
    PlayStoryAnimation(neutral, animation, play);
    return;
  }
  // Only "Walk" gets the walking sprite. Any other name, such as "Descend" or "Attack", falls back
  // to the idle one, and play has no effect on this path.
  const engine::Handle<AsciiSprite>& fallback = name == "Walk" ? neutral->walkSprite : neutral->idleSprite;
  if (AsciiSprite* sprite = fallback.get()) {
    neutral->mySprite = fallback;
    // The sprites face left as drawn, so looking right means mirroring them.
    sprite->SetFlipX(neutral->lookDirection == Look::Right);
  }
}

void RuzavadorizFaireLogic::PlayStoryAnimation(Neutral* neutral, AsciiAnimation* animation, bool play) {
  if (!neutral || !animation) return;
  if (AsciiSprite* sprite = animation->gameObject().GetComponent<AsciiSprite>()) {
    neutral->mySprite = engine::Handle<AsciiSprite>(sprite);
    sprite->SetFlipX(neutral->lookDirection == Look::Right);
  }
  // Stopped in either case, so play set to false shows the animation's sprite standing still.
  animation->Stop();
  if (play) StoryScene::Replay(animation);
}

void RuzavadorizFaireLogic::MoveHeroTo(int32_t x, int32_t z, Look look, std::function<void()> callback) {
  Hero* h = hero.get();
  // With no hero there is no walk to wait for, so the callback runs at once and the scene does not
  // hang on it.
  if (!h) {
    if (callback) callback();
    return;
  }
  h->hidden = false;
  h->lookDirection = look;
  h->SetMoveDestination(x, z, look, std::move(callback));
}

void RuzavadorizFaireLogic::MoveNeutralTo(Neutral* neutral, int32_t x, int32_t z, Look look,
                                          std::function<void()> callback) {
  if (!neutral) {
    if (callback) callback();
    return;
  }
  // Look::None keeps the present direction. The change comes before the walk sprite is chosen,
  // since the mirroring depends on it.
  if (look != Look::None) neutral->lookDirection = look;
  PlayStoryAnimation(neutral, "Walk", true);
  // The walk takes many tics and the character may be removed meanwhile, so the arrival holds a
  // handle; on null, PlayStoryAnimation simply returns.
  engine::Handle<Neutral> handle(neutral);
  neutral->SetDestination(x, z, look, [this, handle, callback = std::move(callback)] {
    // Idle is set before the callback, so a callback may still change the pose, as Dunbarthe's
    // does in BeginAdrasteiaDescent by turning the sprite round.
    PlayStoryAnimation(handle.get(), "Idle", true);
    if (callback) callback();
  });
}

void RuzavadorizFaireLogic::WaitForStoryArrivals(int32_t count, std::function<void()> callback) {
  pendingStoryArrivals = std::max(0, count);
  pendingStoryArrivalCallback = std::move(callback);
  // Nothing to wait for: a count of 0 or less goes straight on to the callback.
  if (count < 1) StoryArrivalReached();
}

// Counts one arrival. With 4 awaited, the first three calls bring the count to 1 and return, and
// the fourth runs the callback. A further call finds no callback and does nothing.
void RuzavadorizFaireLogic::StoryArrivalReached() {
  if (pendingStoryArrivals > 0) {
    --pendingStoryArrivals;
    if (pendingStoryArrivals > 0) return;
  }
  // Moved out and emptied before the call, because the callback may itself start a new wait;
  // emptying it afterwards would wipe that one.
  std::function<void()> callback = std::move(pendingStoryArrivalCallback);
  pendingStoryArrivalCallback = nullptr;
  if (callback) callback();
}

void RuzavadorizFaireLogic::RunStoryDelay(int32_t tics, std::function<void()> callback) {
  storyDelayTics = std::max(0, tics);
  storyDelayCallback = std::move(callback);
  // A delay of 0 or less runs its callback within this call and not on the next tic.
  if (storyDelayTics < 1) CompleteStoryDelay();
}

void RuzavadorizFaireLogic::CompleteStoryDelay() {
  // Taken out first, so that the callback can start another delay, as the pickup scene does with
  // its 30 and then 60 tics.
  std::function<void()> callback = std::move(storyDelayCallback);
  storyDelayCallback = nullptr;
  if (callback) callback();
}

void RuzavadorizFaireLogic::UpdateStoryDelay() {
  if (storyDelayTics <= 0) return;
  // The count is already 0 when the callback runs, so a delay started in there keeps its full
  // length. A delay of 30 ends on the thirtieth call.
  if (--storyDelayTics == 0) CompleteStoryDelay();
}

void RuzavadorizFaireLogic::CreateStoryHeadDrop() {
  DestroyStoryHeadDrop();
  const Hero* h = hero.get();
  // The head has to fall where the hero was last drawn, so the spot is fixed now; it stays good
  // after the hero is hidden.
  if (h) {
    storyHeadDropDrawX = h->lastDrawX;
    storyHeadDropDrawY = h->lastDrawY;
  }
  GameStates* game = GameStates::Singleton();
  if (!game) return;
  // The big head needs both the setting and its animation; if either is missing the normal one is
  // taken.
  AsciiAnimation* source = HeroSettings::bigHeadEnabled && game->bigHeadDroppingAnm
                               ? game->bigHeadDroppingAnm.get()
                               : game->normalHeadDroppingAnm.get();
  if (!source) return;
  // A copy, so that the playing and the changed time below do not touch the animation the rest of
  // the game uses.
  engine::GameObject* copy = engine::Templates::Instantiate(&source->gameObject());
  AsciiAnimation* animation = copy ? copy->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation) return;
  copy->SetActive(true);
  StoryScene::Replay(animation);
  AsciiSprite* sprite = animation->Sprite.get();
  // At least 1, which keeps the division below valid for a missing sprite or one without pages.
  const auto pages = static_cast<float>(std::max(1, sprite ? sprite->FrameCount() : 1));
  // Starts one page in: a duration of 2 over 8 pages gives 0.25, the beginning of the second page.
  animation->SetElapsedTime(animation->duration / pages);
  storyHeadDropAnimation = engine::Handle<AsciiAnimation>(animation);
}

void RuzavadorizFaireLogic::DestroyStoryHeadDrop() {
  if (AsciiAnimation* animation = storyHeadDropAnimation.get())
    engine::World::Get().Destroy(&animation->gameObject());
  storyHeadDropAnimation = {};
}

void RuzavadorizFaireLogic::DrawStoryHeadDrop(AsciiRenderProcedural& r) {
  AsciiAnimation* animation = storyHeadDropAnimation.get();
  AsciiSprite* sprite = animation ? animation->Sprite.get() : nullptr;
  if (sprite) sprite->Draw(r, storyHeadDropDrawX, storyHeadDropDrawY);
}

void RuzavadorizFaireLogic::DrawStoryDialogBubble(AsciiRenderProcedural& r) {
  NPCDialogBubble* bubble = activeStoryDialogBubble.get();
  const Character* speaker = lastStorySpeaker.get();
  if (!bubble || !speaker || bubble->CurrentState() == NPCDialogBubble::State::Disabled) return;
  // The mouth is given anew at each draw, from where the speaker was last drawn, so the bubble
  // follows a speaker who walks.
  bubble->SetNPCMouthPosition(speaker->lastDrawX + speaker->mouthOffsetX,
                              speaker->lastDrawY + speaker->mouthOffsetY);
  // Centres the bubble over the speaker's offset point and sets its lower edge there. With the
  // speaker drawn at x 40, an offset of 4 and a width of 20, the left edge is at 40 + 4 - 10 = 34.
  bubble->Draw(r, speaker->lastDrawX + speaker->dialogOffsetX - bubble->Width / 2,
               speaker->lastDrawY + speaker->dialogOffsetY - bubble->Height);
}

void RuzavadorizFaireLogic::BeginStoryScene() {
  isTransitioning = false;
  isStorySceneRunning = true;
  HideAreaUi();
  SetReducedStoryTraffic();
}

// Ends the talk, the delays and the waits, then gives the plaza back its traffic and its buttons.
// The scene's characters are not removed, so Gilselle and Dunbarthe remain on the plaza after the
// intro.
void RuzavadorizFaireLogic::EndStorySceneAndRestoreArea() {
  storyDialogSequence.Clear();
  activeStoryDialogBubble = lastStoryDialogBubble = {};
  lastStorySpeaker = {};
  storyDelayTics = 0;
  storyDelayCallback = nullptr;
  pendingStoryArrivals = 0;
  pendingStoryArrivalCallback = nullptr;
  isStorySceneRunning = false;
  RestorePlazaTraffic();
  ShowAreaUi();
}

// ---- The intro.

bool RuzavadorizFaireLogic::ShouldStartIntroScene() const {
  // The end flag counts too: a save in which the end was reached without the welcome, as a forced
  // end can do, should not be welcomed afterwards.
  return !ProgressFlags::GetFlag(FaireIntroFlag) && !ProgressFlags::GetFlag(FaireEndFlag);
}

void RuzavadorizFaireLogic::StartIntroScene() {
  isTransitioning = false;
  isStorySceneRunning = true;
  HideAreaUi();
  SetReducedStoryTraffic();
  // The hero is put at the entry and stays there during Gilselle's first line;
  // BeginIntroEntranceMovement then starts the walk to z 20.
  if (Hero* h = hero.get()) {
    h->PositionX = 0;
    h->PositionZ = BottomEntryZ;
    h->lookDirection = Look::Right;
  }
  gilselle = engine::Handle<Neutral>(
      SpawnStoryNeutral(GilsellePrefabPath, IntroGilselleStartX, IntroGilselleStartZ, Look::Left, true));
  auditionStonehead = engine::Handle<Neutral>(SpawnStoryNeutral(
      StoneheadPedestrianPrefabPath, IntroStoneheadStartX, IntroStoneheadStartZ, Look::Right, false));
  storyDialogSequence.Clear();
  QueueStoryLine(u"tid_fair_intro_01_gilselle", StorySpeaker::Gilselle);
  storyDialogSequence.AddCallback([this] { BeginIntroEntranceMovement(); });
  PlayStoryDialogSequence(gilselle.get(), GetStoryDialogBubble(gilselle.get()));
}

void RuzavadorizFaireLogic::BeginIntroEntranceMovement() {
  // Puts Gilselle's bubble away for the walk; the talk goes on only when StartIntroConversation
  // plays the queue again.
  activeStoryDialogBubble = {};
  Neutral* d = SpawnStoryNeutral(DunbarthePrefabPath, IntroDunbartheStopX, BottomEntryZ, Look::Right, true);
  dunbarthe = engine::Handle<Neutral>(d);
  if (d) d->dialogOffsetX = 4;
  // The hero and Dunbarthe count even if missing, because their move calls then report at once.
  // The other two are moved only if present, so they count only then: 4 with both there, 3 without
  // the Stonehead.
  const int32_t awaited = 2 + (gilselle ? 1 : 0) + (auditionStonehead ? 1 : 0);
  WaitForStoryArrivals(awaited, [this] { StartIntroConversation(); });
  MoveHeroTo(0, 20, Look::Right, [this] { StoryArrivalReached(); });
  MoveNeutralTo(d, IntroDunbartheStopX, IntroDunbartheStopZ, Look::Left, [this] { StoryArrivalReached(); });
  if (gilselle)
    MoveNeutralTo(gilselle.get(), IntroGilselleCenterX, IntroGilselleCenterZ, Look::Right,
                  [this] { StoryArrivalReached(); });
  if (auditionStonehead)
    MoveNeutralTo(auditionStonehead.get(), -45, IntroStoneheadStartZ, Look::Left,
                  [this] { StoryArrivalReached(); });
}

void RuzavadorizFaireLogic::StartIntroConversation() {
  activeStoryDialogBubble = {};
  // The Stonehead has walked to x -45 by now and has no further part.
  RemoveStoryCharacter(auditionStonehead.get());
  auditionStonehead = {};
  storyDialogSequence.Clear();
  using SS = StorySpeaker;
  QueueStoryLine(u"tid_fair_intro_02_dunba", SS::Dunbarthe);
  QueueStoryLine(u"tid_fair_intro_03_gilselle", SS::Gilselle);
  // The step has an empty callback and nobody waits for it, so Gilselle's next line starts while
  // the walk is still going on.
  storyDialogSequence.AddCallback(
      [this] { MoveNeutralTo(gilselle.get(), IntroGilselleCenterX, IntroGilselleFinalZ, Look::Right, {}); });
  QueueStoryLine(u"tid_fair_intro_04_gilselle", SS::Gilselle);
  QueueStoryLine(u"tid_fair_intro_05_dunba", SS::Dunbarthe);
  for (const char16_t* line : {u"tid_fair_intro_06_gilselle", u"tid_fair_intro_07_gilselle",
                               u"tid_fair_intro_08_gilselle", u"tid_fair_intro_09_gilselle"})
    QueueStoryLine(line, SS::Gilselle);
  storyDialogSequence.AddCallback([this] { CompleteIntroScene(); });
  PlayStoryDialogSequence(dunbarthe.get(), GetStoryDialogBubble(dunbarthe.get()));
}

void RuzavadorizFaireLogic::CompleteIntroScene() {
  // From now on ShouldStartIntroScene answers false, so later visits start without the welcome.
  ProgressFlags::SetFlag(FaireIntroFlag, true);
  EndStorySceneAndRestoreArea();
}

// ---- The end.

std::shared_ptr<FaireAreaEntrySetup> RuzavadorizFaireLogic::CreateEndSceneEntrySetup() {
  auto setup = std::make_shared<FaireAreaEntrySetup>();
  // Marks the scene as running before the hero even sets out, so the trip already counts as part
  // of it.
  setup->BeforeTravel = [this] { isStorySceneRunning = true; };
  setup->BeforeApplyArea = [this] { PrepareReducedStoryTrafficState(); };
  // Gilselle and Dunbarthe are placed once the plaza is up and before the hero comes in, so they
  // are standing there on arrival.
  setup->AfterApplyArea = [this] { SetupEndScenePlazaBeforeHeroEntry(); };
  setup->HeroArrivalX = EndHeroX;
  setup->HeroArrivalZ = EndHeroZ;
  setup->OnHeroArrived = [this] { StartEndSceneAfterDirectPlazaEntry(); };
  return setup;
}

void RuzavadorizFaireLogic::SetupEndScenePlazaBeforeHeroEntry() {
  gilselle = engine::Handle<Neutral>(
      SpawnStoryNeutral(GilsellePrefabPath, EndGilselleX, EndGilselleZ, Look::Right, true));
  dunbarthe = engine::Handle<Neutral>(
      SpawnStoryNeutral(DunbarthePrefabPath, EndDunbartheX, EndDunbartheZ, Look::Left, true));
}

// The hooks of the trip have already set the scene flag, the traffic and the characters, so only
// the transition is closed here before the talk.
void RuzavadorizFaireLogic::StartEndSceneAfterDirectPlazaEntry() {
  isTransitioning = false;
  StartEndOpeningDialog();
}

// The way in for a hero who is already on the plaza: it does in one go what the travelling entry
// spreads over its hooks, and then walks the hero to the mark.
void RuzavadorizFaireLogic::StartEndScene() {
  isTransitioning = false;
  isStorySceneRunning = true;
  HideAreaUi();
  SetReducedStoryTraffic();
  SetupEndScenePlazaBeforeHeroEntry();
  MoveHeroTo(EndHeroX, EndHeroZ, Look::Right, [this] { StartEndOpeningDialog(); });
}

void RuzavadorizFaireLogic::TravelToEndScenePlaza() {
  TravelToArea(FairArea::Plaza, +1, CreateEndSceneEntrySetup());
}

void RuzavadorizFaireLogic::StartEndOpeningDialog() {
  activeStoryDialogBubble = {};
  using SS = StorySpeaker;
  QueueStoryLine(u"tid_fair_end_01_gilselle", SS::Gilselle);
  // The passers-by are stopped as this line starts, not at the beginning of the scene, so they
  // still go about during Gilselle's first line.
  QueueStoryLine(u"tid_fair_end_02_gilselle", SS::Gilselle, [this] { StopPlazaTrafficForEndScene(); });
  QueueStoryLine(u"tid_fair_end_03_dunba", SS::Dunbarthe);
  QueueStoryLine(u"tid_fair_end_04_gilselle", SS::Gilselle);
  storyDialogSequence.AddCallback([this] { BeginAdrasteiaDescent(); });
  PlayStoryDialogSequence(gilselle.get(), GetStoryDialogBubble(gilselle.get()));
}

void RuzavadorizFaireLogic::BeginAdrasteiaDescent() {
  activeStoryDialogBubble = {};
  // The flags come down: their cloth turns to the pages that show the flag lowered.
  for (const engine::Handle<Character>& handle : areaDressing) {
    Character* dressing = handle.get();
    auto* sprite = dressing ? dynamic_cast<MultilayerSprite*>(dressing->mySprite.get()) : nullptr;
    // Scenery with a plain sprite or without extra layers is no flag and is left alone. The cloth
    // is taken to be the first extra layer.
    if (!sprite || sprite->additionalLayers.empty()) continue;
    AsciiSprite* layer = sprite->additionalLayers.front().get();
    if (!layer) continue;
    // Six pages from index 8 on. The layer goes back to frame 0 because its old index could lie
    // beyond these six, and Reload is needed for the new range to take effect.
    layer->pageLoadStartIndex = 8;
    layer->pageLoadCount = 6;
    layer->SetFrameIndex(0);
    layer->Reload();
    if (AsciiAnimation* animation = layer->GetComponent<AsciiAnimation>()) {
      animation->duration = 0.25f;
      StoryScene::Replay(animation);
    }
  }
  Neutral* a = SpawnStoryNeutral(AdrasteiaPrefabPath, AdrasteiaX, AdrasteiaZ, Look::Left, true);
  adrasteia = engine::Handle<Neutral>(a);
  // Spawning has just set the idle pose, so this must come after it. The descent lasts until
  // Adrasteia's first line switches back to Idle.
  PlayStoryAnimation(a, "Descend", true);
  if (Neutral* d = dunbarthe.get()) {
    engine::Handle<Neutral> handle(d);
    // From the opening mark at (8, 16) this leads to (-6, 14). The walk ends in an idle pose
    // facing left, so the sprite is turned on arrival to face Adrasteia.
    MoveNeutralTo(d, d->PositionX - 14, d->PositionZ - 2, Look::Left, [handle] {
      if (Neutral* n = handle.get())
        if (AsciiSprite* s = n->mySprite.get()) s->SetFlipX(!s->flipX());
    });
  }
  if (Neutral* g = gilselle.get()) MoveNeutralTo(g, g->PositionX - 14, g->PositionZ, Look::Right, {});
  storyDialogSequence.Clear();
  // Gives the descent time before anyone speaks. Adrasteia's bubble has not been shown yet and so
  // counts as done, which lets the queue run through the wait.
  storyDialogSequence.AddDelay(45);
  QueueStoryLine(u"tid_fair_end_05_adrasteia", StorySpeaker::Adrasteia,
                 [this] { PlayStoryAnimation(adrasteia.get(), "Idle", true); });
  QueueStoryLine(u"tid_fair_end_06_gilselle", StorySpeaker::Gilselle);
  storyDialogSequence.AddCallback([this] { BeginGilselleExitAndSoldiers(); });
  PlayStoryDialogSequence(a, GetStoryDialogBubble(a));
}

void RuzavadorizFaireLogic::BeginGilselleExitAndSoldiers() {
  activeStoryDialogBubble = {};
  if (Neutral* g = gilselle.get()) {
    g->ticsPerMove = 2;
    engine::Handle<Neutral> handle(g);
    // Gilselle leaves alongside the soldiers' entry but is not among the six awaited, so the talk
    // may start before she is out of sight. The handle is reset on arrival, after the removal.
    MoveNeutralTo(g, -45, 16, Look::Left, [this, handle] {
      RemoveStoryCharacter(handle.get());
      gilselle = {};
    });
  }
  // Must equal the number of entries in PLACES, as each soldier reports once; a larger count would
  // never be reached and the scene would stop here.
  WaitForStoryArrivals(6, [this] { StartFinalEndDialog(); });
  // The x and z of each soldier, the right side mirroring the left, in two slanting rows that open
  // towards the middle of the plaza.
  static constexpr std::array<std::array<int32_t, 2>, 6> PLACES = {
      {{-25, 16}, {-20, 20}, {-15, 24}, {15, 24}, {20, 20}, {25, 16}}};
  for (size_t i = 0; i < PLACES.size(); ++i) {
    const bool leftSide = i < 3;
    const auto [x, z] = PLACES[i];
    // Spawned at the final x, so each soldier walks straight in along z, from 40 to 16, 20 or 24.
    Neutral* soldier = SpawnStoryNeutral(NeutralSoldierPrefabPath, x, BottomEntryZ,
                                         leftSide ? Look::Left : Look::Right, false);
    neutralSoldiers[i] = engine::Handle<Neutral>(soldier);
    // A soldier that could not be spawned is null here and reports at once, so the six are still
    // reached.
    MoveNeutralTo(soldier, x, z, leftSide ? Look::Right : Look::Left, [this] { StoryArrivalReached(); });
  }
}

void RuzavadorizFaireLogic::StartFinalEndDialog() {
  activeStoryDialogBubble = {};
  using SS = StorySpeaker;
  QueueStoryLine(u"tid_fair_end_07_dunba", SS::Dunbarthe);
  QueueStoryLine(u"tid_fair_end_08_adrasteia", SS::Adrasteia);
  storyDialogSequence.AddCallback([this] {
    Neutral* d = dunbarthe.get();
    if (!d) return;
    // From (-6, 14) this aims at (-56, -16), up and out to the left. No one waits for it, so
    // Adrasteia's next line follows at once.
    MoveNeutralTo(d, d->PositionX - 50, d->PositionZ - 30, Look::Left, {});
    // Comes after the move call, which has just put on the walking pose; the other way round the
    // flying sprite would be replaced at once.
    if (AsciiAnimation* fly = GetStoryAnimation(d, "FlyIdle"))
      if (AsciiSprite* sprite = fly->gameObject().GetComponent<AsciiSprite>())
        d->mySprite = engine::Handle<AsciiSprite>(sprite);
  });
  // The blow falls as this line begins, so the attack and the falling head are seen while
  // Adrasteia speaks.
  QueueStoryLine(u"tid_fair_end_09_adrasteia", SS::Adrasteia, [this] { PlayStoryAttackAndHeadDrop(); });
  QueueStoryLine(u"tid_fair_end_10_adrasteia", SS::Adrasteia);
  storyDialogSequence.AddCallback([this] { BeginAdrasteiaFlyOffAndFlogBolli(); });
  PlayStoryDialogSequence(dunbarthe.get(), GetStoryDialogBubble(dunbarthe.get()));
}

void RuzavadorizFaireLogic::PlayStoryAttackAndHeadDrop() {
  PlayStoryAnimation(adrasteia.get(), "Attack", true);
  if (Hero* h = hero.get()) h->hidden = true;
  CreateStoryHeadDrop();
}

void RuzavadorizFaireLogic::BeginAdrasteiaFlyOffAndFlogBolli() {
  activeStoryDialogBubble = {};
  // A step with an animation and no text: it is played on the current speaker and no bubble is
  // shown. The delay after it leaves time for the flight before Adrasteia is removed.
  storyDialogSequence.Add(GetStoryAnimation(adrasteia.get(), "FlyOff"), std::nullopt, std::nullopt);
  storyDialogSequence.AddDelay(45);
  storyDialogSequence.AddCallback([this] {
    RemoveStoryCharacter(adrasteia.get());
    adrasteia = {};
    WaitForStoryArrivals(6, [this] { BeginFlogBolliPickup(); });
    for (const engine::Handle<Neutral>& handle : neutralSoldiers) {
      Neutral* soldier = handle.get();
      if (!soldier) {
        // An empty place still counts, otherwise the wait for six would never end.
        StoryArrivalReached();
        continue;
      }
      // Set directly and not through MoveNeutralTo, so the soldiers keep their pose and direction.
      // 43 lies just beyond the z of 40 at which they came in.
      soldier->SetDestination(soldier->PositionX, 43, soldier->lookDirection,
                              [this] { StoryArrivalReached(); });
    }
  });
  PlayStoryDialogSequence(adrasteia.get(), GetStoryDialogBubble(adrasteia.get()));
}

void RuzavadorizFaireLogic::BeginFlogBolliPickup() {
  // Normally Adrasteia is gone already, and with a null character this does nothing.
  RemoveStoryCharacter(adrasteia.get());
  adrasteia = {};
  Neutral* f = SpawnStoryNeutral(FlogBolliPrefabPath, 0, BottomEntryZ, Look::Left, false);
  flogBolli = engine::Handle<Neutral>(f);
  if (!f) {
    // Without Flog Bolli there is no pickup to show, but the end still has to be recorded and the
    // run closed.
    CompleteEndScene();
    return;
  }
  f->ticsPerMove = 6;
  MoveNeutralTo(f, 0, 19, Look::Left, [this] {
    Neutral* bolli = flogBolli.get();
    // A character gone by now gives no animation, so bolli is not used when it is null.
    if (AsciiAnimation* idle = GetStoryAnimation(bolli, "Idle"))
      if (AsciiSprite* sprite = idle->gameObject().GetComponent<AsciiSprite>())
        bolli->mySprite = engine::Handle<AsciiSprite>(sprite);
    RunStoryDelay(30, [this] {
      // The head's copy is destroyed in the same tic in which the pickup animation starts, so it
      // no longer lies on the plaza while that plays.
      PlayStoryAnimation(flogBolli.get(), "PickupHead", true);
      DestroyStoryHeadDrop();
      RunStoryDelay(60, [this] {
        // Looked up again, because 60 tics have passed since the pickup began. If the character is
        // gone the scene ends at once instead of waiting for a walk.
        Neutral* b = flogBolli.get();
        if (!b) {
          CompleteEndScene();
          return;
        }
        // Goes straight to SetDestination, since MoveNeutralTo would swap the pickup pose for the
        // walking one on the way out.
        b->SetDestination(b->PositionX, BottomEntryZ, b->lookDirection, [this] { CompleteEndScene(); });
      });
    });
  });
}

// Reached from the last walk or from one of the early ways out above. The flag is set first, so it
// is in place by the time the run is completed and the quest ended.
void RuzavadorizFaireLogic::CompleteEndScene() {
  ProgressFlags::SetFlag(FaireEndFlag, true);
  // The next quest belongs to a later chapter; until its catalogue holds it there is nothing to offer.
  if (QuestController* quests = QuestController::singleton()) {
    if (quests->QuestExists(RingOfResurrectionQuestId)) {
      quests->TryToUnlock(RingOfResurrectionQuestId);
    } else {
      Utils::Log(u"RuzavadorizFaireLogic: no quest 'ring_of_resurrection' to offer yet");
    }
  }
  if (Level* run = thisLevel.get()) {
    run->levelComplete = true;
    run->Complete();
  }
  if (GameStates* game = GameStates::Singleton()) game->EndQuest(true);
}

// ---- Shortcuts for tools.

void RuzavadorizFaireLogic::PrepareForcedStorySceneState() {
  // The silent stop leaves out the finished call, which would otherwise bring the fair's own
  // handling of a finished game into the middle of the forced scene.
  if (RuzavadorizFaireRuneweaveGame* running = GetRunningRuneweaveGame()) StopRuneweaveGameSilently(running);
  runningRuneweaveGame = nullptr;
  ClearPendingGameRewards();
  isTransitioning = false;
  isStorySceneRunning = false;
  storyPlazaPedestrianLimitOverride = -1;
  suppressPlazaPedestrianDialogs = false;
  suppressPlazaPedestrianRefill = false;
}

void RuzavadorizFaireLogic::PrepareForcedStoryScene() {
  PrepareForcedStorySceneState();
  HideAreaUi();
  ApplyArea(FairArea::Plaza);
}

// Sets the fair up as if the hero stood among the games, at the right-hand stop (20, 20), so the
// forced end begins with the same trip to the plaza as a real one.
void RuzavadorizFaireLogic::PrepareForcedEndSceneTravel() {
  PrepareForcedStorySceneState();
  HideAreaUi();
  ApplyArea(FairArea::Games);
  if (Hero* h = hero.get()) {
    h->hidden = false;
    h->PositionX = 20;
    h->PositionZ = 20;
    h->lookDirection = Look::Right;
  }
}

void RuzavadorizFaireLogic::ResetFaireGameGoalStateForShortcut() {
  game1ScoreGoalReached = game2ScoreGoalReached = game3ScoreGoalReached = false;
  pendingEndSceneAfterGame = false;
  ClearPendingGameRewards();
}

void RuzavadorizFaireLogic::MarkFaireGameGoalStateCompleteForShortcut() {
  game1ScoreGoalReached = game2ScoreGoalReached = game3ScoreGoalReached = true;
  // All goals count as reached, yet no end scene is left pending: ForceEndScene starts the trip
  // itself, and a pending one could start it a second time.
  pendingEndSceneAfterGame = false;
  ClearPendingGameRewards();
}

void RuzavadorizFaireLogic::ForceIntroScene() {
  // The order matters: goals and pending rewards are cleared, then any running game is stopped and
  // the plaza applied, and only then are the intro's characters spawned on it.
  ResetFaireGameGoalStateForShortcut();
  PrepareForcedStoryScene();
  StartIntroScene();
}

void RuzavadorizFaireLogic::ForceEndScene() {
  MarkFaireGameGoalStateCompleteForShortcut();
  PrepareForcedEndSceneTravel();
  TravelToArea(FairArea::Plaza, +1, CreateEndSceneEntrySetup());
}

}  // namespace glyphrun
