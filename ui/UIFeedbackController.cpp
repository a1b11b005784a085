/*
 * Finds dialog records by type, announces them through OnFeedbackScreenOpened and remembers which
 * one is open. Opening and outcome events share one depth counter: while it is above zero, new
 * dialogs wait in a queue, and they open when the outermost event has been heard. The outcome
 * handlers clear the remembered type, which is what marks a dialog as closed. The quiz category
 * prompt is built by writing into the registry's shared record and then opening it like any other.
 */
#include "ui/UIFeedbackController.h"

#include <cmath>
#include <deque>

#include "core/Balancing.h"
#include "core/BoolVariable.h"
#include "core/Helpers.h"
#include "economy/EnergyController.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/InfluencerController.h"
#include "platform/CrashReporter.h"
#include "quiz/QuizCategoryController.h"
#include "quiz/QuizController.h"
#include "server/AnalyticsController.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::UI {

UIFeedbackController* UIFeedbackController::Instance = nullptr;
engine::Event<const FeedbackScreenDataPtr&> UIFeedbackController::OnFeedbackScreenOpened;
engine::Event<FeedbackScreenType> UIFeedbackController::OnFeedbackScreenRemoteClose;

namespace {
// Dialog events being raised now; a dialog asked for meanwhile opens once they are all heard.
int dialogEventDepth = 0;
// Holds shared pointers, so a record kept only by its caller stays alive while it waits.
std::deque<FeedbackScreenDataPtr> pendingOpens;

const bool registered = engine::Statics::Register([] {
  dialogEventDepth = 0;
  pendingOpens.clear();
  UIFeedbackController::Instance = nullptr;
  UIFeedbackController::OnFeedbackScreenOpened.Clear();
  UIFeedbackController::OnFeedbackScreenRemoteClose.Clear();
});
}  // namespace

FeedbackScreenObjectPtr UIFeedbackController::GetFeedbackScreenObject(FeedbackScreenType type) const {
  for (const auto& asset : feedbackScreens) {
    // Empty entries and assets without a record are skipped. With two assets of one type the
    // earlier one wins.
    if (asset && asset->FeedbackScreenData && asset->FeedbackScreenData->Type == type) return asset;
  }
  return nullptr;
}

FeedbackScreenDataPtr UIFeedbackController::GetFeedbackScreenData(FeedbackScreenType type) const {
  auto asset = GetFeedbackScreenObject(type);
  return asset ? asset->FeedbackScreenData : nullptr;
}

void UIFeedbackController::OpenFeedbackScreen(FeedbackScreenType type) {
  if (auto data = GetFeedbackScreenData(type)) OpenFeedbackScreen(data);
}

void UIFeedbackController::OpenFeedbackScreen(const FeedbackScreenDataPtr& data) {
  if (!data) return;
  // Depth is above zero inside a listener of a dialog event, so the record only joins the queue;
  // the current dialog is not touched yet.
  if (dialogEventDepth > 0) {
    pendingOpens.push_back(data);
    return;
  }
  ++dialogEventDepth;
  if (OnFeedbackScreenOpened.HasListeners()) OnFeedbackScreenOpened.Raise(data);
  --dialogEventDepth;
  // Stored after the raise. If the same type is reopened and its old dialog reports a close
  // meanwhile, the handler clears the type first and this line sets it again. Until then
  // OpenFeedbackScreenData does not return the new record.
  currentFeedbackScreenType_ = data->Type;
  currentFeedbackScreenData_ = data;
  OpenPendingFeedbackScreens();
}

void UIFeedbackController::RaiseDialogEvent(const std::function<void()>& raise) {
  // A counter and not a flag, because events nest: an open at depth 1 may cause a close at depth
  // 2. When the close returns, depth is 1 and the queue is left for the outer call, which first
  // stores its own dialog as current.
  ++dialogEventDepth;
  raise();
  --dialogEventDepth;
  OpenPendingFeedbackScreens();
}

void UIFeedbackController::OpenPendingFeedbackScreens() {
  if (dialogEventDepth > 0) return;
  while (!pendingOpens.empty()) {
    // Taken off the queue before it is opened, because OpenFeedbackScreen ends by draining the
    // same queue. With B and C waiting, opening B also opens C, and this loop then finds nothing
    // left.
    FeedbackScreenDataPtr next = pendingOpens.front();
    pendingOpens.pop_front();
    // Without a registry the waiting record is dropped.
    if (Instance) {
      Instance->OpenFeedbackScreen(next);
    }
  }
}

