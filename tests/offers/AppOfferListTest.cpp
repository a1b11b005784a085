// The merged app-offer list: its order and same-offer test, the started offers it hides with
// their expiry on load (only once the app clock has a time), and the game-offers cards with
// their dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/Helpers.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/AppOfferController.h"
#include "offers/AyetStudiosAPIController.h"
#include "offers/FyberAPIController.h"
#include "offers/TrackedAppOffer.h"
#include "offers/UIAppOffer.h"
#include "offers/UIDailyTaskFyberEntry.h"
#include "offers/UIGameOffersManager.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "quiz/UIQuizAppOffer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
using Offerwall::AppOfTheDayData;
using Offerwall::AppOfTheDayDataPtr;
using Offerwall::OfferwallEntry;
using platform::DateTime;
using Scripts::AppOfferController;
using Scripts::TrackedAppOffer;

// Drives the merged offer list from two feeds filled by hand, through the start of an offer, to
// the cards and dialog that show it. A test fills the feeds, triggers a rebuild by an event or by
// LoadAppOffers, and reads the visible offers and the record of used ones. Starting an offer adds
// a stamped entry to that record and rebuilds the list without it; loading the record later drops
// entries that are old enough. The second fixture extends the first with a screen of three cards,
// where a tap opens a dialog and the dialog's call to action raises the start event. The app clock
// is shared static state, so it is set again for each test.
AppOfTheDayDataPtr Offer(OfferwallEntry network, const std::string& title, const std::string& id,
                         int reward = 100, const std::string& url = "https://click.example/") {
  return std::make_shared<AppOfTheDayData>(network, title, url + id, "https://icon.example/" + id, id,
                                           id, true, 1, reward, "Teaser of " + title, reward);
}
AppOfTheDayDataPtr Main(const std::string& title, const std::string& id, int reward = 100) {
  return Offer(OfferwallEntry::Fyber, title, id, reward);
}
AppOfTheDayDataPtr Second(const std::string& title, const std::string& id, int reward = 100) {
  return Offer(OfferwallEntry::AyeTStudios, title, id, reward);
}

// Keeps the order of the list, so comparing the result checks the position of the offers as well
// as which ones are there.
std::vector<std::string> Ids(const std::vector<AppOfTheDayDataPtr>& offers) {
  std::vector<std::string> ids;
  for (const auto& offer : offers) ids.push_back(offer->OfferID);
  return ids;
}

int64_t Stamp(DateTime time) {
  return Scripts::Helpers::UnixTimestampFromDateTime(time);
}

class AppOfferListTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(folder_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    auto& root = SceneRef().CreateGameObject("Controllers");
    balancing_ = &root.AddComponent<Balancing>();
    feedback_ = &root.AddComponent<UI::UIFeedbackController>();
    mainFeed_ = &root.AddComponent<::FyberAPIController>();
    secondFeed_ = &root.AddComponent<::AyetStudiosAPIController>();
    list_ = &root.AddComponent<AppOfferController>();
    // Subscribed after the components are added and before a test acts, so updates_ counts only
    // the announcements the test itself causes.
    updated_ = AppOfferController::OnAppOffersUpdated.Subscribe([this] { ++updates_; });
    TimeController::CurrentUTCTimeLegacy = now_;
  }
  void TearDown() override {
    engine_.reset();
    engine::Application::Reset();
  }

  // The main feed's offers count as read only when its list of every offer has one.
  void Feeds(std::vector<AppOfTheDayDataPtr> main, std::vector<AppOfTheDayDataPtr> second) {
    // The copy has to come before the move, which would leave main empty and so AllOffers too.
    // Both lists then point to the same records, which lets a test compare an offer by address.
    mainFeed_->AllOffers = main;
    mainFeed_->DownloadOffers = std::move(main);
    secondFeed_->DownloadOffers = std::move(second);
  }

  testing_support::TempFolder folder_{"velmora-appoffers"};
  const DateTime now_{2026, 3, 10, 12, 0, 0};
  Balancing* balancing_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  ::FyberAPIController* mainFeed_ = nullptr;
  ::AyetStudiosAPIController* secondFeed_ = nullptr;
  AppOfferController* list_ = nullptr;
  int updates_ = 0;
  engine::Subscription updated_;
};

