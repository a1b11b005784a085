/*
 * Runs the one partner-offer task of the day from draw to reward. A task is drawn from the
 * app-offer list as Open, becomes UserStartedAppTask when the player opens its offer, Pending when
 * the app comes back to the front, and Rewarded when a "fyber_daily_offer" transaction arrives.
 * The install itself is a separate report: it is sent while the task is Pending, and IsReported is
 * set once the backend has answered with success. An outdated task is replaced when the task is
 * next asked for or checked, not by a timer.
 */
#include "offers/FyberDailyTaskController.h"

#include <algorithm>
#include <vector>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/SaveController.h"
#include "core/TimeController.h"
#include "economy/Reward.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/AppOfferController.h"
#include "offers/FinishedOfferData.h"
#include "offers/OfferwallController.h"
#include "offers/UIDailyTaskFyberEntry.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "server/AnalyticsController.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/ServerCommunicationController.h"
#include "ui/InappNotificationController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Scripts {

FyberDailyTaskController* FyberDailyTaskController::Instance = nullptr;
engine::Event<const FyberDailyTaskPtr&> FyberDailyTaskController::OnFyberDailyTaskStateChanged;

namespace {
[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  FyberDailyTaskController::Instance = nullptr;
  FyberDailyTaskController::OnFyberDailyTaskStateChanged.Clear();
});

constexpr const char* kTag = "FyberDailyTaskController";

// The built-in values serve while no Balancing instance exists; being static, they can be returned
// by reference.
const BalancingValues& Tuning() {
  static const BalancingValues defaults{};
  return Balancing::Instance ? *Balancing::Instance : defaults;
}

int64_t NowStamp() {
  return Helpers::UnixTimestampFromDateTime(TimeController::CurrentServerUTCTime());
}

// The partner transaction that reports the install of the task's offer: the main partner's
// for its offers, the second partner's for its own.
const char* InstallTransactionType(Offerwall::OfferwallEntry network) {
  // Any network other than AyeTStudios counts as the main partner here.
  return network == Offerwall::OfferwallEntry::AyeTStudios ? "ayet_studios" : "fyber";
}

}  // namespace

void FyberDailyTaskController::Awake() {
  Instance = this;
}

void FyberDailyTaskController::OnEnable() {
  subscriptions_ += SaveController::OnSaveGameLoaded.Subscribe([this] { CheckFyberDailyTask(); });
  subscriptions_ += AppOfferController::OnAppOffersUpdated.Subscribe([this] { CheckFyberDailyTask(); });
  subscriptions_ += Offerwall::OfferwallController::OnFinishedOfferReceived.Subscribe(
      [this](const Payout::FinishedOfferData& offer) { HandleOnFinishedOfferReceived(offer); });
  subscriptions_ += Offerwall::UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Subscribe(
      [this](const Offerwall::AppOfTheDayDataPtr& offer) { HandleOnDailyTaskFyberOfferSelected(offer); });
  using Channel = Server::ServerCommunicationController;
  subscriptions_ += Channel::OnServerRequestSuccess.Subscribe(
      [this](CustomEnum::RequestType type, const std::string&) {
        if (type == CustomEnum::RequestType::FyberDailyOffer) HandleOnReportAnswered(true);
      });
  subscriptions_ += Channel::OnServerRequestFailed.Subscribe(
      [this](CustomEnum::RequestType type, int64_t, const std::string&) {
        if (type == CustomEnum::RequestType::FyberDailyOffer) HandleOnReportAnswered(false);
      });
}

void FyberDailyTaskController::OnDisable() {
  subscriptions_.Clear();
  // The answer will no longer be heard, and a flag left set would block later reports. IsReported
  // stays false, so the install can be reported again.
  reportOut_ = false;
  reportedTask_.reset();
}

void FyberDailyTaskController::HandleOnReportAnswered(bool success) {
  if (!reportOut_) return;
  reportOut_ = false;
  const FyberDailyTaskPtr task = std::move(reportedTask_);
  reportedTask_.reset();
  if (!success) {
    engine::Log::Warning(
        std::string(kTag) +
        " | The install report failed; sent again with the next \"fyber\" transaction");
    return;
  }
  // The task of that report, even if another has been drawn since.
  if (task) task->IsReported = true;
}

void FyberDailyTaskController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

FyberDailyTaskPtr FyberDailyTaskController::GetNewFyberDailyTask() const {
  const auto* offers = AppOfferController::Instance;
  // Null means no task for now; because the callers test for null, their next call tries to draw
  // again.
  if (!Tuning().FyberDailyTaskActive || !offers || offers->AppOffers.empty()) {
    engine::Log::Debug("GetNewDyberDailyTask | Feature disabled or no gaming offer available!");
    return nullptr;
  }
  const auto& list = offers->AppOffers;
  const engine::Vector2 range = Tuning().FyberDailyTasAppRewardRange;
  std::vector<Offerwall::AppOfTheDayDataPtr> candidates;
  for (const auto& offer : list) {
    const auto reward = static_cast<float>(offer->RewardValue);
    // Both ends of the range count. With a range of 100 to 500 and rewards 50, 200 and 500, the
    // draw is between 200 and 500; with rewards 900 and 700 there is no candidate and the branch
    // below takes 700.
    if (range.x <= reward && reward <= range.y) candidates.push_back(offer);
  }
  Offerwall::AppOfTheDayDataPtr picked;
  if (!candidates.empty()) {
    picked = candidates[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
  } else {
    // The lowest reward, found without sorting the shared list.
    picked = *std::min_element(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return a->RewardValue < b->RewardValue;
    });
  }
  auto task = std::make_shared<FyberDailyTask>();
  task->State = State::Open;
  task->AppOfTheDayData = picked;
  task->DrawDateTimeUnixStamp = NowStamp();
  return task;
}

