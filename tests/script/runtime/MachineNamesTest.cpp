// The machine's name rules: reserved words, globals and command words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/HostLog.h"
#include "script/runtime/Machine.h"

namespace Runeweave {
namespace {

// These tests work on a bare Machine, with no script run, and pin how it treats names and source
// text. Globals, command words and keywords are matched without regard to case and block a
// variable of the same name, while messages quote the name as the caller wrote it. Validation
// reports through its return value: an empty string means the name is accepted.
TEST(MachineNames, ValidateVariableNameGivesTheRulesMessages) {
  Machine machine;
  machine.RegisterGlobal(u"Foe", Value());
  machine.RegisterCommand(u"equipR", {});
  const std::u16string dotted = u"a.b", keyword = u"For", global = u"FOE", command = u"EquipR", free = u"x";
  EXPECT_EQ(machine.ValidateVariableName(nullptr), u"Variable name cannot be a reserved word.");
  EXPECT_EQ(machine.ValidateVariableName(&dotted), u"Variable declaration \"a.b\" cannot be nested");
  EXPECT_EQ(machine.ValidateVariableName(&keyword), u"Variable \"For\" is reserved");
  EXPECT_EQ(machine.ValidateVariableName(&global), u"Variable \"FOE\" is reserved");
  EXPECT_EQ(machine.ValidateVariableName(&command), u"Variable \"EquipR\" is reserved");
  EXPECT_EQ(machine.ValidateVariableName(&free), u"");
  for (std::u16string_view word : Machine::reservedVariableIds) EXPECT_TRUE(machine.IsReserved(word));
}

TEST(MachineNames, ACommandWordRegisteredTwiceKeepsTheFirstAndWarnsOnce) {
  std::vector<std::string> logged;
  HostLog::SetSink([&](engine::LogSeverity, std::string_view text) { logged.emplace_back(text); });
  Machine machine;
  machine.RegisterCommand(u"Play", {});
  machine.RegisterCommand(u"equip", {});
  // Differs from the first `Play` only in case, so it is a duplicate and causes the one warning.
  // The next call passes true to replace the command and logs nothing.
  machine.RegisterCommand(u"PLAY", {});
  machine.RegisterCommand(u"play", {}, true);
  // The sink refers to the local `logged`, so it has to be taken out before the test returns.
  HostLog::SetSink({});
  EXPECT_EQ(machine.CommandList(), (std::vector<std::u16string>{u"play", u"equip"}));
  EXPECT_EQ(logged,
            (std::vector<std::string>{
                "Command \"play\" has already been registered and the new registration will be ignored."}));
}

TEST(MachineNames, LowerCaseIsInvariant) {
  Machine machine;
  EXPECT_EQ(machine.GetLowercase(u"EquipR"), u"equipr");
  EXPECT_EQ(machine.GetLowercase(u"ÄÖÜ\u0130I"), u"äöü\u0069i");
  EXPECT_EQ(machine.GetLowercase(u"EquipR"), u"equipr");  // from the cache
}

TEST(MachineNames, SourcePreparationDropsCarriageReturnsAndWidensTabs) {
  // A carriage return is dropped even with no line feed after it, and a tab becomes two spaces
  // wherever it stands: the two tabs before `c` give four.
  EXPECT_EQ(Machine::PrepareSource(u"a\r\n\tb\r\t\tc"), u"a\n  b    c");
}

}  // namespace
}  // namespace Runeweave
