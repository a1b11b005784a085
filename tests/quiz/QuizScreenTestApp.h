// A quiz round played on the app's own quiz screen: the round's neighbours of QuizRoundTest,
// navigation, the banner advert and the offer list, and the quiz and quiz-time screens built
// by the app's wiring. The test taps the answer buttons itself.
#pragma once

#include <functional>
#include <string>

#include "app/QuizScreens.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/AppOfferController.h"
#include "offers/GoogleMobileAdsController.h"
#include "quiz/QuizManager.h"
#include "quiz/UIQuizAnswer.h"
#include "quiz/UIQuizAppOffer.h"
#include "quiz/UIQuizCountdown.h"
#include "quiz/UIQuizProgress.h"
#include "quiz/UIQuizQuestion.h"
#include "quiz/UIQuizQuestionResult.h"
#include "quiz/UIQuizResult.h"
#include "quiz/UIQuizTime.h"
#include "tests/quiz/QuizRoundTestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIScreen.h"

namespace quiz_test {

using Quiz::QuizManager;
using Quiz::UIQuizAnswer;

class QuizScreenTest : public QuizRoundTest {
 protected:
  void SetUp() override {
    QuizRoundTest::SetUp();
    // Clip searches go to the test's own server, which answers them with "not found".
    platform::AppSettings::Set("giphyApiUrl", server_.Url("/giphy/"));
    // The real screen plays the round here.
    screen_->SetEnabled(false);
    Eng().SetFrameSeconds(0.02);
    auto& root = *SceneRef().Find("Quiz");
    root.AddComponent<UIController>();
    root.AddComponent<SpriteAtlasController>();
    ads_ = &root.AddComponent<Offerwall::GoogleMobileAdsController>();
    offers_ = &root.AddComponent<Scripts::AppOfferController>();

    // Built under an inactive canvas so every widget wakes with its references set.
    auto& canvas = SceneRef().CreateGameObject("Canvas");
    canvas.SetActive(false);
    auto& screens = canvas.CreateChild("Screens");
    quizScreen_ = MakeScreen(screens, UIController::GameScreen::Quiz);
    quizTimeScreen_ = MakeScreen(screens, UIController::GameScreen::QuizTime);
    app::BuildQuizScreens(SceneRef());
    canvas.SetActive(true);
    manager_ = quizScreen_->GetComponent<QuizManager>();
    ASSERT_NE(manager_, nullptr);
    Eng().StepFrames(1);
  }

  static engine::GameObject* MakeScreen(engine::GameObject& screens,
                                        UIController::GameScreen type) {
    auto& object = engine::UiBuilder::Panel(screens, "Screen" + UIController::GameScreenName(type),
                                            1080, 1920);
    object.AddComponent<engine::Canvas>();
    auto& content = engine::UiBuilder::Panel(object, "Content", 1080, 1920);
    content.SetActive(false);
    auto& screen = object.AddComponent<UI::UIScreen>();
    screen.gameScreenType = type;
    screen.content = &content;
    return &content;
  }

  // Steps the frame loop, letting database replies and backend answers land on the way.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / 0.02 + 0.5);
    for (int i = 0; i < frames; ++i) {
      platform::CloudWorker::WaitForIdle();
      for (int n = 0; n < 50000 && platform::WebRequest::ActiveCount() > 0; ++n) {
        platform::WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
      Eng().StepFrames(1);
    }
  }
  // Runs until the condition holds (at most limit seconds); false when it never did.
  bool RunUntil(const std::function<bool()>& condition, double limit = 30) {
    for (double t = 0; t < limit; t += 0.02) {
      if (condition()) return true;
      Run(0.02);
    }
    return condition();
  }
  bool RunUntilState(QuizState state, double limit = 30) {
    const size_t seen = states_.size();
    return RunUntil(
        [this, state, seen] {
          for (size_t i = seen; i < states_.size(); ++i)
            if (states_[i] == state) return true;
          return false;
        },
        limit);
  }
  double LastTimeOf(QuizState state) const {
    for (size_t i = states_.size(); i-- > 0;)
      if (states_[i] == state) return stateTimes_[i];
    return -1;
  }

  // Starts a round and runs it to its first question.
  void StartRound(const std::string& id, QuizType type = QuizType::Category) {
    quiz_->LoadQuiz(type, Category(id));
    ASSERT_TRUE(RunUntilState(QuizState::NextQuestion));
  }
  // The button that shows the right (or a wrong) answer of the question on screen.
  UIQuizAnswer* ButtonFor(bool right) const {
    for (UIQuizAnswer* answer : manager_->quizAnswers)
      if ((answer->QuestionAnswer.AnswerId == 0) == right) return answer;
    return nullptr;
  }
  bool TapAnswer(bool right) {
    UIQuizAnswer* answer = ButtonFor(right);
    return answer && answer->answerButton->Tap();
  }
  // Taps, then runs until the next question or the round's answer.
  void AnswerQuestion(bool right) {
    ASSERT_TRUE(TapAnswer(right));
    ASSERT_TRUE(RunUntil([this] {
      const QuizState s = quiz_->CurrentQuizState();
      return s == QuizState::NextQuestion || s == QuizState::Finish || s == QuizState::AppOffer;
    }));
  }
  void AddOffer(int reward) {
    auto offer = std::make_shared<Offerwall::AppOfTheDayData>();
    offer->Title = "Tower Builder";
    offer->Description = "Reach level 5";
    offer->URL = "https://offers.example/tower";
    offer->RewardValue = reward;
    offers_->AppOffers.push_back(offer);
  }

  static std::string TextOf(const engine::Text* text) {
    return text ? text->text.str() : std::string("<none>");
  }
  static bool Shown(const engine::Component* widget) {
    return widget && widget->GetGameObject().ActiveInHierarchy();
  }
  bool BannerShown() const { return ads_->BannerViewBottom && ads_->BannerViewBottom->IsShown(); }

  engine::GameObject* quizScreen_ = nullptr;
  engine::GameObject* quizTimeScreen_ = nullptr;
  QuizManager* manager_ = nullptr;
  Offerwall::GoogleMobileAdsController* ads_ = nullptr;
  Scripts::AppOfferController* offers_ = nullptr;
};

}  // namespace quiz_test
