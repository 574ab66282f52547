// Gemson, the travelling coin merchant: opens his coin shop on his location's second tic, or,
// when the hero holds the sight stone, hands the run over to the sub-quest "bloated_stoat".
#pragma once

#include <cstdint>
#include <string>

#include "actors/Decoration.h"

namespace glyphrun {

class GemsonShopScreen;

class GemsonShopCaller : public Decoration {
 public:
  enum class GemsonState : int32_t { Startup = 0 };

  static constexpr const char16_t* LOCATION_ID = u"gemson_shop";
  static constexpr const char16_t* SIGHTSTONE_QUEST_ID = u"bloated_stoat";

  std::string shopScreenPrefab = "UI/Shops/GemsonShopScreen";
  GemsonState currentGemsonState = GemsonState::Startup;
  int32_t elapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void ActivateShop();
  void StartSightstonePath();

 private:
  [[nodiscard]] static bool InShopLocation();
};

}  // namespace glyphrun
