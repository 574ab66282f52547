// The suffixes that tell item stacks apart (a chest's group id).
#pragma once

#include <cstdint>

namespace glyphrun {

// --seed seeds the suffixes too, so a seeded run draws the same ones.
void SeedStackSuffixes(std::uint32_t seed);

}  // namespace glyphrun
