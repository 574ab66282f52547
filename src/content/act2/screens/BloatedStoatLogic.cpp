// The tavern's scenes: the pick, the walks, Gemson's welcome, Dunbarthe's errand and the powder,
// the sight stone's visions and the end of a visit.
#include "content/act2/screens/BloatedStoatLogic.h"

#include <cmath>
#include <utility>

#include "actors/ActorRun.h"
#include "actors/CharacterAnimationManager.h"
#include "actors/Hero.h"
#include "actors/Neutral.h"
#include "actors/SightstoneWeapon.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/PlayChoiceDialog.h"

namespace glyphrun {

namespace {

using S = BloatedStoatLogic::State;
using D = BloatedStoatLogic::Direction;
using Look = Character::LookDirection;

bool Flag(std::u16string_view f) {
  return ProgressFlags::GetFlag(std::u16string(f));
}

Look ToLook(D d) {
  return d == D::Left ? Look::Left : Look::Right;
}

PlayChoiceDialog* ChoiceDialog() {
  GameStates* game = GameStates::Singleton();
  return game ? game->playChoiceDialog.get() : nullptr;
}

// Null for no character and for one without a bubble; Speak treats both the same.
NPCDialogBubble* BubbleOf(const Character* c) {
  return c ? c->gameObject().GetComponentInChildren<NPCDialogBubble>(true) : nullptr;
}

}  // namespace

std::u16string_view BloatedStoatLogic::StateName(State s) {
  // Indexed by the state's number, so the order must follow the enum: 7 gives "Bartend". A number
  // outside 0 to 7 gives "None".
  constexpr std::u16string_view names[] = {u"None",
                                           u"BloatedStoatIntro",
                                           u"GemsonSightstone",
                                           u"DunbartheIntro",
                                           u"DunbartheSightstone",
                                           u"DunbartheReturnNoKi",
                                           u"DunbartheReturnWithKi",
                                           u"Bartend"};
  const auto n = static_cast<int32_t>(s);
  return n >= 0 && n < 8 ? names[n] : u"None";
}

// The first match wins, so the order of the tests is the rule. With the stone equipped during
// Gemson's shop quest, his vision comes even before the introductions.
S BloatedStoatLogic::ChooseState() {
  const Hero* h = ActorRun::TheHero();
  const bool stone = h && h->IsEquipped(SightStoneItemId);
  const auto parent = ActorRun::ParentQuest();
  if (stone && parent && parent->id.value_or(u"") == GemsonShopQuestId) return S::GemsonSightstone;
  if (!Flag(BloatIntroFlag)) return S::BloatedStoatIntro;
  if (!Flag(DunbartheIntroFlag)) return S::DunbartheIntro;
  // Once the errand is done, the stone decides between Dunbarthe's vision and bartending; the
  // powder no longer matters.
  if (Flag(DunbartheIntroDoneFlag)) return stone ? S::DunbartheSightstone : S::Bartend;
  // While the errand is open, carrying the powder outranks the stone.
  if (Inventory::HasItemById(CrystalPowderItemId)) return S::DunbartheReturnWithKi;
  return stone ? S::DunbartheSightstone : S::DunbartheReturnNoKi;
}

// Gives a length for AddDelay, at thirty tics a second, rounded down: 7 frames at 8 frames a
// second are 26.25, so 26 tics. A missing animation gives 0, so its delay adds no wait.
int32_t BloatedStoatLogic::AnimationLengthTics(AsciiAnimation* animation) {
  if (!animation) return 0;
  // Also keeps the division away from zero; without a frame rate the animation's duration in
  // seconds is used.
  if (animation->framesPerSecond > 0) {
    AsciiSprite* sprite = animation->Sprite.get();
    const int frames = sprite ? sprite->FrameCount() : 0;
    return static_cast<int32_t>(std::floor(static_cast<float>(frames) * 30.0f / animation->framesPerSecond));
  }
  return static_cast<int32_t>(std::floor(animation->duration * 30.0f));
}

// ---- Life.

void BloatedStoatLogic::Awake() {
  Decoration::Awake();
  // Either handle may still be empty here; Start asks again for the one that is missing.
  thisLevel = engine::Handle<Level>(ActorRun::TheLevel());
  hero = engine::Handle<Hero>(ActorRun::TheHero());
  postDrawSub_ = Level::OnPostLevelDraw.SubscribeScoped(
      this, [this](Level* drawn, AsciiRenderProcedural& r) { HandlePostLevelDraw(drawn, r); });
  // The dialog is shared through GameStates. In the Disabled state UpdateTic and
  // HandlePostLevelDraw pass it over until BartendingChoice shows it.
  if (PlayChoiceDialog* dialog = ChoiceDialog()) dialog->SetState(DialogNineSlice::State::Disabled);
  LoadMug();
}

void BloatedStoatLogic::Start() {
  Decoration::Start();
  if (!thisLevel) thisLevel = engine::Handle<Level>(ActorRun::TheLevel());
  if (!hero) hero = engine::Handle<Hero>(ActorRun::TheHero());
  StorySceneFrame::HoldLocation();
  // Chosen from the flags, equipment and inventory of this moment. Flags that the scenes set later
  // count at the next choice.
  SetState(ChooseState());
}

void BloatedStoatLogic::OnDestroy() {
  // The watch and the draw subscription go first, so neither calls back into a scene that is being
  // taken down.
  sightstoneWatch_.Disarm();
  postDrawSub_.Unsubscribe();
  // Bartending has weapons to give back and a root to remove; the other states need only the
  // handlers and any customer cleared.
  if (currentState == S::Bartend) {
    CleanupBartendingState();
  } else {
    ClearChoiceHandlers();
    RemoveCustomer();
  }
  if (AsciiSprite* mug = bartendingMugSprite.get()) engine::World::Get().Destroy(&mug->gameObject());
  bartendingMugSprite = {};
  Decoration::OnDestroy();
}

void BloatedStoatLogic::LoadMug() {
  // The sprite may arrive well after Awake; until then DrawMug finds an empty handle and draws
  // nothing.
  engine::Templates::LoadAsync(
      MugPath,
      [this](const engine::Template* loaded) {
        // A failed load or a mug that is already there ends the callback, so no second one is
        // made.
        if (!loaded || bartendingMugSprite) return;
        engine::GameObject* object = engine::Templates::Instantiate(*loaded, &gameObject().transform());
        AsciiSprite* sprite = object ? object->GetComponent<AsciiSprite>() : nullptr;
        if (!sprite) {
          Utils::LogError(u"Relics/Misc/mug_icon is not an AsciiSprite");
          if (object) engine::World::Get().Destroy(object);
          return;
        }
        sprite->Load();
        bartendingMugSprite = engine::Handle<AsciiSprite>(sprite);
      },
      this);
}

// ---- States.

void BloatedStoatLogic::SetState(State newState) {
  // Logged while currentState is still the old one.
  frame.LogStateChange(StateName(currentState), static_cast<int32_t>(currentState), StateName(newState),
                       static_cast<int32_t>(newState));
  // The old state's actors leave before new ones are spawned, because the handles are shared
  // between states. The steps, bubble and watch are then reset, so that nothing of the last scene
  // runs on.
  RemoveActorsOf(currentState);
  frame.ResetSteps();
  dialogBubble = {};
  sightstoneWatch_.Disarm();
  switch (newState) {
    case S::None:
      break;
    case S::BloatedStoatIntro:
      SpawnRoot(false);
      SpawnGemson();
      SpawnDunbarthe();
      // Scenes share this pattern: the hero is put at the edge, walks in, and his arrival starts
      // the talk.
      PlaceHero(0, 30, D::Left);
      WalkHero(0, 18, D::Left, [this] { GemsonIntro(); });
      break;
    case S::GemsonSightstone:
      SpawnRoot(false);
      SpawnGemson();
      PlaceHero(0, 30, D::Left);
      WalkHero(Waypoints{{0, 18, 0}, {-5, 15, 15}}, D::Left,
               [this] { StartSightstone(gemson.get(), u"tid_gemson_sight_dialog"); });
      break;
    case S::DunbartheIntro:
      SpawnRoot(false);
      SpawnDunbarthe();
      // Here he enters from the left and stops at -12; DunbartheIntroScene then walks him on to
      // the table.
      PlaceHero(-30, 12, D::Right);
      WalkHero(-12, 12, D::Right, [this] { DunbartheIntroScene(); });
      break;
    case S::DunbartheSightstone:
      SpawnRoot(false);
      SpawnDunbarthe();
      PlaceHero(0, 30, D::Right);
      WalkHero(Waypoints{{0, 18, 15}}, D::Right,
               [this] { StartSightstone(dunbarthe.get(), u"tid_stoat_dunba_sight_dialog"); });
      break;
    case S::DunbartheReturnNoKi:
    case S::DunbartheReturnWithKi:
      SpawnRoot(false);
      SpawnDunbarthe();
      PlaceHero(0, 30, D::Right);
      // Both returns share the set-up; the captured newState picks the scene when the hero
      // arrives.
      WalkHero(0, 18, D::Right, [this, newState] {
        if (newState == S::DunbartheReturnNoKi)
          DunbartheReturnNoKiScene();
        else
          DunbartheReturnWithKiScene();
      });
      break;
    case S::Bartend:
      // The root must exist before EnterBartending, which shows its clean picture.
      SpawnRoot(true);
      EnterBartending();
      PlaceHero(0, 30, D::Right);
      // The hero ends at x 16, facing left towards the customers, who stop at x 10.
      WalkHero(Waypoints{{0, 9, 0}, {16, 9, 15}}, D::Left, [this] { BartendingChoice(); });
      break;
  }
  // Set last, because the log and RemoveActorsOf above need the old value.
  currentState = newState;
}

void BloatedStoatLogic::RemoveActorsOf(State left) {
  // Generic because it serves both Neutral and Decoration handles: the actor is removed first,
  // then the handle is emptied.
  const auto drop = [](auto& handle) {
    StorySceneFrame::RemoveSpeaker(handle.get());
    handle = {};
  };
  switch (left) {
    case S::None:
      return;
    case S::BloatedStoatIntro:
      drop(gemson);
      drop(dunbarthe);
      break;
    case S::GemsonSightstone:
      drop(gemson);
      break;
    // Returns early, since the bartending cleanup removes the root itself.
    case S::Bartend:
      CleanupBartendingState();
      return;
    // The four Dunbarthe states, in which he is the one speaker.
    default:
      drop(dunbarthe);
      break;
  }
  drop(root);
  rootAnimationManager = {};
}

void BloatedStoatLogic::Complete() {
  frame.Complete();
}

// ---- Actors and walks.

Decoration* BloatedStoatLogic::SpawnRoot(bool clean) {
  // Without a level nothing is instantiated. An object that lacks a Decoration is destroyed again,
  // and the root handle stays as it was.
  Level* running = thisLevel.get();
  engine::GameObject* object = running ? engine::Templates::Instantiate(RootPath) : nullptr;
  Decoration* spawned = object ? object->GetComponent<Decoration>() : nullptr;
  if (!spawned) {
    Utils::LogError(u"BloatedStoatLogic: no decoration at Quests/_Act2/BloatedStoat/root");
    if (object) engine::World::Get().Destroy(object);
    return nullptr;
  }
  running->AddCharacter(spawned);
  spawned->PositionX = -6;
  spawned->PositionZ = 12;
  root = engine::Handle<Decoration>(spawned);
  rootAnimationManager =
      engine::Handle<CharacterAnimationManager>(object->GetComponent<CharacterAnimationManager>());
  if (clean) ShowCleanRoot();
  return spawned;
}

// Used for bartending and after Dunbarthe's powder. If the "Clean" sprite is missing, the root
// keeps the picture it has.
void BloatedStoatLogic::ShowCleanRoot() {
  Decoration* r = root.get();
  CharacterAnimationManager* manager = rootAnimationManager.get();
  if (!r || !manager) return;
  const auto it = manager->mySprites.find("Clean");
  if (it == manager->mySprites.end() || !it->second) {
    Utils::LogWarning(u"BloatedStoatLogic: the root has no sprite 'Clean'");
    return;
  }
  r->mySprite = it->second;
}

Neutral* BloatedStoatLogic::SpawnGemson() {
  Neutral* g = frame.SpawnSpeaker(GemsonPath, -12, 12, nullptr);
  gemson = engine::Handle<Neutral>(g);
  return g;
}

Neutral* BloatedStoatLogic::SpawnDunbarthe() {
  Neutral* d = frame.SpawnSpeaker(DunbarthePath, 8, 18, nullptr);
  dunbarthe = engine::Handle<Neutral>(d);
  if (!d) return nullptr;
  // Fits his sitting picture; DunbartheUsesPowder sets other offsets once he stands.
  d->mouthOffsetX = 11;
  // He sits at his table; the fair's idle is his sitting picture.
  Idle(d);
  return d;
}

AsciiAnimation* BloatedStoatLogic::AnimationOf(const Neutral* speaker, std::string_view name) const {
  return StorySceneFrame::FindAnimation(speaker, name, u"BloatedStoatLogic: missing animation '", u"'");
}

// Moves the hero at once, without a walk, so it has to come before WalkHero.
void BloatedStoatLogic::PlaceHero(int32_t x, int32_t z, Direction facing) {
  Hero* h = hero.get();
  if (!h) return;
  h->PositionX = x;
  h->PositionZ = z;
  h->lookDirection = ToLook(facing);
}

// The arrival callback carries the scene on, so whatever follows a walk depends on the hero
// reaching the spot.
void BloatedStoatLogic::WalkHero(int32_t x, int32_t z, Direction facing, std::function<void()> onArrival) {
  Hero* h = hero.get();
  if (!h) return;
  h->SetMoveDestination(x, z, ToLook(facing), std::move(onArrival));
}

void BloatedStoatLogic::WalkHero(Waypoints points, Direction facing, std::function<void()> onArrival) {
  Hero* h = hero.get();
  if (!h) return;
  h->SetMoveDestination(std::move(points), ToLook(facing), std::move(onArrival));
}

void BloatedStoatLogic::WalkSpeaker(Neutral* speaker, int32_t x, int32_t z, Direction facing,
                                    std::function<void()> onArrival) {
  if (!speaker) return;
  if (AsciiAnimation* walk = AnimationOf(speaker, "Walk")) {
    if (AsciiSprite* sprite = walk->Sprite.get()) {
      // The walking picture stays after arrival. That is why Gemson's callbacks call Idle, and
      // Dunbarthe's goes on to his powder animation.
      speaker->mySprite = walk->Sprite;
      // Dunbarthe's pictures look the other way from everybody else's.
      const bool isDunbarthe = speaker == dunbarthe.get();
      // Compares the target with the present position, so it must run before the walk starts.
      // Gemson going from -12 to -20 is flipped; Dunbarthe going from 8 to -2 is not.
      sprite->SetFlipX(isDunbarthe ? x >= speaker->PositionX : x < speaker->PositionX);
    }
    walk->Play();
  }
  speaker->SetDestination(Waypoints{{x, z, 0}}, ToLook(facing), std::move(onArrival));
}

void BloatedStoatLogic::Idle(Neutral* speaker) {
  if (!speaker) return;
  if (AsciiAnimation* idle = AnimationOf(speaker, "Idle")) {
    if (idle->Sprite) speaker->mySprite = idle->Sprite;
    idle->Play();
  }
}

// ---- Lines.

void BloatedStoatLogic::PlayDialogSequence(Character* speaker, NPCDialogBubble* bubble) {
  // Remembered because UpdateTic passes the same pair back in when the bubble is done.
  frame.lastSpeaker = engine::Handle<Character>(speaker);
  frame.lastDialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  // One call takes one step of the sequence; a step may bring a message, an animation or both.
  const NPCDialogSequence::StepReturnData step = dialogSequence.Next();
  if (step.hasEnded) return;
  if (step.message && bubble) {
    bubble->SetMessage(*step.message);
    bubble->Show();
  }
  if (step.animation && speaker) {
    if (step.animation->Sprite) speaker->mySprite = step.animation->Sprite;
    // Stopped and rewound first, so an animation that has played before starts again from its
    // beginning.
    step.animation->Stop();
    step.animation->SetElapsedTime(0);
    step.animation->Play();
  }
}

void BloatedStoatLogic::Speak(Neutral* speaker) {
  NPCDialogBubble* bubble = BubbleOf(speaker);
  dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  if (!speaker || !bubble) {
    // Nobody can show the lines: the frame's error, and its silent steps end the scene.
    frame.Play(speaker, nullptr);
    return;
  }
  PlayDialogSequence(speaker, bubble);
}

// Replaces whatever was queued: the lines in order, then the optional callback. GemsonIntro uses
// it for two lines followed by the walk to the counter.
void BloatedStoatLogic::Say(Neutral* speaker, std::initializer_list<const char16_t*> lines,
                            std::function<void()> then) {
  dialogSequence.Clear();
  for (const char16_t* line : lines) dialogSequence.Add(std::u16string(line));
  if (then) dialogSequence.AddCallback(std::move(then));
  Speak(speaker);
}

void BloatedStoatLogic::UpdateTic() {
  Decoration::UpdateTic();
  // Repeated each tic, so a camera that has moved off is brought back.
  PinCamera();
  // The frame counts the state's tics and, once silent, takes one step a tic with no lines.
  const bool silent = frame.silent();
  frame.Tic(nullptr);
  if (!silent) {
    if (NPCDialogBubble* bubble = dialogBubble.get()) {
      bubble->UpdateTic();
      // This drives the dialogue: the bubble is ticked until it is done, then the next step is
      // taken.
      if (bubble->npcDialogState() == NPCDialogBubble::NPCDialogState::Done)
        PlayDialogSequence(frame.lastSpeaker.get(), frame.lastDialogBubble.get());
    }
  }
  PlayChoiceDialog* dialog = ChoiceDialog();
  // HandlePostLevelDraw draws the dialog under the same condition. The two must agree, or it would
  // be drawn without being ticked.
  if (dialog && ActorRun::State() != GameStateId::PlayChoiceDialog &&
      dialog->CurrentState() != DialogNineSlice::State::Disabled)
    dialog->UpdateTic();
}

void BloatedStoatLogic::PinCamera() {
  Level* running = thisLevel.get();
  if (!running) return;
  // The whole room fits one screen around x 0; the walks must not pan it away.
  GameCamera& camera = running->gameCamera();
  // Already pinned: leaving here avoids setting the camera up anew each tic.
  if (camera.CurrentState() == GameCamera::State::SpecificPos && camera.PositionX == 0) return;
  camera.SetupLerpToPos(0, 0, 13, 1);
  // Skips the lerp just set up, so the view does not slide into place.
  camera.JumpToDestination();
}

void BloatedStoatLogic::HandlePostLevelDraw(Level* drawn, AsciiRenderProcedural& r) {
  // The event is shared by levels, so draws of any other one are ignored.
  if (!drawn || drawn != thisLevel.get()) return;
  DrawMug(r);
  StorySceneFrame::DrawBubble(r, dialogBubble.get(), frame.lastSpeaker.get());
  PlayChoiceDialog* dialog = ChoiceDialog();
  if (dialog && ActorRun::State() != GameStateId::PlayChoiceDialog &&
      dialog->CurrentState() != DialogNineSlice::State::Disabled)
    dialog->Draw(r, (r.width - 46) / 2, r.height);
}

// ---- Gemson's welcome.

void BloatedStoatLogic::GemsonIntro() {
  // Set at the start of the scene, so a visit broken off halfway does not bring the welcome again.
  ProgressFlags::SetFlag(std::u16string(BloatIntroFlag), true);
  if (QuestController* quests = QuestController::singleton()) quests->TryToUnlock(GemsonShopQuestId);
  Say(gemson.get(), {u"tid_gemson_intro_01", u"tid_gemson_intro_02"},
      [this] { WalkHero(-5, 15, D::Left, [this] { GemsonIntroAtCounter(); }); });
}

void BloatedStoatLogic::GemsonIntroAtCounter() {
  Neutral* g = gemson.get();
  Idle(g);
  dialogSequence.Clear();
  dialogSequence.Add(std::u16string(u"tid_gemson_intro_03"));
  dialogSequence.Add(std::u16string(u"tid_gemson_intro_04"));
  // Gemson sets off, and half a second later the hero follows, so both are walking at once. The
  // hero's arrival continues the scene; Gemson's only puts him in his idle picture.
  dialogSequence.AddCallback(
      [this] { WalkSpeaker(gemson.get(), -20, 12, D::Right, [this] { Idle(gemson.get()); }); });
  dialogSequence.AddDelay(15);
  dialogSequence.AddCallback([this] { WalkHero(-10, 12, D::Left, [this] { GemsonIntroAtDoor(); }); });
  Speak(g);
}

void BloatedStoatLogic::GemsonIntroAtDoor() {
  Say(gemson.get(), {u"tid_gemson_intro_05"},
      [this] { WalkSpeaker(gemson.get(), -30, 12, D::Right, [this] { GemsonIntroOutside(); }); });
}

void BloatedStoatLogic::GemsonIntroOutside() {
  Idle(gemson.get());
  ProgressFlags::SetFlag(std::u16string(BloatIntroFlag), true);
  Say(gemson.get(), {u"tid_gemson_intro_06"}, [this] {
    WalkHero(-30, 12, D::Right, [this] {
      const QuestController* quests = QuestController::singleton();
      // The id is checked before the quest is fetched; with no controller or no such quest the
      // result is null, and the visit ends below.
      const auto quest = quests && quests->QuestExists(GemsonShopQuestId)
                             ? quests->GetQuestById(GemsonShopQuestId)
                             : nullptr;
      GameStates* game = GameStates::Singleton();
      if (!quest || !game) {
        Utils::LogError(u"BloatedStoatLogic: there is no quest gemson_shop to start; the visit ends.");
        Complete();
        return;
      }
      game->SubQuest(quest, true);
    });
  });
}

// ---- The sight stone.

void BloatedStoatLogic::StartSightstone(Neutral* speaker, const char16_t* line) {
  dialogBubble = engine::Handle<NPCDialogBubble>(BubbleOf(speaker));
  Weapon* stone = SightstoneWeapon::GetEquippedSightstone();
  // Without the stone or the speaker there is no vision to wait for, so the visit ends at once.
  if (!stone || !speaker) {
    Complete();
    return;
  }
  // Armed before the attack below, so that the watch is already in place when the stone is used.
  sightstoneWatch_.Arm(this, [this, line] {
    // The speaker is looked up again through the handles, because the actor may have gone since
    // the watch was armed.
    Neutral* who = currentState == S::GemsonSightstone ? gemson.get() : dunbarthe.get();
    dialogSequence.Clear();
    dialogSequence.Add(std::u16string(line));
    dialogSequence.AddDelay(15);
    dialogSequence.AddCallback([this] { Complete(); });
    Speak(who);
  });
  stone->Attack(speaker, true);
}

// ---- Dunbarthe.

void BloatedStoatLogic::DunbartheIntroScene() {
  // Set before the walk and the lines, so the next choice of state moves past this scene.
  ProgressFlags::SetFlag(std::u16string(DunbartheIntroFlag), true);
  WalkHero(0, 18, D::Right, [this] {
    if (QuestController* quests = QuestController::singleton()) quests->TryToUnlock(UniversityQuestId);
    Say(dunbarthe.get(),
        {u"tid_stoat_dunba_intro_01", u"tid_stoat_dunba_intro_02", u"tid_stoat_dunba_intro_03",
         u"tid_stoat_dunba_intro_04", u"tid_stoat_dunba_intro_05"},
        [this] { Complete(); });
  });
}

void BloatedStoatLogic::DunbartheReturnNoKiScene() {
  // Sets no flag, so the same scene returns on later visits until the powder is carried or the
  // stone is equipped.
  Say(dunbarthe.get(), {u"tid_stoat_dunba_return_00"}, [this] { Complete(); });
}

void BloatedStoatLogic::DunbartheReturnWithKiScene() {
  // Set first, while the powder is still in the inventory. ChooseState tests this flag before the
  // powder, so the handover cannot be chosen again.
  ProgressFlags::SetFlag(std::u16string(DunbartheIntroDoneFlag), true);
  if (QuestController* quests = QuestController::singleton()) {
    quests->MarkAsUnseen(LeuceCourtyardQuestId);
    quests->MarkAsUnplayed(LeuceCourtyardQuestId);
  }
  Neutral* d = dunbarthe.get();
  AsciiAnimation* stand = AnimationOf(d, "SitToStand");
  AsciiAnimation* handover = AnimationOf(d, "PowderHandover");
  dialogSequence.Clear();
  dialogSequence.Add(std::u16string(u"tid_stoat_dunba_return_01"));
  dialogSequence.Add(stand, std::nullopt, std::nullopt);
  // Waits out the animation just started; otherwise the next step would cut it short.
  dialogSequence.AddDelay(AnimationLengthTics(stand));
  dialogSequence.AddCallback([this] {
    // As it stands: the hands emptied here are not given back by the tavern.
    if (Hero* h = hero.get()) {
      h->SetLeftHand(nullptr);
      h->SetRightHand(nullptr);
    }
    // Raised for the handover alone; the callback after it sets 0 again before he walks.
    if (Neutral* dn = dunbarthe.get()) dn->sortTiebreaker = 100;
  });
  dialogSequence.Add(handover, std::nullopt, std::nullopt);
  dialogSequence.AddDelay(AnimationLengthTics(handover));
  dialogSequence.AddCallback([this] {
    Neutral* dn = dunbarthe.get();
    if (!dn) return;
    dn->sortTiebreaker = 0;
    WalkSpeaker(dn, -2, 12, D::Left, [this] { DunbartheUsesPowder(); });
  });
  Speak(d);
}

void BloatedStoatLogic::DunbartheUsesPowder() {
  Neutral* d = dunbarthe.get();
  if (!d) {
    Complete();
    return;
  }
  // Replaces the sitting offset of 11 given by SpawnDunbarthe.
  d->mouthOffsetX = 0;
  d->mouthOffsetY = -6;
  d->dialogOffsetX = 22;
  d->dialogOffsetY = -4;
  // The hero stands at x 0 and Dunbarthe has stopped at -2, so he turns left to face him.
  if (Hero* h = hero.get()) h->lookDirection = Look::Left;
  AsciiAnimation* use = AnimationOf(d, "UsePowder");
  if (use) {
    if (use->Sprite) d->mySprite = use->Sprite;
    use->Stop();
    use->SetElapsedTime(0);
    use->Play();
  }
  if (Inventory* inventory = Inventory::singleton()) inventory->RemoveItemById(CrystalPowderItemId, 1);
  if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"stoat_powder");
  dialogSequence.Clear();
  // The powder animation was started by hand above, so the sequence begins by waiting for its
  // length. The room turns clean only after that.
  dialogSequence.AddDelay(AnimationLengthTics(use));
  dialogSequence.AddCallback([this] { ShowCleanRoot(); });
  // One step carries both the idle picture and the line, so they begin together.
  dialogSequence.Add(AnimationOf(d, "Idle"), std::nullopt, std::u16string(u"tid_stoat_dunba_return_02"));
  dialogSequence.AddCallback([this] {
    // Flips the picture he has at that moment, the idle one if it was found. For Dunbarthe,
    // flipped is what WalkSpeaker uses for going right.
    if (Neutral* dn = dunbarthe.get())
      if (AsciiSprite* sprite = dn->mySprite.get()) sprite->SetFlipX(true);
  });
  dialogSequence.Add(std::u16string(u"tid_stoat_dunba_return_03"));
  dialogSequence.AddCallback([this] { Complete(); });
  Speak(d);
}

}  // namespace glyphrun
