// Whole quiz rounds under the test clock: questions from the database stand-in, answers tapped
// with the quiz screen's waits, the result reported to a loopback backend and its answer applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "offers/AppOfTheDayData.h"
#include "offers/AppOfferController.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "quiz/TutorialController.h"
#include "server/ActivitiesResponseParser.h"
#include "tests/quiz/QuizRoundTestApp.h"
#include "ui/InappNotificationController.h"

namespace {

using namespace quiz_test;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name

// The abort path begins with the finish path. The tests count the two separately, so RequestsTo
// must not take an abort for a finish.
constexpr const char* kFinishPath = "/api/quiz/finishes";
constexpr const char* kAbortPath = "/api/quiz/finishes/aborts";
constexpr const char* kScorePath = "/api/quiz/scores";

// Also serves as the stop condition of the loops that play a round up to a certain question.
int CountOf(const std::vector<QuizState>& states, QuizState state) {
  return static_cast<int>(std::count(states.begin(), states.end(), state));
}

// Sums a counter over every question node of a category.
int64_t CounterSum(const platform::JsonValue& questions, const char* counter) {
  // A node that lacks the counter adds 0, so questions that were only answered right do not
  // disturb the sum of the wrong ones.
  int64_t sum = 0;
  for (auto it = questions.begin(); it != questions.end(); ++it)
    sum += platform::Json::GetInt64(it.value(), counter, 0);
  return sum;
}

// Adds nothing to the shared fixture; it gives the tests of whole rounds a suite name of their
// own.
class QuizRoundFlowTest : public QuizRoundTest {};

// Follows one round from load to the reward queue: the order and times of the states, the one
// request sent, the server's figures applied, and the handover of the notification when the screen
// is left.
TEST_F(QuizRoundFlowTest, CategoryRound_RunsEveryStateInOrderAndAppliesTheServersAnswer) {
  // The local amount starts one above the server's 2, so the check further down proves that the
  // answer's figure was taken over.
  EnergyCurrency().Add(3);
  Answer(kFinishPath, 200, QuizAnswer(/*energy*/ 2, /*rewarded*/ true, /*coins*/ 30));

  PlayCategoryRound("alpha", {true, false, true, true});

  // Each question goes through three states, the third being its verdict. With three states before
  // the first question and Finish at the end, four questions make 3 + 4 * 3 + 1 = 16 entries.
  const std::vector<QuizState> perQuestion = {QuizState::NextQuestion, QuizState::ValidateAnswer};
  std::vector<QuizState> expected = {QuizState::Load, QuizState::Init, QuizState::Countdown};
  for (QuizState verdict : {QuizState::ShowCorrectResult, QuizState::ShowWrongResult,
                            QuizState::ShowCorrectResult, QuizState::ShowCorrectResult}) {
    expected.insert(expected.end(), perQuestion.begin(), perQuestion.end());
    expected.push_back(verdict);
  }
  expected.push_back(QuizState::Finish);
  EXPECT_EQ(states_, expected);
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::Quiz);

  // The first question comes 4 s after the countdown started; each answer takes the screen's
  // 0.5 s tap, 3 s validation and 1 s pause.
  const double countdownAt = stateTimes_[2];
  // Index 2 is Countdown, index 3 the first NextQuestion and index 6 the second, since each
  // question fills three entries. The expected gap is 0.5 + 3 + 1 = 4.5 s, and the tolerance
  // leaves room for the frame in which a wait ends.
  EXPECT_NEAR(stateTimes_[3] - countdownAt, 4.0, 0.02);
  EXPECT_NEAR(stateTimes_[6] - stateTimes_[3], 4.5, 0.02);

  const auto finishes = RequestsTo(kFinishPath);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].body,
            "category=alpha&correct_question_count=3&total_question_count=4&quiz_type=Category");
  EXPECT_TRUE(RequestsTo(kAbortPath).empty());
  EXPECT_TRUE(RequestsTo(kScorePath).empty());

  // The server's figures: energy follows it, the refill timer takes its start and length, the
  // coins are the server's to book and are only announced.
  EXPECT_EQ(EnergyCurrency().Amount(), 2);
  EXPECT_TRUE(Logged("Quiz Energy | amount of 2/5 equals reported energy by server!"));
  EXPECT_EQ(Scripts::EnergyController::EnergyRefillDurationInSeconds(), 1200);
  EXPECT_EQ(energyController_->EnergyRefillStartTimeUtc,
            Scripts::Helpers::TimeFromUnixTimestamp(1772445000));
  EXPECT_EQ(Coins().Amount(), 0);
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
  // The reward first waits in the controller. The shared queue stays empty as long as the quiz
  // screen is showing.
  ASSERT_EQ(quiz_->GetNumberOfPendingNotifications(), 1);
  EXPECT_TRUE(InappNotificationController::RewardNotificationStack().empty());
  EXPECT_TRUE(AnalyticsLogged(R"(QuizFinished:{"IsRewarded":"True","PlayTimeInSeconds":"0"})"));

  // The result panel is closed: the round is left and the notifications go to the queue.
  quiz_->LeaveQuiz(false);
  UIController::OpenScreen(UIController::GameScreen::QuizTime);
  const auto& queued = InappNotificationController::RewardNotificationStack();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].Source, RewardSource::Quiz);
  EXPECT_EQ(queued[0].Reward->rewardType, RewardType::Coins);
  EXPECT_EQ(queued[0].Reward->rewardValue, 30);
  // This banner only announces the 30 coins. If it paid them on dismissal, they would be added on
  // top of what the server books.
  EXPECT_FALSE(queued[0].PayoutRewardOnDismiss);
  EXPECT_EQ(queued[0].QuizCategoryId, "alpha");
  EXPECT_EQ(quiz_->GetNumberOfPendingNotifications(), 0);
  EXPECT_EQ(Coins().Amount(), 0);
  // All four questions were played today, the server listed no target, so the round's store
  // size (4) is the target and the category cools down.
  EXPECT_TRUE(Category("alpha")->IsInCooldown());
  EXPECT_EQ(catalogue_->GetListOfLastPlayedQuizCategories().front()->ID, "alpha");
}

