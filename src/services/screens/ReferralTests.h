// A developer panel for the referral service that no scene makes: on creation it names the
// hero and the slot for the service and logs the progress arithmetic; its buttons call the
// service by hand and log the answers.
#pragma once

#include <array>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class AsciiTextInputField;
class DialogButton;

class ReferralTests : public AsciiObject {
 public:
  static constexpr std::u16string_view HERO_NAME = u"quorwell";
  static constexpr std::u16string_view SAVE_ID = u"ABCDEF";

  engine::Handle<AsciiTextInputField> heroNameField, saveIdField, keyField;
  engine::Handle<DialogButton> isEnabledButton, getKeyButton, heartbeatButton, redeemButton;
  std::u16string keyToRedeem;
  std::u16string saveFileId{SAVE_ID};

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The redemption counts of the log test, each logged with its progress and treasures.
  static void RunProgressTest();

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void ReadFieldsIntoService();
  std::array<std::string, 7> paths_;
};

}  // namespace glyphrun
