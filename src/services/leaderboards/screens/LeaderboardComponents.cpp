// Registering the leaderboard boards' types by the names their templates use.
#include "services/leaderboards/screens/LeaderboardComponents.h"

#include "engine/ComponentRegistry.h"
#include "services/leaderboards/screens/EventLeaderboardScreen.h"
#include "services/leaderboards/screens/LeaderboardDialogs.h"
#include "services/leaderboards/screens/LeaderboardRow.h"
#include "services/leaderboards/screens/LocationLeaderboardScreen.h"

namespace glyphrun {

// Binds each board, row and dialog class to the string by which a template asks for it, so a
// template that uses one of these names needs this call first. The strings must match the
// templates exactly; renaming a class here does not rename it there.
void RegisterLeaderboardBoardComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<LocationLeaderboardScreen>("LocationLeaderboardScreen");
  ComponentRegistry::Register<EventLeaderboardScreen>("EventLeaderboardScreen");
  ComponentRegistry::Register<LeaderboardRow>("LeaderboardRow");
  // Registered apart from its base, so the template chooses whether a row can show run times.
  ComponentRegistry::Register<LocationLeaderboardRow>("LocationLeaderboardRow");
  ComponentRegistry::Register<LeaderboardSubmitDialog>("LeaderboardSubmitDialog");
  ComponentRegistry::Register<LeaderboardRetryDialog>("LeaderboardRetryDialog");
  ComponentRegistry::Register<LeaderboardAdminDialog>("LeaderboardAdminDialog");
}

}  // namespace glyphrun