// One wrong answer among four gives counter sums of 3 and 1. The ratio has to be written for every
// question played, including those that have only one of the two counters.
TEST_F(QuizRoundFlowTest, CategoryRound_RaisesEachQuestionsRightOrWrongCounterInTheDatabase) {
  Answer(kFinishPath, 200, QuizAnswer(0, false, 0));
  PlayCategoryRound("alpha", {true, false, true, true});

  const platform::JsonValue questions = DatabaseValue("en/questions/alpha");
  EXPECT_EQ(CounterSum(questions, "right"), 3);
  EXPECT_EQ(CounterSum(questions, "wrong"), 1);
  int withRatio = 0;
  for (auto it = questions.begin(); it != questions.end(); ++it)
    withRatio += it.value().contains("right_wrong_ratio") ? 1 : 0;
  EXPECT_EQ(withRatio, 4);
}

// Runs the countdown with no questions loaded, then delivers them, to show that a finished
// countdown keeps waiting instead of starting an empty round.
TEST_F(QuizRoundFlowTest, Countdown_ShowsThreeTwoOneInOneSecondStepsThenWaitsForTheQuestions) {
  // The countdown shows before any round was built (the screen stand-in keeps out of it): it runs
  // down and then waits.
  screen_->SetEnabled(false);
  countdownGo_->SetActive(true);
  std::vector<std::string> shown;
  // The text is read in the middle of each second, at 0.5, 1.5, 2.5 s and so on, away from the
  // moments at which it changes. The first reading is still empty, 3, 2 and 1 follow, and the 1
  // stays while the countdown waits.
  for (int i = 0; i < 6; ++i) {
    Eng().Advance(0.5);
    shown.push_back(countdownText_->text);
    Eng().Advance(0.5);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "3", "2", "1", "1", "1"}));
  EXPECT_EQ(countdown_->Counter(), 0);
  EXPECT_TRUE(states_.empty());

  // The questions arrive: the round starts within a second.
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  Pump();
  // Init is the last state here, not Countdown as in a round begun normally, because this
  // countdown has already run down.
  ASSERT_EQ(states_.back(), QuizState::Init);
  Eng().Advance(1.0);
  EXPECT_EQ(states_.back(), QuizState::NextQuestion);
  // The index already stands at 1 while the first question is showing, so it must not be used as
  // the zero-based position of the current question.
  EXPECT_EQ(quiz_->CurrentQuestionIndex(), 1);
}

// An early start is no error: it logs, shows the spinner and changes no state, so listeners never
// see a round without questions.
TEST_F(QuizRoundFlowTest, StartQuiz_BeforeTheQuestionsArrived_WaitsWithTheSpinner) {
  quiz_->StartQuiz();
  EXPECT_TRUE(
      Logged("StartQuiz called before questions have been loaded from Firebase... wait for it!"));
  EXPECT_TRUE(spinnerBackground_->ActiveSelf());
  EXPECT_TRUE(states_.empty());
}

TEST_F(QuizRoundFlowTest, Answers_AreJudgedByTheirIdWhereverTheScreenPutThem) {
  // With automatic taps off the question stays open, and the test itself decides which answer is
  // given and when.
  screen_->autoTap = false;
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  // The first question comes 4 s after the countdown starts, so 5 s reach it.
  Play(5.0);
  ASSERT_EQ(states_.back(), QuizState::NextQuestion);
  auto question = quiz_->CurrentQuizQuestion();
  ASSERT_TRUE(question);
  // The screen shows the right answer on the last button.
  std::reverse(question->QuizAnswers.begin(), question->QuizAnswers.end());
  // A copy taken after the reversal: the answer now sits at index 3 but still has id 0, and the id
  // is what the verdict goes by.
  const Quiz::QuestionAnswer right = question->QuizAnswers[3];
  ASSERT_EQ(right.AnswerId, 0);
  EXPECT_TRUE(quiz_->IsCorrectAnswer(right));
  EXPECT_FALSE(quiz_->IsCorrectAnswer(question->QuizAnswers[0]));

  // From here the wrong answer is the player's choice. Asking about the right one afterwards must
  // not replace it, or FinishAnswerValidation would show a correct result and count a point.
  quiz_->ValidateAnswer(question->QuizAnswers[0]);
  // Highlighting the right button records nothing.
  EXPECT_TRUE(quiz_->IsCorrectAnswer(right));
  // Called directly because the screen, which would otherwise wait through the validation time, is
  // not tapping in this test.
  quiz_->FinishAnswerValidation();
  EXPECT_EQ(states_.back(), QuizState::ShowWrongResult);
  EXPECT_EQ(quiz_->GetAmountOfCorrectAnswers(), 0);
}

// Quits on the third question after two right answers. The abort has to report what was shown up
// to then, and its answer still sets the energy although no Finish state follows.
TEST_F(QuizRoundFlowTest, Abort_PostsTheQuestionsShownSoFarAndLeavesWithoutStateChange) {
  EnergyCurrency().Add(1);
  Answer(kAbortPath, 200, QuizAnswer(/*energy*/ 0, /*rewarded*/ true, /*coins*/ 30));
  screen_->answerPlan = {true, true};
  quiz_->LoadQuiz(QuizType::Category, Category("beta"));
  // The loop gives up after 400 steps of 0.1 s, so a round that hangs fails at the check below
  // instead of running forever.
  for (int i = 0; i < 400 && CountOf(states_, QuizState::NextQuestion) < 3; ++i) Play(0.1);
  ASSERT_EQ(CountOf(states_, QuizState::NextQuestion), 3);
  // Stops the tap already under way for the third question; otherwise that question could be
  // answered before the player quits.
  screen_->StopAllCoroutines();
  screen_->autoTap = false;

  quiz_->QuitQuiz();
  // The spinner covers the time until the abort is answered and has to be gone again after Settle.
  EXPECT_TRUE(spinnerBackground_->ActiveSelf());
  Settle();

  const auto aborts = RequestsTo(kAbortPath);
  ASSERT_EQ(aborts.size(), 1u);
  // The total of 3 includes the open third question, while only the two answered ones can be
  // right. The questions of the round not yet shown are left out.
  EXPECT_EQ(aborts[0].body,
            "category=beta&correct_question_count=2&total_question_count=3&quiz_type=Category");
  EXPECT_TRUE(RequestsTo(kFinishPath).empty());
  EXPECT_TRUE(RequestsTo(kScorePath).empty());
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
  EXPECT_EQ(states_.back(), QuizState::NextQuestion);
  // The answer says rewarded with 30 coins, yet an aborted round announces no quiz reward.
  EXPECT_EQ(quiz_->GetNumberOfPendingNotifications(), 0);
  EXPECT_EQ(EnergyCurrency().Amount(), 0);
  EXPECT_EQ(catalogue_->GetListOfLastPlayedQuizCategories().front()->ID, "beta");
  ASSERT_FALSE(dialogs_.empty());
  // The answer brings the energy down to 0, which opens the offer for empty energy.
  EXPECT_EQ(dialogs_.back(), FeedbackScreenType::EnergyEmptyOffer);
}

