// The second travelling merchant's coin shop, drawn over the right half of its location by the
// merchant, who also ticks it. Until the shops land it shows the shop's name and a back button
// (Escape too): leaving it leaves the location.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class DialogButton;

class GemsonShopScreen : public AsciiObject, public engine::Singleton<GemsonShopScreen> {
 public:
  // The crystal shop's states, value for value.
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
  static constexpr const char16_t* SHOP_ID = u"gemson_shop";

  [[nodiscard]] static GemsonShopScreen* singleton() { return instance(); }

  engine::Handle<DialogButton> backButton;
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

 private:
  void SetState(State newState);

  std::string backButtonPath_;
  engine::ScopedSubscription backSub_;
};

}  // namespace glyphrun
