// The quiz screen's widgets on their own: the result panel's answer lines, the offer icon's
// size rule, the banner advert's rule, the picture area without banner and clips, the coin
// burst, and the quiz-time screen's energy hint and follow-up dialog.
#include <gtest/gtest.h>

#include <optional>

#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteAtlas.h"
#include "platform/DurableFile.h"
#include "platform/ImageCodec.h"
#include "platform/Localization.h"
#include "quiz/CorrectAnswerCoinFX.h"
#include "quiz/TutorialController.h"
#include "server/OneSignalController.h"
#include "tests/quiz/QuizScreenTestApp.h"

namespace quiz_test {
namespace {

using Quiz::UIQuizResult;
using Tutorial::TutorialController;
using GS = UIController::GameScreen;

// Adds nothing to the base, but gives these tests a suite name of their own.
class QuizWidgetsTest : public QuizScreenTest {};

TEST_F(QuizWidgetsTest, ResultPanel_NamesOneQuestionInTheSingularAndEveryOtherAmountInThePlural) {
  struct Case {
    int correct;
    int total;
    std::string correctLine;
    std::string wrongLine;
  };
  // Wrong answers are the total less the correct ones, and just the amount 1 is singular. With 1
  // of 10 the correct line is singular and the wrong line says 9 Questions; 9 of 10 is the mirror
  // case, and 4 of 4 shows that zero takes the plural.
  const Case cases[] = {
      {1, 10, "1 Question correct", "9 Questions wrong"},
      {0, 10, "0 Questions correct", "10 Questions wrong"},
      {9, 10, "9 Questions correct", "1 Question wrong"},
      {4, 4, "4 Questions correct", "0 Questions wrong"},
  };
  auto* panel = manager_->quizResult;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.correct);
    Quiz::QuizResult result;
    result.Reward = 12;
    result.AmountOfCorrectAnswers = c.correct;
    result.TotalAmountOfQuestions = c.total;
    result.PlayTime = platform::TimeSpan::FromSeconds(95);
    panel->SetQuizResult(result);
    EXPECT_EQ(panel->rewardText->text, "+12");
    EXPECT_EQ(panel->correctAnswerAmountText->text, c.correctLine);
    EXPECT_EQ(panel->wrongAnswerAmountText->text, c.wrongLine);
    // The time is formatted by the result itself, so this checks that the panel uses that string
    // and adds its suffix, not how 95 seconds are written.
    EXPECT_EQ(panel->playTimeText->text, result.GetPlayTimeAsString() + " minutes played");
  }
}

TEST_F(QuizWidgetsTest, ResultPanel_ExplainsANoEnergyRoundAndOnlySuch) {
  auto* panel = manager_->quizResult;
  ASSERT_NE(panel->noEnergyText, nullptr);
  // One panel takes all three results, so the note has to disappear again after a no-energy round
  // and come back for the next one.
  for (const bool withoutEnergy : {true, false, true}) {
    SCOPED_TRACE(withoutEnergy);
    Quiz::QuizResult result;
    result.PlayedWithoutEnergy = withoutEnergy;
    panel->SetQuizResult(result);
    EXPECT_EQ(panel->noEnergyText->GetGameObject().ActiveSelf(), withoutEnergy);
    // The wording is checked in the false case too: the note is switched off, not emptied.
    EXPECT_EQ(panel->noEnergyText->text, "No energy when this quiz began, so it earned no coins.");
  }
}

TEST_F(QuizWidgetsTest, ResultPanelClose_WithoutListenersDoesNothing) {
  auto* panel = manager_->quizResult;
  bool closed = false;
  // Precondition for the first close below, which must raise the event with nobody subscribed and
  // still return normally.
  ASSERT_FALSE(UIQuizResult::OnQuizClosed.HasListeners()) << "the quiz screen is not shown";
  panel->ActionOnCloseQuiz();
  // Subscribing between the two closes shows that the event really is raised, so the first call
  // was not silent merely because closing does nothing. The flag is declared before the
  // subscription and therefore outlives it.
  auto sub = UIQuizResult::OnQuizClosed.Subscribe([&] { closed = true; });
  panel->ActionOnCloseQuiz();
  EXPECT_TRUE(closed);
}

