// The application state machine. For now only what the foundation and the location run ask
// of it: the state numbers, the running machine and the run's objects. The loop comes later.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/Handle.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

class AbilityActivationHUD;
class AsciiParticleLayer;
class AsciiRenderProcedural;
class ElitePauseUI;
class Hero;
class Level;
namespace Data {
struct Quest;
}

class GameStates {
 public:
  // The numeric ranges carry meaning: above 38 play, 19 to 38 menus, up to 13 boot scenes.
  enum class State : int32_t {
    None = 0,
    QuickCheats = 1,
    LanguageSelectionScreen = 2,
    Logo = 3,
    StorageLoading = 4,
    CloudConnectionError = 5,
    StorageLoadingError = 6,
    StorageMergeDialog = 7,
    GameCenterError = 8,
    MainMenu = 9,
    Intro = 10,
    VavorIzazIntro = 11,
    Soulstone = 12,
    FissureStonePaint = 13,
    OuroborosPaint = 14,
    StarStonePaint = 15,
    TriskelionPaint = 16,
    TalentMerge = 17,
    EpilogueCredits = 18,
    QuestScreen = 19,
    QuestOutroDialog = 20,
    SoulstoneQuestTransition = 21,
    StarstoneQuestTransition = 22,
    QuestStoneFTUETransition = 23,
    FissureStonePaintTransition = 24,
    OuroborosPaintTransition = 25,
    StarStonePaintTransition = 26,
    TriskelionPaintTransition = 27,
    TalentMergeTransition = 28,
    OuroborosMainMenuTransition = 29,
    MoonstoneRestartTransition = 30,
    WorkstationScreen = 31,
    WorkstationOutroDialog = 32,
    ItemScreen = 33,
    CustomQuests = 34,
    SequentialPopupRewards = 35,
    ExitApp = 36,
    RestartProgressConfirmation = 37,
    LoadingRuneweaves = 38,
    Playing = 39,
    SightstonePlayTransition = 40,
    SoulstonePlayTransition = 41,
    OuroborosPlayTransition = 42,
    PlayingOutroDialog = 43,
    HeadDroppingDeath = 44,
    PlayChoiceDialog = 45,
    PlayPaused = 46,
    PlayItemScreen = 47,
    PlayXpGained = 48,
    PlayAbilityActivated = 49,
    SightstoneCharacterDialog = 50,
    PlayZidaRaderEdit = 51,
    PlaySettingsScreen = 52,
    Gate = 53,
    GateNoKeyDialog = 54,
    GateShopScreen = 55,
    GateShopReward = 56,
  };

  // The running state machine; null while none exists (as in tests and tools).
  [[nodiscard]] static GameStates* Singleton() { return singleton_; }
  // Until the loop exists, whoever runs a level (tests, tools) installs a machine here.
  static void SetSingleton(GameStates* machine) { singleton_ = machine; }
  [[nodiscard]] State CurrentState() const { return currentState_; }
  // The edition's main currency: Coin in the second edition, Xi otherwise.
  [[nodiscard]] static Data::Resource GetResourceByGameScene();

  engine::Handle<AsciiRenderProcedural> asciiRenderer;
  // Particles of the play view and of every other state; emitters take theirs from here.
  engine::Handle<AsciiParticleLayer> gameParticleLayer;
  engine::Handle<AsciiParticleLayer> uiParticleLayer;
  engine::Handle<Level> level;
  engine::Handle<Hero> hero;
  ElitePauseUI* elitePauseUI = nullptr;
  AbilityActivationHUD* abilityActivationHUD = nullptr;
  bool userCanLeaveQuest = true;
  // The outer quest while a sub-quest runs.
  std::shared_ptr<Data::Quest> parentQuest;

  // What runs and their objects ask of the machine; nothing happens until the loop exists.
  void CompleteQuest(bool /*stopAudio*/) {}
  void StartQuest(const std::shared_ptr<Data::Quest>& /*questData*/, bool /*playTransition*/, bool /*hardReset*/) {}
  void SubQuest(const std::shared_ptr<Data::Quest>& /*questData*/, bool /*playTransition*/) {}
  void ScheduleXpDialog() {}
  void HideMouse() {}
  void ShowMouse() {}
  void ShowShop(std::u16string_view /*shopId*/) {}

 private:
  static inline GameStates* singleton_ = nullptr;
  State currentState_ = State::None;
};

}  // namespace glyphrun
