// A radio group of toggles: the selected one is on and cannot be pressed again (it loses
// focus), the others are off; pressing one selects it and raises OnIndexChanged.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/ToggleButton.h"

namespace glyphrun {

class AsciiRenderProcedural;

class ToggleButtonGroup : public engine::Component {
 public:
  std::vector<engine::Handle<ToggleButton>> buttons;
  engine::Event<int> OnIndexChanged;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The first frame: subscribes to every toggle and updates them.
  void Start() override;

  [[nodiscard]] int selectedIndex() const { return selectedIndex_; }
  // Stores, updates the toggles and raises OnIndexChanged, also when the index is the same.
  void SetSelectedIndex(int index);
  [[nodiscard]] ToggleButton* selectedButton() const;
  void UpdateButtons();

  void UpdateTic();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  void HandlePressed(DialogButton* button);

  int selectedIndex_ = 0;
  std::vector<std::string> buttonPaths_;
};

}  // namespace glyphrun
