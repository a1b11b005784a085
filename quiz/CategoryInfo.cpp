/*
 * Builds a CategoryInfo from one JSON entry, starting from the struct's defaults so that a failed
 * read leaves a usable value.
 */
#include "quiz/CategoryInfo.h"

#include <algorithm>

#include "server/ResponseFieldReader.h"

namespace com::ondrel::Velmora::QuizCategory {

namespace {
constexpr const char* kTag = "CategoryInfo";
constexpr int kMaxQuestionSeenCount = 100;
}  // namespace

CategoryInfo CategoryInfo::Parse(const platform::JsonValue& entry) {
  using Scripts::Server::ResponseFieldReader;
  CategoryInfo info;
  ResponseFieldReader::ReadText(entry, "category", info.ID, kTag);
  ResponseFieldReader::ReadInt(entry, "current_value", info.QuestionSeenCount, kTag);
  // Bounds the upper side alone: 130 becomes 100, while a negative count passes through unchanged.
  info.QuestionSeenCount = std::min(info.QuestionSeenCount, kMaxQuestionSeenCount);
  ResponseFieldReader::ReadInt(entry, "target", info.QuestionCountForCooldown, kTag);
  return info;
}

}  // namespace com::ondrel::Velmora::QuizCategory
