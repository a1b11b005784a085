// The banner of the influencer campaign running for the player's language: the campaign's
// picture and message. It hides itself while no campaign runs.
#pragma once

#include <optional>

#include "offers/InfluencerData.h"
#include "ui/UIActionBanner.h"

namespace com::ondrel::Velmora::Scripts {

class UIActionBannerInfluencer : public UI::UIActionBanner {
 public:
  // The campaign shown; none while none runs.
  std::optional<InfluencerData> influencerData;

  void Init() override;

 protected:
  void OnDisable() override;

 private:
  // Held while the banner waits for the app clock before deciding whether a campaign runs.
  engine::Subscription clockWait_;
};

}  // namespace com::ondrel::Velmora::Scripts
