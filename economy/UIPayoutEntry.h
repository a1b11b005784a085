// One payout option on the payout screen: its brand logo, value, price in diamonds (with the
// sale price while a payout sale runs), its pending state and the missed-offer hint. A tap
// announces the option; the entry redraws when the option's pending state changes.
#pragma once

#include "economy/RegionPayout.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace com::ondrel::Velmora::UI {

class UIPayoutEntry : public engine::Component {
 public:
  engine::Image* payoutLogoImage = nullptr;
  engine::Text* itemTitleText = nullptr;
  engine::Text* itemDescText = nullptr;
  engine::GameObject* saleGo = nullptr;
  engine::GameObject* pricesGo = nullptr;
  engine::Text* priceNormalText = nullptr;
  engine::Text* priceSaleText = nullptr;
  engine::GameObject* priceCrossedGo = nullptr;
  engine::Text* saleBannerPriceText = nullptr;
  engine::Text* hotDealText = nullptr;
  engine::GameObject* missedOffer = nullptr;
  Payout::PayoutData payoutData;
  // Its own button, else the first button among its children (found when it wakes).
  engine::Button* button = nullptr;

  // The option tapped.
  static engine::Event<const Payout::PayoutData&> OnPayoutEntrySelected;

  // Draws the option as it stands now: affordable, pending, on sale, missed.
  void Init(const Payout::PayoutData& payoutDataToSet);
  void ActionPayoutEntrySelected();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleOnPendingPayoutStateChanged(const Payout::PayoutData& changed);
  void FindButton();

  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