// Zero means the same offer and -1 a different one. Within a network only the id counts, compared
// digit by digit: 9007199254740993 and 9007199254740992 would become equal as doubles. Across
// networks ids are ignored and one word per title is compared without regard to case, the first
// with at least five characters. "Tile Garden" therefore gives "Garden" and does not match "Tile
// Town", while "Go  Big" and "Go Fish" have no such word and match on "Go".
TEST(TrackedAppOfferTest, SameOffer_SameNetworkByExactIdOtherNetworksByOneTitleWord) {
  struct Case {
    OfferwallEntry network;
    const char* title;
    const char* id;
    OfferwallEntry otherNetwork;
    const char* otherTitle;
    const char* otherId;
    int result;
  };
  const auto F = OfferwallEntry::Fyber;
  const auto A = OfferwallEntry::AyeTStudios;
  const Case cases[] = {
      {F, "Brickfold Heroes", "1", F, "Something else", "1", 0},
      {A, "Merge Town", "1", A, "Merge Town", "2", -1},
      {F, "Star Hopper", "9007199254740993", F, "Star Hopper", "9007199254740992", -1},
      {F, "Star Hopper", "1200034567", F, "Star Hopper", "1200034568", -1},
      {F, "Brickfold Heroes", "1", A, "Brickfold Rally", "2", 0},
      {F, "Tile Garden", "1", A, "Tile Town", "2", -1},
      {F, "Solitaire", "1", A, "SOLITAIRE Deluxe", "1", 0},
      {F, "Go  Big", "1", A, "Go Fish", "2", 0},
      {F, "Go Big Winner", "1", A, "Go Fish", "2", -1},
      {F, "Café Match", "1", A, "Cafés Town", "2", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " / " + c.otherTitle);
    TrackedAppOffer tracked(*Offer(c.network, c.title, c.id), 0);
    const auto other = Offer(c.otherNetwork, c.otherTitle, c.otherId);
    EXPECT_EQ(tracked.CompareTo(other.get()), c.result);
    TrackedAppOffer otherTracked(*other, 0);
    EXPECT_EQ(tracked.CompareTo(&otherTracked), c.result);
  }
  TrackedAppOffer tracked(*Main("Game", "1"), 0);
  // The cast picks the overload that takes offer data; a bare nullptr would fit both pointer
  // types. A missing offer counts as different.
  EXPECT_EQ(tracked.CompareTo(static_cast<const AppOfTheDayData*>(nullptr)), -1);
  // Lengths count characters, not bytes.
  EXPECT_EQ(TrackedAppOffer::GetTitleWordToCompare({"Café", "Match"}, 5), "Match");
  EXPECT_EQ(TrackedAppOffer::GetTitleWordToCompare({"Cafés", "Town"}, 5), "Cafés");
}

