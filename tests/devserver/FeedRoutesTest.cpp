// The partner feed stand-ins over the repository's authored offers: the main feed refuses
// unsigned queries and pages its offers for the asking player, the second feed checks its
// placement and address, and the echo answers the caller's address.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "devserver/FeedRoutes.h"
#include "tests/devserver/DevServerFixture.h"

namespace {

using devserver::FeedRoutes;
using devserver_test::json;
using devserver_test::Reply;

constexpr const char* kKey = "89abcdef0123456789abcdef0123456789abcdef";

class FeedRoutesTest : public devserver_test::DevServerFixture {
 protected:
  void SetUp() override {
    DevServerFixture::SetUp();
    std::ifstream in(std::string(VELMORA_DATA_DIR) + "/devserver/feeds/offers.json");
    std::stringstream text;
    text << in.rdbuf();
    WriteShared("devserver/feeds/offers.json", text.str());
    WriteShared("devserver/feeds/icons/brickfold.png", "\x89PNG icon");
    feedKey_ = kKey;
    StartServer();
  }

  Reply MainPage(const std::string& query, const std::string& key = kKey) {
    return Send("GET", "/fyber/feed/v1/offers.json?" + query + "hashkey=" + FeedRoutes::Sha1Hex(query + key));
  }
};

TEST_F(FeedRoutesTest, MainFeed_RefusesQueriesNotSignedWithTheKey) {
  const std::string query = "appid=1&page=1&uid=31&";
  EXPECT_EQ(MainPage(query, "0000000000000000000000000000000000000000").Code, 401);
  EXPECT_EQ(Send("GET", "/fyber/feed/v1/offers.json?" + query).Code, 401);
  // The signature covers the query as sent: a changed value breaks it.
  const std::string hash = FeedRoutes::Sha1Hex(query + kKey);
  EXPECT_EQ(Send("GET", "/fyber/feed/v1/offers.json?appid=1&page=1&uid=32&hashkey=" + hash).Code, 401);
  EXPECT_EQ(MainPage(query).Code, 200);
  EXPECT_EQ(FeedRoutes::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(FeedRoutesTest, MainFeed_ChecksTheDigestOverThePlainValuesInKeyOrder) {
  // Digests worked out apart from this code, with the key appended:
  //   printf '%s' 'appid=1&offer_types=112,101&page=1&uid=31&89ab...cdef' | sha1sum
  const std::string plain = "e2c1faa9905182bc6b262f348b959108471bc7d1";
  const std::string overEncoded = "bc75937a9871e9e70d8dc99252a049268cc76bfe";
  const std::string path = "/fyber/feed/v1/offers.json?";
  EXPECT_EQ(Send("GET", path + "appid=1&offer_types=112,101&page=1&uid=31&hashkey=" + plain).Code,
            200);
  // The same values escaped in the address still stand for the plain text.
  EXPECT_EQ(Send("GET", path + "appid=1&offer_types=112%2C101&page=1&uid=31&hashkey=" + plain).Code,
            200);
  // The order of the address does not matter, the order of the keys does.
  EXPECT_EQ(Send("GET", path + "uid=31&page=1&appid=1&offer_types=112,101&hashkey=" + plain).Code,
            200);
  // A digest over the encoded text is not the partner's.
  EXPECT_EQ(
      Send("GET", path + "appid=1&offer_types=112%2C101&page=1&uid=31&hashkey=" + overEncoded).Code,
      401);
  // Two digests are none.
  EXPECT_EQ(Send("GET", path + "appid=1&offer_types=112,101&page=1&uid=31&hashkey=" + plain +
                            "&hashkey=" + overEncoded)
                .Code,
            401);
}

TEST_F(FeedRoutesTest, MainFeed_PagesTheAuthoredOffersWithThePlayersLinks) {
  const Reply first = MainPage("page=1&uid=31&");
  ASSERT_EQ(first.Code, 200) << first.Body;
  EXPECT_EQ(first.Json["pages"], 2);
  ASSERT_EQ(first.Json["offers"].size(), 3u);
  const json& offer = first.Json["offers"][0];
  EXPECT_EQ(offer["title"], "Brickfold Heroes");
  EXPECT_EQ(offer["link"], "https://offers.fyber.example/click?offer=1200034567&uid=31");
  const std::string icon = offer["thumbnail"]["hires"];
  EXPECT_EQ(icon, "http://127.0.0.1:" + std::to_string(server_->Port()) + "/feeds/icons/brickfold.png");
  EXPECT_EQ(first.Json["offers"][2]["offer_id"].dump(), "9007199254740993") << "long ids keep their digits";
  EXPECT_EQ(first.Json["information"]["support_url"], "https://support.offers.example/velmora?uid=31");
  const Reply second = MainPage("page=2&uid=31&");
  EXPECT_EQ(second.Json["offers"].size(), 2u);
  EXPECT_EQ(MainPage("page=3&uid=31&").Json["offers"].size(), 0u);
  EXPECT_EQ(Send("GET", "/feeds/icons/brickfold.png").Body, "\x89PNG icon");
}

TEST_F(FeedRoutesTest, SecondFeed_ChecksThePlacementAndTheAddressAndEchoAnswersTheCaller) {
  const std::string placement = "00112233445566778899aabbccddeeff";
  const Reply offers = Send("GET", "/ayet/offers/live/get/" + placement +
                                       "?ip=127.0.0.1&platform=android&gaid=x&gaid_limited_tracking=0&conversion_type[]=cpi");
  ASSERT_EQ(offers.Code, 200) << offers.Body;
  ASSERT_EQ(offers.Json["offers"].size(), 3u);
  EXPECT_EQ(offers.Json["offers"][1]["name"], "Merge Town");
  EXPECT_EQ(offers.Json["offers"][1]["payout_usd"], 0.45);
  EXPECT_EQ(Send("GET", "/ayet/offers/live/get/NOTAKEY?ip=127.0.0.1").Code, 404);
  EXPECT_EQ(Send("GET", "/ayet/offers/live/get/" + placement + "?ip=localhost").Code, 400);
  EXPECT_EQ(Send("GET", "/ip").Body, "127.0.0.1\n");
}

}  // namespace
