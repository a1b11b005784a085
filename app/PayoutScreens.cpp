/*
 * Builds the payout list and the sale widgets and connects them to the components that run them.
 * BuildPayoutScreenContent fills the vouchers panel with a diamond card and a fixed set of groups
 * and entries, all registered with one UIPayoutManager. WirePayoutEmailDialog comes later, when
 * both the list and the dialogs are in the canvas, and joins that manager to the dialog's e-mail
 * check. Panels are switched off while their components receive pointers, so that nothing starts
 * half wired.
 */
#include "app/PayoutScreens.h"

#include <string>

#include "economy/UIDiamondCard.h"
#include "economy/UIHidePayoutObject.h"
#include "economy/UIMissedOffer.h"
#include "economy/UIPayoutEntry.h"
#include "economy/UIPayoutGroup.h"
#include "economy/UIPayoutManager.h"
#include "economy/UISaleBanner.h"
#include "economy/UISaleOverlay.h"
#include "economy/UISetPayoutEmail.h"
#include "economy/UIValidEmailAnsToggleUnlocksButton.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiBuilder.h"
#include "platform/Localization.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackScreenLayoutDescEmailToggle.h"

namespace app {
namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::UI;
using engine::UiBuilder;

// A fixed stock of widgets: 4 groups of 4 entries make 16, and nothing here adds more afterwards.
constexpr int kGroups = 4;
constexpr int kEntriesPerGroup = 4;

std::string Tr(const char* key) { return platform::Localization::GetTranslation(key); }

engine::SpritePtr Sprite(const char* name) {
  return engine::MakeSprite(name, ::SpriteAtlasController::kMainUIAtlas);
}

// One option: a button whose label is its title, description, prices and marks.
UIPayoutEntry& BuildEntry(engine::GameObject& list, int index) {
  // The numbers restart in each group, so Entry0 exists four times in the tree and a search by
  // name has to begin at the right group's list.
  auto& button = UiBuilder::AddButton(list, "Entry" + std::to_string(index));
  engine::GameObject& o = button.GetGameObject();
  auto& entry = o.AddComponent<UIPayoutEntry>();
  entry.button = &button;
  entry.payoutLogoImage = &UiBuilder::AddImage(o, "Logo");
  entry.itemTitleText = &UiBuilder::AddText(o, "Title");
  entry.pricesGo = &UiBuilder::Panel(o, "Prices", 300, 60);
  entry.priceNormalText = &UiBuilder::AddText(*entry.pricesGo, "Normal");
  // The crossing is an object of its own beside the normal price, so it can be shown or hidden
  // without changing the price text.
  entry.priceCrossedGo = &UiBuilder::Panel(*entry.pricesGo, "Crossed", 300, 4);
  UiBuilder::AddText(*entry.priceCrossedGo, "Strike", Tr("Terminal.Payout.Crossed"));
  entry.priceSaleText = &UiBuilder::AddText(*entry.pricesGo, "Sale");
  UiBuilder::AddImage(*entry.pricesGo, "Icon", Sprite("Image_Diamond_Icon"));
  // After the price, so the line reads "500 Diamonds"; a pending payout's description instead.
  entry.itemDescText = &UiBuilder::AddText(o, "Desc");
  entry.saleGo = &UiBuilder::Panel(o, "SaleBanner", 300, 60);
  UiBuilder::AddImage(*entry.saleGo, "Tag", Sprite("Image_SaleTag"));
  entry.saleBannerPriceText = &UiBuilder::AddText(*entry.saleGo, "Price");
  // The sale tag, the hot deal text and the missed offer all start hidden while the prices stay
  // on, so an entry looks like a plain offer until its marks are switched on.
  entry.saleGo->SetActive(false);
  entry.hotDealText = &UiBuilder::AddText(o, "HotDeal", Tr("Payout.HotDeal"));
  entry.hotDealText->GetGameObject().SetActive(false);
  entry.missedOffer = &UiBuilder::Panel(o, "MissedOffer", 600, 60);
  UiBuilder::AddText(*entry.missedOffer, "Label", Tr("Payout.MissedOffer"));
  auto& hint = entry.missedOffer->AddComponent<UIMissedOffer>();
  hint.text = &UiBuilder::AddText(*entry.missedOffer, "Hint");
  entry.missedOffer->SetActive(false);
  return entry;
}

}  // namespace

