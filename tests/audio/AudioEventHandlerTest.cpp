// The sounds the game's events ask for, heard by the real audio service on the shipped sound
// table and clips: quiz states and answers, dialogs, the reward banner, and the two widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioEventHandler.h"
#include "audio/PlaySoundOnButtonClick.h"
#include "audio/PlaySoundOnEnable.h"
#include "audio/SoundIdNames.h"
#include "audio/SoundTable.h"
#include "core/BoolVariable.h"
#include "engine/Button.h"
#include "platform/Random.h"
#include "quiz/QuizController.h"
#include "quiz/UIQuizAnswer.h"
#include "tests/audio/AudioTestApp.h"
#include "ui/FeedbackScreenData.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UiInappNotification.h"

namespace {

using namespace audio_test;
using com::ondrel::Scripts::Audio::Audio;
using com::ondrel::Scripts::Audio::PlaySoundOnButtonClick;
using com::ondrel::Scripts::Audio::PlaySoundOnEnable;
using com::ondrel::Scripts::Audio::SoundIdNames;
using com::ondrel::Scripts::Audio::SoundTable;
using com::ondrel::Velmora::Audio::AudioEventHandler;
using com::ondrel::Velmora::Quiz::QuizController;
using com::ondrel::Velmora::Quiz::UIQuizAnswer;
using namespace com::ondrel::Velmora::UI;
using State = QuizController::QuizState;

// The real service, which also notes every request as it reaches it.
class RecordingAudio : public AudioController {
 public:
  // One call to PlaySound as the service received it: the override volume, -1 when the caller
  // gives none, and the game time of the call.
  struct Request {
    SoundId id;
    float volume;
    double time;
  };
  std::vector<Request> requests;
  // Noted before the base class decides what to do with it, so a request is counted even if the
  // service then plays nothing. The tests therefore check what was asked for, not what was
  // audible.
  void PlaySound(SoundId soundId, float overrideVolumeScale) override {
    requests.push_back({soundId, overrideVolumeScale, engine::Time::GameTime()});
    AudioController::PlaySound(soundId, overrideVolumeScale);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& r : requests) out.push_back(SoundIdNames::Name(r.id));
    return out;
  }
};

// Tests raise the game's static events, the handler turns them into PlaySound calls, and the
// recorder keeps those until Heard drains them. Delayed sounds arrive only as the test advances
// the engine's time.
class AudioEventHandlerTest : public AudioTestApp {
 protected:
  AudioEventHandlerTest() {
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    std::vector<SoundEffectGroup> table;
    std::string error;
    // A constructor cannot use ASSERT, which returns from the function, so a table that fails to
    // load is reported here and the set-up goes on.
    EXPECT_TRUE(
        SoundTable::ReadFile(std::string(VELMORA_DATA_DIR) + "/" + SoundTable::kFile, table, error))
        << error;
    audio_ = &Build<RecordingAudio>(std::move(table), [](AudioController&) {});
    handler_ = &scene_->CreateGameObject("AudioEventHandler").AddComponent<AudioEventHandler>();
    handler_->isBoostModeActive = &boost_;
    // The step sets how finely delays can be measured: a sound may come up to one 0.05 s frame
    // late, which the tolerances of 0.051 allow for.
    Eng().SetFrameSeconds(0.05);
  }

  // These helpers raise the events with null for the sender, so the handler has to work from the
  // event and the state alone.
  void Quiz(State state) { QuizController::OnQuizStateChanged.Raise(state, nullptr); }
  void Correct() { UIQuizAnswer::OnAnswerCorrect.Raise(nullptr); }
  void Wrong() { UIQuizAnswer::OnAnswerWrong.Raise(nullptr); }
  // Reading also clears, so each call returns only what was asked for since the last one.
  // Forgetting a call lets old requests leak into the next check.
  std::vector<std::string> Heard() {
    auto names = audio_->Names();
    audio_->requests.clear();
    return names;
  }
  static std::vector<std::string> Names(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
  }

