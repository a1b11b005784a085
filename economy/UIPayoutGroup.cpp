/*
 * Spreads a list of options over a fixed set of entry widgets by index. The list arrives by value,
 * so dropping the missed offer leaves the caller's options untouched. The title is set before that
 * removal, so a group whose sole option is removed still carries its brand name.
 */
#include "economy/UIPayoutGroup.h"

#include <algorithm>

#include "economy/UIPayoutEntry.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "quiz/UserExperienceData.h"

namespace com::ondrel::Velmora::UI {

void UIPayoutGroup::Init(std::vector<Payout::PayoutData> payoutDatas) {
  if (titleText && !payoutDatas.empty()) titleText->text = Payout::PayoutTypeName(payoutDatas.front().Type);
  using Tutorial::UserExperienceData;
  UserExperienceData& experience = currentUserExperience ? *currentUserExperience : UserExperienceData::GetShared();
  if (experience.CurrentUserExperience() != UserExperienceData::UserExperience::FirstTimeUser) {
    auto missed = std::find_if(payoutDatas.begin(), payoutDatas.end(),
                               [](const Payout::PayoutData& option) { return option.IsMissed; });
    if (missed != payoutDatas.end()) payoutDatas.erase(missed);
  }
  for (size_t i = 0; i < uiPayoutEntries.size(); ++i) {
    UIPayoutEntry* entry = uiPayoutEntries[i];
    if (!entry) continue;
    // With three entries and two options, indexes 0 and 1 are drawn and entry 2 is switched off.
    if (i < payoutDatas.size()) {
      entry->GetGameObject().SetActive(true);
      entry->Init(payoutDatas[i]);
    } else {
      entry->GetGameObject().SetActive(false);
    }
  }
}

}  // namespace com::ondrel::Velmora::UI
