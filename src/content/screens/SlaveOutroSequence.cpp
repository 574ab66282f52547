// The uprising: the crowd's entries and exits, the talk and its placements, the three cheers,
// the wipe into the climb and its layers, the last dialog, the fade and the completion.
#include "content/screens/SlaveOutroSequence.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorRun.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/KeyCode.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "render/audio/MusicController.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/MultilayerSprite.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = SlaveOutroSequence::State;
using MS = SlaveOutroSequence::CrowdMember::State;

// Much of the scene moves on by adding one to this number, and Draw compares ranges of it, so the
// order of the State values is the order of the story.
int N(S s) {
  return static_cast<int>(s);
}

constexpr const char16_t* VOICE = u"slave_outro_voice";

void Gameplay(GlobalGameplayEvent::Type type) {
  GlobalGameplayEvent::Execute(type, u"");
}

// Plays an animation from its first frame, whatever it was doing. The sprite is loaded before its
// frame is set, and a null animation is accepted, which lets callers pass an empty handle's
// pointer.
void Restart(AsciiAnimation* anm) {
  if (!anm) return;
  anm->Stop();
  if (AsciiSprite* sprite = anm->Sprite.get()) {
    if (!sprite->loaded()) sprite->Load();
    sprite->SetFrameIndex(0);
  }
  anm->SetElapsedTime(0);
  anm->Play();
}

// Makes a new object from the template and hands back its animation; the caller must destroy that
// object, as CrowdMember::Cleanup does. A failure is logged and gives an empty handle.
engine::Handle<AsciiAnimation> MakeAnimation(const std::string& path, std::string_view field) {
  if (path.empty()) {
    Utils::LogError(engine::Utf8ToUtf16("SlaveOutroSequence: no template for " + std::string(field) + "."));
    return {};
  }
  engine::GameObject* object = engine::Templates::Instantiate(path);
  AsciiAnimation* anm = object ? object->GetComponent<AsciiAnimation>() : nullptr;
  if (!anm) {
    Utils::LogError(
        engine::Utf8ToUtf16("SlaveOutroSequence: no " + std::string(field) + " at " + path + "."));
    // The object was made but lacks the animation, and no handle to it leaves this function, so it
    // is destroyed here.
    if (object) engine::World::Get().Destroy(object);
    return {};
  }
  return engine::Handle<AsciiAnimation>(anm);
}

// The tic counts from the start of SlavesEnter; x and y are the member's offset from the scene's
// drawing origin. {15, 4, -25, -2} brings in member 4 on tic 15, 25 columns to the left.
struct Entry {
  int tic, member, x, y;
};
// Each of the ten members enters once. The first tic is 1, not 0, because UpdateTic raises its
// count before it looks here. The last entry, on tic 135, must stay within the 150 tics of
// SlavesEnter.
constexpr Entry CROWD_IN[] = {{1, 6, -28, 0},    {15, 4, -25, -2}, {30, 7, -27, 2},  {45, 2, -21, -3},
                              {60, 9, -29, 4},   {75, 0, -19, -4}, {90, 3, -29, -3}, {105, 8, -31, 3},
                              {120, 1, -26, -4}, {135, 5, -32, -1}};
struct Exit {
  int tic, member;
};
// Every member leaves once, in a different order from the entries. The last sets off on tic 72,
// which leaves it 78 of the state's 150 tics to walk away.
constexpr Exit CROWD_OUT[] = {{1, 5},  {8, 1},  {16, 8}, {24, 3}, {32, 0},
                              {40, 9}, {48, 2}, {56, 7}, {64, 4}, {72, 6}};
struct Layer {
  int tic, index;
};
// Layers come on by tic, not by index: layer 10 appears between 5 and 6. Layer 0 has no entry and
// is not switched on here. An entry later than CLIMB_TICS would have no effect, as the state has
// ended by then.
constexpr Layer CLIMB_LAYERS[] = {{30, 1},   {50, 2},  {85, 3},  {95, 4},  {105, 5},
                                  {130, 10}, {150, 6}, {170, 7}, {185, 8}, {230, 9}};

}  // namespace

// ---- DialogPos and CrowdMember

