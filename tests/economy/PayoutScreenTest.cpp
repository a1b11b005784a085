// The payout screen against a loopback backend: the catalogue in brand groups, each entry's
// prices, sale, pending and missed looks, the taps that open the e-mail or the not-enough
// dialog, the request with the typed address, and the small payout widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TimeController.h"
#include "economy/CurrencyCoin.h"
#include "economy/UIDiamondCard.h"
#include "economy/UIHidePayoutObject.h"
#include "economy/UIMissedOffer.h"
#include "economy/UIPayoutEntry.h"
#include "economy/UIPayoutGroup.h"
#include "economy/UIPayoutManager.h"
#include "economy/UISetPayoutEmail.h"
#include "economy/UIValidEmailAnsToggleUnlocksButton.h"
#include "economy/UIValidEmailUnlocksButton.h"
#include "economy/UpgradeController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/UiBuilder.h"
#include "platform/TimeZone.h"
#include "quiz/UserExperienceData.h"
#include "tests/economy/EconomyBackendTestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
namespace UI = com::ondrel::Velmora::UI;  // not the OpenSSL type of that name
using engine::UiBuilder;
using Payout::PayoutData;
using Payout::PayoutType;
using Tutorial::UserExperienceData;
using UI::FeedbackScreenType;
using UI::UIPayoutEntry;
using UI::UIPayoutGroup;

constexpr const char* kPayoutPath = "/api/payouts/requests";

// With the default rate of 100 the price is the value times 100, so a 5€ option costs 500
// diamonds. The currency symbol shows up in the titles, as in "10€ voucher".
PayoutData Option(PayoutType type, int value, float rate = 100, float saleRate = 0, bool missed = false) {
  PayoutData option;
  option.Type = type;
  option.Value = value;
  option.DiamondsToCash = rate;
  option.DiamondsToCashSale = saleRate;
  option.IsMissed = missed;
  option.CurrencySymbol = "€";
  return option;
}

// A null pointer counts as not active, so a false result alone does not prove that the widget was
// wired.
bool Active(const engine::GameObject* o) { return o && o->ActiveSelf(); }
bool Active(const engine::Text* t) { return t && t->GetGameObject().ActiveSelf(); }