// "Quit quiz" after the finish went out leaves the screen without an abort (which would take one
// more energy point): before the finish's answer has come, and after it.
TEST_F(QuizRoundFlowTest, QuitAfterTheFinishWasPosted_LeavesWithoutAnAbort) {
  // Two passes: first the player quits after the finish was answered, then while the answer is
  // held back. Both must end with the same energy, queue and last-played category.
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "finish answered" : "finish still out");
    server_.ClearRequests();
    // The queue keeps the first pass's banner, so the second pass has to count from the size it
    // finds.
    const size_t queuedBefore = InappNotificationController::RewardNotificationStack().size();
    // Brings the amount back to 3 for each pass: the first one leaves 2, so the second adds 1.
    EnergyCurrency().Add(3 - EnergyCurrency().Amount());
    Answer(kFinishPath, 200, QuizAnswer(/*energy*/ 2, /*rewarded*/ true, /*coins*/ 30));
    std::shared_ptr<testing_support::Gate> hold;
    // Holds the reply back, so the request is sent but stays unanswered until the gate opens.
    if (!answered) hold = Hold(kFinishPath);
    // A category each: the played one cools down.
    const std::string category = answered ? "gamma" : "alpha";
    screen_->answerPlan = {true, true, true, true};
    quiz_->LoadQuiz(QuizType::Category, Category(category));
    if (answered) {
      Play(60);
      ASSERT_EQ(states_.back(), QuizState::Finish);
    } else {
      // Played until the finish is out (the round's only HTTP request).
      for (int i = 0; i < 600 && platform::WebRequest::ActiveCount() == 0; ++i) Play(0.1);
      ASSERT_EQ(platform::WebRequest::ActiveCount(), 1u);
    }
    ASSERT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::Quiz);

    // Stands for the player confirming the prompt to cancel. The screen must change at once in
    // both passes, without waiting for the server.
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
        feedback_->GetFeedbackScreenData(FeedbackScreenType::CancelQuiz));
    EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::QuizTime);
    if (hold) {
      // Only now can the finish be answered, after the player is back on the quiz time screen. Its
      // energy and banner must still be applied.
      hold->Open();
      holds_.clear();
    }
    Settle();
    EXPECT_TRUE(RequestsTo(kAbortPath).empty());
    // Exactly one finish and no abort: the server has heard of this round once.
    EXPECT_EQ(RequestsTo(kFinishPath).size(), 1u);
    EXPECT_EQ(EnergyCurrency().Amount(), 2) << "the finish's figure, nothing more taken";
    EXPECT_EQ(catalogue_->GetListOfLastPlayedQuizCategories().front()->ID, category);
    // The round's banner goes out although its answer came after the player left.
    EXPECT_EQ(quiz_->GetNumberOfPendingNotifications(), 0);
    const auto& queued = InappNotificationController::RewardNotificationStack();
    ASSERT_EQ(queued.size(), queuedBefore + 1);
    EXPECT_EQ(queued.back().Source, RewardSource::Quiz);
  }
}

// Reward notifications go to the queue only when the player leaves the quiz screen. An abort's
// daily-task reward that lands after the player went back to quiz time stays pending through
// other screen changes and goes out, behind the next round's own reward, when that round's
// screen is left.
TEST_F(QuizRoundFlowTest, Notifications_AreHandedOverOnlyOnLeavingTheQuizScreen) {
  using GS = UIController::GameScreen;
  EnergyCurrency().Add(3);
  // The abort carries no quiz reward, only 50 coins for a daily task, so the one pending entry can
  // only come from the task.
  Answer(kAbortPath, 200, QuizAnswer(/*energy*/ 2, /*rewarded*/ false, 0, /*dailyTaskCoins*/ 50));
  screen_->answerPlan = {true};
  quiz_->LoadQuiz(QuizType::Category, Category("beta"));
  for (int i = 0; i < 400 && CountOf(states_, QuizState::NextQuestion) < 2; ++i) Play(0.1);
  ASSERT_EQ(CountOf(states_, QuizState::NextQuestion), 2);
  ASSERT_EQ(UIController::CurrentGameScreen(), GS::Quiz);
  screen_->StopAllCoroutines();
  screen_->autoTap = false;
  quiz_->QuitQuiz();
  UIController::OpenScreen(GS::QuizTime);  // the player is back before the answer lands
  Settle();
  ASSERT_EQ(quiz_->GetNumberOfPendingNotifications(), 1);

  // A reference to the live queue, so the later checks see its current content without fetching it
  // again.
  const auto& queued = InappNotificationController::RewardNotificationStack();
  // None of these changes starts from the quiz screen, so none may hand anything over. Going to
  // QuizTime counts only when the player comes from Quiz.
  for (GS screen : {GS::HomeScreen, GS::Bank, GS::QuizTime}) {
    UIController::OpenScreen(screen);
    EXPECT_TRUE(queued.empty()) << "handed over on a change to screen " << static_cast<int>(screen);
    EXPECT_EQ(quiz_->GetNumberOfPendingNotifications(), 1);
  }

  Answer(kFinishPath, 200, QuizAnswer(2, true, 30));
  screen_->autoTap = true;
  PlayCategoryRound("alpha", {});
  ASSERT_EQ(states_.back(), QuizState::Finish);
  EXPECT_TRUE(queued.empty()) << "handed over while still on the quiz screen";
  // The older task reward and the new round's reward now wait together.
  ASSERT_EQ(quiz_->GetNumberOfPendingNotifications(), 2);

  quiz_->LeaveQuiz(false);
  UIController::OpenScreen(GS::QuizTime);
  // The order is not that of arrival: the round's 30 coins come first, although the task's 50 had
  // been waiting since the abort.
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0].Source, RewardSource::Quiz);
  EXPECT_EQ(queued[0].Reward->rewardValue, 30);
  EXPECT_EQ(queued[1].Source, RewardSource::DailyTaskQuiz);
  EXPECT_EQ(queued[1].Reward->rewardValue, 50);
  EXPECT_EQ(quiz_->GetNumberOfPendingNotifications(), 0);
}

