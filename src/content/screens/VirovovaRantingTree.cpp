// The ranting tree: its states, lines, faces and hands, the chop, and its end of the run.
#include "content/screens/VirovovaRantingTree.h"

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/SightstoneWeapon.h"
#include "actors/Weapon.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/core/FormatError.h"
#include "game/GameStates.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "render/effects/CameraShake.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"
#include "services/platform/AnalyticsMacros.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = VirovovaRantingTree::State;
using Rules = RantingTreeRules;

int N(S s) {
  return static_cast<int>(s);
}

void Gameplay(GlobalGameplayEvent::Type type) {
  GlobalGameplayEvent::Execute(type, u"");
}

// The hand's own animation, on its object or a child of it.
AsciiAnimation* AnimationOf(AsciiSprite* hand) {
  if (!hand) return nullptr;
  if (auto* anm = hand->GetComponent<AsciiAnimation>()) return anm;
  return hand->gameObject().GetComponentInChildren<AsciiAnimation>();
}

}  // namespace

// The order here ties ReadFields to Awake: both walk this table and use the position as the index
// into spritePaths_. The entries point at the fields themselves, so Awake fills the handles
// through them.
std::array<std::pair<const char*, engine::Handle<AsciiSprite>*>, 10> VirovovaRantingTree::Sprites() {
  return {{{"sleepingFace", &sleepingFace},
           {"angryFace", &angryFace},
           {"aloofFace", &aloofFace},
           {"painFace", &painFace},
           {"surprisedFace", &surprisedFace},
           {"suspiciousFace", &suspiciousFace},
           {"lookRightFace", &lookRightFace},
           {"leftHand", &leftHand},
           {"rightHandHalt", &rightHandHalt},
           {"rightHandWave", &rightHandWave}}};
}

void VirovovaRantingTree::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  // Each field passes its present value as the default, so a template without the key leaves it as
  // it was.
  camShakeAmount = f.Float("camShakeAmount", camShakeAmount);
  camShakeDuration = f.Float("camShakeDuration", camShakeDuration);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  heroHaltOffsetX = f.Int("heroHaltOffsetX", heroHaltOffsetX);
  heroSightstonePassingOffsetX = f.Int("heroSightstonePassingOffsetX", heroSightstonePassingOffsetX);
  dialogBubblePrefab =
      engine::Utf16ToUtf8(f.String("dialogBubblePrefab", engine::Utf8ToUtf16(dialogBubblePrefab)));
  auto sprites = Sprites();
  for (size_t i = 0; i < sprites.size(); ++i) spritePaths_[i] = ReadPathField(f, sprites[i].first);
}

void VirovovaRantingTree::Awake() {
  Decoration::Awake();
  auto sprites = Sprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    // A handle that is already set is kept, and its path is not looked up.
    if (!*sprites[i].second)
      *sprites[i].second = ResolveChild<AsciiSprite>(*this, sprites[i].first, spritePaths_[i]);
  }
  // The event is shared by all characters, so the handler has to pick out the hits on this tree.
  damageSub_ = Character::OnCharacterTookDamage.SubscribeScoped(
      this,
      [this](Character* character, const Damage& damage) { HandleCharacterTookDamage(character, damage); });
  if (dialogBubble) return;
  if (NPCDialogBubble* bubble = StoryScene::MakeBubble(this, dialogBubblePrefab, "VirovovaRantingTree",
                                                       doneSub_, [this] { HandleDialogButtonDone(); })) {
    dialogBubble = engine::Handle<NPCDialogBubble>(bubble);
  }
}

// Waiting takes its face from sleepingFace, so this has to come after Awake has resolved the
// sprites.
void VirovovaRantingTree::Start() {
  Decoration::Start();
  SetState(S::Waiting);
}

void VirovovaRantingTree::OnDestroy() {
  // Both callbacks capture this tree, so they are cut off before the bubble and the tree go away.
  doneSub_.Unsubscribe();
  damageSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Decoration::OnDestroy();
}

bool VirovovaRantingTree::IsSightstoneEquipped() {
  return GetEquippedSightstone() != nullptr;
}

