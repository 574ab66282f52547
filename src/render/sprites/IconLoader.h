// Loads each icon template once and hands the same sprite to every caller: by path, or as a
// variant with one glyph swapped, coloured by rarity, shining, and with a caller's extra key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "foundation/RarityType.h"

namespace glyphrun {

class AsciiSprite;

class IconLoader : public engine::Component, public engine::Singleton<IconLoader> {
 public:
  // Every icon made so far, by its key. Entries stay for the application's life.
  std::unordered_map<std::u16string, engine::Handle<AsciiSprite>> icons;
  // Drawn around lost items by item rows and event shop slots.
  engine::Handle<AsciiSprite> lostItemLaurels;

  [[nodiscard]] static IconLoader* Singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // A new instance of the template at path; null (logged) when it is missing or holds no
  // sprite. An instance without a sprite stays in the scene.
  [[nodiscard]] static AsciiSprite* LoadFromFile(std::string_view path);

  // The shared icon of path, loaded; null when there is none (and then not cached).
  [[nodiscard]] AsciiSprite* GetSharedIcon(std::string_view path);
  // The shared variant: symbolToBeReplaced swapped for symbolToReplaceWith in its text,
  // coloured by baseRarity (a rainbow for Transcendent), with a shine when isShiny.
  [[nodiscard]] AsciiSprite* GetSharedIcon(std::string_view path, char16_t symbolToBeReplaced,
                                           char16_t symbolToReplaceWith, RarityType baseRarity, bool isShiny,
                                           const std::optional<std::u16string>& additionalKey);

  [[nodiscard]] static std::u16string VariantKey(std::string_view path, char16_t symbolToBeReplaced,
                                                 char16_t symbolToReplaceWith, RarityType baseRarity,
                                                 bool isShiny,
                                                 const std::optional<std::u16string>& additionalKey);

 private:
  // The cached sprite, or null; an entry whose sprite was destroyed after all is dropped.
  [[nodiscard]] AsciiSprite* Cached(const std::u16string& key);

  std::string laurelsPath_;
};

}  // namespace glyphrun
