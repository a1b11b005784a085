// One quiz category of the catalogue: id, minimum app version, question count, name, price and
// its currency, the running cooldown and its state. Its saved state lives under
// "QuizCategoryData_" + ID; every state update is announced class-wide.
#pragma once

#include <memory>
#include <string>

#include "economy/CurrencyType.h"
#include "economy/Reward.h"
#include "engine/Event.h"
#include "platform/DataSnapshot.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"

namespace com::ondrel::Velmora::QuizCategory {

class QuizCategoryData {
 public:
  enum class State : int { Locked = 0, Cooldown = 1, Unlocked = 2 };

  std::string ID;
  std::string MinAppVersion;
  int QuestionCount = 0;
  std::string Name;
  int Price = 0;
  com::ondrel::Velmora::CurrencyType CurrencyType = com::ondrel::Velmora::CurrencyType::Coin;
  platform::DateTime CooldownStartUtc;
  platform::DateTime CooldownStartLocal;
  State CurrentState = State::Locked;

  // Raised by every UpdateState, also when the state does not change, and after Load applied a
  // record.
  static engine::Event<QuizCategoryData&> OnQuizCategoryDataChanged;

  // Fills the record from its database node (key = ID). A node without a "name" text or
  // without a whole-number "price" cannot be listed: false, and the reason in *why.
  bool Init(const platform::DataSnapshot& node, std::string* why = nullptr);

  void UpdateState(State state);
  void Unlock() { UpdateState(State::Unlocked); }

  // The price as a reward (index -1, no payload): Coins, Diamonds or Energy by the currency.
  RewardPtr GetPriceReward() const;

  // The cooldown starts at 00:00 UTC of today's server date; it ends when the device's local
  // clock reaches midnight after that date.
  void StartCooldown();
  // Ends a running cooldown now (the start moves to yesterday) and unlocks the category.
  void StopCooldown();
  // True only in Cooldown with time left.
  bool IsInCooldown() const;
  // Signed: negative once the cooldown is over.
  platform::TimeSpan GetTimeLeftInCooldown() const;
  // CooldownStartLocal - CooldownStartUtc: the device's offset when the cooldown started.
  platform::TimeSpan GetLocalToUtcOffset() const;

  // The preference key of the saved record.
  std::string SaveKey() const { return "QuizCategoryData_" + ID; }
  // Writes {"ID", "CooldownStartUtc", "CooldownStartLocal", "State"} under SaveKey (no flush).
  void Save() const;
  // Applies a saved record; -1 or missing fields leave their values. Nothing for no record.
  void Load();
};

using QuizCategoryDataPtr = std::shared_ptr<QuizCategoryData>;

}  // namespace com::ondrel::Velmora::QuizCategory