void BuildPayoutScreenContent(engine::GameObject& vouchersPanel) {
  // Built switched off so every widget is wired before the list first builds itself.
  const bool wasActive = vouchersPanel.ActiveSelf();
  vouchersPanel.SetActive(false);
  auto& content = UiBuilder::Panel(vouchersPanel, "Payouts", 1080, 1600);
  content.AddComponent<UIHidePayoutObject>();
  auto& manager = content.AddComponent<UIPayoutManager>();
  manager.diamondCard = &UIDiamondCard::Build(UiBuilder::Panel(content, "DiamondCard", 600, 400));
  auto& email = UiBuilder::AddText(content, "PayoutEmail");
  email.GetGameObject().AddComponent<UISetPayoutEmail>();
  for (int g = 0; g < kGroups; ++g) {
    auto& groupObject = UiBuilder::Panel(content, "Group" + std::to_string(g), 1080, 360);
    auto& group = groupObject.AddComponent<UIPayoutGroup>();
    group.titleText = &UiBuilder::AddText(groupObject, "Brand");
    auto& list = UiBuilder::Panel(groupObject, "Entries", 1080, 300);
    // Pointers are stored in creation order, so index 2 of the vector is Entry2 of this group.
    for (int e = 0; e < kEntriesPerGroup; ++e) group.uiPayoutEntries.push_back(&BuildEntry(list, e));
    manager.uiPayoutGroups.push_back(&group);
  }
  // Restores the state found at the start instead of simply switching on: BuildBank passes the
  // panel inactive, and it has to stay so.
  vouchersPanel.SetActive(wasActive);
}

void BuildSaleBanner(engine::GameObject& panel) {
  // Off while the image and texts are assigned. The last line switches on unconditionally, so a
  // panel passed in inactive comes back active.
  panel.SetActive(false);
  panel.AddComponent<engine::Button>();
  auto& banner = panel.AddComponent<UISaleBanner>();
  banner.bannerBackgroundImage = &panel.AddComponent<engine::Image>();
  banner.bannerTitleText = &UiBuilder::AddText(panel, "Title");
  banner.bannerDescText = &UiBuilder::AddText(panel, "Desc");
  panel.SetActive(true);
}

void AddSaleRibbon(engine::GameObject& parent, bool payoutTab) {
  auto& object = UiBuilder::Panel(parent, "SaleRibbon", 200, 60);
  object.SetActive(false);
  auto& overlay = object.AddComponent<UISaleOverlay>();
  overlay.bannerGo = &UiBuilder::Panel(object, "Ribbon", 200, 40);
  overlay.bannerImage = &UiBuilder::AddImage(*overlay.bannerGo, "Image");
  overlay.bannerText = &UiBuilder::AddText(*overlay.bannerGo, "Label");
  overlay.timerText = &UiBuilder::AddText(object, "Timer");
  overlay.isTabBanner = payoutTab;
  // Set for the tab ribbon only; the ribbon of the bank button keeps the field's default.
  if (payoutTab) overlay.exclusiveForSale = Sale::Type::Payouts;
  object.SetActive(true);
}

void WirePayoutEmailDialog(engine::GameObject& canvas) {
  // The bank content is inactive while the scene is built, so both lookups pass true to reach
  // components on inactive objects.
  auto* manager = canvas.GetComponentInChildren<UIPayoutManager>(true);
  auto* view = canvas.GetComponentInChildren<UIFeedbackScreenLayoutDescEmailToggle>(true);
  // Returns before anything is added, so a missing piece never leaves the dialog partly wired.
  if (!manager || !view || !view->contentPanel) return;
  engine::GameObject& panel = *view->contentPanel;
  auto& check = panel.AddComponent<UIValidEmailAnsToggleUnlocksButton>();
  check.inputField = view->inputField;
  check.toggle = view->toggle;
  // Without a CallToAction child the button field keeps its default, while the input field and the
  // toggle are still connected.
  if (engine::GameObject* cta = panel.Find("CallToAction")) check.button = cta->GetComponent<engine::Button>();
  check.writePayoutEmail = true;
  // The manager keeps a pointer to a component on the dialog's panel, so that panel has to exist
  // for as long as the manager uses it.
  manager->eMailInput = &check;
}

}  // namespace app