class PayoutScreenTest : public economy_test::EconomyBackendTestApp {
 protected:
  // Each test starts on a Tuesday, inside the window of AddPayoutSale, and as a first-time user,
  // for whom no missed offer is removed. The user experience is shared data and one test changes
  // it, so it is set afresh here.
  void SetUp() override {
    EconomyBackendTestApp::SetUp();
    root_->AddComponent<::SpriteAtlasController>();
    ASSERT_TRUE(platform::TimeZone::SetForcedZone("Etc/UTC"));
    TimeController::ServerTimeIsAvailable = true;
    TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 3, 12, 0, 0);  // Tuesday
    UserExperienceData::GetShared().SetCurrentUserExperience(UserExperienceData::UserExperience::FirstTimeUser);
  }

  // Replaces the whole catalogue with one row. An open screen does not pick it up by itself in
  // these tests; call this before MakeScreen or follow it with Redraw.
  void SetCatalogue(std::vector<PayoutData> options) {
    Payout::RegionPayout row;
    row.LanguageCode = "en-US";
    row.RegionCode = "US";
    row.PayoutDatas = std::move(options);
    balancing_->Payouts = {row};
  }
  void AddPayoutSale() {
    Sale sale;
    sale.SaleType = Sale::Type::Payouts;
    sale.SaleWeekType = SaleWeekType::EveryWeek;
    sale.StartDay = platform::DayOfWeek::Monday;
    sale.EndDay = platform::DayOfWeek::Wednesday;
    balancing_->Sales.push_back(sale);
  }

  // Builds one entry with the parts that the tests read. Nothing is assigned to the entry's button
  // here although the tests tap it: the entry takes the one on its own object, so the Button
  // component has to be there.
  UIPayoutEntry& MakeEntry(engine::GameObject& list) {
    auto& object = UiBuilder::Panel(list, "Entry" + std::to_string(list.ChildCount()));
    object.AddComponent<engine::Button>();
    auto& e = object.AddComponent<UIPayoutEntry>();
    e.payoutLogoImage = &UiBuilder::AddImage(object, "Logo");
    e.itemTitleText = &UiBuilder::AddText(object, "Title");
    e.itemDescText = &UiBuilder::AddText(object, "Desc");
    e.saleGo = &UiBuilder::Panel(object, "Sale");
    // The banner price sits under the sale panel and the other prices under the prices panel, so
    // hiding a panel hides its texts with it.
    e.saleBannerPriceText = &UiBuilder::AddText(*e.saleGo, "SalePrice");
    e.pricesGo = &UiBuilder::Panel(object, "Prices");
    e.priceNormalText = &UiBuilder::AddText(*e.pricesGo, "Normal");
    e.priceCrossedGo = &UiBuilder::Panel(*e.pricesGo, "Crossed");
    e.priceSaleText = &UiBuilder::AddText(*e.pricesGo, "SalePrice");
    e.hotDealText = &UiBuilder::AddText(object, "HotDeal");
    e.missedOffer = &UiBuilder::Panel(object, "Missed");
    return e;
  }
  // A screen of `groups` group widgets with `entries` entry widgets each; enabled last, so the
  // list is built from what the test set before.
  void MakeScreen(int groups, int entries) {
    auto& object = root_->CreateChild("PayoutScreen");
    // Kept inactive while it is wired, because enabling builds the list and would otherwise find
    // no groups, entries or card.
    object.SetActive(false);
    manager_ = &object.AddComponent<UI::UIPayoutManager>();
    manager_->diamondCard = &UI::UIDiamondCard::Build(UiBuilder::Panel(object, "DiamondCard"));
    for (int g = 0; g < groups; ++g) {
      auto& groupObject = UiBuilder::Panel(object, "Group" + std::to_string(g));
      auto& group = groupObject.AddComponent<UIPayoutGroup>();
      group.titleText = &UiBuilder::AddText(groupObject, "Title");
      auto& list = UiBuilder::Panel(groupObject, "Entries");
      for (int e = 0; e < entries; ++e) group.uiPayoutEntries.push_back(&MakeEntry(list));
      manager_->uiPayoutGroups.push_back(&group);
    }
    object.SetActive(true);
  }
  // Neither this nor Entry checks its index, so both must stay below the counts passed to
  // MakeScreen, which has to run first.
  UIPayoutGroup& Group(size_t g) { return *manager_->uiPayoutGroups[g]; }
  UIPayoutEntry& Entry(size_t g, size_t e) { return *Group(g).uiPayoutEntries[e]; }
  // Gives one line per visible group, its title and the values of its visible entries, such as
  // "Amazon: 5 10". A group that is shown but has no visible entry gives just "PayPal:", which
  // keeps it apart from a hidden group.
  std::vector<std::string> ShownGroups() {
    std::vector<std::string> shown;
    for (UIPayoutGroup* group : manager_->uiPayoutGroups) {
      if (!group->GetGameObject().ActiveSelf()) continue;
      std::string line = group->titleText->text + ":";
      for (UIPayoutEntry* entry : group->uiPayoutEntries)
        if (entry->GetGameObject().ActiveSelf()) line += " " + std::to_string(entry->payoutData.Value);
      shown.push_back(line);
    }
    return shown;
  }
  static std::string Logo(PayoutType type, bool available) {
    return ::SpriteAtlasController::GetPayoutTypeLogoSpriteName(type, available);
  }
  // The screen builds its list when it is enabled, so turning it off and on draws it again from
  // the current catalogue, clock, balance and user experience.
  void Redraw() {
    manager_->GetGameObject().SetActive(false);
    manager_->GetGameObject().SetActive(true);
  }

  // Null until MakeScreen has run, so Group, Entry, ShownGroups and Redraw can't be used before
  // that.
  UI::UIPayoutManager* manager_ = nullptr;
};

