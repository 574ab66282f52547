// A wrapped text on a foe book page: as tall as its lines in the language the page is laid out in.
#pragma once

#include "ui/TextBoxRow.h"
#include "ui/screens/books/IUpdatableContent.h"

namespace glyphrun {

class FoeBookTextRow : public TextBoxRow, public IUpdatableContent {
 public:
  // Its text is a text id, translated only once the sheets are in.
  void UpdateContent() override { UpdateHeight(); }
};

}  // namespace glyphrun