// The score goes out in addition to the finish, and only if the category is that of an active
// influencer.
TEST_F(QuizRoundFlowTest, Finish_OfTheActiveInfluencerCategory_AlsoPostsTheScore) {
  InfluencerData influencer;
  // The influencer counts as active because its id equals the category, the current language is
  // listed, and the current time lies between the start and end timestamps.
  influencer.Id = "gamma";
  influencer.LanguageCultureCodes = {platform::Localization::CurrentLanguageCode()};
  influencer.StartUnixTimestampUtc = "0";
  influencer.EndUnixTimestampUtc = "4102444800";
  balancing_->InfluencerData = {influencer};
  Answer(kFinishPath, 200, QuizAnswer(0, true, 20));

  PlayCategoryRound("gamma", {true, false, true});

  ASSERT_EQ(RequestsTo(kFinishPath).size(), 1u);
  const auto scores = RequestsTo(kScorePath);
  ASSERT_EQ(scores.size(), 1u);
  // The score is the number of right answers, 2 of 3. The email field is sent even when there is
  // no address.
  EXPECT_EQ(scores[0].body, "score=2&email=&category_id=gamma");
  // Counts the requests to all paths, so a doubled score or a stray abort would show here too.
  EXPECT_EQ(server_.RequestCount(), 2u);
}

// The server's target of 5 goes before the number of questions. Ten were played, so beta cools
// down although two of its twelve are still open.
TEST_F(QuizRoundFlowTest, LeaveQuiz_CoolsTheCategoryDownAtTheServersTarget) {
  Scripts::Server::BaseResponseDataStruct activities =
      Scripts::Server::ActivitiesResponseParser::ParseServerResponse(
          R"({"status": 1, "data": {"category_info": [{"category": "beta", "current_value": 0, "target": 5}]}})");
  activities_->HandleOnActivitiesResponse(activities);
  Answer(kFinishPath, 200, QuizAnswer(0, false, 0));

  PlayCategoryRound("beta", {});
  ASSERT_EQ(states_.back(), QuizState::Finish);
  // Reaching the target during the round is not enough: the cooldown starts in LeaveQuiz, not at
  // Finish.
  EXPECT_FALSE(Category("beta")->IsInCooldown());
  quiz_->LeaveQuiz(false);
  EXPECT_TRUE(Logged("Category 'beta'-Question stats: 10/12 questions played today."));
  EXPECT_TRUE(Category("beta")->IsInCooldown());
}

// With no target from the server, the 12 questions read for the category take its place, not the
// 10 that the round asks. Since 10 is below 12, beta stays open.
TEST_F(QuizRoundFlowTest, LeaveQuiz_WithoutServerTargetUsesTheRoundsQuestionCount) {
  Answer(kFinishPath, 200, QuizAnswer(0, false, 0));
  PlayCategoryRound("beta", {});
  quiz_->LeaveQuiz(false);
  EXPECT_TRUE(
      Logged("Unable to get CurrentQuizCategory-CoodownTarget for unknown CategoryId 'beta'. Use "
             "fallback to total question count!"));
  // 10 of the 12 questions read were played: not yet.
  EXPECT_FALSE(Category("beta")->IsInCooldown());
}

// Two loads that must not change the state. The one in cooldown still selects its category; the
// one without category data is only logged.
TEST_F(QuizRoundFlowTest, LoadQuiz_OfACategoryInCooldownIsRefusedButKeepsTheSelection) {
  Category("alpha")->StartCooldown();
  ASSERT_TRUE(Category("alpha")->IsInCooldown());
  quiz_->LoadQuiz(QuizType::Category, Category("alpha"));
  EXPECT_TRUE(Logged("[WARNING] Quiz is not valid, because in cooldown!"));
  EXPECT_TRUE(states_.empty());
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData()->ID, "alpha");

  quiz_->LoadQuiz(QuizType::CategoryOfTheDay, nullptr);
  EXPECT_TRUE(
      Logged("Unable to Load Quiz-Type CategoryOfTheDay, because given QuizCategoryData is null!"));
  EXPECT_TRUE(states_.empty());
}

// The limit of one load per frame counts only loads that really start. Alpha is refused for its
// cooldown, so beta may still load in the same frame.
TEST_F(QuizRoundFlowTest, SameFrame_ARefusedCategoryLoadDoesNotSwallowTheNextOne) {
  Category("alpha")->StartCooldown();
  quiz_->LoadQuiz(QuizType::Category, Category("alpha"));
  quiz_->LoadQuiz(QuizType::Category, Category("beta"));
  // Exactly one Load, and it belongs to beta: the refused load must not have raised the state.
  EXPECT_EQ(states_, std::vector<QuizState>{QuizState::Load});
  Pump();
  EXPECT_EQ(states_,
            (std::vector<QuizState>{QuizState::Load, QuizState::Init, QuizState::Countdown}));
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData()->ID, "beta");
}

// Two loads of the same quiz type in one frame, as a double tap would cause: the first stands, and
// alpha stays selected as well.
TEST_F(QuizRoundFlowTest, SameFrame_OnlyTheFirstCategoryLoadStartsARound) {
  quiz_->LoadQuiz(QuizType::Category, Category("alpha"));
  quiz_->LoadQuiz(QuizType::Category, Category("beta"));
  EXPECT_EQ(CountOf(states_, QuizState::Load), 1);
  Pump();
  EXPECT_EQ(quiz_->GetCurrentQuizCategoryData()->ID, "alpha");

  // A later frame may start one again.
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  // The limit ends with the frame: after Pump has moved on, gamma may load although alpha's round
  // is already built.
  EXPECT_EQ(CountOf(states_, QuizState::Load), 2);
}

// Replies can outlive the load that asked for them. The controller must drop alpha's reply after
// the switch to beta, and also a second reply for beta once its round is built.
TEST_F(QuizRoundFlowTest, Replies_OfAReplacedLoadOrAfterTheRoundWasBuiltAreIgnored) {
  // A category load and, in the same frame, a category-of-the-day load that replaces it.
  quiz_->LoadQuiz(QuizType::Category, Category("alpha"));
  // A load of another quiz type is let through in the same frame, unlike a second one of the same
  // type.
  quiz_->LoadQuiz(QuizType::CategoryOfTheDay, Category("beta"));
  // Both reads are answered in here. Only beta's reply may fill the store, or questions of two
  // categories would mix.
  Pump();
  EXPECT_EQ(CountOf(states_, QuizState::Init), 1);
  EXPECT_EQ(quiz_->CurrentQuizType(), QuizType::CategoryOfTheDay);
  for (const auto& question : quiz_->CurrentQuizData()->QuizQuestions)
    EXPECT_EQ(question->CategoryId, "beta");

  // The same node delivered again once the round stands.
  platform::JsonValue node = {{"0",
                               {{"question", "q"},
                                {"answer1", "a"},
                                {"answer2", "b"},
                                {"answer3", "c"},
                                {"answer4", "d"}}}};
  // This reply has the right path and type, so only the fact that the round is already built can
  // keep it out.
  Scripts::FirebaseController::OnDataFetched.Raise(
      Scripts::FirebaseController::CallbackType::QuizCategoryQuestions,
      platform::DataSnapshot("en/questions/beta", node));
  EXPECT_EQ(CountOf(states_, QuizState::Init), 1);
  // The store keeps all 12 questions read for beta; the late node's single question is neither
  // added nor put in their place.
  EXPECT_EQ(quiz_->CurrentQuizData()->GetTotalQuestionCount(), 12);
}

