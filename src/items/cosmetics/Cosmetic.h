// A cosmetic weapon skin: an owned item of its own that reskins one weapon id in one element.
// A weapon wearing it takes the skin's icon and label colours, and its sprites and bullets go
// through the skin's hooks. The golden, pulse, prismatic and glitched variants give the
// collections their look.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "items/Item.h"
#include "items/cosmetics/CosmeticEntry.h"

namespace glyphrun {

class AsciiSprite;
class AsciiSpritePPShiny;
class Bullet;

class Cosmetic : public Item {
 public:
  // The collection id: set when the controller instantiates the skin.
  std::u16string collectionId;
  // The weapon id and element it reskins, shared with the collection's collected entry.
  std::shared_ptr<CosmeticItemEntry> targetItem;

  void SetHasInteracted(bool value) override;
  [[nodiscard]] std::u16string GetName() const override;
  [[nodiscard]] AsciiSprite* GetIcon() override;
  [[nodiscard]] std::optional<std::u16string> GetDescription() const override;

  // ---- Hooks a wearing weapon calls.
  [[nodiscard]] virtual AsciiSprite* GetCosmeticIcon(const Item& weapon);
  [[nodiscard]] virtual engine::Color GetCosmeticLabelColor(const Item* weapon) const;
  [[nodiscard]] virtual engine::Color GetCosmeticSecondLabelColor(const Item* weapon) const;
  [[nodiscard]] virtual bool AllowsRarityColor(const Item& /*weapon*/) const { return true; }
  [[nodiscard]] virtual bool AllowsShiny(const Item& /*weapon*/) const { return true; }
  [[nodiscard]] virtual bool ForcesShiny(const Item& /*weapon*/) const { return false; }
  virtual void ApplyCustomEffects(AsciiSprite& /*sprite*/) {}
  virtual void RemoveCustomEffects(AsciiSprite& /*sprite*/) {}
  virtual void ModifyShinyComponent(AsciiSpritePPShiny& /*shine*/) {}
  virtual void ModifyBullet(Bullet& /*bullet*/, const Item& /*weapon*/) {}
  [[nodiscard]] virtual bool HasSerializationData() const { return false; }

  [[nodiscard]] bool IsFinalCollectionItem() const;

 protected:
  // The weapon's name in the target element; empty without a target or prototype.
  [[nodiscard]] std::u16string BaseName() const;
  // The shared icon of the weapon's picture for this skin: its rarity, shine and key.
  [[nodiscard]] AsciiSprite* SharedIcon(const Item& weapon, ItemData::Rarity::Type rarity, bool shiny,
                                        bool keyed) const;
  [[nodiscard]] std::u16string ProgressText(std::u16string_view progressTid, std::u16string_view tailTid) const;
};

// A shining gold look: the weapon's sprites are drawn white under a forced golden shine.
class GoldenCosmetic : public Cosmetic {
 public:
  engine::Color shinyBaseColor{1, 0.84f, 0.2f, 1};
  engine::Color labelColor{1, 0.84f, 0.2f, 1};

  void ReadFields(const engine::TemplateFields& fields) override;
  [[nodiscard]] std::u16string GetName() const override;
  [[nodiscard]] AsciiSprite* GetCosmeticIcon(const Item& weapon) override;
  [[nodiscard]] engine::Color GetCosmeticLabelColor(const Item* weapon) const override;
  [[nodiscard]] engine::Color GetCosmeticSecondLabelColor(const Item* weapon) const override;
  [[nodiscard]] engine::Color GetLabelColor() const override { return labelColor; }
  [[nodiscard]] bool AllowsRarityColor(const Item& /*weapon*/) const override { return false; }
  [[nodiscard]] bool ForcesShiny(const Item& /*weapon*/) const override { return true; }
  void ModifyShinyComponent(AsciiSpritePPShiny& shine) override;
  void ModifyBullet(Bullet& bullet, const Item& weapon) override;
};

// The golden look with a slower, softer pulse and a name of its own.
class PulseCosmetic : public GoldenCosmetic {
 public:
  std::u16string weaponNameTemplate = u"{0}";
  float pulseVelocity = 25;

  void ReadFields(const engine::TemplateFields& fields) override;
  [[nodiscard]] std::u16string GetName() const override;
  [[nodiscard]] engine::Color GetCosmeticSecondLabelColor(const Item* weapon) const override {
    return Cosmetic::GetCosmeticSecondLabelColor(weapon);
  }
  void ModifyShinyComponent(AsciiSpritePPShiny& shine) override;
  void ModifyBullet(Bullet& /*bullet*/, const Item& /*weapon*/) override {}
};

// Colours that cycle, tinted by a colour the player picks (saved as "c").
class PrismaticCosmetic : public Cosmetic {
 public:
  // Opaque black: no colour picked.
  engine::Color customColor{0, 0, 0, 1};

  [[nodiscard]] static bool IsNoColor(const engine::Color& color);
  void SetCustomColor(const engine::Color& color);
  [[nodiscard]] std::u16string GetName() const override;
  [[nodiscard]] std::optional<std::u16string> GetDescription() const override;
  [[nodiscard]] AsciiSprite* GetCosmeticIcon(const Item& weapon) override;
  [[nodiscard]] engine::Color GetCosmeticLabelColor(const Item* weapon) const override;
  [[nodiscard]] engine::Color GetCosmeticSecondLabelColor(const Item* weapon) const override;
  [[nodiscard]] engine::Color GetLabelColor() const override;
  [[nodiscard]] bool AllowsRarityColor(const Item& /*weapon*/) const override { return false; }
  void ApplyCustomEffects(AsciiSprite& sprite) override;
  void RemoveCustomEffects(AsciiSprite& sprite) override;
  void ModifyBullet(Bullet& bullet, const Item& weapon) override;
  [[nodiscard]] bool HasSerializationData() const override { return true; }
  void SerializeMore() const override;
  void ParseMore(std::u16string_view sjson) override;

 private:
  void RefreshIconTint();
  engine::Handle<AsciiSprite> icon_;
};

// A glitching look that keeps the weapon's rarity colour.
class GlitchCosmetic : public Cosmetic {
 public:
  [[nodiscard]] std::u16string GetName() const override;
  [[nodiscard]] std::optional<std::u16string> GetDescription() const override;
  [[nodiscard]] AsciiSprite* GetCosmeticIcon(const Item& weapon) override;
  void ApplyCustomEffects(AsciiSprite& sprite) override;
  void RemoveCustomEffects(AsciiSprite& sprite) override;
};

}  // namespace glyphrun
