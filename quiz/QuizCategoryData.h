// One quiz category of the catalogue: id, minimum app version, question count, name, price and
// its currency, the running cooldown and its state. Its saved state lives under
// "QuizCategoryData_" + ID; every state update is announced class-wide.
#pragma once

#include <memory>
#include <string>

#include "economy/CurrencyType.h"
#include "engine/Event.h"
#include "platform/DateTime.h"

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

  void UpdateState(State state);
  void Unlock() { UpdateState(State::Unlocked); }

  // The preference key of the saved record.
  std::string SaveKey() const { return "QuizCategoryData_" + ID; }
  // Writes {"ID", "CooldownStartUtc", "CooldownStartLocal", "State"} under SaveKey (no flush).
  void Save() const;
  // Applies a saved record; -1 or missing fields leave their values. Nothing for no record.
  void Load();
};

using QuizCategoryDataPtr = std::shared_ptr<QuizCategoryData>;

}  // namespace com::ondrel::Velmora::QuizCategory