TEST_F(AppOfferListTest, Rebuild_MainFeedFirstWithoutDuplicatesAndAlwaysAnnounced) {
  // Start-up rebuilds too, before the feeds have answered.
  AppStartController::OnAppStartFinished.Raise();
  EXPECT_EQ(updates_, 1);
  EXPECT_TRUE(list_->AppOffers.empty());
  // "Brickfold Rally" shares its compared word with "Brickfold Heroes" and is dropped. The two
  // "Tile Town" offers both stay, since they come from one network and have different ids.
  Feeds({Main("Brickfold Heroes", "1"), Main("Tile Garden", "2")},
        {Second("Brickfold Rally", "1"), Second("Tile Town", "3"), Second("Tile Town", "4")});
  ::FyberAPIController::OnFyberOffersLoaded.Raise();
  EXPECT_EQ(updates_, 2);
  EXPECT_EQ(Ids(list_->AppOffers), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(list_->AppOffers[0]->OfferwallType, OfferwallEntry::Fyber) << "the main feed's twin wins";
  EXPECT_EQ(list_->AppOffers[0].get(), mainFeed_->DownloadOffers[0].get()) << "the feed's own record";
  EXPECT_TRUE(list_->fetchedFyberOffers);
  EXPECT_TRUE(list_->fetchedAyeTStudiosOffers);

  // Empty feeds must clear the earlier offers and still raise the update, or listeners would go on
  // showing offers that are gone.
  Feeds({}, {});
  ::FyberAPIController::OnFyberOffersLoaded.Raise();
  EXPECT_EQ(updates_, 3);
  EXPECT_TRUE(list_->AppOffers.empty());
  EXPECT_FALSE(list_->DownloadOffersAvailable());
}

TEST_F(AppOfferListTest, Rebuild_TakesAFeedOnlyWhileItIsSwitchedOnAndHasOffers) {
  struct Case {
    const char* name;
    bool mainOn;
    bool secondOn;
    bool mainHasAllOffers;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {"both", true, true, true, {"m", "s"}},
      {"main switched off", false, true, true, {"s"}},
      {"second switched off", true, false, true, {"m"}},
      {"main read no complete offer", true, true, false, {"s"}},
  };
  // The cases run on one list without a reset, so each expected result also shows that the
  // previous case's offers were replaced. The second feed's event triggers the rebuild even in the
  // case where that feed is switched off.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    balancing_->FyberAppOffersEnabled = c.mainOn;
    balancing_->AyetStudiosAppOffersEnabled = c.secondOn;
    Feeds({Main("Main game", "m")}, {Second("Second title", "s")});
    // DownloadOffers still holds "m" here; the empty AllOffers alone keeps the main feed out of
    // the list.
    if (!c.mainHasAllOffers) mainFeed_->AllOffers.clear();
    ::AyetStudiosAPIController::OnOffersLoaded.Raise();
    EXPECT_EQ(Ids(list_->AppOffers), c.ids);
  }
}

TEST_F(AppOfferListTest, Tracking_EveryStartHidesTheOfferStampedWithTheAppClock) {
  Feeds({Main("Brickfold Heroes", "1"), Main("Tile Garden", "2"), Main("Puzzle Peak", "3")},
        {Second("Brickfold Rally", "9")});
  list_->LoadAppOffers();
  // Taken before the first start, because each start rebuilds the list and shifts the indexes.
  // These are shared pointers, so the offers also stay alive after leaving the list.
  const auto first = list_->AppOffers[0];
  const auto second = list_->AppOffers[1];
  const auto third = list_->AppOffers[2];
  // With "Brickfold Heroes" hidden, its twin "Brickfold Rally" has nothing left in the list to
  // duplicate. It stays out because feed offers are also compared with the used entries, by the
  // same title word.
  UI::UIGameOffersManager::OnAppOfferStarted.Raise(first);
  EXPECT_EQ(Ids(list_->AppOffers), (std::vector<std::string>{"2", "3"}))
      << "the second feed's twin of a started offer stays hidden too";
  Quiz::UIQuizAppOffer::OnQuizAppOfferStarted.Raise(second.get());
  Offerwall::UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Raise(third);
  Offerwall::UIDailyTaskFyberEntry::DailyTaskFyberOfferSelected.Raise(third);
  EXPECT_TRUE(list_->AppOffers.empty());
  // One update from LoadAppOffers and one from each of the four starts, the repeated start of the
  // third offer included.
  EXPECT_EQ(updates_, 5);
  const auto& used = list_->usedAppOffers.AppOffers;
  ASSERT_EQ(used.size(), 4u) << "every start adds an entry";
  EXPECT_EQ(used[0].Type, OfferwallEntry::Fyber);
  EXPECT_EQ(used[0].OfferId, "1");
  EXPECT_EQ(used[0].Title, "Brickfold Heroes");
  EXPECT_EQ(used[3].UnixTimestamp, Stamp(now_));
}

