// The second partner's offer feed: the public address from the echo service, the feed address,
// the offer records with their coin conversion, and the reads that end without their event.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "engine/Log.h"
#include "offers/AyetStudiosAPIController.h"
#include "server/UserServerCommunicationController.h"
#include "tests/offers/OfferFeedPeer.h"

namespace {

using feed_test::PeerAnswer;
using feed_test::SecondOffer;
using nlohmann::json;

// Tests of a whole read set the peer's echo and feed answers first, start the read, and wait in
// Settle before they look at the requests, the list or the event count. Tests of a single record
// call the static ReadOffer and need no peer answer.
class AyetFeedTest : public feed_test::OfferFeedTest {
 protected:
  // The base set-up must run first, because root_, which carries the feed component, comes from
  // the base.
  void SetUp() override {
    OfferFeedTest::SetUp();
    feed_ = &root_->AddComponent<AyetStudiosAPIController>();
    loaded_ = AyetStudiosAPIController::OnOffersLoaded.Subscribe([this] { ++loadedEvents_; });
  }

  // The body is dumped once and captured by value, so the handler can answer after this method has
  // returned, and each request gets the same offers.
  void ServeOffers(const json& offers) {
    const std::string body = json{{"status", "success"}, {"offers", offers}}.dump();
    peer_.SecondFeed([body](int, const httplib::Request&) { return PeerAnswer{200, body}; });
  }

  AyetStudiosAPIController* feed_ = nullptr;
  // A running total for the whole test. It is not reset between reads, so the checks compare sums.
  int loadedEvents_ = 0;
  engine::Subscription loaded_;
};

// A dollar is 320 coins and the fraction is cut off: 0.45 gives 144, and 0.999 gives 319.68, so
// 319. A readable payout that comes to no whole coin gives -1 (0.00009 * 320 is 0.0288), while
// text that is not wholly a number gives value 0 and type 0.
TEST_F(AyetFeedTest, ReadOffer_ConvertsTheDollarPayoutAndAddsTheUserIdToTheLink) {
  struct Case {
    const char* name;
    // Held as json so that one table can cover fractions, whole numbers and text.
    json payout;
    int rewardValue;
    int rewardType;
  };
  const Case cases[] = {
      {"0.45 dollars", 0.45, 144, 1},
      {"truncated, not rounded", 0.999, 319, 1},
      {"a whole dollar", 1, 320, 1},
      {"a dollar text", "0.45", 144, 1},
      {"zero", 0.0, -1, 1},
      {"below a hundredth of a cent", 0.00009, -1, 1},
      {"an unreadable text", "free", 0, 0},
      {"a text with more after the number", "0.45 USD", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json entry = SecondOffer("Merge Town", 40022);
    entry["payout_usd"] = c.payout;
    const auto offer = AyetStudiosAPIController::ReadOffer(entry);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->RewardValue, c.rewardValue);
    EXPECT_EQ(offer->FyberPayout, c.rewardValue);
    EXPECT_EQ(offer->RewardType, c.rewardType);
  }

  // ReadOffer takes the user id from the game state at the time of the call: the same entry yields
  // -9999 here and 31 a few lines below.
  state_->UserIdFromServer = -9999;
  auto offer = AyetStudiosAPIController::ReadOffer(SecondOffer("Merge Town", 40022));
  EXPECT_EQ(offer->URL, "https://track.example/c?o=40022&user_id=-9999");
  EXPECT_EQ(offer->OfferwallType, com::ondrel::Velmora::Offerwall::OfferwallEntry::AyeTStudios);
  EXPECT_EQ(offer->OfferID, "40022");
  EXPECT_EQ(offer->Description, "Win a race.");
  state_->UserIdFromServer = 31;
  EXPECT_EQ(AyetStudiosAPIController::ReadOffer(SecondOffer("Merge Town", 40022))->URL,
            "https://track.example/c?o=40022&user_id=31");
  // A missing link does not drop the offer. It is still returned, with an empty URL.
  json noLink = SecondOffer("Merge Town", 40022);
  noLink.erase("tracking_link");
  EXPECT_EQ(AyetStudiosAPIController::ReadOffer(noLink)->URL, "") << "the user id alone is no link";
  // The instructions alone decide this one: the same entry with its usual text was accepted above.
  json signUp = SecondOffer("Merge Town", 40022);
  signUp["conversion_instructions"] = "Sign up and play";
  EXPECT_FALSE(AyetStudiosAPIController::ReadOffer(signUp));
}

TEST_F(AyetFeedTest, ReadOffer_ACoinFigureOutsideItsFieldDropsTheOfferWithALine) {
  // 320 coins a dollar: 1e20 dollars, or a little over 6.7 million, is past a 32-bit figure.
  for (const double payout : {1e20, 6711000.0, -1e12}) {
    SCOPED_TRACE(payout);
    // Cleared for each payout, so that a line left by the one before cannot satisfy the check.
    engine::Log::ClearCaptured();
    json entry = SecondOffer("Merge Town", 40022, payout);
    EXPECT_FALSE(AyetStudiosAPIController::ReadOffer(entry));
    char shown[32];
    // The expected line needs the payout in %g form, which writes 6711000 as 6.711e+06.
    std::snprintf(shown, sizeof shown, "%g", payout);
    EXPECT_TRUE(engine::Log::Contains(std::string("AyetStudiosAPIController | Offer 40022 dropped: "
                                                  "its payout ") +
                                      shown + " is outside the coin range"));
  }
  // The near side of the limit: 6710000 * 320 is 2147200000, just below the 32-bit maximum of
  // 2147483647, while 6711000 * 320 is 2147520000 and past it.
  const auto offer =
      AyetStudiosAPIController::ReadOffer(SecondOffer("Merge Town", 40022, 6710000.0));
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->RewardValue, 2147200000);
}