void SlaveOutroSequence::DialogPos::ReadFields(const engine::TemplateFields& f) {
  // The present value is passed as the default, so a record may name just the fields it changes.
  x = f.Int("x", x);
  y = f.Int("y", y);
  mouthX = f.Int("mouthX", mouthX);
  mouthY = f.Int("mouthY", mouthY);
}

// Done has no animation: the handle becomes empty and Draw then shows nothing for this member.
void SlaveOutroSequence::CrowdMember::SetState(State state) {
  crowdMemberState = state;
  AsciiAnimation* next = state == MS::In     ? walkRight.get()
                         : state == MS::Idle ? idle.get()
                         : state == MS::Out  ? walkLeft.get()
                                             : nullptr;
  currentAnm = engine::Handle<AsciiAnimation>(next);
  Restart(next);
}

// Swaps the picture but leaves crowdMemberState alone. An idle member therefore stays on the
// custom animation until something else replaces it.
void SlaveOutroSequence::CrowdMember::SetCustomAnimation(AsciiAnimation* animation) {
  currentAnm = engine::Handle<AsciiAnimation>(animation);
  Restart(animation);
}

void SlaveOutroSequence::CrowdMember::UpdateTic() {
  const AsciiAnimation* anm = currentAnm.get();
  // A missing animation counts as finished, so a member whose template failed still goes from In
  // to Idle and from Out to Done instead of waiting for good.
  const bool over = !anm || !anm->Playing();
  if (crowdMemberState == MS::In && over)
    SetState(MS::Idle);
  else if (crowdMemberState == MS::Out && over)
    SetState(MS::Done);
}

void SlaveOutroSequence::CrowdMember::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) const {
  const AsciiAnimation* anm = currentAnm.get();
  if (AsciiSprite* sprite = anm ? anm->Sprite.get() : nullptr)
    sprite->Draw(r, offsetX + posX, offsetY + posY);
}

// Destroys the three animations made for this member. currentAnm is merely let go, because it may
// point at one of the scene's own animations, which other members can be sharing.
void SlaveOutroSequence::CrowdMember::Cleanup() {
  currentAnm = {};
  for (engine::Handle<AsciiAnimation>* own : {&walkRight, &idle, &walkLeft}) {
    if (AsciiAnimation* anm = own->get()) engine::World::Get().Destroy(&anm->gameObject());
    *own = {};
  }
}

// ---- The scene

std::u16string_view SlaveOutroSequence::StateName(State s) {
  // Looked up by the state's number, so the names must keep the order of the State values; a state
  // added in the middle needs its name at the same place.
  constexpr std::u16string_view names[] = {u"Waiting",
                                           u"InitialDelay",
                                           u"GuardianIsUnmade1",
                                           u"GuardianIsUnmade2",
                                           u"PanCamera",
                                           u"SlavesEnter",
                                           u"ByTheTorch",
                                           u"ProtectionFromTongueIn",
                                           u"ProtectionFromTongueLoop",
                                           u"ProtectionFromTongueOut",
                                           u"BowerAdvances",
                                           u"BowerBows",
                                           u"FirstSlaveAdvances",
                                           u"NotAController",
                                           u"BowerSitsUp",
                                           u"GoToAcropolis",
                                           u"LowersArm",
                                           u"UpUpUp",
                                           u"ShowUsTheWayOut",
                                           u"ForTheTorch1",
                                           u"ForTheTorch2",
                                           u"ForTheTorch3",
                                           u"HeroExits",
                                           u"SlavesExit",
                                           u"TransitionToMountainClimb",
                                           u"MountainClimb",
                                           u"Outro",
                                           u"FadeToBlack",
                                           u"Done"};
  return N(s) >= 0 && N(s) <= N(S::Done) ? names[N(s)] : u"?";
}

// The margin shrinks from the full grid width at t = 0 to 0 at WIPE_TICS and stays there. Halfway
// on a grid of 80 columns it is 40. On 81 columns the half, 40.5, also gives 40, since nearbyint
// by default rounds a tie to the even number.
int SlaveOutroSequence::WipeLeftMargin(int32_t t, int gridWidth) {
  const float share = 1.0f - std::min(static_cast<float>(t) / WIPE_TICS, 1.0f);
  return static_cast<int>(std::nearbyint(share * static_cast<float>(gridWidth)));
}

