// Quiz rounds played on the app's quiz screen under the test clock: the taps, the verdict
// colours and the next question at their times, the progress line, the page between questions,
// the result panel, the cancel button and the offer after a round.
#include <gtest/gtest.h>

#include <set>

#include "offers/FyberController.h"
#include "platform/Device.h"
#include "platform/PartnerSdk.h"
#include "quiz/TutorialController.h"
#include "tests/quiz/QuizScreenTestApp.h"

namespace quiz_test {
namespace {

// The abort path extends this one, and RequestsTo keeps the two apart: a test can find one abort
// and still no finish.
constexpr const char* kFinishPath = "/api/quiz/finishes";

// Adds nothing to the screen fixture; it gives these tests their own suite name and serves as the
// base of the offer tests.
class QuizScreenRoundTest : public QuizScreenTest {};

// Timeline after the tap: the selected colour at once, the wrong colour at 1 s, the right button's
// colour at 2 s, the state ShowWrongResult at 3 s and NextQuestion at 4 s. The colours run ahead
// of the controller's states, so a change to one delay has to be checked against the others.
TEST_F(QuizScreenRoundTest,
       WrongTap_ColoursSelectedThenWrongThenTheRightButtonAndAsksTheNextQuestionFourSecondsLater) {
  StartRound("beta");
  EXPECT_TRUE(Shown(manager_->quizQuestion));
  // A set drops duplicates, so a size of 4 proves that the four buttons carry four different
  // texts.
  std::set<std::string> texts;
  for (UIQuizAnswer* a : manager_->quizAnswers) {
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(a->backgroundImage->color, a->buttonNormalColor);
    texts.insert(a->answerText->text);
  }
  EXPECT_EQ(texts.size(), 4u);

  // Both buttons are looked up before the tap and kept, so the same two can be followed through
  // the colour changes.
  UIQuizAnswer* wrong = ButtonFor(false);
  UIQuizAnswer* right = ButtonFor(true);
  const double tap = engine::Time::GameTime();
  ASSERT_TRUE(TapAnswer(false));
  EXPECT_EQ(wrong->backgroundImage->color, wrong->buttonSelectedColor);
  // The lock covers the whole question: even the button that was not tapped refuses.
  EXPECT_FALSE(right->answerButton->Tap()) << "a second tap is locked out";

  // This step and the next one enclose the change at one second: at 0.96 s the button still has
  // the selected colour, at 1.02 s the verdict colour.
  Run(0.96);
  EXPECT_EQ(wrong->backgroundImage->color, wrong->buttonSelectedColor);
  EXPECT_FALSE(Shown(manager_->quizCountdown)) << "the countdown slid out";
  Run(0.06);
  EXPECT_EQ(wrong->backgroundImage->color, wrong->buttonWrongAnswerColor);
  EXPECT_EQ(right->backgroundImage->color, right->buttonNormalColor);
  auto* overlay = manager_->quizImageOverlayImage;
  EXPECT_TRUE(Shown(overlay));
  EXPECT_EQ(overlay->color, QuizManager::kWrongOverlayColor);
  EXPECT_EQ(TextOf(manager_->quizResultText), "Wrong");
  // Now 2.02 s after the tap. The right button kept its normal colour through the first verdict
  // and is revealed a second later.
  Run(1.0);
  EXPECT_EQ(right->backgroundImage->color, right->buttonCorrectAnswerColor)
      << "the right answer is shown";

  ASSERT_TRUE(RunUntilState(QuizState::NextQuestion));
  // Times are compared through the recorded state changes and not the current clock, with 0.05 s
  // of slack for the frame in which a change lands.
  EXPECT_NEAR(LastTimeOf(QuizState::ShowWrongResult) - tap, 3.0, 0.05);
  EXPECT_NEAR(LastTimeOf(QuizState::NextQuestion) - tap, 4.0, 0.05);
  EXPECT_FALSE(Shown(manager_->quizQuestionResult)) << "no page between questions by default";
  EXPECT_FALSE(Shown(overlay));
  // The next question reuses the same buttons, so colours left over from the verdict would give
  // away or falsify an answer.
  for (UIQuizAnswer* a : manager_->quizAnswers) {
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(a->backgroundImage->color, a->buttonNormalColor);
  }
}

TEST_F(QuizScreenRoundTest, RightTap_TurnsGreenWithTheRightOverlay) {
  StartRound("beta");
  UIQuizAnswer* right = ButtonFor(true);
  ASSERT_TRUE(TapAnswer(true));
  // With a right tap the correct colour comes at the first verdict, after one second; the extra
  // second of the wrong path is not needed.
  Run(1.02);
  EXPECT_EQ(right->backgroundImage->color, right->buttonCorrectAnswerColor);
  EXPECT_EQ(manager_->quizImageOverlayImage->color, QuizManager::kCorrectOverlayColor);
  EXPECT_EQ(TextOf(manager_->quizResultText), "Correct");
  EXPECT_TRUE(manager_->cheeringRobosQuestionGo->ActiveSelf());
}

TEST_F(QuizScreenRoundTest, FullRound_ProgressCountsDownAndTheResultPanelShowsTheServersFigures) {
  EnergyCurrency().Add(3);
  // The figure 30 is the one the result panel has to show as "+30" below, whatever the device
  // might count for nine right answers.
  Answer(kFinishPath, 200, QuizAnswer(2, true, 30));
  auto* progress = manager_->quizProgress;
  StartRound("beta");
  EXPECT_EQ(TextOf(progress->descriptionText), "10 questions left");
  // The bar fills by answered questions: 0 of 10 here, and 1 of 10 gives 0.1 after the first
  // answer.
  EXPECT_FLOAT_EQ(progress->progressFillBarImage->fillAmount, 0.0f);

  AnswerQuestion(true);
  EXPECT_EQ(TextOf(progress->descriptionText), "9 questions left");
  EXPECT_FLOAT_EQ(progress->progressFillBarImage->fillAmount, 0.1f);
  // Questions 2 to 9 with question 2 alone answered wrongly. Together with the first and the last
  // question that makes 9 right and 1 wrong, the counts the result panel shows.
  for (int q = 2; q <= 9; ++q) AnswerQuestion(q != 2);
  EXPECT_EQ(TextOf(progress->descriptionText), "1 question left") << "one question reads in the singular";
  AnswerQuestion(true);
  ASSERT_EQ(quiz_->CurrentQuizState(), QuizState::Finish);

  EXPECT_EQ(TextOf(progress->descriptionText), "Quiz finished");
  EXPECT_FLOAT_EQ(progress->progressFillBarImage->fillAmount, 0.0f) << "the bar empties at the end";
  auto* result = manager_->quizResult;
  EXPECT_TRUE(Shown(result));
  EXPECT_EQ(TextOf(result->rewardText), "+30");
  EXPECT_EQ(TextOf(result->correctAnswerAmountText), "9 Questions correct");
  EXPECT_EQ(TextOf(result->wrongAnswerAmountText), "1 Question wrong");
  EXPECT_FALSE(Shown(manager_->cancelQuizButton)) << "no cancel once the result shows";
  EXPECT_TRUE(manager_->cheeringRobosResultGo->ActiveSelf());

  // Closing leaves the round and opens quiz time; the reward banner queue gets the coins.
  ASSERT_TRUE(result->closeButton->Tap());
  // Closing the panel does three things in one tap: it changes the screen, queues one reward
  // notification and leaves beta at the front of the last-played list.
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::QuizTime);
  EXPECT_EQ(InappNotificationController::RewardNotificationStack().size(), 1u);
  EXPECT_EQ(catalogue_->GetListOfLastPlayedQuizCategories().front()->ID, "beta");
}

TEST_F(QuizScreenRoundTest,
       ResultPage_NamesTheNextQuestionAndBecomesPressableAfterThreeQuartersOfASecond) {
  // Set before the round starts, so the page appears from the first question on.
  balancing_->ShowQuestionResultPage = true;
  Answer(kFinishPath, 200, QuizAnswer(0, false, 0));
  StartRound("beta");
  auto* page = manager_->quizQuestionResult;
  for (int q = 1; q <= 10; ++q) {
    const double tap = engine::Time::GameTime();
    // Even questions are answered rightly and odd ones wrongly, so both verdicts pass through the
    // page. Question 3 is a wrong one, which is why its page reads "Wrong".
    ASSERT_TRUE(TapAnswer(q % 2 == 0));
    ASSERT_TRUE(
        RunUntilState(q % 2 == 0 ? QuizState::ShowCorrectResult : QuizState::ShowWrongResult));
    EXPECT_NEAR(engine::Time::GameTime() - tap, 2.0, 0.05) << "a shorter wait with the page";
    ASSERT_TRUE(Shown(page));
    // The title names the question to come, not the one just answered: after question 3 it says 4.
    if (q == 3) {
      EXPECT_EQ(TextOf(page->titleText), "Question 4");
      EXPECT_EQ(TextOf(page->resultText), "Wrong");
      EXPECT_EQ(TextOf(page->descriptionText), "Ready for the next question?");
      EXPECT_EQ(TextOf(page->continueButtonText), "Next");
    }
    // After the last question there is no number to announce, and the result line gives way to a
    // closing sentence instead of a verdict.
    if (q == 10) {
      EXPECT_EQ(TextOf(page->titleText), "Quiz complete!");
      EXPECT_EQ(TextOf(page->descriptionText), "You answered every question.");
      EXPECT_EQ(TextOf(page->resultText), "Let's see your result.");
      EXPECT_EQ(TextOf(page->continueButtonText), "Show result");
    }
    // At 0.7 s the button still refuses. The press that has to work comes 5.8 s after the verdict,
    // and that long wait also shows that no timer moves the round on by itself.
    Run(0.7);
    EXPECT_FALSE(page->ContinueButton()->Tap()) << "not yet pressable";
    Run(0.1);
    Run(5.0);
    EXPECT_NE(quiz_->CurrentQuizState(), QuizState::NextQuestion)
        << "the round waits for the player";
    ASSERT_TRUE(page->ContinueButton()->Tap());
    // The tenth press leads towards the finish instead of a question, so the round is run on to
    // that state after the loop.
    if (q < 10) {
      ASSERT_EQ(quiz_->CurrentQuizState(), QuizState::NextQuestion);
    }
  }
  ASSERT_TRUE(RunUntilState(QuizState::Finish));
  EXPECT_TRUE(Shown(manager_->quizResult));
}

// The tutorial's first two steps skip the page between questions even with the tuning on: the
// verdict stays up 3 s and the next question follows on its own. From the third step on the
// page shows after 2 s and the round waits for the player.
TEST_F(QuizScreenRoundTest, ResultPage_IsSkippedInTheTutorialsFirstTwoStepsOnly) {
  using Step = Tutorial::TutorialController::TutorialStep;
  struct Case {
    Step step;
    bool page;
  };
  // The rows lie on both sides of the boundary: ChooseCategories is the last step without the
  // page, BackToHomeScreen the first with it.
  const Case cases[] = {{Step::AboutCategories, false},
                        {Step::ChooseCategories, false},
                        {Step::BackToHomeScreen, true},
                        {Step::Finish, true}};
  auto& tutorial = SceneRef().Find("Quiz")->AddComponent<Tutorial::TutorialController>();
  balancing_->ShowQuestionResultPage = true;
  Answer(kFinishPath, 200, QuizAnswer(0, false, 0));
  auto* page = manager_->quizQuestionResult;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    tutorial.SetCurrentTutorialStep(c.step);
    ASSERT_EQ(tutorial.CurrentTutorialStep(), c.step);
    // A case plays one question and leaves its round open. Opening the home screen ends that round
    // before the next one starts; the first case finds the controller in Load and skips this.
    if (quiz_->CurrentQuizState() != QuizState::Load)
      UIController::OpenScreen(UIController::GameScreen::HomeScreen);
    StartRound("beta");
    const double tap = engine::Time::GameTime();
    ASSERT_TRUE(TapAnswer(true));
    ASSERT_TRUE(RunUntilState(QuizState::ShowCorrectResult));
    // The verdict state comes at 2 s when the page takes over and at 3 s when it does not, so the
    // delay itself shows which path was chosen.
    EXPECT_NEAR(engine::Time::GameTime() - tap, c.page ? 2.0 : 3.0, 0.05);
    if (c.page) {
      EXPECT_TRUE(Shown(page));
      Run(5.0);
      EXPECT_EQ(quiz_->CurrentQuizState(), QuizState::ShowCorrectResult)
          << "the round waits for the player";
      // The press moves the round on within the same call, hence no frames are run before the
      // state is read.
      ASSERT_TRUE(page->ContinueButton()->Tap());
      EXPECT_EQ(quiz_->CurrentQuizState(), QuizState::NextQuestion);
    } else {
      EXPECT_FALSE(Shown(page));
      ASSERT_TRUE(RunUntilState(QuizState::NextQuestion));
      EXPECT_NEAR(engine::Time::GameTime() - tap, 4.0, 0.05);
      EXPECT_FALSE(Shown(page));
    }
  }
}