TEST_F(PayoutScreenTest, RunsOfOneBrandFillTheGroupsInOrder) {
  // The last Amazon option comes after PayPal and so starts a new group instead of joining the
  // first one. That makes three runs for four group widgets, and the fourth widget stays hidden.
  SetCatalogue({Option(PayoutType::Amazon, 5), Option(PayoutType::Amazon, 10), Option(PayoutType::PayPal, 10),
                Option(PayoutType::Amazon, 20)});
  MakeScreen(4, 3);
  EXPECT_EQ(ShownGroups(), (std::vector<std::string>{"Amazon: 5 10", "PayPal: 10", "Amazon: 20"}));
}

TEST_F(PayoutScreenTest, SurplusRunsAndOptionsAreNotShown) {
  // The value 15 is the third option of a run with only two entry widgets, and it does not spill
  // over into the next group. The last Amazon run finds no group widget left.
  SetCatalogue({Option(PayoutType::Amazon, 5), Option(PayoutType::Amazon, 10), Option(PayoutType::Amazon, 15),
                Option(PayoutType::PayPal, 10), Option(PayoutType::Amazon, 20)});
  MakeScreen(2, 2);
  EXPECT_EQ(ShownGroups(), (std::vector<std::string>{"Amazon: 5 10", "PayPal: 10"}));
}

TEST_F(PayoutScreenTest, WithoutACatalogueEveryGroupIsHidden) {
  // No catalogue row exists at this point. The second half tests the other empty case, a row that
  // has no options.
  MakeScreen(2, 2);
  EXPECT_TRUE(ShownGroups().empty());
  SetCatalogue({});
  Redraw();
  EXPECT_TRUE(ShownGroups().empty());
}

TEST_F(PayoutScreenTest, OnlyAFirstTimeUserSeesEveryMissedOffer) {
  SetCatalogue({Option(PayoutType::Amazon, 5, 100, 0, true), Option(PayoutType::Amazon, 10, 100, 0, true),
                Option(PayoutType::Amazon, 15), Option(PayoutType::PayPal, 10, 100, 0, true)});
  MakeScreen(2, 3);
  EXPECT_EQ(ShownGroups(), (std::vector<std::string>{"Amazon: 5 10 15", "PayPal: 10"}));
  EXPECT_TRUE(Active(Entry(0, 0).missedOffer));
  EXPECT_FALSE(Active(Entry(0, 2).missedOffer));
  // For any later user experience tested here, a group loses only its first missed offer: Amazon 5
  // goes, while Amazon 10 stays although it is missed too.
  UserExperienceData::GetShared().SetCurrentUserExperience(UserExperienceData::UserExperience::Default);
  Redraw();
  // Each group loses its first missed offer; the PayPal group is left empty but shown.
  EXPECT_EQ(ShownGroups(), (std::vector<std::string>{"Amazon: 10 15", "PayPal:"}));
}

TEST_F(PayoutScreenTest, EntriesShowWhatTheDiamondsCover) {
  // 1000 diamonds cover the prices 500 and exactly 1000 but not 1500, so the second entry tests
  // the boundary and the third lies beyond it.
  Diamonds().Add(1000);
  SetCatalogue({Option(PayoutType::Amazon, 5), Option(PayoutType::Amazon, 10), Option(PayoutType::Amazon, 15),
                Option(PayoutType::PayPal, 15)});
  MakeScreen(2, 3);
  EXPECT_EQ(Entry(0, 0).payoutLogoImage->SpriteName(), Logo(PayoutType::Amazon, true));
  EXPECT_EQ(Entry(0, 1).payoutLogoImage->SpriteName(), Logo(PayoutType::Amazon, true));
  EXPECT_EQ(Entry(0, 2).payoutLogoImage->SpriteName(), Logo(PayoutType::Amazon, false));
  // The first entry of its list shows the brand even when it is out of reach.
  EXPECT_EQ(Entry(1, 0).payoutLogoImage->SpriteName(), Logo(PayoutType::PayPal, true));
  EXPECT_EQ(Entry(0, 1).itemTitleText->text, "10€ voucher");
  EXPECT_EQ(Entry(0, 1).priceNormalText->text, "1000");
  EXPECT_EQ(Entry(0, 1).itemDescText->text, "Diamonds");
  EXPECT_TRUE(Active(Entry(0, 1).pricesGo));
  EXPECT_FALSE(Active(Entry(0, 1).saleGo));
  EXPECT_FALSE(Active(Entry(0, 1).priceCrossedGo));
}

