// Component types of the game loop and the location run, by the names templates use.
#include "game/GameComponents.h"

#include "abilities/Summon.h"
#include "actors/Background.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/Faerie.h"
#include "actors/HarvestableResource.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/Neutral.h"
#include "actors/WayPoint.h"
#include "engine/ComponentRegistry.h"
#include "game/GameConfig.h"
#include "game/GameStates.h"
#include "game/MainInstantiator.h"
#include "game/level/FloatingText.h"
#include "game/level/GameCameraBinding.h"
#include "game/level/GameCameraFollow.h"
#include "game/level/HeadStonePickup.h"
#include "game/level/Level.h"
#include "game/level/LevelEndPoint.h"
#include "game/level/LevelShopDecoration.h"
#include "game/level/ParallaxWater.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "items/Pickup.h"
#include "services/screens/AutoRestartProgress.h"

namespace glyphrun {

// Makes the component types of the game loop and of a run known to the template loader, with one
// Register call for each type and its name. It has to run before the first template that uses one
// of these names is built, because the loader finds a type by that text.
void RegisterGameComponents() {
  using engine::ComponentRegistry;
  // The string is the lookup key and is independent of the C++ name. Renaming the class makes the
  // compiler point at the template argument but not at the string, and templates go on using the
  // string.
  ComponentRegistry::Register<GameConfig>("GameConfig");
  ComponentRegistry::Register<GameStates>("GameStates");
  // On the state machine's own object: its template cannot be built without it.
  ComponentRegistry::Register<AutoRestartProgress>("AutoRestartProgress");
  ComponentRegistry::Register<MainInstantiator>("MainInstantiator");
  ComponentRegistry::Register<QuestController>("QuestController");
  ComponentRegistry::Register<OfflineFarmController>("OfflineFarmController");
  // The types under game/level start here and run to ParallaxWater; a new one needs its include
  // above and a line here before templates can name it.
  ComponentRegistry::Register<Level>("Level");
  ComponentRegistry::Register<GameCameraBinding>("GameCameraBinding");
  ComponentRegistry::Register<GameCameraFollow>("GameCameraFollow");
  ComponentRegistry::Register<FloatingText>("FloatingText");
  ComponentRegistry::Register<HeadStonePickup>("HeadStonePickup");
  ComponentRegistry::Register<LevelEndPoint>("LevelEndPoint");
  ComponentRegistry::Register<LevelShopDecoration>("LevelShopDecoration");
  ComponentRegistry::Register<ParallaxWater>("ParallaxWater");

  // Actor kinds a run needs; their subsystems take these over when they register their own.
  ComponentRegistry::Register<Character>("Character");
  // Specific kinds need entries of their own, since the Character entry answers to the name
  // Character alone.
  ComponentRegistry::Register<Hero>("Hero");
  ComponentRegistry::Register<HeroAI>("HeroAI");
  ComponentRegistry::Register<Faerie>("Faerie");
  ComponentRegistry::Register<Enemy>("Enemy");
  ComponentRegistry::Register<Neutral>("Neutral");
  ComponentRegistry::Register<Bullet>("Bullet");
  ComponentRegistry::Register<Decoration>("Decoration");
  ComponentRegistry::Register<WayPoint>("WayPoint");
  ComponentRegistry::Register<HarvestableResource>("HarvestableResource");
  ComponentRegistry::Register<Background>("Background");
  // Pickup and Summon come from the items and abilities folders but are registered here with the
  // actors.
  ComponentRegistry::Register<Pickup>("Pickup");
  ComponentRegistry::Register<Summon>("Summon");
}

}  // namespace glyphrun
