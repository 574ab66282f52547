// What the RodeDevuvor bridge adds to a host tic: the same small program on a starting location
// of the shipped game, once without a bridge and once in sync mode with an outside program on
// another thread that ends both of its turns at once (two signals, two end-of-turn bytes).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/GameSession.h"
#include "engine/DataFolder.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "game/GameStates.h"
#include "script/bindings/ZidaRaderController.h"
#include "support/BridgeClient.h"

namespace {

namespace fs = std::filesystem;
using glyphrun::bridgetest::BridgeClient;

// Both benches run this same path and differ only in the program's first line and the client
// thread, so the difference between their times is the bridge's share.
void RunTics(benchmark::State& state, bool bridged) {
  // The process id in the name keeps two benches running at once out of each other's data; process
  // 4242 uses glyphrun_bench_4242.
  const fs::path dataDir = fs::temp_directory_path() / ("glyphrun_bench_" + std::to_string(::getpid()));
  engine::ResetEngineForTests();
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  engine::DataFolder::Set(dataDir);
  engine::Log::SetListener([](engine::LogSeverity, std::string_view) {});
  engine::Audio::Open(engine::Audio::Output::Recording);
  const fs::path program = dataDir / "program.txt";
  std::ofstream(program) << (bridged ? "//RodeDevuvor:sync\n" : "// no bridge\n")
                         << "?hp < 3\n  activate potion\n";
  glyphrun::Options options;
  options.frontEnd = glyphrun::FrontEnd::Headless;
  options.seed = 7;
  options.questId = "rocky_plateau";
  options.programFile = program.string();
  const int32_t port = glyphrun::bridgetest::FreePort();
  // Shared with the client thread, which holds it by reference. It is declared outside the
  // session's block because the thread is joined only after that block.
  std::atomic<bool> stop = false;
  std::thread client;
  {
    // The block ends the session before the join. The client may be waiting in Read; it leaves
    // when the connection closes, or when a read times out and the loop sees stop.
    glyphrun::GameSession session(options, glyphrun::FrontEnd::Headless);
    // The host appears only some frames into the session, so frames are run until it exists, 600
    // at most. It then gets the port on which the client is already trying to connect.
    for (int frame = 0; frame < 600 && !glyphrun::ZidaRaderController::singleton(); ++frame)
      session.Frame(1.0f / 60);
    glyphrun::ZidaRaderController* host = glyphrun::ZidaRaderController::singleton();
    if (host) host->rodeDevuvorPort = port;
    if (bridged) {
      client = std::thread([&] {
        BridgeClient c;
        if (!c.Connect(port, 60)) return;
        while (!stop) {
          const std::string packet = c.Read(1);
          if (packet == "<closed>") return;
          if (packet != "<timeout>") c.Send(glyphrun::bridgetest::END_OF_TURN);
        }
      });
    }
    int playing = 0;
    // Counts frames spent in Playing, not necessarily in a row, and goes on to 120 so that the
    // start of the location is over before timing. The cap of 6,000 frames ends a start that never
    // gets there.
    for (int frame = 0; frame < 6000 && playing < 120; ++frame) {
      session.Frame(1.0f / 60);
      const glyphrun::GameStates* states = glyphrun::GameStates::Singleton();
      if (states && states->CurrentState() == glyphrun::GameStates::State::Playing) ++playing;
    }
    // Without the connection check a bridged run could time a host that has nobody to wait for. A
    // failure falls through instead of returning, so the thread is still joined and the folder
    // removed.
    if (playing < 120 || !host || (bridged && (!host->bridge() || !host->bridge()->IsConnected()))) {
      state.SkipWithError("the location did not start, or the client did not connect");
    } else {
      // Only the host's own tic is timed, not the session's whole frame.
      for (auto _ : state) host->UpdateTic();
    }
    stop = true;
  }
  if (client.joinable()) client.join();
  engine::Audio::Close();
  engine::Log::SetListener({});
  engine::ResetEngineForTests();
  fs::remove_all(dataDir);
}

void BM_HostTicWithoutBridge(benchmark::State& state) {
  RunTics(state, false);
}
void BM_HostTicSyncBridge(benchmark::State& state) {
  RunTics(state, true);
}

BENCHMARK(BM_HostTicWithoutBridge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HostTicSyncBridge)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
