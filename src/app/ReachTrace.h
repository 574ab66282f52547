// --trace-reach: what a run created and entered (registered component types, template paths,
// screen states), written at exit one a line, so a playthrough shows what a player can meet.
#pragma once

#include <set>
#include <string>

namespace glyphrun {

class ReachTrace {
 public:
  // Starts recording; one trace at a time.
  explicit ReachTrace(std::string file);
  ~ReachTrace();
  ReachTrace(const ReachTrace&) = delete;
  ReachTrace& operator=(const ReachTrace&) = delete;

  // Chains onto the state machine's trace; once the session has set its own.
  void WatchStates();
  // Writes the file: 'registered NAME' for every registered type, then 'type NAME',
  // 'template PATH' and 'state NAME' for what the run reached, and a last 'reach N/M' line
  // counting the registered types reached. False when it could not be written.
  [[nodiscard]] bool Write() const;

  void AddType(std::string name) { types_.insert(std::move(name)); }
  void AddTemplate(std::string path) { templates_.insert(std::move(path)); }
  void AddState(std::string name) { states_.insert(std::move(name)); }

 private:
  std::string file_;
  std::set<std::string> types_, templates_, states_;
};

}  // namespace glyphrun