TEST_F(QuizScreenRoundTest,
       Cancel_DuringTheQuestionsOpensTheCancelDialogWithTheShownCoinsAndItsActionAborts) {
  struct Case {
    int energy;
    int expectedCoins;
  };
  // Two right answers: worth 2 coins with energy, nothing without.
  for (const Case& c : {Case{3, 2}, Case{0, 0}}) {
    SCOPED_TRACE(c.energy);
    // Empties the purse first, so a case starts with exactly its own amount and not with what the
    // previous case left.
    EnergyCurrency().Remove(EnergyCurrency().Amount());
    EnergyCurrency().Add(c.energy);
    if (quiz_->CurrentQuizState() != QuizState::Load)
      UIController::OpenScreen(UIController::GameScreen::HomeScreen);
    // Cleared for each pass, because the single-dialog check below would otherwise count the
    // dialog of the first pass too.
    dialogs_.clear();
    StartRound("beta");
    AnswerQuestion(true);
    AnswerQuestion(true);
    // Filled by the opening event, so the subscription has to be in place before the cancel button
    // is tapped.
    UI::FeedbackScreenDataPtr data;
    auto opened = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [&data](const UI::FeedbackScreenDataPtr& d) { data = d; });
    ASSERT_TRUE(manager_->cancelQuizButton->Tap());
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0], FeedbackScreenType::CancelQuiz);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(manager_->cancelQuizScreen, nullptr);
    // Compares the pointers: the dialog gets the very record the cancel screen holds, not an equal
    // copy. The action raised below passes that same record back.
    EXPECT_EQ(data, manager_->cancelQuizScreen->FeedbackScreenData) << "the screen's own record";
    EXPECT_EQ(data->Reward->rewardType, RewardType::Coins);
    EXPECT_EQ(data->Reward->rewardValue, c.expectedCoins);
    EXPECT_EQ(data->Reward->index, -1);
    EXPECT_FALSE(BannerShown());
    // The dialog's action aborts the round.
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(data);
    Settle();
    const auto aborts = RequestsTo("/api/quiz/finishes/aborts");
    ASSERT_FALSE(aborts.empty());
    // The count is 3 and not 2: the two answered questions plus the one on screen when the round
    // was cancelled.
    EXPECT_NE(aborts.back().body.find("total_question_count=3"), std::string::npos);
    // Removes this pass's abort, so the next pass cannot succeed on an old request.
    server_.ClearRequests();
  }
}

