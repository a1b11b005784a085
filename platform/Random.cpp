/*
 * Holds two independent pseudo-random generators and a source of secure bytes. Every draw from a
 * Random object goes through InternalSample, which rewrites one entry of that object's seeded
 * table and moves two cursors, so the number and order of calls decide what comes next. The static
 * draws share one process-wide xorshift state, seeded from the clock on first use unless InitState
 * ran before. The argument types choose between the two: Range with ints draws from the shared
 * state, Range with floats from the object. SecureRandomHex touches neither and asks OpenSSL.
 */
#include "platform/Random.h"

#include <openssl/rand.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"

namespace platform {
namespace {

constexpr int32_t kMBig = INT32_MAX;
constexpr int32_t kMSeed = 161803398;

// The runtime's generator relies on 32-bit wrap-around in a few steps.
int32_t WrapSub(int32_t a, int32_t b) {
  // Unsigned subtraction wraps modulo 2^32, where signed overflow would be undefined. Callers pass
  // -kMBig as b to add kMBig.
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int ClockSeed() {
  static std::atomic<uint32_t> counter{0};
  const uint64_t micros =
      static_cast<uint64_t>(engine::Time::WallClockUnixMicros()) ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Each call adds a further multiple of the odd constant, so two calls that read the same clock
  // values still mix different inputs.
  uint64_t mixed = micros + 0x9E3779B97F4A7C15ULL * (counter.fetch_add(1) + 1);
  // The shifts carry high bits down, because only the low 32 bits survive the cast at the end.
  mixed ^= mixed >> 33;
  mixed *= 0xFF51AFD7ED558CCDULL;
  mixed ^= mixed >> 33;
  return static_cast<int>(static_cast<uint32_t>(mixed));
}

// The engine's shared generator: xorshift128 seeded as the engine seeds it.
struct Xorshift128 {
  uint32_t x = 0, y = 0, z = 0, w = 0;

  // The + 1 steps keep the state from being all zero, which xorshift could never leave: seed 0
  // gives x = 0, y = 1, z = 1812433254.
  void Seed(int seed) {
    x = static_cast<uint32_t>(seed);
    y = x * 1812433253U + 1;
    z = y * 1812433253U + 1;
    w = z * 1812433253U + 1;
  }
  uint32_t Next() {
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
  }
};

struct Shared {
  Xorshift128 generator;
  bool seeded = false;
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

Xorshift128& SharedGenerator() {
  Shared& s = TheShared();
  // Seeding waits for the first draw, so an earlier InitState is not overwritten by the clock.
  if (!s.seeded) {
    s.generator.Seed(ClockSeed());
    s.seeded = true;
  }
  return s.generator;
}

// A statics reset clears only the flag; the old words stay until the next draw reseeds them.
const bool registered = engine::Statics::Register([] { TheShared().seeded = false; });

}  // namespace

Random::Random() : Random(ClockSeed()) {}

Random::Random(int seed) {
  // The sign is dropped, so seeds 5 and -5 give the same sequence. INT32_MIN has no positive
  // counterpart in 32 bits and is mapped before std::abs sees it.
  const int32_t subtraction = seed == INT32_MIN ? INT32_MAX : std::abs(seed);
  int32_t mj = kMSeed - subtraction;
  seedArray_[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so ii visits each slot from 1 to 54 once: 21, 42, 8 and so on.
    // Slot 55 is set above and slot 0 stays unused.
    const int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapSub(mk, -kMBig);
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      // The partner index stays within 1 to 55 (i = 1 uses 32, i = 25 uses 1). The passes work in
      // place, so later entries build on ones already changed.
      seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = WrapSub(seedArray_[i], -kMBig);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

// The cursors run around slots 1 to 55, 21 apart; the first draw subtracts slot 22 from slot 1 and
// stores the result in slot 1.
int Random::InternalSample() {
  int next = inext_ + 1;
  int nextp = inextp_ + 1;
  if (next >= 56) next = 1;
  if (nextp >= 56) nextp = 1;
  int32_t result = WrapSub(seedArray_[next], seedArray_[nextp]);
  // A result of kMBig would make Sample return exactly 1.0 and let Next(max) return max.
  if (result == kMBig) --result;
  if (result < 0) result = WrapSub(result, -kMBig);
  seedArray_[next] = result;
  inext_ = next;
  inextp_ = nextp;
  return result;
}

double Random::Sample() {
  return InternalSample() * (1.0 / kMBig);
}

double Random::SampleForLargeRange() {
  int result = InternalSample();
  // A second draw picks the sign, since one sample has too few values for a range wider than
  // kMBig. The shift then gives 0 to 4294967292, and dividing by 4294967293 stays below 1. This
  // path uses up two draws.
  if (InternalSample() % 2 == 0) result = -result;
  double d = result;
  d += kMBig - 1;
  d /= 2.0 * static_cast<uint32_t>(kMBig) - 1;
  return d;
}

int Random::Next() {
  return InternalSample();
}

int Random::Next(int maxExclusive) {
  if (maxExclusive <= 0) return 0;
  return static_cast<int>(Sample() * maxExclusive);
}

int Random::Next(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The width is taken in 64 bits because it can exceed an int: from -2000000000 to 2000000000 it
  // is 4000000000, which takes the large-range path.
  const int64_t range = int64_t{maxExclusive} - minInclusive;
  if (range <= kMBig) return static_cast<int>(Sample() * static_cast<double>(range)) + minInclusive;
  return static_cast<int>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) +
                          minInclusive);
}

double Random::NextDouble() {
  return Sample();
}

float Random::NextFloat() {
  // InternalSample reaches kMBig - 1 at most, so this includes both 0 and 1.
  const float value = static_cast<float>(static_cast<double>(InternalSample()) / (kMBig - 1));
  return value > 1.0f ? 1.0f : value;
}

float Random::Range(float min, float max) {
  return min + (max - min) * NextFloat();
}

float Random::Value() {
  // 23 random bits over their maximum: both 0 and 1 can come out.
  return static_cast<float>(SharedGenerator().Next() & 0x7FFFFFU) / 8388607.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The widest span, 4294967295, still fits 32 unsigned bits. For Range(-2, 3) the span is 5, and
  // a draw of 13 gives -2 + 3 = 1.
  const uint32_t span = static_cast<uint32_t>(int64_t{maxExclusive} - minInclusive);
  return static_cast<int>(int64_t{minInclusive} + SharedGenerator().Next() % span);
}

float Random::RangeFloat(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

void Random::InitState(int seed) {
  TheShared().generator.Seed(seed);
  TheShared().seeded = true;
}

std::string Random::SecureRandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  // RAND_bytes reports success only with 1. A request for zero bytes skips it and also returns the
  // empty text.
  if (bytes > 0 && RAND_bytes(buffer.data(), static_cast<int>(bytes)) != 1) {
    engine::Log::Error("Random | Secure random source failed");
    return {};
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes * 2);
  for (unsigned char b : buffer) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

}  // namespace platform
