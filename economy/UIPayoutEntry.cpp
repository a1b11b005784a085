/*
 * Draws one payout option from the controller's present view of it and announces taps through a
 * static event. Init does the drawing: it settles whether the option is pending, being checked,
 * affordable or on sale, switches the parts on or off, then writes the texts for one of three
 * cases. While enabled, the entry listens for pending-state changes and runs Init again for its
 * own option.
 */
#include "economy/UIPayoutEntry.h"

#include <string>
#include <string_view>

#include "core/Helpers.h"
#include "economy/PayoutController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Text.h"
#include "ui/SpriteAtlasController.h"

namespace com::ondrel::Velmora::UI {

engine::Event<const Payout::PayoutData&> UIPayoutEntry::OnPayoutEntrySelected;

namespace {

// The variable exists to run the registration during static initialization. It hands the engine a
// callback that drops the handlers of the static event, which otherwise outlive the widgets.
[[maybe_unused]] const bool registered =
    engine::Statics::Register([] { UIPayoutEntry::OnPayoutEntrySelected.Clear(); });

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  // The search resumes behind the inserted text, so a value that contains the placeholder itself
  // is not replaced again. The placeholder must not be empty, or the loop would never end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void UIPayoutEntry::Awake() { FindButton(); }

void UIPayoutEntry::FindButton() {
  if (!button) button = GetComponent<engine::Button>();
  // The children are searched only when neither a wired button nor one on this object exists.
  if (!button) button = GetComponentInChildren<engine::Button>(true);
}

void UIPayoutEntry::OnEnable() {
  subscriptions_ += Scripts::PayoutController::OnPendingPayoutStateChanged.Subscribe(
      [this](const Payout::PayoutData& changed) { HandleOnPendingPayoutStateChanged(changed); });
  if (button) subscriptions_ += button->onClick.Subscribe([this] { ActionPayoutEntrySelected(); });
}

void UIPayoutEntry::OnDisable() { subscriptions_.Clear(); }

void UIPayoutEntry::HandleOnPendingPayoutStateChanged(const Payout::PayoutData& changed) {
  // The event reaches each enabled entry, so the comparison keeps an entry from taking over
  // another option's data.
  if (changed == payoutData) Init(changed);
}

void UIPayoutEntry::Init(const Payout::PayoutData& payoutDataToSet) {
  payoutData = payoutDataToSet;
  // A list built while the screen wakes may draw the entry before the entry itself woke.
  FindButton();
  Scripts::PayoutController* controller = Scripts::PayoutController::Instance;
  // Without a controller the option is stored, so a tap still announces it, but the look stays as
  // it was.
  if (!controller) return;
  bool affordable = controller->HasEnoughDiamondsForPayout(payoutData);
  const Scripts::PendingPayout* pending = controller->GetPendingPayout(payoutData);
  // A pending record takes precedence, so at most one of pending and checking holds below.
  const bool checking = !pending && controller->IsPayoutBeingChecked(payoutData);

  // Each drawing starts tappable; only an affordable missed offer is locked.
  if (button) button->interactable = true;
  if (payoutData.IsMissed) {
    if (affordable && button) button->interactable = false;
    // A missed offer counts as unaffordable for the logo too. One the player really cannot afford
    // stays tappable.
    affordable = false;
  }

  const bool onSale = !pending && !checking && payoutData.IsInSale();
  SetActive(saleGo, onSale);
  if (priceSaleText) priceSaleText->GetGameObject().SetActive(onSale);
  SetActive(priceCrossedGo, onSale);
  SetActive(pricesGo, !pending && !checking);
  if (onSale) {
    const std::string salePrice = std::to_string(payoutData.GetDiamondPrice(true));
    SetText(priceSaleText, salePrice);
    SetText(saleBannerPriceText, salePrice);
  }
  // The hot-deal mark follows the current sale.
  if (hotDealText) hotDealText->GetGameObject().SetActive(onSale && payoutData.IsHotDealInSale);
  SetActive(missedOffer, payoutData.IsMissed);

  const engine::GameObject* parent = GetGameObject().Parent();
  const bool firstChild = parent && GetGameObject().SiblingIndex() == 0;
  // The first entry under its parent gets the available logo even when the player cannot afford
  // it; an object without a parent does not count as first.
  const bool available = !pending && !checking && (affordable || firstChild);
  if (payoutLogoImage)
    payoutLogoImage->sprite = ::SpriteAtlasController::GetPayoutTypeLogoSprite(payoutData.Type, available);

  if (checking) {
    SetText(itemTitleText, Scripts::Helpers::GetLocalizedString("Payout.State.Checking.Title"));
    SetText(itemDescText, Scripts::Helpers::GetLocalizedString("Payout.State.Checking.Desc"));
    return;
  }
  if (pending) {
    const bool ready = pending->GetState() == Scripts::PendingPayout::State::ReadyToDismiss;
    SetText(itemTitleText, Scripts::Helpers::GetLocalizedString(ready ? "Payout.State.ReadyToDismiss.Title"
                                                                      : "Payout.State.Processing.Title"));
    SetText(itemDescText, Scripts::Helpers::GetLocalizedString(ready ? "Payout.State.ReadyToDismiss.Desc"
                                                                     : "Payout.State.Processing.Desc"));
    return;
  }
  std::string title = Scripts::Helpers::GetLocalizedString("Payout.Value");
  ReplaceAll(title, "[value]", std::to_string(payoutData.Value));
  ReplaceAll(title, "[currencySign]", payoutData.CurrencySymbol);
  SetText(itemTitleText, title);
  SetText(priceNormalText, std::to_string(payoutData.GetDiamondPrice(false)));
  SetText(itemDescText, Scripts::Helpers::GetLocalizedString("Currency.Diamonds"));
}

void UIPayoutEntry::ActionPayoutEntrySelected() {
  engine::Log::Debug("Selected payout " + Payout::PayoutTypeName(payoutData.Type) + " " +
                     std::to_string(payoutData.Value) + payoutData.CurrencySymbol);
  OnPayoutEntrySelected.Raise(payoutData);
}

}  // namespace com::ondrel::Velmora::UI
