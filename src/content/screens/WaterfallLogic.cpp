// The waterfall's descent: the hero held beside the falls, the three animations in turn, and
// the move on to the fungus forest.
#include "content/screens/WaterfallLogic.h"

#include "actors/ActorRun.h"
#include "actors/Background.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/screens/StoryScene.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using S = WaterfallLogic::State;

// Turns a state into its number, for the bounds check in StateName and for the trace lines.
int N(S s) {
  return static_cast<int>(s);
}

// Replaces whatever ambient loops are running with one new loop. The stop has to come first: the
// other order would silence the loop just added. Without an ambience controller nothing happens.
void RestartAmbience(std::u16string_view id) {
  if (AmbianceController* ambience = AmbianceController::singleton()) {
    ambience->StopAllAmbient(-1);
    ambience->AddAmbient(id);
  }
}

}  // namespace

// The names are looked up by the state's number, so their order must follow the enum: Descent1 is
// 4 and picks the fifth entry. A new state needs a name here and a higher bound than 7; a number
// outside the table gives "?".
std::u16string_view WaterfallLogic::StateName(State s) {
  constexpr std::u16string_view names[] = {u"Waiting",  u"Approach", u"Descent0",       u"Descent0b",
                                           u"Descent1", u"Descent2", u"DescentComplete"};
  return N(s) >= 0 && N(s) < 7 ? names[N(s)] : u"?";
}

void WaterfallLogic::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  // Pairs each template key with the member it fills, so the loop below can read all six the same
  // way. The pointers aim into this object and are used only during this call.
  const std::pair<const char*, std::string*> paths[] = {{"animDescent0", &animDescent0Template},
                                                        {"animDescent0b", &animDescent0bTemplate},
                                                        {"animDescent1", &animDescent1Template},
                                                        {"animDescent2", &animDescent2Template},
                                                        {"backgroundDescent1", &backgroundDescent1Template},
                                                        {"backgroundDescent2", &backgroundDescent2Template}};
  for (const auto& [key, path] : paths) *path = ReadPathField(f, key, *path);
}

// Makes the four animations and two backgrounds, then enters Approach directly, so Waiting is only
// the value held before this runs. SetState must come last: its visibility pass switches off the
// objects made here, and it can only reach them once the handles are filled.
void WaterfallLogic::Start() {
  Decoration::Start();
  const std::pair<const std::string*, engine::Handle<AsciiAnimation>*> animations[] = {
      {&animDescent0Template, &animDescent0},
      {&animDescent0bTemplate, &animDescent0b},
      {&animDescent1Template, &animDescent1},
      {&animDescent2Template, &animDescent2}};
  for (const auto& [path, handle] : animations) {
    // A handle that is already filled is kept, so only the missing animations are made.
    if (!*handle)
      *handle = StoryScene::MakeWith<AsciiAnimation>("WaterfallLogic", *path, "descent animation");
  }
  if (!backgroundDescent1)
    backgroundDescent1 =
        StoryScene::MakeWith<AsciiSprite>("WaterfallLogic", backgroundDescent1Template, "background");
  if (!backgroundDescent2)
    backgroundDescent2 =
        StoryScene::MakeWith<AsciiSprite>("WaterfallLogic", backgroundDescent2Template, "background");
  SetState(S::Approach);
}

// Removes the objects behind all six handles, since they are separate game objects that would
// otherwise stay in the world after the scene. A handle with nothing behind it is skipped, and the
// base class cleans up last.
void WaterfallLogic::OnDestroy() {
  for (engine::Component* made : std::initializer_list<engine::Component*>{
           animDescent0.get(), animDescent0b.get(), animDescent1.get(), animDescent2.get(),
           backgroundDescent1.get(), backgroundDescent2.get()}) {
    if (made) engine::World::Get().Destroy(&made->gameObject());
  }
  Decoration::OnDestroy();
}

// Looks at one hand only: the left if it holds a weapon, otherwise the right. The id is searched
// for the text, not compared whole, so a longer id that contains "grappling_hook" counts too. With
// no hero or empty hands the answer is false.
bool WaterfallLogic::HasGrapplingHook() {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return false;
  const Weapon* held = hero->LeftHand() ? hero->LeftHand() : hero->RightHand();
  return held && held->id.find(u"grappling_hook") != std::u16string::npos;
}

