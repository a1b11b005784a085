// A reward as the game hands it out: a type and a value. Holders share one Reward by reference
// (std::shared_ptr), so an opener's edit to a dialog record's reward is seen by every holder.
#pragma once

#include <memory>
#include <string>

namespace com::ondrel::Velmora {

enum class RewardType : int { None = 0, Coins = 1, Energy = 2, Diamonds = 3, Ep = 4, Notes = 5 };
constexpr int JsonEnumCount(RewardType) { return 6; }

class Reward {
 public:
  Reward() = default;
  Reward(RewardType type, int value, std::string payloadText = {})
      : rewardType(type), rewardValue(value), payload(std::move(payloadText)) {}

  RewardType rewardType = RewardType::None;
  int rewardValue = 0;
  int index = -1;
  bool isOpened = false;
  std::string payload;
};

using RewardPtr = std::shared_ptr<Reward>;

}  // namespace com::ondrel::Velmora
