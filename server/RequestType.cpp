/*
 * Turns a request type into the name its enumerator is spelled with, so that a log line can say
 * BuyCategory instead of 111. A switch pairs the named values with their texts, and a number that
 * matches no case falls through to its decimal form, so there is a result for any int. It keeps no
 * state and can be called at any time.
 */
#include "server/RequestType.h"

namespace CustomEnum {

std::string RequestTypeName(RequestType type) {
  // Without a default label, a compiler that warns about unhandled enumerators can point at a
  // member added to RequestType but not here; a default would silence that warning.
  switch (type) {
    case RequestType::UserRegister:
      return "UserRegister";
    case RequestType::PlayerCategories:
      return "PlayerCategories";
    case RequestType::BuyCategory:
      return "BuyCategory";
    case RequestType::FinishedOffers:
      return "FinishedOffers";
    case RequestType::QuizResult:
      return "QuizResult";
    case RequestType::QuizQuit:
      return "QuizQuit";
    case RequestType::Activities:
      return "Activities";
    case RequestType::ShareInvite:
      return "ShareInvite";
    case RequestType::FyberVideoUsage:
      return "FyberVideoUsage";
    case RequestType::AddConverterSlot:
      return "AddConverterSlot";
    case RequestType::StartConvertingGold:
      return "StartConvertingGold";
    case RequestType::EndConvertingGold:
      return "EndConvertingGold";
    case RequestType::RestoreEnergyWithCoins:
      return "RestoreEnergyWithCoins";
    case RequestType::PayoutRequest:
      return "PayoutRequest";
    case RequestType::DeleteUser:
      return "DeleteUser";
    case RequestType::AddFennmarkID:
      return "AddFennmarkID";
    case RequestType::RewardedPush:
      return "RewardedPush";
    case RequestType::SendQuizScore:
      return "SendQuizScore";
    case RequestType::AppRating:
      return "AppRating";
    case RequestType::FyberDailyOffer:
      return "FyberDailyOffer";
    case RequestType::SendFirebaseID:
      return "SendFirebaseID";
    case RequestType::SeasonChallengeRegistration:
      return "SeasonChallengeRegistration";
    case RequestType::FacebookLike:
      return "FacebookLike";
    case RequestType::StartConvertCoinsToDepotCoins:
      return "StartConvertCoinsToDepotCoins";
    case RequestType::StartMassConvertingGold:
      return "StartMassConvertingGold";
    case RequestType::EndMassConvertingGold:
      return "EndMassConvertingGold";
    case RequestType::RefillEnergyWithFutureFyberOffer:
      return "RefillEnergyWithFutureFyberOffer";
    case RequestType::RefillEnergyForCompletedFyberOffer:
      return "RefillEnergyForCompletedFyberOffer";
    case RequestType::DynamicBanner:
      return "DynamicBanner";
    case RequestType::DailyReward:
      return "DailyReward";
  }
  // Reached by a number without an enumerator: 131 lies between PayoutRequest (130) and DeleteUser
  // (132) and comes out as "131". The cast is needed because a scoped enum does not convert to int
  // by itself.
  return std::to_string(static_cast<int>(type));
}

}  // namespace CustomEnum
