// The epilogue: the stones given back, the Moondial dropped, the credits waited out, the big head.
#include "content/screens/DysangelosEpilogue.h"

#include <iterator>

#include "actors/ActorRun.h"
#include "actors/BigHead.h"
#include "actors/CharacterTravelComponent.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/FinalBossSteps.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/HeroSettings.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = DysangelosEpilogue::State;

// Plays the scene after the final victory as one straight line of states, each leading to the one
// listed after it. UpdateTic ends the timed states by their tic counts and two others by a
// condition: the hero's approach and the return from the credits. Talking states end when the
// bubble reports its line read, through HandleDialogButtonDone. SetState does the entry work of
// each step, and some steps undo an earlier one, such as the hero's weapons and the mouse.
// Completed ends the quest, after which the object does nothing more.
constexpr const char* SPEAKER = "DysangelosEpilogue";
constexpr int BUBBLE_X = 20, BUBBLE_Y = 8;
constexpr float FLASH_FADE_PER_SECOND = 1;
constexpr std::u16string_view TALK_SFX = u"epilogue_talk";

int N(S s) {
  return static_cast<int>(s);
}

// Indexed by state number. The order is also the order of the story, since HandleDialogButtonDone
// moves on by adding 1, so a new state has to be placed where it should play, here and in the
// enum.
constexpr std::u16string_view STATE_NAMES[] = {
    u"Waiting",          u"WhiteFadeBack",     u"FallingToGround",
    u"ExperienceDialog", u"TalkDenial",        u"TalkAnger",
    u"ShowingMoondial",  u"TalkBargain",       u"DroppingMoondial",
    u"Devolving",        u"TalkDepression",    u"TalkAcceptance",
    u"TalkVisitMe",      u"WaitingForCredits", u"TalkExpectingYouToEvolve",
    u"HeroEvolves",      u"TalkReally",        u"TalkWow",
    u"TalkNoFlying",     u"TalkDisturbance",   u"Completed",
};

// Matched by index with animationPaths_ and with the slots in Awake; all three must keep the same
// order.
constexpr const char* ANIMATION_FIELDS[] = {
    "returningStonesAnm", "fallingToGroundAnm", "showsMoondialAnm", "dropsMoondialAnm",
    "devolvingAnm",       "devolvedIdleAnm",    "bigHeadVfxAnm",
};

// His lines. The English is the key a translation finds them by.
constexpr std::u16string_view DENIAL = u"It's not possible!";
constexpr std::u16string_view ANGER =
    u"I woke you. I gave you the Sight Stone. And this is how you thank me? Curse you!";
constexpr std::u16string_view BARGAIN =
    u"Wait! Spare me. The Moondial is still bound to me. Let me live, and I give it to you freely.";
constexpr std::u16string_view DEPRESSION = u"What am I now? A pebble on a plateau. Why do I exist at all?";
// The one line with a placeholder, and so the one for which Talk is called with withName set.
constexpr std::u16string_view ACCEPTANCE =
    u"Take it, {0}. Do great things with the stones, the things I never could.";
constexpr std::u16string_view VISIT_ME =
    u"Perhaps you could visit me from time to time. For a challenge. I would like to feel my greater "
    u"form again.";
constexpr std::u16string_view EXPECTING =
    u"Well? All ten Soul Stones at last... I was expecting you to evolve.";
constexpr std::u16string_view REALLY = u"Is that really your ultimate form?";
constexpr std::u16string_view WOW = u"Wow... Ok.";
constexpr std::u16string_view NO_FLYING =
    u"You can't get to Vodevorur without flying. And be warned: what waits up there will not be glad to "
    u"see you.";
constexpr std::u16string_view DISTURBANCE =
    u"Gathering the stones has caused quite a disturbance in the order of things. Others will have felt "
    u"it too.";

}  // namespace

DysangelosEpilogue::DysangelosEpilogue() {
  // The bubble's tail meets his mouth on the fallen picture.
  mouthOffsetX = 5;
  mouthOffsetY = 15;
}

// A number outside the table gives "?".
std::u16string_view DysangelosEpilogue::StateName(State s) {
  const int n = N(s);
  return n >= 0 && n < static_cast<int>(std::size(STATE_NAMES)) ? STATE_NAMES[n] : u"?";
}

