/*
 * Runs the visits to the canopy and the courtyard as a state machine: ChooseState picks a state
 * from the equipped sight stone, the parent quest and the progress flags, and SetState clears the
 * last state's actors and buttons, loads the place and enters the new one. In the courtyard the
 * hero then walks to a point whose arrival callback fills the shared dialogSequence. UpdateTic
 * steps that queue each time the speaking bubble is Done, and callbacks in it open choices, grant
 * items or end the visit. Choice handlers close the choice and queue what follows, until
 * EndGeneric completes the level.
 */
#include "content/act2/screens/LeuceCourtyardLogic.h"

#include <cmath>
#include <type_traits>

#include "actors/ActorRun.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "actors/SightstoneWeapon.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiOnFramePlayAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/text/NameInputDialog.h"

namespace glyphrun {

namespace {

using S = LeuceCourtyardLogic::State;
using L = LeuceCourtyardLogic::Location;
using Stage = LeuceCourtyardLogic::LeuceDialogStage;
using Look = Character::LookDirection;
using Points = std::deque<std::tuple<int32_t, int32_t, int32_t>>;

bool Flag(std::u16string_view f) {
  return ProgressFlags::GetFlag(std::u16string(f));
}
bool Holds(std::u16string_view id) {
  return Inventory::HasItemById(id);
}

// Null while there is no game or it has no dialog; the callers test for it. The dialog belongs to
// GameStates and not to this scene, so it is hidden and disabled here but not destroyed.
PlayChoiceDialog* ChoiceDialog() {
  GameStates* game = GameStates::Singleton();
  return game ? game->playChoiceDialog.get() : nullptr;
}

void Gameplay(GlobalGameplayEvent::Type type) {
  GlobalGameplayEvent::Execute(type, u"");
}

// The walk into the courtyard from its far gate; the sight-stone visit waits at the last point.
Points ReturnWalk(bool sightstoneWait, size_t count) {
  static constexpr std::array<std::pair<int32_t, int32_t>, 10> kPoints{
      {{-5, 29}, {-5, 29}, {-5, 27}, {-3, 25}, {-1, 24}, {1, 23}, {9, 22}, {16, 21}, {20, 20}, {21, 17}}};
  Points points;
  // count may be at most 10, the size of the table. With 10 the walk ends at 21, 17; with 9 it
  // stops one point earlier, at 20, 20, and the wait of 15 is not reached.
  for (size_t i = 0; i < count; ++i) {
    const int32_t wait = sightstoneWait && i == kPoints.size() - 1 ? 15 : 0;
    points.emplace_back(kPoints[i].first, kPoints[i].second, wait);
  }
  return points;
}

}  // namespace

// The names go to the state log in SetState; a value outside the enum reads as None.
std::u16string_view LeuceCourtyardLogic::StateName(State s) {
  switch (s) {
    case S::None:
      return u"None";
    case S::CanopyIntro:
      return u"CanopyIntro";
    case S::LeuceCourtyardIntro:
      return u"LeuceCourtyardIntro";
    case S::LeuceCourtyardReturn:
      return u"LeuceCourtyardReturn";
    case S::LeuceCourtyardSightstone:
      return u"LeuceCourtyardSightstone";
    case S::CourtyardReunion:
      return u"CourtyardReunion";
    case S::RuzavadorizFaireUnlock:
      return u"RuzavadorizFaireUnlock";
  }
  return u"None";
}

// The first match wins, so the order is the rule. An equipped sight stone beats even the first
// visit, and a reunion still to come beats a pending faire unlock, which therefore waits for a
// later visit. With nothing special to play, the result is an ordinary return.
std::pair<S, L> LeuceCourtyardLogic::ChooseState() {
  const Hero* h = ActorRun::TheHero();
  if (h && h->IsEquipped(SightStoneItemId)) return {S::LeuceCourtyardSightstone, L::Courtyard};
  const auto parent = ActorRun::ParentQuest();
  if (parent && parent->id.value_or(u"") == TidemarkQuestId) return {S::CanopyIntro, L::Canopy};
  if (Flag(DunbartheIntroDoneFlag) && !Flag(CourtyardReunionDoneFlag))
    return {S::CourtyardReunion, L::Courtyard};
  return {IsRuzavadorizFaireUnlockPending() ? S::RuzavadorizFaireUnlock : S::LeuceCourtyardReturn,
          L::Courtyard};
}

// Tested from the latest stage back to the earliest, since the earlier flags stay set as the story
// goes on. A hero with both the reunion and the Haevora flag gets Br, not Rr.
Stage LeuceCourtyardLogic::GetLeuceDialogStage() {
  if (Holds(ZidaRaderItemId)) return Stage::Far;
  if (Flag(HaevoraIntroDoneFlag)) return Stage::Br;
  if (Flag(CourtyardReunionDoneFlag)) return Stage::Rr;
  return Stage::Ftue;
}

std::u16string LeuceCourtyardLogic::GetLeuceStagePrefix(Stage stage) {
  switch (stage) {
    case Stage::Rr:
      return u"tid_leuce_rr";
    case Stage::Br:
      return u"tid_leuce_br";
    case Stage::Far:
      return u"tid_leuce_far";
    case Stage::Ftue:
      break;
  }
  return u"tid_leuce_ftue";
}

// Group 1 uses the same labels at every stage, and so does option a of group 2. Only b and c of
// group 2 change: Rr with 'b' gives tid_leuce_rr_02b_btn, while Rr with 'a' gives
// tid_leuce_ftue_06a_btn. Group 3 has no options and is not asked for here.
std::u16string LeuceCourtyardLogic::GetLeuceSubchoiceButtonTid(Stage stage, int group, char option) {
  const std::u16string letter(1, static_cast<char16_t>(option));
  if (group == 1) return Format(u"tid_leuce_ftue_05{0}_btn", letter);
  if (stage == Stage::Ftue || option == 'a') return Format(u"tid_leuce_ftue_06{0}_btn", letter);
  return Format(u"{0}_02{1}_btn", GetLeuceStagePrefix(stage), letter);
}

// Gives the base id, to which ReplyLineIds adds the line numbers. The first stage counts its
// groups as 05, 06 and 07, the later ones as 01, 02 and 03: group 1 with 'b' is
// tid_leuce_ftue_05b_reply at first and tid_leuce_rr_01b_reply after the reunion. Group 3 ignores
// the option.
std::u16string LeuceCourtyardLogic::GetLeuceReplyBaseTid(Stage stage, int group, char option) {
  const std::u16string letter(1, static_cast<char16_t>(option));
  if (stage == Stage::Ftue) {
    if (group == 1) return Format(u"tid_leuce_ftue_05{0}_reply", letter);
    if (group == 2) return Format(u"tid_leuce_ftue_06{0}_reply", letter);
    return u"tid_leuce_ftue_07_reply";
  }
  const std::u16string two = ToText(group, u"00");
  if (group == 3) return GetLeuceStagePrefix(stage) + u"_" + two + u"_reply";
  return Format(u"{0}_{1}{2}_reply", GetLeuceStagePrefix(stage), two, letter);
}

// Collects base_01, base_02 and so on until an id has no text. The numbers must run without a gap:
// with 01, 02 and 04 present the reply has two lines. If 01 is absent the result is empty, which
// PlayLeuceQuestionReply logs.
std::vector<std::u16string> LeuceCourtyardLogic::ReplyLineIds(std::u16string_view replyId) {
  std::vector<std::u16string> ids;
  for (int n = 1;; ++n) {
    std::u16string id = Format(u"{0}_{1:00}", std::u16string(replyId), n);
    if (!Te::HasTID(id)) break;
    ids.push_back(std::move(id));
  }
  return ids;
}

bool LeuceCourtyardLogic::IsFactoryProgressStarted() {
  const QuestController* quests = QuestController::singleton();
  return quests && quests->IsAvailable(FactoryFloorQuestId);
}

// Goes from the latest goal back to the first, and the first match is the hint he gives. The order
// matters because several conditions hold at once: a hero with both the talent stone and the
// fissure stone is sent to the faire. With none of them met the hint is about the seal.
std::u16string LeuceCourtyardLogic::GetDunbartheGuideTid() {
  const QuestController* quests = QuestController::singleton();
  if (quests && quests->HasCompleted(ThunderingFortressQuestId)) return u"tid_dunba_guide_credits";
  if (Holds(ZidaRaderItemId)) return u"tid_dunba_guide_adrasteia";
  if (Holds(TriskelionStoneItemId)) return u"tid_dunba_guide_treasury";
  if (IsFactoryProgressStarted()) return u"tid_dunba_guide_factory";
  if (Holds(FissureStoneItemId)) return u"tid_dunba_guide_faire";
  if (Flag(LaboratoryUnlockedFlag)) return u"tid_dunba_guide_lab";
  if (Holds(TalentStoneItemId)) return u"tid_dunba_guide_thanks";
  if (Flag(HaevoraIntroDoneFlag)) return u"tid_dunba_guide_quest";
  return u"tid_dunba_guide_seal";
}

bool LeuceCourtyardLogic::IsCourtyardHubAvailable() {
  return Flag(CourtyardReunionDoneFlag);
}

// The pending flag is not cleared in this class; setting the unlocked flag in
// CompleteRuzavadorizFaireUnlock is what ends the pending state.
bool LeuceCourtyardLogic::IsRuzavadorizFaireUnlockPending() {
  return Flag(RuzavadorizFaireUnlockPendingFlag) && !Flag(RuzavadorizFaireUnlockedFlag);
}

// ---- Life.

void LeuceCourtyardLogic::Awake() {
  Decoration::Awake();
  thisLevel = engine::Handle<Level>(ActorRun::TheLevel());
  hero = engine::Handle<Hero>(ActorRun::TheHero());
  postDrawSub_ = Level::OnPostLevelDraw.SubscribeScoped(
      this, [this](Level* drawn, AsciiRenderProcedural& r) { HandlePostLevelDraw(drawn, r); });
  // The dialog is shared through GameStates and may still be in a state from an earlier use, so it
  // is switched off before the scene draws or tics it.
  if (PlayChoiceDialog* dialog = ChoiceDialog()) dialog->SetState(DialogNineSlice::State::Disabled);
}

void LeuceCourtyardLogic::Start() {
  Decoration::Start();
  // A second try for the handles that were still empty in Awake. The state is chosen after it,
  // since SetState and the walks depend on both.
  if (!thisLevel) thisLevel = engine::Handle<Level>(ActorRun::TheLevel());
  if (!hero) hero = engine::Handle<Hero>(ActorRun::TheHero());
  StorySceneFrame::HoldLocation();
  const auto [state, location] = ChooseState();
  SetState(state, location);
}

// The subscriptions and the watch call back into this object, so they are dropped before the base
// class is torn down.
void LeuceCourtyardLogic::OnDestroy() {
  sightstoneWatch_.Disarm();
  postDrawSub_.Unsubscribe();
  CleanupUiHandlers();
  Decoration::OnDestroy();
}

// The order is fixed. The UI is cleaned while the handles to Leuce's buttons still work, then the
// actors and those handles go, then the place is loaded and its actors spawned, and then the state
// starts its walk, which needs them on arrival.
void LeuceCourtyardLogic::SetState(State newState, Location location) {
  frame.LogStateChange(StateName(currentState), static_cast<int32_t>(currentState), StateName(newState),
                       static_cast<int32_t>(newState));
  CleanupUiHandlers();
  frame.ResetSteps();
  sightstoneWatch_.Disarm();
  CleanupSpawnedCharacters();
  Level* running = thisLevel.get();
  if (location != L::None && running) {
    // The enum value is used directly as the index, so Location must stay in step with the two
    // path arrays. With None the place already loaded is kept.
    const auto i = static_cast<size_t>(location);
    running->LoadBackground(backgroundPaths[i]);
    running->LoadForeground(foregroundPaths[i]);
  }
  if (location == L::Courtyard) {
    SpawnLeuce();
    // After the reunion Dunbarthe is part of the courtyard. The two excluded states spawn him
    // themselves in EnterState, and without the test he would stand there twice.
    if (Flag(CourtyardReunionDoneFlag) && newState != S::CourtyardReunion &&
        newState != S::RuzavadorizFaireUnlock)
      SpawnDunbarthe();
  }
  if (location != L::None) currentLocation = location;
  EnterState(newState);
  currentState = newState;
  PlaceHero(newState, location);
}

// Sets the starting point of the state's walk. The first courtyard visit begins at 15, -1, while
// the return visits begin at -5, 33, just short of the first point of ReturnWalk at -5, 29.
void LeuceCourtyardLogic::PlaceHero(State s, Location location) {
  Hero* h = hero.get();
  if (!h) return;
  std::pair<int32_t, int32_t> at{0, 0};
  if (location == L::Canopy) {
    at = {-27, 22};
  } else if (location == L::Courtyard) {
    if (s == S::LeuceCourtyardIntro)
      at = {15, -1};
    else if (s == S::None || s == S::CanopyIntro)
      at = {21, 17};
    else
      at = {-5, 33};
  }
  h->PositionX = at.first;
  h->PositionZ = at.second;
}

// The arrival method runs when the whole path is done and may be null. Without a hero no walk is
// ordered and arrival is not called.
void LeuceCourtyardLogic::WalkHero(Points points, bool lookRightAtEnd,
                                   void (LeuceCourtyardLogic::*arrival)()) {
  Hero* h = hero.get();
  if (!h) return;
  h->SetMoveDestination(std::move(points), lookRightAtEnd ? Look::Right : Look::Left, [this, arrival] {
    if (arrival) (this->*arrival)();
  });
}

void LeuceCourtyardLogic::EnterState(State s) {
  Hero* h = hero.get();
  switch (s) {
    case S::None:
      break;
    case S::CanopyIntro:
      // Turns on rendering but leaves the hidden flag alone; StartCanopy clears that one, normally
      // when the bush animation ends.
      if (h) {
        h->renderingEnabled = true;
        h->lookDirection = Look::Right;
      }
      StartCanopy();
      break;
    case S::LeuceCourtyardIntro:
      if (h) h->lookDirection = Look::Left;
      WalkHero({{7, 2, 0},
                {0, 3, 0},
                {-3, 4, 0},
                {-8, 5, 0},
                {-10, 6, 0},
                {-11, 7, 0},
                {-12, 8, 0},
                {-3, 11, 0},
                {14, 13, 0},
                {17, 14, 0},
                {19, 15, 0},
                {20, 16, 0},
                {21, 17, 0}},
               false, &LeuceCourtyardLogic::FTUEIntro);
      break;
    case S::LeuceCourtyardReturn:
      if (h) h->lookDirection = Look::Right;
      // All ten points bring the hero to 21, 17, facing left towards Leuce, who is spawned at -4,
      // 17.
      WalkHero(ReturnWalk(false, 10), false, &LeuceCourtyardLogic::FTUEQuestionsReturn);
      break;
    case S::LeuceCourtyardSightstone:
      if (h) h->lookDirection = Look::Right;
      WalkHero(ReturnWalk(true, 10), false, &LeuceCourtyardLogic::StartLeuceSightstone);
      break;
    case S::CourtyardReunion:
      // Spawned before the walk, because StartReunion reads his animation and queues his lines on
      // arrival. The walk uses nine points and ends facing right, where he hovers at x 29.
      SpawnDunbarthe();
      if (h) h->lookDirection = Look::Right;
      WalkHero(ReturnWalk(false, 9), true, &LeuceCourtyardLogic::StartReunion);
      break;
    case S::RuzavadorizFaireUnlock:
      SpawnDunbarthe();
      SpawnHaevora();
      if (h) h->lookDirection = Look::Right;
      WalkHero(ReturnWalk(false, 9), true, &LeuceCourtyardLogic::StartRuzavadorizFaireUnlock);
      break;
  }
}

// ---- Spawning.

NPCDialogBubble* LeuceCourtyardLogic::BubbleOf(const Character* c) {
  // A null character gives a null bubble, so callers can pass a handle's content without testing
  // it first.
  return c ? c->gameObject().GetComponentInChildren<NPCDialogBubble>(true) : nullptr;
}

// Null when the character, its animation manager or the name is missing. Callers test it before
// taking the sprite; queued as null, it leaves the speaker's look unchanged.
AsciiAnimation* LeuceCourtyardLogic::AnimationOf(const Character* c, std::string_view name) {
  const auto* manager = c ? c->gameObject().GetComponentInChildren<CharacterAnimationManager>(true) : nullptr;
  if (!manager) return nullptr;
  const auto it = manager->myAnimations.find(name);
  return it == manager->myAnimations.end() ? nullptr : it->second.get();
}

template <class T>
T* LeuceCourtyardLogic::Spawn(const char* path, int32_t x, int32_t z) {
  // A Neutral is made by the story frame and any other type here, placed and added to the level.
  // Both end up in charactersToClean, which is how the next SetState removes them. On failure the
  // result is null and nothing is recorded.
  T* actor = nullptr;
  if constexpr (std::is_same_v<T, Neutral>) {
    actor = frame.SpawnSpeaker(path, x, z, nullptr);
  } else {
    engine::GameObject* object = engine::Templates::Instantiate(path);
    actor = object ? object->GetComponent<T>() : nullptr;
    if (!actor) {
      Utils::LogError(u"LeuceCourtyardLogic: no decoration at " + engine::Utf8ToUtf16(path));
      if (object) engine::World::Get().Destroy(object);
      return nullptr;
    }
    actor->PositionX = x;
    actor->PositionZ = z;
    if (Level* running = thisLevel.get()) running->AddCharacter(actor);
  }
  if (actor) charactersToClean.emplace_back(actor);
  return actor;
}

Decoration* LeuceCourtyardLogic::SpawnDecoration(const char* path, int32_t x, int32_t z) {
  return Spawn<Decoration>(path, x, z);
}

// Besides Leuce himself this fills the handles the dialogs work with: the bubble, the root
// template, the answer buttons and the faces. They all hang below his object, so they must be
// looked up again after each spawn.
void LeuceCourtyardLogic::SpawnLeuce() {
  Neutral* l = Spawn<Neutral>(LeucePath, -4, 17);
  leuce = engine::Handle<Neutral>(l);
  if (!l) return;
  dialogBubble = engine::Handle<NPCDialogBubble>(BubbleOf(l));
  leuceRootTemplate = {};
  for (Decoration* child : l->gameObject().GetComponentsInChildren<Decoration>(true)) {
    if (child->gameObject().name == "leuce_root_sword") leuceRootTemplate = engine::Handle<Decoration>(child);
  }
  if (!leuceRootTemplate) Utils::LogWarning(u"LeuceCourtyardLogic: missing leuce_root_sword child");
  SetupLeuceChoiceButtons();
  leuceDrawSub_ = l->OnPostDrawCharacter.SubscribeScoped(
      this, [this](Character* c, AsciiRenderProcedural& r, int x, int y) {
        HandleLeucePostDrawCharacter(c, r, x, y);
      });
  leuceFaceAnimations.clear();
  // Keyed by object name, so the face objects need names of their own; of two alike the later one
  // is kept.
  for (AsciiAnimation* anm : l->gameObject().GetComponentsInChildren<AsciiAnimation>(true))
    leuceFaceAnimations[anm->gameObject().name] = engine::Handle<AsciiAnimation>(anm);
  // Shown without being played. FTUEQuestionsReturn later recognises this face by name to decide
  // whether he has to wake first.
  SetLeuceFace(GetLeuceAnimation(SleepingFaceName), false);
}

// The answer buttons are Leuce's children and are found by their object names, so renaming one in
// the template leaves its handle empty. The exit button is a copy of Button 1, made once, and
// without Button 1 there is none.
void LeuceCourtyardLogic::SetupLeuceChoiceButtons() {
  choiceButton1 = choiceButton2 = choiceButton3 = {};
  Neutral* l = leuce.get();
  if (!l) return;
  for (DialogButton* b : l->gameObject().GetComponentsInChildren<DialogButton>(true)) {
    const std::string& name = b->gameObject().name;
    if (name == "Button 1") choiceButton1 = engine::Handle<DialogButton>(b);
    if (name == "Button 2") choiceButton2 = engine::Handle<DialogButton>(b);
    if (name == "Button 3") choiceButton3 = engine::Handle<DialogButton>(b);
  }
  DisableThreeChoice();
  if (courtyardExitButton || !choiceButton1) return;
  engine::GameObject* copy = engine::Templates::Instantiate(&choiceButton1->gameObject());
  DialogButton* exit = copy ? copy->GetComponentInChildren<DialogButton>(true) : nullptr;
  if (!exit) return;
  copy->name = "Courtyard Exit Button";
  exit->Width = 5;
  exit->Height = 3;
  exit->label.SetValue(u"X");
  exit->label.PositionX = 2;
  exit->label.PositionY = 1;
  exit->clickPriorityBonus = 10;
  // Clears whatever handlers the copy has before its own is added, so a press on the exit does
  // nothing but leave.
  exit->ClearOnPressed();
  exit->OnPressed.Subscribe(this, [this](DialogButton* b) { HandleCourtyardExit(b); });
  exit->SetState(DialogNineSlice::State::Disabled);
  courtyardExitButton = engine::Handle<DialogButton>(exit);
}

// 29, 16 is his resting place; StartReunion sends him back to the same point after the seal is
// handed over.
void LeuceCourtyardLogic::SpawnDunbarthe() {
  Neutral* d = Spawn<Neutral>(DunbarthePath, 29, 16);
  dunbarthe = engine::Handle<Neutral>(d);
  if (!d) return;
  d->mouthOffsetX = -1;
  d->mouthOffsetY = 1;
  d->dialogOffsetX = -17;
  d->dialogOffsetY = -7;
  // He stays aloft in the courtyard, standing still or on the move.
  if (AsciiAnimation* fly = AnimationOf(d, DunbartheFlyIdleAnimationName))
    d->mySprite = d->idleSprite = d->walkSprite = fly->Sprite;
}

// Only the current sprite is replaced. That is enough because she sits through her scene and is
// not sent anywhere.
void LeuceCourtyardLogic::SpawnHaevora() {
  Neutral* h = Spawn<Neutral>(HaevoraPath, -15, 14);
  haevora = engine::Handle<Neutral>(h);
  if (!h) return;
  h->lookDirection = Look::Left;
  h->sortTiebreaker = 1000;
  if (AsciiAnimation* sit = AnimationOf(h, "SitIdle")) h->mySprite = sit->Sprite;
}

// Removes the actors and resets the handles that point at them or at their children. The exit
// button is an object of its own and not in charactersToClean, so it is destroyed separately, its
// handler dropped first because it captures this scene.
void LeuceCourtyardLogic::CleanupSpawnedCharacters() {
  leuceDrawSub_.Unsubscribe();
  for (size_t i = 0; i < charactersToClean.size(); ++i) {
    StorySceneFrame::RemoveSpeaker(charactersToClean[i].get());
  }
  charactersToClean.clear();
  leuce = dunbarthe = haevora = {};
  currentLeuceFace = {};
  leuceRootTemplate = {};
  choiceButton1 = choiceButton2 = choiceButton3 = {};
  threeSubs_ = {};
  if (DialogButton* exit = courtyardExitButton.get()) {
    exit->ClearOnPressed();
    engine::World::Get().Destroy(&exit->gameObject());
  }
  courtyardExitButton = {};
  leuceFaceAnimations.clear();
  // With no last speaker the tic cannot step the queue. It stays at rest while the hero walks in,
  // until the arrival method calls PlayDialogSequence with Leuce.
  dialogBubble = lastDialogBubble = {};
  lastSpeaker = {};
}

// Used on each state change and at the end. It leaves Leuce's buttons and the exit in place but
// switched off; the name prompt was instantiated by ShowNameInput and belongs to no actor, so it
// is destroyed here.
void LeuceCourtyardLogic::CleanupUiHandlers() {
  ClearChoiceHandlers();
  if (PlayChoiceDialog* dialog = ChoiceDialog();
      dialog && dialog->CurrentState() != DialogNineSlice::State::Disabled)
    dialog->Hide();
  ClearThreeChoiceOnPressed();
  DisableThreeChoice();
  if (DialogButton* exit = courtyardExitButton.get()) exit->SetState(DialogNineSlice::State::Disabled);
  nameSub_.Unsubscribe();
  if (NameInputDialog* prompt = nameInputDialog.get()) engine::World::Get().Destroy(&prompt->gameObject());
  nameInputDialog = {};
  showNameInput = false;
}

// ---- Speakers and the queue.

void LeuceCourtyardLogic::QueueLine(std::u16string_view tid, Speaker speaker) {
  QueueLine(nullptr, tid, speaker);
}

// The speaker is switched when the step is taken, not when it is queued. That lets StartReunion
// queue a whole conversation at once, each line finding its own bubble when its turn comes.
void LeuceCourtyardLogic::QueueLine(AsciiAnimation* animation, std::u16string_view tid, Speaker speaker) {
  dialogSequence.Add(animation, std::nullopt, std::u16string(tid),
                     [this, speaker] { SetActiveSpeaker(speaker); });
}

// If the speaker or its bubble is missing, the earlier speaker stays active and the line is shown
// in that bubble instead of being lost.
void LeuceCourtyardLogic::SetActiveSpeaker(Speaker speaker) {
  Neutral* c = speaker == Speaker::Haevora     ? haevora.get()
               : speaker == Speaker::Dunbarthe ? dunbarthe.get()
                                               : leuce.get();
  NPCDialogBubble* bubble = BubbleOf(c);
  if (!c || !bubble) return;
  dialogBubble = lastDialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  lastSpeaker = engine::Handle<Character>(c);
}

// Takes exactly one step. Starting a scene calls it once; after that UpdateTic calls it again with
// the stored speaker and bubble each time the bubble is Done. The stored pair also survives the
// end of the queue, so steps added later are picked up without a new start.
void LeuceCourtyardLogic::PlayDialogSequence(Character* character, NPCDialogBubble* bubble) {
  if (!character || !bubble) return;
  dialogBubble = lastDialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  lastSpeaker = engine::Handle<Character>(character);
  const NPCDialogSequence::StepReturnData step = dialogSequence.Next();
  if (step.hasEnded) return;
  // Read again after Next, because the step may have run SetActiveSpeaker. When the talk passes
  // from Leuce to Dunbarthe, the arguments still name Leuce while these two already name
  // Dunbarthe.
  Character* speaker = lastSpeaker.get();
  NPCDialogBubble* active = lastDialogBubble.get();
  if (!speaker || !active) return;
  if (step.message) {
    active->SetMessage(Te::xt(*step.message));
    active->Show();
    dialogBubble = engine::Handle<NPCDialogBubble>(active);
  }
  if (AsciiAnimation* anm = step.animation) {
    // Leuce's animations are faces drawn over his body, so they go to SetLeuceFace. For the others
    // the whole sprite is replaced and stays so until something sets another one, as StartReunion
    // does after the seal.
    if (speaker == leuce.get()) {
      SetLeuceFace(anm, true);
    } else {
      speaker->mySprite = anm->Sprite;
      anm->Stop();
      anm->Play();
    }
  }
}

// Without Leuce the result is null and nothing is logged; an unknown or vanished face is logged. A
// null put in the queue simply leaves the face as it is.
AsciiAnimation* LeuceCourtyardLogic::GetLeuceAnimation(std::string_view name) const {
  if (!leuce) return nullptr;
  const auto it = leuceFaceAnimations.find(name);
  if (it != leuceFaceAnimations.end() && it->second) return it->second.get();
  Utils::LogWarning(u"LeuceCourtyardLogic: missing Leuce animation '" +
                    engine::Utf8ToUtf16(std::string(name)) + u"'");
  return nullptr;
}

// A null animation keeps the current face. Stop before Play restarts a face that was shown before.
void LeuceCourtyardLogic::SetLeuceFace(AsciiAnimation* animation, bool play) {
  if (!animation) return;
  currentLeuceFace = engine::Handle<AsciiAnimation>(animation);
  if (play) {
    animation->Stop();
    animation->Play();
  }
}

// ---- Tic and drawing.

void LeuceCourtyardLogic::PinCamera() {
  Level* running = thisLevel.get();
  if (!running) return;
  // Both places fit one screen around x 0; the walk past a section's edge must not pan it away.
  GameCamera& camera = running->gameCamera();
  // Nothing to do once pinned. If the camera is in another state or off x 0, the next tic sets it
  // up again, and the jump straight to the destination skips the pan.
  if (camera.CurrentState() == GameCamera::State::SpecificPos && camera.PositionX == 0) return;
  camera.SetupLerpToPos(0, 0, 13, 1);
  camera.JumpToDestination();
}

// The camera is pinned even while paused; everything after that waits for the game to go on. One
// tic moves the queue at most one step here, and then the prompt, the buttons and the dialog get
// their own tic.
void LeuceCourtyardLogic::UpdateTic() {
  Decoration::UpdateTic();
  PinCamera();
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  // The frame counts the state's tics and, once silent, takes one step a tic with no lines.
  const bool silent = frame.silent();
  // The silent mode was read before this call, so the tic finishes in the mode it began with even
  // if the frame changes over during it.
  frame.Tic(nullptr);
  if (!silent) {
    if (NPCDialogBubble* bubble = dialogBubble.get()) {
      bubble->UpdateTic();
      // An empty queue gives an ended step, so nothing happens while a choice is open; the scene
      // waits until a handler fills the queue again.
      if (bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done)
        PlayDialogSequence(lastSpeaker.get(), lastDialogBubble.get());
    } else if (dialogSequence.Count() > 0) {
      // Nobody can show the lines (Leuce came without a bubble): the frame's error, and from
      // here its silent steps, so that the visit still ends.
      frame.Play(leuce.get(), nullptr);
    }
  }
  if (showNameInput)
    if (NameInputDialog* prompt = nameInputDialog.get()) prompt->UpdateTic();
  for (DialogButton* b :
       {choiceButton1.get(), choiceButton2.get(), choiceButton3.get(), courtyardExitButton.get()})
    if (b) b->UpdateTic();
  // While the game shows the dialog in its own state it ticks it; the slide out is ours.
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (dialog && ActorRun::State() != GameStateId::PlayChoiceDialog &&
      dialog->CurrentState() != DialogNineSlice::State::Disabled)
    dialog->UpdateTic();
}

// The event is static and is raised for whichever level is drawn, so other levels are turned away
// first. The order of drawing is bubble, choice, answers, exit and name prompt, the later ones
// over the earlier.
void LeuceCourtyardLogic::HandlePostLevelDraw(Level* drawn, AsciiRenderProcedural& r) {
  if (!drawn || drawn != thisLevel.get()) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  const Character* speaker = lastSpeaker.get();
  StorySceneFrame::DrawBubble(r, bubble, speaker);
  PlayChoiceDialog* dialog = ChoiceDialog();
  // The dialog is centred by taking its width as 46: on a grid 100 wide it starts at (100 - 46) /
  // 2 = 27. In the PlayChoiceDialog state the game draws it, and drawing it here too would double
  // it.
  if (dialog && ActorRun::State() != GameStateId::PlayChoiceDialog &&
      dialog->CurrentState() != DialogNineSlice::State::Disabled)
    dialog->Draw(r, (r.width - 46) / 2, r.height);
  for (DialogButton* b : {choiceButton1.get(), choiceButton2.get(), choiceButton3.get()})
    if (b && b->CurrentState() != DialogNineSlice::State::Disabled) b->Draw(r, r.width / 2, r.height / 2);
  if (DialogButton* exit = courtyardExitButton.get();
      exit && exit->CurrentState() != DialogNineSlice::State::Disabled) {
    // While the game holds the choice in its own state no tic reaches the scene: the button
    // stands in at once beside the dialog instead of waiting for a slide that never comes.
    if (exit->CurrentState() == DialogNineSlice::State::In &&
        ActorRun::State() == GameStateId::PlayChoiceDialog)
      exit->SetState(DialogNineSlice::State::Idle);
    // Two cells are left free at the right and at the bottom. With a width of 5 on a grid 100 wide
    // the button covers columns 93 to 97. The position is worked out on each draw, so it follows a
    // change of grid size.
    exit->PositionX = r.width - exit->Width - 2;
    exit->PositionY = r.height - exit->Height - 2;
    exit->Draw(r, 0, 0);
  }
  if (showNameInput)
    if (NameInputDialog* prompt = nameInputDialog.get()) prompt->Draw(r, r.width / 2, r.height / 2);
}

// Draws the face at the place where Leuce was just drawn, so it lies over his body. Without a face
// nothing is added.
void LeuceCourtyardLogic::HandleLeucePostDrawCharacter(Character* /*c*/, AsciiRenderProcedural& r, int x,
                                                       int y) {
  AsciiAnimation* face = currentLeuceFace.get();
  AsciiSprite* sprite = face ? face->Sprite.get() : nullptr;
  if (leuce && sprite) sprite->Draw(r, x, y);
}

// ---- The choice dialog and the answer buttons.

void LeuceCourtyardLogic::ClearChoiceHandlers() {
  choice1Sub_.Unsubscribe();
  choice2Sub_.Unsubscribe();
}

// Prepares the two buttons but does not open the dialog; that is left to ShowPlayerChoice, usually
// as a callback at the end of the lines. The old handlers go first, so a press does not also run
// the last choice's method. Labels starting with tid_ are translated and others, such as Leuce's
// name in the hub, are shown as given.
void LeuceCourtyardLogic::SetupChoice(std::u16string_view label1, std::u16string_view label2, Handler h1,
                                      Handler h2, bool leaveKey) {
  ClearChoiceHandlers();
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (!dialog) return;
  const std::u16string l1 = label1.starts_with(u"tid_") ? Te::xt(label1) : std::u16string(label1);
  const std::u16string l2 = label2.starts_with(u"tid_") ? Te::xt(label2) : std::u16string(label2);
  // With leaveKey the second button also answers to the Leave action, so it should be the one that
  // leaves. Otherwise neither button gets a key.
  if (leaveKey)
    dialog->SetupText(u"", l1, l2, Binding::Action::None, Binding::Action::Leave);
  else
    dialog->SetupText(u"", l1, l2, engine::KeyCode::None, engine::KeyCode::None);
  if (DialogButton* b = dialog->button1.get())
    choice1Sub_ = b->OnPressed.SubscribeScoped(this, [this, h1](DialogButton* p) { (this->*h1)(p); });
  if (DialogButton* b = dialog->button2.get())
    choice2Sub_ = b->OnPressed.SubscribeScoped(this, [this, h2](DialogButton* p) { (this->*h2)(p); });
}

// Besides hiding the dialog this gives the game back to Playing. While the game stays in the
// choice state the scene gets no tics, and the reply queued by the handler would not go on.
void LeuceCourtyardLogic::HideChoice() {
  ClearChoiceHandlers();
  if (PlayChoiceDialog* dialog = ChoiceDialog()) dialog->Hide();
  GameStates* game = GameStates::Singleton();
  if (game && game->CurrentState() == GameStateId::PlayChoiceDialog) game->SetState(GameStateId::Playing);
}

void LeuceCourtyardLogic::ShowPlayerChoice() {
  if (GameStates* game = GameStates::Singleton()) game->ShowPlayChoiceDialog();
}

void LeuceCourtyardLogic::ShowThreeChoice() {
  for (DialogButton* b : {choiceButton1.get(), choiceButton2.get(), choiceButton3.get()})
    if (b) b->SetState(DialogNineSlice::State::In);
}

// Buttons already disabled are skipped; setting them to Out would start a slide for buttons that
// are not shown.
void LeuceCourtyardLogic::HideThreeChoice() {
  for (DialogButton* b : {choiceButton1.get(), choiceButton2.get(), choiceButton3.get()})
    if (b && b->CurrentState() != DialogNineSlice::State::Disabled) b->SetState(DialogNineSlice::State::Out);
}

void LeuceCourtyardLogic::DisableThreeChoice() {
  for (DialogButton* b : {choiceButton1.get(), choiceButton2.get(), choiceButton3.get()})
    if (b) b->SetState(DialogNineSlice::State::Disabled);
}

// Drops the scene's own subscriptions and then anything else on the buttons. It comes before each
// new set of answers, so one press does not run the handlers of two menus.
void LeuceCourtyardLogic::ClearThreeChoiceOnPressed() {
  for (auto& sub : threeSubs_) sub.Unsubscribe();
  for (DialogButton* b : {choiceButton1.get(), choiceButton2.get(), choiceButton3.get()})
    if (b) b->ClearOnPressed();
}

// Missing buttons are skipped and the others still work. Each handler is copied into its
// subscription, so the arrays passed in may be temporaries. Unlike in SetupChoice, each label is
// translated.
void LeuceCourtyardLogic::SetThreeChoice(const std::array<std::u16string, 3>& labels,
                                         const std::array<std::function<void()>, 3>& handlers) {
  const std::array<DialogButton*, 3> buttons{choiceButton1.get(), choiceButton2.get(), choiceButton3.get()};
  for (size_t i = 0; i < 3; ++i) {
    if (!buttons[i]) continue;
    buttons[i]->label.SetValue(Te::xt(labels[i]));
    threeSubs_[i] = buttons[i]->OnPressed.SubscribeScoped(this, [h = handlers[i]](DialogButton*) { h(); });
  }
}

// ---- The first visit.

void LeuceCourtyardLogic::StartCanopy() {
  Decoration* faceplant = SpawnDecoration(FaceplantPath, -24, 0);
  Decoration* bush = SpawnDecoration(BushPath, -41, 23);
  AsciiAnimation* plantAnm =
      faceplant ? faceplant->gameObject().GetComponentInChildren<AsciiAnimation>(true) : nullptr;
  AsciiAnimation* bushAnm = bush ? bush->gameObject().GetComponentInChildren<AsciiAnimation>(true) : nullptr;
  if (bushAnm) {
    bushAnm->OnEnded.Subscribe(this, [this](AsciiAnimation&) {
      if (Hero* h = hero.get()) h->hidden = false;
    });
  }
  if (!plantAnm) {
    // Without the fall the hero still walks down, seen.
    if (Hero* h = hero.get()) h->hidden = false;
    SetState(S::LeuceCourtyardIntro, L::Courtyard);
    return;
  }
  // The bush is started by the falling plant itself: the trigger sits on the plant's sprite object
  // and plays the bush animation at frame 51. When the bush ends, the hero is made visible.
  if (AsciiSprite* sprite = plantAnm->Sprite.get(); sprite && bushAnm) {
    auto* trigger = sprite->gameObject().AddComponent<AsciiOnFramePlayAnimation>();
    trigger->frameToTrigger = 51;
    trigger->AsciiAnimation = engine::Handle<AsciiAnimation>(bushAnm);
  }
  plantAnm->OnEnded.Subscribe(this, [this](AsciiAnimation&) {
    CameraShake::ShakeCamera(2, 0.5f);
    Hero* h = hero.get();
    if (!h) return;
    // Passed on as the direction to face at the end, so the hero finishes the walk looking the way
    // he does now. The third number of each point is a wait, 35, 15 and 30.
    const Look keep = h->lookDirection;
    h->SetMoveDestination(Points{{-26, 22, 35}, {15, 20, 15}, {16, 26, 30}}, keep,
                          [this] { SetState(S::LeuceCourtyardIntro, L::Courtyard); });
  });
  // Started after the subscriptions, so its end cannot be missed. Stop first makes it begin anew
  // if it was already running.
  plantAnm->Stop();
  plantAnm->Play();
}

// Leuce wakes, pauses and speaks, and the last step opens the choice. The buttons are set up at
// once but stay unseen until that callback runs. The first PlayDialogSequence call only takes the
// first step; the tic does the rest.
void LeuceCourtyardLogic::FTUEIntro() {
  dialogSequence.Clear();
  dialogSequence.Add(GetLeuceAnimation(AwakeFaceName), std::nullopt, std::nullopt);
  dialogSequence.AddDelay(30);
  dialogSequence.Add(GetLeuceAnimation(IdleFaceName), std::nullopt, std::u16string(u"tid_leuce_ftue_01"));
  dialogSequence.AddCallback([this] { ShowPlayerChoice(); });
  SetupChoice(u"tid_leuce_ftue_btn_01", u"tid_leuce_ftue_btn_02", &LeuceCourtyardLogic::FTUEIntro01a,
              &LeuceCourtyardLogic::FTUEIntro01b, false);
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

void LeuceCourtyardLogic::FTUEIntro01a(DialogButton* /*b*/) {
  HideChoice();
  dialogSequence.Clear();
  dialogSequence.Add(std::u16string(u"tid_leuce_ftue_btn_01_reply"));
  const GameConfig* config = GameConfig::singleton();
  // In booth mode the name prompt is left out and the talk goes straight on to FTUEIntro02. Both
  // answers then lead to the same reply, as FTUEIntro01b queues this one too.
  if (config && config->expoBoothMode()) {
    dialogSequence.AddCallback([this] { FTUEIntro02(); });
  } else {
    dialogSequence.Add(std::u16string(u"tid_leuce_ftue_02"));
    dialogSequence.AddCallback([this] { ShowNameInput(); });
  }
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

void LeuceCourtyardLogic::FTUEIntro01b(DialogButton* /*b*/) {
  HideChoice();
  dialogSequence.Clear();
  const GameConfig* config = GameConfig::singleton();
  if (config && config->expoBoothMode()) {
    dialogSequence.Add(std::u16string(u"tid_leuce_ftue_btn_01_reply"));
    dialogSequence.AddCallback([this] { FTUEIntro02(); });
  } else {
    dialogSequence.Add(std::u16string(u"tid_leuce_ftue_btn_02_reply"));
    dialogSequence.Add(std::u16string(u"tid_leuce_ftue_02"));
    dialogSequence.AddCallback([this] { ShowNameInput(); });
  }
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

void LeuceCourtyardLogic::ShowNameInput() {
  nameSub_.Unsubscribe();
  engine::GameObject* object = engine::Templates::Instantiate(NameInputPath);
  NameInputDialog* prompt = object ? object->GetComponentInChildren<NameInputDialog>(true) : nullptr;
  if (!prompt) {
    Utils::LogError(u"LeuceCourtyardLogic: no name prompt at UI/NameInputDialog");
    if (object) engine::World::Get().Destroy(object);
    // Without a prompt the talk goes on and the hero's name stays as it was, so the visit can
    // still be finished.
    FTUEIntro02();
    return;
  }
  nameInputDialog = engine::Handle<NameInputDialog>(prompt);
  nameSub_ =
      prompt->OnComplete.SubscribeScoped(this, [this](const std::u16string& v) { NameInputComplete(v); });
  showNameInput = true;
  prompt->Show();
}

// Unsubscribing makes the answer count once. Clearing showNameInput ends the drawing and the tics
// of the prompt; its object stays until CleanupUiHandlers destroys it.
void LeuceCourtyardLogic::NameInputComplete(const std::u16string& value) {
  nameSub_.Unsubscribe();
  showNameInput = false;
  HeroSettings::name = value;
  FTUEIntro02();
}

// Every way through the naming part meets here: a name entered, a prompt that could not be made
// and booth mode.
void LeuceCourtyardLogic::FTUEIntro02() {
  dialogSequence.Clear();
  dialogSequence.AddDelay(8);
  for (const char16_t* tid : {u"tid_leuce_ftue_03", u"tid_leuce_ftue_04", u"tid_leuce_ftue_05"})
    dialogSequence.Add(std::u16string(tid));
  dialogSequence.AddCallback([this] { ShowPlayerChoice(); });
  SetupChoice(u"tid_leuce_ftue_btn_03", u"tid_leuce_ftue_btn_04", &LeuceCourtyardLogic::FTUEIntro03a,
              &LeuceCourtyardLogic::FTUEIntro03b, false);
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

void LeuceCourtyardLogic::FTUEIntro03a(DialogButton* /*b*/) {
  FTUEIntro03(u"tid_leuce_ftue_btn_03_reply");
}
void LeuceCourtyardLogic::FTUEIntro03b(DialogButton* /*b*/) {
  FTUEIntro03(u"tid_leuce_ftue_btn_04_reply");
}

// Turns the length of the root animation into frames at 30 a second, rounded down: 1.5 seconds
// give 45. It is 0 without a root or an animation.
int32_t LeuceCourtyardLogic::GetRootFrameCount() const {
  const Decoration* root = leuceRootTemplate.get();
  const AsciiAnimation* anm =
      root ? root->gameObject().GetComponentInChildren<AsciiAnimation>(true) : nullptr;
  return anm ? static_cast<int32_t>(std::floor(anm->duration * 30)) : 0;
}

// Both answers share this part and differ in the reply. The delay stands between the start of the
// root animation and the sword, one frame less than its length: 45 frames give a delay of 44. The
// sword thus arrives as the animation closes and before Leuce's next line.
void LeuceCourtyardLogic::FTUEIntro03(std::u16string_view reply) {
  HideChoice();
  const int32_t frames = GetRootFrameCount();
  dialogSequence.Clear();
  dialogSequence.Add(std::u16string(reply));
  dialogSequence.AddCallback([this] { PlayRootAnimation(); });
  dialogSequence.AddDelay(frames - 1);
  dialogSequence.AddCallback([this] { GrantRustySword(); });
  dialogSequence.Add(std::u16string(u"tid_leuce_ftue_06"));
  dialogSequence.Add(std::u16string(u"tid_leuce_ftue_07"));
  dialogSequence.AddCallback([this] { ShowPlayerChoice(); });
  SetupChoice(u"tid_quest_common_talk", u"tid_button_leave", &LeuceCourtyardLogic::FTUEPreQuestions,
              &LeuceCourtyardLogic::FTUEReadyToLeave, true);
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

void LeuceCourtyardLogic::PlayRootAnimation() {
  Decoration* root = leuceRootTemplate.get();
  const Neutral* l = leuce.get();
  if (!root || !l) return;
  // A copy is played and the child on Leuce remains as the template. The copy is switched on
  // explicitly, put where Leuce stands and recorded for removal with the other actors.
  engine::GameObject* object = engine::Templates::Instantiate(&root->gameObject());
  Decoration* copy = object ? object->GetComponent<Decoration>() : nullptr;
  if (!copy) return;
  object->SetActive(true);
  copy->PositionX = l->PositionX;
  copy->PositionY = l->PositionY;
  copy->PositionZ = l->PositionZ;
  if (Level* running = thisLevel.get()) running->AddCharacter(copy);
  charactersToClean.emplace_back(copy);
  if (AsciiAnimation* anm = object->GetComponentInChildren<AsciiAnimation>(true)) {
    anm->Stop();
    anm->Play();
  }
}

// Gives the sight stone and the sword only if the hero does not hold them yet, so a second call
// adds nothing. A sword already held is equipped again without a sound.
void LeuceCourtyardLogic::GrantRustySword() {
  Inventory* inventory = Inventory::singleton();
  if (!inventory) return;
  if (!Holds(SightStoneItemId))
    if (Item* stone = ItemFactory::MakeItem(SightStoneItemId)) inventory->AddItem(stone, 1, true);
  Weapon* sword = nullptr;
  if (Holds(RustySwordItemId)) {
    sword = dynamic_cast<Weapon*>(inventory->GetFirstItemWithId(RustySwordItemId));
  } else if (Item* made = ItemFactory::MakeItemWithLevel(RustySwordItemId, 1)) {
    made->LoadAbilities();
    made->SetHasInteracted(true);
    GameStates* game = GameStates::Singleton();
    Item* added = game ? game->AddItemFromPickup(made, 1, false) : inventory->AddItem(made, 1, true);
    StoryScene::PlaySound(u"treasure_item_lost");
    // The item returned by the add call is preferred to the one made, since that is the one
    // reported as held; the made one stands in when null comes back.
    sword = dynamic_cast<Weapon*>(added ? added : made);
  }
  if (Hero* h = hero.get(); h && sword) h->EquipRight(sword);
}

void LeuceCourtyardLogic::FTUEReadyToLeave(DialogButton* /*b*/) {
  HideChoice();
  EndFTUE();
}

// Leaving before the reunion comes through here on return visits too, so these steps must bear
// being repeated. Withdrawing the first quest matters because ChooseState plays the canopy for as
// long as that quest is the parent. The bar is updated after the quests have changed.
void LeuceCourtyardLogic::EndFTUE() {
  Gameplay(GlobalGameplayEvent::Type::EnablePause);
  if (QuestController* quests = QuestController::singleton()) {
    quests->MakeAvailable(LeuceCourtyardQuestId);
    quests->MakeAvailable(StormStreetQuestId);
    quests->MakeUnavailable(TidemarkQuestId);
  }
  ActorRun::UpdateNavBarForProgressFlags();
  EndGeneric();
}

// The common way out for all visits: the level is completed first and the quest ended after it.
// Whatever a visit has to unlock must be done before this call.
void LeuceCourtyardLogic::EndGeneric() {
  if (Level* running = thisLevel.get()) running->Complete();
  if (GameStates* game = GameStates::Singleton()) game->EndQuest(true);
}

// ---- Return visits: Leuce's questions.

void LeuceCourtyardLogic::FTUEQuestionsReturn() {
  dialogSequence.Clear();
  if (currentLeuceFace && currentLeuceFace->gameObject().name == SleepingFaceName)
    dialogSequence.Add(GetLeuceAnimation(AwakeFaceName), std::nullopt, std::nullopt);
  if (IsCourtyardHubAvailable()) {
    dialogSequence.AddCallback([this] { ShowCourtyardHubChoice(); });
  } else {
    dialogSequence.AddCallback([this] { ShowPlayerChoice(); });
    SetupChoice(u"tid_quest_common_talk", u"tid_button_leave", &LeuceCourtyardLogic::FTUEPreQuestions,
                &LeuceCourtyardLogic::FTUEReadyToLeave, true);
  }
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

void LeuceCourtyardLogic::FTUEPreQuestions(DialogButton* /*b*/) {
  HideChoice();
  FTUEQuestionsStart();
}

void LeuceCourtyardLogic::FTUEQuestionsStart() {
  dialogSequence.Clear();
  dialogSequence.Add(GetLeuceAnimation(IdleFaceName), std::nullopt, std::nullopt);
  // Said once for this object, however often the questions are opened, and not at all in the later
  // stages.
  if (GetLeuceDialogStage() == Stage::Ftue && !hasShownFatigueDialog) {
    hasShownFatigueDialog = true;
    dialogSequence.Add(std::u16string(u"tid_leuce_ftue_08"));
  }
  dialogSequence.AddCallback([this] { ShowThreeChoice(); });
  ClearThreeChoiceOnPressed();
  SetThreeChoice({u"tid_leuce_ftue_05_btn", u"tid_leuce_ftue_06_btn", u"tid_leuce_ftue_07_btn"},
                 {[this] { FTUEQuestions01(nullptr); }, [this] { FTUEQuestions02(nullptr); },
                  [this] { FTUEQuestions03(nullptr); }});
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

void LeuceCourtyardLogic::FTUEQuestions01(DialogButton* /*b*/) {
  OpenGroup(1);
}
void LeuceCourtyardLogic::FTUEQuestions02(DialogButton* /*b*/) {
  OpenGroup(2);
}
void LeuceCourtyardLogic::FTUEQuestions03(DialogButton* /*b*/) {
  // The third question has no options, so it is answered directly. The zero option is not used,
  // since the id for group 3 is built without a letter.
  PlayLeuceQuestionReply(3, '\0');
}

// Puts a second set of answers on the same three buttons: i of 0, 1 and 2 becomes a, b and c. The
// old handlers are cleared first, and the queued callback slides the buttons in with their new
// labels. Group and option are captured by value, because the loop goes on.
void LeuceCourtyardLogic::OpenGroup(int group) {
  ClearThreeChoiceOnPressed();
  dialogSequence.Clear();
  dialogSequence.AddCallback([this] { ShowThreeChoice(); });
  const Stage stage = GetLeuceDialogStage();
  std::array<std::u16string, 3> labels;
  std::array<std::function<void()>, 3> handlers;
  for (size_t i = 0; i < 3; ++i) {
    const char option = static_cast<char>('a' + i);
    labels[i] = GetLeuceSubchoiceButtonTid(stage, group, option);
    handlers[i] = [this, group, option] { PlayLeuceQuestionReply(group, option); };
  }
  SetThreeChoice(labels, handlers);
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

// The handlers are cleared before the buttons slide out, so a press during the slide does nothing.
void LeuceCourtyardLogic::PlayLeuceQuestionReply(int group, char option) {
  ClearThreeChoiceOnPressed();
  HideThreeChoice();
  const Stage stage = GetLeuceDialogStage();
  const std::u16string reply = GetLeuceReplyBaseTid(stage, group, option);
  dialogSequence.Clear();
  // The index starts at 0 and the ids at 01, so the line tested for below with i == 1 is
  // tid_leuce_ftue_05b_reply_02.
  const std::vector<std::u16string> lines = ReplyLineIds(reply);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Only this line names the hero; its text is filled in before it is queued.
    if (stage == Stage::Ftue && group == 1 && option == 'b' && i == 1)
      dialogSequence.Add(StoryScene::WithHeroName(lines[i]));
    else
      dialogSequence.Add(lines[i]);
  }
  if (lines.empty()) Utils::LogWarning(u"LeuceCourtyardLogic: missing reply lines for '" + reply + u"'");
  // Queued even when the reply has no lines, so the player comes back to the menu instead of being
  // left without one.
  dialogSequence.AddCallback([this] { FTUEQuestionsReturn(); });
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

// ---- The hub and Dunbarthe.

void LeuceCourtyardLogic::ShowCourtyardHubChoice() {
  if (!IsCourtyardHubAvailable()) return;
  SetupChoice(u"Leuce", u"Dunbarthe", &LeuceCourtyardLogic::HandleCourtyardHubLeuce,
              &LeuceCourtyardLogic::HandleCourtyardHubDunbarthe, false);
  ShowPlayerChoice();
  if (DialogButton* exit = courtyardExitButton.get()) exit->SetState(DialogNineSlice::State::In);
}

// Used by all three ways out of the hub. HideChoice, which also puts the game back to Playing, is
// called only if the dialog is up; the exit button is switched off at once, without a slide.
void LeuceCourtyardLogic::HideCourtyardHubChoice() {
  ClearChoiceHandlers();
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (dialog && dialog->CurrentState() != DialogNineSlice::State::Disabled) HideChoice();
  if (DialogButton* exit = courtyardExitButton.get()) exit->SetState(DialogNineSlice::State::Disabled);
}

void LeuceCourtyardLogic::HandleCourtyardHubLeuce(DialogButton* /*b*/) {
  HideCourtyardHubChoice();
  FTUEQuestionsStart();
}

void LeuceCourtyardLogic::HandleCourtyardHubDunbarthe(DialogButton* /*b*/) {
  HideCourtyardHubChoice();
  PlayDunbartheGuide();
}

// Ends the visit without the quest changes of EndFTUE.
void LeuceCourtyardLogic::HandleCourtyardExit(DialogButton* /*b*/) {
  HideCourtyardHubChoice();
  EndGeneric();
}

void LeuceCourtyardLogic::PlayDunbartheGuide() {
  Neutral* d = dunbarthe.get();
  NPCDialogBubble* bubble = BubbleOf(d);
  // If he cannot speak, the hub is opened again at once, so the player is not left without a
  // choice. After his hint the queue ends in the same place.
  if (!d || !bubble) {
    ShowCourtyardHubChoice();
    return;
  }
  dialogSequence.Clear();
  dialogSequence.Add(GetDunbartheGuideTid());
  dialogSequence.AddDelay(10);
  dialogSequence.AddCallback([this] { ShowCourtyardHubChoice(); });
  PlayDialogSequence(d, bubble);
}

// ---- The sight stone.

void LeuceCourtyardLogic::StartLeuceSightstone() {
  Weapon* stone = SightstoneWeapon::GetEquippedSightstone();
  Neutral* l = leuce.get();
  if (!stone || !l) {
    EndGeneric();
    return;
  }
  // Armed before the attack, so that nothing the attack sets off can come too early for the watch.
  sightstoneWatch_.Arm(this, [this] { LeuceSightstoneDialogStart(); });
  stone->Attack(l, true);
}

void LeuceCourtyardLogic::LeuceSightstoneDialogStart() {
  SetupChoice(u"tid_leuce_sightstone_btn_0", u"tid_leuce_sightstone_btn_1",
              &LeuceCourtyardLogic::LeuceSightstoneDialogCont, &LeuceCourtyardLogic::LeuceSightstoneDialogEnd,
              false);
  dialogSequence.Clear();
  dialogSequence.Add(GetLeuceAnimation(StaringFaceName), std::nullopt, std::nullopt);
  dialogSequence.Add(std::u16string(u"tid_leuce_sightstone_01"));
  dialogSequence.AddCallback([this] { ShowPlayerChoice(); });
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

void LeuceCourtyardLogic::LeuceSightstoneDialogCont(DialogButton* /*b*/) {
  HideChoice();
  // Appended: the queue is not cleared, the tic steps on from where it stands.
  dialogSequence.Add(GetLeuceAnimation(IdleFaceName), std::nullopt, std::nullopt);
  // Queues ten lines, tid_leuce_sightstone_02 to tid_leuce_sightstone_11; the first was spoken
  // before the choice.
  for (int n = 2; n <= 11; ++n) dialogSequence.Add(Format(u"tid_leuce_sightstone_{0:00}", n));
  dialogSequence.AddDelay(30);
  dialogSequence.AddCallback([this] { EndGeneric(); });
}

void LeuceCourtyardLogic::LeuceSightstoneDialogEnd(DialogButton* /*b*/) {
  HideChoice();
  EndGeneric();
}

// ---- The reunion and the faire unlock.

void LeuceCourtyardLogic::StartReunion() {
  // Set before the talk, because ShowCourtyardHubChoice at its end opens nothing without this
  // flag. ChooseState also stops offering the reunion from here on.
  ProgressFlags::SetFlag(std::u16string(CourtyardReunionDoneFlag), true);
  dialogSequence.Clear();
  dialogSequence.Add(GetLeuceAnimation(StaringFaceName), std::nullopt, std::nullopt);
  QueueLine(u"tid_court_reunion_01_dunba", Speaker::Dunbarthe);
  QueueLine(u"tid_court_reunion_02_leuce", Speaker::Leuce);
  QueueLine(u"tid_court_reunion_03_dunba", Speaker::Dunbarthe);
  QueueLine(u"tid_court_reunion_04_leuce", Speaker::Leuce);
  QueueLine(u"tid_court_reunion_05_dunba", Speaker::Dunbarthe);
  QueueLine(u"tid_court_reunion_06_leuce", Speaker::Leuce);
  QueueLine(u"tid_court_reunion_07_dunba", Speaker::Dunbarthe);
  // The arrival callback is empty, so the queue does not wait for him: he drifts nearer while the
  // next line is already coming up.
  dialogSequence.AddCallback([this] {
    if (Neutral* d = dunbarthe.get()) d->SetDestination(27, 18, Look::Left, [] {});
  });
  // The animation is looked up now, while the queue is filled, so Dunbarthe must already be
  // spawned; only the switch of speaker waits for the step.
  QueueLine(AnimationOf(dunbarthe.get(), DunbartheShowSealAnimationName), u"tid_court_reunion_08_dunba",
            Speaker::Dunbarthe);
  dialogSequence.AddCallback([this] {
    GrantArcmaesterSeal();
    Neutral* d = dunbarthe.get();
    if (!d) return;
    // The seal animation replaced his sprite, so he is put back into flight before he returns to
    // his place.
    if (AsciiAnimation* fly = AnimationOf(d, DunbartheFlyIdleAnimationName)) d->mySprite = fly->Sprite;
    d->SetDestination(29, 16, Look::Left, [] {});
  });
  dialogSequence.AddDelay(30);
  dialogSequence.AddCallback([this] { ShowCourtyardHubChoice(); });
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

// A seal already held means no second one and no sound.
void LeuceCourtyardLogic::GrantArcmaesterSeal() {
  if (Holds(ArcmaesterSealItemId)) return;
  Item* seal = ItemFactory::MakeItem(ArcmaesterSealItemId);
  GameStates* game = GameStates::Singleton();
  if (!seal || !game) return;
  (void)game->AddItemFromPickup(seal, 1, false);
  StoryScene::PlaySound(u"treasure_item_lost");
}

void LeuceCourtyardLogic::StartRuzavadorizFaireUnlock() {
  // The bubbles of Leuce and Haevora are moved for this talk, on the spawned actors alone; the
  // next spawn starts from its own values again. Dunbarthe keeps the offsets from SpawnDunbarthe.
  if (Neutral* l = leuce.get()) {
    l->dialogOffsetX = 3;
    l->dialogOffsetY = 5;
  }
  if (Neutral* h = haevora.get()) {
    h->dialogOffsetX = 0;
    h->dialogOffsetY = 7;
  }
  dialogSequence.Clear();
  dialogSequence.Add(GetLeuceAnimation(IdleFaceName), std::nullopt, std::nullopt);
  QueueLine(u"tid_leuce_fair_unlock_01_leuce", Speaker::Leuce);
  QueueLine(u"tid_leuce_fair_unlock_02_haevora", Speaker::Haevora);
  QueueLine(u"tid_leuce_fair_unlock_03_dunba", Speaker::Dunbarthe);
  QueueLine(u"tid_leuce_fair_unlock_04_leuce", Speaker::Leuce);
  QueueLine(u"tid_leuce_fair_unlock_05_dunba", Speaker::Dunbarthe);
  QueueLine(u"tid_leuce_fair_unlock_06_dunba", Speaker::Dunbarthe);
  QueueLine(u"tid_leuce_fair_unlock_07_dunba", Speaker::Dunbarthe);
  dialogSequence.AddDelay(15);
  dialogSequence.AddCallback([this] { CompleteRuzavadorizFaireUnlock(); });
  PlayDialogSequence(leuce.get(), dialogBubble.get());
}

// The flag makes IsRuzavadorizFaireUnlockPending false, so the next visit is an ordinary return.
// Flag and quest are both dealt with before the bar is updated and the visit ends.
void LeuceCourtyardLogic::CompleteRuzavadorizFaireUnlock() {
  ProgressFlags::SetFlag(std::u16string(RuzavadorizFaireUnlockedFlag), true);
  if (QuestController* quests = QuestController::singleton()) quests->TryToUnlock(RuzavadorizFaireQuestId);
  ActorRun::UpdateNavBarForProgressFlags();
  EndGeneric();
}

}  // namespace glyphrun
