// A three-way tab header: its title names this tab, its side buttons the neighbouring ones,
// shown as the weapon and inventory tabs are unlocked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class DialogButton;

class CommonTabHeader : public AsciiObject {
 public:
  engine::Handle<DialogButton> leftTab;
  engine::Handle<DialogButton> rightTab;
  AsciiString title;
  std::vector<std::u16string> tabLabels;
  int32_t index = 0;
  int32_t lastIndex = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  [[nodiscard]] bool LeftActive() const;
  [[nodiscard]] bool RightActive() const;
  void UpdateLabels();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string leftPath_, rightPath_;
};

}  // namespace glyphrun