  ::ScriptableObjects::Variables::BoolVariable boost_{"BoostModeForTest"};
  RecordingAudio* audio_ = nullptr;
  AudioEventHandler* handler_ = nullptr;
};

TEST_F(AudioEventHandlerTest, QuizStatesPlayTheirSoundsAfterTheirDelays) {
  struct Case {
    State state;
    double delay;  // < 0: nothing at all
    // Only the start of the sound's name is compared, so a name with a further ending also passes.
    const char* prefix;
  } cases[] = {{State::Load, -1, ""},
               {State::Init, -1, ""},
               {State::Countdown, 1.4, "CountdownSequence"},
               {State::NextQuestion, 2.0, "AnswersFlyIn"},
               {State::ValidateAnswer, -1, ""},
               {State::ShowCorrectResult, 0.05, "PopUpSwoosh2"},
               {State::ShowWrongResult, -1, ""},
               {State::Finish, 0, "QuizFinished"},
               {State::AppOffer, -1, ""}};
  for (const Case& c : cases) {
    const double start = engine::Time::GameTime();
    Quiz(c.state);
    // Longer than the longest delay, 2.0 s, so a late sound falls into its own case and not the
    // next.
    Eng().Advance(2.5);
    // Copied before Heard clears the list, because the times and volumes are needed below and
    // Heard returns only names.
    const auto heard = audio_->requests;
    Heard();
    if (c.delay < 0) {
      EXPECT_TRUE(heard.empty()) << static_cast<int>(c.state);
      continue;
    }
    ASSERT_EQ(heard.size(), 1u) << static_cast<int>(c.state);
    EXPECT_EQ(SoundIdNames::Name(heard[0].id).rfind(c.prefix, 0), 0u)
        << SoundIdNames::Name(heard[0].id);
    EXPECT_NEAR(heard[0].time - start, c.delay, 0.051) << c.prefix;
    EXPECT_EQ(heard[0].volume, -1.0f);
  }
}

TEST_F(AudioEventHandlerTest, EachCorrectAnswerIsFollowedByTheCoinsSoundOfItsCount) {
  struct Case {
    bool boost;
    double delay;
  } cases[] = {{false, 2.25}, {true, 2.0}};
  for (const Case& c : cases) {
    boost_.Value = c.boost;
    // A new quiz sets the count back to zero, so both the normal and the boost pass begin at
    // PointsUp1.
    Quiz(State::Init);
    for (const char* expected : {"PointsUp1", "PointsUp2", "PointsUp3"}) {
      Correct();
      EXPECT_EQ(Heard()[0].rfind("AnswerCorrect", 0), 0u);
      // Without boost this reaches 2.20 s, where nothing may have sounded yet; the next frame
      // reaches 2.25 s and the coins are due. The answer's own sound was already drained above, so
      // it cannot disturb either check.
      Eng().Advance(c.delay - 0.05);
      EXPECT_TRUE(Heard().empty()) << "not before " << c.delay << " s";
      Eng().Advance(0.05);
      EXPECT_EQ(Heard(), Names({expected})) << c.boost;
    }
    Eng().Advance(3);
    Heard();
  }
  // A wrong answer plays its sound and does not reset the count.
  Quiz(State::Init);
  Correct();
  Wrong();
  Correct();
  Eng().Advance(3);
  const auto heard = Heard();
  // The three answers come at the same moment, so their sounds take places 0 to 2 and the wrong
  // one is at 1. The two coin sounds follow at 3 and 4, numbered 1 and 2 across the wrong answer.
  ASSERT_EQ(heard.size(), 5u);
  EXPECT_EQ(heard[1], "AnswerWrong");
  EXPECT_EQ(std::vector<std::string>(heard.begin() + 3, heard.end()),
            Names({"PointsUp1", "PointsUp2"}));
}

