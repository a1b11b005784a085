// The feature channels against a loopback backend: what each sending operation puts on the
// wire, where each answer goes, and who switches the busy spinner off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "offers/ActivitiesController.h"
#include "offers/OfferwallController.h"
#include "platform/PlayerPrefs.h"
#include "platform/TimeZone.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/BannerServerCommunicationController.h"
#include "server/CurrencyServerCommunicationController.h"
#include "server/PayoutServerCommunicationController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/DynamicBannerController.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIWaitingSpinner.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using Scripts::Server::ActivitiesServerCommunicationController;
using Scripts::Server::BannerServerCommunicationController;
using Scripts::Server::CurrencyServerCommunicationController;
using Scripts::Server::PayoutServerCommunicationController;
using Scripts::Server::PreOfferwallServerCommunicationController;
using Scripts::Server::RequestType;
using Scripts::Server::ServerCommunicationController;

// The base address ends in "/" and the channel's path begins with one, hence the double slash. The
// peer looks answers up by the exact string, so a tidied path here would miss the entry and the
// default answer would be served.
constexpr const char* kBannerPath = "/api//banner/active";
// One banner of each kind. The first URL has its slashes escaped as JSON allows and the second has
// them plain, so both spellings pass through the parser.
constexpr const char* kBannerAnswer = R"({"status": 200, "data": {
  "topBanner": [{"id": 1, "slot": 1, "action": 3, "file": {"name": "a", "url": "http:\/\/x\/a.png"}}],
  "actionBanner": [{"id": 2, "slot": 2, "action": 20, "file": {"name": "b", "url": "http://x/b.png"}}]}})";

// Puts the channels and the views that consume their answers on one object, so a test can follow a
// request from the sending call through the wire to the view, the spinner or a dialog.
class FeatureChannelsTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    auto& root = SceneRef().CreateGameObject("Backend");
    AddBalancing(root);
    // The user id ends up in request paths, for instance "/api/fybers/7/videos".
    root.AddComponent<GameState>().UserIdFromServer = 7;
    banner_ = &root.AddComponent<BannerServerCommunicationController>();
    activities_ = &root.AddComponent<ActivitiesServerCommunicationController>();
    currency_ = &root.AddComponent<CurrencyServerCommunicationController>();
    payout_ = &root.AddComponent<PayoutServerCommunicationController>();
    preOfferwall_ = &root.AddComponent<PreOfferwallServerCommunicationController>();
    root.AddComponent<Offerwall::ActivitiesController>();
    root.AddComponent<Offerwall::OfferwallController>();
    root.AddComponent<UI::DynamicBannerController>();
    root.AddComponent<UI::UIFeedbackController>();
    auto& spinner = root.AddComponent<UI::UIWaitingSpinner>();
    spinnerBackground_ = &root.CreateChild("SpinnerBackground");
    // Starts hidden, so a spinner found on later was switched on by the code under test or by the
    // test itself.
    spinnerBackground_->SetActive(false);
    spinner.background = spinnerBackground_;

    subscriptions_ += UI::DynamicBannerController::OnDynamicBannerLoadingFinished.Subscribe(
        [this] { ++bannersApplied_; });
    subscriptions_ += Offerwall::OfferwallController::OnReceiveReward.Subscribe(
        [this](bool) { ++finishedOffersReceived_; });
    // These two lists record request types alone and in order of arrival, so comparing a whole
    // list also rules out extra events.
    subscriptions_ += ServerCommunicationController::OnServerRequestFailed.Subscribe(
        [this](RequestType type, int64_t, const std::string&) { failures_.push_back(type); });
    subscriptions_ += ServerCommunicationController::OnServerRequestSuccess.Subscribe(
        [this](RequestType type, const std::string&) { successes_.push_back(type); });
    subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data->Type); });
  }

  bool SpinnerOn() const { return spinnerBackground_->ActiveSelf(); }
  // Compares the path and ignores the method, so a GET and a POST to the same path would be
  // counted together.
  size_t RequestsTo(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : peer_.Requests())
      if (r.path == path) ++n;
    return n;
  }
  // Raises the static screen event directly, so listeners react to a home visit without a
  // UIController in the scene.
  static void VisitHomeScreen() {
    UI::UIController::OnGameScreenChanged.Raise(UI::UIController::GameScreen::HomeScreen,
                                                UI::UIController::GameScreenTab::None, {});
  }

  BannerServerCommunicationController* banner_ = nullptr;
  ActivitiesServerCommunicationController* activities_ = nullptr;
  CurrencyServerCommunicationController* currency_ = nullptr;
  PayoutServerCommunicationController* payout_ = nullptr;
  PreOfferwallServerCommunicationController* preOfferwall_ = nullptr;
  engine::GameObject* spinnerBackground_ = nullptr;
  int bannersApplied_ = 0;
  int finishedOffersReceived_ = 0;
  std::vector<RequestType> failures_;
  std::vector<RequestType> successes_;
  std::vector<UI::FeedbackScreenType> dialogs_;
  engine::Subscriptions subscriptions_;
};

