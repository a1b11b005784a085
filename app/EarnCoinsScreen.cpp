/*
 * Builds the widgets through which a player earns coins, and the profile's sharing panel. One
 * table, kEntries, feeds both offer areas: AddArea makes a panel and AddEntry adds a button to it
 * for each table row, tagged with the entry and the area. An offer therefore exists twice, once in
 * each area, and the area stored on each copy tells them apart. The one-off tasks bypass the table
 * and go into the vertical area after its entries.
 */
#include "app/EarnCoinsScreen.h"

#include "app/GameOffersList.h"

#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/UIFacebookLikeTask.h"
#include "offers/UIInviteFriends.h"
#include "offers/UIOfferCallButton.h"
#include "offers/UIOfferParentSize.h"
#include "offers/UIOffersManager.h"
#include "offers/UIRateAppTask.h"
#include "offers/UISetRewardAmount.h"
#include "offers/UIShareReward.h"
#include "platform/Localization.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIController.h"
#include "ui/UIScreenButtonAction.h"

namespace app {

namespace {

using namespace com::ondrel::Velmora;
using engine::UiBuilder;
using Offerwall::OfferwallEntry;
using Area = Offerwall::UIOfferCallButton::OfferwallCategoryType;

std::string Tr(const char* key) {
  return platform::Localization::GetTranslation(key);
}

engine::SpritePtr Sprite(const char* name) {
  return engine::MakeSprite(name, ::SpriteAtlasController::kMainUIAtlas);
}

// The description alone decides the kind of entry: null means a partner wall, anything else an
// app. A row with a description needs an icon too, since AddEntry then passes the icon on without
// a null check.
struct EntryLook {
  OfferwallEntry entry;
  const char* name;
  const char* title;
  const char* description;  // app entries only
  const char* icon;         // app entries only
};

// Every entry the screen carries; the tuning values pick which of them an area shows, in which
// order.
constexpr EntryLook kEntries[] = {
    {OfferwallEntry::Fyber, "Fyber", "Partner offers", nullptr, nullptr},
    {OfferwallEntry::TapResearch, "TapResearch", "Surveys", nullptr, nullptr},
    {OfferwallEntry::Tapjoy, "Tapjoy", "Tapjoy offers", nullptr, nullptr},
    {OfferwallEntry::IronSource, "IronSource", "ironSource offers", nullptr, nullptr},
    {OfferwallEntry::AyeTStudios, "AyeTStudios", "ayeT-Studios offers", nullptr, nullptr},
    {OfferwallEntry::Pollfish, "Pollfish", "Quick survey", nullptr, nullptr},
    {OfferwallEntry::Tavrin, "Tavrin", "Tavrin", "Our word game: play it and earn coins here.",
     "Image_TavrinLogo_Icon"},
    {OfferwallEntry::Sprellow, "Sprellow", "Sprellow", "Chat with Sprellow and earn coins here.",
     "Image_Sprellow"},
};

void AddEntry(engine::GameObject& container, const EntryLook& look, Area area) {
  auto& button = UiBuilder::AddButton(container, std::string("Entry") + look.name, look.title);
  engine::GameObject& object = button.GetGameObject();
  auto& entry = object.AddComponent<Offerwall::UIOfferCallButton>();
  // Close names, different things: the first field says which offer this is, the second in which
  // area this copy stands.
  entry.preOfferwallType = look.entry;
  entry.offerwallType = area;
  entry.button = &button;
  entry.appTitleText = UiBuilder::LabelOf(object);
  // Tavrin has a description, so its component gets icon, text, reward and reward picture. Fyber
  // has none, so those four fields are left alone and a separate component fills the reward.
  if (look.description) {
    entry.appIconImage = &UiBuilder::AddImage(object, "AppIcon", Sprite(look.icon));
    entry.appDescText = &UiBuilder::AddText(object, "Description", look.description);
    entry.rewardText = &UiBuilder::AddText(object, "Reward");
    entry.rewardImage = &UiBuilder::AddImage(object, "RewardIcon");
  } else {
    // A wall's label shows the reward text of the tuning values (">+1000").
    auto& reward = UiBuilder::AddText(object, "Reward");
    reward.GetGameObject().AddComponent<Offerwall::UISetRewardAmount>().offerwallEntry = look.entry;
  }
}

engine::GameObject& AddArea(engine::GameObject& content, const char* name, Area area) {
  auto& container = UiBuilder::Panel(content, name, 1080, 600);
  container.AddComponent<Offerwall::UIOfferParentSize>().offerwallType = area;
  for (const EntryLook& look : kEntries) AddEntry(container, look, area);
  // Attached after the loop, so all eight entries are already in the panel; content points at the
  // same panel the manager sits on.
  container.AddComponent<Offerwall::UIOffersManager>().content = &container;
  return container;
}

}  // namespace

void BuildEarnCoinsScreenContent(engine::GameObject& content) {
  UiBuilder::AddText(content, "Text", Tr("Label.EarnCoins"));
  AddArea(content, "BestOffersHorizontal", Area::BestOfferHorizontal);
  engine::GameObject& vertical = AddArea(content, "BestOffersVertical", Area::BestOfferVertical);
  BuildGameOffersList(content);

  // The one-off tasks sit with the vertical area's entries, after them.
  auto& rate = UiBuilder::AddButton(vertical, "RateAppTask", "Rate the app");
  // The tasks have their own widgets in place of UIOfferCallButton, so they carry no entry or
  // area, although they share the panel with buttons that do.
  auto& rateWidget = rate.GetGameObject().AddComponent<UI::UIRateAppTask>();
  rateWidget.button = &rate;
  rateWidget.rewardText = &UiBuilder::AddText(rate.GetGameObject(), "Reward");
  UiBuilder::AddImage(rate.GetGameObject(), "RewardIcon", Sprite("Image_Coins_Icon"));
  auto& like = UiBuilder::AddButton(vertical, "FacebookLikeTask", "Like our page");
  auto& likeWidget = like.GetGameObject().AddComponent<UI::UIFacebookLikeTask>();
  likeWidget.button = &like;
  likeWidget.rewardText = &UiBuilder::AddText(like.GetGameObject(), "Reward");
  UiBuilder::AddImage(like.GetGameObject(), "RewardIcon", Sprite("Image_Coins_Icon"));

  auto& invite = UiBuilder::AddButton(content, "InviteFriends", Tr("Button.InviteFriends"));
  // Shares nothing itself: it leads to the friends tab of the profile. The tab belongs to that
  // screen, so the two targets have to change together.
  auto& action = invite.GetGameObject().AddComponent<UI::UIScreenButtonAction>();
  action.targetScreen = UI::UIController::GameScreen::Profile;
  action.targetTab = UI::UIController::GameScreenTab::Profile_Friends;
}

void BuildInvitePanelContent(engine::GameObject& panel) {
  auto& invite = panel.AddComponent<UI::UIInviteFriends>();
  invite.progressDescText = &UiBuilder::AddText(panel, "Progress");
  auto& hint = UiBuilder::Panel(panel, "RewardHint", 1080, 80);
  UiBuilder::AddText(hint, "Text", "Coins for every friend who joins:");
  // The right side of an assignment is evaluated first since C++17, so the Amount text is made
  // before UIShareReward is attached.
  hint.AddComponent<UI::UIShareReward>().rewardAmountText = &UiBuilder::AddText(hint, "Amount");
  UiBuilder::AddImage(hint, "Icon", Sprite("Image_Coins_Icon"));
  // The list gets the whole line, so its text, amount and picture can be switched as one.
  invite.rewardHints.push_back(&hint);
  invite.whatsAppShareButton = &UiBuilder::AddButton(panel, "ShareWhatsApp", "Share on WhatsApp");
  invite.facebookMessangerShareButton =
      &UiBuilder::AddButton(panel, "ShareMessenger", "Share on Messenger");
  invite.instagramShareButton =
      &UiBuilder::AddButton(panel, "ShareInstagram", "Share on Instagram");
  invite.nativeShareButton = &UiBuilder::AddButton(panel, "ShareNative", "Share");
  invite.copyToClipboardShareButton = &UiBuilder::AddButton(panel, "CopyLink", "Copy link");
}

}  // namespace app