// Of the four records two survive: the one with payout 0 and the one without an icon are left out,
// and the others keep the feed's order.
TEST_F(AyetFeedTest, Read_AsksTheFeedForTheTrimmedEchoedAddressAndKeepsCompleteOffers) {
  peer_.Echo([](int, const httplib::Request&) { return PeerAnswer{200, " 203.0.113.7\r\n", "text/plain"}; });
  json noIcon = SecondOffer("No icon", 3);
  noIcon.erase("icon");
  ServeOffers(json::array({SecondOffer("Merge Town", 1, 0.45), SecondOffer("Merge Town", 2, 0.5),
                           SecondOffer("Coin Quest", 3, 0.0), noIcon}));
  // The space shows that the device id is percent-encoded in the query, as gaid%201.
  state_->DeviceId = "gaid 1";
  state_->IsGoogleAdIdLimitTrackingEnabled = true;
  feed_->LoadAPI();
  Settle();
  const auto targets = peer_.Targets();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0], "/ip");
  EXPECT_EQ(targets[1], std::string("/ayet/offers/live/get/") + feed_test::kPlacementKey +
                            "?ip=203.0.113.7&platform=android&gaid=gaid%201&gaid_limited_tracking=1"
                            "&conversion_type[]=cpi");
  EXPECT_EQ(loadedEvents_, 1);
  // The same title twice is kept: this feed has no title test.
  ASSERT_EQ(feed_->DownloadOffers.size(), 2u);
  EXPECT_EQ(feed_->DownloadOffers[0]->RewardValue, 144);
  EXPECT_EQ(feed_->DownloadOffers[1]->OfferID, "2");
}

