// The coin merchant's shop: the day's stock of "gemson_shop" paid in coins. Gems bought here
// open the workstation's next step; before the tavern's first meeting its back leads on to
// the bloated stoat.
#pragma once

#include "engine/Singleton.h"
#include "shop/screens/MerchantShopScreen.h"

namespace glyphrun {

class GemsonShopScreen : public MerchantShopScreen, public engine::Singleton<GemsonShopScreen> {
 public:
  static constexpr const char16_t* SHOP_ID = u"gemson_shop";
  static constexpr const char16_t* SIGHTSTONE_QUEST_ID = u"bloated_stoat";

  [[nodiscard]] static GemsonShopScreen* singleton() { return instance(); }

  bool isListeningForAdornWorkstationUnlock = false;

  void Awake() override;
  void OnDestroy() override;
  // Whether gems gained should still unlock a workstation step.
  [[nodiscard]] static bool ShouldListenForAdornUnlock();
  void HandleItemGained(Item* item, int32_t count);
  // The stoat's sub-quest of this location, with its transition.
  static void StartSightstoneQuest();

 protected:
  [[nodiscard]] std::u16string_view ShopId() const override { return SHOP_ID; }
  [[nodiscard]] std::string_view BalanceLabelKey() const override { return "coinCountLabel"; }
  [[nodiscard]] int32_t Balance() const override;
  void WriteBalanceLabel() override;
  void LeaveByBack() override;

 private:
  void UpdateAdornListener();
  engine::Subscription gainedSub_;
};

}  // namespace glyphrun
