// The bundle slots of particular bundles: the beginner offer (centred titles, its own running-
// out time), the ghost-slayer and titanic slots (their item's name lines, one row shorter when
// narrow) and the seasonal slot (price and place in the event's sequence, no clock).
#pragma once

#include <cstdint>
#include <vector>

#include "render/grid/AsciiString.h"
#include "shop/screens/LimitedTimeBundleSlot.h"

namespace glyphrun {

class BeginnerBundleSlot : public LimitedTimeBundleSlot {
 public:
  std::vector<int> defaultContentPivots;

  void Awake() override;
  void Start() override;
  void UpdateClock() override;
};

class GhostSlayerBundleSlot : public LimitedTimeBundleSlot {
 public:
  AsciiString itemName, bonusKi, treasureCounts;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

class GhostSlayerBundleSlotSmall : public LimitedTimeBundleSlot {
 public:
  void Start() override;
};

class TitanicBundleSlot : public LimitedTimeBundleSlot {
 public:
  // The bundle dialog's large picture, loaded ahead of a press.
  static constexpr const char* DETAILS_ICON = "UI/Shops/Bundles/titanic_bundle_details_icon";
  AsciiString itemName1, itemName2;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

class TitanicBundleSlotSmall : public TitanicBundleSlot {
 public:
  void Start() override;
};

class HalloweenBundleSlot : public LimitedTimeBundleSlot {
 public:
  AsciiString costLabel, progressLabel;
  bool AllowSupplementaryCrystalCost = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  // A seasonal slot shows no clock.
  void UpdateClock() override {}
  void UpdateCosts();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // The icon template's sprite takes the last content sprite's place.
  void PlaceIcon(AsciiSprite* sprite);
};

}  // namespace glyphrun