Weapon* VirovovaRantingTree::GetEquippedSightstone() {
  return SightstoneWeapon::GetEquippedSightstone();
}

// The right hand alone counts, and the id must match exactly: another hatchet id is no hatchet to
// the tree.
bool VirovovaRantingTree::IsHatchetEquipped() {
  const Hero* hero = ActorRun::TheHero();
  const Weapon* right = hero ? hero->RightHand() : nullptr;
  return right && right->id == HATCHET_ID;
}

// True once the hero stands at or beyond the column dx away from the tree, and false without a
// hero. For a tree at 100 and dx = -10 that is column 90 onward. The sum is made in 64 bits so
// that it cannot overflow.
bool VirovovaRantingTree::HeroAt(int32_t dx) const {
  const Hero* hero = ActorRun::TheHero();
  return hero && static_cast<int64_t>(hero->PositionX) >= static_cast<int64_t>(PositionX) + dx;
}

// The destination is relative to the tree in both axes, and the hero ends up facing right, even
// when sent back to the left.
void VirovovaRantingTree::WalkHero(int32_t dx, int32_t dz) {
  if (Hero* hero = ActorRun::TheHero()) {
    hero->SetMoveDestination(PositionX + dx, PositionZ + dz, Character::LookDirection::Right);
  }
}

void VirovovaRantingTree::PlayHand(AsciiSprite* hand) {
  if (AsciiAnimation* anm = AnimationOf(hand)) {
    // Stopped and rewound first, so a gesture that has played before starts again from its
    // beginning.
    anm->Stop();
    anm->SetElapsedTime(0);
    anm->Play();
  }
}

void VirovovaRantingTree::SetupDialog(std::u16string_view message) {
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  // The bubble's own position is cleared because Draw works out its place on the grid from the
  // tree's.
  bubble->PositionX = 0;
  bubble->PositionY = 0;
  bubble->SetMessage(Te::xt(std::u16string(message)));
  bubble->Show();
}

void VirovovaRantingTree::Talk(std::u16string_view line, AsciiSprite* face, std::u16string_view sound) {
  SetupDialog(line);
  // A null face keeps the one before it: Intro2 goes on with the angry face that Intro1 set.
  if (face) currentFace = engine::Handle<AsciiSprite>(face);
  StoryScene::PlaySound(sound);
}

void VirovovaRantingTree::SetFace(std::u16string_view name) {
  const std::pair<std::u16string_view, engine::Handle<AsciiSprite>*> faces[] = {
      {u"aloof", &aloofFace},        {u"sleeping", &sleepingFace},   {u"pain", &painFace},
      {u"angry", &angryFace},        {u"lookRight", &lookRightFace}, {u"suspicious", &suspiciousFace},
      {u"surprised", &surprisedFace}};
  for (const auto& [faceName, face] : faces) {
    if (faceName == name) currentFace = *face;
  }
}