TEST_F(QuizScreenRoundTest, QuitQuiz_ReturnsToQuizTimeWithOneAbortBookedAndNoFinishEver) {
  EnergyCurrency().Add(3);
  // A finish would be answered normally if one were sent, so its absence below cannot come from a
  // missing answer.
  Answer(kFinishPath, 200, QuizAnswer(2, false, 0));
  StartRound("beta");
  AnswerQuestion(true);
  ASSERT_TRUE(manager_->cancelQuizButton->Tap());
  ASSERT_NE(manager_->cancelQuizScreen, nullptr);
  // Raises the dialog's action by hand with the cancel screen's record, which is what the round
  // and the screen change react to.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(manager_->cancelQuizScreen->FeedbackScreenData);
  Settle();
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::QuizTime)
      << "the dialog's target leads back to quiz time";
  EXPECT_EQ(RequestsTo("/api/quiz/finishes/aborts").size(), 1u);
  // Whatever of the round was still under way, nothing of it reports a finish.
  for (int i = 0; i < 12; ++i) quiz_->SetNextQuestion();  // past the round's last question
  // Twenty seconds outlast the four-second cycle of a question, so delayed steps of the cancelled
  // round get their chance to fire before the requests are counted again.
  for (int i = 0; i < 20; ++i) Run(1.0);
  Settle();
  EXPECT_TRUE(RequestsTo(kFinishPath).empty());
  EXPECT_EQ(RequestsTo("/api/quiz/finishes/aborts").size(), 1u);
}

