// The RodeDevuvor bridge in the shipped game: an outside program on its own thread talks to a
// location whose program names a bridge mode, through the shipped host and its template.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ShippedGameHarness.h"
#include "engine/Application.h"
#include "script/bindings/ZidaRaderController.h"
#include "support/BridgeClient.h"

namespace glyphrun {
namespace {

using namespace bridgetest;

constexpr char MALFORMED[] = "ZuveRudazedad: Malformed request packet. Closing connection.";

// The game runs on the test's own thread, one Frame at a time, while the client blocks on a second
// thread, so a test has to keep stepping frames for its client to get answers.
class BridgeRunTest : public ShippedGameHarness {
 protected:
  // Starting is left to StartWith, because the quest and the program file must be in options
  // before Start.
  void SetUp() override {}

  // The game on rocky_plateau with the program; the host's bridge on a port of its own.
  void StartWith(const std::string& program) {
    std::ofstream(dir_.path / "program.txt") << program;
    options.questId = "rocky_plateau";
    options.programFile = (dir_.path / "program.txt").string();
    Start();
    // The host exists only some frames into the run, so its port and limits cannot be set before
    // this wait ends.
    ASSERT_TRUE(RunUntil([] { return ZidaRaderController::singleton() != nullptr; }, 600));
    ZidaRaderController& host = *ZidaRaderController::singleton();
    host.rodeDevuvorPort = port;
    host.bridgeLimits.acceptSeconds = 30;
    host.bridgeLimits.turnSeconds = 30;
    host.bridgeLimits.pieceSeconds = 1;
  }

  // Frames while the client thread works, then until the run is over when asked.
  void Play(std::atomic<bool>& clientDone, bool toTheEnd) {
    for (int frame = 0; frame < 40000; ++frame) {
      // With toTheEnd, a finished client is not enough: frames go on until the program itself has
      // quit. The frame bound turns a hang into a failure.
      if (clientDone && (!toTheEnd || engine::Application::QuitRequested())) return;
      Frame();
    }
    ADD_FAILURE() << "the run did not end";
  }

