// One group of the payout screen: a run of payout options of one brand under the brand's name,
// one entry widget per option.
#pragma once

#include <vector>

#include "economy/RegionPayout.h"
#include "engine/Component.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora::Tutorial {
class UserExperienceData;
}

namespace com::ondrel::Velmora::UI {

class UIPayoutEntry;

class UIPayoutGroup : public engine::Component {
 public:
  engine::Text* titleText = nullptr;
  // The shared user-experience value when none is wired.
  Tutorial::UserExperienceData* currentUserExperience = nullptr;
  std::vector<UIPayoutEntry*> uiPayoutEntries;

  // Titles the group with the first option's brand; a player past the first-time level does
  // not see the run's first missed offer. Entries beyond the options are switched off, options
  // beyond the entries are not shown.
  void Init(std::vector<Payout::PayoutData> payoutDatas);
};

}  // namespace com::ondrel::Velmora::UI
