// Each slot asks the model's own object at the time of the question, so it holds across runs
// and tests that replace those objects.
#include "actors/ModelAnswers.h"

#include <optional>
#include <string>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Decoration.h"
#include "engine/GameObject.h"
#include "events/EventController.h"
#include "foundation/records/ProgressAnswers.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SeasonalEvents.h"
#include "render/sprites/SpriteScriptAnswers.h"

namespace glyphrun {

// Fills static function slots that lower layers call when they need something from the game model.
// Each assignment overwrites the last, so calling it again is harmless. The lambdas capture
// nothing and look up the level, the event controller or the character when asked, so no pointer
// to a run's objects is kept between calls.
void InstallModelAnswers() {
  Data::ProgressAnswers::flags = &ProgressFlags::EvaluateRequiredAndBlockedBy;
  Data::ProgressAnswers::items = &Inventory::EvaluateRequiredAndBlockedBy;
  Data::ProgressAnswers::flagSet = &ProgressFlags::GetFlag;
  SpriteScriptAnswers::shownSprite =
      [](engine::GameObject& object) -> std::optional<engine::Handle<AsciiSprite>> {
    const Character* character = object.GetComponent<Character>();
    // An empty optional says the object has no character; a character without a sprite gives an
    // empty handle instead, and the caller can tell the two apart.
    if (!character) return std::nullopt;
    return character->mySprite;
  };
  SpriteScriptAnswers::showSprite = [](engine::GameObject& object, AsciiSprite* sprite) {
    if (Character* character = object.GetComponent<Character>()) {
      character->mySprite = engine::Handle<AsciiSprite>(sprite);
    }
  };
  SpriteScriptAnswers::placeClone = [](engine::GameObject& original, AsciiSprite& clone) {
    Level* level = ActorRun::TheLevel();
    if (const Character* character = original.GetComponent<Character>()) {
      // The clone's own object becomes a decoration standing where the original character stands.
      // Position and sprite are set before AddCharacter, so the level receives it complete.
      auto* decoration = clone.gameObject().AddComponent<Decoration>();
      decoration->PositionX = character->PositionX;
      decoration->PositionY = character->PositionY;
      decoration->PositionZ = character->PositionZ;
      decoration->mySprite = clone.handle();
      if (level) level->AddCharacter(decoration);
    } else if (level) {
      // An original with no character has no position to copy, so the clone joins the level as a
      // plain object.
      level->AddObject(&clone);
    }
  };
  SpriteScriptAnswers::canInvokeScriptCallbacks = &ActorRun::CanCustomQuestInvokeScriptCallbacks;
  SeasonalEvents::canPlayerSeeEvents = [] {
    const EventController* events = EventController::instance();
    // Without an event controller the answer is no, so seasonal looks stay off until one exists.
    return events && events->CanPlayerSeeEvents();
  };
  SeasonalEvents::isEventActiveAndStarted = [](std::u16string_view eventId) {
    const EventController* events = EventController::instance();
    return events && events->IsEventActiveAndStarted(eventId);
  };
}

}  // namespace glyphrun