FeedbackScreenDataPtr UIFeedbackController::OpenFeedbackScreenData() {
  // The type decides, not the record: the outcome handlers clear only the type, so the record of a
  // closed dialog is still stored.
  if (!Instance || Instance->currentFeedbackScreenType_ == FeedbackScreenType::None) return nullptr;
  return Instance->currentFeedbackScreenData_;
}

void UIFeedbackController::CloseFeedbackScreenRemotely(FeedbackScreenType type) {
  // Only asks the views to close. The current type changes when OnFeedbackScreenClosed comes back.
  if (OnFeedbackScreenRemoteClose.HasListeners()) OnFeedbackScreenRemoteClose.Raise(type);
}

bool UIFeedbackController::IsAnyFeedbackPanelOpen() const {
  return currentFeedbackScreenType_ != FeedbackScreenType::None;
}

void UIFeedbackController::ResetCurrentFeedbackScreenType() {
  currentFeedbackScreenType_ = FeedbackScreenType::None;
  currentFeedbackScreenData_ = nullptr;
}

namespace {

RewardType RewardTypeOf(CurrencyType currency) {
  switch (currency) {
    case CurrencyType::Coin: return RewardType::Coins;
    case CurrencyType::Diamond: return RewardType::Diamonds;
    case CurrencyType::Energy: return RewardType::Energy;
    default: return RewardType::None;
  }
}

// Nothing opens when the prompt cannot be prepared; the failure is recorded for the developers.
void ReportPromptFailure(const std::string& quizCategory, const std::string& message) {
  const std::string reason = "quizCategory='" + quizCategory + "', Message: " + message;
  engine::Log::Error("OpenQuizCategoryItemSelectedFeedback-Exception | " + reason);
  platform::CrashReporter::RecordCustomException("OpenQuizCategoryItemSelectedFeedback-Exception", reason,
                                                 "UIFeedbackController::OpenQuizCategoryItemSelectedFeedback");
}

}  // namespace

