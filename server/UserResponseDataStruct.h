// The account block of a backend answer: the user's balances and account facts, the purchased
// categories and the few account-level figures some answers carry. A field whose key the "user"
// object lacks reads -1 ("undefined", "-" for texts); without a "user" object it stays zero.
#pragma once

#include <string>
#include <vector>

#include "server/CategoryResponseDataStruct.h"

namespace com::ondrel::Velmora::Scripts::Server {

struct UserResponseDataStruct {
  int Id = 0;
  std::string Username;
  int Coins = 0;
  // The diamond balance.
  int Gold = 0;
  int Energy = 0;
  int Slots = 0;
  // Lifetime diamonds ("user" . "totals" . "gold").
  int TotalGold = 0;
  // The depot-coin balance.
  int ConverterCoins = 0;
  // Never written to the log.
  std::string CustomToken;
  // "categories": the ids of the unlocked categories, in answer order.
  std::vector<std::string> BoughtCategories;
  CategoryResponseDataStruct Category;
  int AddedEnergy = 0;
  std::string Currency;
  int Value = 0;
};

}  // namespace com::ondrel::Velmora::Scripts::Server
