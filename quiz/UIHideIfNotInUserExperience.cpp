/*
 * Switches its own object off on enabling when the player's current level is not in the list,
 * asking the shared level data if none is assigned.
 */
#include "quiz/UIHideIfNotInUserExperience.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace com::ondrel::Velmora::Tutorial {

void UIHideIfNotInUserExperience::OnEnable() {
  UserExperienceData& level = userExperience ? *userExperience : UserExperienceData::GetShared();
  const auto current = level.CurrentUserExperience();
  // An empty list matches no level, so the element is then hidden at every one.
  if (std::find(showInUserExperience.begin(), showInUserExperience.end(), current) == showInUserExperience.end())
    GetGameObject().SetActive(false);
}

}  // namespace com::ondrel::Velmora::Tutorial
