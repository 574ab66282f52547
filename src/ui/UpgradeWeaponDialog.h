// Two weapon-upgrade layouts kept in the toolkit: a title, a cost and damage, range and speed
// option buttons. An option press does nothing by itself and no screen opens them; cancel and
// a click outside close them.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class UpgradeWeaponDialog : public DialogNineSlice {
 public:
  AsciiString title;
  AsciiString upgradeCost;
  engine::Handle<DialogButton> cancelButton, damageButton, rangeButton, speedButton;
  AsciiString speedSubLabel;
  engine::Event<> OnPurchase;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Starts closed; cancel and a click outside close it.
  void Awake() override;
  // Raises OnPurchase, then closes.
  void FireOnPurchase();
  void Pay() {}
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string cancelPath_, damagePath_, rangePath_, speedPath_;
};

class UpgradeWeaponDialog2 : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> cancelButton, damageButton, speedButton, rangeButton;
  AsciiString damageTitle, speedTitle, rangeTitle;
  AsciiString damageSpecs, speedSpecs, rangeSpecs;
  AsciiString damageCost, speedCost, rangeCost;
  bool showDamageButton = true;
  bool showSpeedButton = true;
  bool showRangeButton = true;
  engine::Event<> OnPurchase;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void FireOnPurchase() { OnPurchase.Raise(); }
  void UpdateContents() {}
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string cancelPath_, damagePath_, speedPath_, rangePath_;
};

}  // namespace glyphrun
