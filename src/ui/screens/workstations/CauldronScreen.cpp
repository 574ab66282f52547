// The cauldron's states, toggles, cost line and brewing.
#include "ui/screens/workstations/CauldronScreen.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/audio/AudioSource.h"
#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/InventoryResources.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/SfxController.h"
#include "render/effects/AsciiParticleEmitter.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/ModalFade.h"
#include "ui/MoneyUI.h"
#include "ui/RollingMessage.h"
#include "ui/ToggleButton.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFields.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemScreen.h"

namespace glyphrun {

namespace {

using R = Data::Resource;
// Progress flag recording that the upgrade show has been started. Show() reads it to tell the
// first opening after the quest from the later ones.
constexpr const char16_t* UPGRADE_FLAG = u"has_upgraded_cauldron";

// Turns a countdown into flashes of three tics on, three tics off. Starting from 15, the values
// 15-13, 9-7 and 3-1 give red and the rest do not; 0 means no blinking.
bool Red(int blink) {
  return blink >= 1 && (blink - 1) % 6 <= 2;
}

}  // namespace

// A field absent from the template keeps the value the object already has, because each current
// value is passed as its own fallback.
void CauldronScreen::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  TOTAL_RESOURCE_COST = f.Int("TOTAL_RESOURCE_COST", TOTAL_RESOURCE_COST);
  MAX_RESOURCES = f.Int("MAX_RESOURCES", MAX_RESOURCES);
  outAcceleration = f.Float("outAcceleration", outAcceleration);
  inVelocity = f.Float("inVelocity", inVelocity);
  inBounceThreshold = f.Float("inBounceThreshold", inBounceThreshold);
  inBounceAcceleration = f.Float("inBounceAcceleration", inBounceAcceleration);
  inBounceMaxVelocity = f.Float("inBounceMaxVelocity", inBounceMaxVelocity);
  transitionMaxPosition = f.Float("transitionMaxPosition", transitionMaxPosition);
  iconPosX = f.Int("iconPosX", iconPosX);
  iconPosY = f.Int("iconPosY", iconPosY);
  ReadStringField(f, "totalResourcePrototype", totalResourcePrototype);
  ReadStringField(f, "autoRefillLabel", autoRefillLabel);
  ReadStringField(f, "stoneLabel", stoneLabel);
  ReadStringField(f, "woodLabel", woodLabel);
  ReadStringField(f, "tarLabel", tarLabel);
  ReadStringField(f, "bronzeLabel", bronzeLabel);
  // Only the paths of children are stored here. Awake() resolves them into handles, so the fields
  // must have been read before it runs.
  backgroundPath_ = ReadPathField(f, "background");
  splashPath_ = ReadPathField(f, "splash");
  bubblePath_ = ReadPathField(f, "bubbleReference");
  bubbleSoundPath_ = ReadPathField(f, "bubbleSound");
  closePath_ = ReadPathField(f, "closeButton");
  brewPath_ = ReadPathField(f, "brewButton");
  potionPath_ = ReadPathField(f, "potionButton");
  autoRefillPath_ = ReadPathField(f, "autoRefillToggleButton");
  stonePath_ = ReadPathField(f, "stoneToggleButton");
  woodPath_ = ReadPathField(f, "woodToggleButton");
  tarPath_ = ReadPathField(f, "tarToggleButton");
  bronzePath_ = ReadPathField(f, "bronzeToggleButton");
  alreadyPath_ = ReadPathField(f, "alreadyHavePotionDialog");
  confirmPath_ = ReadPathField(f, "confirmPotionChangeDialog");
}

