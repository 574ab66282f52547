// The game model of a fair mini-game: the player's model with a fixed location of its own, the
// play's tic counter as "totaltime", leaving that ends the mini-game, reported scores passed on,
// and no say over the hero's equipment, abilities or potions. Escape counts as the back action.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Event.h"
#include "script/bindings/ZidaRaderGameModel.h"

namespace glyphrun {

class RuzavadorizFaireRuneweaveGameModel final : public ZidaRaderGameModel {
 public:
  std::function<void()> onLeaveRequested;
  std::function<void(int32_t score)> onNewScore;
  int32_t CurrentTotalTime = 0;

  // 0 without an argument or for one that is no number; a float rounds halves to even, a NaN is
  // 0 and one past the 32-bit range is its nearest end.
  [[nodiscard]] static int32_t GetOptionalScore(const Args& arguments);

  // Also watches the frames for Escape.
  void AttachInput(ZidaraderInputProvider* provider);

  void HandleSimulationTic() override;
  std::u16string GetCurrentLocation() override;
  std::u16string GetCurrentLocationID() override;
  std::u16string GetCurrentLocationName() override;
  int32_t GetCurrentLocationStars() override;
  int32_t GetTotalTime() override;
  Value LeaveLocation(Args& args, Ctx& ctx) override;
  Value PauseLocation(Args& args, Ctx& ctx) override;
  Value FaireNewScore(Args& args, Ctx& ctx) override;
  std::u16string GetKeyInput() override;
  void Equip(const std::u16string& itemDescription) override;
  void EquipLeft(const std::u16string& itemDescription) override;
  void EquipRight(const std::u16string& itemDescription) override;
  void EquipFaerie(const std::u16string& itemDescription) override;
  void EquipLoadout(int32_t loadoutNumber) override;
  void ActivateAbility(const std::u16string& abilityId) override;
  void Brew(const std::u16string& ingredients) override;

 private:
  engine::ScopedSubscription escapeSubscription_;
  bool escapeSeen_ = false;
  bool escapeThisTic_ = false;
  std::u16string keyInput_;
};

}  // namespace glyphrun