// The offer icon: a picture 32 pixels wide or less is the feed's placeholder.
TEST_F(QuizWidgetsTest, OfferIcon_NarrowOrMissingPicturesShowTheDefaultIcon) {
  // The atlas holds just the default icon, so the fallback sprite can be found and recognised by
  // its name.
  SpriteAtlasController::atlasMainUI = engine::SpriteAtlas::FromNames(
      "SpriteAtlases/MainUI", {Quiz::UIQuizAppOffer::DefaultIconSpriteName});
  struct Case {
    int width;  // 0: no picture at that address
    bool expectDefault;
  };
  // The widths 32 and 33 pin the limit from both sides. Width 0 writes no file, so that icon has
  // no picture to load and must fall back as well.
  const Case cases[] = {{16, true}, {32, true}, {33, false}, {64, false}, {0, true}};
  UIController::OpenScreen(GS::Quiz);
  auto* offer = manager_->quizAppOffer;
  offer->GetGameObject().SetActive(true);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // A new address per case gives each one its own hash and so its own file name; a picture from
    // an earlier case cannot answer for a later one.
    const std::string url = "http://127.0.0.1:1/icon" + std::to_string(n++) + ".png";
    if (c.width > 0) {
      platform::DecodedImage image;
      image.width = c.width;
      image.height = c.width;
      // Varied pixels, so even the small picture is larger than a broken download.
      for (int i = 0; i < c.width * c.width * 4; ++i)
        image.rgba.push_back(static_cast<uint8_t>(i * 37 % 251));
      const std::string png = platform::ImageCodec::EncodePng(image);
      // The 16 and 32 pixel cases expect the default icon anyway. Without this check they could
      // pass because the file was too small to count as a picture, and the width rule would go
      // untested.
      ASSERT_GT(png.size(), Scripts::Helpers::MinimumPictureBytes);
      // Puts the picture where the icon's loader looks for a stored download, under the hash of
      // its address, so no server has to deliver it.
      ASSERT_TRUE(platform::DurableFile::WriteAtomically(
          engine::Application::PersistentDataPath() + "/" + Scripts::Helpers::GetUrlHash(url),
          png));
    }
    auto data = std::make_shared<Offerwall::AppOfTheDayData>();
    data->IconURL = url;
    data->RewardValue = 150;
    offer->Init(data);
    Settle();
    ASSERT_NE(offer->appIcon, nullptr);
    // Works in both directions: a narrow or missing picture must carry the default name, and a
    // wide one must not.
    EXPECT_EQ(offer->appIcon->name == Quiz::UIQuizAppOffer::DefaultIconSpriteName, c.expectDefault);
    EXPECT_EQ(offer->appIconImage->sprite, offer->appIcon);
  }
}

TEST_F(QuizWidgetsTest, Banner_FollowsTheSwitchExceptInTheTutorialQuizAndOnAnIPadWithoutItsSwitch) {
  auto& tutorial = SceneRef().Find("Quiz")->AddComponent<TutorialController>();
  struct Case {
    bool show;
    bool tutorialQuiz;
    bool iPad;
    bool bannerOnIPad;
    bool expected;
  };
  // The columns are show, tutorial quiz, iPad, iPad switch and the expected result. On an iPad the
  // banner needs both show and the iPad switch, so true, false, true, true gives a banner. The
  // tutorial quiz hides it even with both on, and the iPad switch alone shows nothing when show is
  // false.
  const Case cases[] = {
      {true, false, false, false, true}, {false, false, false, false, false},
      {true, true, false, false, false}, {true, false, true, false, false},
      {true, false, true, true, true},   {true, true, true, true, false},
      {false, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.show << c.tutorialQuiz << c.iPad << c.bannerOnIPad);
    // AboutCategories puts the player inside the tutorial and Finish outside it, which is how the
    // rule tells the tutorial quiz from a normal one.
    tutorial.SetCurrentTutorialStep(c.tutorialQuiz
                                        ? TutorialController::TutorialStep::AboutCategories
                                        : TutorialController::TutorialStep::Finish);
    // Platform and device model are set together, because an iPad reports the same platform as an
    // iPhone and the model name tells them apart.
    engine::Application::SetPlatform(c.iPad ? engine::RuntimePlatform::IPhonePlayer
                                            : engine::RuntimePlatform::Android);
    platform::AppSettings::Set("deviceModel", c.iPad ? "iPad13,1" : "Pixel 7");
    balancing_->ShowBannerAdsOnIPad = c.bannerOnIPad;
    QuizManager::ShowOrHideAdBanner(c.show);
    // BannerShown is also false when no banner view exists yet. The first case shows a banner, so
    // the second one proves that an existing banner is hidden.
    EXPECT_EQ(BannerShown(), c.expected);
  }
}

