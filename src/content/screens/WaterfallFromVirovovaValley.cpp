#include "content/screens/WaterfallFromVirovovaValley.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

void WaterfallFromVirovovaValley::UpdateTic() {
  Decoration::UpdateTic();
  if (ActorRun::State() == GameStateId::PlayPaused) return;
  const Hero* hero = ActorRun::TheHero();
  Level* run = ActorRun::TheLevel();
  if (!hero || !run) return;
  GameCamera& camera = run->gameCamera();
  switch (currentState) {
    case State::Waiting:
      if (PositionX >= hero->PositionX) return;
      currentState = State::LevelEnded;
      // The tree is behind the hero and the valley's run never completes: with the star stone
      // held the passage raises a valley still without stars, as a completion would.
      if (const QuestController* quests = QuestController::singleton();
          quests && quests->GetStarDifficultyForQuest(VALLEY) == 0) {
        if (GameStates* game = GameStates::Singleton()) game->ScheduleIncreaseStarForQuest(VALLEY);
      }
      // A glide to where it stands, at no speed: the camera stops following the hero.
      heldCameraX = camera.PositionX;
      camera.SetupLerpToPos(static_cast<float>(camera.PositionX), static_cast<float>(camera.PositionY),
                            static_cast<float>(camera.PositionZ), 0);
      return;
    case State::LevelEnded: {
      // A section's end sends the camera back after the hero: it is held again at once.
      if (camera.CurrentState() != GameCamera::State::SpecificPos ||
          camera.lerpDestX != static_cast<float>(heldCameraX)) {
        camera.SetupLerpToPos(static_cast<float>(heldCameraX), static_cast<float>(camera.PositionY),
                              static_cast<float>(camera.PositionZ), 0);
        camera.JumpToDestination();
      }
      if (static_cast<int64_t>(hero->PositionX) - camera.PositionX <= HERO_OFF_SCREEN) return;
      currentState = State::Done;
      const QuestController* quests = QuestController::singleton();
      auto quest = quests ? quests->GetQuestById(NEXT_QUEST) : nullptr;
      GameStates* game = GameStates::Singleton();
      if (!quest) {
        // Without the location the valley ends where it stands rather than hold the hero for ever.
        Utils::LogError(u"The valley's waterfall has no location \"waterfall\" to start.");
        GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::EndQuest, u"");
      } else if (game) {
        game->StartQuest(quest, true, false);
      }
      return;
    }
    case State::Done:
      return;
  }
}

}  // namespace glyphrun