TEST_F(AudioEventHandlerTest, QuickAnswersCountTheirOwnCoinsAndANewQuizCancelsThePending) {
  Quiz(State::Init);
  // All nine answers fall within 1.35 s, before the first coins are due, so nine sounds wait at
  // once. Each must keep the number it had when answered; reading the count late would give them
  // all the same one. The ninth stays at PointsUp8, the highest used.
  for (int i = 0; i < 9; ++i) {
    Correct();
    Eng().StepFrames(3);  // 0.15 s apart, past the replay gap
  }
  Eng().Advance(3);
  auto heard = Heard();
  // Drops the answers' own sounds and keeps the order of the coin sounds.
  heard.erase(std::remove_if(heard.begin(), heard.end(),
                             [](const std::string& n) { return n.rfind("PointsUp", 0) != 0; }),
              heard.end());
  EXPECT_EQ(heard, Names({"PointsUp1", "PointsUp2", "PointsUp3", "PointsUp4", "PointsUp5",
                          "PointsUp6", "PointsUp7", "PointsUp8", "PointsUp8"}));

  Correct();
  // One second is short of either coin delay, so the sound is still pending when the new quiz
  // starts.
  Eng().Advance(1);
  Quiz(State::Init);
  Eng().Advance(3);
  EXPECT_EQ(Heard().size(), 1u)
      << "only the answer's own sound; the coins of the old quiz were cancelled";
  EXPECT_EQ(handler_->CorrectAnswerCount(), 0);
}

TEST_F(AudioEventHandlerTest, DialogsSoundByCelebrationTypeAndTypeName) {
  struct Case {
    FeedbackScreenType type;
    bool celebration;
    // The celebration flag picks the opening sound and the type picks the second, if it has one:
    // CategoryPurchaseAsk has none.
    std::vector<std::string> heard;
  } cases[] = {
      {FeedbackScreenType::NotEnoughCoins, false, Names({"PopupOpenStandard", "MessageError2"})},
      {FeedbackScreenType::NotEnoughCoinsConverter, true,
       Names({"PopupOpenCelebration", "MessageError2"})},
      {FeedbackScreenType::PayoutRequestFailure, false,
       Names({"PopupOpenStandard", "MessageError2"})},
      {FeedbackScreenType::EnergyRefilled, true, Names({"PopupOpenCelebration", "RefillEnergy"})},
      {FeedbackScreenType::PayoutEnterEmail, false, Names({"PopupOpenStandard", "Buy"})},
      {FeedbackScreenType::PayoutRequestSuccess, false, Names({"PopupOpenStandard", "Buy"})},
      {FeedbackScreenType::CategoryPurchaseSuccess, true,
       Names({"PopupOpenCelebration", "PurchaseSuccessful"})},
      {FeedbackScreenType::CategoryPurchaseAsk, false, Names({"PopupOpenStandard"})},
  };
  for (const Case& c : cases) {
    auto data = std::make_shared<FeedbackScreenData>();
    data->Type = c.type;
    data->HasCelebration = c.celebration;
    UIFeedbackController::OnFeedbackScreenOpened.Raise(data);
    // No time passes between the event and this check, so both sounds must be requested at once,
    // opening sound first.
    EXPECT_EQ(Heard(), c.heard) << FeedbackScreenTypeName(c.type);
    // The handler is given the shared data itself, so this makes sure it only reads it.
    EXPECT_EQ(data->Type, c.type);
    Eng().Advance(0.2);
  }
  UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(std::make_shared<FeedbackScreenData>());
  EXPECT_EQ(Heard(), Names({"PopupClose"}));
  Eng().Advance(0.2);
  UIFeedbackScreen::OnFeedbackScreenClosed.Raise(FeedbackScreenType::NotEnoughCoins);
  EXPECT_EQ(Heard(), Names({"PopupClose"}));
}

