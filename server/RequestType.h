// The numeric identity of every backend request; it travels with every request outcome the app
// broadcasts. The answer's status codes come along with it.
#pragma once

#include <string>

#include "server/ServerResponseStatusCode.h"

namespace CustomEnum {

enum class RequestType : int {
  UserRegister = 100,
  PlayerCategories = 110,
  BuyCategory = 111,
  FinishedOffers = 120,
  QuizResult = 121,
  QuizQuit = 122,
  Activities = 123,
  ShareInvite = 124,
  FyberVideoUsage = 125,
  AddConverterSlot = 126,
  StartConvertingGold = 127,
  EndConvertingGold = 128,
  RestoreEnergyWithCoins = 129,
  PayoutRequest = 130,
  DeleteUser = 132,
  AddFennmarkID = 133,
  RewardedPush = 134,
  SendQuizScore = 135,
  AppRating = 136,
  FyberDailyOffer = 137,
  SendFirebaseID = 138,
  SeasonChallengeRegistration = 139,
  FacebookLike = 140,
  StartConvertCoinsToDepotCoins = 141,
  StartMassConvertingGold = 142,
  EndMassConvertingGold = 143,
  RefillEnergyWithFutureFyberOffer = 144,
  RefillEnergyForCompletedFyberOffer = 145,
  DynamicBanner = 146,
  DailyReward = 150,
};

// "UserRegister" for UserRegister; the number in decimal for a value without a name.
std::string RequestTypeName(RequestType type);

}  // namespace CustomEnum