// Resolves the children named by the stored paths. Handles may stay empty, which is why the rest
// of the class tests each one before use and carries on without the missing part.
void CauldronScreen::Awake() {
  background = ResolveChild<AsciiObject>(*this, "background", backgroundPath_);
  splash = ResolveChild<AsciiSprite>(*this, "splash", splashPath_);
  if (AsciiSprite* s = splash.get()) splashAnimation = engine::Handle<AsciiAnimation>(s->GetComponent<AsciiAnimation>());
  bubbleReference = ResolveChild<AsciiAnimation>(*this, "bubbleReference", bubblePath_);
  bubbleSound = ResolveChild<engine::AudioSource>(*this, "bubbleSound", bubbleSoundPath_);
  // A child rather than the screen's own object: moving the burst must not move the screen.
  particleEmitter = engine::Handle<AsciiParticleEmitter>(gameObject().GetComponentInChildren<AsciiParticleEmitter>(true));
  // Silent until the screen slides in.
  if (engine::AudioSource* sound = bubbleSound.get()) sound->SetEnabled(false);
  closeButton = ResolveChild<DialogButton>(*this, "closeButton", closePath_);
  brewButton = ResolveChild<DialogButton>(*this, "brewButton", brewPath_);
  potionButton = ResolveChild<DialogButton>(*this, "potionButton", potionPath_);
  autoRefillToggleButton = ResolveChild<ToggleButton>(*this, "autoRefillToggleButton", autoRefillPath_);
  stoneToggleButton = ResolveChild<ToggleButton>(*this, "stoneToggleButton", stonePath_);
  woodToggleButton = ResolveChild<ToggleButton>(*this, "woodToggleButton", woodPath_);
  tarToggleButton = ResolveChild<ToggleButton>(*this, "tarToggleButton", tarPath_);
  bronzeToggleButton = ResolveChild<ToggleButton>(*this, "bronzeToggleButton", bronzePath_);
  alreadyHavePotionDialog = ResolveChild<TwoChoiceDialog>(*this, "alreadyHavePotionDialog", alreadyPath_);
  confirmPotionChangeDialog = ResolveChild<TwoChoiceDialog>(*this, "confirmPotionChangeDialog", confirmPath_);
  rollingMessage = engine::Handle<RollingMessage>(gameObject().GetComponentInChildren<RollingMessage>(true));
  modalFade = engine::Handle<ModalFade>(GetComponent<ModalFade>());
  for (AsciiString* s : {&autoRefillLabel, &stoneLabel, &woodLabel, &tarLabel, &bronzeLabel}) s->Init();
  // Parks the screen at the far end of its slide, the same position the Disabled state sets.
  transitionOffsetY = transitionMaxPosition;
}

// Builds a row of up to nine bubbles: the template's own one plus eight copies parented to this
// screen. A copy that cannot be made, or has no animation, is skipped, so the list may be shorter
// but never holds a null entry at this point.
void CauldronScreen::InitBubbles() {
  bubbles.clear();
  AsciiAnimation* reference = bubbleReference.get();
  if (!reference) return;
  bubbles.push_back(bubbleReference);
  for (int i = 1; i <= 8; ++i) {
    engine::GameObject* copy = engine::Templates::Instantiate(&reference->gameObject(), &transform());
    AsciiAnimation* bubble = copy ? copy->GetComponent<AsciiAnimation>() : nullptr;
    if (!bubble) continue;
    if (AsciiSprite* s = bubble->Sprite.get()) {
      // Each copy's pivot lies three columns further than the previous one's, so the bubbles
      // spread out although all are drawn at the same x and y.
      s->pivotX -= 3 * i;
      s->Load();
    }
    bubbles.emplace_back(bubble);
  }
  if (AsciiSprite* s = reference->Sprite.get()) s->Load();
  // Fixed phases, not random ones: the shared random stream belongs to the runs.
  for (size_t i = 0; i < bubbles.size(); ++i) {
    AsciiAnimation* a = bubbles[i].get();
    a->Play();
    // Multiplying by 4 modulo 9 gives the phases 0, 4, 8, 3, 7, 2, 6, 1, 5 in ninths of the
    // duration. All nine differ, and neighbours are far apart in the cycle, so the row does not
    // pulse in step.
    a->SetElapsedTime(a->duration * static_cast<float>((i * 4) % 9) / 9.0f);
  }
}

// Ties the bubbling to the ambiance volume and fades it over the first ten tics of a slide: five
// tics into In it plays at half volume, five tics into Out it has dropped to half. Without an
// ambiance controller full volume is assumed.
void CauldronScreen::UpdateBubbleVolume() {
  engine::AudioSource* sound = bubbleSound.get();
  if (!sound) return;
  const AmbianceController* ambiance = AmbianceController::singleton();
  const float v = ambiance ? ambiance->volume() : 1.0f;
  const float t = std::min(std::max(static_cast<float>(stateElapsedTics_) / 10.0f, 0.0f), 1.0f);
  switch (currentState_) {
    case State::Disabled: sound->SetVolume(0); break;
    case State::In: sound->SetVolume(v * t); break;
    case State::Out: sound->SetVolume(v * (1 - t)); break;
    default: sound->SetVolume(v); break;
  }
}

