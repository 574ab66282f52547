// Component types of the online services and developer tools, by the names templates use.
#include "services/ServiceComponents.h"

#include "engine/ComponentRegistry.h"
#include "services/LocationLeaderboardScreen.h"
#include "services/QuickCheats.h"

namespace glyphrun {

void RegisterServiceComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<LocationLeaderboardScreen>("LocationLeaderboardScreen");
  ComponentRegistry::Register<QuickCheats>("QuickCheats");
}

}  // namespace glyphrun
