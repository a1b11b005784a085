/*
 * Builds the offers panel with its header and a fixed pool of hidden cards, then registers each
 * card with the manager on the panel. No card is created later from here, so the pool size caps
 * what can be shown.
 */
#include "app/GameOffersList.h"

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/UIAppOffer.h"
#include "offers/UIGameOffersManager.h"

namespace app {

namespace {
// The most offers the list shows at once.
constexpr int kCards = 6;
}  // namespace

void BuildGameOffersList(engine::GameObject& content) {
  using namespace com::ondrel::Velmora::UI;
  using engine::UiBuilder;
  auto& list = UiBuilder::Panel(content, "GameOffers", 1080, 900);
  auto& manager = list.AddComponent<UIGameOffersManager>();
  manager.headerText = &UiBuilder::AddText(list, "Header", "Install a game, earn coins");
  for (int i = 0; i < kCards; ++i) {
    // The card is its title's button; the teaser and the reward sit on it.
    auto& button = UiBuilder::AddButton(list, "AppOffer" + std::to_string(i));
    engine::GameObject& object = button.GetGameObject();
    auto& card = object.AddComponent<UIAppOffer>();
    card.button = &button;
    card.appTitleText = UiBuilder::LabelOf(object);
    card.appIconImage = &UiBuilder::AddImage(object, "AppIcon");
    card.appDescText = &UiBuilder::AddText(object, "Description");
    card.rewardValueText = &UiBuilder::AddText(object, "Reward");
    card.rewardTypeImage = &UiBuilder::AddImage(object, "RewardIcon");
    // Hidden only after its widgets are wired, so an unused slot shows nothing.
    object.SetActive(false);
    // The manager holds plain pointers in slot order, AppOffer0 to AppOffer5, so the card objects
    // must outlive its use of them.
    manager.uiGameAppOffers.push_back(&card);
  }
}

}  // namespace app