// Pairs each template field with the handle it fills. ReadFields and Awake both walk this list and
// match it with animationPaths_ by index, so one order serves both. The pointers lead into this
// object.
std::array<std::pair<const char*, engine::Handle<AsciiAnimation>*>, 11> SlaveOutroSequence::Animations() {
  return {{{"scaredIn", &scaredIn},
           {"scaredLoop", &scaredLoop},
           {"scaredOut", &scaredOut},
           {"bowerAdvance", &bowerAdvance},
           {"bowerBows", &bowerBows},
           {"bowerSitsUp", &bowerSitsUp},
           {"explainerAdvance", &explainerAdvance},
           {"explainerRaiseArm", &explainerRaiseArm},
           {"explainerLowerArm", &explainerLowerArm},
           {"explainerUpUp", &explainerUpUp},
           {"forTheTorchCheer", &forTheTorchCheer}}};
}

void SlaveOutroSequence::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  slaveWalkRightRef = engine::Utf16ToUtf8(f.String("slaveWalkRightRef", u""));
  slaveWalkLeftRef = engine::Utf16ToUtf8(f.String("slaveWalkLeftRef", u""));
  slaveIdleRef = engine::Utf16ToUtf8(f.String("slaveIdleRef", u""));
  // Unlike the slave paths, which fall back to empty, a missing field keeps the bubble path
  // already set.
  dialogBubblePrefab =
      engine::Utf16ToUtf8(f.String("dialogBubblePrefab", engine::Utf8ToUtf16(dialogBubblePrefab)));
  mountainClimbPrefab = engine::Utf16ToUtf8(f.String("mountainClimb", u""));
  if (f.Has("dialogExtraMouth")) dialogExtraMouth.ReadFields(f.Record("dialogExtraMouth"));
  multiTailPath_ = ReadPathField(f, "forTheTorchMultiTail");
  const std::pair<const char*, DialogPos*> placements[] = {
      {"guardianDialogPos", &guardianDialogPos},           {"byTheTorchDialogPos", &byTheTorchDialogPos},
      {"ohNoTongueDialogPos", &ohNoTongueDialogPos},       {"bowerDialogPos", &bowerDialogPos},
      {"notControllerDialogPos", &notControllerDialogPos}, {"allTogetherDialogPos", &allTogetherDialogPos}};
  for (const auto& [key, placement] : placements) {
    if (f.Has(key)) placement->ReadFields(f.Record(key));
  }
  auto animations = Animations();
  // Only the path is kept at this point; Awake turns it into an animation.
  for (size_t i = 0; i < animations.size(); ++i) animationPaths_[i] = ReadPathField(f, animations[i].first);
}

void SlaveOutroSequence::Awake() {
  Decoration::Awake();
  auto animations = Animations();
  for (size_t i = 0; i < animations.size(); ++i) {
    // A handle that was already filled is kept. The same holds for the tail, the bubble and the
    // climb picture below.
    if (!*animations[i].second) {
      *animations[i].second = ResolveChild<AsciiAnimation>(*this, animations[i].first, animationPaths_[i]);
    }
  }
  if (!forTheTorchMultiTail)
    forTheTorchMultiTail = ResolveChild<AsciiSprite>(*this, "forTheTorchMultiTail", multiTailPath_);
  if (!dialogBubble) {
    NPCDialogBubble* bubble = StoryScene::MakeBubble(this, dialogBubblePrefab, "SlaveOutroSequence", doneSub_,
                                                     [this] { HandleDialogDone(); });
    if (bubble) dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  }
  if (!mountainClimb && !mountainClimbPrefab.empty()) {
    engine::GameObject* object = engine::Templates::Instantiate(mountainClimbPrefab);
    MultilayerSprite* climb = object ? object->GetComponent<MultilayerSprite>() : nullptr;
    if (!climb) {
      Utils::LogError(
          engine::Utf8ToUtf16("SlaveOutroSequence: no climb picture at " + mountainClimbPrefab + "."));
      if (object) engine::World::Get().Destroy(object);
    } else {
      mountainClimb = engine::Handle<MultilayerSprite>(climb);
    }
  } else if (!mountainClimb) {
    Utils::LogError(u"SlaveOutroSequence: no template for the climb picture.");
  }
  // The event reports every character's death, so HandleCharacterDied has to pick out the ones
  // that matter by id.
  diedSub_ = Character::OnCharacterDied.SubscribeScoped(
      this, [this](Character* who, DeathReason, const Damage*) { HandleCharacterDied(who); });
}

