// What the state machine reads of a running seasonal event: its id and its theme music
// (empty when it has none). The event records come with the events.
#pragma once

#include <string>

namespace glyphrun {

struct EventData {
  std::u16string id;
  std::u16string music;
};

}  // namespace glyphrun