TEST_F(AudioEventHandlerTest,
       TheRewardBannerSoundsEachTimeItsShownFlagIsSetAndADisabledHandlerHearsNothing) {
  using com::ondrel::Velmora::Notification::UiInappNotification;
  // True comes twice in a row to show that a repeated flag sounds again; the handler does not
  // compare it with the last one.
  for (bool shown : {true, true, false}) {
    UiInappNotification::OnNotificationStatusChanged.Raise(shown);
    EXPECT_EQ(Heard(), Names({shown ? "NotificationShow" : "NotificationHide"}));
    Eng().Advance(0.2);
  }
  // The banner and answer sounds come at once when the handler is enabled, so silence right after
  // the events is proof enough without advancing time.
  handler_->SetEnabled(false);
  UiInappNotification::OnNotificationStatusChanged.Raise(true);
  Quiz(State::Finish);
  Correct();
  EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioEventHandlerTest, AButtonPlaysItsSoundOnEachTapWhileTheWidgetIsEnabled) {
  auto& object = scene_->CreateGameObject("Button");
  auto& button = object.AddComponent<engine::Button>();
  auto& widget = object.AddComponent<PlaySoundOnButtonClick>();
  // The widget is left as created, so this hears its default sound, Button.
  button.Tap();
  EXPECT_EQ(Heard(), Names({"Button"}));
  EXPECT_EQ(audio_->uiSource->OneShotCount(), 1u) << "heard on the interface source";
  // Changed after the first tap and with no further set-up: the sound is looked up at the tap, not
  // fixed when the widget starts.
  widget.sound = SoundId::ButtonQuiz;
  Eng().Advance(0.2);
  button.Tap();
  EXPECT_EQ(Heard(), Names({"ButtonQuiz"}));
  widget.SetEnabled(false);
  button.Tap();
  EXPECT_TRUE(Heard().empty());
}

TEST_F(AudioEventHandlerTest, AnOnEnableListPlaysEachTimeItsElementIsShown) {
  auto& object = scene_->CreateGameObject("Panel");
  // Inactive before the widget is added, so it is not enabled until its mode and list are filled
  // in.
  object.SetActive(false);
  auto& widget = object.AddComponent<PlaySoundOnEnable>();
  widget.playMode = Audio::PlayMode::PlayAll;
  // Each entry holds the sound, its delay in seconds and its volume, with -1 for no override. Buy
  // should thus be asked for half a second after Coin, at 0.25.
  widget.sounds = {{SoundId::Coin, 0, -1}, {SoundId::Buy, 0.5f, 0.25f}};
  for (int shown = 0; shown < 2; ++shown) {
    const double start = engine::Time::GameTime();
    object.SetActive(true);
    Eng().Advance(1);
    ASSERT_EQ(audio_->requests.size(), 2u);
    EXPECT_EQ(audio_->requests[0].id, SoundId::Coin);
    // Exact equality, because a sound without delay is requested during the activation itself,
    // before game time moves.
    EXPECT_EQ(audio_->requests[0].time, start);
    EXPECT_EQ(audio_->requests[1].id, SoundId::Buy);
    EXPECT_NEAR(audio_->requests[1].time - start, 0.5, 0.051);
    EXPECT_EQ(audio_->requests[1].volume, 0.25f);
    Heard();
    object.SetActive(false);
  }
  widget.playMode = Audio::PlayMode::PlayRandom;
  // A fixed seed makes the twenty picks the same on every run, so the check that both elements
  // turn up cannot fail by chance.
  platform::Random::InitState(7);
  std::set<SoundId> picked;
  for (int i = 0; i < 20; ++i) {
    object.SetActive(true);
    // Long enough for Buy's half-second delay, so whichever element is picked has been requested
    // by the check.
    Eng().Advance(1);
    ASSERT_EQ(audio_->requests.size(), 1u);
    picked.insert(audio_->requests[0].id);
    Heard();
    object.SetActive(false);
  }
  EXPECT_EQ(picked.size(), 2u) << "either element, one at a time";
  // An empty list in random mode leaves nothing to draw from; the direct call has to return
  // without asking for a sound.
  widget.sounds.clear();
  widget.PlaySound();
  EXPECT_TRUE(Heard().empty());
}

}  // namespace
