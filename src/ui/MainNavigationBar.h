// The column of tabs at the left of the main screens: pressing a tab slides the shown screen
// out to the right and the tab's screen in with a bounce, while the selector glides to the tab;
// badges count new things per tab, and the options button sits below.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class DialogButton;
class QuestStoneNavButton;
class ToggleButtonGroup;

class MainNavigationBar : public engine::Component {
 public:
  int bigSelectorMinScreenWidth = 65;
  int leftMarginSubtraction = 60;
  float leftMarginMultiplication = 0.2f;
  int navBarWidth = 13;
  engine::Handle<ToggleButtonGroup> landscapeToggleGroup;
  engine::Handle<QuestStoneNavButton> questStoneButton;
  engine::Handle<AsciiSprite> fancySelection;
  engine::Handle<AsciiSprite> fancySelectionSmall;
  engine::Handle<AsciiSprite> fancySelectionQuest;
  bool questSelectorActive = false;
  engine::Handle<DialogButton> mainMenuOptionsButton;
  // The tab index and its screen (null outside the list), when a tab press chooses a screen.
  engine::Event<int32_t, AsciiObject*> OnScreenChanged;
  std::vector<engine::Handle<AsciiObject>> screens;
  engine::Handle<AsciiObject> activeScreen;
  engine::Handle<AsciiObject> nextScreen;
  engine::Vector2 fancySelectionPos{0, 0};
  engine::Vector2 selectedButtonPos{0, 0};
  bool selectorJumpPending = false;
  bool lockedHandleChange = false;
  float outAcceleration = 2.5f;
  float inVelocity = 9;
  float inBounceThreshold = 5;
  float inBounceAcceleration = 4.5f;
  float inBounceMaxVelocity = 2;
  float transitionOffsetX = 0;
  float transitionOutVelocity = 0;
  float nextUpdateBadgesTime = 0;
  int badgeIndexToUpdate = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void AddScreen(AsciiObject* screen);
  void SetScreen(AsciiObject* screenObject);
  void ResetNavBar();
  void SetIndexEnabled(int32_t whichIndex, bool enabled);
  [[nodiscard]] bool IsIndexEnabled(int32_t index) const;
  void JumpScreen();
  void JumpSelector() { selectorJumpPending = true; }
  [[nodiscard]] bool IsTransitioning() const { return static_cast<bool>(nextScreen); }
  [[nodiscard]] int32_t IndexOf(const AsciiObject* screen) const;
  // The first enabled tab; 0 when none is.
  [[nodiscard]] int32_t FirstEnabledIndex() const;
  // max(0, floor(0.2 × (width − 60))).
  [[nodiscard]] int LeftMargin(int gridWidth) const;

  void UpdateTic();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  void HandleIndexChanged(int newIndex);
  AsciiObject* StartSwitch(int index);
  // The switch ends at once: the incoming screen is shown.
  void SwitchNow(int index);
  void UpdateSelector();
  void UpdateBadges();
  [[nodiscard]] int ScreenX(const AsciiObject& screen, int gridWidth, int x) const;

  std::string groupPath_, questButtonPath_, selectionPath_, selectionSmallPath_, selectionQuestPath_,
      optionsPath_;
};

}  // namespace glyphrun
