// The game-offers list: one card per offer of the merged app-offer list, as many as it has
// cards. A tap opens the offer dialog; its call-to-action starts the offer and opens its link.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Sprite.h"
#include "offers/AppOfTheDayData.h"
#include "ui/FeedbackScreenData.h"

namespace engine {
class Text;
}

namespace com::ondrel::Velmora::UI {

class UIAppOffer;

class UIGameOffersManager : public engine::Component {
 public:
  // The list's cards; their number is the most offers the list shows.
  std::vector<UIAppOffer*> uiGameAppOffers;
  // The header above the cards; the first text below the list when not set.
  engine::Text* headerText = nullptr;

  // The offer of the card tapped last.
  Offerwall::AppOfTheDayDataPtr selectedGameAppOfferData;

  // The player confirmed the offer dialog; raised before the offer's link opens.
  static engine::Event<const Offerwall::AppOfTheDayDataPtr&> OnAppOfferStarted;

  // Shows the header while there are offers and card i with offer i; hides the other cards.
  void InitAppOffers();
  void HandleOnUIAppOfferClicked(const Offerwall::AppOfTheDayDataPtr& appOfferData,
                                 const engine::SpritePtr& appIcon);
  void HandleOnFeedbackScreenCallToAction(const FeedbackScreenDataPtr& screenData);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscriptions subscriptions_;
};

}  // namespace com::ondrel::Velmora::UI