TEST_F(QuizWidgetsTest,
       PictureArea_WithoutBannerAndClipsShowsAQuestionPictureOnlyInTheTutorialQuiz) {
  // With clips off, a clip cannot take the picture's place, and the tutorial state and the picture
  // name are left to decide.
  balancing_->ShowGiphy = false;
  auto& tutorial = SceneRef().Find("Quiz")->AddComponent<TutorialController>();
  UIController::OpenScreen(GS::Quiz);
  auto question = std::make_shared<Quiz::QuizQuestion>();
  question->QuestionText = "Which banner?";
  // Ids run from 0 to 3, and id 0 marks the right answer, as ButtonFor relies on.
  for (int i = 0; i < 4; ++i)
    question->QuizAnswers[i] = Quiz::QuestionAnswer("a" + std::to_string(i), i);
  struct Case {
    std::string picture;
    bool tutorialQuiz;
    bool shown;
  };
  // The same picture is shown in the tutorial quiz and hidden outside it. The last row shows that
  // being in the tutorial is not enough: an empty picture name keeps the area hidden.
  const Case cases[] = {{"Question_Placeholder", true, true},
                        {"Question_Placeholder", false, false},
                        {"", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture + (c.tutorialQuiz ? " tutorial" : ""));
    tutorial.SetCurrentTutorialStep(c.tutorialQuiz
                                        ? TutorialController::TutorialStep::AboutCategories
                                        : TutorialController::TutorialStep::Finish);
    // The first step opens its own screen; the round stays on the quiz screen.
    UIController::OpenScreen(GS::Quiz);
    question->ImageSpriteName = c.picture;
    // Raised by hand instead of playing a round, so the manager's reaction is tested without the
    // round's timing.
    QuizController::OnQuizStateChanged.Raise(QuizState::NextQuestion, question);
    EXPECT_EQ(manager_->quizImageGo->ActiveSelf(), c.shown);
    // The sprite name follows the question even when the area is hidden; visibility and content
    // are set separately.
    EXPECT_EQ(manager_->quizImage->SpriteName(), c.picture);
    EXPECT_FALSE(manager_->quizGiphyImageGo->ActiveSelf());
  }
  // The round's end always shows the picture, now the completed one (the banner atlas lacks it).
  QuizController::OnQuizStateChanged.Raise(QuizState::Finish, question);
  // The last case left the area hidden, so it is the Finish state that turns it on.
  EXPECT_TRUE(manager_->quizImageGo->ActiveSelf());
  EXPECT_FALSE(manager_->quizImageOverlayImage->GetGameObject().ActiveSelf());
}

