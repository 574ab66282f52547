// An item's icon: its skin's icon when it wears one, else the shared icon of its icon path
// with the element's glyph, tinted by its first enchantment and shining when shiny.
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "items/Item.h"
#include "items/cosmetics/Cosmetic.h"
#include "render/sprites/IconLoader.h"

namespace glyphrun {

AsciiSprite* Item::GetIcon() {
  if (Cosmetic* skin = GetCosmetic()) return skin->GetCosmeticIcon(*this);
  IconLoader* loader = IconLoader::Singleton();
  AsciiSprite* icon = nullptr;
  if (loader && !iconPath.empty()) {
    icon = loader->GetSharedIcon(engine::U8(iconPath), u'o', ItemData::CharForElement(element), GetRarityType(),
                                 isShiny, std::nullopt);
  }
  if (!icon && loader) Utils::LogError(u"couldn't load icon for item " + id);
  return icon;
}

}  // namespace glyphrun
