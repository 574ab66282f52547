// An item's icon: the icon loader's shared sprite of the item's icon path.
#include "engine/Text.h"
#include "items/Item.h"
#include "render/sprites/IconLoader.h"

namespace glyphrun {

AsciiSprite* Item::GetIcon() {
  if (iconPath.empty()) return nullptr;
  IconLoader* loader = IconLoader::Singleton();
  return loader ? loader->GetSharedIcon(engine::U8(iconPath)) : nullptr;
}

}  // namespace glyphrun
