// The icon cache: plain and variant keys, loading with the swapped glyph, rarity looks.
#include "render/sprites/IconLoader.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/AsciiSpritePPRainbow.h"
#include "render/sprites/AsciiSpritePPShiny.h"

namespace glyphrun {

// Instantiates icon templates on demand and keeps the resulting sprites in a map, so a repeated
// request returns the same object. A lookup builds the key, tries Cached, and only on a miss
// loads, dresses and stores a new sprite. Since callers share that sprite, a change one of them
// makes to it shows for the others.
void IconLoader::ReadFields(const engine::TemplateFields& f) {
  laurelsPath_ = engine::Utf16ToUtf8(f.String("lostItemLaurels"));
}

void IconLoader::Awake() {
  if (laurelsPath_.empty()) return;
  engine::GameObject* target = gameObject().Find(laurelsPath_);
  // A missing object and an object without a sprite both end as a null handle, so the one test
  // below reports either.
  lostItemLaurels = engine::Handle<AsciiSprite>(target ? target->GetComponent<AsciiSprite>() : nullptr);
  if (!lostItemLaurels) Utils::LogError("IconLoader finds no sprite at \"" + laurelsPath_ + "\"");
}

AsciiSprite* IconLoader::LoadFromFile(std::string_view path) {
  engine::GameObject* instance = Utils::InstantiatePrefab(path);
  if (!instance) return nullptr;
  auto* sprite = instance->GetComponent<AsciiSprite>();
  if (!sprite) Utils::LogError(std::string(path) + " is not an AsciiSprite");
  return sprite;
}

AsciiSprite* IconLoader::Cached(const std::u16string& key) {
  const auto it = icons.find(key);
  if (it == icons.end()) return nullptr;
  // The handle can go null while its entry remains. Dropping the entry makes the caller load a
  // fresh sprite under the same key.
  if (AsciiSprite* sprite = it->second.get()) return sprite;
  icons.erase(it);
  return nullptr;
}

AsciiSprite* IconLoader::GetSharedIcon(std::string_view path) {
  const std::u16string key = engine::Utf8ToUtf16(path);
  if (AsciiSprite* cached = Cached(key)) return cached;
  AsciiSprite* sprite = LoadFromFile(path);
  if (!sprite) return nullptr;
  sprite->Load();
  icons[key] = engine::Handle<AsciiSprite>(sprite);
  return sprite;
}

std::u16string IconLoader::VariantKey(std::string_view path, char16_t symbolToBeReplaced,
                                      char16_t symbolToReplaceWith, RarityType baseRarity, bool isShiny,
                                      const std::optional<std::u16string>& additionalKey) {
  // Common and not shiny add nothing to the key. Path "p" with x swapped for y, Common, shiny and
  // an extra key "2" gives "p:xyS2". Whatever changes a variant's look must be part of the key, or
  // two looks would share one sprite.
  std::u16string key = engine::Utf8ToUtf16(path);
  key += u':';
  key += symbolToBeReplaced;
  key += symbolToReplaceWith;
  if (baseRarity != RarityType::Common) key += u":" + EnumToName(baseRarity);
  if (isShiny) key += u'S';
  if (additionalKey) key += *additionalKey;
  return key;
}

AsciiSprite* IconLoader::GetSharedIcon(std::string_view path, char16_t symbolToBeReplaced,
                                       char16_t symbolToReplaceWith, RarityType baseRarity, bool isShiny,
                                       const std::optional<std::u16string>& additionalKey) {
  const std::u16string key =
      VariantKey(path, symbolToBeReplaced, symbolToReplaceWith, baseRarity, isShiny, additionalKey);
  if (AsciiSprite* cached = Cached(key)) return cached;
  AsciiSprite* sprite = LoadFromFile(path);
  if (!sprite) return nullptr;

  // The template may bring replacements of its own; the swap is added after them, and before Load
  // so that it is in place when the sprite loads.
  if (!sprite->stringReplacements) sprite->stringReplacements.emplace();
  sprite->stringReplacements->push_back(
      {std::u16string(1, symbolToBeReplaced), std::u16string(1, symbolToReplaceWith)});
  sprite->Load();

  // Transcendent gets a component instead of a fixed colour, and Common keeps the sprite's own
  // colours.
  if (baseRarity == RarityType::Transcendent) {
    sprite->gameObject().AddComponent<AsciiSpritePPRainbow>();
  } else if (baseRarity != RarityType::Common) {
    sprite->colorOverride = ColorConstants::GetColorForRarity(baseRarity);
  }
  if (isShiny) sprite->gameObject().AddComponent<AsciiSpritePPShiny>();

  // additionalKey changes nothing on the sprite; it only gives the caller an instance apart from
  // the other variants.
  icons[key] = engine::Handle<AsciiSprite>(sprite);
  return sprite;
}

}  // namespace glyphrun
