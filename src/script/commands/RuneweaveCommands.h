// The twelve command words of a program and their handlers: each cuts the command text after
// its word and queues one result (profile queues none) for the game to apply after the run.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "script/results/RuneweaveResult.h"

namespace Runeweave {

class Machine;

class RuneweaveCommands {
 public:
  // What a handler needs of the machine: the substitution of "@expression@" texts, and the
  // line profiler. Both may throw; the statement that ran the command then fails.
  class Services {
   public:
    virtual ~Services() = default;
    [[nodiscard]] virtual std::u16string SubstituteExpressions(const std::u16string& text) = 0;
    virtual void AddProfiler(const std::u16string& scriptName) = 0;
  };

  enum class Handler {
    Print,
    Play,
    Equip,
    EquipL,
    EquipR,
    EquipF,
    Loadout,
    Activate,
    Enable,
    Disable,
    Profile,
    Brew
  };

  struct Command {
    std::u16string_view word;
    Handler handler;
  };
  // In registration order: a word that only begins with a registered one reaches the first
  // in this order (equipR, equipL and equipF before equip).
  static constexpr std::array<Command, 12> COMMANDS = {{{u">", Handler::Print},
                                                        {u"play", Handler::Play},
                                                        {u"equipR", Handler::EquipR},
                                                        {u"equipL", Handler::EquipL},
                                                        {u"equipF", Handler::EquipF},
                                                        {u"equip", Handler::Equip},
                                                        {u"loadout", Handler::Loadout},
                                                        {u"activate", Handler::Activate},
                                                        {u"enable", Handler::Enable},
                                                        {u"disable", Handler::Disable},
                                                        {u"profile", Handler::Profile},
                                                        {u"brew", Handler::Brew}}};

  // Runs one handler on the command text (the word as written and its parameter text) and
  // appends what it queues to results. Always true: the results are kept.
  static bool Run(Handler handler, const std::u16string& command, RuneweaveResults& results,
                  Services& services);

  // Registers the twelve words with their handlers, in the order above.
  static void RegisterCommands(Machine& machine);

  // Unicode white space at both ends removed.
  [[nodiscard]] static std::u16string Trim(std::u16string_view text);
};

}  // namespace Runeweave
