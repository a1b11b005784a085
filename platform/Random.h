// Random numbers. An instance is a seeded generator that repeats its sequence for a seed (the
// runtime's subtractive generator, so a seed gives the numbers the game always drew); the
// static members are the engine's one shared generator. SecureRandomHex serves passwords.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class Random {
 public:
  // Seeded from the device clock (and a counter, so two made at once differ).
  Random();
  explicit Random(int seed);

  // Uniform in [0, 2^31 - 1).
  int Next();
  // Uniform in [0, maxExclusive); 0 when maxExclusive <= 0.
  int Next(int maxExclusive);
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Next(int minInclusive, int maxExclusive);
  // Uniform in [0, 1).
  double NextDouble();
  // Uniform in [0, 1], both ends included, as the engine's random value.
  float NextFloat();
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);

  // The engine's shared generator (main thread). Value() is in [0, 1] inclusive.
  static float Value();
  // [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive].
  static float RangeFloat(float minInclusive, float maxInclusive);
  static void InitState(int seed);

  // `bytes` random bytes from a cryptographically secure source, as 2 * bytes lower-case hex
  // digits; the empty text (and an error line) if the source fails.
  static std::string SecureRandomHex(size_t bytes);

 private:
  int InternalSample();
  double Sample();
  double SampleForLargeRange();

  std::array<int32_t, 56> seedArray_{};
  int inext_ = 0;
  int inextp_ = 21;
};

}  // namespace platform