TEST_F(QuizScreenRoundTest, Cancel_OnTheResultPanelLeavesTheRoundForQuizTime) {
  EnergyCurrency().Add(3);
  Answer(kFinishPath, 200, QuizAnswer(2, false, 0));
  StartRound("gamma");
  // Gamma has three questions, so three answers reach the finish.
  for (int q = 0; q < 3; ++q) AnswerQuestion(true);
  ASSERT_EQ(quiz_->CurrentQuizState(), QuizState::Finish);
  ASSERT_TRUE(Shown(manager_->quizResult));
  // The cancel button is hidden on the result panel; its action still leaves.
  manager_->ActionOnCancelQuiz();
  // With the round already finished there is nothing left to abort, so the action leaves at once
  // and asks no question.
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_EQ(UIController::CurrentGameScreen(), UIController::GameScreen::QuizTime);
  EXPECT_EQ(catalogue_->GetListOfLastPlayedQuizCategories().front()->ID, "gamma");
}

// The offer follows the round's answer, so it lists the coins the server booked (140 for 7 right
// answers), not the device's own estimate of a category of the day (twice the right answers, 14).
class QuizScreenOfferTest : public QuizScreenRoundTest {
 protected:
  // Brings a test to the moment the offer appears. The offer must exist before the round ends, and
  // the first seven of ten answers are right. The round then stops in AppOffer, ahead of Finish,
  // so a test can decide how the offer is left.
  void PlayToTheOffer() {
    AddOffer(150);
    Answer(kFinishPath, 200, QuizAnswer(0, true, 140, 0, "CategoryOfTheDay"));
    StartRound("beta", QuizType::CategoryOfTheDay);
    for (int q = 1; q <= 10; ++q) AnswerQuestion(q <= 7);
    ASSERT_EQ(quiz_->CurrentQuizState(), QuizState::AppOffer);
    ASSERT_TRUE(Shown(manager_->quizAppOffer));
  }
};

