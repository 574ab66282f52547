// The in-run row of ability buttons: the potion, the two hands' items and the hero's dynamic
// abilities, each with its icon, a clockwise cooldown sweep and a white flash when ready; keys
// of the matching input actions and scripts fire them too. In two-way locations a direction
// toggle turns the hero. It never activates anything itself: it asks the provider and reports
// the result through OnActivated.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/KeyCode.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"
#include "render/input/Binding.h"

namespace glyphrun {

class DialogButton;
class IAbilityActivationProvider;
class SuperAbilityActivationState;

class AbilityActivationHUD : public AsciiObject {
 public:
  static constexpr float MESSAGE_DURATION = 3.0f;
  // While set, nothing can be activated (scripts set it; the menus clear it).
  static inline bool activationFullDisable = false;
  // Tics the buttons stay blocked after the hero reached a way point.
  static inline int32_t disabledCountdown = 0;

  engine::Handle<DialogButton> potionButton;
  engine::Handle<DialogButton> weaponButton;
  engine::Handle<DialogButton> directionToggle;
  AsciiString message;
  // The provider's component (null when it was gone), its activation state or none, and
  // whether a script asked.
  engine::Event<engine::Component*, SuperAbilityActivationState*, bool> OnActivated;

  // Slot i of the three lists belongs together.
  std::vector<engine::Handle<DialogButton>> buttons;
  std::vector<engine::Handle<engine::Component>> abilityProviders;
  std::vector<Binding::Action> actions;
  std::vector<engine::Handle<DialogButton>> potionButtonPool;
  std::vector<engine::Handle<DialogButton>> weaponButtonPool;
  float messageTimeRemaining = 0;
  // Frames in which keys are still read after a tic.
  int32_t isActive = 0;
  // One level per slot, grown with the slots.
  std::vector<float> flashWhite;
  // The slots fire requests named, newest last ("potion", "left", "right", "faerie").
  std::vector<std::u16string> firedSlots;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Draw(AsciiRenderProcedural& r) { Draw(r, 0, 0); }

  void UpdateContents();
  void FireWithKeyCode(engine::KeyCode key, bool withRuneweave);
  void FireWithAction(Binding::Action action, bool withRuneweave);
  void FirePotionActivated(bool withRuneweave);
  void FireRightItemActivated(bool withRuneweave);
  void FireLeftItemActivated(bool withRuneweave);
  void FireFaerieItemActivated(bool withRuneweave);
  bool FireAbilityWithId(std::u16string_view abilityId, bool withRuneweave);
  // b at the very start of a, ignoring case (invariant); an empty b matches everything.
  [[nodiscard]] static bool Compare(std::u16string_view a, std::u16string_view b);
  [[nodiscard]] bool IsAbilityEnabled(std::u16string_view abilityId) const;
  void SetMessage(std::u16string_view msg);
  [[nodiscard]] static bool IsDisabledState();
  [[nodiscard]] static bool IsDirectionToggleDisabledBySectionTransition();
  // The way back into the current section: Right or Left (as the hero's look direction).
  [[nodiscard]] static std::optional<int32_t> TryGetSectionRecoveryDirection();
  [[nodiscard]] static std::optional<int32_t> SectionRecoveryDirection(int32_t heroX, int32_t sectionIndex);
  void UpdateDirectionButtonSprite();
  void HandleButtonPressed(DialogButton* button);
  void HandleDirectionTogglePressed(DialogButton* button);

  [[nodiscard]] static IAbilityActivationProvider* AsProvider(engine::Component* component);

 private:
  void FireAbilityActivated(engine::Component* provider, bool withRuneweave);
  void ReturnToPool(const engine::Handle<DialogButton>& button);
  DialogButton* TakeButton(bool potion);
  void Offer(engine::Component* component, bool potion, Binding::Action action);
  [[nodiscard]] bool ShowsToggle() const;

  std::string potionPath_, weaponPath_, togglePath_;
};

}  // namespace glyphrun
