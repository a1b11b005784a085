/*
 * Builds the widget tree of the main scene in code: UI services, a 1080 by 1920 canvas, the
 * screens, the navigation bar, the dialog layer, the reward banner and the busy spinner. The Build
 * functions create objects through UiBuilder and hand pointers to the components that run them
 * later; they keep no state themselves. A button stores a target screen and perhaps a tab, and a
 * UISetTabOfScreen hook on the target turns the tab into a call that switches panels.
 * BuildMainSceneUi fixes the order, because some steps look up objects that earlier steps made.
 */
#include <string>
#include <vector>

#include "app/EarnCoinsScreen.h"
#include "app/EconomyScreens.h"
#include "app/PayoutScreens.h"
#include "app/Scenes.h"
#include "app/UpgradesPanel.h"
#include "core/BoolVariable.h"
#include "core/UISetAppVersion.h"
#include "core/UISetLoadingStep.h"
#include "economy/SetCurrencyLabel.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Image.h"
#include "engine/InputBlocker.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "platform/Localization.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIButtonClickScaleTween.h"
#include "ui/UIController.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreenCallButton.h"
#include "ui/UIHomeScreen.h"
#include "ui/UINavButtonOffset.h"
#include "ui/UINavigationBar.h"
#include "ui/UIProfileTabs.h"
#include "ui/UIScreen.h"
#include "ui/UIScreenButtonAction.h"
#include "ui/UISetTabOfScreen.h"
#include "ui/UITabButton.h"
#include "ui/UIRewardNotification.h"
#include "ui/UIWaitingSpinner.h"
#include "ui/UiInappNotification.h"

