// A screen element shown only at the listed player levels: each time it is enabled at another
// level it disables itself again (it does not come back by itself when the level changes).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "quiz/UserExperienceData.h"

namespace com::ondrel::Velmora::Tutorial {

class UIHideIfNotInUserExperience : public engine::Component {
 public:
  UserExperienceData* userExperience = nullptr;
  std::vector<UserExperienceData::UserExperience> showInUserExperience;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::Tutorial