// The effect is driven through the answer button's SetResult, as in a round, and judged by how
// often each particle system has played.
TEST_F(QuizWidgetsTest, CoinBurst_PlaysAtTheTappedButtonOnlyWithEnergyAndTheBoostBurstInBoostMode) {
  UIController::OpenScreen(GS::Quiz);
  auto* fx = quizScreen_->GetComponentInChildren<Quiz::CorrectAnswerCoinFX>();
  ASSERT_NE(fx, nullptr);
  // A variable of the test's own replaces the effect's boost flag, so boost mode can be switched
  // by setting Value.
  ScriptableObjects::Variables::BoolVariable boost("TestBoostMode");
  fx->isBoostModeActive = &boost;
  UIQuizAnswer* button = manager_->quizAnswers[2];
  button->GetGameObject().SetActive(true);
  // Moves the button to a distinct spot, so the position check at the end cannot pass with a burst
  // left at its default place.
  button->GetComponent<engine::RectTransform>()->SetAnchoredPosition({120, -340});
  struct Case {
    int energy;
    bool boost;
    int coinPlays;
    int boostPlays;
  };
  // The play counts are running totals, not counts per case. Energy 3 without boost raises the
  // coin count to 1; energy 3 with boost leaves it at 1 and raises the boost count to 1, so one
  // burst replaces the other. The last row has boost but no energy, and neither total moves.
  const Case cases[] = {{0, false, 0, 0}, {3, false, 1, 0}, {3, true, 1, 1}, {0, true, 1, 1}};
  auto* coins = fx->coinFx->GetComponent<engine::ParticleSystem>();
  auto* boosted = fx->coinBoostFx->GetComponent<engine::ParticleSystem>();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.energy << c.boost);
    // Emptying the balance before adding gives exactly the case's amount, whatever the previous
    // case left.
    EnergyCurrency().Remove(EnergyCurrency().Amount());
    EnergyCurrency().Add(c.energy);
    boost.Value = c.boost;
    button->SetResult(true);
    EXPECT_EQ(coins->PlayCount(), c.coinPlays);
    EXPECT_EQ(boosted->PlayCount(), c.boostPlays);
  }
  // Position is compared, not the anchored position, because anchored values depend on each
  // object's own parent and anchors.
  const auto at = fx->coinBoostFx->GetComponent<engine::RectTransform>()->Position();
  const auto expected = button->GetComponent<engine::RectTransform>()->Position();
  EXPECT_FLOAT_EQ(at.x, expected.x);
  EXPECT_FLOAT_EQ(at.y, expected.y);
  button->SetResult(false);
  EXPECT_EQ(boosted->PlayCount(), 1) << "a wrong answer plays nothing";
}

class QuizTimeTest : public QuizScreenTest {
 protected:
  // Looks the hint up by name under the screen's content; callers dereference the result directly.
  engine::GameObject* Hint() { return quizTimeScreen_->Find("NotEnoughEnergy"); }
};

TEST_F(QuizTimeTest, EnergyHint_ShowsExactlyWhileTheEnergyIsEmpty) {
  UIController::OpenScreen(GS::QuizTime);
  // The round starts with no energy, so the hint is due at once. Checking the whole hierarchy here
  // also proves that the screen itself opened.
  EXPECT_TRUE(Hint()->ActiveInHierarchy());
  EnergyCurrency().Add(1);
  // The screen is not reopened between the changes: the hint has to follow the energy amount while
  // it is on display.
  EXPECT_FALSE(Hint()->ActiveSelf());
  EnergyCurrency().Remove(1);
  EXPECT_TRUE(Hint()->ActiveSelf());
}