// A failed request logs its status line. An answer with status 200 whose text is no bare address
// ends the read without that line, and the feed is not asked in either case.
TEST_F(AyetFeedTest, Read_EndsWithoutTheEventWhenTheEchoFailsOrIsNoAddress) {
  struct Case {
    const char* name;
    PeerAnswer echo;
    bool requestErrorLogged;
  };
  const Case cases[] = {
      {"HTTP error", {503, "busy", "text/plain"}, true},
      {"a host name", {200, "example.com", "text/plain"}, false},
      {"an address with more", {200, "203.0.113.7&platform=ios", "text/plain"}, false},
      {"empty", {200, "\n", "text/plain"}, false},
  };
  // The feed has a good offer ready, so a missing event can only come from the echo step.
  ServeOffers(json::array({SecondOffer("Merge Town", 1)}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::ClearCaptured();
    const PeerAnswer echo = c.echo;
    peer_.Echo([echo](int, const httplib::Request&) { return echo; });
    // The peer's list of requests grows over the cases, so each case counts from where it began.
    // One new request is the echo alone.
    const size_t before = peer_.Targets().size();
    feed_->LoadAPI();
    Settle();
    EXPECT_EQ(peer_.Targets().size() - before, 1u) << "the feed is not asked";
    EXPECT_EQ(loadedEvents_, 0);
    EXPECT_EQ(Logged("Request Error: HTTP/1.1 503 Service Unavailable"), c.requestErrorLogged);
  }
}

TEST_F(AyetFeedTest, Read_AFailedFeedEndsWithoutTheEventAnAnswerWithoutOffersStillRaisesIt) {
  peer_.Echo([](int, const httplib::Request&) { return PeerAnswer{200, "2001:db8::1\n", "text/plain"}; });
  // The first feed request fails and later ones succeed without an offers field, which also shows
  // that a failed read does not block the next.
  peer_.SecondFeed([](int n, const httplib::Request&) {
    return n == 0 ? PeerAnswer{404, "{}"} : PeerAnswer{200, R"({"status":"success"})"};
  });
  feed_->LoadAPI();
  Settle();
  EXPECT_EQ(loadedEvents_, 0);
  EXPECT_TRUE(Logged("Request Error: HTTP/1.1 404 Not Found"));
  feed_->LoadAPI();
  Settle();
  EXPECT_EQ(loadedEvents_, 1);
  EXPECT_FALSE(feed_->DownloadOffersAvailable());
  // The last request is the feed request of the second read. The colons of the echoed address must
  // arrive as %3A.
  EXPECT_NE(peer_.Targets().back().find("?ip=2001%3Adb8%3A%3A1&"), std::string::npos);
}

// The request counts are running totals: a full read adds two, the echo and the feed, so they go
// from 2, stay at 2 for the start without a key, and reach 4.
TEST_F(AyetFeedTest, StartUp_ReadsTheFeedWithoutAPlacementKeyAsksNothingAndALaterRegistrationReadsAgain) {
  peer_.Echo([](int, const httplib::Request&) { return PeerAnswer{200, "127.0.0.1", "text/plain"}; });
  ServeOffers(json::array({SecondOffer("Merge Town", 1)}));
  com::ondrel::Velmora::AppStartController::OnAppStartFinished.Raise();
  Settle();
  EXPECT_EQ(peer_.Targets().size(), 2u);
  EXPECT_EQ(loadedEvents_, 1);
  platform::AppSettings::Set("ayetPlacementKey", "");
  com::ondrel::Velmora::AppStartController::OnAppStartFinished.Raise();
  Settle();
  EXPECT_EQ(peer_.Targets().size(), 2u);
  EXPECT_EQ(loadedEvents_, 1);
  EXPECT_FALSE(feed_->DownloadOffersAvailable()) << "the new read emptied the list";
  // A registration after start-up reads the feed again, so its links carry the new id.
  platform::AppSettings::Set("ayetPlacementKey", feed_test::kPlacementKey);
  // The id is stored before the event is raised, since the links are built from the game state.
  state_->UserIdFromServer = 31;
  com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController::OnPlayerRegistered.Raise(31);
  Settle();
  EXPECT_EQ(peer_.Targets().size(), 4u);
  ASSERT_EQ(feed_->DownloadOffers.size(), 1u);
  EXPECT_EQ(feed_->DownloadOffers[0]->URL, "https://track.example/c?o=1&user_id=31");
}

}  // namespace
