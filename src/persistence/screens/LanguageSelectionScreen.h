// The language pop-up: one button per language, each named in its own language and script;
// a pick turns the title and the confirm button into that language, and confirming switches
// the texts and stores the choice. Shown on a first start and from the main menu's options.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiString.h"
#include "ui/PopUpModalScreen.h"

namespace glyphrun {

class DialogButton;

class LanguageSelectionScreen : public PopUpModalScreen, public engine::Singleton<LanguageSelectionScreen> {
 public:
  struct Language {
    std::u16string name;
    std::u16string id;
    std::u16string title;
    std::u16string playLabel;
  };

  [[nodiscard]] static LanguageSelectionScreen* singleton() { return instance(); }

  int columnCount = 2;
  AsciiString title;
  std::vector<Language> languages;
  engine::Handle<DialogButton> buttonPrototype;
  engine::Handle<DialogButton> confirmationButton;
  std::vector<engine::Handle<DialogButton>> buttons;
  int32_t selectedIndex = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void Show() override;
  // Closed, or never opened.
  [[nodiscard]] bool IsDone() const { return currentState == State::Disabled; }
  void UpdateTic() override;
  // Centred on column offsetX; the rows are placed from the grid's middle.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void HandleButtonPressed(DialogButton* button);
  void HandleConfirmationPressed(DialogButton* button);
  // Marks the overlay cells under a drawn label for the given language's script.
  static void SetSizeOverrideLanguage(const AsciiString& label, const std::u16string& langId, int offsetX,
                                      int offsetY);

 private:
  void MakeButtons();
  // The enabled entry of that id, or -1.
  [[nodiscard]] int32_t IndexOf(std::u16string_view id) const;
  // Arrows move the pick, Return with nothing picked takes the active language.
  void PickByKeys();
  std::string prototypePath_, confirmPath_;
};

}  // namespace glyphrun
