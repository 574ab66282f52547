// The command handlers: the cut after the word, the length test, trimming, substitution and
// the result each one queues.
#include "script/commands/RuneweaveCommands.h"

#include "foundation/core/NumberParser.h"
#include "script/WhiteSpace.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave {

namespace {

using Type = RuneweaveResult::Type;
using Handler = RuneweaveCommands::Handler;

// The handlers with a length test: where they cut, what they queue, their message when the
// text holds nothing after the word, and whether they substitute.
struct Rule {
  size_t cut;
  Type type;
  std::u16string_view missing;
  bool substituted;
};

Rule RuleOf(Handler handler) {
  switch (handler) {
    case Handler::Play:
      return {4, Type::PlaySound, u"Missing sound ID in 'play' command.", true};
    case Handler::Equip:
      return {5, Type::Equip, u"Missing weapon name", true};
    case Handler::EquipL:
      return {6, Type::EquipLeft, u"Missing weapon name", true};
    case Handler::EquipR:
      return {6, Type::EquipRight, u"Missing weapon name", true};
    case Handler::EquipF:
      return {6, Type::EquipFaerie, u"Missing weapon name", true};
    case Handler::Loadout:
      return {7, Type::EquipLoadout, u"Missing loadout number", true};
    case Handler::Activate:
      return {8, Type::ActivateAbility, u"Missing ability name in 'activate' command.", false};
    case Handler::Enable:
      return {6, Type::EnableGameElement, u"Missing game element in 'enable' command.", false};
    case Handler::Disable:
      return {7, Type::DisableGameElement, u"Missing game element in 'disable' command.", false};
    default:
      return {0, Type::Error, u"", false};
  }
}

void Queue(RuneweaveResults& results, Type type, std::u16string param) {
  RuneweaveResult::Ptr result = RuneweaveResult::NewResult();
  result->type = type;
  result->param = std::move(param);
  results.push_back(std::move(result));
}

void QueueNumber(RuneweaveResults& results, Type type, int32_t number) {
  RuneweaveResult::Ptr result = RuneweaveResult::NewResult();
  result->type = type;
  result->paramInt = number;
  results.push_back(std::move(result));
}

}  // namespace

std::u16string RuneweaveCommands::Trim(std::u16string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

bool RuneweaveCommands::Run(Handler handler, const std::u16string& command, RuneweaveResults& results,
                            Services& services) {
  switch (handler) {
    case Handler::Print: {
      const std::u16string text = command.empty() ? std::u16string() : command.substr(1);
      Queue(results, Type::Print, services.SubstituteExpressions(text));
      return true;
    }
    case Handler::Brew:
      // The word and one separator; the outside-program bridge relies on this cut.
      if (command.size() < 5) throw RuneweaveRuntimeException(u"Missing ingredients in 'brew' command.");
      Queue(results, Type::Brew, Trim(std::u16string_view(command).substr(5)));
      return true;
    case Handler::Profile:
      services.AddProfiler(command.size() < 7 ? std::u16string()
                                              : Trim(std::u16string_view(command).substr(7)));
      return true;
    default:
      break;
  }
  const Rule rule = RuleOf(handler);
  // The test looks at the untrimmed text: a word followed by white space only passes it.
  if (command.size() <= rule.cut) {
    Queue(results, Type::Error, std::u16string(rule.missing));
    return true;
  }
  std::u16string text = Trim(std::u16string_view(command).substr(rule.cut));
  if (rule.substituted) text = services.SubstituteExpressions(text);
  if (handler == Handler::Loadout) {
    if (const std::optional<int32_t> number = glyphrun::NumberParser::TryParseInt(text)) {
      QueueNumber(results, Type::EquipLoadout, *number);
    } else {
      Queue(results, Type::Error, u"Found '" + text + u"' instead of Loadout number");
    }
    return true;
  }
  Queue(results, rule.type, std::move(text));
  return true;
}

}  // namespace Runeweave
