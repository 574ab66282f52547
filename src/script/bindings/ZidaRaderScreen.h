// The script editor: a full-screen pop-up over play in which the player writes the program the
// host runs, with a power toggle that dims the text when the host is off, links over import
// lines, a preview of the weapon an equip line would pick, and a shift that keeps the caret's
// row clear of an on-screen keyboard.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class ZidaRaderScreen : public PopUpModalScreen, public engine::Singleton<ZidaRaderScreen> {
 public:
  enum class DimState : int32_t { Off = 0, On = 1, Enabling = 2, Disabling = 3 };
  // A switch on or off takes this long.
  static constexpr float DIM_SECONDS = 2;

  [[nodiscard]] static ZidaRaderScreen* singleton() { return instance(); }
  // While the player types in it during play, shortcut keys are not the game's.
  [[nodiscard]] static bool IsEditing();

  ZidaRaderScreen();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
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
  // Per visible row, the link's name (the trimmed line) or empty where the row has none.
  [[nodiscard]] const std::vector<std::u16string>& importLinks() const { return importButtons_; }
  // The address a link opens; empty when it opens nothing.
  [[nodiscard]] std::string LinkAddress(const std::u16string& linkName);
  void PressLink(int visibleRow);

  // ---- Equip preview and shift.
  // The name of the weapon the caret's equip line would pick; empty for none.
  [[nodiscard]] const std::u16string& equipPreview() const { return equipPreview_; }
  [[nodiscard]] float targetOffsetY() const { return f_targetOffsetY; }

  // ---- The text: the toolkit's text area stands in as lines and a caret.
  std::vector<std::u16string> lines;
  int caretX = 0;
  int caretY = 0;
  int firstVisibleRow = 0;
  bool hasFocus = true;
  bool hasSelection = false;
  // The text's area below the screen's top, in cells, and its size.
  int textLeft = -30;
  int textTop = 4;
  int textColumns = 60;
  int textRows = 18;
  // The web base of the importable-scripts pages; empty: a link of a web location opens nothing.
  std::u16string importPageBase;

 private:
  void UpdateEquipPreview();
  void UpdateImportLinks();
  void TypeKeys();

  DimState dimState_ = DimState::Off;
  float dimElapsedTime_ = 0;
  bool powerOn_ = false;
  std::vector<std::u16string> importButtons_;
  std::map<std::u16string, bool> safePaths_;
  int lastDisplayScrollY_ = -1;
  bool needsToRebuildImportButtons_ = true;
  std::u16string baseImportPath_;
  std::u16string equipPreview_;
  int equipPreviewOffsetY_ = 0;
  int lastCaretX_ = -1;
  int lastCaretY_ = -1;
  float f_currentOffsetY = 0;
  float f_targetOffsetY = 0;
};

}  // namespace glyphrun