void CauldronScreen::Start() {
  InitBubbles();
  UpdateResourcesLabel();
  if (AsciiSprite* s = splash.get()) s->Load();
  for (ToggleButton* t : {stoneToggleButton.get(), woodToggleButton.get(), tarToggleButton.get(),
                          bronzeToggleButton.get()})
    if (t) t->SetIsOn(false);
  // Skips missing buttons and keeps the subscription in subscriptions_, so that OnDestroy() can
  // drop all handlers at once. That matters because they capture this.
  auto hook = [this](DialogButton* b, auto handler) {
    if (b) subscriptions_.push_back(b->OnPressed.Subscribe(this, handler));
  };
  hook(closeButton.get(), [this](DialogButton*) { SetState(State::Out); });
  hook(brewButton.get(), [this](DialogButton*) { TryToBrew(); });
  hook(potionButton.get(), [this](DialogButton*) { ShowItemDetails(); });
  if (DialogButton* b = potionButton.get())
    subscriptions_.push_back(b->OnSecondaryPressed.Subscribe(this, [this](DialogButton*) { ShowItemDetails(); }));
  // The setting lives on the potion, not on the screen. Show() copies it back into the toggle at
  // the next opening.
  hook(autoRefillToggleButton.get(), [this](DialogButton*) {
    if (Potion* p = potionItem_.get(); p && autoRefillToggleButton) p->autoRefill = autoRefillToggleButton->isOn();
  });
  hook(stoneToggleButton.get(), [this](DialogButton*) { HandleTogglePressed(R::Stone); });
  hook(woodToggleButton.get(), [this](DialogButton*) { HandleTogglePressed(R::Wood); });
  hook(tarToggleButton.get(), [this](DialogButton*) { HandleTogglePressed(R::Tar); });
  hook(bronzeToggleButton.get(), [this](DialogButton*) { HandleTogglePressed(R::Bronze); });
  if (TwoChoiceDialog* d = confirmPotionChangeDialog.get(); d && d->okButton)
    subscriptions_.push_back(d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) {
      // Only notes the answer and starts hiding the dialog. UpdateTic() brews once the dialog
      // reports Disabled, so the brewing state never begins under a dialog that is still closing.
      potionChangeConfirmedYes = true;
      if (confirmPotionChangeDialog) confirmPotionChangeDialog->Hide();
    }));
  if (TwoChoiceDialog* d = alreadyHavePotionDialog.get(); d && d->okButton)
    subscriptions_.push_back(d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (alreadyHavePotionDialog) alreadyHavePotionDialog->Hide();
    }));
}

void CauldronScreen::OnDestroy() {
  subscriptions_.clear();
}

// The details dialog belongs to the item screen and is borrowed here, so it can be null when the
// game states or the item screen do not exist. Callers must check the result.
ItemDetailsDialog* CauldronScreen::itemDetailsDialog() {
  GameStates* gs = GameStates::Singleton();
  ItemScreen* items = gs ? gs->itemScreen.get() : nullptr;
  return items ? items->itemDetailsDialog.get() : nullptr;
}

// Lets subscribers veto a brew: a handler sets brewInterrupted while the event is being raised.
// The flag is cleared first so that an earlier veto does not block this attempt. TryToBrew() calls
// this before it changes the potion or the state.
bool CauldronScreen::CheckInterruption(Potion::Type type) {
  brewInterrupted = false;
  if (OnPreBrew.Count() == 0) return false;
  OnPreBrew.Raise(type);
  return brewInterrupted;
}

void CauldronScreen::Show() {
  potionItem_ = engine::Handle<Potion>(Potion::GetItem().get());
  const QuestController* quests = QuestController::singleton();
  // Until the quest is completed the screen runs in its reduced FTUE mode, where tar is the only
  // resource toggle drawn and updated.
  mode = quests && quests->HasCompleted(u"upgrade_cauldron") ? Mode::FeatureComplete : Mode::FTUE;
  const bool full = mode == Mode::FeatureComplete;
  if (full && !ProgressFlags::GetFlag(UPGRADE_FLAG)) {
    // The show plays on this opening only.
    upgradePending = true;
    // The flag is set as the show is scheduled, not when it ends, so an opening that is cut short
    // does not replay it.
    ProgressFlags::SetFlag(UPGRADE_FLAG, true);
  } else {
    upgradePending = false;
  }
  const bool shown = full && !upgradePending;
  // With an upgrade pending these start hidden even though the mode is already FeatureComplete.
  // The Upgrading state then reveals them one at a time.
  drawAutoRefill = drawStoneToggle = drawWoodToggle = drawBronzeToggle = shown;
  // Starting shift of the toggles, potion icon and potion button. It stays fixed in FTUE mode, and
  // the upgrade show animates it down to zero.
  ftueDeltaX = -6;
  ftueDeltaY = 1;
  SetState(State::In);
  if (ToggleButton* t = autoRefillToggleButton.get()) t->SetIsOn(potionItem_ && potionItem_->autoRefill);
  UpdateIcon();
}

