// The season challenge's views against a loopback backend: the progress dialog with its monthly
// tasks, join button and participant page, the join flow to the registration request, the
// season tile and banner; and the influencer banner, which like them hides while nothing runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Balancing.h"
#include "core/GameState.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputBlocker.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/ActivitiesController.h"
#include "offers/InfluencerController.h"
#include "offers/SeasonChallengeController.h"
#include "offers/UIActionBannerInfluencer.h"
#include "offers/UIActionBannerSeasonChallenge.h"
#include "offers/UIDailyTaskEntry.h"
#include "offers/UIFeedbackScreenSeasonChallenge.h"
#include "offers/UISeasonChallengeTaskEntry.h"
#include "platform/Culture.h"
#include "platform/Localization.h"
#include "platform/PlayerPrefs.h"
#include "quiz/QuizCategoryController.h"
#include "server/ActivitiesResponseParser.h"
#include "server/ActivitiesServerCommunicationController.h"
#include "server/AnalyticsController.h"
#include "tests/server/BackendTestPeer.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using engine::UiBuilder;
using Offerwall::SeasonChallengeController;
using Offerwall::UIDailyTaskEntry;
using platform::DateTime;
using UI::FeedbackScreenType;

// Builds the season and influencer views by hand, feeds them activities answers and clock times,
// and checks what they show, hide, open and close. An answer goes from Handle through the parser
// into ActivitiesController, after which SeasonChallengeController sets the participation flag and
// the views render from it. Dialog openings and closings are recorded through static events. The
// views read shared state, namely the clock, the balancing rows and the language, so a test sets
// these before it enables a view or raises the event that makes it look again.
constexpr const char* kOpenMonth = R"({"status": 200, "data": {"participating_monthly_challenge": false,
  "monthly_tasks": [{"type": "monthly_quiz", "category": "history", "completed": 2, "count": 3},
                    {"type": "monthly_invite", "completed": 0, "count": 1}]}})";
// The only task is complete at 3 of 3 while the player has not joined yet, which is the state in
// which joining is allowed.
constexpr const char* kMonthDone = R"({"status": 200, "data": {"participating_monthly_challenge": false,
  "monthly_tasks": [{"type": "monthly_quiz", "category": "history", "completed": 3, "count": 3}]}})";
// The task list is empty here, so the participant page must follow from the flag alone.
constexpr const char* kJoined = R"({"status": 200, "data": {"participating_monthly_challenge": true,
  "monthly_tasks": []}})";

