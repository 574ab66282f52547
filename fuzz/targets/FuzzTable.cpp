// The table of targets by name: the regression test runs them all; each fuzzer calls its own
// entry directly, so it links only what that target reaches.
#include <array>

#include "FuzzTargets.h"

namespace glyphrun::fuzz {

namespace {
constexpr std::array<Target, 8> TARGETS = {{
    {"record", &Record},
    {"sheet", &Sheet},
    {"sprite", &Sprite},
    {"runeweave", &Runeweave},
    {"storage", &Storage},
    {"bridge", &Bridge},
    {"save", &Save},
    {"terminal", &Terminal},
}};
}  // namespace

std::span<const Target> Targets() { return TARGETS; }

const Target* FindTarget(std::string_view name) {
  for (const Target& target : TARGETS) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

}  // namespace glyphrun::fuzz