void SlaveOutroSequence::Start() {
  Decoration::Start();
  if (MultilayerSprite* climb = mountainClimb.get()) climb->Load();
  // UpdateTic does nothing in Waiting. The scene gets going when HandleCharacterDied hears of the
  // prize's pickup and steps on to InitialDelay.
  SetState(S::Waiting);
}

void SlaveOutroSequence::OnDestroy() {
  // The subscriptions go first, so that nothing destroyed below can call back into a scene that is
  // being taken down.
  doneSub_.Unsubscribe();
  diedSub_.Unsubscribe();
  outroPressedSub_.Unsubscribe();
  // The renderer was given a pointer to this object, which must not outlive it.
  RemovePostEffect();
  CleanupCrowd();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  if (MultilayerSprite* climb = mountainClimb.get()) engine::World::Get().Destroy(&climb->gameObject());
  Decoration::OnDestroy();
}

// Runs on entering Done and again in OnDestroy. Clearing the flag and the handle makes the second
// call do nothing.
void SlaveOutroSequence::RemovePostEffect() {
  if (AsciiRenderProcedural* r = lastRenderer.get(); r && postEffectAdded_) r->RemovePostEffect(this);
  postEffectAdded_ = false;
  lastRenderer = {};
}

// Moves a talking state on when its line closes. The three cheers are left out because UpdateTic
// times them: it hides their line on tic 45 and moves on at tic 60, so a step here as well would
// cut the cheer short.
void SlaveOutroSequence::HandleDialogDone() {
  if (currentState == S::ForTheTorch1 || currentState == S::ForTheTorch2 || currentState == S::ForTheTorch3)
    return;
  if (currentState != S::Done) SetState(static_cast<S>(N(currentState) + 1));
}

void SlaveOutroSequence::HandleCharacterDied(Character* character) {
  // Every pickup of the prize moves the scene on, whatever it is doing.
  if (!character || (character->id != u"fissure_stone" && character->id != u"treasure_pickup")) return;
  // Done is the last state, and adding one to it would run past the end of the enum.
  if (currentState != S::Done) SetState(static_cast<S>(N(currentState) + 1));
}

void SlaveOutroSequence::OnOutroDialogPressed(DialogButton* /*button*/) {
  // Dropped before the state changes, since completing the quest may destroy the scene and no
  // member may be read after that.
  outroPressedSub_.Unsubscribe();
  SetState(S::FadeToBlack);
}

void SlaveOutroSequence::AddCrowdMember(int index, int x, int y) {
  if (index < 0 || index >= CROWD_SIZE) return;
  // A slot that is filled again first gives up its old member's three animation objects;
  // CrowdMember has to be told to destroy them through Cleanup.
  if (crowd[index]) crowd[index]->Cleanup();
  auto member = std::make_unique<CrowdMember>();
  member->walkRight = MakeAnimation(slaveWalkRightRef, "slaveWalkRightRef");
  member->idle = MakeAnimation(slaveIdleRef, "slaveIdleRef");
  member->walkLeft = MakeAnimation(slaveWalkLeftRef, "slaveWalkLeftRef");
  member->posX = x;
  member->posY = y;
  // Must follow the handles above, because entering In picks walkRight and starts it.
  member->SetState(MS::In);
  crowd[index] = std::move(member);
}

void SlaveOutroSequence::UpdateCrowd() {
  for (auto& member : crowd) {
    if (member) member->UpdateTic();
  }
}

void SlaveOutroSequence::CleanupCrowd() {
  for (auto& member : crowd) {
    if (member) member->Cleanup();
    member.reset();
  }
}

// An empty slot is skipped, so the story runs on without that member. The index itself is not
// checked and must lie within the crowd.
void SlaveOutroSequence::ShowCustom(int index, AsciiAnimation* animation) {
  if (CrowdMember* member = crowd[index].get()) member->SetCustomAnimation(animation);
}

void SlaveOutroSequence::MoveMember(int index, int dx, int dy) {
  if (CrowdMember* member = crowd[index].get()) {
    member->posX += dx;
    member->posY += dy;
  }
}

