// The tuning record: the download from a loopback storage, the apostrophe form of "data", the
// mapping over built-in values, the failures that count as a missing file, and the derived
// tests and look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>

#include "core/Balancing.h"
#include "engine/Application.h"
#include "platform/AppSettings.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "platform/Reachability.h"
#include "tests/core/StartUpTestSupport.h"
#include "tests/platform/LoopbackServer.h"

namespace {

using namespace com::ondrel::Velmora;
using Offerwall::OfferwallEntry;
using OfferwallCategoryType = Balancing::OfferwallCategoryType;

// A file as the storage serves it: double quotes inside "data" written as apostrophes.
const char* kRealShapedBody =
    R"({"version":3,"data":"{'BalancingVersion':'2026.03','QuestionsPerQuiz':12,)"
    R"('SupportedLanguages':['de','en'],'ValidateOffers':{'x':0,'y':1},)"
    R"('TimeServerUrl':'http://127.0.0.1:1/time','HappyHourOffers':['Fyber',2],)"
    R"('DiamondCardData':[{'Name':'Basic','TitleKey':'Card.Basic','Level':0,'CoinRequirement':500,'DiamondOutcome':5}],)"
    R"('Payouts':[{'LanguageCode':'en-US','RegionCode':'US','PayoutDatas':[{'Type':'PayPal','Value':5,'CurrencySymbol':'$'}]}],)"
    R"('OfferwallEntryReward':[{'OfferwallEntry':'Fyber','Reward':'>+500'},{'OfferwallEntry':2,'Reward':'up to 80'}],)"
    R"('OfferwallOfferHorizontalAreasAndroid':{'OfferwallTasks':['TapResearch','Fyber']},)"
    R"('Sales':[{'SaleContent':'robo_1','SaleType':'Robo','StartDay':'Friday','StartHourLocal':18,'SaleBannerColor':{'r':1,'g':0.5,'b':0,'a':1}}],)"
    R"('SeasonChallenges':[{'Name':'March','MonthNumber':3,'QuizCategoryId':'cat_spring'}],)"
    R"('InfluencerData':[{'Id':'cat_star','LanguageCultureCodes':['de'],'StartUnixTimestampUtc':'1772000000'}],)"
    R"('NoSuchKey':7,'dontUpdateBalancing':true,'BalancingFileName':'other'}"})";

// Each test runs a real HTTP exchange against its own loopback storage, with one Balancing
// component in the scene and a counter on its update event. Serve picks the answer, Load runs the
// download, and the checks then read balancing_. Tests that need only the mapping skip both and
// call ParseJSON directly.
class BalancingTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    // The pattern takes any word-character file name, so a renamed file such as balancing_v2.json
    // is answered too and the tests can check the name from the recorded path.
    storage_.Get(R"(/storage/velmora/cp/(\w+)\.json)",
                 [this](const httplib::Request&, httplib::Response& res) {
                   // The handler runs on a server thread while Serve writes from the test thread,
                   // so status and body are read under the lock.
                   std::lock_guard<std::mutex> lock(mutex_);
                   res.status = status_;
                   res.set_content(body_, "application/json");
                 });
    ASSERT_TRUE(storage_.Start());
    // The setting stops at /storage/; the component is expected to append velmora/cp/ and the file
    // name, as the path checks below show.
    platform::AppSettings::Set("balancingStorageUrl", storage_.Url("/storage/"));
    // Forced so that the result does not depend on the network of the machine running the tests;
    // the offline test overrides it.
    platform::Reachability::Force(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    balancing_ = &SceneRef().CreateGameObject("Balancing").AddComponent<Balancing>();
    // Counts every announcement, whether it comes from a load or from a direct ParseJSON call.
    updated_ = Balancing::OnBalancingUpdated.Subscribe([this] { ++updates_; });
  }

  // Status and body change under one lock, so a request never sees the status of one answer with
  // the body of another. The answer stays in force until the next Serve.
  void Serve(int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }

  // Runs the start-up entry to its end on the test clock.
  void Load() {
    // Every call adds a fresh Runner, so a test may load more than once.
    auto& runner = SceneRef().CreateGameObject("Runner").AddComponent<Runner>();
    runner.StartCoroutine(balancing_->LoadBalancingData(false));
    // A failed ASSERT leaves only this helper, not the calling test, whose own checks still run.
    ASSERT_TRUE(DrainTransfers());
    // With the transfers drained, the coroutine still needs frames to pick up the result and
    // finish before the test looks at the values.
    Eng().StepFrames(2);
  }

  // An empty component that only hosts the coroutine, which keeps the load independent of the
  // Balancing object's own game object.
  class Runner : public engine::Component {};

  testing_support::LoopbackServer storage_;
  std::mutex mutex_;
  // Without a Serve call the answer is 200 with an empty body, which counts as a missing file.
  int status_ = 200;
  std::string body_;
  Balancing* balancing_ = nullptr;
  // Never reset by Load, so after several loads in one test it holds their sum.
  int updates_ = 0;
  // The callback writes updates_ through this. As the last member it is destroyed first, while the
  // counter still exists.
  engine::Subscription updated_;
};

