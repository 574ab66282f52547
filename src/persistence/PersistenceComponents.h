// Registers the component types of saves, settings and language choice with the template loader, by the names
// templates use.
#pragma once

namespace glyphrun {

void RegisterPersistenceComponents();

}  // namespace glyphrun
