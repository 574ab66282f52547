// Random sources behind one interface, so tests can inject them. SubtractiveRandom is the
// seeded subtractive generator whose sequences saves and daily draws must reproduce bit
// for bit; EngineRandom is the engine's general source (ranges, points, colours).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/Math.h"

namespace engine {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // 0 .. 2147483646.
  [[nodiscard]] virtual int Next() = 0;
  // 0 .. maxExclusive-1 (0 when maxExclusive is 0); a negative bound throws ArgumentOutOfRangeError.
  [[nodiscard]] virtual int Next(int maxExclusive) = 0;
  // minInclusive .. maxExclusive-1 (minInclusive when equal); min > max throws ArgumentOutOfRangeError.
  [[nodiscard]] virtual int Next(int minInclusive, int maxExclusive) = 0;
  // 0 <= d < 1.
  [[nodiscard]] virtual double NextDouble() = 0;
  virtual void NextBytes(std::span<std::uint8_t> buffer) = 0;
};

// Knuth's subtractive generator with the classic seeding, sample scaling and range mapping.
class SubtractiveRandom : public IRandom {
 public:
  explicit SubtractiveRandom(int seed);

  [[nodiscard]] int Next() override { return InternalSample(); }
  [[nodiscard]] int Next(int maxExclusive) override;
  [[nodiscard]] int Next(int minInclusive, int maxExclusive) override;
  [[nodiscard]] double NextDouble() override { return Sample(); }
  void NextBytes(std::span<std::uint8_t> buffer) override;

 protected:
  [[nodiscard]] double Sample();

 private:
  [[nodiscard]] int InternalSample();
  [[nodiscard]] double GetSampleForLargeRange();

  std::array<int, 56> seedArray_{};
  int inext_ = 0;
  int inextp_ = 21;
};

// xorshift128 with a seedable state.
class EngineRandom : public IRandom {
 public:
  explicit EngineRandom(std::uint32_t seed = 0) { InitState(seed); }
  void InitState(std::uint32_t seed);

  // minInclusive .. maxExclusive-1; minInclusive when the range is empty or reversed.
  [[nodiscard]] int Range(int minInclusive, int maxExclusive);
  // minInclusive .. maxInclusive, both ends possible.
  [[nodiscard]] float Range(float minInclusive, float maxInclusive);
  // 0 .. 1, both ends possible.
  [[nodiscard]] float value();
  [[nodiscard]] Vector3 insideUnitSphere();
  [[nodiscard]] Vector2 insideUnitCircle();
  [[nodiscard]] Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                               float valueMin, float valueMax, float alphaMin = 1, float alphaMax = 1);

  [[nodiscard]] int Next() override;
  [[nodiscard]] int Next(int maxExclusive) override;
  [[nodiscard]] int Next(int minInclusive, int maxExclusive) override;
  [[nodiscard]] double NextDouble() override;
  void NextBytes(std::span<std::uint8_t> buffer) override;
  [[nodiscard]] std::uint32_t NextUInt();

  // The process-wide source (seeded by --seed); tests reset it to a known seed.
  [[nodiscard]] static EngineRandom& Shared();
  static void ResetShared(std::uint32_t seed = 0);

 private:
  std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

}  // namespace engine
