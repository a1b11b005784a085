// The main partner's offer feed: the signed page address, the paged read with its end rules,
// the two lists with their filters and completeness test, and a newer read replacing one that
// still runs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/AppStartController.h"
#include "engine/Log.h"
#include "offers/FyberAPIController.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "server/UserServerCommunicationController.h"
#include "tests/offers/OfferFeedPeer.h"

namespace {

using feed_test::MainOffer;
using feed_test::MainPage;
using feed_test::PeerAnswer;
using nlohmann::json;

// Titles come out in list order, so comparing them also checks the order in which offers were
// added.
std::vector<std::string> Titles(const FyberAPIController::OfferList& offers) {
  std::vector<std::string> titles;
  for (const auto& offer : offers) titles.push_back(offer->Title);
  return titles;
}

// Returns what follows the first question mark, or an empty string for an address without a query.
std::string QueryOf(const std::string& target) {
  const size_t mark = target.find('?');
  return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

// Adds the feed controller to the base fixture's root and counts its loaded event, which tells a
// completed read from one that broke off.
class FyberFeedTest : public feed_test::OfferFeedTest {
 protected:
  void SetUp() override {
    OfferFeedTest::SetUp();
    feed_ = &root_->AddComponent<FyberAPIController>();
    loaded_ = FyberAPIController::OnFyberOffersLoaded.Subscribe([this] { ++loadedEvents_; });
  }

  FyberAPIController* feed_ = nullptr;
  int loadedEvents_ = 0;
  engine::Subscription loaded_;
};

TEST_F(FyberFeedTest, Signing_DigestCoversTheSortedPlainQueryFollowedByTheKey) {
  // A known query and key; the digests were worked out apart from this code, e.g.
  //   printf '%s' 'appid=123456&...&uid=-9999&0123...4567' | sha1sum
  const std::string query = FyberAPIController::QueryText({{"uid", "-9999"},
                                                           {"timestamp", "1772445600"},
                                                           {"page", "1"},
                                                           {"os_version", "33"},
                                                           {"offer_types", "112,101"},
                                                           {"locale", "en"},
                                                           {"google_ad_id_limited_tracking_enabled", "false"},
                                                           {"google_ad_id", "dev-1"},
                                                           {"appid", "123456"}});
  // The pairs were handed over in descending order of their keys and come out ascending. Each pair
  // ends with an ampersand, the last one too, so the key is joined directly after it when the
  // digest is made.
  EXPECT_EQ(query,
            "appid=123456&google_ad_id=dev-1&google_ad_id_limited_tracking_enabled=false&locale=en&"
            "offer_types=112,101&os_version=33&page=1&timestamp=1772445600&uid=-9999&");
  EXPECT_EQ(FyberAPIController::HashKey(query, feed_test::kFeedKey),
            "44d9fcb031aced3de3071b71e52c5cd1590b7ca8");
  // A second, very short query pins the same rule with an input that is easy to work out by hand.
  EXPECT_EQ(FyberAPIController::HashKey("a=1&", feed_test::kFeedKey),
            "4bfdc93aa358f8a1d1b8822523d08480e08ecd5f");
}

TEST_F(FyberFeedTest, PageAddress_CarriesThePlainSignedQueryButNeverTheKey) {
  platform::Localization::SetLanguage("en");
  state_->DeviceId = "38400000-8cf0-11bd-b23e-10b96e40000d";
  state_->IsGoogleAdIdLimitTrackingEnabled = true;
  // The first argument asks for the offer type filter, the second is the page number.
  const std::string url = feed_->BuildURLWithParameters(true, 2);
  const std::string prefix = peer_.Base() + "/fyber/feed/v1/offers.json?";
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;
  const std::string query = url.substr(prefix.size());
  const size_t hash = query.find("hashkey=");
  ASSERT_NE(hash, std::string::npos);
  // The signed part reaches up to the digest and keeps its closing ampersand; without that
  // character the digest would come out different.
  const std::string signedPart = query.substr(0, hash);
  // The 8 skips "hashkey=". The digest can be computed from the address as sent because none of
  // the values here needs escaping.
  EXPECT_EQ(query.substr(hash + 8), FyberAPIController::HashKey(signedPart, feed_test::kFeedKey));
  EXPECT_EQ(query.find(feed_test::kFeedKey), std::string::npos);
  // Keys in ascending order, values as they stand, the unregistered user id.
  const std::string expectedStart =
      "appid=123456&google_ad_id=38400000-8cf0-11bd-b23e-10b96e40000d&"
      "google_ad_id_limited_tracking_enabled=true&locale=en&offer_types=112,101&os_version=33&"
      "page=2&timestamp=";
  // The address carries the current time, so only the part before the timestamp's value is
  // compared as a whole; the user id behind it is looked for separately.
  EXPECT_EQ(signedPart.rfind(expectedStart, 0), 0u) << signedPart;
  EXPECT_NE(signedPart.find("&uid=-9999&"), std::string::npos) << signedPart;
  state_->UserIdFromServer = 31;
  EXPECT_NE(feed_->BuildURLWithParameters(true, 1).find("&uid=31&"), std::string::npos);
  // Without the filter the parameter is left out altogether, not sent empty.
  EXPECT_EQ(feed_->BuildURLWithParameters(false, 1).find("offer_types"), std::string::npos);
}

TEST_F(FyberFeedTest, PageAddress_EscapesOnlyWhatCannotStandInAQueryAndSignsTheValueAsItStands) {
  platform::Localization::SetLanguage("en");
  // Holds a space and the characters that would split or end a query, plus a comma and a colon,
  // which may stand in one and must stay as they are.
  state_->DeviceId = "a b&c=d+e#f%g,h:i";
  const std::string url = feed_->BuildURLWithParameters(true, 1);
  EXPECT_NE(url.find("&google_ad_id=a%20b%26c%3Dd%2Be%23f%25g,h:i&"), std::string::npos) << url;
  const size_t hash = url.find("hashkey=");
  ASSERT_NE(hash, std::string::npos);
  // Cuts out the text between the question mark and the digest, which is the signed part in its
  // escaped form.
  const std::string sent = url.substr(url.find('?') + 1, hash - url.find('?') - 1);
  std::string plain = sent;
  // The escaped value is 29 characters long. Putting the plain one back gives the text that was
  // signed, so the digest is made before escaping, not after.
  plain.replace(plain.find("a%20b%26c%3Dd%2Be%23f%25g,h:i"), 29, "a b&c=d+e#f%g,h:i");
  EXPECT_EQ(url.substr(hash + 8), FyberAPIController::HashKey(plain, feed_test::kFeedKey));
}

// ReadOffer returns null for an offer it drops. Its second argument adds the download filter, so
// each case states the result without and with it.
TEST_F(FyberFeedTest, ReadOffer_DownloadFilterTeaserTestAndExactIds) {
  struct Case {
    const char* name;
    std::vector<int> types;
    const char* teaser;
    bool plain;
    bool download;
  };
  // A download needs both 112 and 101, and 100 or 111 rules it out, while 106 does no harm. The
  // teaser test looks for parts of words in either case, so "design" fails for its "sign", and it
  // applies even without the download filter.
  const Case cases[] = {
      {"free download with gaming", {112, 101, 106}, "Reach level 5.", true, true},
      {"free download", {101, 112}, "Play it.", true, true},
      {"with a subscription", {112, 101, 100}, "Play it.", true, false},
      {"with a dating offer", {112, 101, 111}, "Play it.", true, false},
      {"free alone", {112}, "Play it.", true, false},
      {"download alone", {101}, "Play it.", true, false},
      {"design counts as sign", {112, 101}, "Unlock the castle design.", false, false},
      {"registered counts as register", {112, 101}, "For REGISTERED players.", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json entry = MainOffer("Game", 1);
    entry["teaser"] = c.teaser;
    // Replaces the types MainOffer brings along, so that each case has exactly its own.
    entry["offer_types"] = json::array();
    for (int type : c.types) entry["offer_types"].push_back({{"offer_type_id", type}});
    EXPECT_EQ(FyberAPIController::ReadOffer(entry, false) != nullptr, c.plain);
    EXPECT_EQ(FyberAPIController::ReadOffer(entry, true) != nullptr, c.download);
  }

  json entry = MainOffer("Caf\u00e9 \"Rush\"", 9007199254740993, 250);
  entry["link"] = "https://click.example/a?b=1&c=2";
  // Written to text and parsed again, so the id and the quoted title pass through the JSON parser
  // as they would in a real answer.
  const auto offer = FyberAPIController::ReadOffer(json::parse(entry.dump()), true);
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->OfferwallType, com::ondrel::Velmora::Offerwall::OfferwallEntry::Fyber);
  EXPECT_EQ(offer->Title, "Caf\u00e9 \"Rush\"");
  EXPECT_EQ(offer->URL, "https://click.example/a?b=1&c=2");
  EXPECT_EQ(offer->IconURL, "https://icons.example/9007199254740993.png");
  // A long id keeps every digit, so its neighbour never reads alike.
  EXPECT_EQ(offer->OfferID, "9007199254740993");
  EXPECT_EQ(offer->AdvertID, "9007199254740993");
  // The neighbouring id is 2 to the power of 53. As doubles both would be the same number, so
  // different texts prove that the id never became one.
  EXPECT_NE(FyberAPIController::ReadOffer(MainOffer("Game", 9007199254740992), true)->OfferID,
            offer->OfferID);
  EXPECT_EQ(offer->RewardValue, 250);
  EXPECT_EQ(offer->FyberPayout, 250);
  EXPECT_EQ(offer->RewardType, 1);
  EXPECT_EQ(offer->Description, "Reach level 5.");
  EXPECT_TRUE(offer->ShowReward);
}

TEST_F(FyberFeedTest, ReadOffer_APayoutOutsideTheCoinRangeDropsTheOfferWithALine) {
  // 2147483648 is one more than a 32-bit int holds, and -3e9 lies below its lowest value.
  // Converting such a double to int is undefined in C++, so the range must be tested before the
  // conversion.
  const struct {
    double payout;
    const char* shown;
  } cases[] = {{1e20, "1e+20"}, {2147483648.0, "2.14748e+09"}, {-3e9, "-3e+09"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Emptied for each case, so that the line found below belongs to this payout.
    engine::Log::ClearCaptured();
    json entry = MainOffer("Game", 77);
    entry["payout"] = c.payout;
    EXPECT_FALSE(FyberAPIController::ReadOffer(entry, false));
    EXPECT_TRUE(
        engine::Log::Contains(std::string("FyberAPIController | Offer 77 dropped: its payout ") +
                              c.shown + " is outside the coin range"));
  }
  // The largest figure the field holds is still an offer.
  json entry = MainOffer("Game", 77);
  // A double holds this figure exactly, so the limit itself can be tested without rounding.
  entry["payout"] = 2147483647.0;
  const auto offer = FyberAPIController::ReadOffer(entry, false);
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->RewardValue, 2147483647);
}

TEST_F(FyberFeedTest, Read_AsksEveryPageInTurnAndRaisesTheEventOnceAfterTheLast) {
  // The handler's n counts requests from 0, so the first page brings "Game 0" with id 1. Each
  // answer repeats the page count of 3, which tells the reader how far to go.
  peer_.MainFeed([](int n, const httplib::Request&) {
    return PeerAnswer{200, MainPage(3, json::array({MainOffer("Game " + std::to_string(n), n + 1)}))};
  });
  feed_->LoadFyberAPI();
  Settle();
  const auto targets = peer_.Targets();
  ASSERT_EQ(targets.size(), 3u);
  // Pages are numbered from 1 and the recorded targets from 0. The ampersands around the parameter
  // keep page 1 from matching a page 10.
  for (int page = 1; page <= 3; ++page)
    EXPECT_NE(QueryOf(targets[page - 1]).find("&page=" + std::to_string(page) + "&"), std::string::npos);
  EXPECT_EQ(loadedEvents_, 1);
  EXPECT_EQ(Titles(feed_->AllOffers), (std::vector<std::string>{"Game 0", "Game 1", "Game 2"}));
  // The three offers are downloads with different titles, so neither the filter nor the title rule
  // removes one.
  EXPECT_EQ(Titles(feed_->DownloadOffers), Titles(feed_->AllOffers));
}

TEST_F(FyberFeedTest, Read_ListsCompleteOffersOnceDownloadsOncePerTitleAndKeepsTheSupportAddress) {
  json noIcon = MainOffer("No icon", 3);
  noIcon.erase("thumbnail");
  json noCoins = MainOffer("No coins", 4, 0);
  json subscription = MainOffer("Subscription", 5);
  // Type 102 keeps this offer out of the downloads, but not out of the list of all offers.
  subscription["offer_types"].push_back({{"offer_type_id", 102}});
  peer_.MainFeed([=](int n, const httplib::Request&) {
    if (n == 0)
      return PeerAnswer{200, MainPage(2, json::array({MainOffer("Brickfold Heroes", 1), noIcon, noCoins}),
                                      {{"support_url", "https://support.example/help"}})};
    return PeerAnswer{200, MainPage(2, json::array({MainOffer("Brickfold Heroes", 2), subscription}))};
  });
  feed_->LoadFyberAPI();
  Settle();
  EXPECT_EQ(loadedEvents_, 1);
  // Incomplete offers and offers paying no coin are in neither list; a title seen before is
  // in the list of every offer only.
  EXPECT_EQ(Titles(feed_->AllOffers),
            (std::vector<std::string>{"Brickfold Heroes", "Brickfold Heroes", "Subscription"}));
  EXPECT_EQ(Titles(feed_->DownloadOffers), (std::vector<std::string>{"Brickfold Heroes"}));
  // The first offer with a title wins: id 1 came on the first page, and id 2 with the same title
  // came on the second.
  EXPECT_EQ(feed_->DownloadOffers[0]->OfferID, "1");
  EXPECT_EQ(feed_->supportUrl, "https://support.example/help");
  feed_->StartSupport();
  EXPECT_EQ(platform::Device::OpenedUrls(), (std::vector<std::string>{"https://support.example/help"}));
  // The support address comes from the feed's answer, so its scheme is checked before the device
  // is asked to open it.
  feed_->supportUrl = "javascript:alert(1)";
  feed_->StartSupport();
  EXPECT_EQ(platform::Device::OpenedUrls().size(), 1u) << "only web addresses open";
}

TEST_F(FyberFeedTest, Read_EndsWithoutTheEventOnAFailedPageOrAnAnswerWithoutPages) {
  struct Case {
    const char* name;
    PeerAnswer second;
  };
  const Case cases[] = {
      {"HTTP error", {500, R"({"code":"ERROR"})"}},
      {"not JSON", {200, "<html>busy</html>"}},
      {"no page count", {200, R"({"offers":[]})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loadedEvents_ = 0;
    const PeerAnswer second = c.second;
    peer_.MainFeed([second](int n, const httplib::Request&) {
      // Each case makes two requests, so an even n is its first page even if the count runs on
      // from one case to the next.
      return n % 2 == 0 ? PeerAnswer{200, MainPage(3, json::array({MainOffer("First page", 1)}))} : second;
    });
    const size_t before = peer_.Targets().size();
    feed_->LoadFyberAPI();
    Settle();
    // The first page announced three pages, so a reader that carried on after the bad one would
    // have made a third request.
    EXPECT_EQ(peer_.Targets().size() - before, 2u) << "no page after the failed one";
    EXPECT_EQ(loadedEvents_, 0);
    // The offers read before the failure stay listed. One title after each case also shows that a
    // new read starts with empty lists.
    EXPECT_EQ(Titles(feed_->AllOffers), (std::vector<std::string>{"First page"}));
  }
}

TEST_F(FyberFeedTest, Read_AnEmptyFeedStillRaisesTheEvent) {
  // The page count is given here and only the offers are missing, so this is a complete read,
  // unlike an answer without a page count.
  peer_.MainFeed([](int, const httplib::Request&) { return PeerAnswer{200, MainPage(1, json::array())}; });
  feed_->LoadFyberAPI();
  Settle();
  EXPECT_EQ(peer_.Targets().size(), 1u);
  EXPECT_EQ(loadedEvents_, 1);
  EXPECT_FALSE(feed_->OffersAvailable());
  EXPECT_FALSE(feed_->DownloadOffersAvailable());
}

TEST_F(FyberFeedTest, Read_ANewerReadReplacesOneStillRunning) {
  auto gate = peer_.Server().MakeGate();
  peer_.MainFeed([gate](int n, const httplib::Request&) {
    // The first request waits at the gate on the peer's side while later ones are answered at
    // once, so the old answer is certain to come after the new read has begun.
    if (n == 0) {
      gate->Wait();
      return PeerAnswer{200, MainPage(1, json::array({MainOffer("Old read", 1)}))};
    }
    return PeerAnswer{200, MainPage(1, json::array({MainOffer("New read", 2)}))};
  });
  feed_->LoadFyberAPI();
  // The first read's request has reached the peer, which holds its answer back.
  for (int i = 0; i < 100000 && peer_.Targets().empty(); ++i) {
    // Requests move forward by polling, so the wait has to poll too. The bound ends it after at
    // least ten seconds if nothing arrives.
    platform::WebRequest::PollAll();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ASSERT_EQ(peer_.Targets().size(), 1u);
  feed_->LoadFyberAPI();
  // Gives the second read some frames to get going before the gate lets the first answer through.
  Eng().StepFrames(2);
  gate->Open();
  Settle();
  EXPECT_EQ(peer_.Targets().size(), 2u);
  // The late answer must neither add its offer to the lists nor raise the event for a read that
  // was replaced.
  EXPECT_EQ(Titles(feed_->AllOffers), (std::vector<std::string>{"New read"}));
  EXPECT_EQ(loadedEvents_, 1);
}

TEST_F(FyberFeedTest, Read_WithoutAKeyAsksNothingAndTheKeyNeverReachesTheLog) {
  // A failing answer is used because the error path is where an address, and the key with it,
  // would be likely to be logged.
  peer_.MainFeed([](int, const httplib::Request&) { return PeerAnswer{500, "{}"}; });
  feed_->LoadFyberAPI();
  Settle();
  EXPECT_FALSE(LogMentions(feed_test::kFeedKey));
  platform::AppSettings::Set("fyberApiKey", "");
  const size_t before = peer_.Targets().size();
  feed_->LoadFyberAPI();
  Settle();
  EXPECT_EQ(peer_.Targets().size(), before);
  EXPECT_EQ(loadedEvents_, 0);
  EXPECT_TRUE(Logged("FyberAPIController | The offer feed's address or key is not configured; no app offers"));
}

TEST_F(FyberFeedTest, StartUp_ReadsTheFeedWhenStartUpFinishesAndAgainForARegistrationAfterIt) {
  peer_.MainFeed([](int, const httplib::Request&) {
    return PeerAnswer{200, MainPage(1, json::array({MainOffer("Game", 1)}))};
  });
  using com::ondrel::Velmora::Scripts::Server::UserServerCommunicationController;
  // Registered during start-up: the start-up read already has the id.
  UserServerCommunicationController::OnPlayerRegistered.Raise(31);
  // A registration before start-up has finished asks for nothing, since the read at the end of
  // start-up is still to come.
  Settle();
  EXPECT_TRUE(peer_.Targets().empty());
  com::ondrel::Velmora::AppStartController::OnAppStartFinished.Raise();
  Settle();
  EXPECT_EQ(loadedEvents_, 1);
  EXPECT_TRUE(feed_->DownloadOffersAvailable());
  ASSERT_EQ(peer_.Targets().size(), 1u);
  // The event carried 31, but the state's own id was not set yet. The address takes the id from
  // the state, so it still holds the unregistered one.
  EXPECT_NE(peer_.Targets()[0].find("&uid=-9999&"), std::string::npos);
  // Registered only after start-up: the feed is read again for the new id.
  state_->UserIdFromServer = 31;
  UserServerCommunicationController::OnPlayerRegistered.Raise(31);
  Settle();
  ASSERT_EQ(peer_.Targets().size(), 2u);
  EXPECT_NE(peer_.Targets()[1].find("&uid=31&"), std::string::npos);
  EXPECT_EQ(loadedEvents_, 2);
}

}  // namespace
