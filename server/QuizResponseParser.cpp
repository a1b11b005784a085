/*
 * Reads the quiz fields out of the data object that the account parse has already produced and
 * stores them in the same response. The quiz kind is handled apart from the numbers and texts,
 * because its name has to be turned into an enum value first.
 */
#include "server/QuizResponseParser.h"

#include <string>

#include "engine/Log.h"
#include "server/ResponseFieldReader.h"
#include "server/UserResponseParser.h"

namespace com::ondrel::Velmora::Scripts::Server {

using platform::JsonValue;

namespace {

constexpr const char* kTag = "QuizResponseParser";

// Compares exactly, including case: "QuizOfTheDay" matches, "quizoftheday" does not. On false, out
// is untouched, which lets the caller keep its default. The names must equal those QuizTypeName
// sends.
bool QuizTypeFromName(std::string_view name, QuizType& out) {
  static constexpr std::pair<std::string_view, QuizType> kNames[] = {
      {"Category", QuizType::Category},
      {"CategoryOfTheDay", QuizType::CategoryOfTheDay},
      {"QuizOfTheDay", QuizType::QuizOfTheDay},
  };
  for (const auto& [member, type] : kNames) {
    if (member == name) {
      out = type;
      return true;
    }
  }
  return false;
}

}  // namespace

BaseResponseDataStruct QuizResponseParser::ParseServerResponse(std::string_view responseText) {
  BaseResponseDataStruct response = UserResponseParser::ParseServerResponse(responseText);
  const JsonValue& data = response.JsonData;
  // A reference into response, so the reads below fill the struct that is returned.
  QuizResponseDataStruct& quiz = response.QuizResponseData;
  ResponseFieldReader::ReadInt64(data, "energy_generation_started", quiz.EnergyGenerationStarted,
                                 kTag);
  ResponseFieldReader::ReadInt(data, "energy_generation_duration", quiz.EnergyGenerationDuration,
                               kTag);
  ResponseFieldReader::ReadText(data, "type", quiz.Type, kTag);
  ResponseFieldReader::ReadInt(data, "coins_added", quiz.CoinsAdded, kTag);
  ResponseFieldReader::ReadInt(data, "daily_task_coins", quiz.DailyTaskCoins, kTag);
  // A kind of quiz the app does not know leaves the answer as a category quiz.
  if (const JsonValue* quizType = ResponseFieldReader::Find(data, "quiz_type")) {
    // The type is checked first because get_ref needs a value that really is a string; a number
    // here is logged and the kind stays Category.
    if (!quizType->is_string()) {
      ResponseFieldReader::LogUnexpected(kTag, "quiz_type", "a text", *quizType);
    } else if (!QuizTypeFromName(quizType->get_ref<const std::string&>(), quiz.QuizType)) {
      engine::Log::Warning(std::string(kTag) + " | Unknown quiz_type '" +
                           quizType->get_ref<const std::string&>() + "'");
    }
  }
  return response;
}

}  // namespace com::ondrel::Velmora::Scripts::Server