TEST_F(PayoutScreenTest, APayoutSaleShowsTheSalePriceAndTheHotDealFollowsIt) {
  Diamonds().Add(1000);
  // 5 * 80 = 400 is the sale price and 5 * 100 = 500 the normal one that is shown crossed out.
  PayoutData hot = Option(PayoutType::Amazon, 5, 100, 80);
  hot.IsHotDealInSale = true;
  SetCatalogue({hot, Option(PayoutType::Amazon, 10, 100, 0), Option(PayoutType::Amazon, 15, 100, 60)});
  AddPayoutSale();
  // Added before the screen is built, so the first drawing already finds it pending. This option
  // has a sale rate on purpose, to show that the pending look wins over the sale look.
  payout_->AddPendingPayout(balancing_->Payouts[0].PayoutDatas[2]);
  MakeScreen(1, 3);
  UIPayoutEntry& sale = Entry(0, 0);
  EXPECT_TRUE(Active(sale.saleGo));
  EXPECT_TRUE(Active(sale.priceCrossedGo));
  EXPECT_TRUE(Active(sale.priceSaleText));
  EXPECT_EQ(sale.priceSaleText->text, "400");
  EXPECT_EQ(sale.saleBannerPriceText->text, "400");
  EXPECT_EQ(sale.priceNormalText->text, "500");
  EXPECT_TRUE(Active(sale.hotDealText));
  // Without a sale rate it keeps its normal price.
  EXPECT_FALSE(Active(Entry(0, 1).saleGo));
  EXPECT_FALSE(Active(Entry(0, 1).hotDealText));
  // A pending payout shows neither prices nor sale.
  EXPECT_FALSE(Active(Entry(0, 2).pricesGo));
  EXPECT_FALSE(Active(Entry(0, 2).saleGo));
  EXPECT_EQ(Entry(0, 2).itemTitleText->text, "Payout in progress");

  // A Thursday, one day after the last day of the sale. The hot deal mark has to go as well,
  // because it is shown only while its option is in the sale.
  TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 5, 12, 0, 0);  // the sale is over
  Redraw();
  EXPECT_FALSE(Active(sale.saleGo));
  EXPECT_FALSE(Active(sale.priceCrossedGo));
  EXPECT_FALSE(Active(sale.hotDealText));
}

TEST_F(PayoutScreenTest, AnAffordableMissedOfferIsLockedUntilItIsOutOfReach) {
  // The Amazon offer costs 500 and is covered, so it is locked. The PayPal offer costs 1500 and is
  // not.
  Diamonds().Add(1000);
  SetCatalogue({Option(PayoutType::Amazon, 5, 100, 0, true), Option(PayoutType::PayPal, 15, 100, 0, true)});
  MakeScreen(2, 1);
  EXPECT_FALSE(Entry(0, 0).button->interactable);
  EXPECT_TRUE(Entry(1, 0).button->interactable) << "out of reach it stays tappable";
  // Drawn again once the diamonds no longer cover it, it is tappable again.
  Diamonds().Remove(600);
  Redraw();
  EXPECT_TRUE(Entry(0, 0).button->interactable);
  ASSERT_TRUE(Entry(0, 0).button->Tap());
  EXPECT_EQ(DialogTypes(), std::vector<FeedbackScreenType>{FeedbackScreenType::NotEnoughDiamondsPayout});
}

