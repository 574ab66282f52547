// The random generators.
#include "engine/Random.h"

#include <climits>
#include <random>

#include "engine/Errors.h"

namespace engine {

namespace {

// Implements two generators behind IRandom. SubtractiveRandom spreads its seed over a table, and
// InternalSample walks two indices through it; EngineRandom keeps four 32-bit words that NextUInt
// shifts and mixes. Their other draws are built on these two methods. Each draw changes the state,
// so altering how many a call makes shifts all results after it.
constexpr int MBIG = INT_MAX;
constexpr int MSEED = 161803398;

// The generator's arithmetic wraps in 32 bits (large seeds overflow during seeding).
int WrapSub(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(int seed) {
  // INT_MIN has no positive counterpart and shares INT_MAX's sequence. Seeds 5 and -5 give the
  // same one too.
  const int subtraction = seed == INT_MIN ? INT_MAX : (seed < 0 ? -seed : seed);
  int mj = MSEED - subtraction;
  seedArray_[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i = 1..54 reaches each index 1..54 once: 21, 42, 8 and so on.
    // Index 55 already holds the seed value, and index 0 stays unused.
    const int ii = (21 * i) % 55;
    seedArray_[static_cast<std::size_t>(ii)] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, MBIG);
    mj = seedArray_[static_cast<std::size_t>(ii)];
  }
  for (int k = 1; k < 5; ++k) {
    for (std::size_t i = 1; i < 56; ++i) {
      int& v = seedArray_[i];
      // The partner index stays in 1..55: i = 1 reads 32, i = 25 reads 1. Entries are updated in
      // place, so later ones use values already changed in this pass.
      v = WrapSub(v, seedArray_[1 + (i + 30) % 55]);
      if (v < 0) v = WrapAdd(v, MBIG);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int SubtractiveRandom::InternalSample() {
  int locINext = inext_;
  int locINextp = inextp_;
  if (++locINext >= 56) locINext = 1;
  if (++locINextp >= 56) locINextp = 1;
  // The difference is both returned and stored over the first entry. Entries 3 and 5 give -2,
  // which becomes 2147483645.
  int retVal = WrapSub(seedArray_[static_cast<std::size_t>(locINext)],
                       seedArray_[static_cast<std::size_t>(locINextp)]);
  // MBIG itself is stepped down so that Sample, which scales by 1/MBIG, stays below 1.
  if (retVal == MBIG) retVal--;
  if (retVal < 0) retVal = WrapAdd(retVal, MBIG);
  seedArray_[static_cast<std::size_t>(locINext)] = retVal;
  inext_ = locINext;
  inextp_ = locINextp;
  return retVal;
}

double SubtractiveRandom::Sample() {
  return InternalSample() * (1.0 / MBIG);
}

// One draw has only 31 bits, too few for ranges above INT_MAX. A second draw's parity picks the
// sign, and the shift and division map -2147483646..2147483646 onto 0 up to just below 1.
double SubtractiveRandom::GetSampleForLargeRange() {
  int result = InternalSample();
  const bool negative = InternalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  d += (INT_MAX - 1);
  d /= 2.0 * static_cast<double>(static_cast<unsigned>(INT_MAX)) - 1;
  return d;
}

int SubtractiveRandom::Next(int maxExclusive) {
  if (maxExclusive < 0) throw ArgumentOutOfRangeError("maxValue");
  // Truncates: a sample of 0.75 with a bound of 10 gives 7. A bound of 0 still uses up a draw.
  return static_cast<int>(Sample() * maxExclusive);
}

int SubtractiveRandom::Next(int minInclusive, int maxExclusive) {
  if (minInclusive > maxExclusive) throw ArgumentOutOfRangeError("minValue");
  // Taken in 64 bits because -2000000000..2000000000 spans more than an int holds.
  const long long range = static_cast<long long>(maxExclusive) - minInclusive;
  if (range <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + minInclusive;
  return static_cast<int>(static_cast<long long>(GetSampleForLargeRange() * static_cast<double>(range)) +
                          minInclusive);
}

void SubtractiveRandom::NextBytes(std::span<std::uint8_t> buffer) {
  for (auto& b : buffer) b = static_cast<std::uint8_t>(InternalSample() % 256);
}

// Each word is derived from the one before. The added 1 keeps seed 0 from giving four zero words,
// a state xorshift could never leave.
void EngineRandom::InitState(std::uint32_t seed) {
  x_ = seed;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
}

std::uint32_t EngineRandom::NextUInt() {
  // Uses the oldest word, so it must come before the words move along.
  const std::uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

int EngineRandom::Range(int minInclusive, int maxExclusive) {
  // Returns without a draw, so an empty range leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Scales by multiplying and keeping the high half: a span of 10 and a draw of 0x80000000 give 5.
  // The span is below 2^32, so the product fits 64 bits.
  const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

float EngineRandom::value() {
  // 23 bits divided by 2^23 - 1, so 0 and 1 both occur.
  return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float EngineRandom::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 EngineRandom::insideUnitSphere() {
  // Rejection sampling, bounded so a broken source can never hang the caller.
  for (int i = 0; i < 64; ++i) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points in the cube's corners are thrown away, which keeps the rest uniform. About 52% pass,
    // so the number of draws varies.
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
  return {};
}

Vector2 EngineRandom::insideUnitCircle() {
  for (int i = 0; i < 64; ++i) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
  return {};
}

Color EngineRandom::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                             float valueMin, float valueMax, float alphaMin, float alphaMax) {
  // Four draws in the order hue, saturation, value, alpha, even where a minimum equals its
  // maximum.
  const float h = Mathf::LerpUnclamped(hueMin, hueMax, value());
  const float s = Mathf::LerpUnclamped(saturationMin, saturationMax, value());
  const float v = Mathf::LerpUnclamped(valueMin, valueMax, value());
  Color c = Color::HSVToRGB(h, s, v);
  c.a = Mathf::LerpUnclamped(alphaMin, alphaMax, value());
  return c;
}

int EngineRandom::Next() {
  return static_cast<int>(NextUInt() % static_cast<std::uint32_t>(INT_MAX));
}

int EngineRandom::Next(int maxExclusive) {
  // Range would quietly return 0 for a negative bound; the interface promises an exception.
  if (maxExclusive < 0) throw ArgumentOutOfRangeError("maxValue");
  return Range(0, maxExclusive);
}

int EngineRandom::Next(int minInclusive, int maxExclusive) {
  if (minInclusive > maxExclusive) throw ArgumentOutOfRangeError("minValue");
  return Range(minInclusive, maxExclusive);
}

double EngineRandom::NextDouble() {
  // 53 random bits over [0, 1).
  const std::uint64_t high = NextUInt();
  // Keeps 21 bits, which fill the gap left by shifting high: 32 + 21 = 53.
  const std::uint64_t low = NextUInt() >> 11;
  return static_cast<double>((high << 21) | low) / static_cast<double>(1ull << 53);
}

void EngineRandom::NextBytes(std::span<std::uint8_t> buffer) {
  for (auto& b : buffer) b = static_cast<std::uint8_t>(NextUInt() >> 24);
}

// Built on first use, so ResetShared replaces the random seed even when it is the first caller.
EngineRandom& EngineRandom::Shared() {
  // Unseeded runs differ from each other; --seed and tests call InitState/ResetShared.
  static EngineRandom shared(std::random_device{}());
  return shared;
}

void EngineRandom::ResetShared(std::uint32_t seed) {
  Shared().InitState(seed);
}

}  // namespace engine
