// The soulstone screen's states: the tap on the stone, its animation, the dimmed flash with
// the music's silence, and the looping Ouroboros replay with its stop button.
#include "ui/screens/SoulstoneScreen.h"

#include <algorithm>

#include "services/platform/AnalyticsMacros.h"
#include "actors/OuroborosWeapon.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/audio/AmbianceController.h"
#include "render/audio/MusicController.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "render/input/Binding.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/screens/UpgradeRelicScreen.h"

namespace glyphrun {

namespace {

using S = SoulstoneScreen::State;
using T = SoulstoneScreen::Type;

void PlaySfx(std::u16string_view id, float delay = 0) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(id, true, delay);
}

engine::Color Scaled(const engine::Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }

}  // namespace

void SoulstoneScreen::ReadFields(const engine::TemplateFields& f) {
  const std::vector<engine::TemplateFields> entries = f.Records("soulstoneEntries");
  for (size_t i = 0; i < entries.size() && i < TYPE_COUNT; ++i) {
    entryPaths_[i] = ReadPathField(entries[i], "sprite");
    soulstoneEntries[i].clickOffsetX = entries[i].Int("clickOffsetX", 0);
    soulstoneEntries[i].clickOffsetY = entries[i].Int("clickOffsetY", 0);
  }
  transitionPath_ = ReadPathField(f, "transitionAnimation");
  stopPath_ = ReadPathField(f, "stopButton");
  magicTransitionDuration = f.Int("magicTransitionDuration", magicTransitionDuration);
  moondialTransitionDuration = f.Int("moondialTransitionDuration", moondialTransitionDuration);
}

void SoulstoneScreen::Awake() {
  for (size_t i = 0; i < TYPE_COUNT; ++i) {
    soulstoneEntries[i].sprite = ResolveChild<AsciiSprite>(*this, "soulstoneEntries", entryPaths_[i]);
  }
  transitionAnimation = ResolveChild<AsciiAnimation>(*this, "transitionAnimation", transitionPath_);
  stopButton = ResolveChild<DialogButton>(*this, "stopButton", stopPath_);
}

void SoulstoneScreen::Start() {
  for (SoulstoneEntry& e : soulstoneEntries) {
    if (e.sprite) e.sprite->Load();
  }
  if (AsciiAnimation* a = transitionAnimation.get(); a && a->Sprite) a->Sprite->Load();
  if (DialogButton* b = stopButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleStopButtonPressed(); });
}

void SoulstoneScreen::Setup(Type soulstoneType) {
  currentType = soulstoneType;
  switch (soulstoneType) {
    case Type::SightStone: AnalyticsMacros::IntroSightStone(); break;
    case Type::StarStone: AnalyticsMacros::IntroStarStone(); break;
    case Type::XiStone: AnalyticsMacros::IntroKiStone(); break;
    case Type::XpStone: AnalyticsMacros::IntroXPStone(); break;
    case Type::OuroborosStone: AnalyticsMacros::IntroOuroboros(); break;
    case Type::QuestStone: AnalyticsMacros::IntroQuestStone(); break;
    case Type::FissureStone: AnalyticsMacros::IntroFissureStone(); break;
    case Type::TriskelionStone: AnalyticsMacros::IntroTriskelion(); break;
    case Type::ZidaRader: AnalyticsMacros::IntroZidaRader(); break;
    case Type::MoonStone: AnalyticsMacros::IntroMoondial(); break;
  }
  SetState(S::WaitingForTap);
  const auto index = static_cast<size_t>(soulstoneType);
  currentStoneSprite = index < TYPE_COUNT ? soulstoneEntries[index].sprite : engine::Handle<AsciiSprite>{};
  currentStoneAnimation = {};
  if (!currentStoneSprite) {
    Utils::LogError(Format(u"The soulstone screen has no picture for stone type {0}", static_cast<int32_t>(soulstoneType)));
    SetState(S::Done);
    return;
  }
  if (AsciiAnimation* a = currentStoneSprite->GetComponent<AsciiAnimation>()) {
    currentStoneAnimation = engine::Handle<AsciiAnimation>(a);
    a->Stop();
    currentStoneSprite->SetFrameIndex(0);
  }
}

void SoulstoneScreen::SetState(State newState) {
  GameStates* gs = GameStates::Singleton();
  switch (newState) {
    case S::StoneTappedAnimation:
      if (gs) gs->HideMouse();
      if (currentType == T::ZidaRader) PlaySfx(u"zidarader_found", 0.1f);
      if (!currentStoneAnimation) {
        SetState(S::MagicTransition);
        return;
      }
      currentStoneAnimation->Play();
      if (currentType == T::QuestStone) PlaySfx(u"quest_stone_jump");
      break;
    case S::MagicTransition:
      if (AsciiAnimation* a = transitionAnimation.get()) {
        a->Stop();
        a->Play();
      }
      if (gs) gs->HideMouse();
      if (AmbianceController* ambiance = AmbianceController::singleton()) ambiance->StopAllAmbient(-1);
      if (MusicController* music = MusicController::singleton()) music->FadeToSilence(music->GetTransitionDuration(-1));
      PlaySfx(u"soul_stone");
      break;
    case S::Done:
      if (gs) gs->ShowMouse();
      isOfflineFarmTransition = false;
      break;
    case S::WaitingForTap:
      break;
  }
  currentState = newState;
  stateElapsedTics = 0;
}