class SeasonChallengeViewsTest : public backend_test::BackendTestBase {
 protected:
  void SetUp() override {
    BackendTestBase::SetUp();
    platform::Localization::SetLanguage("en");
    // The middle of the season's month, after its start on the 10th, so the season runs unless a
    // test moves the clock.
    TimeController::CurrentUTCTimeLegacy = DateTime(2026, 6, 15, 12, 0, 0);
    // The controller first, so it has set the flag when the views re-render.
    SceneRef().CreateGameObject("Season").AddComponent<SeasonChallengeController>();
    auto& root = SceneRef().CreateGameObject("Offers");
    balancing_ = &AddBalancing(root);
    SeasonChallengeData season;
    // EndDayNumber keeps its default, which stands for the month's end: the banner test expects
    // the season to run to 30 June.
    season.MonthNumber = 6;
    season.StartDayNumber = 10;
    season.QuizCategoryId = "history";
    season.TitleLocaKey = "SeasonChallenge.QuizMasters.Title";
    season.BannerDescLocaKey = "SeasonChallenge.QuizMasters.Desc";
    season.BannerPriceTagLocaKey = "SeasonChallenge.QuizMasters.Price";
    season.BannerBackgroundSpriteName = "Banner_SeasonChallenge";
    season.DailyTaskEntryPriceAmount = 40;
    season.DailyTaskEntryBadgeTextColor = {1, 1, 1, 1};
    balancing_->SeasonChallenges = {season};
    root.AddComponent<GameState>().UserIdFromServer = 7;
    root.AddComponent<SpriteAtlasController>();
    root.AddComponent<Scripts::Server::ActivitiesServerCommunicationController>();
    root.AddComponent<Scripts::AnalyticsController>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    auto& catalogue = root.AddComponent<QuizCategory::QuizCategoryController>();
    auto history = std::make_shared<QuizCategory::QuizCategoryData>();
    // The season counts as running only if its category is in the catalogue, so this id must equal
    // the row's QuizCategoryId.
    history->ID = "history";
    catalogue.AddQuizCategory(history);
    activities_ = &root.AddComponent<Offerwall::ActivitiesController>();
    subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { opened_.push_back(data); });
    subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe(
        [this](FeedbackScreenType type) { closed_.push_back(type); });
  }
  // Puts back the language that SetUp chose through a static call, which could otherwise carry
  // over into later tests of the same process.
  void TearDown() override { platform::Localization::Reset(); }

  // Puts the entry on the button's own object, so hiding the entry hides the whole tile, and wires
  // the status label it writes to.
  UIDailyTaskEntry& Tile(engine::GameObject& parent, const std::string& name) {
    engine::Button& button = UiBuilder::AddButton(parent, name);
    auto& tile = button.GetGameObject().AddComponent<UIDailyTaskEntry>();
    tile.button = &button;
    tile.statusGo = &UiBuilder::Panel(button.GetGameObject(), "Status");
    tile.statusText = &UiBuilder::AddText(*tile.statusGo, "Text");
    return tile;
  }

  // The progress dialog's view as the dialog layer frames it.
  Offerwall::UIFeedbackScreenSeasonChallenge& Dialog() {
    auto& view = SceneRef().CreateGameObject("SeasonDialog");
    // The view is inactive while its fields are wired and is switched on at the end, so its
    // enabling code does not meet null pointers. The inner panel stays inactive, because showing
    // it is the dialog's own job and the tests use it to tell open from closed.
    view.SetActive(false);
    auto& panel = UiBuilder::Panel(view, "Panel");
    panel.SetActive(false);
    auto& dialog = view.AddComponent<Offerwall::UIFeedbackScreenSeasonChallenge>();
    dialog.titleText = &UiBuilder::AddText(panel, "Title");
    dialog.page1Go = &UiBuilder::Panel(panel, "JoinPage");
    // Three tiles, while the answers above bring at most two tasks, so there is a spare one that
    // the dialog has to hide.
    for (int i = 0; i < 3; ++i) dialog.monthlyTaskEntries.push_back(&Tile(*dialog.page1Go, "Task" + std::to_string(i)));
    dialog.legalNoticeText = &UiBuilder::AddText(*dialog.page1Go, "Legal");
    dialog.page2Go = &UiBuilder::Panel(panel, "ParticipantPage");
    engine::Button& join = UiBuilder::AddButton(panel, "CallToAction");
    dialog.joinButton = &join;
    dialog.buttonImage = join.GetComponent<engine::Image>();
    dialog.buttonText = UiBuilder::LabelOf(join.GetGameObject());
    dialog.closeButton = &UiBuilder::AddButton(panel, "Close", "X").GetGameObject();
    dialog.contentPanel = &panel;
    view.SetActive(true);
    return dialog;
  }

  // Parses the text and hands the result straight to the controller. No request goes to the peer,
  // so RequestCount still counts only what the views send.
  void Handle(const char* text) {
    activities_->HandleOnActivitiesResponse(Scripts::Server::ActivitiesResponseParser::ParseServerResponse(text));
  }
  // Opens the dialog through the feedback controller, as a tile or banner would, and lets one
  // frame pass before the test looks at it.
  void Open() {
    feedback_->OpenFeedbackScreen(FeedbackScreenType::SeasonChallengeProgress);
    Eng().StepFrames(1);
  }
  std::vector<FeedbackScreenType> OpenedTypes() const {
    std::vector<FeedbackScreenType> types;
    for (const auto& d : opened_) types.push_back(d->Type);
    return types;
  }

  Balancing* balancing_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  Offerwall::ActivitiesController* activities_ = nullptr;
  std::vector<UI::FeedbackScreenDataPtr> opened_;
  std::vector<FeedbackScreenType> closed_;
  // Declared after the two lists its callbacks write to, so it is destroyed before them.
  engine::Subscriptions subscriptions_;
};

