// Asks how many times the anvil should repeat its last fusion by itself.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AnvilScreen;
class AsciiSprite;
class DialogButton;
class Item;
class PlusMinusButtons;

class AnvilMakeAnotherDialog : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> closeButton, confirmationButton;
  AsciiString title, amountLabel;
  int iconPosX = 0, iconPosY = 0;
  engine::Handle<PlusMinusButtons> plusMinusButtons;
  AnvilScreen* anvilScreen = nullptr;
  engine::Handle<Item> item;
  int maxAmount = 0;
  bool automationEnabled = false;
  // The chosen amount; during a run, the crafts still to make including the current one.
  int amountToMake = 1;
  engine::Handle<AsciiSprite> icon;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void HandlePlusButtonPressed(PlusMinusButtons* buttons, bool isRepeating);
  void HandleMinusButtonPressed(PlusMinusButtons* buttons, bool isRepeating);
  void HandleConfirmation(DialogButton* button);

 private:
  void SetAmount(int value);
  std::string closePath_, confirmPath_, buttonsPath_;
};

}  // namespace glyphrun
