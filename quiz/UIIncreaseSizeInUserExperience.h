// A screen element that is taller at the listed player levels; its height is set each time it
// is enabled, its width stays.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "quiz/UserExperienceData.h"

namespace engine {
class RectTransform;
}

namespace com::ondrel::Velmora::Tutorial {

class UIIncreaseSizeInUserExperience : public engine::Component {
 public:
  UserExperienceData* userExperience = nullptr;
  std::vector<UserExperienceData::UserExperience> showInUserExperience;
  engine::RectTransform* rectTransform = nullptr;
  int heightInUserExperience = 1000;
  int heightNotInUserExperience = 500;

 protected:
  void OnEnable() override;
};

}  // namespace com::ondrel::Velmora::Tutorial
