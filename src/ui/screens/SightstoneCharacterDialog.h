// The card the sight stone opens about a character: name, picture, a row of combat figures,
// a row of traits and the flavour text, in a frame sized to what it holds. The nested boxes
// lay the figures out in centred columns.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"
#include "ui/Separator.h"

namespace glyphrun {

class AsciiSprite;
class Character;
class DialogButton;

class SightstoneCharacterDialog : public DialogNineSlice {
 public:
  class StatEntry {
   public:
    AsciiString titleLabel;
    AsciiString valueLabel;
    std::vector<std::u16string> statStrings;

    StatEntry();
    void SetTitle(std::u16string_view text) { titleLabel.SetValue(text); }
    void AddStat(std::u16string_view value);
    void AddStat(int value);
    void AddStat(float value);
    void ClearStats() { statStrings.clear(); }
    [[nodiscard]] int GetHeight() const { return static_cast<int>(statStrings.size()) + 1; }
    void Draw(AsciiRenderProcedural& r, int x, int y);
  };

  class StatRow {
   public:
    int distanceBetweenEntries = 14;
    std::vector<StatEntry> entries;

    void AddStatEntry(StatEntry entry) { entries.push_back(std::move(entry)); }
    void Clear() { entries.clear(); }
    [[nodiscard]] int GetHeight() const;
    void Draw(AsciiRenderProcedural& r, int x, int y);
  };

  class StatBox {
   public:
    int distanceBetweenRows = 1;
    int positionY = 0;
    std::vector<StatRow> rows;

    void AddStatEntry(StatEntry entry, int rowIndex);
    void Clear() { rows.clear(); }
    [[nodiscard]] int GetHeight() const;
    void Draw(AsciiRenderProcedural& r, int x, int y);
  };

  AsciiString title;
  int iconPosX = 0;
  int iconPosY = 0;
  Separator separator;
  AsciiMultiColorTextBox description;
  engine::Handle<DialogButton> closeButton;
  engine::Handle<AsciiSprite> icon;
  int initialHeight = 0;
  int initialPosY = 0;
  StatBox statBox;
  bool trimTop = false;
  bool trimIconBase = false;

  SightstoneCharacterDialog() { SetCurrentState(State::Disabled); }
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  // Escape while resting closes the card.
  void Update() override;

  void Setup(Character* character);
  void Show() override { SetState(State::In); }
  void Hide() override { SetState(State::Out); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string closePath_;
};

}  // namespace glyphrun