TEST_F(QuizRoundFlowTest, FailedContentRead_EndsTheLoadWithAMessageAndIgnoresTheLateReply) {
  quiz_->LoadQuiz(QuizType::Category, Category("alpha"));
  // The failure is raised before Pump, while the read is still open, so a failure and a regular
  // reply arrive for the same load.
  Scripts::FirebaseController::OnDataFetchedFailed.Raise(
      Scripts::FirebaseController::CallbackType::QuizCategoryQuestions);
  ASSERT_FALSE(dialogs_.empty());
  EXPECT_EQ(dialogs_.back(), FeedbackScreenType::ServerError);
  EXPECT_TRUE(
      Logged("QuizController - Fetch | Unable to read questions from path: en/questions/alpha"));

  Pump();  // the read's own answer comes after all
  EXPECT_EQ(CountOf(states_, QuizState::Init), 0);
  // The late reply must not mark the questions as fetched, or a countdown that is still waiting
  // could start the round after the error message.
  EXPECT_FALSE(quiz_->QuizQuestionsFetched());

  // A new load is a new chance.
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  Pump();
  EXPECT_EQ(CountOf(states_, QuizState::Init), 1);
}

// Puts in a category that can be selected but yields no question when it is read.
class QuizRoundEmptyCategoryTest : public QuizRoundTest {
 protected:
  std::vector<ContentCategory> Categories() const override {
    return {{"alpha", 4}, {"empty", 0, 5}};
  }
};

// An empty reply has to end the load just as a failed read does. Otherwise the countdown would
// wait forever and the player would be stuck on the quiz screen.
TEST_F(QuizRoundEmptyCategoryTest, EmptyCategory_EndsTheLoadWithAMessageAndLetsThePlayerLeave) {
  // The quiz screen was left showing; the countdown waits for a round that will not come.
  UIController::OpenScreen(UIController::GameScreen::Quiz);
  countdownGo_->SetActive(true);
  quiz_->LoadQuiz(QuizType::Category, Category("empty"));
  Pump();
  EXPECT_TRUE(Logged("QuizController - No questions available for category empty"));
  ASSERT_FALSE(dialogs_.empty());
  EXPECT_EQ(dialogs_.back(), FeedbackScreenType::ServerError);
  EXPECT_EQ(CountOf(states_, QuizState::Init), 0);
  // Six seconds are longer than the countdown's 4, so a round that wrongly starts without
  // questions would have shown one by now.
  Eng().Advance(6.0);
  EXPECT_EQ(CountOf(states_, QuizState::NextQuestion), 0);

  // Closing the message is the way out of the quiz screen, as no Finish state will come to end the
  // round.
  UI::UIFeedbackScreen::OnFeedbackScreenClosed.Raise(FeedbackScreenType::ServerError);
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::QuizTime);
}

// A failed report must not trap the player: the spinner goes, a message takes the place of the
// result, and closing it leaves the quiz.
TEST_F(QuizRoundFlowTest, FailedFinish_LetsThePlayerLeaveWithAMessage) {
  Answer(kFinishPath, 500, R"({"status": 9999})");
  PlayCategoryRound("gamma", {true, true, true});
  ASSERT_EQ(RequestsTo(kFinishPath).size(), 1u);
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
  // Finish is raised only for a finish that was answered successfully, so listeners never show a
  // result that the server did not accept.
  EXPECT_EQ(CountOf(states_, QuizState::Finish), 0);
  ASSERT_FALSE(dialogs_.empty());
  EXPECT_EQ(dialogs_.back(), FeedbackScreenType::ServerError);
  EXPECT_TRUE(LoggedStartingWith("QuizResult failed Code: 500 Message: "));

  UI::UIFeedbackScreen::OnFeedbackScreenClosed.Raise(FeedbackScreenType::ServerError);
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::QuizTime);
  // The category counts as last played even though the server refused the result.
  EXPECT_EQ(catalogue_->GetListOfLastPlayedQuizCategories().front()->ID, "gamma");
  // Only the message's own close leads out, once.
  UI::UIFeedbackScreen::OnFeedbackScreenClosed.Raise(FeedbackScreenType::ServerError);
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::QuizTime);
}

// The same way out for an abort: here the reply has status 503 and an empty body, so there is
// nothing to read from it.
TEST_F(QuizRoundFlowTest, FailedAbort_LetsThePlayerLeaveWithAMessage) {
  Answer(kAbortPath, 503, "");
  screen_->autoTap = false;
  quiz_->LoadQuiz(QuizType::Category, Category("beta"));
  Play(5.0);
  ASSERT_EQ(states_.back(), QuizState::NextQuestion);
  quiz_->QuitQuiz();
  Settle();
  ASSERT_EQ(RequestsTo(kAbortPath).size(), 1u);
  EXPECT_FALSE(spinnerBackground_->ActiveSelf());
  // A failed abort raises no state either; the last one is still that of the question the player
  // quit on.
  EXPECT_EQ(states_.back(), QuizState::NextQuestion);
  ASSERT_FALSE(dialogs_.empty());
  EXPECT_EQ(dialogs_.back(), FeedbackScreenType::ServerError);

  // The message's button leads out as well as its close.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
      feedback_->GetFeedbackScreenData(FeedbackScreenType::ServerError));
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::QuizTime);
  EXPECT_EQ(catalogue_->GetListOfLastPlayedQuizCategories().front()->ID, "beta");
}

