/*
 * Takes a daily reward from the player's tap to the booked coins. The request reports a started
 * task to the backend, its success asks for the finished offers, and that second answer, or a
 * failure on the way, ends the flow and its spinner. A reward handed to ShowDailyReward waits in
 * pendingReward_ while its dialog is open. Only the dialog's call to action turns it into coins,
 * stamps the claim dates and starts the video wait, while closing the dialog or opening another
 * type drops it.
 */
#include "economy/DailyRewardController.h"

#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "offers/ActivitiesController.h"
#include "offers/FyberController.h"
#include "platform/Device.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "server/PreOfferwallServerCommunicationController.h"
#include "server/ServerCommunicationController.h"
#include "ui/FeedbackScreenData.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"
#include "ui/UIWaitingSpinner.h"

namespace com::ondrel::Velmora::Scripts {

DailyRewardController* DailyRewardController::Instance = nullptr;

namespace {
using CustomEnum::RequestType;
using Server::ServerCommunicationController;

// The constant exists for its initializer, which registers the reset of Instance; its value is not
// read.
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { DailyRewardController::Instance = nullptr; });

void Spinner(bool on) {
  if (UI::UIWaitingSpinner::Instance) UI::UIWaitingSpinner::Instance->SetActive(on);
}
}  // namespace

void DailyRewardController::Awake() {
  Instance = this;
  if (!coins) coins = &Currency::GetShared(CurrencyType::Coin);
}

void DailyRewardController::OnEnable() {
  subscriptions_ += UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) {
        if (data && data->Type == UI::FeedbackScreenType::DailyReward) Claim();
      });
  // A dialog closed, or put aside by another one, without its call to action books nothing, now
  // or later: the reward no longer waits, so the next figure of the server brings it in.
  subscriptions_ +=
      UI::UIFeedbackScreen::OnFeedbackScreenClosed.Subscribe([this](UI::FeedbackScreenType type) {
        if (type == UI::FeedbackScreenType::DailyReward) pendingReward_ = nullptr;
      });
  subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [this](const UI::FeedbackScreenDataPtr& data) {
        if (data && data->Type != UI::FeedbackScreenType::DailyReward) pendingReward_ = nullptr;
      });
  subscriptions_ += ServerCommunicationController::OnServerRequestSuccess.Subscribe(
      [this](RequestType type, const std::string&) {
        // Answers of these types that arrive outside a requested flow must not touch the spinner
        // or raise a message.
        if (!isRequestingDailyRewardFlow_) return;
        if (type == RequestType::DailyReward) {
          if (auto* channel = Server::PreOfferwallServerCommunicationController::Instance)
            channel->GetFinishedOffers();
        } else if (type == RequestType::FinishedOffers) {
          EndFlow();
          TellWhenNothingShows(false);
        }
      });
  subscriptions_ += ServerCommunicationController::OnServerRequestFailed.Subscribe(
      [this](RequestType type, int64_t, const std::string&) {
        if (!isRequestingDailyRewardFlow_) return;
        // Activities is listed only here: its failure ends the wait, while its success leaves the
        // flow running.
        if (type == RequestType::FinishedOffers || type == RequestType::Activities ||
            type == RequestType::DailyReward) {
          EndFlow();
          TellWhenNothingShows(true);
        }
      });
  subscriptions_ += Quiz::FyberController::OnVideoAdNotAvailable.Subscribe(
      [this] { videoWait_.HandleOnVideoAdNotAvailable(); });
}

void DailyRewardController::OnDisable() {
  subscriptions_.Clear();
  videoWait_.Stop();
}

void DailyRewardController::OnDestroy() {
  // An instance that was already replaced must not clear the pointer to its successor.
  if (Instance == this) Instance = nullptr;
}

