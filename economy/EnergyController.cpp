#include "economy/EnergyController.h"

#include <algorithm>
#include <memory>

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "server/AnalyticsController.h"
#include "server/BaseResponseDataStruct.h"
#include "server/ResponseFieldReader.h"
#include "ui/FeedbackScreenType.h"
#include "ui/InappNotificationController.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Scripts {

EnergyController* EnergyController::Instance = nullptr;
engine::Event<> EnergyController::OnEnergyRefilledWithOffer;

namespace {

using CustomEnum::RequestType;
using CustomEnum::ServerResponseStatusCode;

[[maybe_unused]] const bool registered = engine::Statics::Register([] {
  EnergyController::Instance = nullptr;
  EnergyController::OnEnergyRefilledWithOffer.Clear();
});

constexpr const char* kRefillTag = "EnergyRefill";

std::string StatusName(ServerResponseStatusCode status) {
  switch (status) {
    case ServerResponseStatusCode::Failure:
      return "Failure";
    case ServerResponseStatusCode::CategoryPurchaseSuccess:
      return "CategoryPurchaseSuccess";
    case ServerResponseStatusCode::CategoryNotExist:
      return "CategoryNotExist";
    case ServerResponseStatusCode::PreofferwallTaskSuccessful:
      return "PreofferwallTaskSuccessful";
    case ServerResponseStatusCode::PreofferwallTaskFailed:
      return "PreofferwallTaskFailed";
    case ServerResponseStatusCode::FennmarkIdUpdated:
      return "FennmarkIdUpdated";
    case ServerResponseStatusCode::FennmarkIdNotUpdated:
      return "FennmarkIdNotUpdated";
    case ServerResponseStatusCode::EnergyRefilledSuccess:
      return "EnergyRefilledSuccess";
    case ServerResponseStatusCode::EnergyRefilledFailure:
      return "EnergyRefilledFailure";
    case ServerResponseStatusCode::WrongMethod:
      return "WrongMethod";
    case ServerResponseStatusCode::BalancingValues:
      return "BalancingValues";
    case ServerResponseStatusCode::NotEnoughCoins:
      return "NotEnoughCoins";
    case ServerResponseStatusCode::NotEnoughDiamonds:
      return "NotEnoughDiamonds";
    case ServerResponseStatusCode::ErrorOccurred:
      return "ErrorOccurred";
  }
  return std::to_string(static_cast<int>(status));
}

// The server's energy figure when the answer's user block carries one.
bool ServerEnergy(const Server::BaseResponseDataStruct& answer, int& energy) {
  const platform::JsonValue* user = Server::ResponseFieldReader::Find(answer.JsonData, "user");
  if (!user || !user->is_object() || !Server::ResponseFieldReader::Has(*user, "energy"))
    return false;
  energy = answer.UserResponseData.Energy;
  return energy >= 0;
}

void OpenDialog(UI::FeedbackScreenType type) {
  if (UI::UIFeedbackController::Instance)
    UI::UIFeedbackController::Instance->OpenFeedbackScreen(type);
}

int StandardEnergyCap() {
  return Balancing::Instance ? Balancing::Instance->EnergyCapStandard
                             : BalancingValues{}.EnergyCapStandard;
}
}  // namespace

void EnergyController::Awake() {
  Instance = this;
}

void EnergyController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool EnergyController::IsEnergyEmpty() const {
  return Currency::GetShared(CurrencyType::Energy).IsEmpty(false);
}

platform::TimeSpan EnergyController::GetTimeTillNextRefill() const {
  if (EnergyRefillDurationInSeconds <= 0 ||
      EnergyRefillStartTimeUtc == TimeController::NullDateTime) {
    return platform::TimeSpan::Zero;
  }
  const auto elapsed = static_cast<int64_t>(
      (TimeController::CurrentServerUTCTime() - EnergyRefillStartTimeUtc).TotalSeconds());
  if (elapsed < 0) return platform::TimeSpan::FromSeconds(EnergyRefillDurationInSeconds);
  const int64_t left = EnergyRefillDurationInSeconds - elapsed % EnergyRefillDurationInSeconds;
  return platform::TimeSpan::FromSeconds(static_cast<double>(left));
}

void EnergyController::OpenEnergyOfferFeedback(bool isEnergyEmpty) {
  auto* feedback = UI::UIFeedbackController::Instance;
  if (!feedback) return;
  const UI::FeedbackScreenType type = isEnergyEmpty ? UI::FeedbackScreenType::EnergyEmptyOffer
                                                    : UI::FeedbackScreenType::EnergyDrainingOffer;
  const UI::FeedbackScreenDataPtr data = feedback->GetFeedbackScreenData(type);
  if (!data) return;
  // The app-of-the-day feed is not read yet, so the offer names the reward it stands for.
  constexpr int kAppOfTheDayRewardWithoutOffer = 300;
  std::string text =
      Helpers::GetLocalizedString(isEnergyEmpty ? "Feedback.EnergyEmpty.Offer.Card.Text1"
                                                : "Feedback.EnergyDraining.Offer.Card.Text1");
  const std::string placeholder = "[value]";
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at))
    text.replace(at, placeholder.size(), std::to_string(kAppOfTheDayRewardWithoutOffer));
  data->SecondDescriptionKey = UI::LocalizedString(text);
  feedback->OpenFeedbackScreen(data);
}