TEST_F(AppOfferListTest, Load_DropsEntriesOfAtLeastTheConfiguredHoursOnly) {
  struct Entry {
    const char* id;
    double hoursAgo;
  };
  // The limit is inclusive: 72.0 hours is dropped and 71.9 is kept. Entries are judged one by one,
  // so "twice" loses its entry of 80 hours ago but stays hidden through the one of 2 hours ago.
  const Entry entries[] = {{"old", 72.0}, {"older", 100}, {"almost", 71.9}, {"new", 1.0},
                           {"twice", 80}, {"twice", 2}};
  for (const Entry& e : entries) {
    TrackedAppOffer offer(*Main(e.id, e.id), Stamp(now_.AddHours(-e.hoursAgo)));
    list_->usedAppOffers.AppOffers.push_back(offer);
  }
  list_->SaveValues();
  // Emptied so that what LoadValues yields can only come from the saved record, not from entries
  // still in memory.
  list_->usedAppOffers.AppOffers.clear();
  list_->LoadValues();
  std::vector<std::string> kept;
  for (const auto& offer : list_->usedAppOffers.AppOffers) kept.push_back(offer.OfferId);
  EXPECT_EQ(kept, (std::vector<std::string>{"almost", "new", "twice"}));
  Feeds({Main("old", "old"), Main("twice", "twice"), Main("almost", "almost")}, {});
  list_->LoadAppOffers();
  EXPECT_EQ(Ids(list_->AppOffers), (std::vector<std::string>{"old"}));

  // With a limit of one hour even "new", stamped exactly 1.0 hours ago, reaches it and goes.
  balancing_->HoursTillUsedAppOffersGetAvailableAgain = 1;
  list_->LoadValues();
  EXPECT_TRUE(list_->usedAppOffers.AppOffers.empty()) << "the hours come from the tuning values";
}

TEST_F(AppOfferListTest, Load_WaitsForTheClockAndStampsStartsMadeWithoutOne) {
  TrackedAppOffer stale(*Main("Stale", "1"), Stamp(now_.AddHours(-100)));
  list_->usedAppOffers.AppOffers = {stale};
  list_->SaveValues();
  Feeds({Main("Stale", "1"), Main("Fresh", "2")}, {});

  // The clock still counts up from the unset date.
  TimeController::CurrentUTCTimeLegacy = DateTime{}.AddSeconds(30);
  list_->LoadValues();
  ASSERT_EQ(list_->usedAppOffers.AppOffers.size(), 1u) << "no expiry without a time";
  list_->LoadAppOffers();
  UI::UIGameOffersManager::OnAppOfferStarted.Raise(list_->AppOffers[0]);
  ASSERT_EQ(Ids(list_->AppOffers), std::vector<std::string>{});
  // The start is recorded at once, so the offer is hidden, but with a marker in place of a time.
  // The first tick with a real time replaces the marker.
  EXPECT_EQ(list_->usedAppOffers.AppOffers[1].UnixTimestamp, TrackedAppOffer::UnsetTimestamp);
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(list_->usedAppOffers.AppOffers.size(), 2u);

  TimeController::CurrentUTCTimeLegacy = now_;
  // This one tick does the postponed work: it drops the stale entry, stamps the start of "2" with
  // the current time and rebuilds the list, without a further call to LoadValues or LoadAppOffers.
  TimeController::OnTickAction.Raise();
  ASSERT_EQ(list_->usedAppOffers.AppOffers.size(), 1u) << "the stale entry expires once the clock is set";
  EXPECT_EQ(list_->usedAppOffers.AppOffers[0].OfferId, "2");
  EXPECT_EQ(list_->usedAppOffers.AppOffers[0].UnixTimestamp, Stamp(now_));
  EXPECT_EQ(Ids(list_->AppOffers), (std::vector<std::string>{"1"})) << "and shows again at once";
  // Eighty hours is past the limit, yet the entry stays: once the postponed expiry has run, later
  // ticks do not repeat it.
  TimeController::CurrentUTCTimeLegacy = now_.AddHours(80);
  TimeController::OnTickAction.Raise();
  EXPECT_EQ(list_->usedAppOffers.AppOffers.size(), 1u) << "during a run nothing expires";
}

