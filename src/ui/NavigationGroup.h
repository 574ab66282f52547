// Marks whichever of its member controls the pointer is over with a selection sprite drawn
// at the member's centre; nothing while the pointer is over anything else.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class INavigatable;

class NavigationGroup : public engine::Component {
 public:
  engine::Handle<AsciiSprite> selectionSprite;
  // Members are components (buttons); a destroyed one reads null.
  std::vector<engine::Handle<engine::Component>> targetObjects;
  int selectedIndex = -1;
  bool refreshSelection = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void Add(INavigatable* obj);
  void UpdateTic() { refreshSelection = true; }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  std::string spritePath_;
  std::vector<std::string> memberPaths_;
};

}  // namespace glyphrun