TEST_F(BalancingTest, RealShapedFile_IsMappedOverTheBuiltInValues) {
  balancing_->MaxEnergyAmount =
      99;  // a start value of the scene; the file's absence of the key restores 5
  Serve(200, kRealShapedBody);
  Load();

  ASSERT_EQ(updates_, 1);
  EXPECT_EQ(storage_.LastRequest().path, "/storage/velmora/cp/balancing.json");
  // Read through the static Instance rather than balancing_, which also shows that the loaded
  // component is the one other code reaches.
  const Balancing& b = *Balancing::Instance;
  EXPECT_EQ(b.BalancingVersion, "2026.03");
  EXPECT_EQ(b.QuestionsPerQuiz, 12);
  EXPECT_EQ(b.SupportedLanguages, (std::vector<std::string>{"de", "en"}));
  EXPECT_EQ(b.ValidateOffers, engine::Vector2(0, 1));
  EXPECT_EQ(b.TimeServerUrl, "http://127.0.0.1:1/time");
  // The file lists 'Fyber' and 2: an enum value may come as its name or as its number, and 2 is
  // TapResearch.
  EXPECT_EQ(b.HappyHourOffers,
            (std::vector<OfferwallEntry>{OfferwallEntry::Fyber, OfferwallEntry::TapResearch}));
  ASSERT_EQ(b.DiamondCardData.size(), 1u);
  EXPECT_EQ(b.DiamondCardData[0].CoinRequirement, 500);
  // The row has no Capacity key; it carries 'DiamondOutcome':5.
  EXPECT_EQ(b.DiamondCardData[0].Capacity(), 5);
  ASSERT_EQ(b.Payouts.size(), 1u);
  // The row does carry LanguageCode en-US, but Language is a separate field and is not derived
  // from it.
  EXPECT_EQ(b.Payouts[0].Language, "German (Germany)")
      << "row fields the file lacks keep the row's defaults";
  ASSERT_EQ(b.Payouts[0].PayoutDatas.size(), 1u);
  EXPECT_EQ(b.Payouts[0].PayoutDatas[0].Type, Payout::PayoutType::PayPal);
  // Defaults also hold two levels down: the file's PayPal entry gives only Type, Value and
  // CurrencySymbol.
  EXPECT_EQ(b.Payouts[0].PayoutDatas[0].DiamondsToCash, 100);
  ASSERT_EQ(b.Sales.size(), 1u);
  EXPECT_EQ(b.Sales[0].StartDay, platform::DayOfWeek::Friday);
  EXPECT_EQ(b.Sales[0].SaleBannerColor, engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(b.Sales[0].SaleNavButtonSpriteName, "Image_Sale_Ribbon");
  ASSERT_EQ(b.SeasonChallenges.size(), 1u);
  EXPECT_EQ(b.SeasonChallenges[0].EndDayNumber, -1);
  EXPECT_EQ(b.SeasonChallenges[0].BannerTitleTextOutlineDistance, engine::Vector2(1, -1));
  ASSERT_EQ(b.InfluencerData.size(), 1u);
  EXPECT_EQ(b.InfluencerData[0].Id, "cat_star");
  // Keys the file leaves out take the built-in values, not the earlier ones.
  EXPECT_EQ(b.MaxEnergyAmount, 5);
  EXPECT_EQ(b.EnergyRefillDurationInSeconds, 1800);
  EXPECT_EQ(b.OneSignalAppId, "NOT_SET");
  // An area the file leaves out stays without a value instead of becoming an empty list; the file
  // has only the horizontal Android one.
  EXPECT_FALSE(b.OfferwallOfferVerticalAreasAndroid.has_value());
  EXPECT_EQ(b.FyberDailyTasAppRewardRange, engine::Vector2(0, 400));
}

TEST_F(BalancingTest, RealShapedFile_NonPublicSettingsAreNotKeys) {
  Serve(200, kRealShapedBody);
  Load();
  // Drops the first load's request so that the count below covers the second load alone.
  storage_.ClearRequests();
  // The file's 'dontUpdateBalancing' and 'BalancingFileName' were ignored: a second load
  // still asks for "balancing.json".
  Load();
  // Had 'dontUpdateBalancing':true been applied, the second load would send nothing and the count
  // would be 0.
  ASSERT_EQ(storage_.RequestCount(), 1u);
  EXPECT_EQ(storage_.LastRequest().path, "/storage/velmora/cp/balancing.json");
}

// One bad answer and the trace it should leave. The name becomes part of the test name, so it must
// be unique and use only letters, digits or underscores.
struct MissingCase {
  const char* name;
  int status;
  std::string body;
  const char* errorLine;  // start of the error line, or nullptr for none
};

class BalancingMissingTest : public BalancingTest,
                             public ::testing::WithParamInterface<MissingCase> {};

// The 7 tells three outcomes apart: 12 would mean the file was applied, 10 that the built-in value
// was restored, and 7 that nothing was touched. This is the opposite of a readable file, where
// absent keys do go back to the built-in values. UnknownEnumName shows that a bad value under one
// key also leaves the other keys alone.
TEST_P(BalancingMissingTest, CountsAsMissing_KeepsTheValuesAndAnnouncesOnce) {
  const MissingCase c = GetParam();
  balancing_->QuestionsPerQuiz = 7;
  Serve(c.status, c.body);
  Load();
  EXPECT_EQ(updates_, 1);
  EXPECT_EQ(balancing_->QuestionsPerQuiz, 7);
  // An empty body, a null "data" and an absent "data" are ordinary absence and pass silently; the
  // other cases must name their cause.
  if (c.errorLine) {
    EXPECT_TRUE(WroteError(c.errorLine)) << c.errorLine;
  } else {
    EXPECT_FALSE(WroteError(""));
  }
}

// DataNotJson lacks the closing brace inside the text. DataRealJson holds a value that would fit,
// but as an object: "data" must be a string, so it is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Files, BalancingMissingTest,
    ::testing::Values(
        MissingCase{"NotFound", 404, "", "HTTP/1.1 404 Not Found"},
        MissingCase{"EmptyBody", 200, "", nullptr},
        MissingCase{"DataNull", 200, R"({"data":null})", nullptr},
        MissingCase{"NoData", 200, R"({"other":1})", nullptr},
        MissingCase{"BodyNotJson", 200, "<html>", "Balancing | Tuning file is not JSON"},
        MissingCase{"DataNotJson", 200, R"({"data":"{'QuestionsPerQuiz':12"})",
                    "Balancing | Tuning values cannot be read: the data text is not JSON"},
        MissingCase{"ValueDoesNotFit", 200,
                    R"({"data":"{'QuestionsPerQuiz':'many','MaxEnergyAmount':8}"})",
                    "Balancing | Tuning values cannot be applied: QuestionsPerQuiz"},
        MissingCase{"UnknownEnumName", 200, R"({"data":"{'HappyHourOffers':['Nowhere']}"})",
                    "Balancing | Tuning values cannot be applied: HappyHourOffers"},
        MissingCase{"DataRealJson", 200, R"({"data":{"QuestionsPerQuiz":12}})",
                    "Balancing | Tuning values cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BalancingTest, Offline_NoRequestAndAnnouncesOnce) {
  platform::Reachability::Force(platform::NetworkReachability::NotReachable);
  Serve(200, kRealShapedBody);
  Load();
  EXPECT_EQ(storage_.RequestCount(), 0u);
  EXPECT_EQ(updates_, 1);
  // 10 is the built-in value; the served file would have made it 12.
  EXPECT_EQ(balancing_->QuestionsPerQuiz, 10);
}

// The switch must hold in debug and release builds alike. The listeners are still told after each
// load, hence two updates for two rounds and no request.
TEST_F(BalancingTest, DontUpdate_NoRequestEvenWhenForced) {
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug);
    engine::Application::SetDebugBuild(debug);
    balancing_->SetDontUpdateBalancing(true);
    Serve(200, kRealShapedBody);
    Load();
    EXPECT_EQ(storage_.RequestCount(), 0u);
  }
  EXPECT_EQ(updates_, 2);
}

TEST_F(BalancingTest, FileName_IsASceneSetting) {
  balancing_->SetBalancingFileName("balancing_v2");
  // The text {} is a valid file with no keys, enough for a load where only the requested path
  // matters.
  Serve(200, R"({"data":"{}"})");
  Load();
  EXPECT_EQ(storage_.LastRequest().path, "/storage/velmora/cp/balancing_v2.json");
}

// x is the number for every platform but iOS, y the one for iOS. The rows with -3 and 0.5 put a
// stray value in the number that must be ignored.
struct PaymentCase {
  engine::RuntimePlatform platform;
  bool editorIsIos;
  float x, y;
  bool enabled;
};

TEST_F(BalancingTest, IsPaymentEnabled_TakesThePlatformsNumber) {
  const PaymentCase cases[] = {
      {engine::RuntimePlatform::Android, false, 1, 0, true},        // built in: on elsewhere
      {engine::RuntimePlatform::IPhonePlayer, false, 1, 0, false},  // built in: off on iOS
      {engine::RuntimePlatform::IPhonePlayer, false, 0, 1, true},
      {engine::RuntimePlatform::IPhonePlayer, false, -3, 1, true},
      {engine::RuntimePlatform::Android, false, 0, 0.5f, false},
      {engine::RuntimePlatform::Desktop, false, 1, 0, true},
      {engine::RuntimePlatform::Desktop, true, 1, 0, false},  // the editor flag poses as iOS
  };
  // Platform, editor flag and pair are all set in each round, so no row depends on the one before
  // it.
  for (const PaymentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.platform) << " " << c.x << "," << c.y);
    engine::Application::SetPlatform(c.platform);
    balancing_->EditorIsIosDevice = c.editorIsIos;
    balancing_->ValidateOffers = {c.x, c.y};
    EXPECT_EQ(balancing_->IsPaymentEnabled(), c.enabled);
  }
}