bool EnergyController::UsedEnergyRefillOffer() const {
  return platform::PlayerPrefs::GetBool(UsedEnergyRefillOfferKey, false);
}

void EnergyController::SetUsedEnergyRefillOffer(bool used) {
  platform::PlayerPrefs::SetBool(UsedEnergyRefillOfferKey, used);
}

void EnergyController::FinishEnergyRestoreWithCoins(
    const Server::BaseResponseDataStruct& responseData) {
  const int addedEnergy = responseData.UserResponseData.AddedEnergy;
  if (addedEnergy <= 0) return;
  const int price = Balancing::Instance ? Balancing::Instance->CoinsCostsForEnergyRefill
                                        : BalancingValues{}.CoinsCostsForEnergyRefill;
  // The server has charged the price already; a local balance behind the server's is booked down
  // to 0 rather than answering a granted refill with a not-enough-coins dialog.
  Currency& coins = Currency::GetShared(CurrencyType::Coin);
  if (coins.Amount() < price) {
    engine::Log::Warning(std::string(kRefillTag) + " | Local coins " +
                         std::to_string(coins.Amount()) + " below the refill price " +
                         std::to_string(price) + "; booking what is there");
  }
  coins.Remove(std::clamp(price, 0, std::max(coins.Amount(), 0)));

  Notification::InappNotificationController::Notification notification;
  notification.Source = Notification::RewardSource::EnergyRestoreWithCoins;
  notification.Reward = std::make_shared<Reward>(RewardType::Energy, addedEnergy);
  notification.PayoutRewardOnDismiss = true;
  Notification::InappNotificationController::ShowInappRewardNotification(std::move(notification));

  if (AnalyticsController::Instance)
    AnalyticsController::Instance->LogEvent("FinishedOffer", "Type", "EnergyRestoreWithCoins");
}

void EnergyController::FinishEnergyRestoreWithFyberOffer(
    const Server::BaseResponseDataStruct& responseData, RequestType requestType) {
  if (responseData.Status != ServerResponseStatusCode::EnergyRefilledSuccess) {
    engine::Log::Error(std::string(kRefillTag) +
                       " | ServerResponse: " + StatusName(responseData.Status));
    return;
  }
  int serverEnergy = 0;
  if (!ServerEnergy(responseData, serverEnergy)) {
    // Without the server's figure there is nothing to correct towards.
    engine::Log::Warning(std::string(kRefillTag) + " | Refill answer carries no energy figure");
    return;
  }
  const bool beforeOffer = requestType == RequestType::RefillEnergyWithFutureFyberOffer;
  Currency& energy = Currency::GetShared(CurrencyType::Energy);
  const int difference = serverEnergy - energy.Amount();
  if (difference == 0) {
    if (beforeOffer) {
      OpenDialog(UI::FeedbackScreenType::FyberOfferUsed);
    } else {
      engine::Log::Debug(std::string(kRefillTag) +
                         " | Refill successful, but already equal energy on server and client! ");
    }
    return;
  }
  if (difference < 0) {
    energy.Remove(-difference);
    engine::Log::Warning(std::string(kRefillTag) + " | Removed " + std::to_string(-difference) +
                         " energy from FyberOffer-Usage o_O");
    return;
  }
  energy.Add(difference);
  engine::Log::Debug(std::string(kRefillTag) + " | Added " + std::to_string(difference) +
                     " energy to refill via FyberOffer-Usage!");
  SetUsedEnergyRefillOffer(false);
  OpenDialog(beforeOffer ? UI::FeedbackScreenType::FyberOfferUsed
                         : UI::FeedbackScreenType::EnergyRefilled);
  OnEnergyRefilledWithOffer.Raise();
}

void EnergyController::SaveValues() {
  platform::JsonValue save = platform::JsonValue::object();
  save["EnergyRefillStartTimeUtc"] = Helpers::UnixTimestampFromDateTime(EnergyRefillStartTimeUtc);
  save["Energy"] = CurrentEnergyAmount;
  save["EnergyCap"] = EnergyCap;
  platform::PlayerPrefs::SetString(SaveKey, platform::Json::Dump(save));
}

void EnergyController::LoadValues() {
  const std::string text = platform::PlayerPrefs::GetString(SaveKey);
  if (text.empty()) return;
  platform::JsonValue save;
  if (!platform::Json::TryParseObject(text, save)) {
    engine::Log::Warning(
        "EnergyController | Unreadable EnergySave; keeping the refill start and the cap");
    return;
  }
  const int start = platform::Json::GetInt(save, "EnergyRefillStartTimeUtc", -1);
  if (start >= 0) EnergyRefillStartTimeUtc = Helpers::TimeFromUnixTimestamp(start);
  EnergyCap = platform::Json::GetInt(save, "EnergyCap", StandardEnergyCap());
  // "Energy" is not read: the balance comes from the server.
}

}  // namespace com::ondrel::Velmora::Scripts