// Shows one line of the story. With a null placement the bubble stays where the previous line put
// it. Its own position is zeroed because Draw passes the full place to DrawOverLevel. The voice
// sounds even when there is no bubble.
void SlaveOutroSequence::Line(const std::u16string& text, const DialogPos* placement) {
  if (placement) currentDialogPos = *placement;
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    bubble->PositionX = 0;
    bubble->PositionY = 0;
    bubble->SetMessage(Te::xt(text));
    bubble->Show();
  }
  StoryScene::PlaySound(VOICE);
}

// Runs the entry actions of the new state and records it at the end, so currentState is still the
// old one inside the switch. Cases that return early must record the state themselves.
void SlaveOutroSequence::SetState(State newState) {
  StoryScene::Trace("SlaveOutroSequence", StateName(newState), N(newState), StateName(currentState),
                    N(currentState), stateElapsedTics);
  GameStates* game = GameStates::Singleton();
  switch (newState) {
    case S::GuardianIsUnmade1:
      Gameplay(GlobalGameplayEvent::Type::HideHud);
      Gameplay(GlobalGameplayEvent::Type::DisablePause);
      Line(u"tid_slaves_00", &guardianDialogPos);
      if (MusicController* music = MusicController::singleton()) music->Play(u"slave_outro_loop");
      break;
    case S::GuardianIsUnmade2:
      // Stays at the guardian's placement, set by the line before.
      Line(u"tid_slaves_01", nullptr);
      break;
    case S::PanCamera:
      StoryScene::PlaySound(u"slave_outro_chatter");
      break;
    case S::ByTheTorch:
      Line(u"tid_slaves_02", &byTheTorchDialogPos);
      break;
    case S::ProtectionFromTongueIn:
      ShowCustom(SCARED_INDEX, scaredIn.get());
      break;
    case S::ProtectionFromTongueLoop:
      Line(u"tid_slaves_03", &ohNoTongueDialogPos);
      ShowCustom(SCARED_INDEX, scaredLoop.get());
      break;
    case S::ProtectionFromTongueOut:
      ShowCustom(SCARED_INDEX, scaredOut.get());
      break;
    case S::BowerAdvances:
      // Ends the scared animation: an idle member does not leave a custom one by itself.
      if (CrowdMember* scared = crowd[SCARED_INDEX].get()) scared->SetState(MS::Idle);
      ShowCustom(BOWER_INDEX, bowerAdvance.get());
      break;
    case S::BowerBows:
      Line(u"tid_slaves_04", &bowerDialogPos);
      ShowCustom(BOWER_INDEX, bowerBows.get());
      // The shift is added to the member's position for good, so the later sitting up and the walk
      // out are drawn from the moved place too.
      MoveMember(BOWER_INDEX, 7, 1);
      break;
    case S::FirstSlaveAdvances:
      ShowCustom(EXPLAINER_INDEX, explainerAdvance.get());
      break;
    case S::NotAController:
      currentDialogPos = notControllerDialogPos;
      if (NPCDialogBubble* bubble = dialogBubble.get()) {
        bubble->PositionX = 0;
        bubble->PositionY = 0;
        // WithHeroName returns the text to show, whereas Line would pass its argument through
        // Te::xt.
        bubble->SetMessage(StoryScene::WithHeroName(u"tid_slaves_05"));
        bubble->Show();
      }
      StoryScene::PlaySound(VOICE);
      ShowCustom(EXPLAINER_INDEX, explainerRaiseArm.get());
      MoveMember(EXPLAINER_INDEX, 8, 3);
      break;
    case S::BowerSitsUp:
      ShowCustom(BOWER_INDEX, bowerSitsUp.get());
      ShowCustom(EXPLAINER_INDEX, explainerLowerArm.get());
      break;
    case S::GoToAcropolis:
      Line(u"tid_slaves_06", nullptr);
      ShowCustom(EXPLAINER_INDEX, explainerRaiseArm.get());
      break;
    case S::LowersArm:
      ShowCustom(EXPLAINER_INDEX, explainerLowerArm.get());
      break;
    case S::UpUpUp:
      Line(u"tid_slaves_07", nullptr);
      ShowCustom(EXPLAINER_INDEX, explainerUpUp.get());
      break;
    case S::ShowUsTheWayOut:
      if (NPCDialogBubble* bubble = dialogBubble.get()) {
        bubble->PositionX = 0;
        bubble->PositionY = 0;
        bubble->SetMessage(StoryScene::WithHeroName(u"tid_slaves_08"));
        bubble->Show();
      }
      StoryScene::PlaySound(VOICE);
      // Here the explainer cheers alone; ForTheTorch1 restarts the same animation for everybody.
      ShowCustom(EXPLAINER_INDEX, forTheTorchCheer.get());
      break;
    case S::ForTheTorch1:
    case S::ForTheTorch2:
    case S::ForTheTorch3:
      Line(u"tid_slaves_09", &allTogetherDialogPos);
      // The second and third cheers repeat the line but let the animation run on from the first.
      if (newState == S::ForTheTorch1) {
        // One shared animation: the whole crowd cheers in step.
        Restart(forTheTorchCheer.get());
        for (auto& member : crowd) {
          // Set directly, because SetCustomAnimation would restart the shared animation once for
          // each member.
          if (member) member->currentAnm = forTheTorchCheer;
        }
      }
      break;
    case S::Outro:
      if (PlayChoiceDialog* dialog = game ? game->playChoiceDialog.get() : nullptr) {
        dialog->SetupText(Te::xt(u"tid_slaves_17"), Te::xt(u"Continue"), engine::KeyCode::Return);
        if (DialogButton* button = dialog->buttonSingle.get()) {
          outroPressedSub_ =
              button->OnPressed.SubscribeScoped(this, [this](DialogButton* b) { OnOutroDialogPressed(b); });
        }
        dialog->Show();
      } else {
        Utils::LogError(u"SlaveOutroSequence: no choice dialog for the outro; the location completes.");
        // The Outro is recorded before the nested call, so the trace shows it as the state being
        // left. The return matters: the nested call may have taken the scene down, and the lines
        // after the switch would write to it.
        currentState = newState;
        stateElapsedTics = 0;
        SetState(S::FadeToBlack);
        return;
      }
      break;
    case S::FadeToBlack:
      // Recorded ahead of CompleteQuest, as the return skips the end of the method. The count
      // restarts at zero for the fade in ApplyPostEffect.
      currentState = newState;
      stateElapsedTics = 0;
      // The run counts as won, as a level that ends on its own does.
      if (Level* run = ActorRun::TheLevel()) run->levelComplete = true;
      // Completing may take the level, and the scene, down: nothing after reads a member.
      if (game) game->CompleteQuest(true);
      return;
    case S::Done:
      Gameplay(GlobalGameplayEvent::Type::ShowHud);
      RemovePostEffect();
      CleanupCrowd();
      break;
    default:
      break;
  }
  currentState = newState;
  stateElapsedTics = 0;
}