// Tasks fill the tiles in the order of the answer and spare tiles are hidden. With 2 of 3 quizzes
// and 0 of 1 invites joining is blocked; with the single task at 3 of 3 it is allowed.
TEST_F(SeasonChallengeViewsTest, TheDialogShowsTheMonthsTasksAndEnablesJoiningOnceAllAreDone) {
  auto& dialog = Dialog();
  Handle(kOpenMonth);
  Open();
  ASSERT_TRUE(dialog.contentPanel->ActiveSelf());
  EXPECT_TRUE(dialog.page1Go->ActiveSelf());
  EXPECT_FALSE(dialog.page2Go->ActiveSelf());
  EXPECT_TRUE(dialog.monthlyTaskEntries[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(dialog.monthlyTaskEntries[1]->dailyTask->Type, Offerwall::DailyTaskType::Invite);
  EXPECT_FALSE(dialog.monthlyTaskEntries[2]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(dialog.joinButton->interactable);
  EXPECT_EQ(dialog.legalNoticeText->text, "By tapping \"Join now\" you accept the rules of the challenge.");

  // A new answer while the dialog shows renders it again.
  Handle(kMonthDone);
  EXPECT_TRUE(dialog.joinButton->interactable);
  // The second answer has one task fewer, so a tile that was in use must be hidden again and not
  // keep its old invite.
  EXPECT_FALSE(dialog.monthlyTaskEntries[1]->GetGameObject().ActiveSelf());

  // The server reports the player joined: the participant page, from the same answer.
  Handle(kJoined);
  EXPECT_FALSE(dialog.page1Go->ActiveSelf());
  EXPECT_TRUE(dialog.page2Go->ActiveSelf());
}

// Joining takes two steps: the button only opens a confirmation, and the confirmation's call to
// action sends the request. The stored e-mail address goes into that request, so it has to be set
// before.
TEST_F(SeasonChallengeViewsTest, JoiningOpensTheConfirmationAndItsCallToActionSendsTheRegistration) {
  auto& dialog = Dialog();
  Handle(kMonthDone);
  Open();
  platform::PlayerPrefs::SetString("PayoutEmail", "me@example.org");
  peer_.Answer("POST", "/api/seasons/challenges/participates", 200, R"({"status": 200, "data": {"success": true}})");

  dialog.joinButton->onClick.Raise();
  Eng().StepFrames(1);
  ASSERT_EQ(OpenedTypes().back(), FeedbackScreenType::SeasonChallengeRegister);
  // By now the title is finished text with the season's name filled in, not a localization key.
  EXPECT_EQ(opened_.back()->TitleKey.Key, "Join the Quiz Masters Season");
  // No request may leave before the player has confirmed.
  EXPECT_EQ(peer_.RequestCount(), 0u);

  // No view is built for the confirmation, so the test raises its call-to-action event itself. It
  // passes the data of the dialog opened last, which tells the listener which screen was
  // confirmed.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(opened_.back());
  Settle();
  ASSERT_EQ(peer_.RequestCount(), 1u);
  EXPECT_EQ(peer_.LastRequest().body, "email=me%40example.org");
  // The analytics event carries the season's quiz category as its value.
  EXPECT_TRUE(Logged("EventName: SeasonChallenge eventParameter: Registration eventValue: history"));
  EXPECT_TRUE(SeasonChallengeController::IsParticipatingInMonthlyChallenge());
  EXPECT_EQ(OpenedTypes().back(), FeedbackScreenType::SeasonChallengeRegisterSuccess);

  // Opened again, the dialog shows the participant page.
  Open();
  // No new activities answer has come in since kMonthDone, which said the player had not joined.
  // The page changes because the registration's own answer set the flag.
  EXPECT_TRUE(dialog.page2Go->ActiveSelf());
}

TEST_F(SeasonChallengeViewsTest, AnInviteTappedInTheDialogClosesItAndWithoutASeasonItClosesAtOnce) {
  auto& dialog = Dialog();
  Handle(kOpenMonth);
  Open();
  // Tile 1 holds the invite task of kOpenMonth. Tapping it must close the dialog exactly once,
  // which comparing the whole list of closings checks.
  dialog.monthlyTaskEntries[1]->ActionDailyTaskEntrySelected();
  Eng().StepFrames(1);
  EXPECT_EQ(closed_, (std::vector<FeedbackScreenType>{FeedbackScreenType::SeasonChallengeProgress}));
  EXPECT_FALSE(dialog.contentPanel->ActiveSelf());

  // Emptied so that the next comparison sees only the second closing.
  closed_.clear();
  // An hour before the season's first day. The dialog is still asked to open, but finds no season,
  // reports itself closed and leaves its panel hidden.
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 6, 9, 23, 0, 0);
  Open();
  EXPECT_EQ(closed_, (std::vector<FeedbackScreenType>{FeedbackScreenType::SeasonChallengeProgress}));
  EXPECT_FALSE(dialog.contentPanel->ActiveSelf());
}

TEST_F(SeasonChallengeViewsTest, TheTileAndTheBannerShowTheSeasonAndOpenItsDialog) {
  auto& list = SceneRef().CreateGameObject("List");
  // The views render when they are enabled, so the list stays inactive until every field is wired.
  list.SetActive(false);
  engine::Button& tileButton = UiBuilder::AddButton(list, "SeasonTile");
  auto& tile = tileButton.GetGameObject().AddComponent<Offerwall::UISeasonChallengeTaskEntry>();
  tile.taskDescriptionText = &UiBuilder::AddText(tileButton.GetGameObject(), "Desc");
  tile.taskBadgeText = &UiBuilder::AddText(tileButton.GetGameObject(), "Badge");
  tile.rewardText = &UiBuilder::AddText(tileButton.GetGameObject(), "Reward");
  tile.rewardImage = &UiBuilder::AddImage(tileButton.GetGameObject(), "RewardIcon");
  engine::Button& bannerButton = UiBuilder::AddButton(list, "SeasonBanner");
  auto& banner = bannerButton.GetGameObject().AddComponent<Offerwall::UIActionBannerSeasonChallenge>();
  banner.titleText = &UiBuilder::AddText(bannerButton.GetGameObject(), "Title");
  banner.descText = &UiBuilder::AddText(bannerButton.GetGameObject(), "Desc");
  banner.priceText = &UiBuilder::AddText(bannerButton.GetGameObject(), "Price");
  banner.backgroundImage = bannerButton.GetComponent<engine::Image>();
  list.SetActive(true);

  EXPECT_EQ(tile.taskDescriptionText->text, "Quiz Masters Season");
  // The badge and the reward both come from the row's DailyTaskEntryPriceAmount of 40, once with
  // the currency sign and once without.
  EXPECT_EQ(tile.taskBadgeText->text, "+40€");
  EXPECT_EQ(tile.rewardText->text, "+40");
  EXPECT_EQ(tile.rewardImage->SpriteName(), "Image_Notes_Icon");
  EXPECT_EQ(banner.titleText->text, "Quiz Masters Season");
  const platform::Culture& culture = platform::Culture::Current();
  // The expected dates are formatted with the same culture call, so the check covers the days, 10
  // and 30 June, without fixing how a date is written.
  EXPECT_EQ(banner.descText->text, "From " + culture.MonthDay(DateTime(2026, 6, 10)) + " to " +
                                       culture.MonthDay(DateTime(2026, 6, 30)) +
                                       ": finish the month's tasks and join.");
  EXPECT_EQ(banner.priceText->text, "Win 25 €");
  EXPECT_EQ(banner.backgroundImage->SpriteName(), "Banner_SeasonChallenge");

  // Both views lead to the same dialog; the second tap is checked only by the number of openings.
  tileButton.onClick.Raise();
  EXPECT_EQ(OpenedTypes(), (std::vector<FeedbackScreenType>{FeedbackScreenType::SeasonChallengeProgress}));
  bannerButton.onClick.Raise();
  EXPECT_EQ(OpenedTypes().size(), 2u);

  // Once the season is over both hide, the tile already with the next answer.
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 7, 1, 0, 0, 1);
  // The tile listens to activities answers and looks for the season again, whereas the banner,
  // once shown, keeps its state until it is next enabled. That is why the list is switched off and
  // on below before the banner is expected to hide.
  Handle(kJoined);
  EXPECT_FALSE(tile.GetGameObject().ActiveSelf());
  EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
  list.SetActive(false);
  list.SetActive(true);
  EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
}

TEST_F(SeasonChallengeViewsTest, WithoutPaymentsOrTheSwitchNothingOfTheSeasonShows) {
  auto& dialog = Dialog();
  // The row and the clock still match, so only this switch can be what keeps the season from
  // showing.
  balancing_->IsSeasonChallangeEnabled = false;
  Open();
  EXPECT_FALSE(dialog.contentPanel->ActiveSelf());
  // Added to an active object and with none of its fields set by the test, the tile has to find
  // out that no season runs and hide itself.
  auto& tile = SceneRef().CreateGameObject("Tile").AddComponent<Offerwall::UISeasonChallengeTaskEntry>();
  EXPECT_FALSE(tile.GetGameObject().ActiveSelf());
}

// The banner looks up the campaign when it is enabled, so each change of the clock is followed by
// switching its holder off and on.
TEST_F(SeasonChallengeViewsTest, TheInfluencerBannerShowsTheRunningCampaignAndHidesWithoutOne) {
  SceneRef().CreateGameObject("Influencers").AddComponent<Scripts::InfluencerController>();
  InfluencerData campaign;
  campaign.Id = "history";
  // The campaign is aimed at the language that SetUp chose; for another language the lookup would
  // not return it.
  campaign.LanguageCultureCodes = {"en"};
  campaign.StartUnixTimestampUtc = "1781000000";  // 2026-06-09
  campaign.EndUnixTimestampUtc = "1782000000";    // 2026-06-21
  campaign.BannerSpriteName = "Banner_Influencer";
  campaign.BannerMessageLocaKey = "Banner.Influencer.Message";
  balancing_->InfluencerData = {campaign};

  auto& holder = SceneRef().CreateGameObject("QuizTime");
  holder.SetActive(false);
  engine::Button& button = UiBuilder::AddButton(holder, "InfluencerBanner");
  auto& banner = button.GetGameObject().AddComponent<Scripts::UIActionBannerInfluencer>();
  banner.backgroundImage = button.GetComponent<engine::Image>();
  banner.titleText = &UiBuilder::AddText(button.GetGameObject(), "Title");
  // Deliberately a different type from the expected one, so the check below proves that the banner
  // sets Category itself when it shows the campaign.
  banner.quizType = Scripts::Server::QuizType::QuizOfTheDay;
  holder.SetActive(true);
  ASSERT_TRUE(banner.GetGameObject().ActiveSelf());
  ASSERT_TRUE(banner.influencerData);
  EXPECT_EQ(banner.influencerData->Id, "history");
  EXPECT_EQ(banner.quizType, Scripts::Server::QuizType::Category);
  EXPECT_EQ(banner.backgroundImage->SpriteName(), "Banner_Influencer");
  EXPECT_EQ(banner.titleText->text, "Banner.Influencer.Message") << "a missing translation shows its key";

  // Half a day past the end. The banner must also drop its campaign data and not just hide, so
  // that no ended campaign is left in it.
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 6, 21, 12, 0, 0);
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
  EXPECT_FALSE(banner.influencerData);
}

