// The element's drawable, found lazily on its own object.
#include "ui/screens/books/FoeBookPageElement.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiObject.h"
#include "ui/screens/books/IUpdatableContent.h"

namespace glyphrun {

// Ties a page element to the drawable on its own object: asciiObject and UpdateContent both go
// through Resolve, which does the lookup once.
void FoeBookPageElement::ReadFields(const engine::TemplateFields& f) {
  fixedPosition = f.Bool("fixedPosition", fixedPosition);
}

void FoeBookPageElement::Resolve() {
  if (resolved_) return;
  // Set before the lookup, so an object without a drawable logs its error once and not on every
  // call.
  resolved_ = true;
  AsciiObject* drawable = gameObject().GetComponent<AsciiObject>();
  if (!drawable) Utils::LogError("The foe book element " + gameObject().name + " has nothing to draw.");
  asciiObject_ = engine::Handle<AsciiObject>(drawable);
  updatable_ = dynamic_cast<IUpdatableContent*>(drawable);
}

AsciiObject* FoeBookPageElement::asciiObject() {
  Resolve();
  return asciiObject_.get();
}

void FoeBookPageElement::UpdateContent() {
  Resolve();
  // updatable_ is a raw pointer to the same drawable, so the handle is tested before it is used.
  if (updatable_ && asciiObject_) updatable_->UpdateContent();
}

}  // namespace glyphrun
