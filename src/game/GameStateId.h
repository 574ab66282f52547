// The state machine's states, for the model that asks which one runs and for the screens;
// the machine itself (game/GameStates.h) names it GameStates::State.
#pragma once

#include <cstdint>

namespace glyphrun {

// The numeric ranges carry meaning: above 38 play, 19 to 38 menus, up to 13 boot scenes.
enum class GameStateId : int32_t {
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

// A state as one number, the way scripts and saved screens name it.
[[nodiscard]] constexpr int32_t GetStateNumericRepresentation(GameStateId state) {
  return static_cast<int32_t>(state) * 10000;
}

}  // namespace glyphrun