// The states that last until their line closes. UpdateTic ticks the bubble in them and
// HandleDialogDone moves them on. The cheers show lines too but run on a fixed time, so they are
// not listed.
bool SlaveOutroSequence::Talking() const {
  switch (currentState) {
    case S::GuardianIsUnmade1:
    case S::GuardianIsUnmade2:
    case S::ByTheTorch:
    case S::ProtectionFromTongueLoop:
    case S::BowerBows:
    case S::NotAController:
    case S::GoToAcropolis:
    case S::UpUpUp:
    case S::ShowUsTheWayOut:
      return true;
    default:
      return false;
  }
}

void SlaveOutroSequence::UpdateTic() {
  Decoration::UpdateTic();
  // A pause stops the count, the crowd and the bubble together, so the timetables resume where
  // they stood.
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  // Raised before the switch, so the first tic of a state sees t = 1.
  ++stateElapsedTics;
  UpdateCrowd();
  const int t = stateElapsedTics;
  NPCDialogBubble* bubble = dialogBubble.get();
  auto tickBubble = [bubble] {
    if (bubble) bubble->UpdateTic();
  };
  // Ticks the bubble and steps to the next state once t reaches the given tics. With after(30) the
  // step comes on the 30th tic, and the new state counts from zero.
  auto after = [&](int tics) {
    tickBubble();
    if (t >= tics) SetState(static_cast<S>(N(currentState) + 1));
  };
  switch (currentState) {
    case S::Waiting:
    case S::FadeToBlack:
    case S::Done:
      return;
    case S::InitialDelay:
      if (t == 1) StoryScene::PlaySound(u"slave_outro_transition");
      after(10);
      return;
    case S::PanCamera:
      after(30);
      return;
    case S::SlavesEnter:
      for (const Entry& e : CROWD_IN) {
        if (t == e.tic) AddCrowdMember(e.member, e.x, e.y);
      }
      // The last member enters on tic 135, which leaves 15 tics before the next line.
      if (t >= 150) SetState(S::ByTheTorch);
      return;
    case S::ProtectionFromTongueIn:
    case S::ProtectionFromTongueOut:
      after(9);
      return;
    case S::BowerAdvances:
    case S::FirstSlaveAdvances:
      after(30);
      return;
    case S::BowerSitsUp:
      after(15);
      return;
    case S::LowersArm:
      after(6);
      return;
    case S::ForTheTorch1:
    case S::ForTheTorch2:
    case S::ForTheTorch3:
      tickBubble();
      // Hiding on tic 45 gives the frame 15 tics to shrink before the next state begins at 60.
      if (t == 45 && bubble) bubble->Hide();
      if (t >= 60) SetState(static_cast<S>(N(currentState) + 1));
      return;
    case S::HeroExits:
      // HeroExits has no action of its own and passes on at its first tic.
      SetState(S::SlavesExit);
      return;
    case S::SlavesExit:
      if (t == 5) {
        if (MusicController* music = MusicController::singleton()) music->Play(u"slave_outro_climb", 0, 1.5f);
      }
      for (const Exit& e : CROWD_OUT) {
        if (t == e.tic && crowd[e.member]) crowd[e.member]->SetState(MS::Out);
      }
      after(150);
      return;
    case S::TransitionToMountainClimb:
      // WipeLeftMargin holds at 0 past WIPE_TICS, so a wipe shorter than this state just stays
      // complete.
      after(31);
      return;
    case S::MountainClimb:
      if (MultilayerSprite* climb = mountainClimb.get()) {
        for (const Layer& l : CLIMB_LAYERS) {
          // A climb picture with fewer layers than the table names is accepted; the entries beyond
          // its end are passed over.
          if (t != l.tic || l.index >= static_cast<int>(climb->additionalLayers.size())) continue;
          if (AsciiSprite* layer = climb->additionalLayers[l.index].get())
            layer->gameObject().SetActive(true);
        }
      }
      after(CLIMB_TICS);
      return;
    case S::Outro: {
      GameStates* game = GameStates::Singleton();
      // The dialog is ticked from here while the scene waits; the press of its button leads on to
      // FadeToBlack.
      if (PlayChoiceDialog* dialog = game ? game->playChoiceDialog.get() : nullptr) dialog->UpdateTic();
      return;
    }
    default:
      if (Talking()) tickBubble();
      return;
  }
}

