// A shop screen (the gate shop and the seasonal ones): set up for a shop, showing its stock
// and, when a reward is due, the shopkeeper's reward. Until shops land the stock is empty and
// no reward is ever due.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/grid/AsciiObject.h"
#include "foundation/ColorConstants.h"
#include "engine/Handle.h"
#include "shop/screens/ShopKeeper.h"
#include "ui/GridText.h"

namespace glyphrun {

class GateShopScreen : public AsciiObject {
 public:
  enum class State : int32_t { Disabled = -1, Normal = 0 };

  State currentState = State::Disabled;
  std::u16string shopId;
  engine::Handle<ShopKeeper> shopKeeper;
  int32_t width = 30;
  // Columns the resource bar moves right while this shop is open.
  int32_t moneyHudOffsetX = 0;
  bool rewardPending = false;

  void Setup(std::u16string_view id) { shopId = std::u16string(id); }
  void Preload(std::u16string_view /*id*/) {}
  void Activate() {
    currentState = State::Normal;
    rewardDone_ = false;
  }
  [[nodiscard]] bool IsRewardPending() const { return rewardPending; }
  // The reward scene of this shop ends at once.
  void ShowReward() {
    rewardPending = false;
    rewardDone_ = true;
  }
  // The reward scene has ended: the state machine leaves for the location screen.
  [[nodiscard]] bool IsRewardDone() const {
    const ShopKeeper* keeper = shopKeeper.get();
    return keeper ? keeper->currentState == ShopKeeper::State::DoneReward : rewardDone_;
  }
  [[nodiscard]] bool ShouldShowMoneyHUD() const { return true; }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    GridText::Write(r, offsetX + 2, offsetY + 2, u"Shop", ColorConstants::white);
  }

 private:
  bool rewardDone_ = false;
};

}  // namespace glyphrun
