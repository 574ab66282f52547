// The gate intro's approach, question and answers.
#include "content/screens/BronzeGateIntro.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/KeyCode.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

namespace {

using S = BronzeGateIntro::State;

// Walks the hero to a cell by the gate, asks a two-button question and hands control back once it
// is answered. UpdateTic makes the first two changes of state from the hero's position, and the
// button handlers make the last. SetState does the work of entering each state, so the hero's
// move, the camera, the dialog and the quest flags change there. Both answers pass through Done,
// which undoes the hold on hero and camera.
int N(S s) {
  return static_cast<int>(s);
}

}  // namespace

std::u16string_view BronzeGateIntro::StateName(State s) {
  constexpr std::u16string_view names[] = {u"Waiting", u"Approach", u"Dialog", u"Done"};
  // The range check keeps a value outside the enum from reading past the four names.
  return N(s) >= 0 && N(s) < 4 ? names[N(s)] : u"?";
}

void BronzeGateIntro::ReadFields(const engine::TemplateFields& f) {
  Decoration::ReadFields(f);
  // Each field hands in its present value as the fallback, so the defaults in the class hold for a
  // template without it.
  approachDistance = f.Int("approachDistance", approachDistance);
  approachOffsetX = f.Int("approachOffsetX", approachOffsetX);
  approachOffsetZ = f.Int("approachOffsetZ", approachOffsetZ);
  cameraOffsetX = f.Int("cameraOffsetX", cameraOffsetX);
  cameraOffsetZ = f.Int("cameraOffsetZ", cameraOffsetZ);
  cameraLerpSpeed = f.Float("cameraLerpSpeed", cameraLerpSpeed);
  dialogLine1 = f.String("dialogLine1", dialogLine1);
  dialogLine2 = f.String("dialogLine2", dialogLine2);
  buttonLabel1 = f.String("buttonLabel1", buttonLabel1);
  buttonLabel2 = f.String("buttonLabel2", buttonLabel2);
}

void BronzeGateIntro::Start() {
  Decoration::Start();
  currentState = S::Waiting;
}

void BronzeGateIntro::OnDestroy() {
  answers_.Unregister();
  Decoration::OnDestroy();
}

void BronzeGateIntro::UpdateTic() {
  Decoration::UpdateTic();
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  if (currentState == S::Waiting) {
    // Strictly less: with the gate at 100 and a distance of 25, a hero at 75 still waits and one
    // at 76 sets off the approach. The subtraction is done in 64 bits so that it can't overflow.
    if (static_cast<int64_t>(PositionX) - hero->PositionX < approachDistance) SetState(S::Approach);
  } else if (currentState == S::Approach) {
    // Only the exact cell: a hero stopped one short keeps waiting to be walked there.
    if (static_cast<int64_t>(hero->PositionX) == static_cast<int64_t>(PositionX) + approachOffsetX &&
        static_cast<int64_t>(hero->PositionZ) == static_cast<int64_t>(PositionZ) + approachOffsetZ) {
      // With the gate at X 100, Z 5 and offsets 4 and 2, the hero has to stand at X 104, Z 7.
      SetState(S::Dialog);
    }
  }
}

void BronzeGateIntro::SetState(State newState) {
  Level* run = ActorRun::TheLevel();
  Hero* hero = ActorRun::TheHero();
  GameStates* game = GameStates::Singleton();
  // Traced before currentState is overwritten; the final 0 stands in the place of a tic count,
  // which this scene does not keep.
  StoryScene::Trace("BronzeGateIntro", StateName(newState), N(newState), StateName(currentState),
                    N(currentState), 0);
  currentState = newState;
  switch (newState) {
    case S::Approach:
      if (hero)
        hero->SetMoveDestination(PositionX + approachOffsetX, PositionZ + approachOffsetZ,
                                 LookDirection::Right);
      if (run) {
        run->gameCamera().SetupLerpToPos(static_cast<float>(PositionX + cameraOffsetX), 0,
                                         static_cast<float>(PositionZ + cameraOffsetZ), cameraLerpSpeed);
      }
      break;
    case S::Dialog:
      // Registered before the dialog is shown, so the handlers are in place for the first press.
      answers_.Register(
          this, [this](DialogButton* b) { HandleButton1(b); }, [this](DialogButton* b) { HandleButton2(b); });
      if (game) {
        game->ShowPlayChoiceDialog(Te::xt(dialogLine1) + u"\n" + Te::xt(dialogLine2), Te::xt(buttonLabel1),
                                   Te::xt(buttonLabel2), engine::KeyCode::E, engine::KeyCode::L);
      }
      break;
    case S::Done: {
      // From here on a further press reaches neither handler.
      answers_.Unregister();
      ProgressFlags::Remove(REVEAL_FLAG);
      if (QuestController* quests = QuestController::singleton()) quests->MakeAvailable(GATE_QUEST);
      if (hero) hero->RestoreAI();
      if (run) run->gameCamera().SetState(GameCamera::State::RelativeToHero);
      break;
    }
    case S::Waiting:
      break;
  }
}

void BronzeGateIntro::HandleButton1(DialogButton* /*button*/) {
  GameStates* game = GameStates::Singleton();
  QuestController* quests = QuestController::singleton();
  // Held in a local so that starting the quest below reads nothing from the scene.
  auto gate = quests ? quests->GetQuestById(GATE_QUEST) : nullptr;
  // Done first: starting the gate takes the level, and this scene with it, down.
  SetState(S::Done);
  if (game && gate) game->StartQuest(gate, true, false);
}

void BronzeGateIntro::HandleButton2(DialogButton* /*button*/) {
  if (GameStates* game = GameStates::Singleton()) game->SetState(GameStates::State::Playing);
  SetState(S::Done);
}

}  // namespace glyphrun
