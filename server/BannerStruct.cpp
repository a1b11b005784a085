/*
 * Turns a banner's action into readable text, falling back to its number.
 */
#include "server/BannerStruct.h"

namespace com::ondrel::Velmora::Scripts::Server {

std::string BannerActionTypeName(BannerActionType type) {
  switch (type) {
    case BannerActionType::DailyCategory:
      return "DailyCategory";
    case BannerActionType::DailyTasks:
      return "DailyTasks";
    case BannerActionType::DailyQuiz:
      return "DailyQuiz";
    case BannerActionType::Fyber:
      return "Fyber";
    case BannerActionType::TapResearch:
      return "TapResearch";
    case BannerActionType::Invite:
      return "Invite";
    case BannerActionType::QuizTopic:
      return "QuizTopic";
  }
  // Reached for numbers the server sent that have no member: 7 gives "7". Without a default case,
  // compilers can warn when a new member is not handled above.
  return std::to_string(static_cast<int>(type));
}

}  // namespace com::ondrel::Velmora::Scripts::Server
