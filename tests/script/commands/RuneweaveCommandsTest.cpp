// The command handlers: what each word queues for its text, the bare missing-argument errors,
// the loadout number's reading, and the raised failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Text.h"
#include "script/commands/RuneweaveCommands.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave {
namespace {

using Handler = RuneweaveCommands::Handler;

// Substitution stands in for the machine: @n@ is 3, @1+1@ is 2, @bad@ raises.
class FakeServices final : public RuneweaveCommands::Services {
 public:
  // Replaces each known expression wherever it occurs, so "hi @1+1@" becomes "hi 2". Text it does
  // not know passes through unchanged.
  std::u16string SubstituteExpressions(const std::u16string& text) override {
    std::u16string out = text;
    for (auto [from, to] : {std::pair{u"@n@", u"3"}, std::pair{u"@1+1@", u"2"}}) {
      // Searches from the start after each replacement. This ends because neither "3" nor "2" can
      // form a new match.
      for (size_t at; (at = out.find(from)) != std::u16string::npos;) {
        out.replace(at, std::u16string_view(from).size(), to);
      }
    }
    if (out.find(u"@bad@") != std::u16string::npos) throw RuneweaveRuntimeException(u"bad");
    return out;
  }
  // Only records the name, so a test can see exactly what the handler passed on.
  void AddProfiler(const std::u16string& scriptName) override { profiled.push_back(scriptName); }
  std::vector<std::u16string> profiled;
};

struct CommandCase {
  // The handler is chosen directly and not looked up from the command's first word, so these cases
  // test the handlers alone.
  Handler handler;
  const char16_t* command;
  std::vector<std::string> queued;  // text forms
};

TEST(RuneweaveCommands, EachWordQueuesItsResult) {
  // A bare word is an error, but the word with a space after it counts as having an empty
  // argument, as in "equip ". Equip, loadout, print and play substitute expressions; enable and
  // brew hand "@n@" on untouched. Loadout numbers may have group commas, and parentheses make them
  // negative, so "(7)" is -7. "2.0" is whole and accepted, while "2.5" and a number beyond 32 bits
  // are refused with the text quoted. Print keeps its spaces.
  const CommandCase cases[] = {
      {Handler::Equip, u"equip", {"Error Missing weapon name"}},
      {Handler::EquipL, u"equipL", {"Error Missing weapon name"}},
      {Handler::Equip, u"equip sword", {"Equip sword"}},
      {Handler::EquipR, u"EQUIPR  sword ", {"EquipRight sword"}},
      {Handler::EquipF, u"equipF @n@", {"EquipFaerie 3"}},
      {Handler::Equip, u"equip ", {"Equip "}},
      {Handler::Loadout, u"loadout 2", {"EquipLoadout 2"}},
      {Handler::Loadout, u"loadout @n@", {"EquipLoadout 3"}},
      {Handler::Loadout, u"loadout two", {"Error Found 'two' instead of Loadout number"}},
      {Handler::Loadout, u"loadout", {"Error Missing loadout number"}},
      {Handler::Loadout, u"loadout  1,000 ", {"EquipLoadout 1000"}},
      {Handler::Loadout, u"loadout (7)", {"EquipLoadout -7"}},
      {Handler::Loadout, u"loadout 2.0", {"EquipLoadout 2"}},
      {Handler::Loadout, u"loadout 2.5", {"Error Found '2.5' instead of Loadout number"}},
      {Handler::Loadout, u"loadout 99999999999", {"Error Found '99999999999' instead of Loadout number"}},
      {Handler::Loadout, u"loadout 0", {"EquipLoadout "}},  // 0 is not shown in the text form
      {Handler::Print, u">hi @1+1@", {"Print hi 2"}},
      {Handler::Print, u">  spaced  ", {"Print   spaced  "}},
      {Handler::Print, u">", {"Print "}},
      {Handler::Activate, u"activate @x@", {"ActivateAbility @x@"}},
      {Handler::Activate, u"activate", {"Error Missing ability name in 'activate' command."}},
      {Handler::Enable, u"enable @n@", {"EnableGameElement @n@"}},
      {Handler::Enable, u"enable", {"Error Missing game element in 'enable' command."}},
      {Handler::Disable, u"disable", {"Error Missing game element in 'disable' command."}},
      {Handler::Play, u"play", {"Error Missing sound ID in 'play' command."}},
      {Handler::Play, u"play @n@", {"PlaySound 3"}},
      {Handler::Brew, u"brew tar+wood", {"Brew tar+wood"}},
      {Handler::Brew, u"brew ", {"Brew "}},
      {Handler::Brew, u"brew @n@", {"Brew @n@"}},
  };
  for (const CommandCase& c : cases) {
    // New results and services for every case, so nothing queued by one row can appear in the
    // next.
    RuneweaveResults results;
    FakeServices services;
    // Run() returns true for the rows that queue an error too; a missing argument still counts as
    // a handled command.
    EXPECT_TRUE(RuneweaveCommands::Run(c.handler, c.command, results, services));
    std::vector<std::string> queued;
    for (const auto& result : results) queued.push_back(engine::U8(result->ToString()));
    EXPECT_EQ(queued, c.queued) << engine::U8(c.command);
  }
}

TEST(RuneweaveCommands, ResultsCarryTheirFieldsAndNothingElse) {
  RuneweaveResults results;
  FakeServices services;
  (void)RuneweaveCommands::Run(Handler::Loadout, u"loadout 4", results, services);
  (void)RuneweaveCommands::Run(Handler::Equip, u"equip", results, services);
  ASSERT_EQ(results.size(), 2u);
  // A loadout number travels in paramInt and leaves param unset. An error does the reverse: its
  // message is in param and paramInt stays 0.
  EXPECT_EQ(results[0]->paramInt, 4);
  EXPECT_FALSE(results[0]->param.has_value());
  EXPECT_EQ(results[1]->type, RuneweaveResult::Type::Error);
  EXPECT_EQ(results[1]->param, std::u16string(u"Missing weapon name"));
  EXPECT_EQ(results[1]->paramInt, 0);
}

TEST(RuneweaveCommands, RaisedFailuresQueueNothing) {
  RuneweaveResults results;
  FakeServices services;
  // Brew raises on a missing argument where the other words queue an error. "brew " with a space
  // is accepted, as the table above shows.
  EXPECT_THROW(RuneweaveCommands::Run(Handler::Brew, u"brew", results, services), RuneweaveRuntimeException);
  // The exception from the substitution passes through Run() to the caller.
  EXPECT_THROW(RuneweaveCommands::Run(Handler::Equip, u"equip @bad@", results, services),
               RuneweaveRuntimeException);
  EXPECT_THROW(RuneweaveCommands::Run(Handler::Print, u">@bad@", results, services),
               RuneweaveRuntimeException);
  // The three calls share one list, so this also shows that none of them queued something before
  // it raised.
  EXPECT_TRUE(results.empty());
}

TEST(RuneweaveCommands, ProfileNamesTheScriptAndQueuesNothing) {
  FakeServices services;
  RuneweaveResults results;
  (void)RuneweaveCommands::Run(Handler::Profile, u"profile  UI/Buttons ", results, services);
  EXPECT_TRUE(results.empty());
  // The spaces on both sides are trimmed and the slash inside the name is kept.
  EXPECT_EQ(services.profiled, std::vector<std::u16string>{u"UI/Buttons"});
}

TEST(RuneweaveCommands, TrimKnowsUnicodeWhiteSpace) {
  // A no-break space and an ideographic space lead the text, which a trim limited to ASCII would
  // leave in place. The space between the letters stays.
  EXPECT_EQ(RuneweaveCommands::Trim(u"\u00a0\u3000 a b\t\r\n"), u"a b");
  // Text made only of white space must come out empty, the case where a trim finds no character to
  // stop at.
  EXPECT_EQ(RuneweaveCommands::Trim(u"   "), u"");
}

}  // namespace
}  // namespace Runeweave