void SlaveOutroSequence::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Decoration::Draw(r, offsetX, offsetY);
  const int ox = offsetX + PositionX;
  // Z moves the scene down the screen, while Y, its height, lifts it.
  const int oy = offsetY + PositionZ - PositionY;
  for (const auto& member : crowd) {
    if (member) member->Draw(r, ox, oy);
  }
  NPCDialogBubble* bubble = dialogBubble.get();
  const bool open = bubble && bubble->CurrentState() == DialogNineSlice::State::Idle;
  if ((currentState == S::GuardianIsUnmade1 || currentState == S::GuardianIsUnmade2) && open) {
    dialogExtraMouth.Draw(r, ox + currentDialogPos.x, oy + currentDialogPos.y);
  }
  const AsciiSprite* sprite = mySprite.get();
  if (bubble && N(currentState) >= N(S::GuardianIsUnmade1) && N(currentState) <= N(S::FadeToBlack)) {
    // The bubble and the mouth it points at are both placed from where the scene's sprite was last
    // drawn, or from the scene's own offset when it has no sprite.
    const int ax = sprite ? sprite->lastDrawX() : ox;
    const int ay = sprite ? sprite->lastDrawY() : oy;
    bubble->SetNPCMouthPosition(ax + currentDialogPos.mouthX, ay + currentDialogPos.mouthY);
    bubble->DrawOverLevel(ax + currentDialogPos.x, ay + currentDialogPos.y);
  }
  if (N(currentState) >= N(S::ForTheTorch1) && N(currentState) <= N(S::ForTheTorch3) && open) {
    if (AsciiSprite* tail = forTheTorchMultiTail.get())
      tail->Draw(r, ox + currentDialogPos.x, oy + currentDialogPos.y);
  }
  // An empty lastRenderer means the effect is not registered yet, so this happens once rather than
  // on each frame of the transition. The handle is kept for RemovePostEffect.
  if (currentState == S::TransitionToMountainClimb && !lastRenderer) {
    lastRenderer = engine::Handle<AsciiRenderProcedural>(&r);
    r.AddPostEffect(this);
    postEffectAdded_ = true;
  }
}

