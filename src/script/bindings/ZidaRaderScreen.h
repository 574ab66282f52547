// The script editor: a full-screen pop-up over play in which the player writes the program the
// host runs, in the toolkit's text area, with a power toggle that dims the text when the host
// is off, undo and redo, a help link, links over import lines, a preview of the weapon an
// equip line would pick, and a shift that keeps the caret's row clear of an on-screen keyboard.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiString.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;
class AsciiTextInputBox;
class DialogButton;
class HyperlinkButton;
class ItemSlot;
class ToggleButton;
class TouchSelectionContextButtons;
class Weapon;

class ZidaRaderScreen : public PopUpModalScreen, public engine::Singleton<ZidaRaderScreen> {
 public:
  enum class DimState : int32_t { Off = 0, On = 1, Enabling = 2, Disabling = 3 };
  // A switch on or off takes this long.
  static constexpr float DIM_SECONDS = 2;
  // Frames from a copy shortcut to the clipboard check.
  static constexpr int CLIPBOARD_CHECK_FRAMES = 5;

  [[nodiscard]] static ZidaRaderScreen* singleton() { return instance(); }
  // While the player types in it during play, shortcut keys are not the game's.
  [[nodiscard]] static bool IsEditing();

  engine::Handle<AsciiAnimation> highlightsOn;
  engine::Handle<AsciiSprite> highlightsOff;
  engine::Handle<ToggleButton> powerToggleButton;
  AsciiString powerLabel;
  engine::Handle<AsciiTextInputBox> inputBox;
  engine::Handle<HyperlinkButton> helpButton;
  engine::Handle<DialogButton> undoButton;
  engine::Handle<DialogButton> redoButton;
  engine::Handle<HyperlinkButton> importButtonPrototype;
  engine::Handle<ItemSlot> equipPreviewSlot;
  engine::Handle<TouchSelectionContextButtons> touchSelectionContextButtons;
  AsciiString lineNumber;
  // Where the import links stand, right of the text area's last drawn column.
  int importButtonOffsetX = 1;
  // The web base of the importable-scripts pages; empty: a link of a web location opens nothing.
  std::u16string importPageBase;

  ZidaRaderScreen();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void Show() override;
  // Slides out and hands the lines to the host, typed quotes, brackets and braces made the
  // full-width forms the language reads as its own.
  void Hide() override;
  void Update() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // ---- Power and dimming.
  void PowerTogglePressed(bool on);
  void SetDimState(DimState newState);
  [[nodiscard]] DimState dimState() const { return dimState_; }
  [[nodiscard]] float dimElapsedTime() const { return dimElapsedTime_; }
  // The factor of the foreground colours of a row of the text (row 0 at the top).
  [[nodiscard]] float RowFactor(int row) const;

  // ---- Import links.
  // The verdict of the path test on a trimmed line, cached.
  [[nodiscard]] bool IsSafeImportLine(const std::u16string& trimmed);
  // Per visible row, in row order: the link (its name the trimmed line) or null.
  [[nodiscard]] const std::vector<engine::Handle<HyperlinkButton>>& importButtons() const {
    return importButtons_;
  }
  // The same as names, empty where a row has no link.
  [[nodiscard]] std::vector<std::u16string> ImportLinkNames() const;
  // The address a link opens; empty when it opens nothing.
  [[nodiscard]] std::string LinkAddress(const std::u16string& linkName);
  void PressLink(int visibleRow);
  void OpenLink(const std::u16string& linkName);

  // ---- Equip preview, shift and line numbers.
  // The weapon the caret's equip line would pick, or null.
  [[nodiscard]] Weapon* equipPreviewWeapon() const;
  [[nodiscard]] int equipPreviewOffsetY() const { return equipPreviewOffsetY_; }
  [[nodiscard]] float targetOffsetY() const { return f_targetOffsetY; }
  // "  9", " 10": the label of a line number (from 1).
  [[nodiscard]] static std::u16string LineNumberLabel(int number);
  [[nodiscard]] int checkClipboard() const { return checkClipboard_; }

 private:
  void UpdateAchievements();
  void UpdateEquipPreview();
  void UpdateImportLinks();
  HyperlinkButton* TakeImportButton();
  void DrawLineNumber(AsciiRenderProcedural& r);

  DimState dimState_ = DimState::Off;
  float dimElapsedTime_ = 0;
  std::vector<engine::Handle<HyperlinkButton>> importButtons_;
  std::vector<engine::Handle<HyperlinkButton>> importButtonPool_;
  std::map<std::u16string, bool> safePaths_;
  std::u16string baseImportPath_;
  engine::Handle<Weapon> equipPreviewWeapon_;
  int equipPreviewOffsetY_ = 0;
  bool hasReportedImportAchievement_ = false;
  int lastCaretX_ = -1;
  int lastCaretY_ = -1;
  int lastDisplayScrollYEquip_ = 0;
  int lastDisplayScrollY_ = -1;
  bool needsToRebuildImportButtons_ = true;
  int checkClipboard_ = -1;
  float f_currentOffsetY = 0;
  float f_targetOffsetY = 0;
  std::string paths_[10];
};

}  // namespace glyphrun
