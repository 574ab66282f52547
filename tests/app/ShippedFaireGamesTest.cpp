// The fair's three shipped mini-games on their host in the shipped game: each compiles from the
// streaming folder, runs 600 seeded tics of scripted keys and pointer without an error or a
// warning, and a play that watches the screen as a player would reaches the game's goal and
// reports it, keeps its best score and leaves on Escape.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/HeroAI.h"
#include "app/ShippedGameHarness.h"
#include "content/faire/RuzavadorizFaireRuneweaveGame.h"
#include "engine/Random.h"
#include "game/level/Level.h"
#include "script/runtime/Machine.h"
#include "script/storage/RuneweaveStorage.h"

namespace glyphrun {
namespace {

using Game = RuzavadorizFaireRuneweaveGame;
using engine::KeyCode;

struct Cell {
  int x = -1;
  int y = -1;
};

class ShippedFaireGamesTest : public ShippedGameHarness {
 protected:
  void SetUp() override {
    options.questId = "rocky_plateau";
    ShippedGameHarness::SetUp();
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error || s == engine::LogSeverity::Warning) logged.emplace_back(t);
    });
    ASSERT_TRUE(RunUntil(State::Playing, 1200));
    // The hero waits at the start, out of the foes' reach, while the games run over the run.
    if (HeroAI* ai = machine().hero->GetComponent<HeroAI>()) ai->SetEnabled(false);
    machine().level->preventLevelComplete = 1;
    logged.clear();  // the start-up's own notes
  }
  void TearDown() override {
    game.reset();
    ShippedGameHarness::TearDown();
  }

  // A host of the game, compiled by its machine's component over the frames, and its play begun.
  void StartGame(const std::u16string& name) {
    storage =
        std::make_shared<Runeweave::RuneweaveStorage>(*SaveFiles::singleton().storage, u"ruzavadoriz_faire");
    storage->Load(false);
    game = std::make_unique<Game>([this] { ++finished; }, storage,
                                  [this](const std::u16string&, int32_t score) { scores.push_back(score); });
    game->Preload(name);
    for (int i = 0; i < 3000 && game->isPreloading; ++i) Frame();
    ASSERT_TRUE(game->IsReady(name)) << (logged.empty() ? "" : logged.front());
    ASSERT_TRUE(game->Start(name));
  }

  // One tic of the game in two frames of play (a tic is two frames of 1/60 s): the key or the
  // click on the cell in the first, the game's tic, then the frame that shows it.
  void GameTic(KeyCode key = KeyCode::None, std::optional<Cell> click = std::nullopt) {
    // No foe reaches the hero, who waits at the start while the game runs.
    for (Enemy* foe : engine::World::Get().FindObjectsOfType<Enemy>())
      engine::World::Get().Destroy(&foe->gameObject());
    if (click) {
      Pointer(click->x, click->y, 1);
      game->UpdateTic();
      Pointer(click->x, click->y, 0);
    } else {
      Frame(key);
      game->UpdateTic();
      Frame();
    }
  }

  // Where the text shows first on the screen.
  std::optional<Cell> Find(std::u16string_view text) {
    const std::vector<std::u16string> rows = Screen();
    for (size_t y = 0; y < rows.size(); ++y) {
      const size_t x = rows[y].find(text);
      if (x != std::u16string::npos) return Cell{static_cast<int>(x), static_cast<int>(y)};
    }
    return std::nullopt;
  }
  char16_t At(int x, int y) {
    const std::vector<std::u16string> rows = Screen();
    if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(rows[y].size()))
      return u' ';
    return rows[y][x];
  }

  // 600 tics of keys and clicks drawn from a seeded source: nothing may log.
  void Mash(const std::u16string& name) {
    StartGame(name);
    engine::EngineRandom random(7);
    const KeyCode keys[] = {KeyCode::None,      KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
                            KeyCode::DownArrow, KeyCode::Return,    KeyCode::None,       KeyCode::Return};
    for (int tic = 0; tic < 600 && game->IsRunning(); ++tic) {
      const int pick = random.Range(0, 10);
      if (pick >= 8) {
        GameTic(KeyCode::None, Cell{random.Range(0, grid().width), random.Range(0, grid().height)});
      } else {
        GameTic(keys[pick]);
      }
    }
    EXPECT_TRUE(game->IsRunning()) << "a stray key left the game";
    EXPECT_TRUE(logged.empty()) << logged.front();
    logged.clear();
  }

  // Plays with the policy until a score is reported; then Escape leaves.
  void PlayToGoal(const std::u16string& name, int goal, const std::function<void()>& policy, int limit) {
    StartGame(name);
    GameTic(KeyCode::Return);  // the title screen's start
    for (int tic = 0; tic < limit && scores.empty(); ++tic) policy();
    ASSERT_FALSE(scores.empty()) << "no score after " << limit << " tics";
    EXPECT_GE(scores.back(), goal);
    EXPECT_GE(storage->Get(name, u"best", Runeweave::Value(0)).AsInt(), scores.back());
    GameTic(KeyCode::Escape);
    EXPECT_FALSE(game->IsRunning());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(logged.empty()) << logged.front();
  }

  std::shared_ptr<Runeweave::RuneweaveStorage> storage;
  std::unique_ptr<Game> game;
  std::vector<std::string> logged;
  std::vector<int32_t> scores;
  int finished = 0;
};

