// The one process-wide lock that every lex and parse holds (the generated code's decision
// caches are shared by all instances and not safe under concurrent use). Internal.
#pragma once

#include <mutex>

namespace Runeweave::Compiler {

[[nodiscard]] std::mutex& ParseLock();

}  // namespace Runeweave::Compiler
