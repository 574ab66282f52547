// The soak: the headless game plays the starting locations one run after another in one
// process, with seeded random input and the player's program on, saving at each run's end;
// it counts the exceptions the tic guard reports, samples resident memory, and at the end
// loads every slot it saved.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameSession.h"
#include "app/Options.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/audio/Audio.h"
#include "game/GameStates.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/SaveFiles.h"
#include "render/input/Binding.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

constexpr const char* LOCATIONS[] = {"rocky_plateau", "virovova_valley", "caustic_caves", "icy_ridge",
                                     "fungus_forest", "bronze_mine",     "temple",        "undead_crypt"};
constexpr float FRAME = 1.0f / 60;
constexpr int64_t SAMPLE_TICS = 600;  // ten seconds of game time

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Counts {
  int64_t exceptions = 0;
  int64_t errors = 0;
};

// Random input as a player's hands give it: a bound key pressed and released a few frames
// later, or a press of the pointer somewhere on the screen. The keys that leave a location,
// open the pause dialog (whose buttons quit) or the program editor (which takes every key as
// text, so random hands never leave it) are left out.
class RandomHands {
 public:
  explicit RandomHands(uint32_t seed) : random_(seed) {
    for (engine::KeyCode key : Binding::singleton().boundKeyCodes) {
      const Binding::Action action = Binding::singleton().GetActionForCode(key);
      if (action != Binding::Action::Leave && action != Binding::Action::Pause &&
          action != Binding::Action::Zidarader)
        keys_.push_back(key);
    }
  }

  void BeforeFrame() {
    engine::Input::BeginFrame();
    if (held_ != engine::KeyCode::None && --holdFrames_ <= 0) {
      engine::Input::KeyEvent(held_, false);
      held_ = engine::KeyCode::None;
    }
    if (pointerDown_) {
      engine::Input::MouseButtonEvent(0, false);
      pointerDown_ = false;
    }
    const uint32_t roll = random_() % 100;
    if (roll < 8 && held_ == engine::KeyCode::None && !keys_.empty()) {
      held_ = keys_[random_() % keys_.size()];
      holdFrames_ = 1 + static_cast<int>(random_() % 20);
      engine::Input::KeyEvent(held_, true);
    } else if (roll < 10) {
      const auto x = static_cast<float>(random_() % static_cast<uint32_t>(engine::Screen::width()));
      const auto y = static_cast<float>(random_() % static_cast<uint32_t>(engine::Screen::height()));
      engine::Input::MouseMove(x + 0.5f, y + 0.5f);
      engine::Input::MouseButtonEvent(0, true);
      pointerDown_ = true;
    }
  }

 private:
  std::mt19937 random_;
  std::vector<engine::KeyCode> keys_;
  engine::KeyCode held_ = engine::KeyCode::None;
  int holdFrames_ = 0;
  bool pointerDown_ = false;
};

void Listen(Counts& counts) {
  engine::Log::SetListener([&counts](engine::LogSeverity s, std::string_view text) {
    if (s != engine::LogSeverity::Error) return;
    ++counts.errors;
    if (text.find("Exception in ") != std::string_view::npos) ++counts.exceptions;
  });
}

// Every slot in the folder loads without an error; the number of slots. A soak shorter than its
// first run, or whose runs were too short to be kept, saved none: nothing to load is no failure.
int64_t LoadEverySlot(const std::string& folder, Counts& counts, bool& ok) {
  ResetGameStatics();
  engine::DataFolder::Set(folder);
  Listen(counts);
  const int64_t errorsBefore = counts.errors;
  SaveFiles& files = SaveFiles::singleton();
  files.storage = std::make_shared<DesktopFileStorage>(folder);
  files.storage->Load();
  files.Init();
  int64_t slots = 0;
  for (const SaveFiles::SlotPtr& slot : files.GetSorted()) {
    ++slots;
    files.LoadSaveFile(slot);
  }
  ok = counts.errors == errorsBefore;
  return slots;
}

int Soak(int64_t tics, uint32_t seed, const std::string& folder, const std::string& program) {
  Counts counts;
  const int64_t warmUp = tics >= 27000 ? 9000 : tics / 3;
  double warmRss = 0;
  double endRss = 0;
  double peakRss = 0;
  int64_t done = 0;
  int runs = 0;
  while (done < tics) {
    ResetGameStatics();
    engine::Application::Reset();
    engine::DataFolder::Set(folder);
    Listen(counts);
    engine::Audio::Open(engine::Audio::Output::Recording);
    engine::Screen::SetSize(1280, 720);
    Options options;
    options.frontEnd = FrontEnd::Headless;
    options.dataDir = folder;
    options.seed = static_cast<int32_t>(seed + static_cast<uint32_t>(runs));
    options.questId = LOCATIONS[runs % 8];
    options.programFile = program;
    RandomHands hands(seed * 7919u + static_cast<uint32_t>(runs));
    {
      GameSession session(options, FrontEnd::Headless);
      if (!session.ok()) {
        std::printf("soak: the game could not start\n");
        return 1;
      }
      // Nothing reads the grid's mesh here, as in a headless run without dumps.
      session.SetMeshOnDemand(true);
      const int64_t started = done;
      while (done < tics && !engine::Application::QuitRequested()) {
        hands.BeforeFrame();
        session.Frame(FRAME);
        ++done;
        if (done % SAMPLE_TICS == 0) {
          const double rss = ResidentMegabytes();
          if (rss > peakRss) peakRss = rss;
          if (done <= warmUp) warmRss = rss;
          const GameStates* machine = GameStates::Singleton();
          std::fprintf(stderr, "soak: tic %lld, run %d, state %d, rss %.1f MB\n",
                       static_cast<long long>(done), runs,
                       machine ? static_cast<int>(machine->CurrentState()) : -1, rss);
        }
      }
      (void)session.Finish();
      if (done == started) {
        std::printf("soak: run %d ended before its first tic\n", runs);
        return 1;
      }
    }
    engine::Audio::Close();
    ++runs;
  }
  endRss = ResidentMegabytes();
  if (warmRss == 0) warmRss = endRss;
  bool loads = false;
  const int64_t slots = LoadEverySlot(folder, counts, loads);
  engine::Log::SetListener({});
  ResetGameStatics();
  std::printf("soak: %d runs, %lld slots saved %s, %lld errors logged, peak rss %.1f MB\n", runs,
              static_cast<long long>(slots), loads ? "all load" : "NOT ALL LOAD",
              static_cast<long long>(counts.errors), peakRss);
  std::printf("soak: %lld tics, exceptions %lld, rss %.1f MB after warm-up, %.1f MB at the end\n",
              static_cast<long long>(done), static_cast<long long>(counts.exceptions), warmRss, endRss);
  return counts.exceptions == 0 && loads ? 0 : 1;
}

}  // namespace
}  // namespace glyphrun

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: glyphrun-soak TICS SEED DATA_FOLDER PROGRAM_FILE\n");
    return 2;
  }
  return glyphrun::Soak(std::stoll(argv[1]), static_cast<uint32_t>(std::stoul(argv[2])), argv[3], argv[4]);
}