// Current member values serve as fallbacks, so a field missing from the template keeps its
// default. Animations are kept as paths until Awake resolves them.
void DysangelosEpilogue::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  heroApproachOffsetX = f.Int("heroApproachOffsetX", heroApproachOffsetX);
  heroAfterPickupOffsetX = f.Int("heroAfterPickupOffsetX", heroAfterPickupOffsetX);
  dialogBubblePrefab = ReadPathField(f, "dialogBubblePrefab", dialogBubblePrefab);
  moondialDropPath = ReadPathField(f, "moondialDropPath", moondialDropPath);
  dropOffsetX = f.Int("dropOffsetX", dropOffsetX);
  dropTravelTics = f.Int("dropTravelTics", dropTravelTics);
  dropTravelX = f.Float("dropTravelX", dropTravelX);
  for (size_t i = 0; i < std::size(ANIMATION_FIELDS); ++i)
    animationPaths_[i] = ReadPathField(f, ANIMATION_FIELDS[i]);
}

void DysangelosEpilogue::Awake() {
  Decoration::Awake();
  engine::Handle<AsciiAnimation>* slots[] = {
      &returningStonesAnm, &fallingToGroundAnm, &showsMoondialAnm, &dropsMoondialAnm,
      &devolvingAnm,       &devolvedIdleAnm,    &bigHeadVfxAnm,
  };
  for (size_t i = 0; i < std::size(slots); ++i) {
    // A handle that was already set wins over the path from the template.
    if (!*slots[i]) *slots[i] = ResolveChild<AsciiAnimation>(*this, ANIMATION_FIELDS[i], animationPaths_[i]);
  }
  if (!dialogBubble) {
    // The callback captures this; doneSub_ holds the subscription until OnDestroy drops it.
    dialogBubble = engine::Handle<NPCDialogBubble>(StoryScene::MakeBubble(
        this, dialogBubblePrefab, SPEAKER, doneSub_, [this] { HandleDialogButtonDone(); }));
  }
  // The drop is ready before he lets it fall.
  if (!moondialDropPath.empty()) Utils::PreloadAsyncPrefab(moondialDropPath);
}

void DysangelosEpilogue::Init() {
  Decoration::Init();
  // Entering Waiting also takes the hold on the level's completion, so this is more than a reset.
  SetState(S::Waiting);
}

// The flash and the bubble's callback both point back here and are released before the base's
// teardown. The bubble is a separate object and would otherwise stay behind.
void DysangelosEpilogue::OnDestroy() {
  flash_.Stop(*this);
  doneSub_.Unsubscribe();
  if (NPCDialogBubble* bubble = dialogBubble.get()) engine::World::Get().Destroy(&bubble->gameObject());
  Decoration::OnDestroy();
}

// Decides whether the bubble is ticked, whether it is drawn and whether a closed bubble moves the
// scene on. A new talking state must be listed here, or the scene stops at it.
bool DysangelosEpilogue::InTalkState() const {
  switch (currentState) {
    case S::TalkDenial:
    case S::TalkAnger:
    case S::TalkBargain:
    case S::TalkDepression:
    case S::TalkAcceptance:
    case S::TalkVisitMe:
    case S::TalkExpectingYouToEvolve:
    case S::TalkReally:
    case S::TalkWow:
    case S::TalkNoFlying:
    case S::TalkDisturbance:
      return true;
    default:
      return false;
  }
}

// Puts up the animation's sprite and rewinds it to the first frame, so a picture starts from its
// beginning. A missing animation leaves the previous picture in place, and the scene goes on by
// its tic counts.
void DysangelosEpilogue::Show(AsciiAnimation* anm) {
  if (!anm) return;
  if (anm->Sprite) mySprite = anm->Sprite;
  anm->Stop();
  anm->SetElapsedTime(0);
  anm->Play();
}

// All lines share the one bubble, which is filled anew for each; the sound plays even when there
// is no bubble.
void DysangelosEpilogue::Talk(std::u16string_view message, bool withName) {
  FinalBossSteps::SetupDialog(dialogBubble.get(), BUBBLE_X, BUBBLE_Y, message, withName, SPEAKER);
  StoryScene::PlaySound(TALK_SFX);
}

