// The fair's component types, named by its templates.
#pragma once

namespace glyphrun {

void RegisterFaireComponents();

}  // namespace glyphrun
