/*
 * Shows one server banner in a view and carries out its action when tapped. Init stores the action
 * and fills picture, texts and reward tag; the tap handlers read that stored action later, so one
 * subscription serves whatever banner the view currently holds. The handlers live from OnEnable to
 * OnDisable and need the button that Awake looks up. Translation keys are built from the slot,
 * which Init therefore sets before it asks for any text.
 */
#include "ui/DynamicBanner.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "engine/Button.h"
#include "engine/ColorUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/Text.h"
#include "offers/FyberController.h"
#include "offers/OfferwallEntry.h"
#include "offers/TapResearchController.h"
#include "platform/Device.h"
#include "quiz/QuizController.h"
#include "quiz/SpecialQuizController.h"
#include "ui/DynamicBannerController.h"
#include "ui/UIController.h"

namespace {

using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::BalancingValues;
using com::ondrel::Velmora::Quiz::FyberController;
using com::ondrel::Velmora::Quiz::QuizController;
using com::ondrel::Velmora::Quiz::SpecialQuizController;
using com::ondrel::Velmora::Scripts::Helpers;
using com::ondrel::Velmora::Scripts::TapResearchController;
using com::ondrel::Velmora::UI::UIController;

// A colour text that does not parse gives the all-zero colour.
engine::Color ParseColor(const std::string& code) {
  // The colour is cleared again after a failed parse, so nothing the parser may have left in it
  // reaches the text.
  engine::Color color = engine::Color::Clear();
  if (!engine::ColorUtility::TryParseHtmlString(code, color)) color = engine::Color::Clear();
  return color;
}

// With no quiz controller present the quiz counts as available, so the banner is shown rather than
// hidden.
bool IsQuizTypeAvailable(QuizController::QuizType quizType) {
  return !QuizController::Instance || QuizController::Instance->IsQuizTypeAvailable(quizType);
}

}  // namespace

void DynamicBanner::Awake() {
  button = GetComponent<engine::Button>();
}

void DynamicBanner::OnEnable() {
  // Awake leaves the button null when the object carries none; such a view still displays its
  // banner but subscribes to no taps.
  if (!button) return;
  // The two handlers are separate subscriptions because a tap on a daily-tasks banner drops this
  // one, while the note below must go on answering further taps. Both capture this, so they have
  // to be released when the view is disabled.
  tapHandler_ = button->onClick.Subscribe([this] { ActionOnBannerClicked(); });
  // A daily-tasks banner opens nothing of its own; every tap on it says where the tasks are.
  noteHandler_ = button->onClick.Subscribe([this] {
    if (action == BannerActionType::DailyTasks)
      platform::Device::TellOutside(
          "(this banner opens nothing: today's tasks are listed on the Quiz screen)");
  });
}

void DynamicBanner::OnDisable() {
  tapHandler_ = {};
  noteHandler_ = {};
}

// Group "Top" and slot 2 give "DynamicBanner.Top.2"; callers append ".Title", ".Desc" or
// ".Ribbon".
std::string DynamicBanner::KeyPrefix(const char* group) const {
  return std::string("DynamicBanner.") + group + "." + std::to_string(BannerPosition);
}

// A lookup that hands back the key itself counts as untranslated, which keeps raw keys off the
// screen.
std::string DynamicBanner::GetTranslationOrEmpty(const std::string& key) {
  std::string text = Helpers::GetLocalizedString(key);
  return text == key ? std::string() : text;
}