TEST_F(FeatureChannelsTest, Banners_AreRequestedWithTheSpinnerOnAndHandedToTheBannerViews) {
  peer_.Answer("GET", kBannerPath, 200, kBannerAnswer);
  banner_->LoadBannerData();
  // Checked before any frame has run: the spinner must come on within the call itself and not with
  // the answer.
  EXPECT_TRUE(SpinnerOn());
  Settle();

  ASSERT_EQ(RequestsTo(kBannerPath), 1u);
  EXPECT_EQ(bannersApplied_, 1);
  EXPECT_TRUE(banner_->IsBannerDataLoaded());
  EXPECT_FALSE(SpinnerOn());
  const auto& top = UI::DynamicBannerController::Instance->TopBanners();
  ASSERT_EQ(top.size(), 1u);
  // The answer had "http:\/\/x\/a.png"; the view must hold the URL with the escapes resolved.
  EXPECT_EQ(top.at(1)->FileData.at("url"), "http://x/a.png");
  EXPECT_EQ(UI::DynamicBannerController::Instance->ActionBanners().count(2), 1u);

  // Once an answer has arrived, visiting the home screen asks no more.
  VisitHomeScreen();
  Settle();
  EXPECT_EQ(RequestsTo(kBannerPath), 1u);
}

TEST_F(FeatureChannelsTest, Banners_AskedForAgainWhileTheirRequestIsOut_GoOutOnceAndApplyOnce) {
  // Start-up opens the home screen (which asks), then asks itself: one request serves both.
  peer_.Answer("GET", kBannerPath, 200, kBannerAnswer);
  // The visit itself sends the request. The explicit ask and the second visit then find it running
  // and join it. LoadBannerData still returns true in that case, so true does not mean that a new
  // request went out.
  VisitHomeScreen();
  EXPECT_TRUE(banner_->IsBannerRequestInFlight());
  EXPECT_TRUE(banner_->LoadBannerData());
  VisitHomeScreen();
  Settle();
  EXPECT_EQ(RequestsTo(kBannerPath), 1u);
  EXPECT_EQ(bannersApplied_, 1);
  EXPECT_FALSE(banner_->IsBannerRequestInFlight());
  EXPECT_FALSE(SpinnerOn());

  // Once the answer is in, an explicit ask sends again.
  EXPECT_TRUE(banner_->LoadBannerData());
  Settle();
  EXPECT_EQ(RequestsTo(kBannerPath), 2u);
}