// Performs the entry actions of the new state. currentState_ is assigned only at the end, so until
// then it still names the state being left; the mouse handling below depends on that order.
void CauldronScreen::SetState(State newState) {
  if (ModalFade* fade = modalFade.get())
    fade->SetActive(newState != State::Disabled && newState != State::Out);
  GameStates* gs = GameStates::Singleton();
  // The mouse is hidden from the start of the slide when an upgrade show will follow, and it comes
  // back on leaving Upgrading.
  if (newState == State::In && upgradePending) {
    if (gs) gs->HideMouse();
  } else if (currentState_ == State::Upgrading) {
    if (gs) gs->ShowMouse();
  }
  switch (newState) {
    case State::Disabled:
      transitionVelocity = 0;
      transitionOffsetY = transitionMaxPosition;
      if (engine::AudioSource* sound = bubbleSound.get()) sound->SetEnabled(false);
      break;
    case State::In: {
      transitionOffsetY = transitionMaxPosition;
      transitionVelocity = -inVelocity;
      if (AsciiAnimation* a = splashAnimation.get()) {
        // Stopped before being played so that the splash starts over on each opening, even if the
        // last run had not finished.
        a->Stop();
        a->Play();
      }
      const SfxController* sfx = SfxController::singleton();
      if (engine::AudioSource* sound = bubbleSound.get()) {
        // The sound setting is read here, at opening. A missing controller counts as sound off.
        sound->SetEnabled(sfx && sfx->enabled());
        if (sound->enabled() && !sound->isPlaying()) sound->Play();
      }
      break;
    }
    // Out shares Idle's entry: closing starts from the resting position with no speed, and
    // UpdateTic() then accelerates it away.
    case State::Out:
    case State::Idle:
      transitionOffsetY = 0;
      transitionVelocity = 0;
      if (gs) gs->ShowMouse();
      break;
    case State::Upgrading:
      transitionOffsetY = 0;
      transitionVelocity = 0;
      break;
    // Entering this state empties the selection. Whatever needs the chosen resources, such as
    // CopyCostsToPotion() and the potion kind in DoBrew(), must therefore have run before.
    case State::Brewing:
      for (ToggleButton* t : {stoneToggleButton.get(), woodToggleButton.get(), tarToggleButton.get(),
                              bronzeToggleButton.get()})
        if (t) t->SetIsOn(false);
      enabledResources.clear();
      UpdateResourcesLabel();
      UpdateIcon();
      break;
    case State::AlreadyHavePotion:
    case State::ConfirmPotionChange: {
      const bool already = newState == State::AlreadyHavePotion;
      // Cleared each time the question is asked, so that a yes from an earlier replacement cannot
      // count as the answer to this one.
      if (!already) potionChangeConfirmedYes = false;
      const std::u16string name = potionItem_ ? Te::xt(potionItem_->displayName) : std::u16string();
      const std::u16string question =
          Format(Te::xt(already ? u"You already have {0}." : u"The bottle is already full with {0}.\n\nReplace it?"),
                 name);
      if (TwoChoiceDialog* d = (already ? alreadyHavePotionDialog : confirmPotionChangeDialog).get()) {
        d->SetMessage(question);
        d->Show();
      }
      break;
    }
    default:
      break;
  }
  currentState_ = newState;
  // Restarts the tic count that drives the fades, the upgrade show and the brewing delay. Setting
  // the same state again therefore restarts its timing too.
  stateElapsedTics_ = 0;
  // Applies the fade's starting volume of zero at once, instead of leaving the previous volume
  // audible until the next tic.
  if (newState == State::In) UpdateBubbleVolume();
}

