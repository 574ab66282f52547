// The cauldron: the workstation on which the hero's single potion is brewed from one or two of
// four resources (tar alone until the cauldron is upgraded). Quest scripts may veto a brew
// through OnPreBrew; the script's own brew command asks CheckInterruption first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "abilities/Potion.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "foundation/records/Resource.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace engine {
class AudioSource;
}

namespace glyphrun {

class AsciiAnimation;
class AsciiParticleEmitter;
class AsciiSprite;
class DialogButton;
class ItemDetailsDialog;
class ModalFade;
class RollingMessage;
class ToggleButton;
class TwoChoiceDialog;

class CauldronScreen : public AsciiObject, public engine::Singleton<CauldronScreen> {
 public:
  enum class State : int32_t {
    Disabled = 0,
    In = 1,
    Out = 2,
    Idle = 3,
    Upgrading = 4,
    Brewing = 5,
    ItemDetails = 6,
    AlreadyHavePotion = 7,
    ConfirmPotionChange = 8
  };
  enum class Mode : int32_t { FTUE = 0, FeatureComplete = 1 };

  int TOTAL_RESOURCE_COST = 20;
  int MAX_RESOURCES = 2;
  float outAcceleration = 1.8f;
  float inVelocity = 6;
  float inBounceThreshold = 6;
  float inBounceAcceleration = 1.6f;
  float inBounceMaxVelocity = 1;
  float transitionMaxPosition = 29;
  // A kind brewing never gives, so the first icon update always loads.
  Potion::Type lastPotionType = Potion::Type::Alacrity;

  // The backdrop may be a sprite or a framed panel.
  engine::Handle<AsciiObject> background;
  engine::Handle<AsciiSprite> splash;
  // The splash sprite's animation, replayed on every opening.
  engine::Handle<AsciiAnimation> splashAnimation;
  // One bubble; the first frame adds eight copies of it, each three columns further right.
  engine::Handle<AsciiAnimation> bubbleReference;
  std::vector<engine::Handle<AsciiAnimation>> bubbles;
  // Sounds while enabled; its volume follows the slide.
  engine::Handle<engine::AudioSource> bubbleSound;
  // The burst that ends the upgrade show, when the screen carries one.
  engine::Handle<AsciiParticleEmitter> particleEmitter;
  engine::Handle<DialogButton> closeButton, brewButton, potionButton;
  engine::Handle<ToggleButton> autoRefillToggleButton, stoneToggleButton, woodToggleButton, tarToggleButton,
      bronzeToggleButton;
  AsciiString totalResourcePrototype;
  AsciiString autoRefillLabel, stoneLabel, woodLabel, tarLabel, bronzeLabel;
  int iconPosX = 0, iconPosY = 0;
  engine::Handle<TwoChoiceDialog> alreadyHavePotionDialog, confirmPotionChangeDialog;
  engine::Handle<RollingMessage> rollingMessage;
  engine::Handle<ModalFade> modalFade;

  Mode mode = Mode::FTUE;
  bool upgradePending = false;
  bool drawAutoRefill = false, drawStoneToggle = false, drawWoodToggle = false, drawBronzeToggle = false;
  std::vector<Data::Resource> enabledResources;
  std::vector<AsciiString> totalResourceLabels;
  std::vector<int> totalResourcesBlinking;
  int totalResourceWidth = 0;
  int ftueDeltaX = -6, ftueDeltaY = 1;
  bool potionChangeConfirmedYes = false;
  float transitionOffsetY = 29, transitionVelocity = 0;
  bool brewInterrupted = false;
  engine::Event<Potion::Type> OnPreBrew;

  [[nodiscard]] static CauldronScreen* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Escape while idle starts the slide out.
  void LateUpdate() override;

  void Show();
  void Hide() { SetState(State::Out); }
  void SetState(State newState);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] State currentState() const { return currentState_; }
  [[nodiscard]] int stateElapsedTics() const { return stateElapsedTics_; }
  [[nodiscard]] int32_t GetStateNumericRepresentation() const { return static_cast<int32_t>(currentState_); }
  // Clears the veto, asks the listeners, and answers whether one of them vetoed.
  [[nodiscard]] bool CheckInterruption(Potion::Type type);
  [[nodiscard]] Potion* potionItem() const { return potionItem_.get(); }
  [[nodiscard]] static ItemDetailsDialog* itemDetailsDialog();

  // Switching a resource on or off, as a press of its toggle does.
  void SetResourceEnabled(Data::Resource resource, bool on);
  void AddEnabledResource(Data::Resource resource);
  [[nodiscard]] int ComputeCostPerResource() const;
  void UpdateResourcesLabel();
  void TryToBrew();
  void CopyCostsToPotion();
  void DoBrew();
  void ShowItemDetails();
  void UpdateIcon();
  [[nodiscard]] std::u16string CostLineText() const;
  void InitBubbles();
  void UpdateBubbleVolume();

 private:
  [[nodiscard]] ToggleButton* ToggleOf(Data::Resource resource) const;
  void HandleTogglePressed(Data::Resource resource);
  void DrawToggle(AsciiRenderProcedural& r, int x, int y, const AsciiString& caption, ToggleButton* toggle);

  State currentState_ = State::Disabled;
  int stateElapsedTics_ = 0;
  engine::Handle<Potion> potionItem_;
  engine::Handle<AsciiSprite> potionIcon_;
  std::vector<engine::Subscription> subscriptions_;
  int backgroundDrawnX_ = 0, backgroundDrawnY_ = 0;
  std::string bubblePath_, bubbleSoundPath_;
  std::string backgroundPath_, splashPath_, closePath_, brewPath_, potionPath_, autoRefillPath_, stonePath_,
      woodPath_, tarPath_, bronzePath_, alreadyPath_, confirmPath_;
};

}  // namespace glyphrun