bool SoulstoneScreen::IsLoopingOuroboros() const {
  return currentType == T::OuroborosStone && OuroborosWeapon::questToReplay && OuroborosWeapon::hasBeenTapped;
}

void SoulstoneScreen::HandleStopButtonPressed() {
  if (GameStates* gs = GameStates::Singleton()) gs->ExitSoulstoneScreen();
  AchievementController::singleton().ReportLocationPausedManually();
}

void SoulstoneScreen::UpdateTic() {
  ++stateElapsedTics;
  const GameStates* gs = GameStates::Singleton();
  switch (currentState) {
    case S::WaitingForTap:
      if (!IsLoopingOuroboros() && !isOfflineFarmTransition) {
        const AsciiMouse* mouse = AsciiMouse::singleton;
        if (stateElapsedTics < 15 || !mouse || !mouse->down0) break;
        const AsciiRenderProcedural* r = MainGrid(lastGrid_.get());
        const int w = r ? r->width : 0;
        const int h = r ? r->height : 0;
        const SoulstoneEntry& e = Entry();
        const bool hit = std::abs(w / 2 + e.clickOffsetX - mouse->x) <= 4 && std::abs(h / 2 + e.clickOffsetY - mouse->y) <= 2;
        if (currentType == T::ZidaRader) OnZidaRaderPressed.Raise();
        if (currentType == T::OuroborosStone) OuroborosWeapon::hasBeenTapped = true;
        if (hit) SetState(S::StoneTappedAnimation);
      } else {
        if (!hideStopButton && stopButton) stopButton->UpdateTic();
        if (stateElapsedTics >= 45 && !(gs && gs->isTransitioning)) SetState(S::MagicTransition);
      }
      break;
    case S::StoneTappedAnimation:
      if (!currentStoneAnimation || !currentStoneAnimation->Playing()) SetState(S::MagicTransition);
      break;
    case S::MagicTransition:
      if (stateElapsedTics >= magicTransitionDuration &&
          (currentType != T::MoonStone || stateElapsedTics >= moondialTransitionDuration)) {
        SetState(S::Done);
      }
      break;
    case S::Done:
      break;
  }
}

void SoulstoneScreen::Update() {
  const GameStates* gs = GameStates::Singleton();
  if (currentState != S::WaitingForTap || !gs || gs->CurrentState() != GameStates::State::Soulstone ||
      gs->isTransitioning || !IsLoopingOuroboros()) {
    return;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || Binding::IsDown(Binding::Action::Pause)) {
    HandleStopButtonPressed();
  }
}

void SoulstoneScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  lastGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  AsciiSprite* stone = currentStoneSprite.get();
  switch (currentState) {
    case S::WaitingForTap:
      if (stone) stone->Draw(r, offsetX, offsetY, std::min(static_cast<float>(stateElapsedTics) / 18.0f, 1.0f));
      if (IsLoopingOuroboros() && !hideStopButton && stopButton) stopButton->Draw(r, r.width, r.height);
      break;
    case S::StoneTappedAnimation:
      if (stone) stone->Draw(r, offsetX, offsetY);
      break;
    case S::MagicTransition: {
      if (stone) stone->Draw(r, offsetX, offsetY, 1.0f - 0.75f * std::min(static_cast<float>(stateElapsedTics) / 6.0f, 1.0f));
      AsciiAnimation* a = transitionAnimation.get();
      AsciiSprite* flash = a ? a->Sprite.get() : nullptr;
      if (!flash) break;
      engine::Color color = flash->colorOverride;
      if (isOfflineFarmTransition) {
        const Inventory* inventory = Inventory::singleton();
        if (const Item* ouroboros = inventory ? inventory->GetFirstItemWithId(u"ouroboros_stone") : nullptr) {
          color = UpgradeRelicScreen::GetColorForLevel(ouroboros->level);
          UpgradeRelicScreen::selectedRarityColor = color;
        }
      }
      if (!AdditionalSettings::isScreenFlash()) color = Scaled(color, 0.35f);
      const SoulstoneEntry& e = Entry();
      flash->Draw(r, offsetX + e.clickOffsetX, offsetY + e.clickOffsetY, ColorConstants::black, color);
      break;
    }
    case S::Done:
      break;
  }
}

}  // namespace glyphrun