TEST_F(ShippedFaireGamesTest, EachGameRunsSixHundredTicsOfScriptedInputCleanly) {
  for (const char16_t* name : {u"Games/WhackaMole", u"Games/Asteroids", u"Games/FrogJump"}) {
    SCOPED_TRACE(engine::U8(name));
    Mash(name);
    game->Stop(false);
  }
}

TEST_F(ShippedFaireGamesTest, WhackaMoleReachesThreeHundredByClickingEachMole) {
  PlayToGoal(
      u"Games/WhackaMole", 300,
      [this] {
        if (const std::optional<Cell> mole = Find(u"(o.o)")) {
          GameTic(KeyCode::None, Cell{mole->x + 2, mole->y + 1});
        } else {
          GameTic();
        }
      },
      2200);
}

TEST_F(ShippedFaireGamesTest, AsteroidsReachesTwoHundredBySteeringUnderTheLowestRock) {
  PlayToGoal(
      u"Games/Asteroids", 200,
      [this] {
        const std::optional<Cell> ship = Find(u"/A\\");
        if (!ship) {
          GameTic();
          return;
        }
        const int shipX = ship->x + 1;
        const std::optional<Cell> title = Find(u"ASTEROIDOS");
        // A rock straight above is shot, the nearest one is steered to, one close above is dodged.
        int nearest = -1, danger = -1;
        bool above = false;
        const std::vector<std::u16string> rows = Screen();
        for (int y = title ? title->y + 1 : 0; y < ship->y; ++y) {
          for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            if (rows[y][x] != u'%') continue;
            if (y >= ship->y - 4) {
              if (std::abs(x - shipX) <= 2) danger = x;
              continue;
            }
            above = above || x == shipX;
            if (nearest < 0 || std::abs(x - shipX) < std::abs(nearest - shipX)) nearest = x;
          }
        }
        if (danger >= 0) {
          GameTic(danger >= shipX ? KeyCode::LeftArrow : KeyCode::RightArrow);
        } else if (above) {
          GameTic(KeyCode::Return);
        } else if (nearest >= 0) {
          GameTic(nearest < shipX ? KeyCode::LeftArrow : KeyCode::RightArrow);
        } else {
          GameTic();
        }
      },
      6000);
}

TEST_F(ShippedFaireGamesTest, FrogJumpReachesSevenByHoppingOntoPads) {
  PlayToGoal(
      u"Games/FrogJump", 7,
      [this] {
        const std::optional<Cell> frog = Find(u"&");
        const char16_t ahead = frog ? At(frog->x, frog->y - 1) : u' ';
        if (frog && ahead == u'=' && At(frog->x - 1, frog->y - 1) == u'=' &&
            At(frog->x + 1, frog->y - 1) == u'=') {
          GameTic(KeyCode::UpArrow);
        } else if (ahead == u'.') {
          GameTic(KeyCode::UpArrow);  // the far bank
        } else {
          GameTic();
        }
      },
      6000);
}

}  // namespace
}  // namespace glyphrun
