// The RodeDevuvor bridge: an outside program on this device takes part in every tic of the
// player's host over one TCP connection on 127.0.0.1, reading game values, calling game
// functions, reading and writing the program's variables and issuing commands.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/types/Value.h"

namespace Runeweave {
class Machine;
class InvocationContext;
}  // namespace Runeweave

namespace glyphrun {

class ARuneweaveGameModel;

class ZuveRudazedad {
 public:
  static constexpr std::u16string_view PROTOCOL_VERSION = u"0.3";
  static constexpr size_t MAX_REQUEST_BYTES = 65536;

  // Real-time bounds of the waits for the client (headless game time is simulated, so these
  // are wall-clock seconds).
  struct Limits {
    // How long the accept at a location's start waits for a client, then the tic goes on.
    double acceptSeconds = 3.0;
    // How long one turn (its reads and writes) may take before the connection is dropped.
    double turnSeconds = 5.0;
    // How long an incomplete request waits for its remaining bytes before it is answered.
    double pieceSeconds = 0.2;
    // Requests one asynchronous step answers at most.
    int32_t asyncRequestsPerTic = 64;
  };

  using Getter = std::function<Runeweave::Value()>;
  using Function = std::function<Runeweave::Value(Runeweave::ValueList&, Runeweave::InvocationContext&)>;

  ZuveRudazedad();
  ~ZuveRudazedad();
  ZuveRudazedad(const ZuveRudazedad&) = delete;
  ZuveRudazedad& operator=(const ZuveRudazedad&) = delete;

  [[nodiscard]] bool IsConnected() const { return connected_; }
  void SetConnected(bool connected) { connected_ = connected; }
  // Opens the listener when there is none, then accepts a waiting client (or, at a start
  // event, waits a bounded time for one).
  void Start(Runeweave::Machine& machine, ARuneweaveGameModel& gameModel, int32_t port);
  // "pre", "post", or anything else for the plain signal; then answers until the turn ends.
  void Step(std::u16string_view context);
  // Answers only the requests already waiting; never waits for the client.
  void StepAsync();
  // Closes the connection and the listener.
  void Stop();

  // The port the listener is bound to (0 while there is none).
  [[nodiscard]] int32_t ListeningPort() const { return listeningPort_; }

  Limits limits;

  // ---- Inner steps, open for tests.
  // The reply's bytes for a request's id and its fields after the id.
  [[nodiscard]] std::string MakeResponse(std::u16string_view requestId,
                                         std::span<const std::u16string> words);
  // True when the command ran to its end.
  bool ExecuteCommand(std::u16string_view word, std::u16string_view parameter);
  [[nodiscard]] std::u16string ExecuteVarFunc(std::span<const std::u16string> words);
  void InitializeDictionaries();
  // Binds the machine and model without a connection (tests of the answers).
  void Bind(Runeweave::Machine& machine, ARuneweaveGameModel& gameModel);

  [[nodiscard]] size_t VariableCount() const { return dictvar_.size(); }
  [[nodiscard]] size_t FunctionCount() const { return dictfunc_.size(); }
  [[nodiscard]] size_t CommandCount() const { return setcommand_.size(); }

 private:
  using Clock = std::chrono::steady_clock;
  enum class Framing { Incomplete, Complete, Malformed };
  enum class Mode { Turn, Async };

  // One request: read, answer, write. True when a reply was written.
  bool ExecuteNext(Mode mode);
  [[nodiscard]] Framing Classify() const;
  // Waits for readable bytes until the deadline and appends them; false on a close, error or
  // time-out (the bridge is then disconnected).
  bool Receive(Mode mode, Clock::time_point until, bool& timedOut);
  // Writes every byte before the turn's deadline; throws on failure.
  void WriteAll(std::string_view bytes);
  // Drops the connection and keeps the listener, so a client waiting behind it is taken next.
  void Disconnect();
  [[nodiscard]] bool IsCommand(std::u16string_view word) const;

  bool connected_ = false;
  bool asyncSignalSent_ = false;
  bool inAsync_ = false;
  bool listenFailureLogged_ = false;
  int listener_ = -1;
  int client_ = -1;
  int32_t listeningPort_ = 0;
  std::string inbox_;
  Clock::time_point lastBytes_{};
  Clock::time_point turnDeadline_{};
  Runeweave::Machine* machine_ = nullptr;
  ARuneweaveGameModel* gameModel_ = nullptr;
  std::unordered_map<std::u16string, Getter> dictvar_;
  std::unordered_map<std::u16string, Function> dictfunc_;
  std::vector<std::u16string> setcommand_;
};

}  // namespace glyphrun