// Unlike CheckFyberDailyTask this raises no event, even when it draws.
FyberDailyTaskPtr FyberDailyTaskController::GetFyberDailyTask() {
  // The day's draw stays the day's task, so the offer the player opened is the one shown.
  if (!fyberDailyTask_ || fyberDailyTask_->IsOutdated()) fyberDailyTask_ = GetNewFyberDailyTask();
  return fyberDailyTask_;
}

void FyberDailyTaskController::CheckFyberDailyTask() {
  if (!fyberDailyTask_ || fyberDailyTask_->IsOutdated()) fyberDailyTask_ = GetNewFyberDailyTask();
  // Raised even if the task is the same as before, and with null when none could be drawn, so
  // listeners must accept both.
  OnFyberDailyTaskStateChanged.Raise(fyberDailyTask_);
}

void FyberDailyTaskController::SetState(State state) {
  if (!fyberDailyTask_) return;
  fyberDailyTask_->State = state;
  OnFyberDailyTaskStateChanged.Raise(fyberDailyTask_);
}

void FyberDailyTaskController::HandleOnDailyTaskFyberOfferSelected(
    const Offerwall::AppOfTheDayDataPtr& offer) {
  // Opening an offer again later changes neither the offer nor the start time, since the task is
  // no longer Open.
  if (!fyberDailyTask_ || fyberDailyTask_->State != State::Open) return;
  // The task follows the offer the player actually opened.
  if (offer) fyberDailyTask_->AppOfTheDayData = offer;
  // Stamped before the state changes, because IsOutdated goes by the start stamp once the state
  // has left Open, and SetState raises the event at once.
  fyberDailyTask_->StartDateTimeUnixStamp = NowStamp();
  SetState(State::UserStartedAppTask);
}

void FyberDailyTaskController::OnApplicationPause(bool paused) {
  // Acts on the return to the app, and once per started task, as the state then moves to Pending.
  // Finished offers are ignored until that step.
  if (paused || !fyberDailyTask_ || fyberDailyTask_->State != State::UserStartedAppTask) return;
  if (auto* feedback = UI::UIFeedbackController::Instance)
    feedback->OpenFeedbackScreen(UI::FeedbackScreenType::FyberOfferDelay);
  SetState(State::Pending);
}

void FyberDailyTaskController::HandleOnFinishedOfferReceived(const Payout::FinishedOfferData& finishedOffer) {
  // Holds the task through the method, even if a listener called on the way replaces the member.
  const FyberDailyTaskPtr task = fyberDailyTask_;
  // Pending also guards the reward: after the first one the state is Rewarded, and a repeated
  // transaction ends here.
  if (!task || !task->AppOfTheDayData || task->State != State::Pending) return;
  const Offerwall::AppOfTheDayData& offer = *task->AppOfTheDayData;
  if (finishedOffer.Type == InstallTransactionType(offer.OfferwallType)) {
    // Only the install of this very offer counts, and it is reported once: it is marked
    // reported when the backend has taken the report, and a failed one waits for the next
    // "fyber" transaction.
    if (task->IsReported || reportOut_ || offer.OfferID.empty() ||
        finishedOffer.OfferId != offer.OfferID)
      return;
    auto* channel = Server::PreOfferwallServerCommunicationController::Instance;
    if (!channel) return;
    // Flag and task are set before sending, so an answer arriving inside the call would find them.
    // The task is kept apart because a new day's draw may replace fyberDailyTask_ before the
    // answer comes.
    reportOut_ = true;
    reportedTask_ = task;
    channel->SendAppTaskStarted(CustomEnum::RequestType::FyberDailyOffer, 0);
    engine::Log::Debug(std::string(kTag) + " | Reporting the install of offer " + offer.OfferID);
  } else if (finishedOffer.Type == "fyber_daily_offer") {
    task->State = State::Rewarded;
    // The coins shown are the transaction's amount, not the offer's RewardValue.
    Notification::InappNotificationController::ShowInappRewardNotification(
        {Notification::RewardSource::FyberDailyTask, std::make_shared<Reward>(RewardType::Coins, finishedOffer.Amount),
         true, {}});
    if (auto* analytics = AnalyticsController::Instance) {
      AnalyticsController::Properties properties = AnalyticsController::Properties::object();
      properties["DailyTaskType"] = "FyberDailyOffer";
      analytics->LogEvent("DailyTaskFinished", properties);
    }
  }
}

void FyberDailyTaskController::SaveValues() {
  platform::PlayerPrefs::SetString(
      SaveKey, fyberDailyTask_ ? platform::Json::Dump(fyberDailyTask_->ToJson()) : "");
}

void FyberDailyTaskController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  // No saved text, like unreadable text below, leaves the current task in place instead of
  // clearing it.
  if (text.empty()) return;
  platform::JsonValue json;
  if (!platform::Json::TryParseObject(text, json)) {
    engine::Log::Warning(std::string(kTag) + " | Unreadable FyberDailyTask; keeping the current task");
    return;
  }
  // The day is not tested here; the next GetFyberDailyTask or CheckFyberDailyTask replaces a task
  // that is outdated.
  fyberDailyTask_ = FyberDailyTask::FromJson(json);
}

}  // namespace com::ondrel::Velmora::Scripts