// Runs the one-time actions of a state while SetState is still in progress: currentState is the
// state being left. A SetState call from here would be overwritten when the outer one finishes, so
// later steps belong in TicState or the dialog handler.
void VirovovaRantingTree::EnterActions(State newState) {
  switch (newState) {
    case S::IntroApproach:
      AnalyticsMacros::ApproachedGilbert();
      WalkHero(heroApproachOffsetX, 0);
      break;
    case S::IntroSmallPause:
      StoryScene::StopHeroAI();
      // The hero is made idle as well as having the AI stopped, and stands there until
      // IntroApproach2 gives a new destination.
      if (Hero* hero = ActorRun::TheHero()) hero->SetState(Hero::State::Idle);
      break;
    case S::IntroApproach2:
      WalkHero(heroHaltOffsetX, 1);
      break;
    case S::ApproachHatchet:
      // Control goes back to the hero's AI, and TicState then watches whether the hatchet is still
      // held.
      if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
      break;
    case S::ApproachSightstone:
      WalkHero(heroApproachOffsetX, 0);
      break;
    case S::Intro1:
      Talk(u"tid_ranting_00", angryFace.get(), u"ranting_tree_halt");
      // By default the hero has come to 2 columns past the tree's position and is sent back to 10
      // before it.
      WalkHero(heroApproachOffsetX, 1);
      CameraShake::ShakeCamera(camShakeAmount, camShakeDuration);
      StoryScene::PlaySound(u"ranting_tree_talk_halt");
      PlayHand(rightHandHalt.get());
      break;
    case S::Intro2:
      Talk(u"tid_ranting_01", nullptr, u"ranting_tree_talk_very_well");
      break;
    case S::Revisit1:
      Talk(u"tid_ranting_02", angryFace.get(), u"ranting_tree_talk_again");
      break;
    case S::Revisit2:
      Talk(u"tid_ranting_03", aloofFace.get(), u"ranting_tree_talk_extra");
      break;
    case S::Hatchet1:
      Talk(u"tid_ranting_04", painFace.get(), u"ranting_tree_talk_how_dare");
      break;
    case S::Hatchet2:
      Talk(u"tid_ranting_05", sleepingFace.get(), u"ranting_tree_talk_avenge");
      break;
    case S::HatchetCanceled:
      WalkHero(heroApproachOffsetX, 0);
      Talk(u"tid_ranting_06", angryFace.get(), u"ranting_tree_talk_get_out");
      break;
    case S::SightstoneAnimation:
      // The stone is looked up again here, as it may have left the hand since the state was
      // chosen. Without it the state still runs its tics and goes on to Sightstone1.
      if (Weapon* stone = GetEquippedSightstone()) stone->Attack(this, true);
      break;
    case S::Sightstone1:
      Talk(u"tid_ranting_07", surprisedFace.get(), u"ranting_tree_talk_impressive");
      break;
    case S::Sightstone2:
      // Set on the second line, not the first: TicState reads it at the next approach, so a scene
      // left during Sightstone1 does not count as having seen the stone.
      ProgressFlags::SetFlag(SAW_SIGHTSTONE_FLAG, true);
      Talk(u"tid_ranting_08", aloofFace.get(), u"ranting_tree_talk_very_well");
      PlayHand(rightHandWave.get());
      break;
    case S::SightstonePassing1:
      WalkHero(heroSightstonePassingOffsetX, 1);
      // Tried on every passage: the workstation's rows may have opened some other way since.
      if (Inventory::HasItemById(u"dirty_sword") && ProgressFlags::GetFlag(u"got_metal_2_from_boulder")) {
        if (QuestController* quests = QuestController::singleton()) {
          quests->MakeAvailable(u"upgrade_workstation_2");
          quests->MakeAvailable(u"utility_belt");
        }
      }
      AchievementController::singleton().ReportPassingRantingTreeWithoutUnmaking();
      break;
    case S::SightstonePassing2:
      if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
      break;
    default:
      break;
  }
}

// Changes state in a fixed order: the pause rule, which needs both the old and the new state, then
// the entry actions, the trace, and last the fields. There is no check for an equal state, so
// entering the current one again repeats its actions and restarts its count.
void VirovovaRantingTree::SetState(State newState) {
  switch (Rules::OnEnter(newState, currentState, IsSightstoneEquipped())) {
    case Rules::PauseRule::Disable:
      Gameplay(GlobalGameplayEvent::Type::DisablePause);
      break;
    case Rules::PauseRule::EnableIfVisited:
      if (ProgressFlags::GetFlag(VISITED_FLAG)) Gameplay(GlobalGameplayEvent::Type::EnablePause);
      break;
    case Rules::PauseRule::Untouched:
      break;
  }
  if (newState == S::Waiting) {
    currentFace = sleepingFace;
  } else {
    EnterActions(newState);
  }
  // Traced before the fields change, so the log has the state being left and the tics spent in it.
  StoryScene::Trace("VirovovaRantingTree", EnumToName(newState), N(newState), EnumToName(currentState),
                    N(currentState), stateElapsedTics);
  previousState = currentState;
  currentState = newState;
  stateElapsedTics = 0;
}

