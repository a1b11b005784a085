/*
 * Checks GUID text forms, random numbers and MD5 and SHA-1 digests, much of it against fixed
 * expected values. A Random object draws its own sequence from its seed, while the static calls
 * share one generator that InitState restarts. Integer ranges leave out their upper end, whereas
 * float ranges may reach it. The test that seeds the shared generator resets the statics when it
 * is done.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/Statics.h"
#include "platform/Digest.h"
#include "platform/Guid.h"
#include "platform/Random.h"

namespace {

using platform::Digest;
using platform::Guid;
using platform::Random;

// ---- Guid ----

TEST(Guid, NewGuidsAreVersion4InTheLowerCaseForm) {
  // The third group starts with the version digit 4. The fourth starts with 8, 9, a or b, because
  // its top two bits are the fixed variant bits 10.
  const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string text = Guid::NewGuid().ToString();
    ASSERT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  // A set drops duplicates, so a repeated GUID would make it smaller than the number of rounds.
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, ParseAcceptsTheRuntimeFormsAndRejectsTheRest) {
  const std::string canonical = "0f8fad5b-d9cb-469f-a165-70867728950e";
  for (const char* text :
       {"0f8fad5b-d9cb-469f-a165-70867728950e", "0F8FAD5B-D9CB-469F-A165-70867728950E",
        "0f8fad5bd9cb469fa16570867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
        "(0f8fad5b-d9cb-469f-a165-70867728950e)"}) {
    auto parsed = Guid::Parse(text);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(parsed->ToString(), canonical);
  }
  // In order: empty, a digit short, a digit too many, a dash one place late, a letter that is not
  // hex, brackets that do not match, and plus signs for dashes.
  for (const char* text :
       {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950e0",
        "0f8fad5bd-9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950g",
        "{0f8fad5b-d9cb-469f-a165-70867728950e)", "0f8fad5b+d9cb+469f+a165+70867728950e"}) {
    EXPECT_FALSE(Guid::Parse(text)) << text;
  }
}

TEST(Guid, EmptyIsAllZeros) {
  EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
  EXPECT_TRUE(Guid().IsEmpty());
  EXPECT_FALSE(Guid::NewGuid().IsEmpty());
  // Parse gives an optional, and an empty one would compare unequal, so this checks success and
  // value together.
  EXPECT_EQ(Guid::Parse("00000000-0000-0000-0000-000000000000"), Guid::Empty());
}

TEST(Guid, HashCodeIsTheRuntimes) {
  EXPECT_EQ(Guid::Parse("00000001-0000-0000-0000-000000000000")->HashCode(), 1);
  EXPECT_EQ(Guid::Parse("00000000-0002-0003-0000-000000000000")->HashCode(), 0x00030002);
  EXPECT_EQ(Guid::Parse("00000000-0000-0000-0000-000000000004")->HashCode(), 0x04000000);
  // The hash is the XOR of four 32-bit words: the first group, the third and second groups joined,
  // and the last eight bytes as two little-endian words. Here 0x01020304 ^ 0x07080506 ^ 0x0C0B0A09
  // ^ 0x100F0E0D gives 0x1A0E0206.
  EXPECT_EQ(Guid::Parse("01020304-0506-0708-090a-0b0c0d0e0f10")->HashCode(), 0x1A0E0206);
}

// ---- Random ----

TEST(Random, SameSeedSameSequenceAsTheRuntime) {
  EXPECT_EQ(Random(0).Next(), 1559595546);
  // NextDouble is one draw of Next divided by the largest int, so both start from the same number.
  EXPECT_DOUBLE_EQ(Random(0).NextDouble(), 1559595546 / 2147483647.0);
  Random a(42);
  Random b(42);
  Random c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Next(1000);
    EXPECT_EQ(x, b.Next(1000));
    // Once a difference is found, c is no longer drawn from, which is harmless as one difference
    // is enough.
    differs = differs || x != c.Next(1000);
  }
  EXPECT_TRUE(differs);
  // Negative seeds count by magnitude.
  EXPECT_EQ(Random(-42).Next(), Random(42).Next());
}

TEST(Random, ExtremeSeedsWork) {
  // INT32_MIN has no positive counterpart in an int, so taking its magnitude needs care.
  for (int seed : {INT32_MIN, INT32_MAX, 161803398, -161803398}) {
    Random random(seed);
    for (int i = 0; i < 1000; ++i) {
      const int x = random.Next();
      ASSERT_GE(x, 0);
      ASSERT_LT(x, INT32_MAX);
    }
  }
}

TEST(Random, DrawsStayInTheirRanges) {
  Random random(7);
  // The widest row spans 4294967295 values, more than an int can hold, so the width needs a larger
  // type. Rows such as 0 to 1 and -5 to -4 have one possible result.
  struct {
    int min, max;
  } const ranges[] = {{0, 1},  {0, 2}, {0, 7}, {-3, 3}, {10, 1000}, {INT32_MIN, INT32_MAX},
                      {-5, -4}};
  for (const auto& r : ranges) {
    for (int i = 0; i < 2000; ++i) {
      // Rows starting at 0 go through the overload that takes just an upper bound.
      const int x = r.min == 0 ? random.Next(r.max) : random.Next(r.min, r.max);
      ASSERT_GE(x, r.min);
      ASSERT_LT(x, r.max);
    }
  }
  std::set<int> hit;
  for (int i = 0; i < 1000; ++i) hit.insert(random.Next(-3, 3));
  // All six values turn up and 3 does not, since the upper end is excluded.
  EXPECT_EQ(hit, (std::set<int>{-3, -2, -1, 0, 1, 2}));
}

TEST(Random, EmptyRangesGiveTheirLowerEnd) {
  Random random(1);
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_EQ(random.Next(-5), 0);
  EXPECT_EQ(random.Next(5, 5), 5);
  // A reversed range is not swapped: the first argument comes back.
  EXPECT_EQ(random.Next(10, 3), 10);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(Random, FloatsAreInTheClosedRange) {
  Random random(3);
  for (int i = 0; i < 5000; ++i) {
    const float f = random.NextFloat();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    const float r = random.Range(2.0f, 4.0f);
    ASSERT_GE(r, 2.0f);
    ASSERT_LE(r, 4.0f);
    const double d = random.NextDouble();
    ASSERT_GE(d, 0.0);
    // Unlike the floats above, a double stays below 1.
    ASSERT_LT(d, 1.0);
  }
}

TEST(Random, SharedGeneratorRepeatsAfterInitStateAndStaysInRange) {
  Random::InitState(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 100));
  Random::InitState(1234);
  // The same seed has to replay the same 50 draws.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 100), first[static_cast<size_t>(i)]);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const int r = Random::Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(r, INT32_MAX);
    const float f = Random::RangeFloat(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  // Keeps the seeded shared generator from leaking into later tests.
  engine::Statics::ResetAll();
}

TEST(Random, SecureHexHasTheAskedLength) {
  // The argument counts bytes, and each byte becomes two hex digits, so 16 gives 32 characters.
  const std::string a = Random::SecureRandomHex(16);
  const std::string b = Random::SecureRandomHex(16);
  EXPECT_TRUE(std::regex_match(a, std::regex("^[0-9a-f]{32}$"))) << a;
  EXPECT_NE(a, b);
  EXPECT_EQ(Random::SecureRandomHex(0), "");
}

// ---- Digest ----

TEST(Digest, KnownVectors) {
  // A row with a null sha1 is checked for MD5 alone.
  struct {
    std::string text;
    const char* md5;
    const char* sha1;
  } const cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
       "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b", nullptr},  // every byte counts
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Digest::MD5(c.text), c.md5);
    if (c.sha1) {
      EXPECT_EQ(Digest::SHA1(c.text), c.sha1);
    }
  }
}

}  // namespace