// The first finish fails and leaves the category of the day open for another try. The second is
// accepted and closes it until a day has passed.
TEST_F(QuizRoundFlowTest, CategoryOfTheDay_FinishDateIsSetOnlyWhenTheAnswerArrives) {
  Answer(kFinishPath, 500, R"({"status": 9999})");
  quiz_->LoadQuiz(QuizType::CategoryOfTheDay, Category("beta"));
  Play(60);
  ASSERT_EQ(RequestsTo(kFinishPath).size(), 1u);
  EXPECT_EQ(quiz_->lastPlayedCategoryOfTheDayUTC, TimeController::NullDateTime);
  EXPECT_TRUE(quiz_->IsQuizTypeAvailable(QuizType::CategoryOfTheDay));
  // The analytics step is logged although the server failed, so it says that the round was played,
  // not that it was accepted.
  EXPECT_TRUE(AnalyticsLogged(R"(CategoryOfTheDay:{"Step":"Finished"})"));

  Answer(kFinishPath, 200, QuizAnswer(0, true, 60, 0, "CategoryOfTheDay"));
  // Closes the message of the failed try, which takes the player out of that round before the next
  // load.
  UI::UIFeedbackScreen::OnFeedbackScreenClosed.Raise(FeedbackScreenType::ServerError);
  quiz_->LoadQuiz(QuizType::CategoryOfTheDay, Category("beta"));
  Play(60);
  // The times can be compared exactly because playing a round does not move the app clock; only
  // AdvanceAppClock does.
  EXPECT_EQ(quiz_->lastPlayedCategoryOfTheDayUTC, TimeController::CurrentServerUTCTime());
  EXPECT_FALSE(quiz_->IsQuizTypeAvailable(QuizType::CategoryOfTheDay));
  // Beta has 12 questions but a round asks no more than 10, so both counts are 10.
  EXPECT_EQ(
      RequestsTo(kFinishPath).back().body,
      "category=beta&correct_question_count=10&total_question_count=10&quiz_type=CategoryOfTheDay");
  ASSERT_EQ(quiz_->GetNumberOfPendingNotifications(), 1);
  EXPECT_EQ(quiz_->PendingNotifications()[0].Source, RewardSource::CategoryOfTheDay);
  // One full day later the quiz is on offer again.
  AdvanceAppClock(24 * 3600);
  EXPECT_TRUE(quiz_->IsQuizTypeAvailable(QuizType::CategoryOfTheDay));
}

// The result is built once and kept. If each call compared the time with the stored best, the
// first would save 40 s as the record and the second would no longer find it new.
TEST_F(QuizRoundFlowTest, GetQuizResult_IsBuiltOncePerRoundSoEveryReaderSeesTheNewBestTime) {
  Answer(kFinishPath, 200, QuizAnswer(0, true, 20));
  screen_->answerPlan = {true, false, true};
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  // Eight seconds take the round past the countdown and into its questions, so the 40 s added next
  // fall inside the play time.
  Play(8);
  AdvanceAppClock(40);
  Play(60);
  ASSERT_EQ(states_.back(), QuizState::Finish);
  EXPECT_TRUE(AnalyticsLogged(R"(QuizFinished:{"IsRewarded":"True","PlayTimeInSeconds":"40"})"));

  // These 5 s pass after the finish and must not count: the play time below is still 40 s.
  AdvanceAppClock(5);
  const Quiz::QuizResult first = quiz_->GetQuizResult();
  const Quiz::QuizResult second = quiz_->GetQuizResult();
  EXPECT_TRUE(first.IsNewTimeRecord);
  EXPECT_TRUE(second.IsNewTimeRecord);
  EXPECT_EQ(first.PlayTime, platform::TimeSpan::FromSeconds(40));
  EXPECT_EQ(first.Reward, 20);
  EXPECT_EQ(first.AmountOfCorrectAnswers, 2);
  EXPECT_EQ(first.TotalAmountOfQuestions, 3);
}

TEST_F(QuizRoundFlowTest, ReportCurrentQuestion_OpensAMailWithSpacesAsPercentTwenty) {
  // The mail's texts come from the localization tables.
  const auto data = dir_ / "data";
  // Writes a small language table into the test's own directory, so the expected mail does not
  // depend on the app's real texts.
  std::filesystem::create_directories(data / "localization");
  std::ofstream(data / "localization" / "en.json") << R"({
    "ReportQuestion.Email.MailToAdress": "quiz+report@velmora.example",
    "ReportQuestion.Email.Subject": "Question report",
    "ReportQuestion.Email.Body": "[LanguageCode] [Category] #[QuestionID]: [QuestionTitle] | [Answer0] / [Answer1] / [Answer2] / [Answer3]"})";
  engine::Application::SetDataPath(data.string());
  // The reset makes the tables load again from the new data path; texts loaded earlier would
  // otherwise stay in use.
  platform::Localization::Reset();
  screen_->autoTap = false;
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  Play(5.0);
  auto question = quiz_->CurrentQuizQuestion();
  ASSERT_TRUE(question);
  // Reported once in the original order and once after the swap. The check reads the last opened
  // link, so the order must be looked up anew at each report.
  quiz_->ReportCurrentQuestion();
  ASSERT_FALSE(platform::Device::OpenedUrls().empty());
  // The body names the answers in the order the screen shows them.
  std::swap(question->QuizAnswers[0], question->QuizAnswers[2]);
  quiz_->ReportCurrentQuestion();
  const std::string id = std::to_string(question->QuestionId);
  // Swapping 0 and 2 turns right, a, b, c into b, a, right, c, and the body has to list the
  // answers that way.
  const std::string expected =
      "mailto:quiz%2Breport%40velmora.example?subject=Question%20report&body=" +
      platform::WWWForm::EncodeComponent("en gamma #" + id + ": gamma question " + id +
                                         "? | wrong " + id + " b / wrong " + id + " a / right " +
                                         id + " / wrong " + id + " c");
  // EncodeComponent writes a space as "+", which mail programs may show as a plus sign. A real
  // plus is already "%2B" at this point, so replacing each "+" touches only spaces.
  std::string withSpaces = expected;
  for (size_t at = withSpaces.find('+'); at != std::string::npos; at = withSpaces.find('+'))
    withSpaces.replace(at, 1, "%20");
  EXPECT_EQ(platform::Device::OpenedUrls().back(), withSpaces);
  EXPECT_EQ(platform::Device::OpenedUrls().back().find('+'), std::string::npos);
}