TEST_F(AppOfferListTest, Load_ReadsIdsStoredAsNumbersAndStartsEmptyFromAnUnreadableRecord) {
  // Writes the stored text directly, because the first id has to be a bare JSON number. It is 2^53
  // + 1, which a reader going through double would turn into 9007199254740992. The second id is a
  // string and must come back unchanged, exponent included.
  platform::PlayerPrefs::SetString(
      "UsedAppOffers",
      R"({"AppOffers":[{"Type":1,"OfferId":9007199254740993,"Title":"Star","UnixTimestamp":)" +
          std::to_string(Stamp(now_)) + R"(},{"Type":1,"OfferId":"1.234568E+07","Title":"Old form","UnixTimestamp":)" +
          std::to_string(Stamp(now_)) + "}]}");
  list_->LoadValues();
  ASSERT_EQ(list_->usedAppOffers.AppOffers.size(), 2u);
  EXPECT_EQ(list_->usedAppOffers.AppOffers[0].OfferId, "9007199254740993");
  EXPECT_EQ(list_->usedAppOffers.AppOffers[1].OfferId, "1.234568E+07");
  // Both offers have the title "Star", so a comparison by title would hide both. Only the one
  // whose id matches exactly goes.
  Feeds({Main("Star", "9007199254740993"), Main("Star", "9007199254740992")}, {});
  list_->LoadAppOffers();
  EXPECT_EQ(Ids(list_->AppOffers), (std::vector<std::string>{"9007199254740992"}));

  // Two entries are still in memory at this point; a failed read must replace them with an empty
  // record, not leave them standing.
  platform::PlayerPrefs::SetString("UsedAppOffers", "not a record");
  list_->LoadValues();
  EXPECT_TRUE(list_->usedAppOffers.AppOffers.empty());
}

class GameOffersCardsTest : public AppOfferListTest {
 protected:
  void SetUp() override {
    AppOfferListTest::SetUp();
    auto& screen = SceneRef().CreateGameObject("GameOffers");
    // The screen stays inactive while the header and cards are wired up, so the manager has its
    // references before a test activates it.
    screen.SetActive(false);
    manager_ = &screen.AddComponent<UI::UIGameOffersManager>();
    manager_->headerText = &engine::UiBuilder::AddText(screen, "Header", "Games");
    for (int i = 0; i < 3; ++i) {
      auto& card = engine::UiBuilder::Panel(screen, "Card" + std::to_string(i));
      auto& offer = card.AddComponent<UI::UIAppOffer>();
      offer.appTitleText = &engine::UiBuilder::AddText(card, "Title");
      offer.appDescText = &engine::UiBuilder::AddText(card, "Desc");
      offer.rewardValueText = &engine::UiBuilder::AddText(card, "Reward");
      offer.button = &engine::UiBuilder::AddButton(card, "Button");
      cards_.push_back(&offer);
    }
    manager_->uiGameAppOffers = cards_;
    screen_ = &screen;
    opened_ = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data); });
    started_ = UI::UIGameOffersManager::OnAppOfferStarted.Subscribe(
        [this](const AppOfTheDayDataPtr& offer) { startedIds_.push_back(offer->OfferID); });
  }

  bool Shown(engine::Component* c) const { return c->GetGameObject().ActiveSelf(); }

  UI::UIGameOffersManager* manager_ = nullptr;
  std::vector<UI::UIAppOffer*> cards_;
  engine::GameObject* screen_ = nullptr;
  std::vector<UI::FeedbackScreenDataPtr> dialogs_;
  std::vector<std::string> startedIds_;
  engine::Subscription opened_, started_;
};

TEST_F(GameOffersCardsTest, Cards_ShowAsManyOffersAsThereAreCardsAndHideTheRest) {
  // Activated before any offer is loaded, so the cards must follow the later list updates. The
  // tests below load first and activate afterwards, which needs the cards to be filled on
  // activation as well.
  screen_->SetActive(true);
  EXPECT_FALSE(Shown(manager_->headerText)) << "no offers: no header";
  for (auto* card : cards_) EXPECT_FALSE(Shown(card));

  // Five offers for three cards: the first three in list order are shown, and "D" and "E" get no
  // card.
  Feeds({Main("A", "1", 10), Main("B", "2", 20), Main("C", "3", 30), Main("D", "4"), Main("E", "5")}, {});
  list_->LoadAppOffers();
  EXPECT_TRUE(Shown(manager_->headerText));
  for (size_t i = 0; i < cards_.size(); ++i) {
    ASSERT_TRUE(Shown(cards_[i]));
    EXPECT_EQ(cards_[i]->currentAppOfferData, list_->AppOffers[i]);
  }
  EXPECT_EQ(cards_[1]->appTitleText->text, "B");
  EXPECT_EQ(cards_[1]->appDescText->text, "Teaser of B");
  EXPECT_EQ(cards_[1]->rewardValueText->text, "+20");

  // Fewer offers than before must hide cards that were in use, not just leave unused ones hidden.
  Feeds({Main("A", "1")}, {});
  list_->LoadAppOffers();
  EXPECT_TRUE(Shown(cards_[0]));
  EXPECT_FALSE(Shown(cards_[1]));
  EXPECT_FALSE(Shown(cards_[2]));
}

