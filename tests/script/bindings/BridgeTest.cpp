// The bridge's answers against a live location: the name tables, the items' rules, commands and
// their errors, the program's variables; and its framing over a real connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/bridge/ZuveRudazedad.h"
#include "script/runtime/Machine.h"
#include "script/types/RunLimits.h"
#include "support/BridgeClient.h"

namespace glyphrun::testing_bindings {
namespace {

class BridgeTest : public PlayFixture {
 protected:
  // The reply to a request given as its fields after the id ("r").
  std::string Ask(const std::vector<std::u16string>& words) {
    const std::string reply = bridge.MakeResponse(u"r", words);
    return reply.substr(0, 2) == "r\x1f" ? reply.substr(2) : "<" + reply + ">";
  }
  void BindToHost() { bridge.Bind(*host->runeweave(), *host->GameModel()); }
  // Tics until the client has a packet (bytes on loopback may take a moment to arrive).
  std::string TicUntilPacket(bridgetest::BridgeClient& client) {
    for (int i = 0; i < 400; ++i) {
      Tic();
      std::string packet = client.Read(0.02);
      if (packet != "<timeout>") return packet;
    }
    return "<timeout>";
  }

  ZuveRudazedad bridge;
};

TEST_F(BridgeTest, TheTablesHoldTheBridgesNamesAndNoneOfTheLibrarysOthers) {
  Play({">x"});
  BindToHost();
  EXPECT_EQ(bridge.VariableCount(), 92u);
  EXPECT_EQ(bridge.FunctionCount(), 44u);
  EXPECT_EQ(bridge.CommandCount(), 12u);
  for (const char16_t* name : {u"storage.Get", u"time.ms", u"sys.RodeDevuvor", u"key.Bind", u"rngf", u"music",
                               u"math.Abs", u"te.xt", u"HP", u"loc.twoWay"}) {
    EXPECT_EQ(Ask({u"1", u"0", name}), "fnc_err3") << engine::U8(name);
  }
  EXPECT_EQ(Ask({u"1", u"0", u"loc.id"}), "empty_field");
  // A variable's pairs are ignored.
  EXPECT_EQ(Ask({u"1", u"1", u"loc.isQuest", u"i", u"x"}), "False");
}

TEST_F(BridgeTest, ItemsFollowTheirCounts) {
  Play({">x"});
  BindToHost();
  struct Case {
    std::vector<std::u16string> words;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {{}, "prt_err"},
      {{u"two"}, "prt_err"},
      {{u"0"}, "<r>"},
      {{u"1"}, "prt_err"},
      {{u"1", u"0"}, "prt_err"},
      {{u"2", u"0", u"loc.id", u"5", u"x"}, "empty_field\x1fprt_err"},
      {{u"1", u"-1", u"loc.id"}, "prt_err"},
      {{u"1", u"1", u"loc.id", u"s"}, "prt_err"},
      {{u"1", u"0", u"equip"}, "cmd_done"},
      // Parameters after the first are skipped.
      {{u"1", u"3", u"equip", u"sword", u"a", u"b"}, "cmd_done"},
      {{u"1", u"1", u"item.GetCount", u"q", u"sword"}, "fnc_err2"},
      {{u"1", u"1", u"item.GetCount", u"i", u"12x"}, "fnc_err1"},
      {{u"1", u"1", u"item.GetCount", u"s", u"sword"}, "0"},
      {{u"1", u"1", u"screen.FromWorldX", u"i", u" -3 "},
       Ask({u"1", u"1", u"screen.FromWorldX", u"i", u"-3"})},
  };
  for (const Case& c : cases) {
    std::string id;
    for (const std::u16string& w : c.words) id += engine::U8(w) + " ";
    EXPECT_EQ(Ask(c.words), c.reply) << id;
  }
}

TEST_F(BridgeTest, CommandsQueueResultsAndRaisingCallsAreAnsweredAndReported) {
  Play({">x"});
  BindToHost();
  Runeweave::Machine& rw = *host->runeweave();
  rw.Results().clear();
  EXPECT_EQ(Ask({u"2", u"1", u"equip", u"sword", u"1", u">", u"hello"}),
            "cmd_done\x1f"
            "cmd_done");
  ASSERT_EQ(rw.Results().size(), 2u);
  EXPECT_EQ(engine::U8(rw.Results()[0]->ToString()), "Equip sword");
  EXPECT_EQ(engine::U8(rw.Results()[1]->ToString()), "Print hello");
  // brew gets its space back: "brew" + " " + "tar".
  rw.Results().clear();
  EXPECT_EQ(Ask({u"1", u"1", u"brew", u"tar"}), "cmd_done");
  ASSERT_EQ(rw.Results().size(), 1u);
  EXPECT_EQ(engine::U8(rw.Results()[0]->ToString()), "Brew tar");
  // A game function that rejects its arguments is answered, and the player is told.
  rw.Results().clear();
  EXPECT_EQ(Ask({u"1", u"0", u"item.GetCount"}), "fnc_err4");
  ASSERT_EQ(rw.Results().size(), 1u);
  EXPECT_NE(engine::U8(rw.Results()[0]->ToString()).find("Invalid parameters for item.GetCount"),
            std::string::npos);
  // Past the tic's cap on results a command is refused.
  while (rw.Results().size() < Runeweave::RunLimits::MAX_RESULTS) rw.HandleException(std::runtime_error("x"));
  EXPECT_EQ(Ask({u"1", u"1", u">", u"more"}), "cmd_err");
  EXPECT_EQ(rw.Results().size(), Runeweave::RunLimits::MAX_RESULTS);
  rw.Results().clear();
}

TEST_F(BridgeTest, VariablesOfTheProgramsMainScope) {
  Play({"var keep = 3"});
  Tic();
  BindToHost();
  EXPECT_EQ(Ask({u"1", u"1", u"var.get", u"s", u"keep"}), "3");
  EXPECT_EQ(Ask({u"1", u"1", u"var.has", u"s", u"q"}), "False");
  EXPECT_EQ(Ask({u"1", u"2", u"var.set", u"s", u"q", u"s", u"5"}), "cmd_done");
  EXPECT_EQ(Ask({u"1", u"1", u"var.has", u"s", u"q"}), "True");
  EXPECT_EQ(Ask({u"1", u"1", u"var.get", u"s", u"q"}), "5");
  EXPECT_EQ(Ask({u"1", u"1", u"var.set", u"s", u"q"}), "cmd_err");
  EXPECT_EQ(Ask({u"1", u"0", u"var.get"}), "");
  // A machine without the player's program keeps nothing.
  Runeweave::Machine bare;
  bridge.Bind(bare, *host->GameModel());
  EXPECT_EQ(Ask({u"1", u"2", u"var.set", u"s", u"q", u"i", u"5"}), "cmd_err");
  EXPECT_EQ(Ask({u"1", u"1", u"var.has", u"s", u"q"}), "False");
}

TEST_F(BridgeTest, AsyncAnswersOnlyWhatWaitsAndInvalidTextIsReplaced) {
  Play({"//RodeDevuvor:async", ">x"});
  host->bridgeLimits.pieceSeconds = 30;
  Tic();
  ASSERT_NE(host->bridge(), nullptr);
  const int32_t port = host->bridge()->ListeningPort();
  ASSERT_GT(port, 0);
  bridgetest::BridgeClient client;
  ASSERT_TRUE(client.Connect(port, 10));
  Tic();  // accepted: the one signal
  EXPECT_EQ(client.Read(),
            "\x06"
            "0.3");
  Tic();  // nothing waits: the tic goes on
  EXPECT_TRUE(host->bridge()->IsConnected());
  client.Send(bridgetest::Fields({"u", "2", "2", "var.set", "s", "t", "s",
                                  "a\xff"
                                  "b",
                                  "1", "var.get", "s", "t"}));
  EXPECT_EQ(TicUntilPacket(client),
            "u\x1f"
            "cmd_done\x1f"
            "a\xEF\xBF\xBD"
            "b");
  // Half a request waits for its rest.
  client.Send(bridgetest::Fields({"v", "1", ""}));
  Tic();
  EXPECT_TRUE(host->bridge()->IsConnected());
  client.Send("0\x1floc.id");
  EXPECT_EQ(TicUntilPacket(client),
            "v\x1f"
            "empty_field");
  // A raising game function fails the asynchronous step.
  client.Send(bridgetest::Fields({"w", "1", "0", "item.GetCount"}));
  errors.clear();
  EXPECT_EQ(TicUntilPacket(client), "<closed>");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("ZuveRudazedad Async failed: Invalid parameters for item.GetCount", 0), 0u)
      << errors[0];
  EXPECT_FALSE(host->bridge()->IsConnected());
}

TEST_F(BridgeTest, AListenerThatCannotStartIsReportedOnceUntilItStarts) {
  Play({">x"});
  ZuveRudazedad holder;
  ZuveRudazedad second;
  // At the location's start event an accept would wait for a client.
  holder.limits.acceptSeconds = 0;
  second.limits.acceptSeconds = 0;
  holder.Start(*host->runeweave(), *host->GameModel(), 0);
  const int32_t taken = holder.ListeningPort();
  ASSERT_GT(taken, 0);
  errors.clear();
  for (int i = 0; i < 3; ++i) second.Start(*host->runeweave(), *host->GameModel(), taken);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("ZuveRudazedad Listener.Start failed: ", 0), 0u) << errors[0];
  EXPECT_EQ(second.ListeningPort(), 0);
  holder.Stop();
  second.Start(*host->runeweave(), *host->GameModel(), taken);
  EXPECT_EQ(second.ListeningPort(), taken);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace glyphrun::testing_bindings
