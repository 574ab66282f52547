// Non-trivial parts of the engine's value types: rotations, colour spaces, rounding.
#include "engine/Math.h"

#include <algorithm>
#include <climits>

namespace engine {

namespace {

// Converting an out-of-range float to int is undefined; saturate instead.
int SaturatingToInt(float v) {
  // NaN fails both comparisons below and would reach the cast, so it becomes 0 here.
  if (std::isnan(v)) return 0;
  // INT_MAX has no exact float, so the test uses 2^31; the next float below it, 2147483520, still
  // fits an int.
  if (v >= 2147483648.0f) return INT_MAX;
  if (v < -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

// Wraps into 0..360 with 360 excluded. fmod keeps the sign, so -90 stays -90 and then becomes 270.
float NormalizeDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which becomes 0 here.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

}  // namespace

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Color Color::Lerp(Color x, Color y, float t) {
  return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0) return {v, v, v, 1};
  // Keeps the fractional part, so a hue of -0.25 becomes 0.75.
  h = h - std::floor(h);
  const float sector = h * 6.0f;
  // A tiny negative hue can round up to 1 above, giving sector 6; the cap keeps it in the last
  // sector, where f = 1 yields the same red as hue 0.
  const int i = std::min(5, static_cast<int>(sector));
  const float f = sector - static_cast<float>(i);
  const float p = v * (1 - s);
  const float q = v * (1 - s * f);
  const float t = v * (1 - s * (1 - f));
  switch (i) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  const float mx = std::max({c.r, c.g, c.b});
  const float mn = std::min({c.r, c.g, c.b});
  const float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  // Greys have no hue; returning early also avoids dividing by zero.
  if (d <= 0) {
    h = 0;
    return;
  }
  if (mx == c.r) {
    h = (c.g - c.b) / d;
  } else if (mx == c.g) {
    h = 2 + (c.b - c.r) / d;
  } else {
    h = 4 + (c.r - c.g) / d;
  }
  h /= 6.0f;
  // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, and
  // wraps to 0.917.
  if (h < 0) h += 1.0f;
}

// Builds one quaternion per axis from half the angle and multiplies them; the rightmost factor
// acts first.
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const auto axis = [](float degrees, int which) {
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    Quaternion q(0, 0, 0, std::cos(half));
    (which == 0 ? q.x : which == 1 ? q.y : q.z) = s;
    return q;
  };
  // z first, then x, then y.
  return axis(yDegrees, 1) * axis(xDegrees, 0) * axis(zDegrees, 2);
}

// Reads the angles from matrix entries. asin limits x to -90..90 before wrapping, so Euler(100, 0,
// 0) reads back as about (80, 180, 180), the same rotation.
Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz.
  const float r02 = 2 * (x * z + w * y);
  const float r22 = 1 - 2 * (x * x + y * y);
  const float r12 = 2 * (y * z - w * x);
  const float r10 = 2 * (x * y + w * z);
  const float r11 = 1 - 2 * (x * x + z * z);
  // Rounding can push the entry just past 1, where asin would return NaN.
  const float sinX = Mathf::Clamp(-r12, -1.0f, 1.0f);
  float ax = std::asin(sinX);
  float ay = 0;
  float az = 0;
  if (std::fabs(sinX) < 0.99999f) {
    ay = std::atan2(r02, r22);
    az = std::atan2(r10, r11);
  } else {
    // Gimbal lock: only the sum of y and z is defined; put it all on y.
    const float r00 = 1 - 2 * (y * y + z * z);
    // With x near 90 these entries give y - z, near -90 y + z: Euler(90, 30, 10) reads back as
    // about (90, 20, 0).
    const float r20 = 2 * (x * z - w * y);
    ay = std::atan2(-r20, r00);
  }
  return {NormalizeDegrees(ax * Mathf::Rad2Deg), NormalizeDegrees(ay * Mathf::Rad2Deg),
          NormalizeDegrees(az * Mathf::Rad2Deg)};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, Vector3 v) {
  // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
  const Vector3 u(q.x, q.y, q.z);
  const auto cross = [](Vector3 a, Vector3 b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  };
  // A quarter turn about z takes (1, 0, 0) to t = (0, 1.414, 0); t * w adds (0, 1, 0) and the last
  // cross product (-1, 0, 0), leaving (0, 1, 0).
  const Vector3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

namespace Mathf {

int RoundToInt(float v) {
  return SaturatingToInt(std::nearbyint(v));
}
int FloorToInt(float v) {
  return SaturatingToInt(std::floor(v));
}
int CeilToInt(float v) {
  return SaturatingToInt(std::ceil(v));
}

float MoveTowards(float current, float target, float maxDelta) {
  // Snapping to the target prevents overshoot: from 3 to 10 by 4 gives 7, then 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
  // floor wraps negatives upwards, so Repeat(-1, 3) is 2. The clamp absorbs rounding; length must
  // be positive.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
  return length - std::fabs(t - length);
}

bool Approximately(float a, float b) {
  // The absolute floor lets two zeros pass the strict comparison.
  return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

}  // namespace Mathf

}  // namespace engine