TEST_F(GameOffersCardsTest, Tap_OpensTheOfferDialogAndItsCallToActionStartsTheOfferAndOpensItsLink) {
  Feeds({Main("Brickfold Heroes", "1", 350), Main("Tile Garden", "2", 120)}, {});
  list_->LoadAppOffers();
  screen_->SetActive(true);
  // Only the app-offer dialog of this list starts an offer, and only with a selection.
  const auto record = feedback_->GetFeedbackScreenData(UI::FeedbackScreenType::AppOffer);
  record->OfferwallEntry = OfferwallEntry::FyberGamesOffer;
  // The record already carries the right type and network, but no card has been tapped, so there
  // is no selected offer to start.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(record);
  EXPECT_TRUE(startedIds_.empty());

  cards_[1]->button->onClick.Raise();
  ASSERT_EQ(dialogs_.size(), 1u);
  const auto& dialog = dialogs_[0];
  EXPECT_EQ(dialog, record) << "the shared record, edited in place";
  EXPECT_EQ(dialog->OfferwallEntry, OfferwallEntry::FyberGamesOffer);
  EXPECT_EQ(dialog->TitleKey, UI::LocalizedString("Popup.AppOffer.Title"));
  EXPECT_EQ(dialog->FirstDescriptionKey, UI::LocalizedString("Tile Garden"));
  EXPECT_EQ(dialog->SecondDescriptionKey, UI::LocalizedString("Teaser of Tile Garden"));
  EXPECT_EQ(dialog->ImageText, "");
  EXPECT_EQ(dialog->CallToActionButtonTextReward->rewardValue, 120);
  EXPECT_EQ(dialog->CallToActionButtonTextReward->rewardType, RewardType::Coins);

  // A copy, so that changing the network leaves the shared record as the tap filled it. An offer
  // is selected by now, which means the network alone makes the manager ignore this call.
  auto other = std::make_shared<UI::FeedbackScreenData>(*record);
  other->OfferwallEntry = OfferwallEntry::Sprellow;
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(other);
  EXPECT_TRUE(startedIds_.empty());

  // Carries the tapped offer to its end: the start event names "2", its link is opened, and the
  // list rebuilt by that event leaves one offer, so the second card is hidden.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(dialog);
  EXPECT_EQ(startedIds_, (std::vector<std::string>{"2"}));
  EXPECT_EQ(platform::Device::OpenedUrls(), (std::vector<std::string>{"https://click.example/2"}));
  EXPECT_EQ(Ids(list_->AppOffers), (std::vector<std::string>{"1"})) << "the started offer's card goes";
  EXPECT_FALSE(Shown(cards_[1]));
}

TEST_F(GameOffersCardsTest, CallToAction_AnOfferLinkThatIsNoWebAddressStartsNothing) {
  Feeds({Offer(OfferwallEntry::Fyber, "Game", "1", 100, "intent://evil/")}, {});
  list_->LoadAppOffers();
  screen_->SetActive(true);
  cards_[0]->button->onClick.Raise();
  ASSERT_EQ(dialogs_.size(), 1u);
  // The tap still opens the dialog; the link is checked only here. As it is refused, no start is
  // raised, so the offer is not recorded as used for a page that never opened.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(dialogs_[0]);
  EXPECT_TRUE(startedIds_.empty());
  EXPECT_TRUE(platform::Device::OpenedUrls().empty());
}

}  // namespace
