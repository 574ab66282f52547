// The codes pop-up: a personal six-character user code registered with the server, and a
// redeem button that fetches (or takes from the clipboard) the instruction text enciphered
// for that code and applies it to the progress in memory. A few hidden words in the
// clipboard, and the typed unlock sequence while the screen is open, trigger fixed actions.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class CheatUnlockRuneweave;
class DialogButton;
class DialogNineSlice;

class CodeRedemptionScreen : public PopUpModalScreen {
 public:
  static constexpr std::u16string_view CODE_RESET_CLOCKS = u"clk";
  static constexpr std::u16string_view CODE_GRANT_KI = u"ki";
  static constexpr std::u16string_view CODE_RENAME_PLAYER = u"ren";
  static constexpr std::u16string_view CODE_GRANT_ENCHANT = u"enc";
  static constexpr std::u16string_view CODE_ITEMS = u"its";
  static constexpr std::u16string_view CODE_SPECIFIC_ITEM = u"itm";
  static constexpr std::u16string_view CODE_TREASURES = u"trs";
  static constexpr std::u16string_view CODE_RANDOM_SHINY = u"shi";
  static constexpr std::u16string_view CODE_SIGNATURE = u"sig";
  static constexpr std::u16string_view CODE_LEVEL = u"lvl";
  static constexpr int TOKEN_LENGTH = 6;
  static constexpr const char* TOKEN_PREFS_KEY = "CODE_REDEEM_TOKEN";
  static constexpr std::u16string_view LABEL_COPIED = u"tid_code_redemption_0";
  static constexpr std::u16string_view LABEL_SUCCESS = u"tid_code_redemption_1";
  static constexpr std::u16string_view LABEL_INVALID = u"tid_code_redemption_2";
  static constexpr float STATUS_SECONDS = 3;

  engine::Handle<DialogNineSlice> bg;
  AsciiString title;
  engine::Handle<DialogButton> generateCodeButton;
  AsciiString generatedCodeLabel;
  engine::Handle<DialogButton> redeemCodeButton;
  AsciiString redeemStatusLabel;
  std::u16string lastSuccessfulInstruction;
  engine::Handle<CheatUnlockRuneweave> cheatUnlockRuneweave;
  // The signature waiting for the next granted item, shared by every screen.
  static inline std::u16string nextItemSignature;
  float statusMessageTime = 0;

  // Six bytes from the system's cryptographic source, each taken modulo 36 into "0"-"9" and
  // "A"-"Z" (so "0" to "3" come slightly more often).
  [[nodiscard]] static std::u16string GenerateNewUserCode();
  // Deciphers the instruction text made for the user code and applies it; false when it
  // cannot be read or an instruction fails (the ones before it stay applied).
  static bool Import(const std::u16string& userCode, const std::u16string& instructions);
  static void Export(const std::u16string& /*userCode*/, const std::u16string& /*instructions*/) {}
  // Loads the selected slot when no slot's progress is in memory.
  static void EnsureSaveFileIsLoaded();

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  // The pop-up's Escape, then the status line's fade, once per frame.
  void LateUpdate() override;

  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] std::u16string GetUserCode();
  void ClearUserCode();
  void ShowStatus(std::u16string_view message);
  void HandleGenerateCodePressed();
  void HandleRedeemCodePressed();
  // The answer of the server (or the clipboard text when it gave nothing).
  void HandleRedeemReply(const std::u16string& userCode, std::u16string reply, const std::u16string& clipboard);
  void HandleCheatUnlockRuneweave();
  void ClearAllSaveData();
  void UnlockShops();

 private:
  std::string bgPath_, generatePath_, redeemPath_;
};

}  // namespace glyphrun
