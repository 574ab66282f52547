// The river crossing's states, their animations and sounds, the tentacle count and the gate's
// choice.
#include "content/screens/CrossVirovovaLogic.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/DateWrapper.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/RunMath.h"
#include "game/quests/QuestController.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AnalyticsMacros.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = CrossVirovovaLogic::State;
using L = CrossVirovovaLogic;

// Plays the river crossing as a chain of states driven by UpdateTic. Start makes the animations
// and enters the delay; after that a state ends when its animation stops playing, and SetState
// switches the active objects, replays the next animation and sets the tic count back to 0. The
// sound cues and the tentacle's moves hang on that count. The last state opens a choice, and its
// two handlers unlock the gate quest and then start it or leave.
constexpr const char* SCENE = "CrossVirovovaLogic";
// Both rowing states sound a stroke when the state's tic modulo 30 is 20, so at tics 20, 50, 80
// and so on, counted afresh in Part2.
constexpr int32_t ROW_PERIOD = 30, ROW_OFFSET = 20;

// The numbers carry meaning: the range tests and the step to the next state need State's values to
// stay in playing order without gaps.
int N(S s) {
  return static_cast<int>(s);
}

// The animation each state plays; none for the delay.
L::Anim StateAnimation(S s) {
  switch (s) {
    case S::Part1_Walk:
      return L::anim1_walk;
    case S::Part1_Throw:
      return L::anim1_throw;
    case S::Part1_ClimbIn:
      return L::anim1_climbIn;
    case S::Part1_Rowing:
      return L::anim1_rowing;
    case S::Part2:
      return L::anim2_rowing;
    case S::Part3_Arriving:
      return L::anim3_arrive;
    case S::Part3_BumpShore:
      return L::anim3_bumpShore;
    case S::Part3_ClimbOut:
      return L::anim3_climbOut;
    case S::Part3_ApproachGate:
    // Dialog keeps the approach as its current animation, so Draw goes on drawing it while the
    // choice is open.
    case S::Dialog:
      return L::anim3_approachGate;
    default:
      return L::ANIM_COUNT;
  }
}

void Sfx(std::u16string_view id) {
  StoryScene::PlaySound(id);
}

}  // namespace

void CrossVirovovaLogic::ResetTentacleCount() {
  engine::PreferenceStore::Instance().DeleteKey(TENTACLE_COUNT_KEY);
}

int32_t CrossVirovovaLogic::TentacleCount() {
  return engine::PreferenceStore::Instance().GetInt(TENTACLE_COUNT_KEY, 0);
}

std::u16string_view CrossVirovovaLogic::StateName(State s) {
  constexpr std::u16string_view names[] = {u"None",           u"Part1_Delay",        u"Part1_Walk",
                                           u"Part1_Throw",    u"Part1_ClimbIn",      u"Part1_Rowing",
                                           u"Part2",          u"Part3_Arriving",     u"Part3_BumpShore",
                                           u"Part3_ClimbOut", u"Part3_ApproachGate", u"Dialog"};
  // The names stand in the order of State's values 0 to 11. A value outside gives "?" instead of
  // reading past the table.
  return N(s) >= 0 && N(s) < 12 ? names[N(s)] : u"?";
}

void CrossVirovovaLogic::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  // One index serves Anim, PREFAB_FIELDS, prefabs and anims, so a new animation must take the same
  // place in the enum and in the field list.
  for (int i = 0; i < ANIM_COUNT; ++i) prefabs[i] = ReadPathField(f, PREFAB_FIELDS[i], prefabs[i]);
  skipPath_ = ReadPathField(f, "skipButton");
}

void CrossVirovovaLogic::Start() {
  Decoration::Start();
  if (!skipButton) skipButton = ResolveChild<DialogButton>(*this, "skipButton", skipPath_);
  for (int i = 0; i < ANIM_COUNT; ++i) {
    // The tentacle is left for SetState, which makes it just for the crossings that show it. A
    // handle that is already set is kept.
    if (i == anim2_tentacle || anims[i]) continue;
    anims[i] = StoryScene::MakeWith<AsciiAnimation>(SCENE, prefabs[i], PREFAB_FIELDS[i]);
    if (AsciiAnimation* anm = anims[i].get(); anm && anm->Sprite) anm->Sprite->Load();
  }
  // SetState takes its animation from anims, so this must follow the loop that fills it.
  SetState(S::Part1_Delay);
  const QuestController* quests = QuestController::singleton();
  // The skip button is for players who have already played the gate quest. For the others the
  // pointer is hidden until the Dialog state shows it again.
  if (quests && quests->HasPlayed(GATE_QUEST)) {
    SetupSkipButton(this);
  } else {
    ActorRun::ShowMouse(false);
  }
}