// The pair starts at 0,0, which would switch payments off everywhere. The Android check is the
// telling one: it turns true only if parsing put the built-in 1,0 back.
TEST_F(BalancingTest, IsPaymentEnabled_FileWithoutValidateOffersUsesTheBuiltInPair) {
  balancing_->ValidateOffers = {0, 0};
  // ParseJSON takes the value of "data" itself, a string in apostrophe form, so no server is
  // involved.
  balancing_->ParseJSON(platform::JsonValue("{'QuestionsPerQuiz':10}"));
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_FALSE(balancing_->IsPaymentEnabled());
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_TRUE(balancing_->IsPaymentEnabled());
}

// Payments come from the built-in pair here, on for Android and off for iOS, so changing the
// platform is enough to switch them.
TEST_F(BalancingTest, Tasks_NeedPaymentsTheSwitchAndNoEarlierCompletion) {
  balancing_->RateAppTaskActive = true;
  balancing_->FacebookLikeTaskActive = true;
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_TRUE(balancing_->RateAppTaskEnabled());
  EXPECT_TRUE(balancing_->FacebookLikeTaskEnabled());
  Balancing::SetIsAppRated(true);
  Balancing::SetIsFacebookLiked(true);
  EXPECT_FALSE(balancing_->RateAppTaskEnabled());
  EXPECT_FALSE(balancing_->FacebookLikeTaskEnabled());
  // The rating is cleared first, so that on iOS the missing payments are the only reason left for
  // the task to be off.
  Balancing::SetIsAppRated(false);
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_FALSE(balancing_->RateAppTaskEnabled());
}

