// The earn-coins entries on the partner and plug-in stand-ins: which entries an area shows and in
// which order, when a partner counts as ready, the areas' heights, the reward labels, and what a
// tap runs (a wall at once, an app entry through its app dialog, a link with the player's id).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/GameState.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "offers/AppPackageController.h"
#include "offers/AyeTStudiosController.h"
#include "offers/FyberController.h"
#include "offers/IronSourceController.h"
#include "offers/PollfishController.h"
#include "offers/PreOfferwallController.h"
#include "offers/TapResearchController.h"
#include "offers/TapjoyController.h"
#include "offers/UIOfferCallButton.h"
#include "offers/UIOfferParentSize.h"
#include "offers/UIOffersManager.h"
#include "offers/UISetRewardAmount.h"
#include "platform/AppSettings.h"
#include "platform/Device.h"
#include "platform/PartnerSdk.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApp.h"
#include "ui/SpriteAtlasController.h"
#include "ui/UIFeedbackController.h"
#include "ui/UIFeedbackScreen.h"

namespace {

using namespace com::ondrel::Velmora;
using Offerwall::OfferwallEntry;
using Offerwall::PreOfferwallController;
using Offerwall::UIOfferCallButton;
using Offerwall::UIOffersManager;
using platform::PartnerSdk;
using Area = Offerwall::UIOfferCallButton::OfferwallCategoryType;
using E = OfferwallEntry;

// Tests set an area's entry list in the tuning values and the readiness of the partners, then
// build a container and see what it shows, or they call the launcher directly. Readiness is judged
// when the container is enabled, so everything it depends on has to be in place before
// ShowContainer.
class EarnCoinsEntriesTest : public testing_support::EngineTest {
 protected:
  EarnCoinsEntriesTest() {
    engine::Application::SetPersistentDataPath(temp_.Path().string());
    engine::Application::SetDataPath(VELMORA_DATA_DIR);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    auto& services = SceneRef().CreateGameObject("Services");
    services.AddComponent<SpriteAtlasController>();
    balancing_ = &services.AddComponent<Balancing>();
    state_ = &services.AddComponent<GameState>();
    // A registered player is the starting point, because several entries are not ready without an
    // id and the links carry it.
    state_->UserIdFromServer = 31;
    feedback_ = &services.AddComponent<UI::UIFeedbackController>();
    launcher_ = &services.AddComponent<PreOfferwallController>();
    // The whole dialog record is kept, since the tap test checks its fields and later raises its
    // call to action with it.
    opened_ = UI::UIFeedbackController::OnFeedbackScreenOpened.Subscribe(
        [this](const UI::FeedbackScreenDataPtr& data) { dialogs_.push_back(data); });
  }
  // Some tests switch to the iPhone or desktop platform. Resetting the process-wide settings here
  // keeps that from reaching the next test.
  ~EarnCoinsEntriesTest() override { engine::Application::Reset(); }

  // Writes both platforms' lists of one area at a time. Any area other than BestOfferHorizontal
  // lands in the vertical lists. The order of the entries matters, as it becomes the order on
  // screen.
  void SetArea(Area area, std::vector<E> android, std::vector<E> iOS) {
    if (area == Area::BestOfferHorizontal) {
      balancing_->OfferwallOfferHorizontalAreasAndroid =
          Offerwall::OfferwallCategoryEntries{android};
      balancing_->OfferwallOfferHorizontalAreasIOS = Offerwall::OfferwallCategoryEntries{iOS};
    } else {
      balancing_->OfferwallOfferVerticalAreasAndroid = Offerwall::OfferwallCategoryEntries{android};
      balancing_->OfferwallOfferVerticalAreasIOS = Offerwall::OfferwallCategoryEntries{iOS};
    }
  }

