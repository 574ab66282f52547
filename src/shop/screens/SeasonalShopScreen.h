// The seasonal gate shops: the gate shop with two counters on the top row in place of the
// resource bar, the event's currency and the crystals, which count towards a new holding one
// step a tic; a placeholder stands where the bundle slot would be.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiString.h"
#include "shop/screens/GateShopScreen.h"

namespace glyphrun {

class DialogButton;

class SeasonalShopScreen : public GateShopScreen {
 public:
  AsciiString currencyCountLabel, crystalCountLabel;
  engine::Handle<DialogButton> soldOutBundleSlot;
  int32_t currencyCount = 0, targetCurrencyCount = 0, crystalCount = 0, targetCrystalCount = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Activate() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  [[nodiscard]] bool ShouldShowMoneyHUD() const override { return false; }

  void UpdateCurrencyCount(bool animate);
  void UpdateCrystalCount(bool animate);
  // One tic's step of a shown value towards its target.
  [[nodiscard]] static int32_t Step(int32_t shown, int32_t target);

 protected:
  // The event's currency item, the counter's sign and how many of its glyphs take the colour.
  virtual const char16_t* CurrencyId() const = 0;
  virtual const char16_t* CurrencySign() const = 0;
  virtual int SignGlyphs() const = 0;
  virtual engine::Color SignColor() const = 0;

 private:
  void Rebuild();
  std::string soldOutPath_;
};

class HalloweenShopScreen : public SeasonalShopScreen {
 protected:
  const char16_t* CurrencyId() const override { return u"candy"; }
  const char16_t* CurrencySign() const override { return u">o< "; }
  int SignGlyphs() const override { return 3; }
  engine::Color SignColor() const override;
};

class SpringShopScreen : public SeasonalShopScreen {
 protected:
  const char16_t* CurrencyId() const override { return u"balloon"; }
  const char16_t* CurrencySign() const override { return u"c< "; }
  int SignGlyphs() const override { return 2; }
  engine::Color SignColor() const override;
};

class SummerShopScreen : public SeasonalShopScreen {
 protected:
  const char16_t* CurrencyId() const override { return u"warm_stone"; }
  const char16_t* CurrencySign() const override { return u"☼ "; }
  int SignGlyphs() const override { return 1; }
  engine::Color SignColor() const override;
};

class WinterShopScreen : public SeasonalShopScreen {
 protected:
  const char16_t* CurrencyId() const override { return u"mug"; }
  const char16_t* CurrencySign() const override { return u"σ█ "; }
  int SignGlyphs() const override { return 2; }
  engine::Color SignColor() const override;
};

}  // namespace glyphrun
