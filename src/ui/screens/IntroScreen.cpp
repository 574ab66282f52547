// The intro's states: taps that count only after their delay, lines revealed left to right,
// the stones counted up, and the hand-over to the soulstone screen.
#include "ui/screens/IntroScreen.h"

#include <algorithm>

#include "services/platform/AnalyticsMacros.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Resource.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "render/audio/AmbianceController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/GlyphMap.h"
#include "ui/DialogButton.h"
#include "ui/MenuKeys.h"
#include "ui/UiFields.h"
#include "ui/screens/SoulstoneScreen.h"

namespace glyphrun {

namespace {

// Runs the intro as a chain of states, from a blinking dot through several lines of text and the
// counting of stones to the soulstone screen. SetState chooses the text and restarts the tic
// count, UpdateTic advances that count and decides when to move on, and Draw works from the same
// counters. Taps drive most steps, but the rocky ground line is left through the collect button.
// The stone count is held in the inventory resources, where both UpdateTic and Draw read it.
int64_t Stones() { return InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone); }

}  // namespace

void IntroScreen::ReadFields(const engine::TemplateFields& f) {
  ReadStringField(f, "message", message);
  collectPath_ = ReadPathField(f, "collectButton");
  dotSymbol = f.String("dotSymbol", dotSymbol);
  pressToStartDelay = f.Int("pressToStartDelay", pressToStartDelay);
  dotBlinkPeriod = f.Int("dotBlinkPeriod", dotBlinkPeriod);
  textTrickleDuration = f.Int("textTrickleDuration", textTrickleDuration);
  feelTextTrickleDuration = f.Int("feelTextTrickleDuration", feelTextTrickleDuration);
  tapAllowedAfterTics = f.Int("tapAllowedAfterTics", tapAllowedAfterTics);
  collectButtonExtraDelay = f.Int("collectButtonExtraDelay", collectButtonExtraDelay);
  ticsPerStoneCollected = f.Int("ticsPerStoneCollected", ticsPerStoneCollected);
}

// Has to run before Start, which subscribes to the button only if it was found here.
void IntroScreen::Awake() { collectButton = ResolveChild<DialogButton>(*this, "collectButton", collectPath_); }

void IntroScreen::Start() {
  if (DialogButton* b = collectButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(State::Collecting); });
  }
}

void IntroScreen::SetState(State newState) {
  // The usual duration is set before the switch, so that FeelSomething can replace it with its
  // own.
  stateTrickleDuration = textTrickleDuration;
  switch (newState) {
    case State::Dot:
      message.SetValue(Te::xt(u"PRESS TO BEGIN"));
      AnalyticsMacros::FtueDot();
      if (AmbianceController* ambiance = AmbianceController::singleton()) ambiance->AddAmbient(u"cross_virovova_wind");
      break;
    case State::SeeNothing:
      message.SetValue(Te::xt(u"You see nothing"));
      AnalyticsMacros::FirstInteraction();
      break;
    case State::HearNothing:
      message.SetValue(Te::xt(u"You hear nothing"));
      break;
    case State::FeelSomething:
      message.SetValue(Te::xt(u"You feel...... something"));
      stateTrickleDuration = feelTextTrickleDuration;
      break;
    case State::TheGroundIsRocky:
      message.SetValue(Te::xt(u"The ground, it feels rocky"));
      break;
    case State::Collecting:
      stoneCollectionTic = 0;
      AnalyticsMacros::IntroCollecting();
      break;
    case State::FoundSightstone:
      message.SetValue(Te::xt(u"One stone has something etched onto it"));
      break;
    case State::Done:
      break;
  }
  // Makes DrawDot take a new starting tic, so in each state the dot begins with the visible half
  // of its blink.
  initialTicDelay = -1;
  currentState = newState;
  stateElapsedTics = 0;
}

bool IntroScreen::Tapped(int32_t afterTics) const {
  return stateElapsedTics >= afterTics && (confirmPressed_ || MenuKeys::PointerPressed());
}

void IntroScreen::ShowSightstone() {
  if (Item* stone = ItemFactory::MakeItem(u"sight_stone")) {
    if (Inventory* inventory = Inventory::singleton()) inventory->AddItem(stone, 1, true);
  }
  // A missing stone (logged by the factory) still hands over.
  if (GameStates* gs = GameStates::Singleton()) {
    gs->ShowSoulstoneScreen(SoulstoneScreen::Type::SightStone, GameStates::State::SightstonePlayTransition);
  }
}

