// What the travelling merchants' shops share until the shops land: drawn over the right half of
// their location by the merchant, who also ticks it, it shows the shop's name and a back button
// (Escape too), and leaving it leaves the location.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class DialogButton;

class MerchantShopScreen : public AsciiObject {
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

  engine::Handle<DialogButton> backButton;
  // Raised first thing when the player leaves with the back button or Escape.
  engine::Event<> OnShopDone;
  State currentState = State::Hidden;
  int32_t stateElapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // Only from Hidden or Leaving.
  void Show();
  void Hide();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void HandleBackPressed();

 protected:
  explicit MerchantShopScreen(std::u16string titleId) : titleId_(std::move(titleId)) {}
  virtual void OnShown() {}

 private:
  void SetState(State newState);

  std::u16string titleId_;
  std::string backButtonPath_;
  engine::ScopedSubscription backSub_;
};

}  // namespace glyphrun
