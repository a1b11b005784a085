/*
 * Picks one of two heights on enabling, depending on whether the player's current level is listed,
 * and asks the shared level data if none is assigned.
 */
#include "quiz/UIIncreaseSizeInUserExperience.h"

#include <algorithm>

#include "engine/RectTransform.h"

namespace com::ondrel::Velmora::Tutorial {

void UIIncreaseSizeInUserExperience::OnEnable() {
  if (!rectTransform) return;
  UserExperienceData& level = userExperience ? *userExperience : UserExperienceData::GetShared();
  const auto current = level.CurrentUserExperience();
  const bool listed =
      std::find(showInUserExperience.begin(), showInUserExperience.end(), current) != showInUserExperience.end();
  // SetSize takes both dimensions, so the current width is passed back unchanged. With an empty
  // list the height is always heightNotInUserExperience.
  rectTransform->SetSize(rectTransform->Width(),
                         static_cast<float>(listed ? heightInUserExperience : heightNotInUserExperience));
}

}  // namespace com::ondrel::Velmora::Tutorial
