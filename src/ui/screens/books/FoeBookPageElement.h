// One element of a foe book page: the drawable on its object (a picture, a text, a stats row),
// stacked with the page's other elements unless it keeps its own fixed position.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiObject;
class IUpdatableContent;

class FoeBookPageElement : public engine::Component {
 public:
  // Drawn where it stands on the page instead of in the page's column.
  bool fixedPosition = false;

  void ReadFields(const engine::TemplateFields& fields) override;

  // The drawable of the same object; looked up on first use.
  [[nodiscard]] AsciiObject* asciiObject();
  // Brings the drawable up to date when it can do so.
  void UpdateContent();

 private:
  void Resolve();
  bool resolved_ = false;
  engine::Handle<AsciiObject> asciiObject_;
  IUpdatableContent* updatable_ = nullptr;
};

}  // namespace glyphrun
