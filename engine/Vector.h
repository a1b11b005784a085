// Small value types of the screen toolkit: 2-D and 3-D vectors for positions and scales, and
// colours as float RGBA (Color) or 8-bit RGBA (Color32).
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Equality compares the floats exactly, so two positions reached by different sums may differ in
// the last bit.
struct Vector2 {
  float x = 0;
  float y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float f) const { return {x * f, y * f}; }
  constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit on purpose of use: a Vector2 can be passed wherever a Vector3 is expected and
  // gets z = 0. There is no conversion back.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float f) const { return {x * f, y * f, z * f}; }
  constexpr bool operator==(const Vector3&) const = default;
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
};

// Starts as opaque white. Channels are not clamped here, so sums and blends may leave 0 to 1 until
// Color32::FromColor.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Transparent black, so a blend from Clear to White passes through half-transparent grey.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  constexpr bool operator==(const Color32&) const = default;
  // Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2. FromColor turns the result back into the same
  // byte.
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  // Clamps first, since a value outside the byte range would wrap in the cast: 1.5 gives 255 and
  // -0.2 gives 0. Then it rounds to nearest, so 0.5 becomes 127.5 and ends as 128. A NaN channel
  // ends as 0, because fmax returns its other argument.
  static Color32 FromColor(Color c) {
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
};

}  // namespace engine