namespace {
void ReplaceAllIn(std::string& text, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the pattern is not
  // replaced again. The pattern must not be empty, since an empty one matches at every position.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}
}  // namespace

void UIFeedbackController::OpenQuizCategoryItemSelectedFeedback(std::string quizCategory) {
  using State = QuizCategory::QuizCategoryData::State;
  auto* catalogue = QuizCategory::QuizCategoryController::Instance;
  auto category = catalogue ? catalogue->GetQuizCategoryById(quizCategory) : nullptr;
  if (!category) {
    ReportPromptFailure(quizCategory, "no category with that id");
    return;
  }
  // An unlocked category of the running influencer campaign first asks the player to join.
  auto* influencers = Scripts::InfluencerController::Instance;
  if (category->CurrentState == State::Unlocked && influencers) {
    if (auto campaign = Scripts::InfluencerController::GetLocalActiveInfluencer();
        campaign && campaign->Id == category->ID &&
        !influencers->HasJoinedInfluencerQuizLottery(category->ID)) {
      // If there is no join record, control falls through to the ordinary prompt.
      if (auto join = GetFeedbackScreenData(FeedbackScreenType::InfluencerQuizJoin)) {
        std::string title = Scripts::Helpers::GetLocalizedString("Popup.Influencer.Quiz.Join.Title");
        ReplaceAllIn(title, "[CategoryId]", category->Name);
        // The key field receives finished text here. It is built anew from the localized string
        // each time, so the placeholder is there again even though the shared record still holds
        // the last category's name.
        join->TitleKey = title;
        OpenFeedbackScreen(join);
        return;
      }
    }
  }
  auto* energy = Scripts::EnergyController::Instance;
  // Only an unlocked category can lack energy, and a missing controller counts as enough. When
  // this is true, energy is not null, which the refill time below relies on.
  const bool noEnergy = category->CurrentState == State::Unlocked && energy && energy->IsEnergyEmpty();
  FeedbackScreenType type = FeedbackScreenType::None;
  std::string picture;
  std::string caption = category->Name;
  switch (category->CurrentState) {
    case State::Locked:
      if (auto* analytics = Scripts::AnalyticsController::Instance) {
        analytics->LogEvent("BuyQuizCategory", "Step", "LockedFeedbackOpened");
      }
      type = FeedbackScreenType::CategoryPurchaseAsk;
      picture = SpriteAtlasController::GetQuizCategorySpriteName(category->ID);
      break;
    case State::Cooldown:
      type = FeedbackScreenType::CategoryCooldown;
      picture = "Image_QuiztopicCooldown_Icon";
      // The cooldown prompt has a fixed picture and no caption, so the category name set above is
      // removed.
      caption.clear();
      break;
    case State::Unlocked:
      type = noEnergy ? FeedbackScreenType::StartQuizNoEnergy : FeedbackScreenType::StartQuiz;
      // The no-energy prompt shows the category's picture too.
      picture = SpriteAtlasController::GetQuizCategorySpriteName(category->ID);
      break;
    default:
      ReportPromptFailure(quizCategory, "unknown category state " + std::to_string(static_cast<int>(category->CurrentState)));
      return;
  }
  // This is the registry's own record, not a copy. Whatever is written below stays in it until the
  // next prompt of that type overwrites it.
  auto data = GetFeedbackScreenData(type);
  if (!data) {
    ReportPromptFailure(quizCategory, "no dialog record of type " + FeedbackScreenTypeName(type));
    return;
  }
  if (type == FeedbackScreenType::StartQuizNoEnergy) {
    using Scripts::Helpers;
    data->TitleKey = Helpers::GetLocalizedString("Popup.Energy.Empty.Title");
    data->SecondDescriptionKey = Helpers::GetLocalizedString("Popup.Energy.Empty.Message");
    const double seconds = energy->GetTimeTillNextRefill().TotalSeconds();
    std::string first = Helpers::GetLocalizedString("Popup.Quiz.Start.NoEnergy.ImageDescription");
    // Rounded up to whole minutes: 61 seconds gives 2, 60 seconds gives 1.
    ReplaceAllIn(first, "[value]", std::to_string(static_cast<int64_t>(std::ceil(seconds / 60.0))));
    data->FirstDescriptionKey = first;
  }
  if (category->CurrentState == State::Locked) {
    // One Reward object serves both the button and the body, so a change made through one field
    // shows in the other.
    auto price = std::make_shared<Reward>(RewardTypeOf(category->CurrencyType), category->Price);
    data->CallToActionButtonTextReward = price;
    data->Reward = price;
  } else {
    // One coin per question, 10 if there is no Balancing instance. Boost mode multiplies it: 10
    // questions with a factor of 2 give 20. Cooldown and no-energy prompts get this amount too.
    int coins = Balancing::Instance ? Balancing::Instance->QuestionsPerQuiz : 10;
    if (isBoostModeActive && isBoostModeActive->Value && Balancing::Instance) coins *= Balancing::Instance->BoostModeCoinFactor;
    // Replaces any reward left on the button by earlier use of the record.
    data->CallToActionButtonTextReward = std::make_shared<Reward>(RewardType::None, 0);
    data->Reward = std::make_shared<Reward>(RewardType::Coins, coins);
  }
  data->ImageText = caption;
  data->ImageSpriteString = picture;
  OpenFeedbackScreen(data);
}

void UIFeedbackController::Awake() {
  (void)registered;
  Instance = this;
  if (feedbackScreens.empty()) {
    feedbackScreens = FeedbackScreenObject::LoadFolder(engine::Application::DataPath() + "/feedback");
  }
}

void UIFeedbackController::OnEnable() {
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe(
      [this](FeedbackScreenType type) { HandleOnFeedbackScreenClosed(type); });
}

void UIFeedbackController::OnDisable() { subscriptions_.Clear(); }

void UIFeedbackController::OnDestroy() {
  // A registry that woke later has already taken Instance and must keep it.
  if (Instance == this) Instance = nullptr;
}

// An outcome clears the current type only while it still names that dialog: a listener that
// opened the next dialog from inside the outcome keeps it.
void UIFeedbackController::HandleOnFeedbackScreenCallToAction(const FeedbackScreenDataPtr& data) {
  const FeedbackScreenType type = data ? data->Type : FeedbackScreenType::None;
  // Cleared before the join branch below, so the prompt opened there is not the one wiped.
  if (type == currentFeedbackScreenType_) currentFeedbackScreenType_ = FeedbackScreenType::None;
  // Joining the influencer lottery records the join, then opens the ordinary start prompt.
  if (type == FeedbackScreenType::InfluencerQuizJoin) {
    auto* quiz = Quiz::QuizController::Instance;
    // The category comes from the quiz controller's current selection, not from the dialog record.
    auto category = quiz ? quiz->GetCurrentQuizCategoryData() : nullptr;
    if (!category) return;
    if (auto* influencers = Scripts::InfluencerController::Instance) {
      // Must come before the prompt is requested again; while the join is unrecorded, the same
      // check would choose the join dialog once more.
      influencers->RegisterInfluencerQuizLotteryJoined(category->ID);
    }
    OpenQuizCategoryItemSelectedFeedback(category->ID);
  }
}

void UIFeedbackController::HandleOnFeedbackScreenClosed(FeedbackScreenType type) {
  if (type == currentFeedbackScreenType_) currentFeedbackScreenType_ = FeedbackScreenType::None;
}

}  // namespace com::ondrel::Velmora::UI
