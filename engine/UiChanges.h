// A count of the changes to the object tree that can change what a screen shows: an object
// made active or inactive, moved, created or destroyed, a component added, enabled or disabled.
// A front end that drew at one count knows nothing of that kind changed while the count stays.
#pragma once

#include <cstdint>

namespace engine {

class UiChanges {
 public:
  static void Mark() { ++count_; }
  static uint64_t Count() { return count_; }

 private:
  static inline uint64_t count_ = 0;
};

}  // namespace engine