void CauldronScreen::LateUpdate() {
  // Escape closes the screen from Idle only, so it cannot cut short the upgrade show, a brew or an
  // open dialog.
  if (currentState_ == State::Idle && engine::Input::GetKeyDown(engine::KeyCode::Escape)) SetState(State::Out);
}

void CauldronScreen::UpdateTic() {
  // n is the count before this tic, so the first tic of a state sees 0, while stateElapsedTics_
  // already reads 1. Upgrading tests n and Brewing tests the incremented value.
  const int n = stateElapsedTics_++;
  switch (currentState_) {
    // Slides in at constant speed down to the bounce threshold, then adds acceleration each tic,
    // with the speed capped. For example, from 29 with speed -6, threshold 6, acceleration 1.6 and
    // cap 1, the offset goes 23, 17, 11, 5, 0.6, -2.2, -3.4, -3, then rises by one per tic. It
    // ends when offset and speed are both no longer negative.
    case State::In: {
      const float o = transitionOffsetY;
      const float v = transitionVelocity;
      const bool settled = o >= 0 && v >= 0;
      bool arrived = settled;
      if (o > inBounceThreshold) {
        transitionOffsetY = o + v;
      } else {
        const float v2 = std::min(inBounceMaxVelocity, v + inBounceAcceleration);
        transitionVelocity = v2;
        transitionOffsetY = o + v2;
        arrived = arrived || (transitionOffsetY >= 0 && v2 >= 0);
      }
      if (arrived) {
        SetState(upgradePending ? State::Upgrading : State::Idle);
        transitionOffsetY = 0;
        transitionVelocity = 0;
      }
      break;
    }
    case State::Out:
      transitionVelocity += outAcceleration;
      transitionOffsetY += transitionVelocity;
      if (transitionOffsetY > transitionMaxPosition) SetState(State::Disabled);
      break;
    case State::Idle: {
      if (DialogButton* b = closeButton.get()) b->UpdateTic();
      // The button reacts only while something is selected, matching Draw(), which hides it
      // otherwise.
      if (DialogButton* b = brewButton.get(); b && !enabledResources.empty()) b->UpdateTic();
      if (DialogButton* b = potionButton.get()) b->UpdateTic();
      if (ToggleButton* t = tarToggleButton.get()) t->UpdateTic();
      // In FTUE mode these toggles are not drawn, so they must not take input either.
      if (mode == Mode::FeatureComplete)
        for (ToggleButton* t : {autoRefillToggleButton.get(), stoneToggleButton.get(), woodToggleButton.get(),
                                bronzeToggleButton.get()})
          if (t) t->UpdateTic();
      for (int& blink : totalResourcesBlinking)
        if (blink > 0) --blink;
      UpdateIcon();
      break;
    }
    case State::Upgrading:
      // Timeline of the upgrade show. Tics 2 to 4 shrink the shift from -6 to 0, then the stone,
      // wood, bronze and auto-refill toggles appear at 12, 20, 28 and 39, each with its own sound.
      switch (n) {
        case 2: ftueDeltaX /= 2; break;
        case 3:
          ftueDeltaY = 0;
          ftueDeltaX /= 2;
          ActorRun::PlaySfx(u"ui_starold1");
          break;
        case 4: ftueDeltaX = 0; break;
        case 12:
          drawStoneToggle = true;
          ActorRun::PlaySfx(u"ui_starold2");
          break;
        case 20:
          drawWoodToggle = true;
          ActorRun::PlaySfx(u"ui_starold3");
          break;
        case 28:
          drawBronzeToggle = true;
          ActorRun::PlaySfx(u"ui_starold4");
          break;
        case 39:
          drawAutoRefill = true;
          ActorRun::PlaySfx(u"ui_starnew");
          // Cleared before the change to Idle. From here Draw() uses the unshifted layout.
          upgradePending = false;
          if (AsciiParticleEmitter* e = particleEmitter.get()) {
            // The burst is placed relative to where the background was last drawn, since the
            // emitter's position is not derived from this screen's slide.
            e->MoveTo({static_cast<float>(backgroundDrawnX_ + 39), static_cast<float>(backgroundDrawnY_ - 3),
                       e->transform().localPosition.z});
            e->Emit();
          }
          SetState(State::Idle);
          break;
        default: break;
      }
      break;
    case State::Brewing:
      // The filled potion's details open on the fifteenth tic after the brew.
      if (stateElapsedTics_ == 15) ShowItemDetails();
      break;
    case State::ItemDetails: {
      ItemDetailsDialog* d = itemDetailsDialog();
      if (d) d->UpdateTic();
      // Also the way out when ShowItemDetails() entered this state without a dialog: the next tic
      // returns to Idle.
      if (!d || d->IsDisabled()) SetState(State::Idle);
      break;
    }
    case State::AlreadyHavePotion: {
      TwoChoiceDialog* d = alreadyHavePotionDialog.get();
      if (d) d->UpdateTic();
      if (!d || d->CurrentState() == DialogNineSlice::State::Disabled) SetState(State::Idle);
      break;
    }
    case State::ConfirmPotionChange: {
      TwoChoiceDialog* d = confirmPotionChangeDialog.get();
      if (d) d->UpdateTic();
      if (!d || d->CurrentState() == DialogNineSlice::State::Disabled) {
        if (potionChangeConfirmedYes) {
          // Costs are written only after a yes, so declining leaves the potion's recorded costs
          // untouched. They must precede DoBrew(), which empties the selection.
          CopyCostsToPotion();
          DoBrew();
        }
        // A successful DoBrew() has already moved on to Brewing, which must not be overwritten. A
        // refusal, or a brew that failed, leaves the state unchanged and ends up in Idle.
        if (currentState_ == State::ConfirmPotionChange) SetState(State::Idle);
      }
      break;
    }
    default:
      break;
  }
  UpdateBubbleVolume();
}