TEST_F(QuizScreenOfferTest, Offer_ListsTheQuizCoinsTheAppCoinsAndTheirSum) {
  PlayToTheOffer();
  auto* offer = manager_->quizAppOffer;
  EXPECT_EQ(TextOf(offer->appTitleText), "Tower Builder");
  EXPECT_EQ(TextOf(offer->appActionText), "Reach level 5");
  EXPECT_EQ(TextOf(offer->appCoinRewardText), "150");
  EXPECT_EQ(TextOf(offer->listQuizResultText), "140");
  EXPECT_EQ(TextOf(offer->listAppCoinRewardText), "150");
  // The total is the server's 140 for the quiz plus the app's 150. The result panel stays hidden
  // until the offer has gone.
  EXPECT_EQ(TextOf(offer->listTotalCoinRewardText), "290");
  EXPECT_FALSE(Shown(manager_->quizResult));
  EXPECT_FALSE(manager_->quizImageGo->ActiveSelf());
}

TEST_F(QuizScreenOfferTest, Cancel_WhileTheOfferShowsHidesItAndTheResultFollows) {
  PlayToTheOffer();
  ASSERT_TRUE(manager_->cancelQuizButton->Tap());
  EXPECT_TRUE(dialogs_.empty()) << "no cancel dialog over the offer";
  // Cancelling does not finish the round at once: after 0.9 s it is still in AppOffer, and at 1.1
  // s the result is there.
  Run(0.9);
  EXPECT_EQ(quiz_->CurrentQuizState(), QuizState::AppOffer);
  Run(0.2);
  EXPECT_EQ(quiz_->CurrentQuizState(), QuizState::Finish);
  EXPECT_FALSE(Shown(manager_->quizAppOffer));
  EXPECT_TRUE(Shown(manager_->quizResult));
  EXPECT_EQ(TextOf(manager_->quizResult->rewardText), "+140");
}