// The timed states are handled first and the bubble after them, using the state as it then stands.
// When the last tic of ExperienceDialog enters TalkDenial, the bubble therefore gets its first tic
// at once.
void DysangelosEpilogue::UpdateTic() {
  Decoration::UpdateTic();
  if (completing_) return;
  ++elapsedStateTics;
  switch (currentState) {
    case S::Waiting: {
      const Hero* hero = ActorRun::TheHero();
      // The scene starts five columns before the spot the hero will be walked to: at PositionX 100
      // with an offset of -20 the mark is 75. The sum is made in 64 bits so that extreme positions
      // cannot overflow.
      const int64_t mark = static_cast<int64_t>(PositionX) + heroApproachOffsetX - 5;
      if (hero && hero->PositionX >= mark) SetState(S::WhiteFadeBack);
      break;
    }
    case S::WhiteFadeBack:
      if (elapsedStateTics >= FADE_BACK_TICS) SetState(S::FallingToGround);
      break;
    case S::FallingToGround:
      if (elapsedStateTics >= FALLING_TICS) SetState(S::ExperienceDialog);
      break;
    case S::ExperienceDialog:
      if (elapsedStateTics >= EXPERIENCE_TICS) SetState(S::TalkDenial);
      break;
    case S::ShowingMoondial:
      if (elapsedStateTics >= SHOWING_MOONDIAL_TICS) SetState(S::TalkBargain);
      break;
    case S::DroppingMoondial:
      // An exact match lets the drop fall once, while the state goes on until DROPPING_TICS has
      // passed.
      if (elapsedStateTics == DROP_TIC) DropMoondial();
      if (elapsedStateTics > DROPPING_TICS) SetState(S::Devolving);
      break;
    case S::Devolving:
      if (elapsedStateTics >= DEVOLVING_TICS) SetState(S::TalkDepression);
      break;
    case S::WaitingForCredits: {
      // The pick-up's screens have run when play comes back from the credits or the stone's
      // own way back.
      const GameStates* game = GameStates::Singleton();
      // This wait has no time limit; it ends only when one of these two screens was the previous
      // one.
      if (game && (game->previousState == GameStates::State::EpilogueCredits ||
                   game->previousState == GameStates::State::SoulstonePlayTransition)) {
        SetState(S::TalkExpectingYouToEvolve);
      }
      break;
    }
    case S::HeroEvolves:
      // Also an exact match: the head changes once, in the middle of the effect, and the state
      // runs on to its end.
      if (elapsedStateTics == BIG_HEAD_TIC) EnableBigHead();
      if (elapsedStateTics > EVOLVING_TICS) SetState(S::TalkReally);
      break;
    default:
      break;
  }
  if (completing_ || !InTalkState()) return;
  if (NPCDialogBubble* bubble = dialogBubble.get()) {
    bubble->UpdateTic();
  } else {
    // Without a bubble (logged when it was made) each line counts as read at its first tic.
    HandleDialogButtonDone();
  }
}

// Relies on each talking state being followed by its successor in number: TalkVisitMe (12) leads
// to WaitingForCredits (13), and TalkDisturbance (19) to Completed (20). The guard keeps a bubble
// closing at another time from skipping a timed state.
void DysangelosEpilogue::HandleDialogButtonDone() {
  if (!InTalkState()) return;
  SetState(static_cast<S>(N(currentState) + 1));
}