// "Try again" gives a slow banner request up and sends a new one; only the new answer is read.
TEST_F(FeatureChannelsTest, Banners_ReloadWhileTheRequestIsOutSendsANewOneAndAppliesOnlyItsAnswer) {
  // Answer and Hold write to the same entry: the first sets code and body, the second adds the
  // gate and leaves those as they are.
  peer_.Answer("GET", kBannerPath, 200, kBannerAnswer);
  auto held = peer_.Hold("GET", kBannerPath);
  EXPECT_TRUE(banner_->LoadBannerData());
  ASSERT_TRUE(banner_->IsBannerRequestInFlight());
  // Unlike LoadBannerData, this does not join the running request. The channel remains in flight
  // and the spinner on, because the new request takes over at once.
  EXPECT_TRUE(banner_->ReloadBannerData());
  EXPECT_TRUE(banner_->IsBannerRequestInFlight());
  EXPECT_TRUE(SpinnerOn());
  // Both requests wait on the same gate, so one opening releases them together and the abandoned
  // answer really does arrive.
  held->Open();  // both answers come
  Settle();
  EXPECT_EQ(RequestsTo(kBannerPath), 2u);
  EXPECT_EQ(bannersApplied_, 1) << "the given-up request's answer is not read";
  EXPECT_FALSE(banner_->IsBannerRequestInFlight());
  EXPECT_FALSE(SpinnerOn());
}

TEST_F(FeatureChannelsTest, Banners_AnotherRequestsSuccessLeavesItsSpinnerStanding) {
  peer_.Answer("GET", "/api/activities", 200, R"({"status": 200, "data": {}})");
  // The test switches the spinner on as if some other request owned it. The banner channel hears
  // the activities success too and must not take it for its own.
  UI::UIWaitingSpinner::Instance->SetActive(true);
  activities_->SendRequestActivities();
  Settle();

  ASSERT_EQ(successes_, std::vector<RequestType>{RequestType::Activities});
  EXPECT_TRUE(SpinnerOn());
  EXPECT_TRUE(Offerwall::ActivitiesController::LoadedInitialActivities);
}

TEST_F(FeatureChannelsTest, Banners_AFailedRequestHidesTheSpinnerAndTheNextHomeVisitAsksAgain) {
  // The failure leaves the data marked as not loaded, and that is what lets the next home visit
  // send again. After a success the same visit would stay silent.
  peer_.Answer("GET", kBannerPath, 500, R"({"status": 9999})");
  banner_->LoadBannerData();
  Settle();
  EXPECT_FALSE(SpinnerOn());
  EXPECT_FALSE(banner_->IsBannerDataLoaded());
  EXPECT_EQ(bannersApplied_, 0);

  peer_.Answer("GET", kBannerPath, 200, kBannerAnswer);
  VisitHomeScreen();
  EXPECT_TRUE(SpinnerOn());
  Settle();
  EXPECT_EQ(RequestsTo(kBannerPath), 2u);
  EXPECT_EQ(bannersApplied_, 1);
  EXPECT_FALSE(SpinnerOn());
}

TEST_F(FeatureChannelsTest, Banners_AreNeverAskedForByAFirstTimeUser) {
  // Written before the first ask, because the value 1 is what keeps the channel quiet. Both ways
  // of asking are tried, the explicit call and the home visit, and neither may leave the spinner
  // on.
  platform::PlayerPrefs::SetInt("CurrentUserExperience", 1);
  banner_->LoadBannerData();
  VisitHomeScreen();
  Settle();
  EXPECT_EQ(RequestsTo(kBannerPath), 0u);
  EXPECT_FALSE(SpinnerOn());
}

TEST_F(FeatureChannelsTest, Banners_AnUnreadableAnswerIsAFailureThatLeavesTheViewsAlone) {
  peer_.Answer("GET", kBannerPath, 200, "not json");
  banner_->LoadBannerData();
  Settle();
  EXPECT_EQ(bannersApplied_, 0);
  // The HTTP code was 200, yet the channel reports a failure. The banner code therefore needs no
  // separate path for bad JSON: spinner and loaded flag behave as after a 500.
  EXPECT_EQ(failures_, std::vector<RequestType>{RequestType::DynamicBanner});
  EXPECT_FALSE(SpinnerOn());
  EXPECT_FALSE(banner_->IsBannerDataLoaded());
  EXPECT_TRUE(UI::DynamicBannerController::Instance->TopBanners().empty());

  // The next home visit asks again and takes a readable answer.
  peer_.Answer("GET", kBannerPath, 200, kBannerAnswer);
  VisitHomeScreen();
  Settle();
  EXPECT_EQ(bannersApplied_, 1);
}

