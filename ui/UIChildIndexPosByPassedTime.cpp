/*
 * Compares the server time with the install time plus a number of days and sets the sibling index
 * to match. This happens once, in Start, so an element that is already running does not move when
 * the period ends.
 */
#include "ui/UIChildIndexPosByPassedTime.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/Balancing.h"
#include "core/PlayerStats.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"

namespace com::ondrel::Velmora::UI {

int UIChildIndexPosByPassedTime::GetBottomIndex() const {
  engine::GameObject* parent = GetGameObject().Parent();
  if (!parent || parent->ChildCount() == 0) return 0;
  const int n = static_cast<int>(parent->ChildCount());
  std::string last = parent->Child(parent->ChildCount() - 1)->Name();
  std::transform(last.begin(), last.end(), last.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // With 5 children the bottom is index 4, or 3 when the last child is a spacer. The name was
  // lowered first, so "Spacer" matches too.
  return last.find("spacer") != std::string::npos ? n - 2 : n - 1;
}

void UIChildIndexPosByPassedTime::Start() {
  const platform::DateTime installed =
      PlayerStats::Instance ? PlayerStats::Instance->AppInstallationDateTimeUtc() : TimeController::NullDateTime;
  const int days = Balancing::Instance ? Balancing::Instance->SwitchHomeScreenBannerPosAfterNDays : 7;
  // The limit itself belongs to the second period: with 7 days, an install on the 1st at noon
  // switches on the 8th at noon.
  const bool firstPeriod = TimeController::CurrentServerUTCTime() < installed.AddDays(days);
  int index = 0;
  if (firstPeriod) {
    index = overrideFirstPeriodIndexWithBottomPosition ? GetBottomIndex() : desiredChildIndexFirstPeriod;
  } else {
    index = overrideSecondPeriodIndexWithBottomPosition ? GetBottomIndex() : desiredChildIndexSecondPeriod;
  }
  GetGameObject().SetSiblingIndex(index);
}

}  // namespace com::ondrel::Velmora::UI