TEST_F(PayoutScreenTest, TheCardIsTheHighestUpgradesWithTheDiamondsItFollows) {
  // The upgrade and the first diamonds are set before the screen is built, because the card level
  // is expected to be right from the first drawing.
  Scripts::UpgradeController::SetHasRoboUpgradeLevel2(true);
  Diamonds().Add(40);
  MakeScreen(1, 1);
  UI::UIDiamondCard& card = *manager_->diamondCard;
  EXPECT_EQ(card.CardLevel(), 2);
  EXPECT_EQ(card.CurrentCardState(), UI::UIDiamondCard::State::DiamondStats);
  EXPECT_FALSE(card.IsActiveDiamondCard());
  EXPECT_EQ(card.Slot(), nullptr);
  EXPECT_EQ(card.totalDiamondCountText->text, "40 Diamonds");
  // No redraw follows: the card has to follow the balance by itself while the screen stays open.
  Diamonds().Add(2);
  EXPECT_EQ(card.totalDiamondCountText->text, "42 Diamonds");
}

TEST_F(PayoutScreenTest, TappingAnOptionOutOfReachTellsTheMissingDiamonds) {
  // The price is 500, so the dialog has to name 500 - 300 = 200. No option is chosen by such a
  // tap, so no payout can be requested from it.
  Diamonds().Add(300);
  SetCatalogue({Option(PayoutType::Amazon, 5)});
  MakeScreen(1, 1);
  ASSERT_TRUE(Entry(0, 0).button->Tap());
  ASSERT_EQ(DialogTypes(), std::vector<FeedbackScreenType>{FeedbackScreenType::NotEnoughDiamondsPayout});
  EXPECT_EQ(dialogs_[0]->TitleKey.Key, "You need 200 more diamonds");
  EXPECT_FALSE(payout_->CurrentPayout.has_value());
}

