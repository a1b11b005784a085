// One quiz genre (the database calls it a super category): its id, string id, title, minimum
// app version and the ids of its categories in node order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DataSnapshot.h"

namespace com::ondrel::Velmora::QuizCategory {

class QuizCategoryGenreData {
 public:
  std::string ID;
  std::string StringId;
  std::string Name;
  std::string MinAppVersion;
  std::vector<std::string> QuizCategories;

  // Fills the genre from its database node (key = ID). A node without a "name" text cannot be
  // shown: false, and the reason in *why.
  bool Init(const platform::DataSnapshot& node, std::string* why = nullptr);

  // Genres are the same genre when their ids are equal.
  bool Equals(const QuizCategoryGenreData& other) const { return ID == other.ID; }
  bool operator==(const QuizCategoryGenreData& other) const { return Equals(other); }
};

using QuizCategoryGenreDataPtr = std::shared_ptr<QuizCategoryGenreData>;

}  // namespace com::ondrel::Velmora::QuizCategory
