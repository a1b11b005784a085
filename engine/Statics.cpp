/*
 * Runs reset functions in registration order and keeps them registered for later calls.
 */
#include "engine/Statics.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  // Built on first use, so static initialisers in other source files can register at any point
  // during start-up.
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

bool Statics::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void Statics::ResetAll() {
  for (auto& reset : Resets()) reset();
}

}  // namespace engine
