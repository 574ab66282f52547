// The bundle classes: each fixes when its bundle may start, what the player receives and what
// the confirmation dialog shows. The "iap_" ones carry one main weapon; the seasonal "bundle_"
// ones show a contents list on a placeholder item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "items/ItemData.h"
#include "shop/ShopData.h"

namespace glyphrun {

class Item;

namespace BundleItems {

// How a main or made-once weapon is made.
struct WeaponTerms {
  const char16_t* itemId;
  int32_t displayLevel;
  ItemData::Element element;
  int32_t seed;
  std::optional<int32_t> bonus;
  int32_t statSeed;
  const char16_t* nameTag;
  const char16_t* signature;
  bool shiny;
};

// The weapon, or none when its id is unknown (the factory logs it).
[[nodiscard]] Item* MakeWeapon(const WeaponTerms& terms);
// A treasure of the gate shop's tables, with the loot elements of the moment when asked.
[[nodiscard]] Item* MakeTreasure(std::u16string_view treasureId, bool withLootElements);
// count copies of the id: a resource id ("ki", "stone", ...) gives a bare item that the
// inventory turns into that resource.
[[nodiscard]] Item* MakeCounted(std::u16string_view itemId, int32_t count);
// The first held item of the id has a lost count of at least 32.
[[nodiscard]] bool IsLostTo32(std::u16string_view itemId);

}  // namespace BundleItems

// One main weapon, made on first need and then kept.
class MainWeaponBundle : public ShopData::LimitedTimeBundle {
 public:
  [[nodiscard]] Item* MakeInventoryItem() override { return MainWeapon(); }
  [[nodiscard]] Item* MainWeapon();
  [[nodiscard]] virtual BundleItems::WeaponTerms Terms() const = 0;

 protected:
  engine::Handle<Item> weapon_;
};

class AdaptiveStingerBundleEntryData : public MainWeaponBundle {
 public:
  [[nodiscard]] BundleItems::WeaponTerms Terms() const override;
  [[nodiscard]] bool CheckStartConditions() override { return false; }
  [[nodiscard]] std::optional<std::vector<Item*>> GetItems() override;
};

class AshenAvengerBundleEntryData : public MainWeaponBundle {
 public:
  [[nodiscard]] BundleItems::WeaponTerms Terms() const override;
  [[nodiscard]] bool CheckStartConditions() override;
  [[nodiscard]] std::optional<std::vector<Item*>> GetItems() override;
};

class ColdsnapArbalestBundleEntryData : public MainWeaponBundle {
 public:
  [[nodiscard]] BundleItems::WeaponTerms Terms() const override;
  [[nodiscard]] bool CheckStartConditions() override;
  [[nodiscard]] std::optional<std::vector<Item*>> GetItems() override;
};

class GhostSlayerBundleEntryData : public MainWeaponBundle {
 public:
  bool hasSeenGhostSlayer = false;
  bool HasSeenReminder = false;
  [[nodiscard]] BundleItems::WeaponTerms Terms() const override;
  [[nodiscard]] bool CheckStartConditions() override;
  [[nodiscard]] std::optional<std::vector<Item*>> GetItems() override;
  void ParseEntry(std::u16string_view sjson) override;
  void SerializeEntry() const override;
};

// The two discount ids: never started by themselves.
class GhostSlayerBundleEntryDataDiscount : public GhostSlayerBundleEntryData {
 public:
  [[nodiscard]] bool CheckStartConditions() override { return false; }
};

class OblivionMaulBundleEntryData : public MainWeaponBundle {
 public:
  [[nodiscard]] BundleItems::WeaponTerms Terms() const override;
  [[nodiscard]] bool CheckStartConditions() override;
  [[nodiscard]] std::optional<std::vector<Item*>> GetItems() override;
};

class PoisonsEdgeBundleEntryData : public MainWeaponBundle {
 public:
  [[nodiscard]] BundleItems::WeaponTerms Terms() const override;
  [[nodiscard]] std::optional<std::vector<Item*>> GetItems() override;
};

class TitanicBundleEntryData : public MainWeaponBundle {
 public:
  bool hasSeenTitanicBundle = false;
  [[nodiscard]] BundleItems::WeaponTerms Terms() const override;
  [[nodiscard]] bool CheckStartConditions() override;
  [[nodiscard]] std::optional<std::vector<Item*>> GetItems() override;
  void ParseEntry(std::u16string_view sjson) override;
  void SerializeEntry() const override;
};

// A seasonal bundle: a "big_o" placeholder whose description lists the contents.
class ContentsListBundle : public ShopData::LimitedTimeBundle {
 public:
  // One line of the list: a text id (or text), its amount, and an element for "<element>".
  struct Line {
    std::u16string textId;
    int32_t amount = 1;
    std::optional<ItemData::Element> element;
  };
  [[nodiscard]] Item* MakeInventoryItem() override;
  [[nodiscard]] virtual std::vector<Line> Lines() const = 0;
  // Whether " x" and the amount follow the line.
  [[nodiscard]] virtual bool ShowsAmount(const Line& line) const { (void)line; return true; }
  [[nodiscard]] virtual std::u16string LineText(const Line& line) const;
  // Made-once weapons that the list call also makes.
  virtual void PrepareWeapons() {}