// The start belongs to the campaign and the end does not: one second before 10:13:20 nothing runs,
// at 10:13:20 it does, and at midnight on 21 June it no longer does. Back-to-back campaigns can
// therefore share a timestamp without overlapping.
TEST_F(SeasonChallengeViewsTest, ACampaignRunsFromItsStartUpToButNotAtItsEnd) {
  InfluencerData campaign;
  campaign.Id = "history";
  // The lookup filters by language as well as by time, so this must match the fixture's "en" or
  // none of the cases would run.
  campaign.LanguageCultureCodes = {"en"};
  campaign.StartUnixTimestampUtc = "1781000000";  // 2026-06-09 10:13:20
  campaign.EndUnixTimestampUtc = "1782000000";    // 2026-06-21 00:00:00
  balancing_->InfluencerData = {campaign};
  const struct {
    DateTime now;
    bool runs;
  } cases[] = {{DateTime(2026, 6, 9, 10, 13, 19), false},
               {DateTime(2026, 6, 9, 10, 13, 20), true},
               {DateTime(2026, 6, 20, 23, 59, 59), true},
               {DateTime(2026, 6, 21, 0, 0, 0), false}};
  for (const auto& c : cases) {
    // Adds the tested moment to a failure message, which would otherwise not show which of the
    // cases failed.
    SCOPED_TRACE(c.now.ToString());
    TimeController::CurrentUTCTimeLegacy = c.now;
    EXPECT_EQ(Scripts::InfluencerController::GetLocalActiveInfluencer().has_value(), c.runs);
  }
}