// The whole cash-out: tap, e-mail dialog, typed address, request, pending entry, dismissal.
TEST_F(PayoutScreenTest, AnAffordableOptionIsRequestedWithTheTypedAddressAndShowsPending) {
  Diamonds().Add(1200);
  SetCatalogue({Option(PayoutType::Amazon, 5), Option(PayoutType::Amazon, 10)});
  // The e-mail dialog's field, toggle and call-to-action, wired as the scene does.
  auto& dialog = root_->CreateChild("EmailDialog");
  // Inactive while its parts are wired, and until the screen asks for the e-mail dialog.
  dialog.SetActive(false);
  auto& check = dialog.AddComponent<UI::UIValidEmailAnsToggleUnlocksButton>();
  check.button = &UiBuilder::AddButton(dialog, "Send");
  check.inputField = &UiBuilder::AddInputField(dialog, "Email");
  check.toggle = &UiBuilder::AddToggle(dialog, "Consent");
  MakeScreen(1, 2);
  // Can be set only now, since MakeScreen creates the manager. The manager reads the address from
  // this widget at the call to action, not when the screen is built.
  manager_->eMailInput = &check;
  // Plays the part of the dialog view: when the screen opens the e-mail dialog, the widget is
  // enabled and starts with an empty address and the toggle off.
  subscriptions_ += UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
      [&dialog](const UI::FeedbackScreenDataPtr& data) {
        if (data->Type == FeedbackScreenType::PayoutEnterEmail) dialog.SetActive(true);
      });
  // The dialog closes before the call to action is raised, and the request still carries the typed
  // address. The widget must therefore keep its address when it is disabled; it starts over only
  // when it is enabled again.
  subscriptions_ += check.button->onClick.Subscribe([this, &dialog] {
    dialog.SetActive(false);
    UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(
        feedback_->GetFeedbackScreenData(FeedbackScreenType::PayoutEnterEmail));
  });
  peer_.Answer("POST", kPayoutPath, 200, R"({"status": 1, "data": {"success": 1}})");

  ASSERT_TRUE(Entry(0, 0).button->Tap());
  ASSERT_EQ(DialogTypes(), std::vector<FeedbackScreenType>{FeedbackScreenType::PayoutEnterEmail});
  EXPECT_EQ(dialogs_[0]->ImageSpriteString, Logo(PayoutType::Amazon, true));
  ASSERT_TRUE(payout_->CurrentPayout.has_value());
  // The tap stores the chosen option before any address is typed, and the call to action later
  // sends that option.
  EXPECT_EQ(*payout_->CurrentPayout, Option(PayoutType::Amazon, 5));
  EXPECT_FALSE(check.button->interactable);
  check.inputField->Enter("not-an-address");
  // The toggle goes on while the address is still invalid, so the valid address typed next is the
  // only thing missing and unlocks the button at once.
  check.toggle->Tap();
  EXPECT_FALSE(check.button->interactable) << "an invalid address keeps the button locked";
  check.inputField->Enter("player@example.com");
  EXPECT_TRUE(check.button->interactable);
  ASSERT_TRUE(check.button->Tap());
  // Checked before Settle, while the request is still under way.
  EXPECT_TRUE(SpinnerOn());
  Settle();

  ASSERT_EQ(RequestsTo(kPayoutPath), 1u);
  // rfind with position 0 can match only at the start, so this tests the beginning of the body and
  // leaves the rest open. The @ sign is form-encoded as %40.
  EXPECT_EQ(peer_.LastRequest().body.rfind("email=player%40example.com&type=Amazon&value=5&", 0), 0u)
      << peer_.LastRequest().body;
  EXPECT_FALSE(SpinnerOn());
  // 1200 less the price of 500.
  EXPECT_EQ(Diamonds().Amount(), 700);
  EXPECT_EQ(Entry(0, 0).itemTitleText->text, "Payout in progress");
  EXPECT_FALSE(Active(Entry(0, 0).pricesGo));
  // A first entry normally shows its brand in the available look even when it is out of reach, but
  // a pending payout takes the unavailable one.
  EXPECT_EQ(Entry(0, 0).payoutLogoImage->SpriteName(), Logo(PayoutType::Amazon, false));
  EXPECT_EQ(Entry(0, 1).itemTitleText->text, "10€ voucher") << "the other entry is left as it was";

  // A Locked payout ignores taps; once the lock time has passed a tap dismisses it.
  dialogs_.clear();
  Entry(0, 0).button->Tap();
  EXPECT_TRUE(dialogs_.empty());
  ASSERT_EQ(payout_->PendingPayouts().size(), 1u);
  // From noon on 3 March to noon on 8 March is 5 days, and 5 * 1440 = 7200 minutes.
  TimeController::CurrentUTCTimeLegacy = platform::DateTime(2026, 3, 8, 12, 0, 0);  // 7200 minutes on
  Redraw();
  EXPECT_EQ(Entry(0, 0).itemTitleText->text, "Voucher sent!");
  // This tap only removes the pending payout and draws the entry afresh, without a Redraw by the
  // test. It does not start a new payout, although 700 diamonds would cover the 500.
  Entry(0, 0).button->Tap();
  EXPECT_TRUE(payout_->PendingPayouts().empty());
  EXPECT_EQ(Entry(0, 0).itemTitleText->text, "5€ voucher");
  EXPECT_TRUE(dialogs_.empty());
}