void DysangelosEpilogue::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  Decoration::Draw(r, offsetX, offsetY);
  // The effect belongs to the hero, so it is drawn at his last place on the grid and over this
  // figure.
  if (currentState == S::HeroEvolves) {
    const AsciiAnimation* vfx = bigHeadVfxAnm.get();
    const Hero* hero = ActorRun::TheHero();
    if (AsciiSprite* sprite = vfx ? vfx->Sprite.get() : nullptr; sprite && hero)
      sprite->Draw(r, hero->lastDrawX, hero->lastDrawY);
  }
  if (!InTalkState()) return;
  NPCDialogBubble* bubble = dialogBubble.get();
  if (!bubble) return;
  int mouthX = lastDrawX, mouthY = lastDrawY;
  // The mouth is measured from the fallen picture even when a later one is showing, which is what
  // the offsets in the constructor are set for. Without that sprite his own last place is used.
  if (const AsciiSprite* fallen = fallingToGroundAnm ? fallingToGroundAnm->Sprite.get() : nullptr) {
    mouthX = fallen->lastDrawX();
    mouthY = fallen->lastDrawY();
  }
  // Before he shrinks his mouth sits a column further right.
  mouthX += mouthOffsetX + (N(currentState) < N(S::TalkDepression) ? 1 : 0);
  mouthY += mouthOffsetY;
  // Above him by the bubble's whole height and 13 rows more.
  const int half = bubble->Height / 2;
  // Height minus its half, rounded down, is the larger half: a bubble of height 9 has a half of 4,
  // so the row passed on lies 5 above him.
  FinalBossSteps::DrawBubble(*bubble, r, mouthX, mouthY, lastDrawY - (bubble->Height - half), 13);
}

void DysangelosEpilogue::ApplyPostEffect(AsciiRenderProcedural& r) {
  flash_.flashSpeed = FLASH_FADE_PER_SECOND;
  flash_.Apply(r, *this);
}

// Makes the pick-up from its template, places it beside him, sets it drifting and gives it to the
// level. It needs both a level and a template whose object is a Character.
void DysangelosEpilogue::DropMoondial() {
  Level* run = ActorRun::TheLevel();
  engine::GameObject* object =
      moondialDropPath.empty() ? nullptr : engine::Templates::Instantiate(moondialDropPath);
  Character* drop = object ? object->GetComponent<Character>() : nullptr;
  if (!drop || !run) {
    // The object may have been made although it has no Character or there is no level to take it,
    // so it is destroyed rather than left in the world.
    if (object) engine::World::Get().Destroy(object);
    Utils::LogError(std::string(SPEAKER) + ": the Moondial's drop \"" + moondialDropPath +
                    "\" makes no actor; nothing falls.");
    return;
  }
  drop->PositionX = RunMath::Add(PositionX, dropOffsetX);
  drop->PositionY = PositionY;
  drop->PositionZ = PositionZ;
  if (AsciiAnimation* animation = object->GetComponent<AsciiAnimation>()) {
    animation->Stop();
    animation->Play();
  }
  // The drop is a pick-up, not scenery: the plain drift moves any actor.
  auto* travel = object->AddComponent<CharacterTravelComponent>();
  travel->durationTics = dropTravelTics;
  travel->velocityX = dropTravelX;
  // Added last, when place, animation and drift are all set, so the level receives a finished
  // actor.
  run->AddCharacter(drop);
}

// The weapons are remembered before the hands are emptied, as afterwards the hands could no longer
// tell. Only handles are kept; ReequipHero must follow, or the hero stays unarmed.
void DysangelosEpilogue::UnequipHero() {
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  rememberWeaponLeft = engine::Handle<Weapon>(hero->LeftHand());
  rememberWeaponRight = engine::Handle<Weapon>(hero->RightHand());
  hero->SetLeftHand(nullptr);
  hero->SetRightHand(nullptr);
}

void DysangelosEpilogue::ReequipHero() {
  Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // A hand that was empty, or whose weapon is gone by now, is left as it is. Clearing both handles
  // at the end makes a second call do nothing.
  if (Weapon* left = rememberWeaponLeft.get()) hero->SetLeftHand(left);
  if (Weapon* right = rememberWeaponRight.get()) hero->SetRightHand(right);
  rememberWeaponLeft = {};
  rememberWeaponRight = {};
}

void DysangelosEpilogue::EnableBigHead() {
  // An existing head is reset before the setting goes on. The setting is global and is switched on
  // even when there is no hero, so it outlasts this scene.
  if (Hero* hero = ActorRun::TheHero(); hero && hero->bigHead) hero->bigHead->ResetBigHead();
  HeroSettings::bigHeadEnabled = true;
}

