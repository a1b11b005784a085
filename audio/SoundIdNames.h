// The names of the SoundId members, for log lines and for finding a sound's variants by name
// ("AnswerCorrect" gives AnswerCorrect1 to AnswerCorrect4).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/SoundId.h"

namespace com::ondrel::Scripts::Audio {

class SoundIdNames {
 public:
  // The member's name, or the number when the value has no member.
  static std::string Name(SoundId soundId);
  // Every member whose name starts with the prefix (case-sensitive), in ascending value order.
  static std::vector<SoundId> Variants(std::string_view prefix);
};

}  // namespace com::ondrel::Scripts::Audio