// The region is compared with the language list as a whole word and without regard to case: DE
// finds de, while D does not. The fallback is en even when the list is empty or does not contain
// it.
TEST_F(BalancingTest, GetSupportedLanguage_FallsBackToEnglish) {
  struct Case {
    std::vector<std::string> supported;
    const char* region;
    const char* expected;
  };
  const Case cases[] = {
      {{"de", "en"}, "DE", "de"}, {{"de", "en"}, "FR", "en"}, {{"de", "en"}, "de", "de"},
      {{}, "DE", "en"},           {{"de"}, "D", "en"},        {{"de"}, "", "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    balancing_->SupportedLanguages = c.supported;
    platform::Localization::SetRegion(c.region);
    EXPECT_EQ(balancing_->GetSupportedLanguage(), c.expected);
  }
}

// Fyber has two rows and the first wins, so the reward is 500 and not 9. Removing > and + from
// ">+500" leaves a number; "up to 80" does not become one and gives no reward.
TEST_F(BalancingTest, OfferwallEntryCoinReward_StripsTheSignsFromACopyAndLeavesTheRowAsWritten) {
  balancing_->ParseJSON(
      platform::JsonValue("{'OfferwallEntryReward':[{'OfferwallEntry':'Fyber','Reward':'>+500'},{'"
                          "OfferwallEntry':'Fyber','Reward':'9'},"
                          "{'OfferwallEntry':'TapResearch','Reward':'up to 80'}]}"));
  EXPECT_EQ(balancing_->GetOfferwallEntryCoinRewardString(OfferwallEntry::Fyber), ">+500");
  RewardPtr reward = balancing_->GetOfferwallEntryCoinReward(OfferwallEntry::Fyber);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->rewardType, RewardType::Coins);
  EXPECT_EQ(reward->rewardValue, 500);
  EXPECT_TRUE(reward->payload.empty());
  // Asked again after the conversion, to show that the stripped text was not written back.
  EXPECT_EQ(balancing_->GetOfferwallEntryCoinRewardString(OfferwallEntry::Fyber), ">+500");
  EXPECT_EQ(balancing_->OfferwallEntryReward->front().Reward, ">+500");

  EXPECT_EQ(balancing_->GetOfferwallEntryCoinReward(OfferwallEntry::TapResearch), nullptr);
  EXPECT_EQ(balancing_->GetOfferwallEntryCoinReward(OfferwallEntry::Tapjoy), nullptr);
  EXPECT_EQ(balancing_->GetOfferwallEntryCoinRewardString(OfferwallEntry::Tapjoy), "0");

  // No list at all behaves as no matching row.
  balancing_->ParseJSON(platform::JsonValue("{}"));
  EXPECT_FALSE(balancing_->OfferwallEntryReward.has_value());
  EXPECT_EQ(balancing_->GetOfferwallEntryCoinReward(OfferwallEntry::Fyber), nullptr);
  EXPECT_EQ(balancing_->GetOfferwallEntryCoinRewardString(OfferwallEntry::Fyber), "0");
}

