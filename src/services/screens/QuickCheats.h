// The developers' cheat menu: foldable panels drawn with the immediate-mode overlay, keyboard
// cheats and a skip-ahead key. It is dormant: the game loop never enters its state, its
// panels draw nothing, and its tests answer no. Its layout and actions stand ready.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/DateTime.h"
#include "foundation/SaveFileMeta.h"
#include "items/ItemData.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class QuickCheats : public AsciiObject {
 public:
  enum class State : int32_t {
    Default = 0,
    Treasures = 1,
    SaveData = 2,
    CodeRedemption = 3,
    ProgressFlags = 4,
    CrashReports = 5,
    Leaderboards = 6,
    Misc = 7
  };

  State currentState = State::Default;
  float _x = 0, _y = 0, _w = 150, _h = 20;
  static inline bool closeCheatScreen = false;
  static inline int lastTouchCount = 0;
  std::u16string totalEnchantmentQualityPoints, minEnchantmentQualityPoints;
  std::u16string unlockQuest;
  static inline bool UNLOCK_QUEST_BUTTON = true;
  static inline bool ADD_ITEM_BUTTON = true;
  std::u16string specialSaveFile, specialSaveFile2;
  static inline bool treasureButtonsExpanded = false;
  std::u16string eventSignature = u"EventSigYY";
  std::u16string addItemId = u"sword", addItemLevel = u"1", addItemQuantity = u"1";
  ItemData::Element addItemElement = ItemData::Element::Stone;
  ItemData::Rarity::Type addItemRarity = ItemData::Rarity::Type::Common;
  std::u16string addRarityOne = u"16", addRarityTwo = u"1", addRarityQuantity = u"1";
  std::u16string cloudSaveExchangeCode = u"*Exchange Code";
  int confirmDeleteIndex = -1;
  std::u16string clearCrashDatabaseVersion = u"enter version";
  std::u16string leaderboardId, leaderboardType = u"event", leaderboardEndDate = u"yyyy-mm-dd";
  static inline std::u16string tempTimeString;
  static inline bool _wasFocused = false;
  // The state machine's way back out of the menu's state (Escape or Return).
  std::function<void()> onClose;

  [[nodiscard]] static bool SkipAheadKeyPressed() { return false; }
  // Records the touches and answers no: no gesture opens the menu.
  [[nodiscard]] static bool ToggleCheatScreen();
  // Left Shift + X: 1,000 experience for the running level; Left Shift + R is read only.
  static void UpdateCheats();
  void SetState(State state) { currentState = state; }

  // The panels; empty, so even an open menu draws nothing.
  void GUITreasures() {}
  void GUISaveFiles() {}
  void GUICodeRedemption() {}
  void GUIProgressFlags() {}
  void GUICrashReports() {}
  void GUILeaderboards() {}
  void GUIMiscellaneous() {}
  static void UpdateMoneyCheats() {}
  static void UpdateTrailerCheats() {}
  static void IncreaseResource(int32_t /*resource*/) {}
  static void ReduceResource(int32_t /*resource*/) {}

  // Layout: controls at (_x, _y) of width _w, in pixels.
  void NextColumn();
  bool AddButton(const std::u16string& label, float heightBonus = 0);
  void AddLabel(const std::u16string& label);
  void AddSpace(float amount);
  [[nodiscard]] std::u16string AddTextField(const std::u16string& value);
  // Opens the panel (closing any other) or closes it; its routine runs below while open.
  void ToggleButton(State state, const std::u16string& label, const std::function<void()>& panel);
  // A flowing button (automatic layout): one row below the last.
  bool AutoButton(const std::u16string& label);

  // "+1d 5h", "-0h": the sign, the days when there are any, and the hours.
  [[nodiscard]] static std::u16string FormatDeltaTime(const engine::TimeSpan& span);
  // Actions that change progress: developer builds only (GLYPHRUN_DEV_TOOLS).
  static bool AddTreasure(const std::u16string& treasureId);
  static bool AddEventTreasure(const std::u16string& signature);
  static bool AddKillerLoadout();
  static bool LoadSaveFile(const std::shared_ptr<SaveFileMeta>& record);

  void OnEnable() override;
  void Update() override;
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}

 private:
  float autoY_ = 10;
};

}  // namespace glyphrun
