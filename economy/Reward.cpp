/*
 * Turns reward types into text and back, and reads rewards from the backend's JSON. Parse brings
 * the type into text form, whether it came as a name or a number, so that TypeFromName alone
 * decides what is valid.
 */
#include "economy/Reward.h"

#include <charconv>
#include <utility>

#include "platform/Culture.h"

namespace com::ondrel::Velmora {

namespace {
constexpr std::pair<std::string_view, RewardType> kNames[] = {
    {"None", RewardType::None},     {"Coins", RewardType::Coins}, {"Energy", RewardType::Energy},
    {"Diamonds", RewardType::Diamonds}, {"Ep", RewardType::Ep},   {"Notes", RewardType::Notes},
};
}  // namespace

std::string Reward::TypeName(RewardType type) {
  for (const auto& [name, member] : kNames)
    if (member == type) return std::string(name);
  return std::to_string(static_cast<int>(type));
}

std::optional<RewardType> Reward::TypeFromName(std::string_view name) {
  for (const auto& [member, type] : kNames)
    if (member == name) return type;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole text must be a number: "3" passes, while "3x", an empty text or one too large for
  // int is refused.
  if (name.empty() || error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  // A number is taken only when it names a member.
  for (const auto& [member, type] : kNames)
    if (static_cast<int>(type) == number) return type;
  return std::nullopt;
}

std::string Reward::ToRewardString() const {
  return "RewardType: " + TypeName(rewardType) +
         " RewardValue: " + std::to_string(rewardValue);
}

std::optional<Reward> Reward::Parse(const platform::JsonValue& json) {
  std::string typeName = "None";
  if (const platform::JsonValue* type = platform::Json::Find(json, "type")) {
    if (type->is_string())
      typeName = type->get<std::string>();
    else if (type->is_number_integer())
      typeName = std::to_string(type->get<int64_t>());
    else if (!type->is_null())
      return std::nullopt;
  }
  typeName = platform::Culture::Current().ToUpperFirst(typeName);
  const std::optional<RewardType> type = TypeFromName(typeName);
  if (!type) return std::nullopt;
  int value = 0;
  if (const platform::JsonValue* v = platform::Json::Find(json, "value")) {
    // An explicit null counts as missing and leaves 0; a value that cannot be read as an integer
    // rejects the whole reward.
    if (!v->is_null() && !platform::Json::ToInteger(*v, value)) return std::nullopt;
  }
  return Reward(*type, value);
}

}  // namespace com::ondrel::Velmora