TEST_F(QuizScreenOfferTest, Install_OpensTheOfferAndShowsTheResultAtOnce) {
  PlayToTheOffer();
  // Counted beforehand, so the check sees the one link this tap opened whatever was opened
  // earlier.
  const size_t opened = platform::Device::OpenedUrls().size();
  ASSERT_TRUE(manager_->quizAppOffer->installButton->Tap());
  ASSERT_EQ(platform::Device::OpenedUrls().size(), opened + 1);
  EXPECT_EQ(platform::Device::OpenedUrls().back(), "https://offers.example/tower");
  // No time has passed since the tap, so installing reaches the result directly, while cancelling
  // waits about a second.
  EXPECT_EQ(quiz_->CurrentQuizState(), QuizState::Finish);
  EXPECT_TRUE(Shown(manager_->quizResult));
  // Long enough for the delayed hiding that the cancel path showed. It has to remove the offer
  // without starting the finish a second time.
  Run(1.1);
  EXPECT_FALSE(Shown(manager_->quizAppOffer));
  EXPECT_EQ(quiz_->CurrentQuizState(), QuizState::Finish)
      << "hiding after the start changes nothing";
}

TEST_F(QuizScreenRoundTest, Clips_AskForTheKeywordsOrTheCategoryNameAndForSuccessAtTheEnd) {
  Answer(kFinishPath, 200, QuizAnswer(0, false, 0));
  StartRound("gamma");
  for (int q = 0; q < 3; ++q) AnswerQuestion(true);
  Settle();
  std::vector<std::pair<std::string, std::string>> searches;
  // The requests are kept in the order they were sent, so the comparison covers the sequence as
  // well: one search of 5 per question of gamma, then one of 50 for the finish.
  for (const auto& r : RequestsTo("/giphy/v1/gifs/search")) {
    searches.emplace_back(r.params.find("q")->second, r.params.find("limit")->second);
  }
  const std::vector<std::pair<std::string, std::string>> expected = {{"Name of gamma", "5"},
                                                                     {"Name of gamma", "5"},
                                                                     {"Name of gamma", "5"},
                                                                     {"great success win", "50"}};
  EXPECT_EQ(searches, expected);
}

