/*
 * Fills a genre record from its database node, where only a text name is required and the other
 * fields have a fallback.
 */
#include "quiz/QuizCategoryGenreData.h"

#include "core/Helpers.h"

namespace com::ondrel::Velmora::QuizCategory {

bool QuizCategoryGenreData::Init(const platform::DataSnapshot& node, std::string* why) {
  ID = node.Key();
  const platform::JsonValue name = node.Child("name").Value();
  if (!name.is_string()) {
    if (why) *why = "it has no name";
    return false;
  }
  Name = name.get<std::string>();
  const platform::JsonValue stringId = node.Child("str_id").Value();
  StringId = stringId.is_string() ? stringId.get<std::string>() : std::string();
  // Without a minimum version the genre gets the app's own, so the later version comparison does
  // not shut it out.
  const platform::JsonValue minAppVersion = node.Child("minAppVersion").Value();
  MinAppVersion = minAppVersion.is_string() ? minAppVersion.get<std::string>()
                                            : Scripts::Helpers::GetBundleVersion();
  // The record may be a copy that already holds ids. Only the keys of the child nodes are taken;
  // their values are ignored.
  QuizCategories.clear();
  for (const auto& category : node.Child("categories").Children()) {
    QuizCategories.push_back(category.Key());
  }
  return true;
}

}  // namespace com::ondrel::Velmora::QuizCategory
