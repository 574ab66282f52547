// The pop-up of a pressed bundle slot: the buy dialog over the whole grid, the bundle's item
// or contents beside an extra description block, opening and closing inside a clip that
// follows the panel's scale.
#pragma once

#include <climits>
#include <memory>

#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "shop/screens/GateShopBuyConfirmationDialog.h"

namespace glyphrun {

class LimitedTimeBundleConfirmationDialog : public GateShopBuyConfirmationDialog {
 public:
  // Below this many rows a long description trims the icon's top row.
  static constexpr int TRIM_ICON_BELOW_ROWS = 26;

  AsciiMultiColorTextBox specialDescription;
  AsciiRenderProcedural::Clip myClip;
  int lastScreenHeight = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Setup(const std::shared_ptr<ShopData::Entry>& entry, Item* inventoryItem) override;
  void RecalculateHeight() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] bool IsBundleDialog() const override { return true; }

  // The clip of a panel at scale (sx, sy) on a grid of w by h.
  [[nodiscard]] static AsciiRenderProcedural::Clip ClipForScale(float sx, float sy, int w, int h);

 protected:
  // The grid the dialog covers (the state machine's, else the one drawn on last).
  [[nodiscard]] AsciiRenderProcedural* Grid() const;

 private:
  AsciiRenderProcedural* lastGrid_ = nullptr;
};

class HalloweenBundleConfirmationDialog : public LimitedTimeBundleConfirmationDialog {
 public:
  void UpdateContents() override;
};

class OblivionMaulConfirmationDialog : public LimitedTimeBundleConfirmationDialog {
 public:
  int defaultIconPivotY = INT_MIN;

  void RecalculateHeight() override;
};

class GhostSlayerBundleConfirmationDialog : public LimitedTimeBundleConfirmationDialog {};

}  // namespace glyphrun
