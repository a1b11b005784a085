// The application status a backend answer carries in its "status" field. Answers may carry
// numbers that name no member; each reader compares against the members it knows.
#pragma once

namespace CustomEnum {

enum class ServerResponseStatusCode : int {
  Failure = 1,
  CategoryPurchaseSuccess = 1200,
  CategoryNotExist = 1201,
  PreofferwallTaskSuccessful = 1350,
  PreofferwallTaskFailed = 1351,
  FennmarkIdUpdated = 1550,
  FennmarkIdNotUpdated = 1551,
  EnergyRefilledSuccess = 1700,
  EnergyRefilledFailure = 1701,
  WrongMethod = 5003,
  BalancingValues = 6001,
  NotEnoughCoins = 9001,
  NotEnoughDiamonds = 9002,
  ErrorOccurred = 9999,
};

}  // namespace CustomEnum
