#include "economy/Sale.h"

#include <array>

namespace {

template <typename E, size_t N>
bool MatchName(const std::array<std::string_view, N>& names, std::string_view name, E& out) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

namespace platform {

bool ParseJsonEnumName(std::string_view name, DayOfWeek& out) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return MatchName(kNames, name, out);
}

}  // namespace platform

namespace com::ondrel::Velmora {

bool ParseJsonEnumName(std::string_view name, SaleWeekType& out) {
  static constexpr std::array<std::string_view, 3> kNames = {"OddWeeks", "EvenWeeks", "EveryWeek"};
  return MatchName(kNames, name, out);
}

bool ParseJsonEnumName(std::string_view name, Sale::Type& out) {
  static constexpr std::array<std::string_view, 4> kNames = {"Robo", "Category", "Payouts", "None"};
  return MatchName(kNames, name, out);
}

}  // namespace com::ondrel::Velmora