void CrossVirovovaLogic::OnDestroy() {
  // The choice's callbacks hold this object's pointer, so they must be dropped before it goes.
  choice_.Unregister();
  DropSkipButton();
  for (engine::Handle<AsciiAnimation>& anm : anims) {
    if (AsciiAnimation* made = anm.get()) engine::World::Get().Destroy(&made->gameObject());
    // The animations were made by Start and SetState as objects of their own, so they are
    // destroyed here by hand.
    anm = {};
  }
  Decoration::OnDestroy();
}

void CrossVirovovaLogic::ApplyActivity(State s) {
  const int n = N(s);
  auto only = [&](Anim which, S in) { StoryScene::SetActive(Animation(which), s == in); };
  // The backgrounds cover ranges: the first for states below Part2, the second for Part2, the
  // third for those above it, Dialog included.
  StoryScene::SetActive(Animation(anim1_bg), n < N(S::Part2));
  only(anim1_walk, S::Part1_Walk);
  only(anim1_throw, S::Part1_Throw);
  only(anim1_climbIn, S::Part1_ClimbIn);
  only(anim1_rowing, S::Part1_Rowing);
  StoryScene::SetActive(Animation(anim2_bg), s == S::Part2);
  StoryScene::SetActive(Animation(anim2_rowing), s == S::Part2);
  StoryScene::SetActive(Animation(anim3_bg), n > N(S::Part2));
  only(anim3_arrive, S::Part3_Arriving);
  only(anim3_bumpShore, S::Part3_BumpShore);
  only(anim3_climbOut, S::Part3_ClimbOut);
  only(anim3_approachGate, S::Part3_ApproachGate);
}

void CrossVirovovaLogic::SetState(State newState) {
  // Row 1000 puts the hero far from what this scene draws, and it is set again at each change of
  // state.
  if (Hero* hero = ActorRun::TheHero()) hero->PositionY = 1000;
  GameStates* game = GameStates::Singleton();
  if (game) game->userCanLeaveQuest = false;
  ApplyActivity(newState);
  // This reads the state being left, so it must come before currentState is overwritten below.
  if (currentState == S::Dialog) choice_.Unregister();
  switch (newState) {
    case S::Part1_Delay:
      // Counts of 1, 4 and 7 pass the test, which are the second, fifth and eighth crossings. The
      // count is still that of earlier crossings here, since it rises at Part3_Arriving.
      if (TentacleCount() % 3 == 1 && !anims[anim2_tentacle]) {
        anims[anim2_tentacle] = StoryScene::MakeWith<AsciiAnimation>(SCENE, prefabs[anim2_tentacle],
                                                                     PREFAB_FIELDS[anim2_tentacle]);
        if (AsciiAnimation* t = Animation(anim2_tentacle); t && t->Sprite) t->Sprite->Load();
      }
      break;
    case S::Part1_Walk:
      AnalyticsMacros::CrossVirovovaRiver();
      break;
    case S::Part3_Arriving: {
      // Only a crossing that reaches the far shore counts.
      engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
      prefs.SetInt(TENTACLE_COUNT_KEY, RunMath::Add(prefs.GetInt(TENTACLE_COUNT_KEY, 0), 1));
      break;
    }
    case S::Dialog:
      ActorRun::ShowMouse(true);
      break;
    default:
      break;
  }
  const Anim which = StateAnimation(newState);
  // ANIM_COUNT means no animation and lies one past the end of anims, so it must not be used as an
  // index.
  currentAnimation = which == ANIM_COUNT ? engine::Handle<AsciiAnimation>{} : anims[which];
  StoryScene::Replay(currentAnimation.get());
  if (newState == S::Part2 || newState == S::Part3_Arriving) StoryScene::RecycleParticles();
  // The trace reports the old state and how long it lasted, so it runs before both are replaced.
  StoryScene::Trace(SCENE, StateName(newState), N(newState), StateName(currentState), N(currentState),
                    elapsedStateTics);
  currentState = newState;
  elapsedStateTics = 0;
  if (newState == S::Dialog) ShowChoice();
}

void CrossVirovovaLogic::ShowChoice() {
  // The handlers are registered before the dialog is opened, so they are in place for its first
  // press.
  choice_.Register(
      this, [this](DialogButton* b) { HandleButton1(b); }, [this](DialogButton* b) { HandleButton2(b); });
  if (GameStates* game = GameStates::Singleton()) {
    game->ShowPlayChoiceDialog(std::u16string(GATE_LINE_1) + u"\n" + std::u16string(GATE_LINE_2),
                               Te::xt(u"Examine"), Te::xt(u"Examine Later"), engine::KeyCode::E,
                               engine::KeyCode::L);
  }
  HideSkipButton();
}

