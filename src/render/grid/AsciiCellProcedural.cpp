// Cell interaction layer: priority rules and the half-cell choice among equals.
#include "render/grid/AsciiCellProcedural.h"

#include "engine/Component.h"
#include "foundation/Utils.h"
#include "render/grid/ICellInteractable.h"
#include "render/input/AsciiMouse.h"

namespace glyphrun {

namespace {

// The component behind an interactable, if it is one. A button claims its cells one after
// another every frame, so the last answer is kept while that component lives: a destroyed
// component's handle reads null at once, and another object made at its address is cast anew.
engine::Component* ComponentOf(ICellInteractable* object) {
  struct Last {
    ICellInteractable* object = nullptr;
    engine::Component* component = nullptr;
    engine::Handle<engine::Component> alive;
  };
  static auto* last = new Last;  // never destroyed: handles may outlive the exit's order
  if (object == last->object && last->alive.get()) return last->component;
  auto* component = dynamic_cast<engine::Component*>(object);
  last->object = object;
  last->component = component;
  last->alive = engine::Handle<engine::Component>(component);
  return component;
}

}  // namespace

ICellInteractable* AsciiCellProcedural::Entry::Get() const {
  if (owned && !owner.get()) return nullptr;
  return object;
}

void AsciiCellProcedural::SetInteractionLayer(ICellInteractable* object, int priority) {
  if (priority < interactionPriority_) return;
  if (priority > interactionPriority_) {
    interactables_.clear();
    interactionPriority_ = priority;
  }
  Entry e;
  e.object = object;
  if (auto* component = ComponentOf(object)) {
    e.owner = engine::Handle<engine::Component>(component);
    e.owned = true;
  }
  interactables_.push_back(std::move(e));
}

void AsciiCellProcedural::ClearInteractionLayer() {
  interactables_.clear();
  interactionPriority_ = INT_MIN;
}

ICellInteractable* AsciiCellProcedural::GetInteractionLayer() const {
  const AsciiMouse* mouse = AsciiMouse::singleton;
  const bool left = mouse && mouse->subCellIsCursorLeft;
  const bool right = mouse && mouse->subCellIsCursorRight;
  const bool top = mouse && mouse->subCellIsCursorTop;
  const bool bottom = mouse && mouse->subCellIsCursorBottom;
  ICellInteractable* choice = nullptr;
  for (const Entry& entry : interactables_) {
    ICellInteractable* e = entry.Get();
    if (!e) {
      Utils::LogError(u"Null entry appeared in list of interactableObjects");
      continue;
    }
    if (!choice) {
      choice = e;
      continue;
    }
    const int cx = choice->GetCenterX(), cy = choice->GetCenterY();
    const int ex = e->GetCenterX(), ey = e->GetCenterY();
    if ((left && cx > gridX_ && ex <= gridX_) || (right && cx < gridX_ && ex >= gridX_) ||
        (top && cy > gridY_ && ey <= gridY_) || (bottom && cy < gridY_ && ey >= gridY_)) {
      choice = e;
    }
  }
  return choice;
}

}  // namespace glyphrun
