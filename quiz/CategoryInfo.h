// The backend's daily progress of one quiz category: how many of today's questions the player
// has seen and after how many the category cools down. One entry of the activities answer.
#pragma once

#include <string>

#include "platform/Json.h"

namespace com::ondrel::Velmora::QuizCategory {

struct CategoryInfo {
  // "category".
  std::string ID;
  // "current_value", held at 100 at most.
  int QuestionSeenCount = 0;
  // "target".
  int QuestionCountForCooldown = 100;

  // Reads one "category_info" entry; missing or unreadable keys keep their defaults.
  static CategoryInfo Parse(const platform::JsonValue& entry);
};

}  // namespace com::ondrel::Velmora::QuizCategory
