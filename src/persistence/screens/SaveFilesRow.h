// One row of the save files list: the slot's hero name, level, stars and gear points beside a
// small picture of its hero holding the slot's two weapons; without a slot, the new-game row.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "persistence/screens/SaveSlots.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class Hero;
class Weapon;

class SaveFilesRow : public DialogButton {
 public:
  enum class Mode : int32_t { SavedGame = 0, NewGame = 1 };

  int heroX = 5;
  int heroY = 3;
  AsciiString playerNameLabel, playerLevelLabel, totalStarsLabel, gearPointsLabel, gearPointsValue;
  int gearPointsOffsetY = 0;
  engine::Handle<DialogButton> newStoryButton;
  AsciiString newStoryLabel;
  Mode mode = Mode::NewGame;
  engine::Handle<Hero> myHero;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  [[nodiscard]] const SaveSlots::SlotPtr& saveFile() const { return saveFile_; }
  void SetSaveFile(SaveSlots::SlotPtr slot);
  void UpdateContents();
  // A weapon made from the item id and its item text, or none (logged when the id gives none).
  [[nodiscard]] static Weapon* LoadItem(std::u16string_view itemId, std::u16string_view itemData);
  [[nodiscard]] bool ShowGearPoints() const;
  [[nodiscard]] Hero* hero() const { return myHero.get(); }

  void UpdateTic() override { DialogButton::UpdateTic(); }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Where a hero picture stands for the given top-left cell.
  static void DrawHero(AsciiRenderProcedural& r, Hero& hero, int x, int y);

 private:
  void DropWeapons();
  // The row's own hero, from the application's hero template.
  void EnsureHero();
  SaveSlots::SlotPtr saveFile_;
  std::string newStoryPath_;
};

}  // namespace glyphrun