void VirovovaRantingTree::UpdateTic() {
  Decoration::UpdateTic();
  // The base tic runs even when paused or scripted, but the tree's own count stands still. In
  // Scripted the tree leaves the next move to SetState calls from elsewhere, such as a script's.
  if (ActorRun::State() == GameStateId::PlayPaused || currentState == S::Scripted) return;
  ++stateElapsedTics;
  TicState();
  // TicState may have just changed the state, so these tests see the new one. A change also zeroes
  // the count, so Exiting waits its full time from entry.
  if (Rules::Talking(currentState)) {
    if (NPCDialogBubble* bubble = dialogBubble.get()) bubble->UpdateTic();
  } else if (currentState == S::Exiting && stateElapsedTics >= Rules::EXIT_WAIT_TICS) {
    switch (Rules::InExiting(IsHatchetEquipped(), IsSightstoneEquipped(),
                             ProgressFlags::GetFlag(u"show_items"))) {
      case Rules::ExitAction::ApproachHatchet:
        SetState(S::ApproachHatchet);
        break;
      case Rules::ExitAction::ApproachSightstone:
        SetState(S::ApproachSightstone);
        break;
      case Rules::ExitAction::Pause:
        // The state stays Exiting, so once the game resumes the next tic looks at the hero's hands
        // again and can pick one of the approaches.
        if (GameStates* game = GameStates::Singleton()) game->Pause();
        break;
      case Rules::ExitAction::EndRun:
        Gameplay(GlobalGameplayEvent::Type::EndQuest);
        break;
    }
  }
}

void VirovovaRantingTree::TicState() {
  switch (currentState) {
    case S::Waiting:
      // The scene wakes a little before the approach column, so the hero is already being walked
      // when the choice is made.
      if (!HeroAt(heroApproachOffsetX - Rules::TRIGGER_LEAD)) return;
      SetState(S::IntroApproach);
      // A hero who is already at the approach column gets the choice in this same tic. Otherwise
      // the next test returns and IntroApproach waits.
      [[fallthrough]];
    case S::IntroApproach: {
      // What the hero holds is read on arrival and not at the trigger, so a change of weapon on
      // the way still counts.
      if (!HeroAt(heroApproachOffsetX)) return;
      Rules::Hands hands;
      hands.sawSightstone = ProgressFlags::GetFlag(SAW_SIGHTSTONE_FLAG);
      hands.sightstone = IsSightstoneEquipped();
      hands.hatchet = IsHatchetEquipped();
      hands.visited = ProgressFlags::GetFlag(VISITED_FLAG);
      const S next = Rules::AtApproach(hands);
      SetState(next);
      if (next == S::SightstonePassing1) {
        PlayHand(rightHandWave.get());
        // Comes after SetState because the entry actions of SightstonePassing1 set no face. The
        // flag stays on past that state, so Draw keeps showing the waving hand in
        // SightstonePassing2. A passage entered by a script's SetState gets neither the look nor
        // this face.
        suspiciousLook = true;
        currentFace = suspiciousFace;
      }
      return;
    }
    case S::IntroSmallPause:
      if (stateElapsedTics >= Rules::SMALL_PAUSE_TICS) SetState(S::IntroApproach2);
      return;
    case S::IntroApproach2:
      if (HeroAt(heroHaltOffsetX)) SetState(S::Intro1);
      return;
    case S::ApproachSightstone:
      // Tested on arrival: a stone put away during the walk leads to Revisit2 instead of the
      // animation.
      if (HeroAt(heroApproachOffsetX))
        SetState(IsSightstoneEquipped() ? S::SightstoneAnimation : S::Revisit2);
      return;
    case S::ApproachHatchet:
      // While the hatchet stays in hand nothing happens here; the way forward is a hit, through
      // HandleCharacterTookDamage.
      if (!IsHatchetEquipped()) SetState(S::Revisit2);
      return;
    case S::Hatchet1:
    case S::Hatchet2:
      // Checked on each tic, so putting the hatchet away cuts the line short without waiting for
      // the button.
      if (!IsHatchetEquipped()) SetState(S::HatchetCanceled);
      return;
    case S::SightstoneAnimation:
      if (stateElapsedTics >= Rules::SIGHTSTONE_ANIMATION_TICS) SetState(S::Sightstone1);
      return;
    case S::SightstonePassing1:
      if (HeroAt(heroSightstonePassingOffsetX)) SetState(S::SightstonePassing2);
      return;
    default:
      return;
  }
}

