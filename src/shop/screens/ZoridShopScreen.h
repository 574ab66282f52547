// The first travelling merchant's crystal shop, drawn over the right half of its location by
// the merchant, who also ticks it. Until the shops land it shows the shop's name and a back
// button (Escape too): leaving it leaves the location.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class DialogButton;

class ZoridShopScreen : public AsciiObject, public engine::Singleton<ZoridShopScreen> {
 public:
  enum class State : int32_t {
    Hidden = 0,
    SlideIn = 1,
    Normal = 2,
    BuyConfirmation = 3,
    OpeningTreasures = 4,
    SlideOutRestock = 5,
    SlideOut = 6,
    Leaving = 7,
    Done = 8,
  };
  static constexpr const char16_t* SHOP_ID = u"zorid_shop";
  static constexpr int32_t SHOP_CAMERA_X = 26;

  [[nodiscard]] static ZoridShopScreen* singleton() { return instance(); }

  engine::Handle<DialogButton> backButton;
  // Raised after the free daily crystal was taken.
  engine::Event<> OnDailyCrystal;
  // Raised first thing when the player leaves with the back button or Escape.
  engine::Event<> OnShopDone;
  State currentState = State::Hidden;
  int32_t stateElapsedTics = 0;
  int32_t cameraStartX = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // Only from Hidden or Leaving.
  void Show();
  void Hide();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void PanCameraForShop();
  void PanCameraForZOrid();
  void HandleBackPressed();

 private:
  void SetState(State newState);

  std::string backButtonPath_;
  engine::ScopedSubscription backSub_;
};

}  // namespace glyphrun
