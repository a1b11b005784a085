#include "economy/EnergyController.h"

#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "economy/Currency.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "platform/Json.h"
#include "platform/PlayerPrefs.h"
#include "ui/FeedbackScreenType.h"
#include "ui/UIFeedbackController.h"

namespace com::ondrel::Velmora::Scripts {

EnergyController* EnergyController::Instance = nullptr;

namespace {
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { EnergyController::Instance = nullptr; });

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
  if (EnergyRefillDurationInSeconds <= 0 || EnergyRefillStartTimeUtc == TimeController::NullDateTime) {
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
