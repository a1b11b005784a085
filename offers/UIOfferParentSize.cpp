/*
 * Counts the entries on each enable and derives the container's height from that number alone,
 * without looking at the child objects.
 */
#include "offers/UIOfferParentSize.h"

#include "core/Balancing.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace com::ondrel::Velmora::Offerwall {

void UIOfferParentSize::OnEnable() {
  const Balancing* balancing = Balancing::Instance;
  int count = 0;
  if (balancing) {
    if (const auto* area = balancing->GetPreOfferwallOfferArea(offerwallType))
      count += static_cast<int>(area->OfferwallTasks.size());
    if (balancing->RateAppTaskEnabled() && !Balancing::IsAppRated()) ++count;
    if (balancing->FacebookLikeTaskEnabled() && !Balancing::IsFacebookLiked()) ++count;
  }
  // Without Balancing the count stays 0 as well.
  if (count == 0) {
    GetGameObject().SetActive(false);
    return;
  }
  // Three entries give 3 * 200 + 171 = 771.
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->SetHeight(static_cast<float>(count) * kEntryHeight + kPadding);
}

}  // namespace com::ondrel::Velmora::Offerwall
