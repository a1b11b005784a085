// Quiz content records: genres, categories, their info entries and questions, read from one
// JSON node each.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/DataSnapshot.h"
#include "platform/Json.h"
#include "quiz/CategoryInfo.h"
#include "quiz/QuizCategoryData.h"
#include "quiz/QuizCategoryGenreData.h"
#include "quiz/QuizData.h"
#include "quiz/QuizQuestion.h"

using namespace com::ondrel::Velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::Init();
  return 0;
}

// Feeds one parsed value to each record type in turn. The records are locals, so none of their
// fields carry over to the next input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bool ok = false;
  platform::JsonValue value = platform::Json::Parse(fuzz_support::AsText(data, size), &ok);
  // Bytes that are not JSON end here, since the readers below take a parsed value.
  if (!ok) return 0;
  // The path is fixed and only the value varies, so findings come from the content. Its last part
  // matches the category id given to InitQuestions below.
  const platform::DataSnapshot node("content/en/categories/science", value);
  QuizCategory::QuizCategoryGenreData genre;
  (void)genre.Init(node);
  QuizCategory::QuizCategoryData category;
  (void)category.Init(node);
  (void)QuizCategory::CategoryInfo::Parse(value);
  Quiz::QuizQuestion question;
  (void)question.Init(node);
  Quiz::QuizData quiz;
  quiz.InitQuestions(node, "science");
  fuzz_support::EndInput();
  return 0;
}