void VirovovaRantingTree::HandleDialogButtonDone() {
  // The rules give no next state where the button has no meaning, and then the tree stays as it
  // is.
  if (const auto next = Rules::AfterLine(currentState)) SetState(*next);
}

void VirovovaRantingTree::HandleCharacterTookDamage(Character* character, const Damage& /*damage*/) {
  if (character != this) return;
  // The rules weigh the current state and the hitpoints against the maximum, so the same hit can
  // move the scene in one state and do nothing in another.
  if (const auto next = Rules::AfterHit(currentState, Hitpoints(), MaxHitpoints)) SetState(*next);
}

void VirovovaRantingTree::Die(DeathReason reason, const Damage* damage) {
  Decoration::Die(reason, damage);
  // Other reasons get the base's death alone. After a kill by damage the hero is held briefly, and
  // pausing, which SetState may have disabled during the scene, is allowed again.
  if (reason != DeathReason::DamageTaken) return;
  if (Hero* hero = ActorRun::TheHero()) hero->PauseAI(0.7f);
  Gameplay(GlobalGameplayEvent::Type::EnablePause);
}

void VirovovaRantingTree::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // The base goes first because the code below uses the draw position and tint it leaves behind.
  Decoration::Draw(r, offsetX, offsetY);
  if (Rules::Talking(currentState)) {
    if (NPCDialogBubble* bubble = dialogBubble.get()) {
      bubble->SetNPCMouthPosition(lastDrawX, lastDrawY - 6);
      // Above the tree, 9 columns left of the grid's centre.
      bubble->DrawOverLevel(((r.width - bubble->Width) >> 1) - 9, lastDrawY - bubble->Height - 4);
    }
  }
  const int x = offsetX + PositionX;
  // PositionZ moves the sprites down the grid and PositionY lifts them up.
  const int y = offsetY + PositionZ - PositionY;
  // The tree's damage tint, as the base drawing worked it out this frame.
  const float tint = lastDamageColorMultiply;
  auto draw = [&](AsciiSprite* sprite) {
    if (sprite) sprite->Draw(r, x, y, tint);
  };
  draw(currentFace.get());
  if (currentState == S::Revisit2) draw(leftHand.get());
  // The halting hand wins over the waving one, so the two are not drawn together even when
  // suspiciousLook is on. Hands come after the face and so lie over it where they meet.
  if (currentState == S::Intro1) {
    draw(rightHandHalt.get());
  } else if (currentState == S::Sightstone2 || suspiciousLook) {
    draw(rightHandWave.get());
  }
}

Runeweave::Value VirovovaRantingTree::SetFaceScript(Runeweave::ValueList& args,
                                                    Runeweave::InvocationContext&) {
  // A missing argument or one that is not a string is ignored without an error, unlike in
  // SetStateScript.
  if (!args.empty() && args[0].IsString()) SetFace(args[0].AsString());
  return Runeweave::Value();
}

Runeweave::Value VirovovaRantingTree::SetStateScript(Runeweave::ValueList& args,
                                                     Runeweave::InvocationContext&) {
  // A missing or non-string argument becomes an empty name and goes through the same search.
  const std::u16string name = !args.empty() && args[0].IsString() ? args[0].AsString() : u"";
  // Exact names only, and the enumeration parser's own error for any other.
  for (const auto& [member, memberName] : EnumNames<State>::entries) {
    if (memberName == name) {
      SetState(member);
      return Runeweave::Value();
    }
  }
  // The name comes from a script and may be of any length, so at most its first 64 units go into
  // the message.
  throw FormatError("Requested value '" + engine::Utf16ToUtf8(name.substr(0, 64)) + "' was not found.");
}

void VirovovaRantingTree::CollectRuneweaveMembers(RuneweaveMembers& m) {
  // The base's members are added first, then the two names by which scripts can steer the tree.
  Decoration::CollectRuneweaveMembers(m);
  m.AddFunction(u"SetFace", this, &VirovovaRantingTree::SetFaceScript);
  m.AddFunction(u"SetState", this, &VirovovaRantingTree::SetStateScript);
}

}  // namespace glyphrun