namespace app {
namespace {

using namespace com::ondrel::Velmora;
using namespace com::ondrel::Velmora::UI;
using engine::UiBuilder;
using GS = UIController::GameScreen;
using Tab = UIController::GameScreenTab;

// Reference size in canvas units. The canvas, the screens, the dim layer and the spinner overlay
// all use it, so that each covers the same area.
constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

std::string Tr(const char* key) { return platform::Localization::GetTranslation(key); }

// Pairs the name with the main UI atlas, so a sprite requested through this helper has to be in
// that atlas.
engine::SpritePtr Sprite(const char* name) { return engine::MakeSprite(name, SpriteAtlasController::kMainUIAtlas); }

// One full screen: canvas, hit-tester, optional alpha group, the screen switch and a content
// object with the screen's title. Only the loading screen is shown before the first change.
struct Screen {
  // Not switched off by these builders. Components that must stay active while the screen is
  // hidden, such as the tab hooks and UIHomeScreen, go here.
  engine::GameObject* object = nullptr;
  // The part that is switched off while the screen is hidden; visible widgets go here and not on
  // object.
  engine::GameObject* content = nullptr;
};

// The pointers in the result refer to objects in the scene tree, so the struct itself can be
// dropped. The object's name comes from the screen type, for example ScreenSettings, and
// BuildPlayerScreens later finds it by the path Canvas/Screens/ScreenSettings/Content. Renaming a
// part of that path makes the lookup fail without an error.
Screen MakeScreen(engine::GameObject& parent, GS type, const std::string& title, bool fades) {
  Screen s;
  s.object = &UiBuilder::Panel(parent, "Screen" + UIController::GameScreenName(type), kWidth, kHeight);
  auto& canvas = s.object->AddComponent<engine::Canvas>();
  auto& raycaster = s.object->AddComponent<engine::GraphicRaycaster>();
  if (fades) s.object->AddComponent<engine::CanvasGroup>();
  s.content = &UiBuilder::Panel(*s.object, "Content", kWidth, kHeight);
  // The title as the player's language names the screen.
  const std::string titleKey = "Screen." + UIController::GameScreenName(type) + ".Title";
  // For Settings the key is Screen.Settings.Title. The title argument is used only when that key
  // has no translation, so a new screen is readable before its key exists.
  UiBuilder::AddText(*s.content, "Title",
                     platform::Localization::HasTranslation(titleKey) ? Tr(titleKey.c_str()) : title);
  auto& screen = s.object->AddComponent<UIScreen>();
  screen.gameScreenType = type;
  screen.content = s.content;
  // Content, canvas and raycaster have to agree. A raycaster left on for a hidden screen could
  // take taps meant for the visible one.
  const bool shown = type == GS::Loading;
  s.content->SetActive(shown);
  canvas.SetEnabled(shown);
  raycaster.SetEnabled(shown);
  return s;
}

// The destination is stored as data and not as a callback, so a button can name a screen that is
// built later: PlayQuiz on the home screen names QuizTime before BuildSimpleScreens has made it.
void AddScreenButton(engine::GameObject& parent, const std::string& name, const std::string& label, GS target,
                     Tab tab = Tab::None) {
  auto& b = UiBuilder::AddButton(parent, name, label);
  auto& action = b.GetGameObject().AddComponent<UIScreenButtonAction>();
  action.targetScreen = target;
  action.targetTab = tab;
  b.GetGameObject().AddComponent<UIButtonClickScaleTween>();
}

// Only the dialog's type is stored, because the dialog layer is built after the screens that hold
// these buttons.
void AddCallButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                   FeedbackScreenType type) {
  auto& b = UiBuilder::AddButton(parent, name, label);
  b.GetGameObject().AddComponent<UIFeedbackScreenCallButton>().feedbackScreenType = type;
}

void BuildLoading(engine::GameObject& screens) {
  // The fallback title is itself translated, unlike the plain English ones of the other screens.
  Screen s = MakeScreen(screens, GS::Loading, Tr("Generic.Loading"), false);
  auto& step = s.content->AddComponent<UISetLoadingStep>();
  step.text = &UiBuilder::AddText(*s.content, "LoadingStep");
  auto& version = s.content->AddComponent<UISetAppVersion>();
  version.text = &UiBuilder::AddText(*s.content, "AppVersion");
}

void BuildHome(engine::GameObject& screens) {
  Screen s = MakeScreen(screens, GS::HomeScreen, "Home", true);
  // On the outer object, so it is not switched off together with the content whose panels it
  // receives below.
  auto& home = s.object->AddComponent<UIHomeScreen>();
  // The four blocks of this screen are 140, 60, 220 and 1500 high, which adds up to 1920, exactly
  // kHeight. Making one taller means taking the same amount from another to keep that sum.
  auto& currency = UiBuilder::Panel(*s.content, "CurrencyPanel", kWidth, 140);
  home.panelCurrency = currency.GetComponent<engine::RectTransform>();
  home.currencyPanelCanvasGroup = &currency.AddComponent<engine::CanvasGroup>();
  auto& coins = UiBuilder::AddButton(currency, "Coins", "Coins");
  UiBuilder::AddImage(coins.GetGameObject(), "Icon", Sprite("Image_Coins_Icon"));
  UiBuilder::AddText(coins.GetGameObject(), "Amount").GetGameObject().AddComponent<SetCurrencyCoin>();
  coins.GetGameObject().AddComponent<UIScreenButtonAction>().targetScreen = GS::EarnCoins;
  auto& bank = UiBuilder::AddButton(currency, "Diamonds", "Bank");
  UiBuilder::AddImage(bank.GetGameObject(), "Icon", Sprite("Image_Diamond_Icon"));
  UiBuilder::AddText(bank.GetGameObject(), "Amount").GetGameObject().AddComponent<SetCurrencyDiamond>();
  bank.GetGameObject().AddComponent<UIScreenButtonAction>().targetScreen = GS::Bank;
  home.panelCoinBoostBar = UiBuilder::Panel(*s.content, "CoinBoostBar", kWidth, 60).GetComponent<engine::RectTransform>();
  auto& sale = UiBuilder::Panel(*s.content, "SaleBanner", kWidth, 220);
  BuildSaleBanner(sale);
  home.panelSale = sale.GetComponent<engine::RectTransform>();
  auto& scroll = UiBuilder::Panel(*s.content, "Scroll", kWidth, 1500);
  auto& scrollRect = scroll.AddComponent<engine::ScrollRect>();
  scrollRect.horizontal = false;
  // At these sizes a 2600 high list moves behind a 1500 high window, which leaves 1100 units to
  // scroll.
  auto& list = UiBuilder::Panel(scroll, "List", kWidth, 2600);
  scrollRect.content = list.GetComponent<engine::RectTransform>();
  home.verticalScrollRect = &scrollRect;
  AddScreenButton(list, "PlayQuiz", "Play a quiz", GS::QuizTime);
  AddCallButton(list, "HowItWorks", "How it works", FeedbackScreenType::TutorialWelcome);
  AddDailyRewardButton(list);
}

// The tabs are three panels of one screen. A tab button asks for GS::Bank plus a tab, and the hook
// at the end holds the callback for that tab, so a tap on the row and a link from elsewhere can
// take the same path. BankPanel is the only one left active, which makes it the initial tab.
void BuildBank(engine::GameObject& screens) {
  Screen s = MakeScreen(screens, GS::Bank, "Bank", true);
  auto& tabs = UiBuilder::Panel(*s.content, "Tabs", kWidth, 120);
  AddScreenButton(tabs, "BankTab", "Bank", GS::Bank, Tab::Bank_Bank);
  AddScreenButton(tabs, "VouchersTab", "Vouchers", GS::Bank, Tab::Bank_Vouchers);
  // Find uses the name given to the button just above and its result is dereferenced, so the names
  // must match and the ribbon must come after the button.
  AddSaleRibbon(*tabs.Find("VouchersTab"), true);
  AddScreenButton(tabs, "UpgradesTab", "Upgrades", GS::Bank, Tab::Bank_Upgrades);
  auto& bankPanel = UiBuilder::Panel(*s.content, "BankPanel");
  UiBuilder::AddText(bankPanel, "Text", "Your coins turn into diamonds in the converter.");
  AddCallButton(bankPanel, "AboutSlots", "About converter slots", FeedbackScreenType::TutorialAboutSlotUnlocking);
  auto& vouchers = UiBuilder::Panel(*s.content, "VouchersPanel");
  UiBuilder::AddText(vouchers, "Text", "Cash your diamonds out as vouchers.");
  // Switched off before the payout content is built: BuildPayoutScreenContent restores the state
  // it finds, so the list stays inactive until the vouchers tab opens.
  vouchers.SetActive(false);
  BuildPayoutScreenContent(vouchers);
  auto& upgrades = UiBuilder::Panel(*s.content, "UpgradesPanel");
  UiBuilder::AddText(upgrades, "Text", "Upgrade your robo to convert faster.");
  auto& upgradeList = upgrades.AddComponent<UIRoboUpgradeList>();
  // Levels are pushed in ascending order, so level n sits at index n - 1, for example Level3 at
  // index 2.
  for (int level = 1; level <= 3; ++level)
    upgradeList.levelTexts.push_back(&UiBuilder::AddText(upgrades, "Level" + std::to_string(level)));
  upgradeList.shopText = &UiBuilder::AddText(upgrades, "Shop");
  upgrades.SetActive(false);
  auto& hook = s.object->AddComponent<UISetTabOfScreen>();
  hook.gameScreenType = GS::Bank;
  // Makes one callback per tab. A callback compares all three panels with which, so exactly one
  // ends up active whatever was active before: show(&vouchers) sets false, true, false. The
  // pointer which is copied because the parameter is gone when the callback runs; the panels are
  // captured by reference, so the callbacks must not run after the screen is destroyed.
  auto show = [&bankPanel, &vouchers, &upgrades](engine::GameObject* which) {
    return [&bankPanel, &vouchers, &upgrades, which] {
      bankPanel.SetActive(which == &bankPanel);
      vouchers.SetActive(which == &vouchers);
      upgrades.SetActive(which == &upgrades);
    };
  };
  hook.openBank.push_back(show(&bankPanel));
  hook.openVouchers.push_back(show(&vouchers));
  hook.openUpgrades.push_back(show(&upgrades));
}

// UIProfileTabs receives both tab looks and both panels and does the switching; the hook at the
// end only forwards to it. Neither panel is switched off in this function, unlike in BuildBank.
void BuildProfile(engine::GameObject& screens) {
  Screen s = MakeScreen(screens, GS::Profile, "Profile", true);
  auto& tabsRow = UiBuilder::Panel(*s.content, "Tabs", kWidth, 120);
  auto& tabs = s.content->AddComponent<UIProfileTabs>();
  // Returns both pointers because they are needed in different places: the button for its tap
  // action, the look for tabs. The lambda captures locals by reference, so it may only be called
  // inside this function.
  auto makeTab = [&](const char* name, const char* label) {
    auto& b = UiBuilder::AddButton(tabsRow, name, label);
    auto& look = b.GetGameObject().AddComponent<UITabButton>();
    look.backgroundImage = b.GetComponent<engine::Image>();
    look.activeBar = &UiBuilder::Panel(b.GetGameObject(), "ActiveBar", 300, 6);
    return std::pair{&b, &look};
  };
  auto [profileButton, profileLook] = makeTab("ProfileTab", "Profile");
  auto [inviteButton, inviteLook] = makeTab("InviteTab", "Friends");
  tabs.profileTab = profileLook;
  tabs.inviteTab = inviteLook;
  tabs.profilePanel = &UiBuilder::Panel(*s.content, "ProfilePanel");
  UiBuilder::AddText(*tabs.profilePanel, "Text", "Your account and settings.");
  AddScreenButton(*tabs.profilePanel, "Settings", "Settings", GS::Settings);
  tabs.invitePanel = &UiBuilder::Panel(*s.content, "InvitePanel");
  UiBuilder::AddText(*tabs.invitePanel, "Text", "Invite your friends and earn coins.");
  BuildInvitePanelContent(*tabs.invitePanel);
  // Captured by value in the hooks below, so the callbacks hold the component's address and not a
  // local of this function.
  auto* tabsPtr = &tabs;
  // The tap does not call tabs directly. It asks for the profile screen with a tab, and the hook
  // answers, so the Back button of Settings, which asks for Profile_Profile, uses the same
  // callback.
  auto& profileTap = profileButton->GetGameObject().AddComponent<UIScreenButtonAction>();
  profileTap.targetScreen = GS::Profile;
  profileTap.targetTab = Tab::Profile_Profile;
  auto& inviteTap = inviteButton->GetGameObject().AddComponent<UIScreenButtonAction>();
  inviteTap.targetScreen = GS::Profile;
  inviteTap.targetTab = Tab::Profile_Friends;
  auto& hook = s.object->AddComponent<UISetTabOfScreen>();
  hook.gameScreenType = GS::Profile;
  hook.openProfile.push_back([tabsPtr] { tabsPtr->ActionOnProfileTab(); });
  hook.openFriendsInvite.push_back([tabsPtr] { tabsPtr->ActionOnInviteTab(); });
}

// The braces give each screen its own s. Quiz, Legal, ChooseQuizThemes and IntroBoostBar get no
// button to another screen here, so the way out of them has to come from the code that fills or
// drives them.
void BuildSimpleScreens(engine::GameObject& screens) {
  {
    Screen s = MakeScreen(screens, GS::EarnCoins, "Earn coins", true);
    BuildEarnCoinsScreenContent(*s.content);
  }
  {
    Screen s = MakeScreen(screens, GS::QuizTime, "Quiz time", true);
    UiBuilder::AddText(*s.content, "Text", "Pick a category and start a quiz.");
    auto& energy = UiBuilder::AddText(*s.content, "Energy", "Energy");
    // The amount is a separate text under the caption, so writing the number does not replace the
    // word Energy.
    UiBuilder::AddText(energy.GetGameObject(), "Amount").GetGameObject().AddComponent<SetCurrencyEnergy>();
    AddScreenButton(*s.content, "AllCategories", "All categories", GS::QuizThemes);
    AddCallButton(*s.content, "AboutEnergy", "About energy", FeedbackScreenType::TutorialAboutEnergy);
    AddScreenButton(*s.content, "EnergyScreen", "Get energy", GS::Energy);
  }
  {
    Screen s = MakeScreen(screens, GS::QuizThemes, "Categories", true);
    UiBuilder::AddText(*s.content, "Text", "Every quiz category.");
    AddScreenButton(*s.content, "Back", "Back to quiz time", GS::QuizTime);
  }
  // The temporary Screen ends with this statement, but its content pointer refers to an object in
  // the scene tree and stays valid.
  BuildEnergyScreenContent(*MakeScreen(screens, GS::Energy, "Energy", true).content);
  // Only the title is made here. BuildPlayerScreens looks for a Versus child in this content
  // before it adds the opponent.
  MakeScreen(screens, GS::Quiz, "Quiz", false);
  {
    Screen s = MakeScreen(screens, GS::Settings, "Settings", true);
    AddScreenButton(*s.content, "PrivacyPolicy", "Privacy policy", GS::PrivacyPolicy);
    AddScreenButton(*s.content, "Terms", "Terms and conditions", GS::GeneralTermsAndConditions);
      // Names the tab explicitly, so Back asks for the tab that holds the Settings button and not
      // for whichever was open last.
      AddScreenButton(*s.content, "Back", "Back", GS::Profile, Tab::Profile_Profile);
  }
  {
    Screen s = MakeScreen(screens, GS::PrivacyPolicy, "Privacy policy", false);
    UiBuilder::AddText(*s.content, "Text", "", true);
    AddScreenButton(*s.content, "Back", "Back", GS::Settings);
  }
  {
    Screen s = MakeScreen(screens, GS::GeneralTermsAndConditions, "Terms and conditions", false);
    UiBuilder::AddText(*s.content, "Text", "", true);
    AddScreenButton(*s.content, "Back", "Back", GS::Settings);
  }
  {
    Screen s = MakeScreen(screens, GS::Legal, "Before you start", false);
    UiBuilder::AddText(*s.content, "Text", "", true);
  }
  {
    MakeScreen(screens, GS::ChooseQuizThemes, "Choose your categories", false);
  }
  {
    MakeScreen(screens, GS::IntroBoostBar, "Your coin boost", false);
  }
}

// The component and the canvas sit on the outer object and all visible parts under content, so the
// bar can be hidden through content without switching off the component.
void BuildNavigationBar(engine::GameObject& canvas) {
  auto& object = UiBuilder::Panel(canvas, "NavigationBar", kWidth, 180);
  // The orders set here are 5 for the bar, 15 for the reward banner and 20 for the spinner; a new
  // layer needs a number that fits its place among them.
  object.AddComponent<engine::Canvas>().sortingOrder = 5;
  object.AddComponent<engine::GraphicRaycaster>();
  auto& content = UiBuilder::Panel(object, "Content", kWidth, 180);
  content.SetActive(false);  // the loading screen shows no bar
  auto& bar = object.AddComponent<UINavigationBar>();
  bar.content = &content;
  // Makes a holder with the tap button and the icon side by side, and returns the icon so that the
  // bar can change it without touching the button. The holders are 200 wide and 200 apart, from
  // -400 to 400, so they meet edge to edge and span 1000 of the 1080 units.
  auto button = [&content](const char* name, const char* label, GS target, const char* sprite, float x) {
    auto& holder = UiBuilder::Panel(content, name, 200, 180);
    holder.GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
    auto& b = UiBuilder::AddButton(holder, "Button", label);
    b.GetGameObject().AddComponent<UIScreenButtonAction>().targetScreen = target;
    return &UiBuilder::AddImage(holder, "Icon", Sprite(sprite));
  };
  bar.homeScreenButtonImage = button("Home", "Home", GS::HomeScreen, "Image_Menu_Home_Icon", -400);
  // With this entry hidden, the offset of -100 set at the end takes the quiz button from 0 to
  // -100, halfway between Home at -400 and Bank at 200.
  bar.earnCoinsButtonImage = button("EarnCoins", "Earn", GS::EarnCoins, "Image_Menu_EarnCoins_Icon", -200);
  bar.quizButtonImage = button("Quiz", "Quiz", GS::QuizTime, "Image_Menu_Quiz_inactive_Icon", 0);
  bar.bankButtonImage = button("Bank", "Bank", GS::Bank, "Image_Menu_Bank_Icon", 200);
  // Bank is the name of the holder, while the button inside is called Button, so the ribbon hangs
  // on the holder. The holder must already exist.
  AddSaleRibbon(*content.Find("Bank"), false);
  bar.profileButtonImage = button("Profile", "Profile", GS::Profile, "Image_Menu_Profile_Icon", 400);
  bar.quizActiveSprite = Sprite("Image_Menu_Quiz_active_Icon");
  bar.quizInactiveSprite = Sprite("Image_Menu_Quiz_inactive_Icon");
  bar.activeColor = {1, 1, 1, 1};
  bar.offColor = {0.55f, 0.55f, 0.6f, 1};
  // Besides None, the filter names exactly the seven screens that are built with fades false. A
  // new screen has to be considered in both places.
  bar.gameScreenFilter = {GS::None,   GS::Loading,          GS::Quiz,          GS::PrivacyPolicy, GS::GeneralTermsAndConditions,
                          GS::Legal,  GS::ChooseQuizThemes, GS::IntroBoostBar};
  // Without payments the earn-coins entry is hidden and the quiz button closes the gap.
  content.Find("Quiz")->AddComponent<UINavButtonOffset>().offest = {-100, 0};
}

// The canvas and the component stay active and only overlay is switched. The dots start at alpha 0
// and are listed in creation order, Dot0 to Dot4.
void BuildSpinner(engine::GameObject& canvas) {
  auto& object = UiBuilder::Panel(canvas, "WaitingSpinner", kWidth, kHeight);
  object.AddComponent<engine::Canvas>().sortingOrder = 20;
  auto& overlay = UiBuilder::Panel(object, "Overlay", kWidth, kHeight);
  // While busy, nothing below the spinner takes a tap.
  overlay.AddComponent<engine::InputBlocker>();
  UiBuilder::AddText(overlay, "Busy", "Please wait…");
  std::vector<engine::Image*> dots;
  for (int i = 0; i < 5; ++i) {
    auto& dot = UiBuilder::AddImage(overlay, "Dot" + std::to_string(i));
    dot.color = {1, 1, 1, 0};
    dots.push_back(&dot);
  }
  // Off from the start, otherwise the input blocker would hold back taps before anything is busy.
  overlay.SetActive(false);
  auto& spinner = object.AddComponent<UIWaitingSpinner>();
  spinner.background = &overlay;
  spinner.dots = dots;
}

// The reward banner above everything but the spinner: a dim layer and the banner, both hidden
// until a notification shows. A tap on the banner opens its reward's screen; "Close" hides it.
void BuildRewardBanner(engine::GameObject& canvas) {
  auto& object = UiBuilder::Panel(canvas, "RewardNotification", kWidth, kHeight);
  object.AddComponent<engine::Canvas>().sortingOrder = 15;
  // Made before the banner, so it is the earlier sibling and lies behind it. No size is passed to
  // AddImage, so the rectangle is set by hand to cover the whole canvas; the colour starts fully
  // transparent.
  auto& dim = UiBuilder::AddImage(object, "Dim");
  dim.GetGameObject().GetComponent<engine::RectTransform>()->SetSize(kWidth, kHeight);
  dim.color = {0, 0, 0, 0};
  dim.GetGameObject().SetActive(false);
  auto& banner = UiBuilder::Panel(object, "Banner", kWidth - 40, 220);
  auto& content = banner.AddComponent<Notification::UIRewardNotification>();
  auto& open = UiBuilder::AddButton(banner, "Open", "Reward");
  content.sourceImage = &UiBuilder::AddImage(banner, "SourceIcon");
  content.titleText = &UiBuilder::AddText(banner, "Title");
  content.descText = &UiBuilder::AddText(banner, "Desc");
  content.rewardTypeImage = &UiBuilder::AddImage(banner, "RewardIcon");
  content.rewardText = &UiBuilder::AddText(banner, "RewardValue");
  auto& close = UiBuilder::AddButton(banner, "Close", "Close");
  // On the outer object, because the banner and the dim layer are themselves inactive between
  // notifications.
  auto& animator = object.AddComponent<Notification::UiInappNotification>();
  animator.darkBackground = &dim;
  animator.uiRewardNotification = &content;
  content.openButton = &open;
  animator.closeButton = &close;
  // Takes the height from the animator, so the start position and the animation share one number;
  // the animator must therefore be added first.
  banner.GetComponent<engine::RectTransform>()->SetLocalPosition({0, animator.inPositionY, 0});
  banner.SetActive(false);
}

}  // namespace

