// What each state draws: the state's content, the play view with its overlays, the item
// and shop layouts, the transition scenes' overlay sprite and the death fade.
#include <algorithm>

#include "abilities/screens/ElitePauseUI.h"
#include "abilities/SuperAbilityActivationState.h"
#include "actors/Hero.h"
#include "content/screens/credits/CreditsScreen.h"
#include "content/screens/CustomQuestsUi.h"
#include "content/screens/VavorIzazIntro.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/records/Quest.h"
#include "foundation/Features.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "items/ItemFactory.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/screens/SettingsScreen.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/grid/AsciiCellProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "script/bindings/RWUILayer.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/MoneyUI.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/SequentialPopupManager.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/Hud.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/TalentMergeScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/UtilityBeltUI.h"

namespace glyphrun {

namespace {

using S = GameStates::State;

// All four channels are scaled, alpha included, so a factor below 1 makes the colour both darker
// and more transparent. With k = 0.5, (1, 0.6, 0.2, 1) becomes (0.5, 0.3, 0.1, 0.5).
engine::Color Scaled(const engine::Color& c, float k) {
  return engine::Color{c.r * k, c.g * k, c.b * k, c.a * k};
}

// Moves each channel the fraction a of its way to (0, 0, 0, 1). At a = 0 the colour is unchanged
// and at a = 1 it is opaque black; at a = 0.5 a red of 0.8 becomes 0.4 while an alpha of 0 rises
// to 0.5, so transparent cells darken too.
engine::Color TowardOpaqueBlack(const engine::Color& c, float a) {
  return engine::Color{c.r + a * (0 - c.r), c.g + a * (0 - c.g), c.b + a * (0 - c.b), c.a + a * (1 - c.a)};
}

}  // namespace

// Draw calls this first on a freshly cleared grid, so whatever is drawn here lies beneath the
// money bar, the belt, the mouse and the other common layers. Screens are tested for null before
// use, because a state can be current without its screen existing.
void GameStates::DrawStateContent(AsciiRenderProcedural& r) {
  const int columns = r.width;
  const int rows = r.height;
  const int cx = columns / 2;
  const int cy = rows / 2;
  const int n = static_cast<int>(currentState_);

  // These ranges compare the numeric values of State, with 47 left out of the play view. Inserting
  // or reordering an enumerator shifts them, as it does the number tests in StateParticleLayer,
  // ShouldDrawMoneyBar, Draw and TryToSaveProgress.
  if ((n >= 39 && n <= 46) || (n >= 48 && n <= 52)) {
    DrawPlayView(r);
    DrawPlayOverlay(r);
    return;
  }
  auto drawNavBar = [&] {
    if (navBar) navBar->Draw(r, 0, 0);
  };
  auto drawUiParticles = [&] {
    if (uiParticleLayer) uiParticleLayer->Draw(r, 0, 0);
  };
  switch (currentState_) {
    case S::LanguageSelectionScreen:
      if (languageSelectionScreen) languageSelectionScreen->Draw(r, cx, 0);
      break;
    case S::Logo:
      if (logo) logo->Draw(r, cx, cy);
      break;
    case S::StorageLoading:
      // The spinner waits until the state's third tic, so a load that finishes at once does not
      // flash it.
      if (stateElapsedTics > 2 && loadingSpinner) loadingSpinner->Draw(r, cx, cy);
      break;
    case S::CloudConnectionError:
    case S::StorageLoadingError:
      if (cloudConnectionErrorDialog) cloudConnectionErrorDialog->Draw(r, cx, cy);
      break;
    case S::StorageMergeDialog:
    case S::GameCenterError:
      if (storageMergeDialog) storageMergeDialog->Draw(r, cx, cy);
      break;
    case S::MainMenu:
      if (mainMenu) {
        mainMenu->Draw(r, cx, cy);
        const ItemFactory* items = ItemFactory::singleton();
        // The menu can be done before the item prefabs are loaded; until they are, the spinner on
        // top of it shows that the game is still waiting.
        if (mainMenu->currentState() == MainMenu::State::Done && items && !items->HasLoadedAllPrefabs() &&
            loadingSpinner) {
          loadingSpinner->Draw(r, cx, cy);
        }
      }
      break;
    case S::Intro:
      if (intro) intro->Draw(r, cx, cy);
      break;
    case S::VavorIzazIntro:
      if (vavorIzazIntro && vavorIzazIntro->currentState != VavorIzazIntro::State::Done)
        vavorIzazIntro->Draw(r);
      break;
    case S::Soulstone:
      if (soulstoneScreen) soulstoneScreen->Draw(r, cx, cy);
      drawUiParticles();
      break;
    case S::FissureStonePaint:
      if (fissureStonePaintScreen) fissureStonePaintScreen->Draw(r, cx, cy);
      break;
    case S::OuroborosPaint:
      if (ouroborosPaintScreen) ouroborosPaintScreen->Draw(r, cx, cy);
      break;
    case S::StarStonePaint:
      if (starStonePaintScreen) starStonePaintScreen->Draw(r, cx, cy);
      break;
    case S::TriskelionPaint:
      if (triskelionPaintScreen) triskelionPaintScreen->Draw(r, cx, cy);
      break;
    case S::TalentMerge:
      if (talentMergeScreen) talentMergeScreen->Draw(r, cx, cy);
      break;
    case S::EpilogueCredits:
      if (demoCreditsScreen) demoCreditsScreen->Draw(r, cx, cy);
      break;
    case S::QuestScreen:
    case S::WorkstationScreen:
    case S::ItemScreen:
    case S::CustomQuests:
      drawNavBar();
      drawUiParticles();
      break;
    case S::QuestOutroDialog:
    case S::WorkstationOutroDialog:
      drawNavBar();
      if (questExitDialog) questExitDialog->Draw(r, cx, cy);
      break;
    case S::SoulstoneQuestTransition:
    case S::StarstoneQuestTransition:
    case S::QuestStoneFTUETransition:
      drawNavBar();
      // Money goes between the bar and the overlay, so that the transition sprite covers it.
      // Moving this call below the overlay would leave the amount standing on top of the effect.
      if (money) money->Draw(r, 0, 0, n);
      DrawTransitionOverlay(r, soulstoneTransitionOverlay.get(), false);
      drawUiParticles();
      break;
    case S::FissureStonePaintTransition:
    case S::OuroborosPaintTransition:
    case S::StarStonePaintTransition:
    case S::TriskelionPaintTransition:
    case S::TalentMergeTransition:
      drawNavBar();
      if (money) money->Draw(r, 0, 0, n);
      DrawTransitionOverlay(r, soulstoneTransitionOverlay.get(), true);
      drawUiParticles();
      break;
    case S::OuroborosMainMenuTransition: {
      if (mainMenu) mainMenu->Draw(r, cx, cy);
      // The sprite belongs to the animation and is borrowed for this frame; a missing animation
      // and an animation without a sprite both end as null and leave the menu uncovered.
      AsciiSprite* sprite = soulstoneTransitionOverlay ? soulstoneTransitionOverlay->Sprite.get() : nullptr;
      if (sprite) {
        // This scene works out its own tint instead of calling DrawTransitionOverlay: the selected
        // rarity colour in full when screen flash is on, and the same colour scaled down, alpha
        // included, when it is off.
        const engine::Color tint =
            AdditionalSettings::isScreenFlash()
                ? UpgradeRelicScreen::selectedRarityColor
                : Scaled(UpgradeRelicScreen::selectedRarityColor, Features::MAGIC_TRANSITION_DIM);
        sprite->Draw(r, cx, cy, tint);
      }
      break;
    }
    case S::MoonstoneRestartTransition: {
      AsciiSprite* sprite = soulstoneTransitionOverlay ? soulstoneTransitionOverlay->Sprite.get() : nullptr;
      if (sprite) sprite->Draw(r, cx, cy);
      break;
    }
    case S::SequentialPopupRewards: {
      SequentialPopupManager* popups = SequentialPopupManager::singleton();
      // The pop-ups have no background of their own here, so the view they interrupted is drawn
      // again beneath them. previousState therefore has to stay the state they were opened from
      // for as long as they are shown.
      if (previousState == S::GateShopScreen || previousState == S::GateShopReward) {
        DrawShopScreen(r);
      } else if (previousState == S::Playing) {
        DrawPlayView(r);
      } else {
        drawNavBar();
      }
      if (popups) popups->Draw(r);
      break;
    }
    case S::ExitApp:
      drawNavBar();
      if (exitAppDialog) exitAppDialog->Draw(r, cx, cy);
      break;
    case S::RestartProgressConfirmation:
      // The confirmation can be opened from the main menu or from elsewhere, and previousState
      // decides which background stays visible behind it.
      if (previousState == S::MainMenu) {
        if (mainMenu) mainMenu->Draw(r, cx, cy);
      } else {
        drawNavBar();
      }
      if (restartProgressDialog) restartProgressDialog->Draw(r, cx, cy);
      break;
    case S::LoadingRuneweaves:
      if (loadingSpinner) loadingSpinner->Draw(r, cx, cy);
      break;
    case S::PlayItemScreen:
      DrawItemLayout(r);
      break;
    case S::Gate:
      if (gateScreen) gateScreen->Draw(r, 0, 0);
      break;
    case S::GateNoKeyDialog:
      // The gate is drawn first so that it remains visible behind the message, which reuses the
      // quest exit dialog.
      if (gateScreen) gateScreen->Draw(r, 0, 0);
      if (questExitDialog) questExitDialog->Draw(r, cx, cy);
      break;
    case S::GateShopScreen:
    case S::GateShopReward:
      DrawShopScreen(r);
      break;
    // A state without a case adds no content; the grid stays cleared except for the layers Draw
    // adds afterwards.
    default:
      break;
  }
}

// Draws from back to front: level, particles, ability display, hud, then the script and custom
// quest layers. Besides the play states, SequentialPopupRewards uses it as a background when it
// was entered from Playing, so nothing here may assume that the current state is a play state.
void GameStates::DrawPlayView(AsciiRenderProcedural& r) {
  if (level) level->Draw(r);
  if (AsciiParticleLayer* layer = gameParticleLayer.get()) {
    // In its own states the layer follows the camera; the play view under another state
    // (the pop-ups, the editor, the settings) shows it as it is.
    if (StateParticleLayer() == layer) {
      DrawParticleLayer(r);
    } else {
      layer->Draw(r, 0, 0);
    }
  }
  if (abilityActivationHUD) abilityActivationHUD->Draw(r);
  if (hud) hud->Draw(r, 0, 0);
  if (RWUILayer* layer = RWUILayer::singleton()) layer->Draw(r, 0, 0);
  if (CustomQuestsUi* layer = customQuestsUi()) {
    layer->Draw(r, 0, 0);
    // Tells Draw that the layer is already on the grid. Without the flag Draw would draw it a
    // second time, above the mouse and the transition.
    playViewDrewCustomQuestsUi_ = true;
  }
}

// Runs right after DrawPlayView and adds what the current play state shows on top of it. States
// without a case of their own, Playing among them, reach the default branch with the pause button.
void GameStates::DrawPlayOverlay(AsciiRenderProcedural& r) {
  const int columns = r.width;
  const int rows = r.height;
  const int cx = columns / 2;
  const int cy = rows / 2;
  const int belt = BeltWidth();
  switch (currentState_) {
    case S::SightstonePlayTransition:
      if (money) money->Draw(r, 0, 0, static_cast<int32_t>(currentState_));
      DrawTransitionOverlay(r, sightstonePlayAnimation.get(), false);
      break;
    case S::SoulstonePlayTransition:
    case S::OuroborosPlayTransition:
      if (money) money->Draw(r, 0, 0, static_cast<int32_t>(currentState_));
      DrawTransitionOverlay(r, magicPlayAnimation.get(), false);
      break;
    case S::PlayingOutroDialog:
    case S::PlayChoiceDialog:
      // The x leaves equal margins around 46 columns: on a grid of 100 columns it is 27, with 27
      // left on the other side. The y passed is rows, one past the last row.
      if (playChoiceDialog) playChoiceDialog->Draw(r, (columns - 46) / 2, rows);
      break;
    case S::HeadDroppingDeath:
      DrawDeathFade(r);
      break;
    case S::PlayPaused: {
      const QuestPtr quest = level ? level->questData : nullptr;
      // A missing level or quest counts as not safe, which places the dialog one row higher, at
      // rows - 1.
      const bool safe = quest && quest->IsSafe();
      if (playChoiceDialog) playChoiceDialog->Draw(r, (columns - 46) / 2, safe ? rows : rows - 1);
      if (ShouldDrawResumeButton() && Hud::IsEnabled(Hud::Flag::PAUSE)) {
        // The button's x is moved left by the belt's displayed width so the two do not overlap;
        // without a belt that width is 0 and the x is the grid's right edge.
        if (resumeButton) resumeButton->Draw(r, columns - belt, rows);
        if (pauseOptionsButton) pauseOptionsButton->Draw(r, 0, rows);
      }
      if (elitePauseUI) elitePauseUI->Draw(r, columns - belt, rows);
      break;
    }
    case S::PlayXpGained:
      if (xpGainedDialog) xpGainedDialog->Draw(r, cx, cy);
      break;
    case S::PlayAbilityActivated:
      if (currentAbilityActivationState) currentAbilityActivationState->Draw(r);
      break;
    case S::SightstoneCharacterDialog:
      if (sightstoneCharacterDialog) sightstoneCharacterDialog->Draw(r, cx, cy);
      break;
    case S::PlayZidaRaderEdit:
      if (ZidaRaderScreen* editor = ZidaRaderScreen::singleton()) editor->Draw(r, cx, 0);
      break;
    case S::PlaySettingsScreen:
      if (settingsScreen) settingsScreen->Draw(r, cx, cy);
      break;
    default:
      // UpdatePlayTic ticks the button under these same conditions. Keep the two tests alike, or
      // the button could react while hidden or be shown without reacting.
      if (ShouldDrawPauseButton() && Hud::IsEnabled(Hud::Flag::PAUSE) && pauseButton) {
        pauseButton->Draw(r, columns - belt, rows);
      }
      if (elitePauseUI) elitePauseUI->Draw(r, columns - belt, rows);
      break;
  }
}

// Draws the animation's current sprite centred on the grid; a missing animation or sprite draws
// nothing. The tint is tested first, so the screen flash setting matters to untinted overlays,
// which are drawn plainly with flash on and with the dimming factor with flash off.
void GameStates::DrawTransitionOverlay(AsciiRenderProcedural& r, AsciiAnimation* animation, bool tinted) {
  AsciiSprite* sprite = animation ? animation->Sprite.get() : nullptr;
  if (!sprite) return;
  const int cx = r.width / 2;
  const int cy = r.height / 2;
  if (tinted) {
    sprite->Draw(r, cx, cy, UpgradeRelicScreen::selectedRarityColor);
  } else if (AdditionalSettings::isScreenFlash()) {
    sprite->Draw(r, cx, cy);
  } else {
    sprite->Draw(r, cx, cy, Features::MAGIC_TRANSITION_DIM);
  }
}

// Works on the cells the play view has just written, so it must run after DrawPlayView. The fade
// does not build up from frame to frame, because Draw clears the grid and the view is drawn anew
// before the current strength is applied.
void GameStates::DrawDeathFade(AsciiRenderProcedural& r) {
  const float t = static_cast<float>(stateElapsedTics);
  // The darkness stays 0 through tic 10, rises evenly and is full from tic 30; at tic 20 it is (20
  // - 10) / 20 = 0.5.
  const float a = std::clamp((t - 10.0f) / 20.0f, 0.0f, 1.0f);
  if (a > 0) {
    for (const auto& column : r.GetAllCells()) {
      for (AsciiCellProcedural* cell : column) {
        if (!cell) continue;
        cell->SetForeground(TowardOpaqueBlack(cell->GetForeground(), a));
        cell->SetBackground(TowardOpaqueBlack(cell->GetBackground(), a));
      }
    }
  }
  // The head keeps its full colour until tic 130 and is black from tic 160. At tic 145 b is 0.5,
  // so its tint is (0.5, 0.5, 0.5, 1); alpha stays 1 throughout.
  const float b = std::clamp((t - 130.0f) / 30.0f, 0.0f, 1.0f);
  AsciiSprite* sprite = headDroppingAnm ? headDroppingAnm->Sprite.get() : nullptr;
  // Drawn after the cells were darkened, so the head stays bright on the black grid. It stands
  // where the hero was last drawn, and without a hero there is no place for it.
  if (sprite && hero)
    sprite->Draw(r, hero->lastDrawX, hero->lastDrawY, engine::Color{1 - b, 1 - b, 1 - b, 1});
}

// Shares the free columns out between a left margin and a gap between bar and screen. With a grid
// of 100, a bar of 10, a screen of 60 and a belt of 5, empty is 25; if the margins came out as 5
// and 3, the screen would start at 5 + 3 + 10 = 18. On a narrow grid empty can be negative and is
// handed to the margin methods as it is.
void GameStates::DrawItemLayout(AsciiRenderProcedural& r) {
  if (!playItemNavBar || !itemScreen) return;
  const int32_t empty = r.width - playItemNavBar->width - itemScreen->Width - BeltWidth();
  const int32_t left = playItemNavBar->ComputeLeftMargin(empty);
  const int32_t mid = playItemNavBar->ComputeMidMargin(empty);
  playItemNavBar->Draw(r, left, 0);
  itemScreen->Draw(r, left + mid + playItemNavBar->width, 0);
}

// The same layout as DrawItemLayout, but the belt's width is not taken off, so the shop can use
// the columns up to the right edge. Both the bar and a current shop are needed; with one missing
// neither is drawn.
void GameStates::DrawShopScreen(AsciiRenderProcedural& r) {
  if (!playItemNavBar || !currentShopScreen) return;
  const int32_t empty = r.width - playItemNavBar->width - currentShopScreen->width;
  const int32_t left = playItemNavBar->ComputeLeftMargin(empty);
  const int32_t mid = playItemNavBar->ComputeMidMargin(empty);
  playItemNavBar->Draw(r, left, 0);
  currentShopScreen->Draw(r, left + mid + playItemNavBar->width, 0);
}

}  // namespace glyphrun
