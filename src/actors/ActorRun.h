// The model's registry of the running game: the hero, the level, the running quest, the
// machine's state, the total time and the grid size. The state machine fills it when it is
// installed (tests that run a level without the loop fill their own); model code reads it
// here, never through the machine. An empty slot answers none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Event.h"
#include "game/GameStateId.h"

namespace engine {
class Component;
}

namespace glyphrun {

class AsciiRenderProcedural;
class Hero;
class Item;
class Level;
class EliteModifierBase;
namespace Data {
struct Quest;
}

namespace ActorRun {

struct Game {
  std::function<Hero*()> hero;
  std::function<Level*()> level;
  // The outer quest while a sub-quest runs, else the level's.
  std::function<std::shared_ptr<Data::Quest>()> runningQuest;
  // The outer quest alone: none unless a sub-quest runs.
  std::function<std::shared_ptr<Data::Quest>()> parentQuest;
  std::function<GameStateId()> state;
  // Above 38, or the rewards pop-up over play.
  std::function<bool()> isPlaying;
  // In play and not fading out of it: custom quests' script callbacks may run.
  std::function<bool()> canCustomQuestInvokeScriptCallbacks;
  std::function<int32_t()> totalTime;
  // The grid's width and height; none before the renderer is made.
  std::function<std::pair<int32_t, int32_t>()> gridSize;
  // The game's grid, on which post effects of play (screen flashes) register.
  std::function<AsciiRenderProcedural*()> renderer;
  // Ask: the machine adds an item picked up in play (the found dialog, the upgrade offer) and
  // answers the item the inventory holds.
  std::function<Item*(Item* item, int32_t count, bool offerUpgradeOption)> addItemFromPickup;
  // The machine's event at the end of every run.
  std::function<engine::Event<>*()> endQuest;
  // What the level and its triggers ask of the machine.
  std::function<void()> completeQuest;
  std::function<void(const std::shared_ptr<Data::Quest>& quest, bool subQuest)> startQuest;
  std::function<void(bool canLeave)> setUserCanLeaveQuest;
  std::function<void()> scheduleXpDialog;
  std::function<void(std::u16string_view shopId)> showShop;
  std::function<void(bool shown)> showMouse;
  std::function<void()> tryToSaveProgress;
  // The custom quests' dialog layer is made before their scripts run.
  std::function<void()> makeCustomQuestsUi;
  // The section the level enters: the elite pause panel and the ability HUD follow it.
  std::function<void(bool elite, const EliteModifierBase* modifier)> eliteEncounterChanged;
  std::function<void()> sectionAdvanced;
  // The tab bar follows the progress flags; the item screen rebuilds its contents.
  std::function<void()> updateNavBarForProgressFlags;
  std::function<void()> refreshItemScreen;
};

// Raised by the machine for every quest that is played (not for gates and timed quests).
inline engine::Event<const std::shared_ptr<Data::Quest>&> OnQuestStarting;

// The one registry of the process.
[[nodiscard]] Game& Running();
// Whether a running game is installed at all.
[[nodiscard]] bool HasGame();

[[nodiscard]] Hero* TheHero();
[[nodiscard]] Level* TheLevel();
[[nodiscard]] std::shared_ptr<Data::Quest> RunningQuest();
[[nodiscard]] std::shared_ptr<Data::Quest> ParentQuest();
// None when no machine runs.
[[nodiscard]] GameStateId State();
[[nodiscard]] bool IsPlaying();
[[nodiscard]] bool CanCustomQuestInvokeScriptCallbacks();
// 0 when no machine runs.
[[nodiscard]] int32_t TotalTime();
// {0, 0} before the renderer is made.
[[nodiscard]] std::pair<int32_t, int32_t> GridSize();
// None before the renderer is made or when no machine runs.
[[nodiscard]] AsciiRenderProcedural* TheRenderer();
// The machine's end-of-run event; null when no machine runs.
[[nodiscard]] engine::Event<>* EndQuestEvent();
// Each of these does nothing when no machine runs.
void CompleteQuest();
void StartQuest(const std::shared_ptr<Data::Quest>& quest, bool subQuest);
void SetUserCanLeaveQuest(bool canLeave);
void ScheduleXpDialog();
void ShowShop(std::u16string_view shopId);
void ShowMouse(bool shown);
void TryToSaveProgress();
void UpdateNavBarForProgressFlags();
void RefreshItemScreen();
// Plays a sound id when it is not empty and a sound controller runs.
void PlaySfx(std::u16string_view sfxId);
// "object name (Type)", the way log lines name a component's object.
[[nodiscard]] std::u16string ObjectText(const engine::Component& component);

}  // namespace ActorRun
}  // namespace glyphrun
