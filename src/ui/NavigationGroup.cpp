// The navigation marker.
#include "ui/NavigationGroup.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ICellInteractable.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/INavigatable.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Draws a selection sprite at the centre of the member that owns the grid cell under the mouse.
// UpdateTic only raises refreshSelection; the next Draw does the lookup and keeps the result in
// selectedIndex, which further draws reuse until another tic. Members come from the template paths
// in Awake or through Add.
void NavigationGroup::ReadFields(const engine::TemplateFields& f) {
  spritePath_ = ReadPathField(f, "selectionSprite");
  for (const std::u16string& path : f.Array("targetObjects"))
    memberPaths_.push_back(engine::Utf16ToUtf8(path));
}

void NavigationGroup::Awake() {
  if (!selectionSprite) selectionSprite = ResolveChild<AsciiSprite>(*this, "selectionSprite", spritePath_);
  for (const std::string& path : memberPaths_) {
    if (engine::Handle<DialogButton> b = ResolveChild<DialogButton>(*this, "targetObjects", path))
      Add(b.get());
  }
}

void NavigationGroup::Add(INavigatable* obj) {
  // The cast gives null for an object that is no component. Such an entry never matches in Draw,
  // which compares only with a non-null owner.
  targetObjects.emplace_back(dynamic_cast<engine::Component*>(obj));
}

void NavigationGroup::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  if (refreshSelection) {
    refreshSelection = false;
    // Reset before the lookup, so that every early return below leaves nothing selected until the
    // next tic.
    selectedIndex = -1;
    const AsciiMouse* mouse = AsciiMouse::singleton;
    const AsciiCellProcedural* cell = mouse ? r.GetCell(mouse->x, mouse->y) : nullptr;
    if (!cell) return;
    const auto* owner = dynamic_cast<const engine::Component*>(cell->GetInteractionLayer());
    for (size_t i = 0; i < targetObjects.size(); ++i) {
      if (owner && targetObjects[i].get() == owner) {
        selectedIndex = static_cast<int>(i);
        break;
      }
    }
    if (selectedIndex < 0) return;
  }
  // Tested for a kept index too, as the public list may have shrunk since the lookup.
  if (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= targetObjects.size()) return;
  // A member destroyed since the lookup reads null, the cast passes that on, and no sprite is
  // drawn.
  const auto* member =
      dynamic_cast<const ICellInteractable*>(targetObjects[static_cast<size_t>(selectedIndex)].get());
  AsciiSprite* sprite = selectionSprite.get();
  if (member && sprite) sprite->Draw(r, member->GetCenterX(), member->GetCenterY());
}

}  // namespace glyphrun