void IntroScreen::UpdateTic() {
  ++stateElapsedTics;
  // The confirm keys are a tap too; taken every tic, so a press made too early is not kept
  // for later, just as a tap is not.
  confirmPressed_ = MenuKeys::Take(MenuKeys::Key::Confirm);
  // A tap counts only after the line is fully revealed and a further wait: with a wait of 30 and a
  // reveal of 60, from tic 90 on.
  const int32_t afterLine = tapAllowedAfterTics + stateTrickleDuration;
  switch (currentState) {
    case State::Dot:
      if (Tapped(tapAllowedAfterTics)) SetState(State::SeeNothing);
      break;
    case State::SeeNothing:
      if (Tapped(afterLine)) SetState(State::HearNothing);
      break;
    case State::HearNothing:
      if (Tapped(afterLine)) SetState(State::FeelSomething);
      break;
    case State::FeelSomething:
      if (Tapped(afterLine)) SetState(State::TheGroundIsRocky);
      break;
    case State::TheGroundIsRocky:
      // The same threshold as in Draw, so the button starts to respond when it starts to show.
      if (stateElapsedTics >= stateTrickleDuration + collectButtonExtraDelay && collectButton) {
        collectButton->UpdateTic();
      }
      break;
    case State::Collecting: {
      const int64_t n = Stones();
      // From 2 to 4 stones a tap skips the rest of the count: at 3 it adds 2, so the total is 5 as
      // it would be after waiting.
      if (n >= 2 && n <= 4 && Tapped(0)) {
        InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 5 - n);
        SetState(State::FoundSightstone);
        break;
      }
      if (++stoneCollectionTic < ticsPerStoneCollected) break;
      stoneCollectionTic = 0;
      // n was read before this tic's stone was added, so the fifth stone stays on screen for one
      // more full period. Starting from none at 10 tics a stone, they arrive at tics 10 to 50 and
      // the state changes at 60.
      if (n < 5) {
        InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, 1);
      } else {
        SetState(State::FoundSightstone);
      }
      break;
    }
    case State::FoundSightstone:
      if (Tapped(afterLine)) ShowSightstone();
      break;
    case State::Done:
      break;
  }
}

void IntroScreen::DrawDot(AsciiRenderProcedural& r, int x, int y) {
  // The blink is timed from the first draw in this state, not from the state's start, as the dot
  // may appear late.
  if (initialTicDelay < 0) initialTicDelay = stateElapsedTics;
  const int32_t e = stateElapsedTics - initialTicDelay;
  // Periods of 0 and -1 bypass the remainder, and 0 would otherwise divide by zero. Half of either
  // is 0, so the dot is not drawn. A period of 30 shows it for phases 0 to 14.
  const int32_t phase = dotBlinkPeriod == 0 ? e : dotBlinkPeriod == -1 ? 0 : e % dotBlinkPeriod;
  if (dotSymbol.empty() || phase >= dotBlinkPeriod / 2) return;
  r.SetCell(x, y, static_cast<int>(dotSymbol[0]));
}

void IntroScreen::DrawRevealed(AsciiRenderProcedural& r, int x, int y) {
  const int w = r.width;
  // The margins at each side of the centred text, with one spare cell. At width 60 and length 20,
  // m is 19; the right margin starts at 41, which leaves nothing visible, and shrinks through 30
  // to 19, which leaves the whole text.
  const int m = (w - message.Length()) / 2 - 1;
  const float t =
      std::clamp(static_cast<float>(stateElapsedTics) / static_cast<float>(std::max(1, stateTrickleDuration)), 0.0f, 1.0f);
  AsciiRenderProcedural::Clip clip;
  clip.left = m;
  clip.right = m + static_cast<int>((1.0f - t) * static_cast<float>(w - 2 * m));
  r.PushClip(clip, true);
  message.Draw(r, x, y);
  r.PopClip();
}

void IntroScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  r.Clear();
  switch (currentState) {
    case State::Dot:
      DrawDot(r, offsetX, offsetY);
      // The reveal is timed from the state's start, not from this delay, so a delay as long as the
      // reveal shows the line whole at once.
      if (stateElapsedTics >= pressToStartDelay) DrawRevealed(r, offsetX, offsetY);
      break;
    case State::SeeNothing:
    case State::HearNothing:
    case State::FeelSomething:
    case State::FoundSightstone:
      DrawRevealed(r, offsetX, offsetY);
      // The dot appears on the tic from which a tap is accepted, and so serves as the prompt.
      if (stateElapsedTics >= tapAllowedAfterTics + stateTrickleDuration) DrawDot(r, offsetX, offsetY);
      break;
    case State::TheGroundIsRocky:
      DrawRevealed(r, offsetX, offsetY);
      if (stateElapsedTics >= stateTrickleDuration + collectButtonExtraDelay && collectButton) {
        collectButton->Draw(r, offsetX, offsetY);
      }
      break;
    case State::Collecting: {
      const int64_t n = Stones();
      // The message is rebuilt only when the count changes.
      if (n != lastStoneCount) {
        lastStoneCount = n;
        if (n == 5) {
          message.SetValue(Te::xt(u"tid_intro_five"));
        } else if (n == 1) {
          message.SetValue(Te::xt(u"1 stone"));
        } else if (n == 0) {
          message.SetValue(Te::xt(u"tid_intro_zero"));
        } else {
          message.SetValue(Format(Te::xt(u"{0} stones"), Utils::FormatNumber(n)));
        }
      }
      // Counts of 0 and 2 to 9 are drawn one cell further right than 1 and those of two digits or
      // more.
      message.Draw(r, n < 10 && n != 1 ? offsetX + 1 : offsetX, offsetY);
      if (n >= 2) DrawDot(r, offsetX, offsetY);
      break;
    }
    case State::Done:
      break;
  }
}

}  // namespace glyphrun