// The screens, the navigation bar, the dialog layer and the busy spinner, with the screen
// services (navigation, dialog registry, sprite lookup), built before the game's controllers.
void BuildMainSceneUi(engine::Scene& scene) {
  // Comes first, so that sprite lookup and navigation exist before any widget is built.
  engine::GameObject& services = scene.CreateGameObject("UIServices");
  services.AddComponent<SpriteAtlasController>();
  services.AddComponent<UIController>();
  // The controller gets the address of the variable shared under this name and not its present
  // value, so it can see later changes.
  services.AddComponent<UIFeedbackController>().isBoostModeActive =
      &::ScriptableObjects::Variables::BoolVariable::GetShared("BoostMode");

  // The names Canvas and Screens are part of the paths that BuildPlayerScreens searches, so that
  // function has to run after this one.
  engine::GameObject& canvas = scene.CreateGameObject("Canvas");
  canvas.AddComponent<engine::RectTransform>().SetSize(kWidth, kHeight);
  engine::GameObject& screens = UiBuilder::Panel(canvas, "Screens", kWidth, kHeight);
  BuildLoading(screens);
  BuildHome(screens);
  BuildBank(screens);
  BuildProfile(screens);
  BuildSimpleScreens(screens);
  BuildNavigationBar(canvas);
  UIDialogLayer::Build(canvas);
  // Searches the canvas for the payout manager, made in BuildBank, and for the e-mail dialog's
  // view. If either were not there yet, it would return without wiring anything and without an
  // error.
  WirePayoutEmailDialog(canvas);
  BuildRewardBanner(canvas);
  BuildSpinner(canvas);
}

}  // namespace app
