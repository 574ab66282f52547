// A button that opens a link when pressed: "app_" links go to the game's deep-link handler,
// web addresses and files in the data folder to the system's viewer; anything else is refused.
// The pointer shows the hand picture over one.
#pragma once

#include <string>
#include <string_view>

#include "ui/DialogButton.h"

namespace glyphrun {

class HyperlinkButton : public DialogButton {
 public:
  // The game has no site of its own, so no link is opened unless a template names one.
  std::u16string url;
  bool autoUpdateSize = false;

  void ReadFields(const engine::TemplateFields& fields) override;

  void FireOnPressed() override;
  [[nodiscard]] bool IsHyperlink() const override { return true; }
  void SetText(std::u16string_view text, bool updateSize);
  // Width = caption length + 2, the caption centred at Width / 2.
  void UpdateSizeForText();
  void UpdateTic() override;

  // Links come from data (event and announcement pages): only "http://" and "https://" (in
  // any letter case), and "file://" naming a path inside the data folder, are handed on.
  [[nodiscard]] static bool IsOpenable(std::u16string_view link);
  // "http://" or "https://" in any letter case.
  [[nodiscard]] static bool IsWebAddress(std::u16string_view link);
  // Hands an openable link to the application; logs and drops any other.
  static void Open(std::u16string_view link);
};

}  // namespace glyphrun
