#include "ui/FeedbackScreenData.h"

namespace com::ondrel::Velmora::UI {

std::shared_ptr<FeedbackScreenData> FeedbackScreenData::FromJsonText(const std::string&, std::string*) {
  return nullptr;
}

std::vector<std::shared_ptr<FeedbackScreenObject>> FeedbackScreenObject::LoadFolder(const std::string&) { return {}; }

}  // namespace com::ondrel::Velmora::UI