// A coin refill's energy waits in its banner; the server's figure counts it already.
TEST_F(QuizRoundFlowTest, TheAnswersEnergyLeavesOutWhatAWaitingBannerPays) {
  // The player holds 2 and the banner will pay 3 more. The server's 4 includes those 3, so the
  // local amount must become 4 - 3 = 1. Setting it to 4 would give 7 once the banner is dismissed.
  EnergyCurrency().Add(2);
  Notification::InappNotificationController::Notification banner;
  banner.Source = Notification::RewardSource::EnergyRestoreWithCoins;
  banner.Reward = std::make_shared<Reward>(RewardType::Energy, 3);
  // This banner pays when it is dismissed, so its energy is not yet part of the local amount.
  banner.PayoutRewardOnDismiss = true;
  Notification::InappNotificationController::ShowInappRewardNotification(std::move(banner));
  Answer(kFinishPath, 200, QuizAnswer(/*energy*/ 4, /*rewarded*/ true, /*coins*/ 30));
  PlayCategoryRound("alpha", {true, true, true, true});
  EXPECT_EQ(EnergyCurrency().Amount(), 1) << "the server's 4 less the banner's 3";
}

// The pause leaves a mark that the next start reads. It must be cleared after the report, or every
// later start would report the same quiz again.
TEST_F(QuizRoundFlowTest, PausedOnTheQuizScreen_TheNextStartUpReportsTheCancelledQuizOnce) {
  UIController::OpenScreen(UIController::GameScreen::Quiz);
  Eng().SetPaused(true);
  // One frame lets the pause reach the controller before the mark is checked.
  Eng().StepFrames(1);
  EXPECT_TRUE(QuizController::IsQuizPaused());
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_TRUE(AnalyticsLogged("QuizCancelledByGameQuit:{}"));
  EXPECT_FALSE(QuizController::IsQuizPaused());
  // Empties the record, so the last check sees only what the second start logs.
  analytics_.clear();
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_FALSE(AnalyticsLogged("QuizCancelledByGameQuit:{}"));
}

// --- the server's answer, applied ---

struct AnswerCase {
  // One server answer and what must follow from it. localEnergy is the amount before the round and
  // serverEnergy the figure in the answer. The notifications are listed in the order in which they
  // must wait, and state is the last one raised.
  const char* name;
  int localEnergy;
  int serverEnergy;
  bool rewarded;
  int coinsAdded;
  int dailyTaskCoins;
  const char* quizType;
  bool paymentsWithOffer;
  std::vector<std::pair<RewardSource, int>> notifications;
  QuizState state;
  const char* energyLog;
};

// Runs the full round of the shared fixture once for each AnswerCase.
class QuizAnswerTest : public QuizRoundTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(QuizAnswerTest, AppliesEnergyTasksAndNotificationsButNeverCoins) {
  const AnswerCase& c = GetParam();
  EnergyCurrency().Add(c.localEnergy);
  // Two quiz tasks that differ in category and progress. Alpha is played, so only its task may be
  // completed, even though beta's comes first in the list.
  activities_->HandleOnActivitiesResponse(
      Scripts::Server::ActivitiesResponseParser::ParseServerResponse(
          R"({"status": 1, "data": {"daily_tasks": [
        {"type": "quiz", "completed": 0, "count": 3, "category": "beta"},
        {"type": "quiz", "completed": 1, "count": 3, "category": "alpha"}]}})"));
  // Both parts are needed for the download offer: the payments flag of the case and an offer that
  // the controller can show.
  if (c.paymentsWithOffer) {
    auto* offers =
        &SceneRef().CreateGameObject("Offers").AddComponent<Scripts::AppOfferController>();
    offers->AppOffers.push_back(std::make_shared<Offerwall::AppOfTheDayData>());
  }
  Answer(kFinishPath, 200,
         QuizAnswer(c.serverEnergy, c.rewarded, c.coinsAdded, c.dailyTaskCoins, c.quizType));
  PlayCategoryRound("alpha", {true, true, true, true});

  EXPECT_EQ(EnergyCurrency().Amount(), c.serverEnergy);
  EXPECT_TRUE(Logged(c.energyLog));
  // Holds in every case, whatever the answer grants: coins are announced here but never added to
  // the local balance.
  EXPECT_EQ(Coins().Amount(), 0);
  std::vector<std::pair<RewardSource, int>> pending;
  for (const auto& n : quiz_->PendingNotifications())
    pending.emplace_back(n.Source, n.Reward->rewardValue);
  // Comparing whole lists also checks the order, so a daily task placed before the quiz reward
  // fails.
  EXPECT_EQ(pending, c.notifications);
  EXPECT_EQ(states_.back(), c.state);
  const auto task = activities_->GetDailyQuizTaskOfCategory("alpha");
  ASSERT_TRUE(task);
  EXPECT_EQ(task->IsDone, c.dailyTaskCoins > 0);
  EXPECT_FALSE(activities_->GetDailyQuizTaskOfCategory("beta")->IsDone);
  // Checks both directions: the event must be logged when the task paid coins and must be missing
  // when it did not.
  EXPECT_EQ(AnalyticsLogged(R"(DailyTaskFinished:{"DailyTaskType":"Quiz"})"), c.dailyTaskCoins > 0);
}

// The first two cases move the energy both ways, from 3 up to 5 and from 5 down to 3. The fourth
// plays a category round but is answered as QuizOfTheDay, so the source must come from the answer.
// The last ends in AppOffer instead of Finish, and its reward still waits.
const AnswerCase kAnswerCases[] = {
    {"RewardedAddsTheMissingEnergy",
     3,
     5,
     true,
     30,
     0,
     "Category",
     false,
     {{RewardSource::Quiz, 30}},
     QuizState::Finish,
     "Quiz Energy | amount of 5/5 equals reported energy by server!"},
    {"NotRewardedMakesNoQuizNotification",
     5,
     3,
     false,
     30,
     0,
     "Category",
     false,
     {},
     QuizState::Finish,
     "Quiz Energy | amount of 3/5 equals reported energy by server!"},
    {"DailyTaskComesAfterTheQuizReward",
     2,
     2,
     true,
     30,
     50,
     "Category",
     false,
     {{RewardSource::Quiz, 30}, {RewardSource::DailyTaskQuiz, 50}},
     QuizState::Finish,
     "Quiz Energy | amount of 2/5 equals reported energy by server!"},
    {"ServerEchoOfTheTypeChoosesTheSource",
     1,
     1,
     true,
     40,
     0,
     "QuizOfTheDay",
     false,
     {{RewardSource::QuizOfTheDay, 40}},
     QuizState::Finish,
     "Quiz Energy | amount of 1/5 equals reported energy by server!"},
    {"DownloadOfferWithPaymentsComesFirst",
     1,
     0,
     true,
     30,
     0,
     "Category",
     true,
     {{RewardSource::Quiz, 30}},
     QuizState::AppOffer,
     "Quiz Energy | amount of 0/5 equals reported energy by server!"},
};

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, QuizAnswerTest, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizRoundFlowTest, Answer_WithLessEnergyThanTheServerCanRemoveLeavesTheAmountAndSaysSo) {
  // A negative figure cannot be reached by removing: the amount stays and the mismatch is logged.
  Answer(kFinishPath, 200, QuizAnswer(-2, false, 0));
  PlayCategoryRound("gamma", {});
  EXPECT_EQ(EnergyCurrency().Amount(), 0);
  EXPECT_TRUE(
      Logged("Quiz Energy | amount of 0/5 does *NOT* equal reported energy(-2) by server!"));
}