bool WaterfallLogic::Stopped(const engine::Handle<AsciiAnimation>& anm) {
  // A descent without its animation (logged when the scene began) is over at once.
  const AsciiAnimation* a = anm.get();
  return !a || !a->Playing();
}

// Works out what is shown from the given state alone, so it gives the same result whichever state
// came before. It takes the state as a parameter because SetState calls it while currentState
// still holds the old one. For Descent1, for example, the level's backdrop goes off and only
// animDescent1 and backgroundDescent1 are on.
void WaterfallLogic::ApplyVisibility(State s) {
  Level* run = ActorRun::TheLevel();
  if (Background* backdrop = run ? run->background() : nullptr) {
    StoryScene::SetActive(backdrop,
                          s == S::Waiting || s == S::Approach || s == S::Descent0 || s == S::Descent0b);
  }
  StoryScene::SetActive(animDescent0.get(), s == S::Descent0);
  StoryScene::SetActive(animDescent0b.get(), s == S::Descent0b);
  StoryScene::SetActive(animDescent1.get(), s == S::Descent1);
  StoryScene::SetActive(animDescent2.get(), s == S::Descent2);
  StoryScene::SetActive(backgroundDescent1.get(), s == S::Descent1);
  StoryScene::SetActive(backgroundDescent2.get(), s == S::Descent2 || s == S::DescentComplete);
}

// Enters a state in a fixed order: visibility, then the state's own entry work, then the trace,
// then the new state and a zeroed counter. Visibility goes first so that an animation is already
// active when it is replayed. Entering the current state again is not filtered out and repeats its
// entry work.
void WaterfallLogic::SetState(State newState) {
  ApplyVisibility(newState);
  Level* run = ActorRun::TheLevel();
  GameStates* game = GameStates::Singleton();
  switch (newState) {
    case S::Approach:
      if (run) {
        GameCamera& camera = run->gameCamera();
        // Only x changes, to the falls' own x; the camera keeps its y and z. The jump that follows
        // needs this target to be set already.
        camera.SetupLerpToPos(static_cast<float>(PositionX), static_cast<float>(camera.PositionY),
                              static_cast<float>(camera.PositionZ), 0);
        camera.JumpToDestination();
        // The hero's walk ends beside the falls, wherever the location puts them.
        run->heroLimitX = PositionX + heroPosOffsetX;
      }
      if (AmbianceController* ambience = AmbianceController::singleton())
        ambience->AddAmbient(u"waterfall_a");
      break;
    case S::Descent0:
      // Takes the hero away from his place beside the falls while the descent fills the view; his
      // x and z are left alone.
      if (Hero* hero = ActorRun::TheHero()) hero->PositionY = 1000;
      if (game) game->userCanLeaveQuest = false;
      // The mouse stays hidden through the descent states and is shown again in DescentComplete.
      ActorRun::ShowMouse(false);
      StoryScene::Replay(animDescent0.get());
      StoryScene::PlaySound(u"pickup_success");
      break;
    case S::Descent0b:
      StoryScene::Replay(animDescent0b.get());
      break;
    case S::Descent1:
      // The decoration is looked up by id in the running level, and a missing level or decoration
      // simply skips this step.
      if (Decoration* backdrop = run ? run->GetDecorationWithId(u"waterfall_bg") : nullptr) {
        backdrop->Die(DeathReason::DecorationCleanup);
      }
      StoryScene::RecycleParticles();
      StoryScene::Replay(animDescent1.get());
      RestartAmbience(u"waterfall_b");
      break;
    case S::Descent2:
      StoryScene::RecycleParticles();
      StoryScene::Replay(animDescent2.get());
      RestartAmbience(u"waterfall_c");
      break;
    // This case writes its own trace, state and counter and then returns. The shared lines after
    // the switch read members, which must not happen once the quest has been completed.
    case S::DescentComplete: {
      ProgressFlags::SetFlag(u"waterfall_dialog_seen", true);
      StoryScene::Trace("WaterfallLogic", StateName(newState), N(newState), StateName(currentState),
                        N(currentState), stateElapsedTics);
      currentState = newState;
      stateElapsedTics = 0;
      // Completing may take the scene down with the level: everything after reads no member.
      QuestController* quests = QuestController::singleton();
      if (game) game->CompleteQuest(true);
      auto next = quests ? quests->GetQuestById(NEXT_QUEST) : nullptr;
      // The next quest is made available before it is started. If it can't be found, both steps
      // are skipped, but the hero is still healed and the mouse still comes back.
      if (quests && next) quests->MakeAvailable(next);
      if (game && next) game->StartQuest(next, true, false);
      if (Hero* hero = ActorRun::TheHero()) hero->ReplenishHitpoints();
      ActorRun::ShowMouse(true);
      if (next) AchievementController::singleton().ReportLocationStartedManually(next);
      return;
    }
    case S::Waiting:
      break;
  }
  // The trace has to come before the two assignments, because it reports the state being left and
  // how many tics it lasted.
  StoryScene::Trace("WaterfallLogic", StateName(newState), N(newState), StateName(currentState),
                    N(currentState), stateElapsedTics);
  currentState = newState;
  stateElapsedTics = 0;
}