// Desktop reads the Android lists. A position is the zero-based index in the platform's list, so
// Fyber after TapResearch is 1, and -1 means not listed.
TEST_F(BalancingTest, OfferAreas_FollowThePlatform) {
  balancing_->ParseJSON(platform::JsonValue(
      "{'OfferwallOfferHorizontalAreasAndroid':{'OfferwallTasks':['TapResearch','Fyber']},"
      "'OfferwallOfferHorizontalAreasIOS':{'OfferwallTasks':['Tapjoy']}}"));
  engine::Application::SetPlatform(engine::RuntimePlatform::Desktop);
  EXPECT_EQ(balancing_->GetPositionInOfferwall(OfferwallEntry::Fyber,
                                               OfferwallCategoryType::BestOfferHorizontal),
            1);
  EXPECT_TRUE(balancing_->IsInPreOfferwallActive(OfferwallEntry::TapResearch,
                                                 OfferwallCategoryType::BestOfferHorizontal));
  // Tapjoy stands only in the iOS list, so it is absent here and comes first after the platform
  // change below.
  EXPECT_EQ(balancing_->GetPositionInOfferwall(OfferwallEntry::Tapjoy,
                                               OfferwallCategoryType::BestOfferHorizontal),
            -1);
  // Neither platform's vertical area is in the text; a missing area gives null, and the active
  // check must cope with that and answer false.
  EXPECT_EQ(balancing_->GetPreOfferwallOfferArea(OfferwallCategoryType::BestOfferVertical),
            nullptr);
  EXPECT_FALSE(balancing_->IsInPreOfferwallActive(OfferwallEntry::Fyber,
                                                  OfferwallCategoryType::BestOfferVertical));

  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(balancing_->GetPositionInOfferwall(OfferwallEntry::Tapjoy,
                                               OfferwallCategoryType::BestOfferHorizontal),
            0);

  // A category outside the handled ones gives null as well, but unlike a missing area it also
  // writes an error with the number.
  EXPECT_EQ(balancing_->GetPreOfferwallOfferArea(static_cast<OfferwallCategoryType>(5)), nullptr);
  EXPECT_TRUE(
      WroteError("Balancing | GetPreOfferwallOfferArea: offerwall type 5 is not implemented"));
}

