// The reach trace's hooks into the engine and the state machine, and its file.
#include "app/ReachTrace.h"

#include <functional>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/GameStates.h"

namespace glyphrun {

namespace {
// Gathers names from engine callbacks into the live ReachTrace and turns the three collected sets
// into one text report. The hooks are plain functions without context, so they find the trace
// through this pointer; while it is null they drop what they are told. The constructor sets it and
// installs the component and template hooks, and the destructor undoes both. States are recorded
// only after a separate WatchStates call.
ReachTrace* current = nullptr;

void OnAttached(const engine::Component& component) {
  const std::string_view name = engine::ComponentRegistry::NameOf(component);
  if (current && !name.empty()) current->AddType(std::string(name));
}

void OnInstantiated(const std::string& path) {
  if (current && !path.empty()) current->AddTemplate(path);
}
}  // namespace

ReachTrace::ReachTrace(std::string file) : file_(std::move(file)) {
  current = this;
  engine::ComponentRegistry::attachedTrace = &OnAttached;
  engine::ComponentRegistry::instantiatedTrace = &OnInstantiated;
}

void ReachTrace::WatchStates() {
  // Chained after --trace-states' printer, when it is set.
  GameStates::stateTrace = [before = GameStates::stateTrace](GameStates::State now, GameStates::State old,
                                                             bool quiet) {
    if (before) before(now, old, quiet);
    // This callback stays installed after the trace is destroyed, so the check of current is what
    // keeps it from touching a dead object.
    if (current) current->AddState(engine::Utf16ToUtf8(GameStates::StateName(now)));
  };
}

ReachTrace::~ReachTrace() {
  // If a later trace has taken over current, the hooks now serve that one and must stay.
  if (current != this) return;
  current = nullptr;
  engine::ComponentRegistry::attachedTrace = nullptr;
  engine::ComponentRegistry::instantiatedTrace = nullptr;
}

bool ReachTrace::Write() const {
  std::string text;
  size_t registered = 0, reached = 0;
  for (const std::string& name : engine::ComponentRegistry::Names()) {
    text += "registered " + name + "\n";
    ++registered;
    // Only registered names count towards the total: with A, B and C registered and A and C
    // reached, the last line reads "reach 2/3".
    if (types_.count(name)) ++reached;
  }
  for (const std::string& name : types_) text += "type " + name + "\n";
  for (const std::string& path : templates_) text += "template " + path + "\n";
  for (const std::string& name : states_) text += "state " + name + "\n";
  text += "reach " + std::to_string(reached) + "/" + std::to_string(registered) + "\n";
  if (!engine::Files::WriteAtomic(file_, text)) {
    engine::Log::Write(engine::LogSeverity::Error, "Could not write the reach trace " + file_);
    return false;
  }
  return true;
}

}  // namespace glyphrun