TEST_F(PayoutScreenTest, TheCallToActionSendsNothingWithoutAValidTypedAddress) {
  Diamonds().Add(1200);
  // A valid address from earlier is stored on purpose: the screen must not fall back to it when
  // the typed one is invalid.
  platform::PlayerPrefs::SetString(Scripts::PayoutController::PayoutEmailKey, "old@example.com");
  SetCatalogue({Option(PayoutType::Amazon, 5)});
  auto& field = root_->CreateChild("Field");
  auto& check = field.AddComponent<UI::UIValidEmailUnlocksButton>();
  check.inputField = &UiBuilder::AddInputField(field, "Email");
  MakeScreen(1, 1);
  manager_->eMailInput = &check;
  Entry(0, 0).button->Tap();
  check.inputField->Enter("typo@");
  // The call to action is raised by hand, past any button lock, so the manager's own check of the
  // address is what stops the request. at(0) throws if the tap opened no dialog.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(dialogs_.at(0));
  Settle();
  EXPECT_EQ(RequestsTo(kPayoutPath), 0u);
  EXPECT_FALSE(SpinnerOn());
  EXPECT_TRUE(Logged("UIPayoutManager | No valid e-mail address, payout request not sent"));
}

// valid speaks of the address alone. The plain widget unlocks on it, while the widget with the
// toggle needs toggleOn as well.
struct EmailCase {
  const char* name;
  const char* address;
  bool toggleOn;
  bool valid;
};

class PayoutEmailWidgetTest : public testing_support::EngineTest, public ::testing::WithParamInterface<EmailCase> {
 protected:
  // Inactive, so that a test can wire the widget's fields before enabling starts it.
  engine::GameObject& Holder() {
    auto& o = SceneRef().CreateGameObject("Email");
    o.SetActive(false);
    return o;
  }
};

TEST_P(PayoutEmailWidgetTest, ButtonUnlocksForAValidAddressAndTheToggle) {
  const EmailCase& c = GetParam();
  {
    auto& o = Holder();
    auto& w = o.AddComponent<UI::UIValidEmailUnlocksButton>();
    w.button = &UiBuilder::AddButton(o, "Send");
    w.inputField = &UiBuilder::AddInputField(o, "Field");
    // With this set, the widget stores a valid address as the payout address. An invalid one
    // leaves the stored address empty.
    w.writePayoutEmail = true;
    o.SetActive(true);
    EXPECT_FALSE(w.button->interactable);
    w.inputField->Enter(c.address);
    EXPECT_EQ(w.button->interactable, c.valid) << c.name;
    EXPECT_EQ(Scripts::PayoutController::PayoutEmail(), c.valid ? c.address : "") << c.name;
    EXPECT_EQ(w.ValidatedEmail(), c.valid ? c.address : "") << c.name;
  }
  // Removes what the first widget stored, or the second block would find the address there even if
  // its own widget never wrote it.
  platform::PlayerPrefs::DeleteKey(Scripts::PayoutController::PayoutEmailKey);
  {
    auto& o = Holder();
    auto& w = o.AddComponent<UI::UIValidEmailAnsToggleUnlocksButton>();
    w.button = &UiBuilder::AddButton(o, "Send");
    w.inputField = &UiBuilder::AddInputField(o, "Field");
    w.toggle = &UiBuilder::AddToggle(o, "Consent");
    // Set on before enabling and without raising the change event, so that finding it off
    // afterwards proves the reset.
    w.toggle->SetIsOnWithoutNotify(true);
    o.SetActive(true);
    EXPECT_FALSE(w.toggle->IsOn()) << "enabling turns the toggle off";
    w.inputField->Enter(c.address);
    // Enabling left the toggle off, so one tap turns it on. The address is typed before that, the
    // opposite order to the cash-out test, and the button has to unlock either way.
    if (c.toggleOn) w.toggle->Tap();
    EXPECT_EQ(w.button->interactable, c.valid && c.toggleOn) << c.name;
    // Stored whatever the toggle.
    EXPECT_EQ(Scripts::PayoutController::PayoutEmail(), c.valid ? c.address : "") << c.name;
    if (c.toggleOn) {
      // A second tap turns the toggle off again, which has to lock the button even though the
      // address is still valid.
      w.toggle->Tap();
      EXPECT_FALSE(w.button->interactable) << c.name;
    }
    // Enabled again, it starts over from the empty address.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_FALSE(w.button->interactable);
    EXPECT_EQ(w.ValidatedEmail(), "");
  }
}