// The entry work runs while currentState still holds the old state; the new one is stored at the
// end. All transitions pass through here, so the paired steps below depend on the states being
// taken in order.
void DysangelosEpilogue::SetState(State newState) {
  switch (newState) {
    // The hold is a counter that is added to, not a flag, so holds taken by others remain in force
    // beside his.
    case S::Waiting:
      // His own hold on the level; only his completion ends the run.
      if (Level* run = ActorRun::TheLevel())
        run->preventLevelComplete = RunMath::Add(run->preventLevelComplete, 1);
      break;
    case S::WhiteFadeBack:
      // Strength and colours are set before Start, so the flash begins at full white.
      flash_.flashPercent = 1;
      flash_.flashColour = ColorConstants::offWhite;
      // The flash of the stones' return stays white whatever the player's setting.
      flash_.settingOffColour = ColorConstants::offWhite;
      flash_.Start(*this);
      FinalBossSteps::WalkHeroIn(*this, heroApproachOffsetX);
      Show(returningStonesAnm.get());
      FinalBossSteps::HideHud();
      break;
    case S::FallingToGround:
      Show(fallingToGroundAnm.get());
      break;
    case S::ExperienceDialog:
      FinalBossSteps::GrantExperience();
      break;
    case S::TalkDenial:
      Talk(DENIAL);
      FinalBossSteps::PlayMusic(u"rocky_plateau_epilogue");
      break;
    case S::TalkAnger:
      Talk(ANGER);
      break;
    case S::ShowingMoondial:
      Show(showsMoondialAnm.get());
      break;
    case S::TalkBargain:
      Talk(BARGAIN);
      break;
    case S::DroppingMoondial:
      Show(dropsMoondialAnm.get());
      break;
    case S::Devolving:
      Show(devolvingAnm.get());
      StoryScene::PlaySound(u"epilogue_devolving");
      break;
    case S::TalkDepression:
      Show(devolvedIdleAnm.get());
      Talk(DEPRESSION);
      break;
    case S::TalkAcceptance:
      Talk(ACCEPTANCE, true);
      break;
    case S::TalkVisitMe:
      Talk(VISIT_ME);
      break;
    case S::WaitingForCredits:
      // The hero gets his own behaviour back here, since the Moondial lies on the ground and he
      // has to go and pick it up.
      if (Hero* hero = ActorRun::TheHero()) hero->RestoreAI();
      break;
    case S::TalkExpectingYouToEvolve:
      if (Hero* hero = ActorRun::TheHero()) {
        // Brings him back from wherever the pick-up left him to a fixed place beside the speaker,
        // facing right, before the talk goes on.
        hero->SetMoveDestination(RunMath::Add(PositionX, heroAfterPickupOffsetX), PositionZ,
                                 Character::LookDirection::Right);
      }
      Talk(EXPECTING);
      break;
    case S::HeroEvolves:
      // His hands stay empty while the effect plays over him; TalkReally gives the weapons back.
      // The mouse hidden below is likewise shown again there.
      UnequipHero();
      if (AsciiAnimation* vfx = bigHeadVfxAnm.get()) {
        vfx->Stop();
        vfx->SetElapsedTime(0);
        vfx->Play();
      }
      StoryScene::PlaySound(u"epilogue_player_evolves");
      if (GameStates* game = GameStates::Singleton()) game->HideMouse();
      break;
    case S::TalkReally:
      // Undoes HeroEvolves: weapons first, then the mouse, before the next line is spoken.
      ReequipHero();
      if (GameStates* game = GameStates::Singleton()) game->ShowMouse();
      Talk(REALLY);
      break;
    case S::TalkWow:
      Talk(WOW);
      break;
    case S::TalkNoFlying:
      Talk(NO_FLYING);
      break;
    case S::TalkDisturbance:
      Talk(DISTURBANCE);
      break;
    case S::Completed:
      StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(currentState), N(currentState),
                        elapsedStateTics);
      currentState = newState;
      elapsedStateTics = 0;
      // Set before the quest is completed, so that if this object is still ticked afterwards,
      // UpdateTic returns without counting or talking.
      completing_ = true;
      // Completing may take the stage down with the level: nothing of it is touched after.
      FinalBossSteps::CompleteQuest();
      return;
  }
  // Logged before the two assignments, as it reports the state being left and how many tics it
  // lasted.
  StoryScene::Trace(SPEAKER, StateName(newState), N(newState), StateName(currentState), N(currentState),
                    elapsedStateTics);
  currentState = newState;
  elapsedStateTics = 0;
}

}  // namespace glyphrun
