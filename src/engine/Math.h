// Small value types of the engine: vectors, colours, rotations, rectangles and the float
// helpers the game's arithmetic relies on (halves-to-even rounding, clamping, lerp).
#pragma once

#include <cmath>

namespace engine {

// Defines the plain value types and float helpers used for positions, colours, rotations and
// areas. Operators work component by component and return new values, except the quaternion
// products, which compose rotations or turn a vector; the compound assignments reuse the binary
// operators. Short operations are inline here and mostly constexpr, while the longer ones are
// defined in Math.cpp. Nothing keeps shared state, and no operator checks its input, so division
// by zero follows float rules.
struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y); }
  // Skips the square root, which is enough for comparing lengths as long as the other side is
  // squared too: (3, 4) gives 25, to be compared with 5 * 5.
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y; }
  [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t);
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  // z may be left out, so a pair such as {3, 4} makes a point with z = 0.
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  // Exact comparison of each component: values that differ by rounding are unequal, and a NaN
  // component makes a vector unequal even to itself. Use a tolerance for computed results.
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

  [[nodiscard]] float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  [[nodiscard]] constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Component-wise product, kept as a named function because operator* takes only a scalar: (1, 2,
  // 3) scaled by (2, 2, 0) is (2, 4, 0).
  [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t);
  [[nodiscard]] static constexpr Vector3 zero() { return {0, 0, 0}; }
  [[nodiscard]] static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr Vector4 operator*(float s, Vector4 a) { return a * s; }
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

// Channels in 0..1 by convention, but nothing clamps them: blends may go outside.
// Deliberately no operator==: the game compares colours by its own tolerance.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  // A default Color is fully transparent black, while the constructor taking three channels sets
  // alpha to 1.
  float a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  // Alpha takes part in the arithmetic like the other channels, so adding two opaque colours gives
  // alpha 2, and scaling a colour by 0.5 halves its alpha as well.
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator*(float s, Color x) { return x * s; }
  friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }

  // t is clamped to 0..1; LerpUnclamped is not.
  [[nodiscard]] static Color Lerp(Color x, Color y, float t);
  // t outside 0..1 extrapolates: from 0.2 to 0.6, t = 1.5 gives 0.8 in that channel.
  [[nodiscard]] static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Hue, saturation and value in 0..1 (hue wraps); alpha 1.
  [[nodiscard]] static Color HSVToRGB(float h, float s, float v);
  // Writes hue, saturation and value through the references and ignores alpha, so a round trip
  // through HSVToRGB comes back opaque.
  static void RGBToHSV(Color c, float& h, float& s, float& v);
};

// Unit quaternion; Euler angles are degrees applied as z, then x, then y.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  // w = 1 with a zero vector part is the identity, so a default quaternion leaves vectors
  // unchanged.
  float w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  [[nodiscard]] static constexpr Quaternion identity() { return {}; }
  [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  [[nodiscard]] static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Angles in 0..360, the inverse of Euler for the same order.
  [[nodiscard]] Vector3 eulerAngles() const;
  // Negating the vector part reverses the rotation. This equals the true inverse only for unit
  // length, as nothing here divides by the squared length.
  [[nodiscard]] Quaternion Inverse() const { return {-x, -y, -z, w}; }

  // Order matters: a * b applies b first and then a.
  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
  friend Vector3 operator*(const Quaternion& q, Vector3 v);
  // Compares components, not rotations: q and its negation turn vectors the same way but are
  // unequal here.
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

  // Derived from x and width on each call, so changing width moves this edge and leaves x in
  // place.
  [[nodiscard]] constexpr float xMax() const { return x + width; }
  [[nodiscard]] constexpr float yMax() const { return y + height; }
  // Half-open: the far edges are outside.
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    // Rectangles sharing an edge never both claim a point on it. A zero or negative width or
    // height contains nothing.
    return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax();
  }
  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr RectInt() = default;
  constexpr RectInt(int x_, int y_, int w_, int h_) : x(x_), y(y_), width(w_), height(h_) {}

  // The sum must fit an int, since signed overflow is undefined.
  [[nodiscard]] constexpr int xMax() const { return x + width; }
  [[nodiscard]] constexpr int yMax() const { return y + height; }
  [[nodiscard]] constexpr bool Contains(int px, int py) const {
    // With x = 0 and width = 2, columns 0 and 1 are inside and 2 is not, so exactly width columns
    // match.
    return px >= x && px < xMax() && py >= y && py < yMax();
  }
  friend constexpr bool operator==(const RectInt& a, const RectInt& b) = default;
};

namespace Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float, far below the rounding step of ordinary values, so on its own it's
// no useful tolerance; Approximately uses it only as a floor near zero.
inline constexpr float Epsilon = 1.401298e-45f;

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4). Values outside int range (and NaN)
// saturate to the int limits rather than being undefined.
[[nodiscard]] int RoundToInt(float v);
// Rounds towards negative infinity, unlike a cast: -1.5 gives -2, where a cast gives -1.
[[nodiscard]] int FloorToInt(float v);
[[nodiscard]] int CeilToInt(float v);
// Follows the current rounding mode, which by default sends halves to the even neighbour, and
// stays a float, so large values need no saturation.
[[nodiscard]] inline float Round(float v) {
  return std::nearbyint(v);
}
[[nodiscard]] inline float Floor(float v) {
  return std::floor(v);
}
[[nodiscard]] inline float Ceil(float v) {
  return std::ceil(v);
}
[[nodiscard]] inline float Abs(float v) {
  return std::fabs(v);
}
// Zero counts as positive, so the result is never 0.
[[nodiscard]] inline float Sign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

// Expects lo <= hi. NaN fails both comparisons and passes through unchanged.
[[nodiscard]] constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
[[nodiscard]] constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
[[nodiscard]] constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
// Lerp(10, 20, 0.25) is 12.5; a t of 3 is clamped to 1 and gives 20.
[[nodiscard]] constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
[[nodiscard]] constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// The inverse of Lerp, also for descending ranges: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
// Equal ends return 0 instead of dividing by zero.
[[nodiscard]] constexpr float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// maxDelta is the largest step and should not be negative; a negative one moves away from the
// target.
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] float Repeat(float t, float length);
[[nodiscard]] float PingPong(float t, float length);
// Equal within a tolerance relative to the larger magnitude (never below a tiny absolute one).
[[nodiscard]] bool Approximately(float a, float b);

}  // namespace Mathf

}  // namespace engine