void DailyRewardController::RequestDailyReward() {
  // Cleared before sending, so a reward shown earlier cannot suppress the message for this
  // request.
  shownSinceRequest_ = false;
  Spinner(true);
  // Set before the send, because the listeners ignore answers while the flag is false.
  isRequestingDailyRewardFlow_ = true;
  if (auto* channel = Server::PreOfferwallServerCommunicationController::Instance)
    channel->SendAppTaskStarted(RequestType::DailyReward, 0);
}

void DailyRewardController::EndFlow() {
  isRequestingDailyRewardFlow_ = false;
  Spinner(false);
}

void DailyRewardController::TellWhenNothingShows(bool failed) {
  // The answer that ends the wait is credited after its listeners ran, so the dialog, if the
  // answer grants a reward, opens within this frame; without it the tap would go unanswered.
  Invoke("TellWhenNothingShows", 0, [this, failed] {
    if (shownSinceRequest_) return;
    platform::Device::TellOutside(
        failed ? "(no daily reward: the server did not answer; try again later)"
               : "(no daily reward now: the server grants one a day)");
  });
}

void DailyRewardController::ShowDailyReward(RewardPtr rewardFromServer) {
  if (!rewardFromServer) return;
  // dailyReward keeps the last reward even after a claim; pendingReward_ alone decides whether it
  // can still be booked.
  dailyReward = rewardFromServer;
  pendingReward_ = rewardFromServer;
  shownSinceRequest_ = true;
  if (auto* feedback = UI::UIFeedbackController::Instance) {
    if (const UI::FeedbackScreenDataPtr record =
            feedback->GetFeedbackScreenData(UI::FeedbackScreenType::DailyReward)) {
      record->Reward = dailyReward;
      feedback->OpenFeedbackScreen(record);
    }
  }
  if (auto* activities = Offerwall::ActivitiesController::Instance) {
    // The daily task advances when the reward is shown, not when it is claimed: a count of 0
    // becomes 1 here even if the dialog is then closed. A finished task is not counted further.
    if (auto task = activities->GetDailyTaskOfType(Offerwall::DailyTaskType::DailyReward);
        task && !task->IsDone)
      task->SetCompletedCount(task->CompletedCount() + 1);
  }
}

void DailyRewardController::Claim() {
  // The backend booked these coins already; the finished-offer answer held them back from the
  // balance until now. Only a reward shown and not yet claimed is booked.
  if (!pendingReward_) return;
  const RewardPtr reward = std::move(pendingReward_);
  // Emptied before the coins are added, so a second call to action, or one raised while adding,
  // finds nothing to book.
  pendingReward_ = nullptr;
  if (coins) coins->Add(reward->rewardValue);
  // Only the server's UTC day is kept, so the local value is that midnight converted, not the
  // moment of the claim: a claim at 15:30 UTC gives 02:00 local time at UTC+2.
  LastDailyRewardUtc = TimeController::CurrentServerUTCTime().Date();
  LastDailyRewardLocalTime = LastDailyRewardUtc.ToLocalTime();
  // Started after the booking, so the coins do not depend on the video.
  videoWait_.Start(*this, Offerwall::VideoAdSource::DailyReward);
}

void DailyRewardController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["LastDailyRewardUtc"] = Helpers::UnixTimestampFromDateTime(LastDailyRewardUtc);
  save["LastDailyRewardLocalTime"] = Helpers::UnixTimestampFromDateTime(LastDailyRewardLocalTime);
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(save));
}

void DailyRewardController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning(
        "DailyRewardController | Unreadable DailyRewardSave; keeping the claim dates");
    return;
  }
  // Here -1 stands for a missing entry. Each date is restored on its own, so a save holding just
  // one of them leaves the other as it was.
  const int64_t utc = platform::Json::GetInt64(save, "LastDailyRewardUtc", -1);
  if (utc != -1) LastDailyRewardUtc = Helpers::TimeFromUnixTimestamp(utc);
  const int64_t local = platform::Json::GetInt64(save, "LastDailyRewardLocalTime", -1);
  if (local != -1) LastDailyRewardLocalTime = Helpers::TimeFromUnixTimestamp(local);
}

}  // namespace com::ondrel::Velmora::Scripts
