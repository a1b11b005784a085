/*
 * Draws the app-offer cards and carries one offer from a card tap, through the AppOffer dialog, to
 * its link. The subscriptions last from enable to disable, and each update of the controller's
 * list redraws all cards. A tap puts its offer in selectedGameAppOfferData and opens the dialog;
 * the call-to-action handler then takes the offer from that member, not from the screen data it
 * receives.
 */
#include "offers/UIGameOffersManager.h"

#include <memory>

#include "economy/Reward.h"
#include "engine/GameObject.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "offers/AppOfferController.h"
#include "offers/OfferFeedValues.h"
#include "offers/UIAppOffer.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace com::ondrel::Velmora::UI {

engine::Event<const Offerwall::AppOfTheDayDataPtr&> UIGameOffersManager::OnAppOfferStarted;

namespace {
// The constant exists only so that the registration runs during static initialisation; its value
// is not read.
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UIGameOffersManager::OnAppOfferStarted.Clear(); });
}  // namespace

void UIGameOffersManager::OnEnable() {
  subscriptions_ += Scripts::AppOfferController::OnAppOffersUpdated.Subscribe([this] { InitAppOffers(); });
  subscriptions_ += UIAppOffer::OnUIAppOfferClicked.Subscribe(
      [this](const Offerwall::AppOfTheDayDataPtr& offer, const engine::SpritePtr& icon) {
        HandleOnUIAppOfferClicked(offer, icon);
      });
  subscriptions_ += UIFeedbackScreen::OnFeedbackScreenCallToAction.Subscribe(
      [this](const FeedbackScreenDataPtr& data) { HandleOnFeedbackScreenCallToAction(data); });
  // An update raised while the list was disabled did not reach it, so each enable draws the
  // current list once.
  InitAppOffers();
}

void UIGameOffersManager::OnDisable() {
  subscriptions_.Clear();
}

void UIGameOffersManager::InitAppOffers() {
  // Stands in for the offers while there is no controller, which hides the header and all cards.
  static const std::vector<Offerwall::AppOfTheDayDataPtr> none;
  const auto* controller = Scripts::AppOfferController::Instance;
  const auto& offers = controller ? controller->AppOffers : none;
  engine::Text* header = headerText ? headerText : GetComponentInChildren<engine::Text>(true);
  if (header) header->GetGameObject().SetActive(!offers.empty());
  for (size_t i = 0; i < uiGameAppOffers.size(); ++i) {
    UIAppOffer* card = uiGameAppOffers[i];
    if (!card) continue;
    // With 3 offers and 5 cards, cards 0 to 2 are shown and 3 and 4 hidden; with 7 offers, the
    // last two get no card.
    const bool shown = i < offers.size();
    card->GetGameObject().SetActive(shown);
    if (shown) card->Init(offers[i]);
  }
}

void UIGameOffersManager::HandleOnUIAppOfferClicked(const Offerwall::AppOfTheDayDataPtr& appOfferData,
                                                    const engine::SpritePtr& appIcon) {
  // Stored before the null check, so a tap without an offer also drops the earlier selection and a
  // later call to action finds nothing to start.
  selectedGameAppOfferData = appOfferData;
  if (!appOfferData) return;
  auto* feedback = UIFeedbackController::Instance;
  FeedbackScreenDataPtr data = feedback ? feedback->GetFeedbackScreenData(FeedbackScreenType::AppOffer) : nullptr;
  if (!data) return;
  // The earn-coins entries open the same screen type with their own entry value; this one lets the
  // handler below recognise its own dialog.
  data->OfferwallEntry = Offerwall::OfferwallEntry::FyberGamesOffer;
  data->TitleKey = "Popup.AppOffer.Title";
  data->SetAppOfferAppIconSprite(appIcon);
  data->ImageText = "";
  data->FirstDescriptionKey = appOfferData->Title;
  data->SecondDescriptionKey = appOfferData->Description;
  data->CallToActionButtonTextReward =
      std::make_shared<Reward>(static_cast<RewardType>(appOfferData->RewardType), appOfferData->RewardValue);
  feedback->OpenFeedbackScreen(data);
}

void UIGameOffersManager::HandleOnFeedbackScreenCallToAction(const FeedbackScreenDataPtr& screenData) {
  if (!screenData || screenData->Type != FeedbackScreenType::AppOffer ||
      screenData->OfferwallEntry != Offerwall::OfferwallEntry::FyberGamesOffer || !selectedGameAppOfferData)
    return;
  // The raise may rebuild the list; the selected offer is held for the link. A link that
  // would not open starts nothing.
  const Offerwall::AppOfTheDayDataPtr offer = selectedGameAppOfferData;
  if (!Offerwall::OfferFeedValues::IsWebLink(offer->URL)) {
    Offerwall::OfferFeedValues::OpenWebLink(offer->URL, "UIGameOffersManager");
    return;
  }
  OnAppOfferStarted.Raise(offer);
  Offerwall::OfferFeedValues::OpenWebLink(offer->URL, "UIGameOffersManager");
}

}  // namespace com::ondrel::Velmora::UI