// A code without a region covers its regions, so "de" takes "de-AT", but a code with a region
// covers only itself: "pt-BR" takes neither "pt" nor "pt-PT". The language must match in full,
// which rules out "dea", and a region does not count as a language, which rules out "en-DE".
TEST(InfluencerLanguageTest, ACampaignTakesItsCodesAndTheLanguageOfACodeWithARegion) {
  InfluencerData campaign;
  campaign.LanguageCultureCodes = {"de", "pt-BR"};
  const struct {
    const char* code;
    bool targeted;
  } cases[] = {{"de", true},     {"de-AT", true}, {"pt-BR", true},  {"pt", false},
               {"pt-PT", false}, {"en", false},   {"en-DE", false}, {"dea", false}};
  for (const auto& c : cases)
    EXPECT_EQ(Scripts::InfluencerController::IsForLanguage(campaign, c.code), c.targeted) << c.code;
  // A campaign without codes is aimed at nobody, not at everybody.
  EXPECT_FALSE(Scripts::InfluencerController::IsForLanguage(InfluencerData{}, "de"));
}

// A null season has two meanings that the views must tell apart: none is running, so they hide, or
// the time is not known yet, so they stay visible and check again on the next tick.
TEST_F(SeasonChallengeViewsTest, BeforeTheClockIsSetTheViewsWaitForItInsteadOfHiding) {
  // A January season would match the unset clock's 1 January of year 1.
  balancing_->SeasonChallenges[0].MonthNumber = 1;
  balancing_->SeasonChallenges[0].StartDayNumber = 1;
  // Two seconds past the null date, because an unset clock may already have ticked on. Comparing
  // for equality with NullDateTime would miss this state.
  TimeController::CurrentUTCTimeLegacy = TimeController::NullDateTime + platform::TimeSpan::FromSeconds(2);
  EXPECT_EQ(SeasonChallengeController::GetActiveSeasonChallenge(), nullptr);

  auto& list = SceneRef().CreateGameObject("List");
  list.SetActive(false);
  engine::Button& bannerButton = UiBuilder::AddButton(list, "SeasonBanner");
  auto& banner = bannerButton.GetGameObject().AddComponent<Offerwall::UIActionBannerSeasonChallenge>();
  // Only the title is wired, so the other labels and the background have no targets when the
  // banner renders.
  banner.titleText = &UiBuilder::AddText(bannerButton.GetGameObject(), "Title");
  engine::Button& tileButton = UiBuilder::AddButton(list, "SeasonTile");
  auto& tile = tileButton.GetGameObject().AddComponent<Offerwall::UISeasonChallengeTaskEntry>();
  tile.taskDescriptionText = &UiBuilder::AddText(tileButton.GetGameObject(), "Desc");
  engine::Button& influencerButton = UiBuilder::AddButton(list, "InfluencerBanner");
  auto& influencer = influencerButton.GetGameObject().AddComponent<Scripts::UIActionBannerInfluencer>();
  list.SetActive(true);
  // A tick while the clock is still unset must change nothing: the views neither hide nor fill in
  // their texts.
  TimeController::OnTickAction.Raise();
  EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
  EXPECT_TRUE(tile.GetGameObject().ActiveSelf());
  EXPECT_TRUE(influencer.GetGameObject().ActiveSelf());
  EXPECT_EQ(banner.titleText->text, "");

  // With a real January date the same tick event makes the waiting views decide. The season's row
  // now matches, so tile and banner fill in their texts, while the influencer banner finds no
  // campaign in the balancing and hides.
  TimeController::CurrentUTCTimeLegacy = DateTime(2026, 1, 20, 8, 0, 0);
  TimeController::OnTickAction.Raise();
  EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
  EXPECT_EQ(banner.titleText->text, "Quiz Masters Season");
  EXPECT_EQ(tile.taskDescriptionText->text, "Quiz Masters Season");
  EXPECT_FALSE(influencer.GetGameObject().ActiveSelf()) << "no campaign runs";
}

}  // namespace