ToggleButton* CauldronScreen::ToggleOf(Data::Resource resource) const {
  switch (resource) {
    case R::Stone: return stoneToggleButton.get();
    case R::Wood: return woodToggleButton.get();
    case R::Tar: return tarToggleButton.get();
    case R::Bronze: return bronzeToggleButton.get();
    default: return nullptr;
  }
}

void CauldronScreen::HandleTogglePressed(Data::Resource resource) {
  ToggleButton* t = ToggleOf(resource);
  // Relies on the toggle having already flipped when its press is reported. Without a toggle the
  // resource's presence in the list is inverted instead.
  SetResourceEnabled(resource, t ? t->isOn() : !std::count(enabledResources.begin(), enabledResources.end(), resource));
}

void CauldronScreen::SetResourceEnabled(Data::Resource resource, bool on) {
  if (ToggleButton* t = ToggleOf(resource)) t->SetIsOn(on);
  if (on) {
    AddEnabledResource(resource);
    switch (resource) {
      case R::Stone: ActorRun::PlaySfx(u"pickup_stone"); break;
      case R::Wood: ActorRun::PlaySfx(u"pickup_wood"); break;
      case R::Tar: ActorRun::PlaySfx(u"pickup_tar"); break;
      default: ActorRun::PlaySfx(u"pickup_bronze"); break;
    }
  } else {
    std::erase(enabledResources, resource);
    ActorRun::PlaySfx(u"click");
  }
  UpdateResourcesLabel();
}

// Keeps the list free of duplicates and ordered from oldest to newest. Removing the resource first
// means that enabling one already present moves it to the end without pushing another out. With a
// maximum of two, Stone and Wood followed by Tar leaves Wood and Tar.
void CauldronScreen::AddEnabledResource(Data::Resource resource) {
  std::erase(enabledResources, resource);
  // The oldest is dropped quietly: its toggle goes off without raising its handler.
  if (static_cast<int>(enabledResources.size()) >= MAX_RESOURCES && !enabledResources.empty()) {
    if (ToggleButton* t = ToggleOf(enabledResources.front())) t->SetIsOn(false);
    enabledResources.erase(enabledResources.begin());
  }
  enabledResources.push_back(resource);
}

// Splits the total evenly and rounds up, so the sum may exceed the total: 20 over three resources
// costs 7 each, 21 in all. An empty selection returns 0 and avoids the division by zero.
int CauldronScreen::ComputeCostPerResource() const {
  if (enabledResources.empty()) return 0;
  return static_cast<int>(
      std::ceil(static_cast<float>(TOTAL_RESOURCE_COST) / static_cast<float>(enabledResources.size())));
}