// Only ValidWithoutToggle has a good address and a locked button in the toggle widget. The invalid
// rows turn the toggle on, so there only the address can keep the button locked.
INSTANTIATE_TEST_SUITE_P(Addresses, PayoutEmailWidgetTest,
                         ::testing::Values(EmailCase{"ValidWithToggle", "player@example.com", true, true},
                                           EmailCase{"ValidWithoutToggle", "player@example.com", false, true},
                                           EmailCase{"SubDomain", "a.b+c@mail.example.co", true, true},
                                           EmailCase{"NoDomain", "player@", true, false},
                                           EmailCase{"NoTopLevel", "player@example", true, false},
                                           EmailCase{"Space", "pl ayer@example.com", true, false},
                                           EmailCase{"Empty", "", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PayoutSmallWidgetsTest : public testing_support::EngineTest {};

TEST_F(PayoutSmallWidgetsTest, MissedOfferHintCountsQuizzesByTheCoins) {
  struct Case {
    int coins;
    const char* text;
  };
  // The text changes at 90 coins: 89 still gives a count of 3 quizzes, while 90 and anything
  // tested above it give the text without a number.
  const Case cases[] = {
      {0, "Just 20 more quizzes to your next payout!"}, {10, "Just 18 more quizzes to your next payout!"},
      {50, "Just 10 more quizzes to your next payout!"}, {75, "Just 6 more quizzes to your next payout!"},
      {89, "Just 3 more quizzes to your next payout!"},  {90, "Don't miss your next payout!"},
      {500, "Don't miss your next payout!"},
  };
  engine::Application::SetDataPath(VELMORA_DATA_DIR);
  CurrencyCoin coins;
  auto& o = SceneRef().CreateGameObject("Missed");
  o.SetActive(false);
  auto& hint = o.AddComponent<UI::UIMissedOffer>();
  hint.coins = &coins;
  hint.text = &UiBuilder::AddText(o, "Text");
  for (const Case& c : cases) {
    // UpdateAmount takes a change, not a total, so the difference is passed: going from 10 to 50
    // coins adds 40. It happens while the hint is inactive, because the text is read right after
    // enabling.
    coins.UpdateAmount(c.coins - coins.Amount());
    o.SetActive(true);
    EXPECT_EQ(hint.text->text, c.text) << c.coins;
    o.SetActive(false);
  }
}

TEST_F(PayoutSmallWidgetsTest, StoredAddressIsShownAndPayoutObjectsFollowThePaymentsSwitch) {
  platform::PlayerPrefs::SetString(Scripts::PayoutController::PayoutEmailKey, "me@example.com");
  auto& shown = SceneRef().CreateGameObject("Shown");
  shown.SetActive(false);
  auto& text = shown.AddComponent<engine::Text>();
  // The widget writes into the Text on its own object, and the stored address has to be there
  // before the object is enabled.
  shown.AddComponent<UI::UISetPayoutEmail>();
  shown.SetActive(true);
  EXPECT_EQ(text.text, "me@example.com");

  auto& balancing = SceneRef().CreateGameObject("Tuning").AddComponent<Balancing>();
  auto& payoutObject = SceneRef().CreateGameObject("Payout");
  payoutObject.SetActive(false);
  payoutObject.AddComponent<UI::UIHidePayoutObject>();
  payoutObject.SetActive(true);
  EXPECT_TRUE(payoutObject.ActiveSelf());
  balancing.ValidateOffers = {0, 1};  // off outside iOS
  // Turned off and on again because the switch is looked at on enabling. With payouts off, the
  // object deactivates itself during SetActive(true), which is why it is found inactive right
  // after.
  payoutObject.SetActive(false);
  payoutObject.SetActive(true);
  EXPECT_FALSE(payoutObject.ActiveSelf());
}

}  // namespace