TEST_F(BalancingTest, ShareUrlFromPool_DrawsEveryElementAndEmptyGivesEmptyText) {
  EXPECT_EQ(balancing_->GetShareUrlFromPool(), "");
  balancing_->ShareServerUrlPool = {"https://a/", "https://b/", "https://c/"};
  std::set<std::string> seen;
  // With even draws, the chance that 300 of them miss one of three elements is about 3 *
  // (2/3)^300, far below anything a test run would meet.
  for (int i = 0; i < 300; ++i) seen.insert(balancing_->GetShareUrlFromPool());
  EXPECT_EQ(seen, (std::set<std::string>{"https://a/", "https://b/", "https://c/"}));
}

// The setter must reach the stored preference under its key at once, without a separate save step,
// and must leave the other flag alone.
TEST_F(BalancingTest, PreferenceFlags_AreReadAndWrittenAtOnce) {
  EXPECT_FALSE(Balancing::IsAppRated());
  Balancing::SetIsAppRated(true);
  EXPECT_TRUE(platform::PlayerPrefs::GetBool("IsAppRated"));
  EXPECT_FALSE(Balancing::IsFacebookLiked());
}

// The shipped file is plain JSON, so it is first brought into the storage's apostrophe form and
// then takes the same path as a download.
TEST_F(BalancingTest, ShippedTuningFile_AppliesWithoutDroppingAnything) {
  std::ifstream in(std::string(VELMORA_DATA_DIR) + "/balancing.json");
  ASSERT_TRUE(in) << "data/balancing.json";
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bool ok = false;
  const platform::JsonValue tuning = platform::Json::Parse(text, &ok);
  ASSERT_TRUE(ok);
  std::string served = tuning.dump();
  // Must come before the replacement: afterwards an apostrophe from a text could not be told from
  // a swapped quote and would end that text early.
  ASSERT_EQ(served.find('\''), std::string::npos) << "an apostrophe would read as a quote";
  std::replace(served.begin(), served.end(), '"', '\'');
  balancing_->ParseJSON(platform::JsonValue(served));
  EXPECT_EQ(updates_, 1);
  // A value that does not fit would drop the whole file with an error line starting with this
  // word, so its absence shows that every key was accepted.
  EXPECT_FALSE(WroteError("Balancing"));
  EXPECT_FALSE(balancing_->DiamondCardData.empty());
  EXPECT_FALSE(balancing_->SupportedLanguages.empty());
}

}  // namespace