  int32_t port = FreePort();
  gamerun::TempDir dir_;
};

// The local address of the listener on the port, from the kernel's table ("0100007F" is 127.0.0.1).
std::string ListeningAddress(int32_t port) {
  std::ifstream table("/proc/net/tcp");
  char wanted[8];
  // The table writes ports as four upper-case hex digits, so 8080 is looked up as ":1F90".
  std::snprintf(wanted, sizeof wanted, ":%04X", static_cast<unsigned>(port));
  for (std::string line; std::getline(table, line);) {
    const size_t at = line.find(wanted);
    // State 0A is a listening socket; rows of accepted connections on the same port are skipped.
    if (at == std::string::npos || line.find(" 0A ") == std::string::npos) continue;
    // A row starts like "0: 0100007F:1F90": two past the first colon skips the slot number's colon
    // and the space, and the text up to the port is the address.
    const size_t start = line.find(':') + 2;
    return line.substr(start, at - start);
  }
  return "";
}

TEST_F(BridgeRunTest, ExclusiveModeAnswersEveryRequestAsTheProtocolGivesIt) {
  StartWith("//RodeDevuvor:exclusive\n>never\n");
  std::vector<std::string> replies;
  std::string hitpoints;
  std::atomic<bool> done = false;
  std::thread client([&] {
    BridgeClient c;
    if (!c.Connect(port)) {
      // Without this the frame loop would run to its bound after a failed connect.
      done = true;
      return;
    }
    replies.push_back(c.Read());
    // A request is an id, a call count, then for each call an argument count, a name and the
    // arguments; the dotted calls pass each argument as a type letter and a value. The reply is
    // the id and one result per call.
    replies.push_back(c.Ask(Fields({"h", "1", "0", "loc.begin"})));
    hitpoints = c.Ask(Fields({"x", "1", "0", "hp"}));
    replies.push_back(c.Ask(Fields({"7", "2", "0", "hp", "1", "equip", "sword"})));
    replies.push_back(c.Ask(Fields({"8", "0"})));
    replies.push_back(c.Ask(Fields({"9", "1", "-1", "hp"})));
    replies.push_back(c.Ask(Fields({"a", "1", "0", "nosuch"})));
    replies.push_back(c.Ask(Fields({"b", "1", "1", "foe.GetCount", "i", "x"})));
    replies.push_back(c.Ask(Fields({"b", "1", "1", "foe.GetCount", "z", "x"})));
    replies.push_back(c.Ask(Fields({"c", "1", "2", "var.set", "s", "q", "i", "5"})));
    replies.push_back(c.Ask(Fields({"d", "1", "1", "var.get", "s", "q"})));
    // The second call announces three arguments and brings none: the first call's result is still
    // sent, followed by prt_err.
    replies.push_back(c.Ask(Fields({"g", "2", "0", "hp", "3", "x"})));
    // A request in pieces, one field per write, is answered once, as a whole.
    for (const char* piece : {"p",
                              "\x1f"
                              "1",
                              "\x1f"
                              "0",
                              "\x1f"
                              "loc.begin"})
      c.Send(piece);
    replies.push_back(c.Read());
    c.Send(END_OF_TURN);
    replies.push_back(c.Read());
    // The same question as in the first turn now gets False, since the location's first tic is
    // over.
    replies.push_back(c.Ask(Fields({"h", "1", "0", "loc.begin"})));
    c.Send(END_OF_TURN);
    replies.push_back(c.Read());
    replies.push_back(c.Ask(std::string(70000, 'y')));  // no separator: closed
    BridgeClient second;
    second.Connect(port);
    replies.push_back(second.Read());
    replies.push_back(second.Ask("zz"));
    done = true;
  });
  std::string address;
  for (int frame = 0; frame < 40000 && !done; ++frame) {
    Frame();
    if (address.empty()) address = ListeningAddress(port);
  }
  // The replies are plain strings shared with the client thread, so they are read only after the
  // join.
  client.join();
  const std::string hp = hitpoints.substr(2);
  ASSERT_EQ(hitpoints.rfind("x\x1f", 0), 0u) << hitpoints;
  EXPECT_FALSE(hp.empty());
  EXPECT_EQ(hp.find_first_not_of("0123456789"), std::string::npos) << hp;
  // The \x06 stands in a literal of its own because a hex escape would swallow the digit after it.
  const std::vector<std::string> expected = {
      "\x06"
      "0.3",
      Fields({"h", "True"}),
      Fields({"7", hp, "cmd_done"}),
      "8",
      Fields({"9", "prt_err"}),
      Fields({"a", "fnc_err3"}),
      Fields({"b", "fnc_err1"}),
      Fields({"b", "fnc_err2"}),
      Fields({"c", "cmd_done"}),
      Fields({"d", "5"}),
      Fields({"g", hp, "prt_err"}),
      Fields({"p", "True"}),
      "\x06"
      "0.3",
      Fields({"h", "False"}),
      "\x06"
      "0.3",
      "<closed>",
      "\x06"
      "0.3",
      "<closed>",
  };
  EXPECT_EQ(replies, expected);
  EXPECT_EQ(address, "0100007F");
  // One error for each of the two closed connections; the fields that were merely wrong log
  // nothing.
  EXPECT_EQ(errors, (std::vector<std::string>{MALFORMED, MALFORMED}));
}

TEST_F(BridgeRunTest, SyncModeGivesTwoTurnsATicAndASilentClientCostsOneTurnBound) {
  StartWith("//RodeDevuvor:sync\n?hp < 1\n  >down\n");
  std::vector<std::string> packets;
  std::atomic<bool> done = false;
  std::atomic<bool> shortTurns = false;
  std::atomic<bool> shortened = false;
  std::thread client([&] {
    {
      BridgeClient first;
      if (!first.Connect(port)) {
        done = true;
        shortTurns = true;
        return;
      }
      for (int tic = 0; tic < 3; ++tic) {
        // Each tic greets twice: ending the pre turn brings the post greeting, and ending that one
        // lets the tic go on.
        packets.push_back(first.Read());
        packets.push_back(first.Ask(END_OF_TURN));
        first.Send(END_OF_TURN);
      }
    }
    BridgeClient second;
    second.Connect(port);
    packets.push_back(second.Read());
    // Only the id and the separator are kept, as the time itself varies.
    packets.push_back(second.Ask(Fields({"1", "1", "0", "time"})).substr(0, 2));
    packets.push_back(second.Ask(END_OF_TURN));
    second.Send(END_OF_TURN);
    second.Close();
    // Silent mid-turn: the game drops it after the turn's bound and plays on without it.
    shortTurns = true;
    while (!shortened) std::this_thread::yield();
    BridgeClient silent;
    silent.Connect(port);
    packets.push_back(silent.Read());
    packets.push_back(silent.Read());
    done = true;
  });
  // The turn bound is short once the first two clients are through.
  for (int frame = 0; frame < 40000 && !shortTurns && !done; ++frame) Frame();
  ZidaRaderController::singleton()->bridgeLimits.turnSeconds = 0.5;
  // Raised after the new bound is stored, so the silent client connects only once 0.5 s applies.
  shortened = true;
  Play(done, true);
  client.join();
  const std::string pre = "\x06pre0.3";
  const std::string post = "\x06post0.3";
  EXPECT_EQ(packets,
            (std::vector<std::string>{pre, post, pre, post, pre, post, pre, "1\x1f", post, pre, "<closed>"}));
  EXPECT_TRUE(engine::Application::QuitRequested());
  // The clients that left after ending their turn cost no error; only the silent one does.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "ZuveRudazedad Read failed: timed out after 0.5 s waiting for the outside program");
}

}  // namespace
}  // namespace glyphrun
