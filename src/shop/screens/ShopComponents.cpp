// Component types of the shops, by the names templates use.
#include "shop/screens/ShopComponents.h"

#include "engine/ComponentRegistry.h"
#include "shop/screens/GateShopScreen.h"

namespace glyphrun {

void RegisterShopComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GateShopScreen>("GateShopScreen");
}

}  // namespace glyphrun
