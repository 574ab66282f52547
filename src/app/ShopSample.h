// --shop-sample ID: the newest slot loaded as --quest loads it, then shop ID's stock of the day
// in rows of the shipped slot templates with the special offer above; a press opens the buy
// dialog, which pays and grants (bought treasures join the queue to open). Escape closes the
// dialog, or quits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class GateShopBuyConfirmationDialog;
class GateShopSlot;
class MultiSlotRow;

class ShopSample {
 public:
  explicit ShopSample(std::string shopId) : shopId_(std::move(shopId)) {}

  // After each engine frame: loads the slot once the start-up is ready, then ticks and draws
  // the shop over the game's grid.
  void AfterFrame(AsciiRenderProcedural* renderer, float dt);

 private:
  void Open();
  void Fill();
  void Tic();
  void Draw(AsciiRenderProcedural& r);

  std::string shopId_;
  bool started_ = false;
  float ticTime_ = 0;
  std::vector<engine::Handle<MultiSlotRow>> rows_;
  std::vector<engine::Handle<GateShopSlot>> slots_;
  engine::Handle<GateShopSlot> offerSlot_;
  engine::Handle<GateShopBuyConfirmationDialog> dialog_;
  bool dialogWasOpen_ = false;
};

}  // namespace glyphrun