  // A container of entries as the screen wires it, shown once the entries are in.
  struct Container {
    engine::GameObject* object;
    // In the order in which they were authored, whatever order the manager later gives the
    // children on screen.
    std::vector<UIOfferCallButton*> entries;
  };
  // Builds a new screen on each call, so a test can show the same area repeatedly under different
  // conditions. The entry type only names and marks the buttons; which of them stay visible is
  // left to the manager.
  Container ShowContainer(Area area, std::vector<E> entries) {
    auto& object =
        engine::UiBuilder::Panel(SceneRef().CreateGameObject("Screen"), "Area", 1080, 10);
    // Switched off before any component is added. Otherwise the entries and the manager would be
    // enabled one by one, with their fields still unset.
    object.Parent()->SetActive(false);
    Container c{&object, {}};
    for (E e : entries) {
      auto& button = engine::UiBuilder::AddButton(object, Offerwall::OfferwallEntryName(e),
                                                  Offerwall::OfferwallEntryName(e));
      auto& entry = button.GetGameObject().AddComponent<UIOfferCallButton>();
      entry.preOfferwallType = e;
      entry.offerwallType = area;
      // The texts and the icon set here are what the app dialog later shows: the entry's name,
      // "About it" and the Image_Sprellow sprite, which is the same for every entry.
      entry.appTitleText = engine::UiBuilder::LabelOf(button.GetGameObject());
      entry.appDescText = &engine::UiBuilder::AddText(button.GetGameObject(), "Desc", "About it");
      entry.appIconImage = &engine::UiBuilder::AddImage(
          button.GetGameObject(), "Icon", engine::MakeSprite("Image_Sprellow", "MainUI"));
      // Starts as "authored" so that a test can tell a label that was filled in from one that was
      // left alone.
      entry.rewardText = &engine::UiBuilder::AddText(button.GetGameObject(), "Reward", "authored");
      entry.rewardImage = &engine::UiBuilder::AddImage(button.GetGameObject(), "RewardIcon");
      c.entries.push_back(&entry);
    }
    object.AddComponent<Offerwall::UIOfferParentSize>().offerwallType = area;
    object.AddComponent<UIOffersManager>().content = &object;
    // Enabling the parent is the step that makes the manager filter and sort the entries and the
    // size component set the height.
    object.Parent()->SetActive(true);
    return c;
  }

  // The shown entries, in their on-screen order.
  static std::vector<E> Visible(const Container& c) {
    std::vector<E> shown;
    // Walks the children of the object and not c.entries, because the manager's ordering shows
    // only in the order of the children.
    for (size_t i = 0; i < c.object->ChildCount(); ++i) {
      const engine::GameObject* child = c.object->Child(i);
      if (!child->ActiveSelf()) continue;
      if (auto* entry = child->GetComponent<UIOfferCallButton>())
        shown.push_back(entry->preOfferwallType);
    }
    return shown;
  }

  // Returns null for an entry that the container was not built with. The callers use the result
  // without a check, so they ask only for entries they passed in.
  static UIOfferCallButton* Find(const Container& c, E e) {
    for (auto* entry : c.entries)
      if (entry->preOfferwallType == e) return entry;
    return nullptr;
  }

  // The start event reaches every component that exists by now, not just Tapjoy. Other partners
  // that should be started with it have to be created before this call.
  void ConnectTapjoy() {
    SceneRef().CreateGameObject("Tapjoy").AddComponent<Quiz::TapjoyController>();
    AppStartController::OnAppStartFinished.Raise();
  }

