// The rules the offer feeds share: values encoded into feed addresses, the echoed public
// address, offer ids as exact texts and the partner links that may open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "offers/OfferFeedValues.h"
#include "platform/Device.h"
#include "tests/support/TestApp.h"

namespace {

using com::ondrel::Velmora::Offerwall::OfferFeedValues;

// Runs tables of inputs through the static helpers of OfferFeedValues and compares each result
// with a fixed text or verdict. The helpers for encoding, addresses and ids are pure conversions
// and need no engine. Link opening also acts on the device, so its test uses the engine fixture
// and checks the list of opened addresses afterwards.
TEST(OfferFeedValuesTest, PercentEncode_KeepsUnreservedCharactersOnly) {
  const std::pair<std::string, std::string> cases[] = {
      {"dev-1_a.b~c", "dev-1_a.b~c"},
      {"112,101", "112%2C101"},
      {"a b&c=d?e#f/g+h", "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh"},
      {"2001:db8::1", "2001%3Adb8%3A%3A1"},
      {"Z\xC3\xBCrich", "Z%C3%BCrich"},
      {"", ""},
  };
  for (const auto& [value, encoded] : cases) EXPECT_EQ(OfferFeedValues::PercentEncode(value), encoded) << value;
}

TEST(OfferFeedValuesTest, PublicAddress_TrimmedAndOnlyAnIpLiteral) {
  struct Case {
    std::string answer;
    std::string address;  // empty: refused
  };
  const Case cases[] = {
      {"203.0.113.7", "203.0.113.7"},
      {" 203.0.113.7\r\n", "203.0.113.7"},
      {"\t2001:db8::1\n", "2001:db8::1"},
      {"::ffff:192.0.2.1", "::ffff:192.0.2.1"},
      {"203.0.113.7&platform=ios", ""},
      {"203.0.113.7 198.51.100.1", ""},
      {"203.0.113", ""},
      {"256.1.1.1", ""},
      {"example.com", ""},
      {"<html>203.0.113.7</html>", ""},
      {"", ""},
      {" \n", ""},
  };
  for (const Case& c : cases) {
    // A refusal comes back without a value, and value_or turns it into the empty text the table
    // expects.
    const auto address = OfferFeedValues::PublicAddress(c.answer);
    EXPECT_EQ(address.value_or(""), c.address) << "'" << c.answer << "'";
  }
}

TEST(OfferFeedValuesTest, OfferIdText_ExactDigitsOfWholeNumbersOnly) {
  struct Case {
    const char* json;
    const char* text;
  };
  // 9007199254740993 is 2^53 + 1, which a double would round to the 9007199254740992 of the next
  // row, so the pair shows that ids do not pass through a double. 18446744073709551615 is 2^64 - 1
  // and fits only an unsigned 64-bit integer. 42.0 counts as whole, while 1e300 is too large for
  // 64 bits and gives the empty text.
  const Case cases[] = {
      {"1234567", "1234567"},
      {"12345678", "12345678"},
      {"9007199254740993", "9007199254740993"},
      {"9007199254740992", "9007199254740992"},
      {"9223372036854775807", "9223372036854775807"},
      {"18446744073709551615", "18446744073709551615"},
      {"-5", "-5"},
      {"42.0", "42"},
      {"42.5", ""},
      {"1e300", ""},
      {"\"12\"", ""},
      {"null", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OfferFeedValues::OfferIdText(platform::Json::Parse(c.json)), c.text) << c.json;
  }
}

class OfferLinkTest : public testing_support::EngineTest {};

TEST_F(OfferLinkTest, OpenWebLink_OnlyHttpAndHttpsInAnyLetterCase) {
  const std::pair<std::string, bool> cases[] = {
      {"https://click.example/a?b=1", true},
      {"HTTP://click.example/", true},
      {"mailto:someone@example.com", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"", false},
  };
  std::vector<std::string> opened;
  for (const auto& [url, web] : cases) {
    EXPECT_EQ(OfferFeedValues::IsWebLink(url), web) << url;
    EXPECT_EQ(OfferFeedValues::OpenWebLink(url, "Test"), web) << url;
    if (web) opened.push_back(url);
  }
  // Comparing the full list shows that each accepted link was opened once, in table order, and
  // that a refused one never reached the device.
  EXPECT_EQ(platform::Device::OpenedUrls(), opened);
}

}  // namespace