// Unregistering first keeps a second press from starting the quest twice. If the gate quest cannot
// be found, the error is logged and the location is left, so the player is not stuck in the scene.
void CrossVirovovaLogic::HandleButton1(DialogButton* /*button*/) {
  choice_.Unregister();
  QuestController* quests = QuestController::singleton();
  auto gate = quests ? quests->GetQuestById(GATE_QUEST) : nullptr;
  GameStates* game = GameStates::Singleton();
  if (!gate) {
    Utils::LogError(u"CrossVirovovaLogic: no quest " + std::u16string(GATE_QUEST) + u" to examine.");
    if (game) game->LeaveQuest();
    return;
  }
  quests->MakeAvailable(gate);
  if (game) game->StartQuest(gate, true, false);
}

// The gate is made available here as well, so it can be examined later. The location is left even
// when the quest is not found.
void CrossVirovovaLogic::HandleButton2(DialogButton* /*button*/) {
  choice_.Unregister();
  if (QuestController* quests = QuestController::singleton()) {
    if (auto gate = quests->GetQuestById(GATE_QUEST)) quests->MakeAvailable(gate);
  }
  if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
}

void CrossVirovovaLogic::TicSounds() {
  // Most cues test for one exact tic. That works because the count rises by one per tic, so each
  // such cue comes once per state.
  const int32_t t = elapsedStateTics;
  switch (currentState) {
    case S::Part1_Delay:
      if (t == 5) {
        if (MusicController* music = MusicController::singleton()) music->Play(u"cross_virovova_river");
      }
      break;
    case S::Part1_Throw:
      if (t == 70) Sfx(u"cross_virovova_splash");
      break;
    case S::Part1_ClimbIn:
      if (t == 73) Sfx(u"cross_virovova_row");
      break;
    case S::Part1_Rowing:
      if (t % ROW_PERIOD == ROW_OFFSET) Sfx(u"cross_virovova_row");
      break;
    case S::Part2:
      if (t % ROW_PERIOD == ROW_OFFSET) Sfx(u"cross_virovova_row");
      if (AsciiAnimation* tentacle = Animation(anim2_tentacle)) {
        // The marks add up: play at 35, pause at 35 + 80 = 115, play again at 115 + 25 = 140.
        constexpr int32_t pauseAt = TENTACLE_PLAY_FRAME + TENTACLE_PAUSE_FRAME;
        constexpr int32_t replayAt = pauseAt + TENTACLE_REPLAY_FRAME;
        if (t == TENTACLE_PLAY_FRAME || t == replayAt) tentacle->Play();
        if (t == pauseAt) tentacle->Pause();
      }
      break;
    case S::Part3_Arriving:
      if (t == 60) {
        if (AmbianceController* ambience = AmbianceController::singleton())
          ambience->AddAmbient(u"cross_virovova_wind");
      }
      break;
    case S::Part3_BumpShore:
      if (t == 5) Sfx(u"cross_virovova_bump");
      break;
    default:
      break;
  }
}

void CrossVirovovaLogic::UpdateTic() {
  Decoration::UpdateTic();
  // Counting comes first, so a state's first tic is 1, and the cues are tested before a change of
  // state can reset the count.
  elapsedStateTics = RunMath::Add(elapsedStateTics, 1);
  TicSounds();
  if (currentState == S::Part1_Delay) {
    if (elapsedStateTics >= DELAY_TICS) SetState(S::Part1_Walk);
  } else if (N(currentState) >= N(S::Part1_Walk) && N(currentState) <= N(S::Part3_ApproachGate)) {
    // A state without its animation (logged when the scene began) is over at once.
    const AsciiAnimation* anm = currentAnimation.get();
    // Adding one leads from Part1_Walk (2) up to Dialog (11), which lies outside the range above
    // and so waits for a button.
    if (!anm || !anm->Playing()) SetState(static_cast<State>(N(currentState) + 1));
  }
  // The choice may have left the location already; the button only counts down then.
  SkipButtonTic();
}

void CrossVirovovaLogic::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  if (currentState == S::None) return;
  const int n = N(currentState);
  // Sprites are drawn from the middle column and row 0 whatever the offsets, as the scene fills
  // the screen.
  const int c = r.width / 2;
  auto draw = [&](const AsciiAnimation* anm) {
    if (AsciiSprite* sprite = anm ? anm->Sprite.get() : nullptr) sprite->Draw(r, c, 0);
  };
  if (n <= N(S::Part1_Rowing)) {
    draw(Animation(anim1_bg));
  } else if (currentState == S::Part2) {
    draw(Animation(anim2_bg));
    draw(Animation(anim2_tentacle));
  } else {
    draw(Animation(anim3_bg));
  }
  // The order sets the layers: background, tentacle, the current animation, and in part 1 the
  // foreground over it.
  draw(currentAnimation.get());
  if (n <= N(S::Part1_Rowing)) draw(Animation(anim1_fg));
  DrawSkipButton(r);
}

}  // namespace glyphrun