  testing_support::TempFolder temp_{"velmora-entries"};
  Balancing* balancing_ = nullptr;
  GameState* state_ = nullptr;
  UI::UIFeedbackController* feedback_ = nullptr;
  PreOfferwallController* launcher_ = nullptr;
  std::vector<UI::FeedbackScreenDataPtr> dialogs_;
  engine::Subscription opened_;
};

// An entry must be both listed for the platform and ready. The list gives the order, so ironSource
// comes first although Fyber is authored before it.
TEST_F(EarnCoinsEntriesTest, Area_ShowsTheListedReadyEntriesInTheListsOrderForThePlatform) {
  SetArea(Area::BestOfferHorizontal, {E::IronSource, E::Fyber}, {E::Fyber});
  // Without this controller ironSource could not be ready in any case, and the flag in the table
  // would have no effect.
  SceneRef().CreateGameObject("IronSource").AddComponent<Quiz::IronSourceController>();
  struct Case {
    const char* name;
    engine::RuntimePlatform platform;
    bool ironSourceReady;
    std::vector<E> visible;
  };
  const Case cases[] = {
      {"Android", engine::RuntimePlatform::Android, true, {E::IronSource, E::Fyber}},
      {"Android, ironSource not ready", engine::RuntimePlatform::Android, false, {E::Fyber}},
      {"desktop reads the Android row",
       engine::RuntimePlatform::Desktop,
       true,
       {E::IronSource, E::Fyber}},
      {"iPhone", engine::RuntimePlatform::IPhonePlayer, true, {E::Fyber}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Platform and availability are set before the container is built, since both are read when it
    // is shown.
    engine::Application::SetPlatform(c.platform);
    PartnerSdk::SetIronSourceOfferwallAvailable(c.ironSourceReady);
    // Authored in another order, with an unlisted entry among them.
    Container area =
        ShowContainer(Area::BestOfferHorizontal, {E::Fyber, E::Sprellow, E::IronSource});
    EXPECT_EQ(Visible(area), c.visible);
  }
}

// One table is checked at three stages: no partner controllers, controllers that have not been
// started, and controllers that are started with offers present.
TEST_F(EarnCoinsEntriesTest, Readiness_FollowsEachPartnerAndHidesPartnersWhileUnregistered) {
  // No wrapper exists yet: only the entries without a partner SDK are ready.
  struct Case {
    E entry;
    // True for the entries that do not depend on a partner controller, and for Fyber.
    bool withoutWrappers;
    bool withWrappersNotReady;
    bool ready;
  };
  // AyeTStudios is the only entry to change at the second stage: it needs its controller and no
  // start. TapResearch, Pollfish, IronSource and Tapjoy wait for the third. The value 13 has no
  // name in the enumeration and counts as ready throughout.
  const Case cases[] = {
      {E::None, true, true, true},          {E::Fyber, true, true, true},
      {E::TapResearch, false, false, true}, {E::FyberAppOfTheDay, true, true, true},
      {E::FriendsInvite, true, true, true}, {E::DailyReward, true, true, true},
      {E::Tavrin, true, true, true},        {E::Sprellow, true, true, true},
      {E::Pollfish, false, false, true},    {E::FyberGamesOffer, true, true, true},
      {E::AyeTStudios, false, true, true},  {E::IronSource, false, false, true},
      {E::Tapjoy, false, false, true},      {static_cast<E>(13), true, true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIOffersManager::IsSdkReady(c.entry), c.withoutWrappers) << static_cast<int>(c.entry);

  auto& partners = SceneRef().CreateGameObject("Partners");
  auto& tapResearch = partners.AddComponent<Scripts::TapResearchController>();
  partners.AddComponent<Quiz::TapjoyController>();
  partners.AddComponent<Quiz::IronSourceController>();
  partners.AddComponent<Scripts::PollfishController>();
  partners.AddComponent<Scripts::AyeTStudiosController>();
  // The survey is present before the start event, yet Pollfish is still expected to be not ready,
  // so a survey alone is not enough.
  PartnerSdk::SetPollfishSurveyPresent(true);
  for (const Case& c : cases)
    EXPECT_EQ(UIOffersManager::IsSdkReady(c.entry), c.withWrappersNotReady)
        << static_cast<int>(c.entry);

  // The start event comes first, then the two availability reports. Together they turn the
  // remaining entries ready.
  AppStartController::OnAppStartFinished.Raise();
  PartnerSdk::SetIronSourceOfferwallAvailable(true);
  PartnerSdk::ReportTapResearchPlacementReady(true);
  for (const Case& c : cases)
    EXPECT_EQ(UIOffersManager::IsSdkReady(c.entry), c.ready) << static_cast<int>(c.entry);

  // A placement reported without a survey wall, and a completed survey, are not ready.
  PartnerSdk::ReportTapResearchPlacementReady(false);
  EXPECT_FALSE(UIOffersManager::IsSdkReady(E::TapResearch));
  // The placement object still exists, so the answer above comes from its missing survey wall and
  // not from a missing placement.
  ASSERT_TRUE(tapResearch.TapresearchPlacement.has_value());
  PartnerSdk::CompletePollfishSurvey();
  EXPECT_FALSE(UIOffersManager::IsSdkReady(E::Pollfish));

  // While unregistered, no entry that hands a partner or a link the player's id is ready.
  state_->UserIdFromServer = GameState::UnregisteredUserId;
  // Made ready again, so that only the missing player id can explain why TapResearch is refused
  // below.
  PartnerSdk::ReportTapResearchPlacementReady(true);
  for (E e :
       {E::Fyber, E::TapResearch, E::Tavrin, E::Sprellow, E::AyeTStudios, E::IronSource, E::Tapjoy})
    EXPECT_FALSE(UIOffersManager::IsSdkReady(e)) << static_cast<int>(e);
  // Inviting friends passes no id to a partner or link, so it stays ready.
  EXPECT_TRUE(UIOffersManager::IsSdkReady(E::FriendsInvite));
}

// The expected heights follow 171 plus 200 for each counted item: two entries give 571, one task
// more 771, both tasks 971, and a single task alone 371. With nothing to count, the container is
// hidden.
TEST_F(EarnCoinsEntriesTest, AreaHeight_CountsTheListedEntriesAndTheOpenOneOffTasks) {
  struct Case {
    const char* name;
    std::vector<E> listed;
    bool rateTask;
    bool likeTask;
    float height;  // 0: the container is hidden
  };
  // Tapjoy has no controller in this test and so is not ready, but it still counts towards the
  // height. The size follows the list, not what is visible.
  const Case cases[] = {
      {"two entries, one not ready", {E::Tapjoy, E::Fyber}, false, false, 571},
      {"with the rating task", {E::Tapjoy, E::Fyber}, true, false, 771},
      {"with both tasks", {E::Tapjoy, E::Fyber}, true, true, 971},
      {"only a task", {}, false, true, 371},
      {"nothing", {}, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetArea(Area::BestOfferVertical, c.listed, {});
    balancing_->RateAppTaskActive = c.rateTask;
    balancing_->FacebookLikeTaskActive = c.likeTask;
    Container area = ShowContainer(Area::BestOfferVertical, {E::Fyber, E::Tapjoy});
    EXPECT_EQ(area.object->ActiveSelf(), c.height > 0);
    // A hidden container's height is not checked, since no value is expected for it.
    if (c.height > 0) {
      EXPECT_EQ(area.object->GetComponent<engine::RectTransform>()->Height(), c.height);
    }
  }
  // A task already done is not counted.
  SetArea(Area::BestOfferVertical, {E::Fyber}, {});
  // The like task is still off from the last row of the table, so one entry and the finished
  // rating task remain.
  balancing_->RateAppTaskActive = true;
  // The task stays active in the tuning values, and being rated is what removes it: 171 + 200
  // gives 371, not 571.
  Balancing::SetIsAppRated(true);
  EXPECT_EQ(ShowContainer(Area::BestOfferVertical, {E::Fyber})
                .object->GetComponent<engine::RectTransform>()
                ->Height(),
            371);
}

// The same row is read in two ways: an app entry parses it into a coin reward, and a plain label
// prints it unchanged.
TEST_F(EarnCoinsEntriesTest, RewardLabels_AppEntriesShowTheParsedCoinsAndLabelsTheTextAsWritten) {
  SetArea(Area::BestOfferVertical, {E::Sprellow, E::Tavrin}, {});
  // Fyber has two rows on purpose, to show which one a label takes.
  balancing_->OfferwallEntryReward =
      std::vector<Offerwall::OfferwallController::OfferwallEntryReward>{
          {E::Sprellow, ">+500"}, {E::Fyber, ">+1000"}, {E::Fyber, "up to 2000"}};
  Container area = ShowContainer(Area::BestOfferVertical, {E::Sprellow, E::Tavrin});
  UIOfferCallButton* sprellow = Find(area, E::Sprellow);
  // The leading mark of ">+500" is gone, because the text is rebuilt from the parsed value of 500.
  EXPECT_EQ(sprellow->rewardText->text, "+500");
  EXPECT_EQ(sprellow->rewardImage->SpriteName(), "Image_Coins_Icon");
  ASSERT_TRUE(sprellow->reward);
  EXPECT_EQ(sprellow->reward->GetRewardValue(), 500);
  // No row: a coin reward of 0.
  EXPECT_EQ(Find(area, E::Tavrin)->rewardText->text, "+0");
  EXPECT_EQ(Find(area, E::Tavrin)->reward->GetRewardType(), RewardType::Coins);

  // A label shows its entry's last row as the tuning values write it, also after the entry
  // above has read it; without a row it keeps its authored text.
  auto label = [this](E e) {
    auto& text =
        engine::UiBuilder::AddText(SceneRef().CreateGameObject("Label"), "Text", "authored");
    // The label is switched off until its entry is set, because it reads its row when it is
    // enabled.
    text.GetGameObject().SetActive(false);
    text.GetGameObject().AddComponent<Offerwall::UISetRewardAmount>().offerwallEntry = e;
    text.GetGameObject().SetActive(true);
    return text.text;
  };
  EXPECT_EQ(label(E::Sprellow), ">+500");
  // The later of the two Fyber rows wins.
  EXPECT_EQ(label(E::Fyber), "up to 2000");
  EXPECT_EQ(label(E::Tapjoy), "authored");
}

// Tapjoy goes straight to its wall. Sprellow only opens a dialog, and its link follows when that
// dialog's call to action is raised.
TEST_F(EarnCoinsEntriesTest, Tap_AWallOpensAtOnceAndAnAppEntryOnlyFromItsDialog) {
  SetArea(Area::BestOfferHorizontal, {E::Tapjoy, E::Sprellow, E::FyberGamesOffer}, {});
  platform::AppSettings::Set("sprellowMessengerUrl", "https://m.example/sprellow");
  // Has to precede the container: Tapjoy would otherwise not be ready, and its button would be
  // hidden when the test taps it.
  ConnectTapjoy();
  Container area =
      ShowContainer(Area::BestOfferHorizontal, {E::Tapjoy, E::Sprellow, E::FyberGamesOffer});

  ASSERT_TRUE(Find(area, E::Tapjoy)->button->Tap());
  EXPECT_TRUE(dialogs_.empty());
  EXPECT_EQ(PartnerSdk::CallsTo(PartnerSdk::Partner::Tapjoy).back().Operation, "ShowContent");

  ASSERT_TRUE(Find(area, E::Sprellow)->button->Tap());
  ASSERT_EQ(dialogs_.size(), 1u);
  const UI::FeedbackScreenDataPtr dialog = dialogs_.back();
  EXPECT_EQ(dialog->Type, UI::FeedbackScreenType::AppOffer);
  EXPECT_EQ(dialog->OfferwallEntry, E::Sprellow);
  EXPECT_EQ(dialog->TitleKey.Key, "Popup.AppOffer.Title");
  // The keys for the two descriptions carry the entry's own texts, here the button's label and the
  // "About it" from ShowContainer.
  EXPECT_EQ(dialog->FirstDescriptionKey.Key, "Sprellow");
  EXPECT_EQ(dialog->SecondDescriptionKey.Key, "About it");
  EXPECT_EQ(dialog->ImageText, "");
  ASSERT_TRUE(dialog->AppOfferImageSprite);
  EXPECT_EQ(dialog->AppOfferImageSprite->name, "Image_Sprellow");
  // The dialog shares the entry's reward object, so both show the same amount.
  EXPECT_EQ(dialog->CallToActionButtonTextReward, Find(area, E::Sprellow)->reward);
  // Opening the dialog must not open the link yet.
  EXPECT_TRUE(platform::Device::OpenedUrls().empty());

  // Its call to action reaches every enabled entry; only the named one acts.
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(dialog);
  // The event goes to all three entries of the container, so exactly one opened link shows that
  // the other two ignored it.
  EXPECT_EQ(platform::Device::OpenedUrls().size(), 1u);

  // The app-offer list's dialog names the games entry, which has no action here.
  engine::Log::ClearCaptured();
  // The same record is reused with another entry name, so the entry that reacts is chosen when the
  // event is raised and not when the dialog was opened.
  dialog->OfferwallEntry = E::FyberGamesOffer;
  UI::UIFeedbackScreen::OnFeedbackScreenCallToAction.Raise(dialog);
  EXPECT_EQ(platform::Device::OpenedUrls().size(), 1u);
  ASSERT_FALSE(engine::Log::Captured().empty());
  EXPECT_EQ(engine::Log::Captured().back().text,
            "PreOfferwall of type 'FyberGamesOffer' not implemented!");
}

// Three groups behave differently: partners without a controller are silent, entries without an
// action log one warning, and partners with a controller call their wall.
TEST_F(EarnCoinsEntriesTest, StartAction_RunsThePartnersWallOrWarnsForAnEntryWithoutAction) {
  // Without wrappers the partner entries do nothing and say nothing.
  for (E e : {E::Fyber, E::TapResearch, E::Pollfish, E::AyeTStudios, E::IronSource, E::Tapjoy})
    launcher_->StartAction(e);
  EXPECT_TRUE(engine::Log::Captured().empty());
  EXPECT_TRUE(PartnerSdk::Calls().empty());

  struct Case {
    E entry;
    const char* warning;
  };
  const Case cases[] = {
      {E::None, "PreOfferwall of type 'None' not implemented!"},
      {E::FyberAppOfTheDay, "PreOfferwall of type 'FyberAppOfTheDay' not implemented!"},
      {E::FriendsInvite, "PreOfferwall of type 'FriendsInvite' not implemented!"},
      {E::DailyReward, "PreOfferwall of type 'DailyReward' not implemented!"},
      {E::FyberGamesOffer, "PreOfferwall of type 'FyberGamesOffer' not implemented!"},
      {static_cast<E>(13), "PreOfferwall of type '13' not implemented!"}};
  for (const Case& c : cases) {
    // Cleared for each entry, so a size of one means that exactly this call wrote the line.
    engine::Log::ClearCaptured();
    launcher_->StartAction(c.entry);
    ASSERT_EQ(engine::Log::Captured().size(), 1u);
    EXPECT_EQ(engine::Log::Captured().back().text, c.warning);
  }

  // No start event is raised here. These three partners open their walls as soon as the controller
  // exists, and ironSource also needs an available wall.
  auto& partners = SceneRef().CreateGameObject("Partners");
  partners.AddComponent<Quiz::FyberController>();
  partners.AddComponent<Quiz::IronSourceController>();
  partners.AddComponent<Scripts::AyeTStudiosController>();
  PartnerSdk::SetIronSourceOfferwallAvailable(true);
  launcher_->StartAction(E::Fyber);
  launcher_->StartAction(E::IronSource);
  launcher_->StartAction(E::AyeTStudios);
  ASSERT_EQ(PartnerSdk::FyberRequests().size(), 1u);
  EXPECT_EQ(PartnerSdk::FyberRequests().back().Placement, "Coins");
  EXPECT_EQ(PartnerSdk::CallsTo(PartnerSdk::Partner::IronSource).back().Operation, "ShowOfferwall");
  EXPECT_EQ(PartnerSdk::CallsTo(PartnerSdk::Partner::AyeTStudios).back().Operation,
            "ShowOfferwall");
}

// Each tap must leave exactly one line for the player, either that the wall opened empty or why
// none opened.
TEST_F(EarnCoinsEntriesTest, StartAction_EveryWallTapSaysItsWallIsEmptyOrWhyNoneOpened) {
  std::vector<std::string> told;
  // The listener holds a reference to the local vector, so it has to be removed at the end of the
  // test, before the vector goes away.
  platform::Device::SetOutsideListener([&told](const std::string& line) { told.push_back(line); });
  auto& partners = SceneRef().CreateGameObject("Partners");
  partners.AddComponent<Quiz::FyberController>();
  partners.AddComponent<Quiz::IronSourceController>();
  partners.AddComponent<Scripts::AyeTStudiosController>();
  partners.AddComponent<Scripts::PollfishController>();
  partners.AddComponent<Scripts::TapResearchController>();
  ConnectTapjoy();  // also starts the others for this Android run

  // The expected lines are put together from these pieces, for example "(offer wall Tapjoy" +
  // empty + "offers" + hook. Survey partners use "surveys" in the same place.
  const std::string empty = " opens: the stand-in has no ";
  const std::string hook = "; book a finished offer with the devserver's test hook)";
  struct Step {
    const char* what;
    // Runs before the tap and may be null. What it changes stays in force for the steps after it.
    std::function<void()> before;
    E entry;
    std::string line;
  };
  // The order of the steps matters, because they share one state. The second Tapjoy tap is refused
  // since the wall from the first is still open; one frame later it has closed and a tap works
  // again. The desktop switch in the Pollfish step also applies to the ayeT-Studios step after it.
  const std::vector<Step> steps = {
      {"main partner", nullptr, E::Fyber, "(offer wall Fyber Coins" + empty + "offers" + hook},
      {"Tapjoy", nullptr, E::Tapjoy, "(offer wall Tapjoy" + empty + "offers" + hook},
      {"Tapjoy before its empty wall closed", nullptr, E::Tapjoy,
       "(no wall opens: Tapjoy is still loading its offers)"},
      {"Tapjoy once the empty wall closed", [this] { Eng().StepFrames(1); }, E::Tapjoy,
       "(offer wall Tapjoy" + empty + "offers" + hook},
      {"Tapjoy content not ready",
       [this] {
         // Closes the wall opened by the step before. Both causes give the same message, so
         // without this frame the refusal could come from the open wall instead of the missing
         // content.
         Eng().StepFrames(1);
         PartnerSdk::SetTapjoyContentReady(false);
       },
       E::Tapjoy, "(no wall opens: Tapjoy is still loading its offers)"},
      {"ironSource without a wall", nullptr, E::IronSource,
       "(no wall opens: ironSource has no offers ready yet)"},
      {"ironSource with one", [] { PartnerSdk::SetIronSourceOfferwallAvailable(true); },
       E::IronSource, "(offer wall IronSource" + empty + "offers" + hook},
      {"TapResearch not ready", nullptr, E::TapResearch,
       "(no wall opens: TapResearch has no survey wall ready yet)"},
      {"TapResearch ready", [] { PartnerSdk::ReportTapResearchPlacementReady(true); },
       E::TapResearch, "(offer wall TapResearch" + empty + "surveys" + hook},
      {"Pollfish", nullptr, E::Pollfish, "(offer wall Pollfish" + empty + "surveys" + hook},
      {"Pollfish without a survey", [] { PartnerSdk::SetPollfishSurveyPresent(false); },
       E::Pollfish, "(no wall opens: Pollfish has no survey for you right now)"},
      {"ayeT-Studios", nullptr, E::AyeTStudios,
       "(offer wall AyeTStudios" + empty + "offers" + hook},
      {"Pollfish on a desktop build",
       [] { engine::Application::SetPlatform(engine::RuntimePlatform::Desktop); }, E::Pollfish,
       "(no wall opens: Pollfish shows no surveys on a desktop build)"},
      {"ayeT-Studios on a desktop build", nullptr, E::AyeTStudios,
       "(no wall opens: ayeT-Studios shows no offers on a desktop build)"},
  };
  for (const Step& step : steps) {
    if (step.before) step.before();
    // Cleared after the preparation, so only lines caused by the tap itself are compared.
    told.clear();
    launcher_->StartAction(step.entry);
    EXPECT_EQ(told, std::vector<std::string>{step.line}) << step.what;
  }
  platform::Device::SetOutsideListener(nullptr);
}

// Each opened address is the configured one with the player's id added, in a form that differs per
// link: label=31, ref=velmora_31, and velmoraID=31 inside the nested link.
TEST_F(EarnCoinsEntriesTest, Links_CarryThePlayersIdAndOpenOnlyAsWebAddresses) {
  platform::AppSettings::Set("tavrinTrackerUrl", "https://track.example/tavrin");
  platform::AppSettings::Set("sprellowMessengerUrl", "https://m.example/sprellow");
  platform::AppSettings::Set("sprellowDynamicLinkUrl", "https://sprellow.example/");
  platform::AppSettings::Set("sprellowSocialPageUrl", "https://social.example/sprellow");
  platform::AppSettings::Set("sprellowAndroidPackage", "com.example.sprellow");
  platform::AppSettings::Set("sprellowIosStoreId", "123456");
  platform::AppSettings::Set("sprellowIosBundleId", "com.example.sprellow.ios");

  launcher_->OpenTavrin();
  // Without a package checker the messenger counts as missing: the dynamic link opens.
  launcher_->OpenSprellow();
  auto& apps = SceneRef().CreateGameObject("Apps").AddComponent<AppPackageController>();
  // With the messenger reported as installed, the same call opens the messenger link instead of
  // the dynamic one.
  apps.IsFacebookMessengerInstalled = true;
  launcher_->OpenSprellow();
  // The social page address is itself a parameter of the dynamic link, so it is percent-encoded
  // whole. Its ? and = become %3F and %3D, which keeps its query apart from the outer one.
  EXPECT_EQ(
      platform::Device::OpenedUrls(),
      (std::vector<std::string>{
          "https://track.example/tavrin?label=31",
          "https://sprellow.example/?link=https%3A%2F%2Fsocial.example%2Fsprellow%3FvelmoraID%3D31"
          "&apn=com.example.sprellow&amv=10007&isi=123456&ibi=com.example.sprellow.ios",
          "https://m.example/sprellow?ref=velmora_31"}));

  // Any other scheme is refused.
  for (const char* address :
       {"intent://open#Intent;end", "javascript:alert(1)", "file:///etc/passwd", "https://"}) {
    SCOPED_TRACE(address);
    // The address is changed after the launcher has already used the old one, so the setting is
    // read afresh for each call.
    platform::AppSettings::Set("tavrinTrackerUrl", address);
    engine::Log::ClearCaptured();
    launcher_->OpenTavrin();
    EXPECT_EQ(platform::Device::OpenedUrls().size(), 3u) << platform::Device::OpenedUrls().back();
    ASSERT_FALSE(engine::Log::Captured().empty());
    // A refusal is reported as a warning, and it is the last line the call writes.
    EXPECT_EQ(engine::Log::Captured().back().level, engine::LogLevel::Warning);
  }
}

}  // namespace