void WaterfallLogic::UpdateTic() {
  Decoration::UpdateTic();
  // A paused tic returns before the counter moves, so stateElapsedTics measures play time only.
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  ++stateElapsedTics;
  switch (currentState) {
    case S::Approach: {
      Hero* hero = ActorRun::TheHero();
      // Both coordinates must match exactly. With the falls at x 100 the hero has to stand at 96,
      // the same x that entering Approach set as his limit, and at the falls' own z.
      if (!hero || hero->PositionX != PositionX + heroPosOffsetX || hero->PositionZ != PositionZ) return;
      hero->SetState(Hero::State::Idle);
      const QuestController* quests = QuestController::singleton();
      // If neither condition holds, the scene stays in Approach and asks again on the next tic, so
      // a hook taken in hand while he waits there still starts the descent. Without a quest
      // controller only the hook counts.
      if (HasGrapplingHook() || (quests && !quests->HasPlayed(NEXT_QUEST))) SetState(S::Descent0);
      return;
    }
    case S::Descent0:
      // The counter starts at 0 on entry and rises by one each tic, so this equality holds once
      // per descent. If the animation ends before that tic, the music is not started here.
      if (stateElapsedTics == MUSIC_TIC) {
        if (MusicController* music = MusicController::singleton()) music->Play(u"waterfall_descent");
      }
      if (Stopped(animDescent0)) SetState(S::Descent0b);
      return;
    case S::Descent0b:
      if (Stopped(animDescent0b)) SetState(S::Descent1);
      return;
    case S::Descent1:
      if (!Stopped(animDescent1)) return;
      // Raised when the second stage ends, before the last animation begins, so listeners hear of
      // it while the scene is still running.
      Level::OnCustomEvent.Raise(u"complete", u"waterfall");
      SetState(S::Descent2);
      return;
    case S::Descent2:
      if (Stopped(animDescent2)) SetState(S::DescentComplete);
      return;
    case S::Waiting:
    case S::DescentComplete:
      return;
  }
}

// Draws by currentState. The first two animations follow the vertical offset passed in, while the
// later stages are drawn at row 0 together with their backgrounds. The centre column is a
// whole-number half: a width of 81 gives 40.
void WaterfallLogic::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int offsetY) {
  // The scene draws no sprite of its own, only the descent over the view.
  const int c = r.width / 2;
  auto drawAnimation = [&](const engine::Handle<AsciiAnimation>& anm, int y) {
    if (const AsciiAnimation* a = anm.get()) {
      if (AsciiSprite* sprite = a->Sprite.get()) sprite->Draw(r, c, y);
    }
  };
  auto drawSprite = [&](const engine::Handle<AsciiSprite>& sprite) {
    if (AsciiSprite* s = sprite.get()) s->Draw(r, c, 0);
  };
  switch (currentState) {
    case S::Descent0:
      drawAnimation(animDescent0, offsetY);
      break;
    case S::Descent0b:
      drawAnimation(animDescent0b, offsetY);
      break;
    case S::Descent1:
      // The background is drawn first so that the animation lands on top of it.
      drawSprite(backgroundDescent1);
      drawAnimation(animDescent1, 0);
      break;
    case S::Descent2:
    case S::DescentComplete:
      drawSprite(backgroundDescent2);
      drawAnimation(animDescent2, 0);
      break;
    default:
      break;
  }
}

}  // namespace glyphrun