// Rebuilds the cost line as alternating entries: resource i sits at index 2 * i, with plus signs
// at the odd indices. Labels and blink counters must keep the same length, because Draw() and
// TryToBrew() index both by this layout. Rebuilding also stops any blinking.
void CauldronScreen::UpdateResourcesLabel() {
  totalResourceLabels.clear();
  totalResourcesBlinking.clear();
  totalResourceWidth = 0;
  if (enabledResources.empty()) return;
  const int cost = ComputeCostPerResource();
  auto add = [this](const std::u16string& text) {
    AsciiString label;
    label.color = totalResourcePrototype.color;
    label.PositionY = totalResourcePrototype.PositionY;
    label.SetValue(text);
    totalResourceWidth += label.Length();
    totalResourceLabels.push_back(std::move(label));
    totalResourcesBlinking.push_back(0);
  };
  for (size_t i = 0; i < enabledResources.size(); ++i) {
    // Four resources use narrower separators to keep the line short: three of 3 characters take 9
    // columns, where two wide ones for three resources take 10.
    if (i > 0) add(enabledResources.size() < 4 ? u"  +  " : u" + ");
    add(MoneyUI::BuildResourceString(cost, enabledResources[i]));
  }
}

std::u16string CauldronScreen::CostLineText() const {
  std::u16string text;
  for (const AsciiString& s : totalResourceLabels) text += s.Value();
  return text;
}

// Checks in order: selection, stock, bottle, interruption, and then what the bottle holds. Each
// failure returns before the potion's costs or contents are touched.
void CauldronScreen::TryToBrew() {
  if (enabledResources.empty()) return;
  const int cost = ComputeCostPerResource();
  const InventoryResources* store = &InventoryResources::singleton();
  for (size_t i = 0; i < enabledResources.size(); ++i) {
    if (!store || store->GetResourceOfType(enabledResources[i]) < cost) {
      // Only the first resource that falls short blinks. For the second resource, i is 1 and its
      // amount is label 2, as label 1 is the plus sign.
      if (2 * i < totalResourcesBlinking.size()) totalResourcesBlinking[2 * i] = 15;
      return;
    }
  }
  // Without a bottle the potion's kind cannot be read: report it before anything else.
  potionItem_ = engine::Handle<Potion>(Potion::GetItem().get());
  Potion* potion = potionItem_.get();
  if (!potion) {
    ExceptionHandlingUI::Report(u"Failed to Brew. No potion in inventory.");
    return;
  }
  const Potion::Type kind = Potion::GetPotionForResources(enabledResources);
  if (CheckInterruption(kind)) {
    if (RollingMessage* m = rollingMessage.get()) m->Show(Te::xt(u"tid_craft_interrupted"), ColorConstants::red, 0);
    return;
  }
  if (potion->type != Potion::Type::Empty) {
    // The same kind only gets a notice, with no way to brew from it. A different kind asks first,
    // and UpdateTic() completes the brew after a yes.
    SetState(kind == potion->type ? State::AlreadyHavePotion : State::ConfirmPotionChange);
    return;
  }
  CopyCostsToPotion();
  DoBrew();
}

// Replaces the potion's recorded costs with the current selection at the per-resource price.
// Nothing is taken from the inventory here.
void CauldronScreen::CopyCostsToPotion() {
  Potion* potion = potionItem_.get();
  if (!potion) return;
  potion->costs.clear();
  const int cost = ComputeCostPerResource();
  for (R resource : enabledResources) {
    Data::Cost c;
    c.resource = resource;
    c.amount = cost;
    potion->costs.push_back(c);
  }
}

// Fetches the potion again and recomputes the kind, as the confirmation dialog may have been open
// for many tics since TryToBrew() checked them. On failure it reports and leaves the state alone,
// so callers can tell from currentState_ whether the brew began.
void CauldronScreen::DoBrew() {
  Potion* potion = Potion::GetItem().get();
  if (!potion) {
    ExceptionHandlingUI::Report(u"Failed to Brew. No potion in inventory.");
    return;
  }
  const Potion::Type kind = Potion::GetPotionForResources(enabledResources);
  if (kind == Potion::Type::Empty) {
    ExceptionHandlingUI::Report(u"Something went wrong when brewing the potion.");
    return;
  }
  potion->Refill(kind);
  SetState(State::Brewing);
}

void CauldronScreen::ShowItemDetails() {
  if (Potion* potion = potionItem_.get()) {
    if (ItemDetailsDialog* d = itemDetailsDialog()) {
      d->SetItem(potion);
      d->Show();
    }
  }
  // Entered even if there was nothing to show; UpdateTic() leaves it again when the dialog is
  // missing or disabled.
  SetState(State::ItemDetails);
}