// The table fixes the order of the checks: influencer quiz, then empty energy, then the
// notification prompt, then the rating. One visit opens one dialog at most.
TEST_F(QuizTimeTest, ComingBack_OpensTheFirstDueFollowUpDialogOnly) {
  struct Case {
    const char* name;
    GS from;
    int energy;
    bool influencerCategory;
    int finishedQuizzes;
    bool notificationsDue;
    std::optional<FeedbackScreenType> expected;
  };
  const std::optional<FeedbackScreenType> none;
  // Neighbouring rows differ in few inputs to isolate a rule. Back from a quiz with 3 energy and 3
  // finished quizzes, the rating opens; with 2 finished nothing does; with notifications due the
  // prompt takes the rating's place; and with energy 0 the energy offer comes before that prompt.
  // Coming from the energy screen suppresses the energy offer.
  const Case cases[] = {
      {"influencer wins over empty energy", GS::Quiz, 0, true, 3, false,
       FeedbackScreenType::InfluencerQuizFinished},
      {"empty energy after a quiz", GS::Quiz, 0, false, 3, false,
       FeedbackScreenType::EnergyEmptyOffer},
      {"empty energy from the home screen", GS::HomeScreen, 0, false, 0, false,
       FeedbackScreenType::EnergyEmptyOffer},
      {"empty energy from the energy screen", GS::Energy, 0, false, 3, false, none},
      {"third quiz asks for a rating", GS::Quiz, 3, false, 3, false, FeedbackScreenType::AppRating},
      {"second quiz asks nothing", GS::Quiz, 3, false, 2, false, none},
      {"the notification prompt goes first", GS::Quiz, 3, false, 3, true,
       FeedbackScreenType::AskToActivateNotifications},
      {"empty energy goes before the notification prompt", GS::Quiz, 0, false, 3, true,
       FeedbackScreenType::EnergyEmptyOffer},
      {"no notification prompt unless back from a quiz", GS::HomeScreen, 3, false, 3, true, none},
      {"no rating unless back from a quiz", GS::HomeScreen, 3, false, 3, false, none},
  };
  // Switched on for all cases, so the finished count and the previous screen decide about the
  // rating.
  balancing_->RateAppTaskActive = true;
  InfluencerData influencer;
  influencer.Id = "gamma";
  influencer.CategoryIconSpriteName = "Image_Influencer_Gamma";
  // The current language and the very wide time window keep the influencer eligible, whatever
  // language or time the test runs under.
  influencer.LanguageCultureCodes = {platform::Localization::CurrentLanguageCode()};
  influencer.StartUnixTimestampUtc = "0";
  influencer.EndUnixTimestampUtc = "4102444800";
  // The push prompt is due on iOS only, so the platform decides it here; put back afterwards.
  SceneRef().Find("Quiz")->AddComponent<Scripts::OneSignalController>();
  // A failed ASSERT returns from the test early; a destructor still runs then, which a plain call
  // after the loop would not.
  struct PlatformGuard {
    ~PlatformGuard() { engine::Application::SetPlatform(engine::RuntimePlatform::Android); }
  } platformGuard;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    balancing_->InfluencerData = {influencer};
    // The category gamma matches the influencer's Id and alpha does not, so this choice decides
    // whether the finished quiz was an influencer quiz.
    quiz_->HandleOnQuizCategoryItemSelect(Category(c.influencerCategory ? "gamma" : "alpha"));
    EnergyCurrency().Remove(EnergyCurrency().Amount());
    EnergyCurrency().Add(c.energy);
    stats_->SetQuizFinishedCount(c.finishedQuizzes);
    engine::Application::SetPlatform(c.notificationsDue ? engine::RuntimePlatform::IPhonePlayer
                                                        : engine::RuntimePlatform::Android);
    // The previous case ended on the quiz-time screen. Going through Settings first makes opening
    // the starting screen a real change, so the path is Settings, for example Quiz, then QuizTime,
    // with Quiz as the previous screen.
    UIController::OpenScreen(GS::Settings);
    UIController::OpenScreen(c.from);
    // Dialogs opened on the way here do not count; what follows concerns the return to the
    // quiz-time screen.
    dialogs_.clear();
    UIController::OpenScreen(GS::QuizTime);
    // The rules depend on the previous screen, so a wrong one would make the case meaningless.
    ASSERT_EQ(UIController::PreviousGameScreen(), c.from);
    if (c.expected) {
      ASSERT_EQ(dialogs_.size(), 1u);
      EXPECT_EQ(dialogs_[0], *c.expected);
    } else {
      EXPECT_TRUE(dialogs_.empty());
    }
  }
  // The influencer case filled in this record: its picture comes from the influencer's icon name
  // and its text from the category's name. The later cases left both as they were.
  const auto record = feedback_->GetFeedbackScreenData(FeedbackScreenType::InfluencerQuizFinished);
  EXPECT_EQ(record->ImageSpriteString, "Image_Influencer_Gamma");
  EXPECT_EQ(record->ImageText, "Name of gamma");
}

}  // namespace
}  // namespace quiz_test
