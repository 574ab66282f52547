// The shipped game in process, as the app tests play it: the start-up and every template as
// they ship, a headless session with seed 7, input as a player gives it, and helpers that pass
// the menus and play a location to its end.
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
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/audio/Audio.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "support/GameStatics.h"

namespace glyphrun::testing_support {

using State = GameStates::State;
constexpr float FRAME = 1.0f / 60;

class ShippedSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    engine::DataFolder::Set(data_.path.string());
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
    });
    engine::Audio::Open(engine::Audio::Output::Recording);
    Options options;
    options.frontEnd = FrontEnd::Headless;
    options.seed = 7;
    session_ = std::make_unique<GameSession>(options, FrontEnd::Headless);
    ASSERT_TRUE(session_->ok());
  }

  void TearDown() override {
    session_.reset();
    engine::Audio::Close();
    engine::Log::SetListener({});
    ResetGameStatics();
  }

  GameStates& machine() { return *GameStates::Singleton(); }
  State state() { return machine().CurrentState(); }

  void Frame(engine::KeyCode down = engine::KeyCode::None) {
    engine::Input::BeginFrame();
    if (held_ != engine::KeyCode::None) engine::Input::KeyEvent(held_, false);
    held_ = down;
    if (down != engine::KeyCode::None) engine::Input::KeyEvent(down, true);
    session_->Frame(FRAME);
  }
  // Frames until `done` holds; false when `limit` frames pass first.
  bool RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // A key press every half second until `done` holds, as a player taps through screens.
  bool TapUntil(engine::KeyCode key, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frame(i % 30 == 0 ? key : engine::KeyCode::None);
    }
    return done();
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

  std::vector<std::string> errors;

 private:
  gamerun::TempDir data_;
  std::unique_ptr<GameSession> session_;
  engine::KeyCode held_ = engine::KeyCode::None;
};

}  // namespace glyphrun::testing_support
