// The fuzz targets' entry functions: each takes one input of bytes and must return without a
// crash, a sanitizer report, an exception or a hang, whatever the bytes. The fuzzers and the
// regression test over the saved inputs call the same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace glyphrun::fuzz {

using Entry = void (*)(std::span<const uint8_t> input);

struct Target {
  std::string_view name;
  Entry entry;
};

void Record(std::span<const uint8_t> input);
void Sheet(std::span<const uint8_t> input);
void Sprite(std::span<const uint8_t> input);
void Runeweave(std::span<const uint8_t> input);
void Storage(std::span<const uint8_t> input);
void Bridge(std::span<const uint8_t> input);
void Save(std::span<const uint8_t> input);
void Terminal(std::span<const uint8_t> input);

// Every target, by the name scripts/fuzz knows it by.
[[nodiscard]] std::span<const Target> Targets();
// The target of that name, or null.
[[nodiscard]] const Target* FindTarget(std::string_view name);

}  // namespace glyphrun::fuzz