TEST_F(QuizScreenRoundTest,
       BannerInQuiz_ShowsTheBannerFetchesNoClipAndHidesItForTheCancelDialogAndWhenTheScreenCloses) {
  balancing_->ShowBannerAdInQuiz = true;
  // Hidden first, so a visible banner afterwards can only come from starting the round.
  ads_->BannerViewBottom->Hide();
  StartRound("beta");
  EXPECT_TRUE(BannerShown());
  EXPECT_FALSE(manager_->quizImageGo->ActiveSelf());
  EXPECT_FALSE(manager_->quizGiphyImageGo->ActiveSelf());
  // Lets work still under way complete, so an unwanted clip search would be among the requests by
  // now.
  Settle();
  EXPECT_TRUE(RequestsTo("/giphy/v1/gifs/search").empty());
  // The cancel dialog hides it; closing any dialog brings it back.
  ASSERT_TRUE(manager_->cancelQuizButton->Tap());
  EXPECT_FALSE(BannerShown());
  // The closing event is raised by hand, and the round goes on behind the dialog. That is why the
  // banner returns here but goes away when the screen itself closes.
  UI::UIFeedbackScreen::OnFeedbackScreenClosed.Raise(FeedbackScreenType::CancelQuiz);
  EXPECT_TRUE(BannerShown());
  UIController::OpenScreen(UIController::GameScreen::HomeScreen);
  EXPECT_FALSE(BannerShown());
}

// The tuning asks for an interstitial after the third answer: it starts when that answer's page
// is filled, shown or not, and never during the tutorial.
TEST_F(QuizScreenRoundTest, Interstitial_StartsAfterTheListedAnswerOnlyOutsideTheTutorial) {
  struct Case {
    const char* name;
    bool resultPage;
    bool tutorial;
    int expectedStarts;
  };
  const Case cases[] = {{"without page", false, false, 1},
                        {"with page", true, false, 1},
                        {"in the tutorial", false, true, 0}};
  auto& root = *SceneRef().Find("Quiz");
  root.AddComponent<Quiz::FyberController>();
  auto& tutorial = root.AddComponent<Tutorial::TutorialController>();
  // The number counts answers from one, so 3 means after the third answer.
  balancing_->RewardedVideoAfterQuizQuestion = {3};
  Answer(kFinishPath, 200, QuizAnswer(2, false, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    balancing_->ShowQuestionResultPage = c.resultPage;
    // ChooseCategories stands for a running tutorial and Finish for a completed one.
    tutorial.SetCurrentTutorialStep(
        c.tutorial ? Tutorial::TutorialController::TutorialStep::ChooseCategories
                   : Tutorial::TutorialController::TutorialStep::Finish);
    if (quiz_->CurrentQuizState() != QuizState::Load)
      UIController::OpenScreen(UIController::GameScreen::HomeScreen);
    // Counts every interstitial start on record. The record carries over from case to case, so a
    // case compares against the number it found at its beginning.
    auto starts = [] {
      int n = 0;
      for (const auto& call : platform::PartnerSdk::Calls())
        if (call.Operation == "StartAd" && call.Detail == "Interstitial") ++n;
      return n;
    };
    const int before = starts();
    StartRound("beta");
    // Goes one answer past the listed one, to show that the fourth adds no further start.
    for (int q = 1; q <= 4; ++q) {
      // An interstitial is always loaded.
      platform::PartnerSdk::FyberRequest(platform::PartnerSdk::AdFormat::Interstitial, {}, {});
      // A fresh ad is delivered before each answer, so a missing start means the tuning or the
      // tutorial held it back, not that nothing was loaded.
      platform::PartnerSdk::DeliverFyberAd(platform::PartnerSdk::AdFormat::Interstitial);
      ASSERT_TRUE(TapAnswer(true));
      // The page needs the setting and a finished tutorial. Where it appears, the round waits for
      // a press, and 0.8 s gets past the time in which the button refuses.
      if (c.resultPage && !c.tutorial) {
        ASSERT_TRUE(RunUntilState(QuizState::ShowCorrectResult));
        Run(0.8);
        ASSERT_TRUE(manager_->quizQuestionResult->ContinueButton()->Tap());
      } else {
        ASSERT_TRUE(RunUntilState(QuizState::NextQuestion));
      }
      // Expects nothing after answers 1 and 2, and the case's figure after 3 and 4: one start
      // outside the tutorial, with or without the page, and none inside it.
      EXPECT_EQ(starts() - before, q >= 3 ? c.expectedStarts : 0) << "after answer " << q;
    }
  }
}

}  // namespace
}  // namespace quiz_test
