// Registry of the game's static state. Every class with static members registers a reset
// function; tearing the app down calls them all, so each test starts from a clean app.
#pragma once

#include <functional>

namespace engine {

class Statics {
 public:
  // Returns true so it can initialise a static flag: `static inline bool r = Statics::Register(...)`.
  static bool Register(std::function<void()> reset);
  static void ResetAll();
};

}  // namespace engine