void SlaveOutroSequence::DrawClimb(AsciiRenderProcedural& r) {
  MultilayerSprite* climb = mountainClimb.get();
  if (!climb) return;
  // The layers' objects are switched on one by one: only those that are on are drawn.
  const int x = r.width / 2, y = r.height / 2;
  // The qualified call draws the base picture by itself, without going through any override in
  // MultilayerSprite; the loop then adds the layers that are on.
  climb->AsciiSprite::Draw(r, x, y);
  for (size_t k = 0; k < climb->additionalLayers.size(); ++k) {
    AsciiSprite* layer = climb->additionalLayers[k].get();
    if (layer && layer->gameObject().activeInHierarchy()) layer->Draw(r, climb->LayerX(x), climb->LayerY(y));
  }
}

void SlaveOutroSequence::ApplyPostEffect(AsciiRenderProcedural& r) {
  AsciiRenderProcedural::Clip clip = r.clip();
  // The clear and the climb below are drawn under this clip. As the left margin falls from the
  // grid's width to 0, the picture spreads from the right edge to the left.
  if (currentState == S::TransitionToMountainClimb) clip.left = WipeLeftMargin(stateElapsedTics, r.width);
  if (currentState == S::MountainClimb) clip.left = 0;
  r.PushClip(clip, false);
  r.Clear();
  DrawClimb(r);
  if (currentState == S::Outro || currentState == S::FadeToBlack) {
    GameStates* game = GameStates::Singleton();
    if (PlayChoiceDialog* dialog = game ? game->playChoiceDialog.get() : nullptr) {
      dialog->Draw(r, (r.width - OUTRO_DIALOG_WIDTH) / 2, r.height);
    }
    // Drawn after the climb and the dialog, which would otherwise cover the pointer.
    if (AsciiMouse* mouse = AsciiMouse::singleton) mouse->Draw(r, 0, 0);
  }
  if (currentState == S::FadeToBlack) {
    // Frames, not tics: the fade is over six frames after the press.
    ++stateElapsedTics;
    const float f = std::min(static_cast<float>(stateElapsedTics) / FADE_FRAMES, 1.0f);
    const engine::Color target = r.defaultBackgroundColor;
    // Blends each channel by f: at f = 0.5 a value of 0.8 going to 0.2 becomes 0.5. The climb is
    // redrawn on every call, so the blend starts from full colours and does not build on the
    // previous frame's fade.
    auto towards = [f, &target](const engine::Color& c) {
      return engine::Color(c.r + f * (target.r - c.r), c.g + f * (target.g - c.g), c.b + f * (target.b - c.b),
                           c.a + f * (target.a - c.a));
    };
    for (const auto& column : r.GetAllCells()) {
      for (AsciiCellProcedural* cell : column) {
        if (!cell) continue;
        // Glyph and background go to the same colour, so at f = 1 the glyphs can no longer be told
        // from the background.
        cell->SetForeground(towards(cell->GetForeground()));
        cell->SetBackground(towards(cell->GetBackground()));
      }
    }
    const GameStates* game = GameStates::Singleton();
    if (!game || !game->IsPlaying()) {
      // This early way out needs its own PopClip to match the push above. It comes before Done,
      // which removes this effect from the renderer.
      r.PopClip();
      SetState(S::Done);
      return;
    }
  }
  r.PopClip();
}

}  // namespace glyphrun