 protected:
  engine::Handle<Item> placeholderItem_;
};

#define GLYPHRUN_CONTENTS_BUNDLE(Name)                                  \
  class Name : public ContentsListBundle {                              \
   public:                                                              \
    [[nodiscard]] std::vector<Line> Lines() const override;             \
    [[nodiscard]] std::optional<std::vector<Item*>> GetItems() override; \
    GLYPHRUN_CONTENTS_EXTRA_##Name                                       \
  };

#define GLYPHRUN_CONTENTS_EXTRA_HalloweenExoticBundleEntryData \
  [[nodiscard]] bool ShowsAmount(const Line& line) const override { return line.amount >= 2; }
#define GLYPHRUN_CONTENTS_EXTRA_HalloweenLollipopBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_HalloweenLostFoundBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_HalloweenMidasBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_HalloweenPartyBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_HalloweenSlayerBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_SpringHealthyBundleEntryData \
  engine::Handle<Item> sword, wand;
#define GLYPHRUN_CONTENTS_EXTRA_SpringNatureGraceBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_SpringRainbowBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_SummerIronDefenseBundleEntryData                                  \
  [[nodiscard]] bool ShowsAmount(const Line& line) const override { return line.amount > 1; } \
  [[nodiscard]] std::u16string LineText(const Line& line) const override;
#define GLYPHRUN_CONTENTS_EXTRA_SummerMyPreciousBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_SummerScorchingHotBundleEntryData \
  engine::Handle<Item> sword, wand, talisman;
#define GLYPHRUN_CONTENTS_EXTRA_SummerShiningBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_WinterAuroraBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_WinterFrostedBundleEntryData \
  engine::Handle<Item> sword, wand;                          \
  void PrepareWeapons() override;
#define GLYPHRUN_CONTENTS_EXTRA_WinterSecretStashBundleEntryData
#define GLYPHRUN_CONTENTS_EXTRA_WinterTheCoolBundleEntryData \
  engine::Handle<Item> repeater;                             \
  void PrepareWeapons() override;

GLYPHRUN_CONTENTS_BUNDLE(HalloweenExoticBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(HalloweenLollipopBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(HalloweenLostFoundBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(HalloweenMidasBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(HalloweenPartyBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(HalloweenSlayerBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(SpringHealthyBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(SpringNatureGraceBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(SpringRainbowBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(SummerIronDefenseBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(SummerMyPreciousBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(SummerScorchingHotBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(SummerShiningBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(WinterAuroraBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(WinterFrostedBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(WinterSecretStashBundleEntryData)
GLYPHRUN_CONTENTS_BUNDLE(WinterTheCoolBundleEntryData)

}  // namespace glyphrun