bool DynamicBanner::Init(const BannerStruct& bannerData) {
  // Visibility follows this answer's data alone, so a view an earlier answer hid can show again.
  action = bannerData.Action;
  if ((action == BannerActionType::DailyCategory &&
       !IsQuizTypeAvailable(QuizController::QuizType::CategoryOfTheDay)) ||
      (action == BannerActionType::DailyQuiz &&
       !IsQuizTypeAvailable(QuizController::QuizType::QuizOfTheDay))) {
    // This early exit comes before the picture, slot and texts are touched, so they keep their
    // former values; only the action is already the new one. The false result lets the caller keep
    // the view hidden.
    GetGameObject().SetActive(false);
    return false;
  }

  if (BannerImage) {
    // A banner without a "url" entry leaves the current picture in place.
    const auto url = bannerData.FileData.find("url");
    if (url != bannerData.FileData.end()) {
      // Run by the controller, which stays active while this view may still be hidden.
      engine::Component* runner = com::ondrel::Velmora::UI::DynamicBannerController::Instance;
      // The view itself is the fallback when the controller is absent or inactive. If neither is
      // active no download starts, and the picture stays as it was.
      if (!runner || !runner->IsActiveAndEnabled()) runner = this;
      if (runner->IsActiveAndEnabled())
        runner->StartCoroutine(Helpers::ApplyDownloadedImage(url->second, BannerImage, "png"));
    }
  }
  // Must precede KeyPrefix, which reads it. DynamicBannerController finds the banner by this same
  // number, so for its calls the value does not change.
  BannerPosition = bannerData.Slot;

  const std::string prefix = KeyPrefix("Top");
  if (TitleText) {
    TitleText->text = Helpers::GetLocalizedString(prefix + ".Title");
    TitleText->color = ParseColor(bannerData.ColorCode);
    TitleText->fontName = bannerData.Font;
    if (TitleText->hasOutline) TitleText->outlineColor = ParseColor(bannerData.OutlineColorCode);
  }
  if (DescText) DescText->text = GetTranslationOrEmpty(prefix + ".Desc");

  // An empty reward hides the tag and leaves its old text untouched underneath. A later banner
  // with a reward writes the text before the tag is shown again.
  const std::string reward = GetRewardByAction(action);
  if (RewardText && !reward.empty()) RewardText->text = reward;
  if (RewardButton) RewardButton->SetActive(!reward.empty());
  return true;
}

std::string DynamicBanner::GetRewardByAction(BannerActionType bannerAction) {
  // Stands in when no balancing instance exists, so the two quiz rewards can still be computed
  // from default values.
  const BalancingValues defaults;
  const BalancingValues& values = Balancing::Instance ? *Balancing::Instance : defaults;
  switch (bannerAction) {
    case BannerActionType::DailyCategory:
      return "+" + std::to_string(values.QuestionsPerQuiz *
                                  values.QuizCategoryOfTheDayVisualRewardFactor);
    case BannerActionType::DailyQuiz:
      return "+" + std::to_string(values.QuestionsPerQuiz * values.QuizOfTheDayVisualRewardFactor);
    case BannerActionType::Fyber:
      // Without an instance the result is "0", which is not empty, so Init still shows the tag.
      return Balancing::Instance ? Balancing::Instance->GetOfferwallEntryCoinRewardString(
                                       com::ondrel::Velmora::Offerwall::OfferwallEntry::Fyber)
                                 : std::string("0");
    case BannerActionType::QuizTopic:
      return "+ \u221E";
    default:
      return {};
  }
}

void DynamicBanner::ActionOnBannerClicked() {
  engine::Log::Debug("Action Banner clicked!");
  // Where a case needs a controller instance and there is none, the tap is logged and has no other
  // effect. The two cases that open a screen go through static calls and need no such test.
  switch (action) {
    case BannerActionType::DailyCategory:
      engine::Log::Debug("Category of the day");
      if (SpecialQuizController::Instance)
        SpecialQuizController::Instance->InitCategoryOfTheDayFeedack();
      break;
    case BannerActionType::DailyTasks:
      engine::Log::Debug("Daily task");
      // What a daily-task banner opens is not settled; its tap does nothing more until the view
      // is enabled again.
      tapHandler_ = {};
      break;
    case BannerActionType::DailyQuiz:
      engine::Log::Debug("Quiz of the day");
      if (SpecialQuizController::Instance)
        SpecialQuizController::Instance->InitQuizOfTheDayFeedback();
      break;
    case BannerActionType::Fyber:
      engine::Log::Debug("Fyber");
      if (FyberController::Instance) FyberController::Instance->ShowDefaultOfferwall();
      break;
    case BannerActionType::TapResearch:
      engine::Log::Debug("Tap Research");
      if (TapResearchController::Instance) TapResearchController::Instance->ShowOfferwall();
      break;
    case BannerActionType::Invite:
      engine::Log::Debug("Invite");
      UIController::OpenScreen(UIController::GameScreen::Profile,
                               UIController::GameScreenTab::Profile_Friends);
      break;
    case BannerActionType::QuizTopic:
      engine::Log::Debug("Buy Categories");
      UIController::OpenScreen(UIController::GameScreen::QuizThemes,
                               UIController::GameScreenTab::None);
      break;
  }
}