// Runs every Idle tic, so the sprite is fetched only when the potion's type differs from the last
// one seen.
void CauldronScreen::UpdateIcon() {
  Potion* potion = potionItem_.get();
  if (!potion || potion->type == lastPotionType) return;
  lastPotionType = potion->type;
  potionIcon_ = engine::Handle<AsciiSprite>(potion->GetIcon());
}

void CauldronScreen::DrawToggle(AsciiRenderProcedural& r, int x, int y, const AsciiString& caption,
                                ToggleButton* toggle) {
  AsciiString copy = caption;
  copy.Draw(r, x, y);
  // The toggle is anchored to its caption, four columns before it and one row further, so moving a
  // label in the template moves its toggle along.
  if (toggle) toggle->Draw(r, x + caption.PositionX - 4, y + caption.PositionY + 1);
}

void CauldronScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (ModalFade* fade = modalFade.get()) fade->Draw(r);
  if (currentState_ == State::Idle) r.Clear();
  if (currentState_ == State::Disabled) return;
  const int x = offsetX + PositionX + (Width >> 1);
  // The cast drops the fraction of the slide offset, since drawing works in whole rows.
  const int y = offsetY + PositionY + static_cast<int>(transitionOffsetY);
  if (AsciiObject* s = background.get()) {
    s->Draw(r, x, y);
    // Remembered for the particle burst at the end of the upgrade show.
    backgroundDrawnX_ = x + s->PositionX;
    backgroundDrawnY_ = y + s->PositionY;
  }
  for (const engine::Handle<AsciiAnimation>& bubble : bubbles)
    if (AsciiAnimation* a = bubble.get(); a && a->Sprite) a->Sprite->Draw(r, x, y);
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
  if (DialogButton* b = brewButton.get(); b && !enabledResources.empty()) b->Draw(r, x, y);
  // Centres the whole line on x using the width summed in UpdateResourcesLabel(); cx then advances
  // by each label's length.
  int cx = x - totalResourceWidth / 2;
  for (size_t i = 0; i < totalResourceLabels.size(); ++i) {
    AsciiString& label = totalResourceLabels[i];
    const int row = y + (mode == Mode::FTUE ? 1 : 0);
    if (Red(totalResourcesBlinking[i]))
      label.Draw(r, cx, row, ColorConstants::red);
    else
      label.Draw(r, cx, row);
    cx += label.Length();
  }
  if (AsciiSprite* s = splash.get()) s->Draw(r, x, y);
  // A pending upgrade uses the shifted layout from the slide-in onwards, so the screen opens
  // looking as it did in FTUE mode and the show can start from there.
  const bool shifted = mode == Mode::FTUE || upgradePending;
  const int gx = x + (shifted ? ftueDeltaX : 0);
  const int gy = y + (shifted ? ftueDeltaY : 0);
  DrawToggle(r, gx, gy, tarLabel, tarToggleButton.get());
  if (drawAutoRefill) DrawToggle(r, gx, gy, autoRefillLabel, autoRefillToggleButton.get());
  if (drawStoneToggle) DrawToggle(r, gx, gy, stoneLabel, stoneToggleButton.get());
  if (drawWoodToggle) DrawToggle(r, gx, gy, woodLabel, woodToggleButton.get());
  if (drawBronzeToggle) DrawToggle(r, gx, gy, bronzeLabel, bronzeToggleButton.get());
  if (AsciiSprite* icon = potionIcon_.get()) icon->Draw(r, gx + iconPosX, gy + iconPosY);
  if (DialogButton* b = potionButton.get()) b->Draw(r, gx, gy);
  if (RollingMessage* m = rollingMessage.get()) m->Draw(r, x, y);
  // Dialogs come last so that they cover the screen, and they are centred on the render grid,
  // independent of the screen's own position.
  switch (currentState_) {
    case State::ItemDetails:
      if (ItemDetailsDialog* d = itemDetailsDialog()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case State::AlreadyHavePotion:
      if (TwoChoiceDialog* d = alreadyHavePotionDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    case State::ConfirmPotionChange:
      if (TwoChoiceDialog* d = confirmPotionChangeDialog.get()) d->Draw(r, r.width / 2, r.height / 2);
      break;
    default:
      break;
  }
}

}  // namespace glyphrun
