// Puts all engine state back to how a fresh process starts (tests call this
// before each test): objects, tasks, queues, singletons, input, time, clock and the rest.
#pragma once

namespace engine {

void ResetEngineForTests();

}  // namespace engine
