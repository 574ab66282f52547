// The machine's name rules and its compile of a script's text.
#include "script/runtime/Machine.h"

#include <algorithm>

#include "engine/Text.h"
#include "script/HostLog.h"
#include "script/InvariantCase.h"
#include "script/compile/CompileException.h"
#include "script/compile/Compiler.h"
#include "script/compile/Script.h"
#include "script/front/NestingLimitError.h"
#include "script/front/RuneweaveParser.h"

namespace Runeweave {

Machine::Machine() : compiler_(std::make_unique<Compiler::Compiler>(*this)) {
  compiler_->onWarning = [this](const RuneweaveException& warning) { HandleException(warning); };
}

Machine::~Machine() = default;

void Machine::RegisterGlobal(std::u16string_view varId) {
  globals_.insert(GetLowercase(varId));
}

void Machine::RegisterCommand(std::u16string_view commandId, bool overrideExisting) {
  std::u16string id = GetLowercase(commandId);
  if (commands_.contains(id)) {
    if (!overrideExisting) {
      HostLog::Write(engine::LogSeverity::Warning,
                     "Command \"" + engine::U8(id) +
                         "\" has already been registered and the new registration "
                         "will be ignored.");
    }
    return;
  }
  commands_.insert(id);
  commandList_.push_back(std::move(id));
}

std::u16string Machine::GetLowercase(std::u16string_view varId) {
  std::lock_guard lock(lowercaseLock_);
  auto it = lowercaseLookup_.find(std::u16string(varId));
  if (it == lowercaseLookup_.end()) it = lowercaseLookup_.emplace(varId, ToLowerInvariant(varId)).first;
  return it->second;
}

bool Machine::HasGlobal(std::u16string_view varId) {
  return globals_.contains(GetLowercase(varId));
}

bool Machine::IsReserved(std::u16string_view varId) {
  const std::u16string lower = GetLowercase(varId);
  return globals_.contains(lower) || commands_.contains(lower) ||
         std::find(reservedVariableIds.begin(), reservedVariableIds.end(), lower) !=
             reservedVariableIds.end();
}

std::u16string Machine::ValidateVariableName(const std::u16string* varId) {
  if (!varId) return u"Variable name cannot be a reserved word.";
  if (varId->find(u'.') != std::u16string::npos)
    return u"Variable declaration \"" + *varId + u"\" cannot be nested";
  if (IsReserved(*varId)) return u"Variable \"" + *varId + u"\" is reserved";
  return {};
}

void Machine::HandleException(const std::exception& error) {
  if (OnError) OnError(error);
}

void Machine::CompileImport(std::u16string_view /*scriptName*/) {}

std::u16string Machine::PrepareSource(std::u16string_view source) {
  std::u16string prepared;
  prepared.reserve(source.size());
  for (char16_t c : source) {
    if (c == u'\r') continue;
    if (c == u'\t') {
      prepared += u"  ";
    } else {
      prepared += c;
    }
  }
  return prepared;
}

bool Machine::CompileScriptImpl(Compiler::Script& script, bool cache) {
  const std::u16string prepared = PrepareSource(script.Source());
  std::unique_ptr<Compiler::ParseTree> previous = std::move(script.parseTree);
  try {
    script.parseTree = std::make_unique<Compiler::ParseTree>(
        &script, Compiler::RuneweaveParser::Program(prepared, commandList_));
    compiler_->Compile(script, cache);
  } catch (const Compiler::NestingLimitError& e) {
    script.parseTree = std::move(previous);
    HandleException(Compiler::CompileException(&script, e.Line(), engine::U16(e.what()),
                                               RuneweaveException::Level::Error));
    return false;
  } catch (const std::exception& e) {
    script.parseTree = std::move(previous);
    HandleException(e);
    return false;
  }
  script.buildTimestamp = script.modifiedTimestamp;
  return true;
}

}  // namespace Runeweave