// During the tutorial the reward in the answer makes no banner, and the round goes straight to
// Finish.
TEST_F(QuizRoundFlowTest, Answer_DuringTheTutorialShowsNoRewardAndNoOffer) {
  auto& tutorial =
      SceneRef().CreateGameObject("Tutorial").AddComponent<Tutorial::TutorialController>();
  // The tutorial controller needs a frame to start before it reports that a tutorial is running.
  Eng().StepFrames(1);
  ASSERT_TRUE(Tutorial::TutorialController::IsInTutorial());
  (void)tutorial;
  Answer(kFinishPath, 200, QuizAnswer(0, true, 30));
  PlayCategoryRound("gamma", {});
  EXPECT_EQ(states_.back(), QuizState::Finish);
  EXPECT_EQ(quiz_->GetNumberOfPendingNotifications(), 0);
  // With no banner to pay them, the coins are booked with the answer: the balance is the
  // server's at once.
  EXPECT_EQ(Currency::GetShared(CurrencyType::Coin).Amount(), 900);
}

// The reward is worked out from the current state at each call, so the test stops before the
// finish and changes one condition at a time.
TEST_F(QuizRoundFlowTest, ShownReward_FollowsTheKindOfQuizTheEnergyAndTheBoost) {
  screen_->answerPlan = {true, true, true};
  screen_->autoTap = true;
  quiz_->LoadQuiz(QuizType::Category, Category("gamma"));
  // Three right answers, then stop before the finish is sent.
  for (int i = 0; i < 400 && CountOf(states_, QuizState::ShowCorrectResult) < 3; ++i) Play(0.1);
  // Stopping the screen here keeps the finish from being sent; its answer would change the energy
  // that the next checks set by hand.
  screen_->StopAllCoroutines();
  ASSERT_EQ(quiz_->GetAmountOfCorrectAnswers(), 3);

  EXPECT_EQ(quiz_->GetTotalCoinReward(), 0);  // no energy
  EnergyCurrency().Add(1);
  // Three right answers are worth one coin each as soon as there is any energy.
  EXPECT_EQ(quiz_->GetTotalCoinReward(), 3);
  auto& boost = ::ScriptableObjects::Variables::BoolVariable::GetShared("quizTestBoost");
  quiz_->isBoostModeActive = &boost;
  boost.Value = true;
  // With the boost on, the same three answers give 30, ten times as much.
  EXPECT_EQ(quiz_->GetTotalCoinReward(), 30);
  // Switches the quiz type without loading a round. The quiz of the day pays 60 for the same
  // answers and needs no energy, so taking away the last point does not bring the reward to 0.
  quiz_->HandleOnActionBannerClicked(QuizType::QuizOfTheDay);
  EnergyCurrency().Remove(1);
  EXPECT_EQ(quiz_->GetTotalCoinReward(), 60);
}

// Whether the result says the round earned nothing for lack of energy depends on the energy when
// the round was loaded, not on what the finish answer leaves.
TEST_F(QuizRoundFlowTest, Result_SaysARoundLoadedWithoutEnergyEarnedNothing) {
  // energyAtStart is what the player holds when the round is loaded, energyAfter what the finish
  // answer leaves.
  struct Case {
    const char* name;
    int energyAtStart;
    int energyAfter;
    bool withoutEnergy;
  };
  // The first two cases both end at 0 energy and differ only in how they began, so a flag read
  // from the final amount would get LastPointSpent wrong.
  const Case cases[] = {
      {"EmptyAtStart", 0, 0, true},
      {"LastPointSpent", 1, 0, false},
      {"Plenty", 3, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The passes share one currency, so each empties it before setting its own starting amount.
    EnergyCurrency().Remove(EnergyCurrency().Amount());
    EnergyCurrency().Add(c.energyAtStart);
    Answer(kFinishPath, 200, QuizAnswer(c.energyAfter, !c.withoutEnergy, 4));
    // Gamma can be played three times in a row because LeaveQuiz, which starts the cooldown, is
    // not called between the passes.
    PlayCategoryRound("gamma", {true, true});
    ASSERT_EQ(states_.back(), QuizState::Finish);
    EXPECT_EQ(quiz_->GetQuizResult().PlayedWithoutEnergy, c.withoutEnergy);
  }
}

}  // namespace

namespace {

// A figure the answer does not carry leaves the local value as it is; garbage changes nothing.
TEST_F(QuizRoundFlowTest, Answer_WithoutAnEnergyFigureOrUnreadableLeavesTheEnergyAlone) {
  platform::JsonValue withoutEnergy = platform::Json::Parse(QuizAnswer(0, false, 0));
  // Removes only the energy key. An absent figure must not be read as 0, which would take all of
  // the player's energy.
  withoutEnergy["data"]["user"].erase("energy");
  // Three answers that must leave the energy at 5: a complete one without the figure, one that is
  // not JSON, and one that says energy 0 but has no status.
  const std::string answers[] = {platform::Json::Dump(withoutEnergy), "garbage",
                                 R"({"data": {"user": {"energy": 0}}})"};
  EnergyCurrency().Add(5);
  for (const std::string& answer : answers) {
    SCOPED_TRACE(answer);
    Answer(kFinishPath, 200, answer);
    // Taken anew in each pass, so a change made by one answer is not blamed on the next.
    const int before = EnergyCurrency().Amount();
    PlayCategoryRound("gamma", {});
    EXPECT_EQ(EnergyCurrency().Amount(), before);
  }
  // Checked once after all passes: an answer that lacks the figure has to say so in the log,
  // together with the amount it keeps.
  EXPECT_TRUE(Logged("Quiz Energy | the answer carries no energy; keeping 5/5"));
}

}  // namespace