TEST_F(FeatureChannelsTest, PreOfferwallTasks_TravelUnderTheirFormNames) {
  const struct {
    RequestType type;
    const char* form;
  } cases[] = {
      {RequestType::AppRating, "type=app_rating"},
      {RequestType::FyberDailyOffer, "type=fyber_daily_offer"},
      {RequestType::FacebookLike, "type=facebook_like"},
      {RequestType::DailyReward, "type=daily_reward"},
  };
  for (const auto& c : cases) {
    // The second argument, 99, does not appear in the expected body; the type name is all that
    // travels.
    preOfferwall_->SendAppTaskStarted(c.type, 99);
    Settle();
    const auto request = peer_.LastRequest();
    EXPECT_EQ(request.method, "POST") << c.form;
    EXPECT_EQ(request.path, "/api/preofferwalls/tasks") << c.form;
    EXPECT_EQ(request.body, c.form);
  }
}

TEST_F(FeatureChannelsTest, PreOfferwallTasks_AnyOtherTypeSendsNothingAndSaysSo) {
  // Both are valid request types elsewhere but have no form name as a task. The call logs the type
  // and returns without sending, so Settle finds no transfer to wait for.
  for (RequestType type : {RequestType::SendFirebaseID, RequestType::SeasonChallengeRegistration}) {
    preOfferwall_->SendAppTaskStarted(type, 0);
  }
  Settle();
  EXPECT_EQ(peer_.RequestCount(), 0u);
  EXPECT_TRUE(Logged("Reward Type SendFirebaseID not defined yet"));
  EXPECT_TRUE(Logged("Reward Type SeasonChallengeRegistration not defined yet"));
}

// Only a 200 carries a list: any other answer is a failed poll, never an empty list.
TEST_F(FeatureChannelsTest, FinishedOffers_OnlyA200AnswerReachesTheCrediting) {
  const struct {
    int code;
    // All rows get the same body with an empty transaction list, so the code alone decides. The
    // event counter is never reset: it goes to 1 with the first row and must still be 1 after the
    // last.
    bool reaches;
  } cases[] = {{200, true}, {502, false}, {204, false}, {404, false}, {500, false}, {403, false}};
  int expected = 0;
  for (const auto& c : cases) {
    peer_.Answer("GET", "/api/offer/list", c.code, R"({"status": 1, "data": {"transactions": []}})");
    preOfferwall_->GetFinishedOffers();
    Settle();
    if (c.reaches) ++expected;
    EXPECT_EQ(finishedOffersReceived_, expected) << "HTTP " << c.code;
  }
  EXPECT_TRUE(Logged("GetFinishedOffers"));
}

TEST_F(FeatureChannelsTest, VideoUsageAndEnergyRestore_GoToTheirPaths) {
  preOfferwall_->SendFyberVideoUsage(Offerwall::VideoAdSource::EnergyDailyTask, "t-1");
  Settle();
  auto request = peer_.LastRequest();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.path, "/api/fybers/7/videos");
  // The video source travels as the name of its enum value, after the transaction id.
  EXPECT_EQ(request.body, "transaction_id=t-1&video_type=EnergyDailyTask");

  preOfferwall_->SendEnergyRestoreWithCoins();
  Settle();
  request = peer_.LastRequest();
  EXPECT_EQ(request.method, "PUT");
  EXPECT_EQ(request.path, "/api/user/energy");
  // The energy package is fixed by the channel; the caller passes nothing.
  EXPECT_EQ(request.body, "package=energy_medium");
}

