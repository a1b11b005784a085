// A reward as the game hands it out: a type and a value. Holders share one Reward by reference
// (std::shared_ptr), so an opener's edit to a dialog record's reward is seen by every holder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace com::ondrel::Velmora {

enum class RewardType : int { None = 0, Coins = 1, Energy = 2, Diamonds = 3, Ep = 4, Notes = 5 };
constexpr int JsonEnumCount(RewardType) { return 6; }

class Reward {
 public:
  Reward() = default;
  Reward(RewardType type, int value, std::string payloadText = {})
      : rewardType(type), rewardValue(value), payload(std::move(payloadText)) {}

  RewardType GetRewardType() const { return rewardType; }
  int GetRewardValue() const { return rewardValue; }
  void SetRewardValue(int value) { rewardValue = value; }

  // "Coins" for Coins; the number in decimal for a value outside the enumeration.
  static std::string TypeName(RewardType type);
  // The member of that exact name, or of that decimal number when it is one of the members.
  static std::optional<RewardType> TypeFromName(std::string_view name);

  // "RewardType: Coins RewardValue: 50".
  std::string ToRewardString() const;

  // The backend's form {"type": text, "value": number}: the type's first letter is capitalised
  // and matched against the member names ("coins" is Coins, "COINS" nothing); a missing type is
  // None and a missing value 0. None when the type names no member: the caller decides.
  static std::optional<Reward> Parse(const platform::JsonValue& json);

  RewardType rewardType = RewardType::None;
  int rewardValue = 0;
  int index = -1;
  bool isOpened = false;
  std::string payload;
};

using RewardPtr = std::shared_ptr<Reward>;

}  // namespace com::ondrel::Velmora
