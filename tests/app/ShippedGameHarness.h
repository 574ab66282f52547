// The shipped game in process for a test: a session of the game's own scene in a scratch data
// folder, driven one frame at a time with keys and the pointer as a player gives them, and every
// logged error kept. Nothing of the test's own is added to the game.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "app/GameRun.h"
#include "app/GameSession.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/SlaveOutroSequence.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "content/screens/credits/CreditsScreen.h"
#include "engine/audio/Audio.h"
#include "engine/frontend/GridImage.h"
#include "foundation/HeroSettings.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "services/screens/CommunityChatSlide.h"
#include "support/GameStatics.h"
#include "ui/DialogNineSlice.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/text/NameInputDialog.h"

namespace glyphrun {

class ShippedGameHarness : public ::testing::Test {
 protected:
  using State = GameStates::State;
  static constexpr float FRAME = 1.0f / 60;

  // Starts the session, as after quitting the one before; a test may change `options` first
  // (edition, --quest). The data folder outlives restarts.
  void Start() {
    session_.reset();
    ResetGameStatics();
    engine::DataFolder::Set(data_.path.string());
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
    });
    engine::Audio::Open(engine::Audio::Output::Recording);
    // The headless front end's screen: a grid of 92 by 27 cells.
    engine::Screen::SetSize(1280, 720);
    options.frontEnd = FrontEnd::Headless;
    session_ = std::make_unique<GameSession>(options, FrontEnd::Headless);
    ASSERT_TRUE(session_->ok());
  }
  void SetUp() override { Start(); }
  void TearDown() override {
    session_.reset();
    engine::Audio::Close();
    engine::Log::SetListener({});
    ResetGameStatics();
  }

  GameStates& machine() { return *GameStates::Singleton(); }
  State state() { return machine().CurrentState(); }
  AsciiRenderProcedural& grid() { return *machine().asciiRenderer; }

  // One frame; a key pressed in it is released at the start of the next.
  void Frame(engine::KeyCode key = engine::KeyCode::None) {
    engine::Input::BeginFrame();
    ReleaseHeldKey();
    held_ = key;
    if (key != engine::KeyCode::None) engine::Input::KeyEvent(key, true);
    session_->Frame(FRAME);
  }
  // One frame in which the player types the text.
  // A mouse button (0 left, 1 right, 2 middle) going down or up where the pointer is.
  void Button(int button, bool down) {
    engine::Input::BeginFrame();
    ReleaseHeldKey();
    engine::Input::MouseButtonEvent(button, down);
    session_->Frame(FRAME);
  }
  void Type(std::u16string_view text) {
    engine::Input::BeginFrame();
    ReleaseHeldKey();
    engine::Input::Text(text);
    session_->Frame(FRAME);
  }
  // One frame with the pointer moved to the middle of a grid cell and, unless `button` is -1,
  // the left button down (1) or up (0).
  void Pointer(int column, int row, int button);
  // Frames until `done` holds; false when `limit` frames pass first. An item-found pop-up in
  // play is confirmed once it stands still, as a player would.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      if (AnswerName()) continue;
      Frame(PromptKey());
    }
    return done();
  }
  // What a player presses to go on: Return for a waiting reward, a story line or a prompt's one
  // button (its action's key when it has one), No for a scene's question.
  engine::KeyCode PromptKey() {
    if (PopupWaits() || LineWaits() || OutroWaits()) return engine::KeyCode::Return;
    if (state() != State::PlayChoiceDialog) return engine::KeyCode::None;
    const PlayChoiceDialog* dialog = machine().playChoiceDialog.get();
    if (!dialog || !dialog->IsSingle()) return engine::KeyCode::N;
    // A button bound to an action (the broken bridge's Leave) answers that action's key.
    const DialogButton* single = dialog->buttonSingle.get();
    if (single && single->action() != Binding::Action::None)
      return Binding::singleton().GetCodeForAction(single->action(), 0);
    return engine::KeyCode::Return;
  }
  // A name dialog waiting for its name gets the hero's own name again, so the harness keeps it.
  bool AnswerName() {
    for (const NameInputDialog* d : engine::World::Get().FindObjectsOfType<NameInputDialog>()) {
      if (d->CurrentState() != DialogNineSlice::State::Idle) continue;
      Type(HeroSettings::name);
      Frame(engine::KeyCode::Return);
      return true;
    }
    return false;
  }
  // The mine's outro shows its Continue over the run, outside the prompt state.
  static bool OutroWaits() {
    for (const SlaveOutroSequence* o : engine::World::Get().FindObjectsOfType<SlaveOutroSequence>()) {
      if (o->currentState == SlaveOutroSequence::State::Outro) return true;
    }
    return false;
  }
  static bool LineWaits() {
    for (const NPCDialogBubble* b : engine::World::Get().FindObjectsOfType<NPCDialogBubble>()) {
      if (b->npcDialogState() == NPCDialogBubble::NPCDialogState::WaitingForSkip) return true;
    }
    return false;
  }
  bool PopupWaits() {
    if (state() != State::SequentialPopupRewards) return false;
    const SequentialPopupManager* popups = SequentialPopupManager::singleton();
    const DialogNineSlice* shown = popups ? popups->PopupOf(popups->currentMode) : nullptr;
    return shown && shown->CurrentState() == DialogNineSlice::State::Idle;
  }
  bool RunUntil(State s, int limit) {
    return RunUntil([this, s] { return state() == s; }, limit);
  }
  // A key press every half second until `done` holds, as a player taps through screens.
  bool TapUntil(engine::KeyCode key, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      // The opening scenes are tapped on the grid, where the dot and the stone are.
      if (i % 30 == 15 && (state() == State::Intro || state() == State::Soulstone)) {
        TapCentre();
        continue;
      }
      if (AnswerName()) continue;
      Frame(i % 30 == 0 ? key : PromptKey());
    }
    return done();
  }
  // A press and release of the pointer five rows below the grid's centre (the intro's
  // button, the sight stone), held for two frames.
  void TapCentre() { TapCell(grid().width / 2, grid().height / 2 + 5); }
  // A press and release of the pointer on one cell, held for two frames.
  void TapCell(int column, int row) {
    Pointer(column, row, 1);
    Pointer(column, row, -1);
    Pointer(column, row, 0);
  }
  // The Moondial on its stone screen is tapped a row below the grid's centre, as a player taps
  // it; true when the screen was up.
  bool TapMoondialScreen() {
    if (state() != State::Soulstone) return false;
    TapCell(grid().width / 2, grid().height / 2 + 1);
    return true;
  }
  // The credits' chat slide waits for its button or a click beside it once it shows whole:
  // a click in the corner; true when it did.
  bool TapBesideTheChatSlide() {
    if (state() != State::EpilogueCredits || !machine().demoCreditsScreen) return false;
    const auto* chat = dynamic_cast<const CommunityChatSlide*>(machine().demoCreditsScreen->currentSlide.get());
    if (!chat || chat->linesShown <= 16) return false;
    TapCell(0, 0);
    return true;
  }

  // A tap on the found stone of the soulstone screen, where its picture stands.
  void TapStone() {
    const SoulstoneScreen& screen = *machine().soulstoneScreen;
    const auto& entry = screen.soulstoneEntries[static_cast<size_t>(screen.currentType)];
    const int x = grid().width / 2 + entry.clickOffsetX;
    TapCell(x, grid().height / 2 + entry.clickOffsetY);
  }

  // Back on a menu tab after a run, with no fade left.
  bool BackOnATab() {
    const State s = state();
    return !machine().isTransitioning && (s == State::QuestScreen || s == State::ItemScreen);
  }
  // The language screen, the logo and the main menu's new game, as a player passes them,
  // into the first run (the opening scenes lead into rocky plateau).
  void StartANewGame() {
    ASSERT_TRUE(TapUntil(
        engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000))
        << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
  }
  // Plays the location as the location screen would start it, to its end.
  std::string Play(const std::u16string& questId) {
    QuestController* quests = QuestController::singleton();
    EXPECT_NE(quests, nullptr);
    machine().HandleOnQuestSelected(quests->GetQuestById(questId));
    bool died = false;
    engine::ScopedSubscription sub = machine().OnStateChanged.SubscribeScoped(
        [&](State now, State) { died = died || now == State::HeadDroppingDeath; });
    EXPECT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600));
    EXPECT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000)) << engine::Utf16ToUtf8(questId);
    return died ? "died" : machine().level->levelComplete ? "completed" : "neither";
  }
  void GiveAndEquip(const std::u16string& itemId) {
    Item* made = ItemFactory::MakeItem(itemId);
    ASSERT_NE(made, nullptr);
    Item* owned = Inventory::singleton()->AddItem(made, 1, false);
    auto* weapon = dynamic_cast<Weapon*>(owned);
    ASSERT_NE(weapon, nullptr);
    machine().hero->Equip(weapon);
    ASSERT_TRUE(machine().hero->IsEquipped(weapon));
  }

  // The grid as the player sees it, one line per row.
  std::vector<std::u16string> Screen() {
    std::vector<std::u16string> rows(1);
    for (const char16_t c : engine::Utf8ToUtf16(engine::GridText(session_->View()))) {
      if (c == u'\n') {
        rows.emplace_back();
      } else {
        rows.back() += c;
      }
    }
    rows.pop_back();
    return rows;
  }
  std::string ScreenText() { return engine::GridText(session_->View()); }
  // A press and release on the first cell showing the text, `dx` cells into it; false when the
  // text shows nowhere.
  bool TapText(std::u16string_view text, int dx = 1) {
    const std::vector<std::u16string> rows = Screen();
    for (size_t y = 0; y < rows.size(); ++y) {
      const size_t x = rows[y].find(text);
      if (x == std::u16string::npos) continue;
      const int column = static_cast<int>(x) + dx, row = static_cast<int>(y);
      Pointer(column, row, 1);
      Pointer(column, row, -1);
      Pointer(column, row, 0);
      return true;
    }
    return false;
  }

  Options options = SeededOptions();
  std::vector<std::string> errors;

 private:
  static Options SeededOptions() {
    Options o;
    o.seed = 7;
    return o;
  }
  void ReleaseHeldKey() {
    if (held_ != engine::KeyCode::None) engine::Input::KeyEvent(held_, false);
    held_ = engine::KeyCode::None;
  }

  gamerun::TempDir data_;
  std::unique_ptr<GameSession> session_;
  engine::KeyCode held_ = engine::KeyCode::None;
};

inline void ShippedGameHarness::Pointer(int column, int row, int button) {
  engine::Input::BeginFrame();
  ReleaseHeldKey();
  const AsciiRenderProcedural& g = grid();
  float x = 0, y = 0;
  for (int px = 0; px < engine::Screen::width(); ++px) {
    const auto c = g.GetColumnAt(static_cast<float>(px) + 0.5f);
    if (c.value == column && c.remainder >= 0.4f) {
      x = static_cast<float>(px) + 0.5f;
      break;
    }
  }
  for (int py = 0; py < engine::Screen::height(); ++py) {
    const auto c = g.GetRowAt(static_cast<float>(py) + 0.5f);
    if (c.value == row && c.remainder >= 0.4f) {
      y = static_cast<float>(py) + 0.5f;
      break;
    }
  }
  engine::Input::MouseMove(x, y);
  if (button >= 0) engine::Input::MouseButtonEvent(0, button == 1);
  session_->Frame(FRAME);
}

}  // namespace glyphrun