TEST_F(FeatureChannelsTest, Payout_FormCarriesTheZoneOffsetInWholeSecondsAndTheRoundedUpPrice) {
  // Zone names of the Etc family have their sign reversed: "Etc/GMT+5" lies five hours behind UTC,
  // giving -5 * 3600 = -18000, and "Etc/GMT-3" gives 10800. The price is value times rate, rounded
  // up: 10 * 85.5 is 855 exactly, while 3 * 33.4 is 100.2 and becomes 101.
  const struct {
    const char* zone;
    int value;
    float diamondsToCash;
    const char* offset;
    const char* price;
  } cases[] = {
      {"Etc/GMT+5", 5, 100, "-18000", "500"},
      {"Etc/GMT-3", 10, 85.5f, "10800", "855"},
      {"UTC", 3, 33.4f, "0", "101"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::TimeZone::SetForcedZone(c.zone)) << c.zone;
    Payout::PayoutData option;
    option.Type = Payout::PayoutType::PayPal;
    option.Value = c.value;
    option.DiamondsToCash = c.diamondsToCash;
    payout_->SendPayoutRequest(option, "a@b.de");
    Settle();
    const auto request = peer_.LastRequest();
    EXPECT_EQ(request.path, "/api/payouts/requests");
    // Compares the complete form, so the order of the fields counts too. The "@" of the address is
    // percent-encoded as %40.
    EXPECT_EQ(request.body, "email=a%40b.de&type=PayPal&value=" + std::to_string(c.value) +
                                "&country_code=US&utc_offset=" + c.offset +
                                "&diamonds_to_cash=" + c.price)
        << c.zone;
  }
}

TEST_F(FeatureChannelsTest, PayoutAndConverter_SwitchTheSpinnerOffOnEitherOutcome) {
  const struct {
    int code;
    bool success;
  } cases[] = {{200, true}, {201, false}, {500, false}};
  // Each round sends one payout and one conversion, which is why the totals at its end are 2 and 0
  // or 0 and 2. The status inside the body stays 200 throughout, so the HTTP code is what
  // separates the outcomes.
  for (const auto& c : cases) {
    successes_.clear();
    failures_.clear();
    peer_.Answer("POST", "/api/payouts/requests", c.code, R"({"status": 200, "data": {"success": 1}})");
    peer_.Answer("POST", "/api//actions", c.code, R"({"status": 200, "data": {"successful_actions": 1}})");
    // The payout channel is checked for switching the spinner off, so the test turns it on first.
    // The conversion below turns it on by itself.
    UI::UIWaitingSpinner::Instance->SetActive(true);
    payout_->SendPayoutRequest(Payout::PayoutData{}, "a@b.de");
    Settle();
    EXPECT_FALSE(SpinnerOn()) << "payout, HTTP " << c.code;

    currency_->SendStartMassConvertGold(2);
    EXPECT_TRUE(SpinnerOn());
    Settle();
    EXPECT_FALSE(SpinnerOn()) << "converter, HTTP " << c.code;
    EXPECT_EQ(peer_.LastRequest().body, "action=earn_gold_mass_start&count=2");
    // A code above 200 is a failure only, never a success.
    EXPECT_EQ(successes_.size(), c.success ? 2u : 0u) << c.code;
    EXPECT_EQ(failures_.size(), c.success ? 0u : 2u) << c.code;
  }
  // Ending a conversion uses the same path as starting one; the action name in the form tells them
  // apart.
  currency_->SendEndMassConvertGold(3);
  Settle();
  EXPECT_EQ(peer_.LastRequest().body, "action=earn_gold_mass_end&count=3");
}

TEST_F(FeatureChannelsTest, SeasonRegistration_AFailureOpensTheServerErrorDialog) {
  // The registration call takes no address, so the stored payout address is what goes into the
  // form.
  platform::PlayerPrefs::SetString("PayoutEmail", "p@q.de");
  peer_.Answer("POST", "/api/seasons/challenges/participates", 500, R"({"status": 9999})");
  activities_->SendSeasonChallengeRegistration();
  Settle();
  EXPECT_EQ(peer_.LastRequest().body, "email=p%40q.de");
  // Exactly one dialog may open, although the failure is announced on an event that other
  // components can hear as well.
  EXPECT_EQ(dialogs_, std::vector<UI::FeedbackScreenType>{UI::FeedbackScreenType::ServerError});
}

}  // namespace
