// One server-driven home banner: where it sits, its picture, what a tap does and how its title
// is drawn. Banner answers share each record with the home-banner views.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace com::ondrel::Velmora::Scripts::Server {

// What tapping a home banner does.
enum class BannerActionType : int {
  DailyCategory = 1,
  DailyTasks = 2,
  DailyQuiz = 3,
  Fyber = 10,
  TapResearch = 11,
  Invite = 20,
  QuizTopic = 21,
};

// "DailyCategory" for DailyCategory; the number in decimal for a value without a name.
std::string BannerActionTypeName(BannerActionType type);

struct BannerStruct {
  int Id = 0;
  // The banner's position.
  int Slot = 0;
  // "name" and "url" (the address with its backslashes removed).
  std::map<std::string, std::string> FileData;
  BannerActionType Action = BannerActionType::DailyCategory;
  // HTML colour text of the title.
  std::string ColorCode;
  // The font the banner views chose from FontName; not read from the answer.
  std::string Font;
  std::string FontName = "Roboto";
  // HTML colour text of the title outline.
  std::string OutlineColorCode = "#969696";
};

using BannerStructPtr = std::shared_ptr<BannerStruct>;

}  // namespace com::ondrel::Velmora::Scripts::Server
