// The consent screens: the combined legal screen stores both latest versions and opens the
// intro coin-boost screen, reporting its steps; the single-document screens accept one version
// and lead on, or quit the app when declined.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/AppStartController.h"
#include "core/Balancing.h"
#include "core/UIGeneralTermsAndConditions.h"
#include "core/UILegal.h"
#include "core/UIPrivacyPolicy.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Scene.h"
#include "engine/UiBuilder.h"
#include "platform/Device.h"
#include "platform/PlayerPrefs.h"
#include "server/AnalyticsController.h"
#include "tests/core/StartUpTestSupport.h"
#include "ui/UIController.h"
#include "ui/UIScreen.h"

namespace {

using com::ondrel::Velmora::AppStartController;
using com::ondrel::Velmora::Balancing;
using com::ondrel::Velmora::UIGeneralTermsAndConditions;
using com::ondrel::Velmora::UILegal;
using com::ondrel::Velmora::UIPrivacyPolicy;
using com::ondrel::Velmora::Scripts::AnalyticsController;
using com::ondrel::Velmora::UI::UIController;
using com::ondrel::Velmora::UI::UIScreen;
using GS = UIController::GameScreen;
using engine::UiBuilder;

class LegalConsentTest : public startup_test::StartUpTestBase {
 protected:
  void SetUp() override {
    auto& services = SceneRef().CreateGameObject("Services");
    services.AddComponent<UIController>();
    services.AddComponent<AnalyticsController>();
    balancing_ = &SceneRef().CreateGameObject("Balancing").AddComponent<Balancing>();
    balancing_->LatestPrivacyPolicyVersion = 3;
    balancing_->LatestGeneralTermsAndConditionsVersion = 2;
    events_ = AnalyticsController::OnAnalyticsEvent.Subscribe(
        [this](const std::string& name, const AnalyticsController::Properties& properties) {
          for (const auto& [key, value] : properties.items())
            events_seen_.push_back(name + "/" + key + "/" +
                                   (value.is_string() ? value.get<std::string>() : value.dump()));
        });
  }

  // A screen as the navigator switches it: its content shows only while it is current.
  engine::GameObject& Screen(GS type) {
    auto& object = UiBuilder::Panel(*SceneRef().Find("Services"),
                                    "Screen" + UIController::GameScreenName(type));
    object.AddComponent<engine::Canvas>();
    object.AddComponent<engine::GraphicRaycaster>();
    auto& content = UiBuilder::Panel(object, "Content");
    auto& screen = object.AddComponent<UIScreen>();
    screen.gameScreenType = type;
    screen.content = &content;
    content.SetActive(false);
    return content;
  }

  template <typename T>
  T& SingleDocument(GS type) {
    auto& content = Screen(type);
    auto& screen = content.AddComponent<T>();
    screen.acceptButton = &UiBuilder::AddButton(content, "Accept", "Accept");
    screen.declineButton = &UiBuilder::AddButton(content, "Decline", "Decline");
    return screen;
  }

  Balancing* balancing_ = nullptr;
  engine::Subscription events_;
  std::vector<std::string> events_seen_;
};

TEST_F(LegalConsentTest, ConfirmStoresBothLatestVersionsAndOpensTheIntroBoostScreen) {
  auto& content = Screen(GS::Legal);
  auto& legal = content.AddComponent<UILegal>();
  legal.confirmButton = &UiBuilder::AddButton(content, "Confirm", "Accept and continue");
  Screen(GS::IntroBoostBar);
  ASSERT_TRUE(AppStartController::NeedToAgreeToPrivacyPolicy());

  UIController::OpenScreen(GS::Legal);
  ASSERT_TRUE(content.ActiveInHierarchy());
  ASSERT_TRUE(legal.confirmButton->Tap());

  EXPECT_EQ(AppStartController::AgreedPrivacyPolicyVersion(), 3);
  EXPECT_EQ(AppStartController::AgreedGeneralTermsAndConditionsVersion(), 2);
  EXPECT_FALSE(AppStartController::NeedToAgreeToPrivacyPolicy());
  EXPECT_FALSE(AppStartController::NeedToAgreeToGeneralTermsAndConditions());
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::IntroBoostBar);
  EXPECT_FALSE(content.ActiveInHierarchy());
  EXPECT_EQ(events_seen_,
            (std::vector<std::string>{"LegalScreen/Step/Opened", "GameScreen/GameScreen/Legal",
                                      "LegalScreen/Step/AcceptedAll",
                                      "GameScreen/GameScreen/IntroBoostBar"}));
  // The click handler went with the screen.
  EXPECT_EQ(legal.confirmButton->onClick.ListenerCount(), 0u);
}

TEST_F(LegalConsentTest, LeavingTheLegalScreenWithoutConfirmingReportsNoAcceptance) {
  auto& content = Screen(GS::Legal);
  auto& legal = content.AddComponent<UILegal>();
  legal.confirmButton = &UiBuilder::AddButton(content, "Confirm", "Accept and continue");
  UIController::OpenScreen(GS::Legal);
  UIController::OpenScreen(GS::HomeScreen);
  UIController::OpenScreen(GS::Legal);
  EXPECT_EQ(events_seen_,
            (std::vector<std::string>{"LegalScreen/Step/Opened", "GameScreen/GameScreen/Legal",
                                      "GameScreen/GameScreen/HomeScreen", "LegalScreen/Step/Opened",
                                      "GameScreen/GameScreen/Legal"}));
  EXPECT_EQ(AppStartController::AgreedPrivacyPolicyVersion(), -1);
  EXPECT_EQ(legal.confirmButton->onClick.ListenerCount(), 1u);
}

TEST_F(LegalConsentTest, EnablingTheScreenMakesTheConfirmButtonUsableAgain) {
  auto& content = Screen(GS::Legal);
  auto& legal = content.AddComponent<UILegal>();
  legal.confirmButton = &UiBuilder::AddButton(content, "Confirm", "Accept and continue");
  UIController::OpenScreen(GS::Legal);
  legal.SetConfirmButtonAvailable(false);
  EXPECT_FALSE(legal.confirmButton->Tap());
  EXPECT_EQ(AppStartController::AgreedPrivacyPolicyVersion(), -1);
  UIController::OpenScreen(GS::HomeScreen);
  UIController::OpenScreen(GS::Legal);
  EXPECT_TRUE(legal.confirmButton->IsTappable());
  legal.SetConfirmButtonAvailable(false);
  legal.Reset();
  EXPECT_TRUE(legal.confirmButton->IsTappable());
}

TEST_F(LegalConsentTest, WithoutATuningRecordTheBuiltInLatestVersionsAreStored) {
  engine::GameObject::Destroy(&balancing_->GetGameObject());
  Eng().StepFrames(1);
  ASSERT_EQ(Balancing::Instance, nullptr);
  auto& content = Screen(GS::Legal);
  auto& legal = content.AddComponent<UILegal>();
  legal.AcceptConditions();
  EXPECT_EQ(AppStartController::AgreedPrivacyPolicyVersion(), 1);
  EXPECT_EQ(AppStartController::AgreedGeneralTermsAndConditionsVersion(), 1);
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::IntroBoostBar);
}

TEST_F(LegalConsentTest, AcceptingThePrivacyPolicyLeadsToTheTermsOnlyWhileTheyAreBehind) {
  const struct {
    const char* name;
    int agreedTerms;
    GS next;
  } cases[] = {
      {"terms never accepted", -1, GS::GeneralTermsAndConditions},
      {"terms one version behind", 1, GS::GeneralTermsAndConditions},
      {"terms current", 2, GS::HomeScreen},
  };
  auto& privacy = SingleDocument<UIPrivacyPolicy>(GS::PrivacyPolicy);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::PlayerPrefs::DeleteKey("AgreedPrivacyPolicyVersion");
    AppStartController::SetAgreedGeneralTermsAndConditionsVersion(c.agreedTerms);
    UIController::OpenScreen(GS::PrivacyPolicy);
    ASSERT_TRUE(privacy.acceptButton->Tap());
    EXPECT_EQ(AppStartController::AgreedPrivacyPolicyVersion(), 3);
    EXPECT_EQ(AppStartController::AgreedGeneralTermsAndConditionsVersion(), c.agreedTerms);
    EXPECT_EQ(UIController::CurrentGameScreen(), c.next);
  }
  EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(LegalConsentTest, AcceptingTheTermsStoresTheirVersionAndOpensHome) {
  auto& terms = SingleDocument<UIGeneralTermsAndConditions>(GS::GeneralTermsAndConditions);
  UIController::OpenScreen(GS::GeneralTermsAndConditions);
  ASSERT_TRUE(terms.acceptButton->Tap());
  EXPECT_EQ(AppStartController::AgreedGeneralTermsAndConditionsVersion(), 2);
  EXPECT_EQ(AppStartController::AgreedPrivacyPolicyVersion(), -1);
  EXPECT_EQ(UIController::CurrentGameScreen(), GS::HomeScreen);
  EXPECT_FALSE(engine::Application::QuitRequested());
}

class LegalDeclineTest : public LegalConsentTest, public ::testing::WithParamInterface<GS> {};

TEST_P(LegalDeclineTest, DecliningQuitsWithoutStoringAnything) {
  auto& privacy = SingleDocument<UIPrivacyPolicy>(GS::PrivacyPolicy);
  auto& terms = SingleDocument<UIGeneralTermsAndConditions>(GS::GeneralTermsAndConditions);
  engine::Button* decline =
      GetParam() == GS::PrivacyPolicy ? privacy.declineButton : terms.declineButton;
  UIController::OpenScreen(GetParam());
  std::vector<std::string> told;
  platform::Device::SetOutsideListener([&told](const std::string& line) { told.push_back(line); });
  ASSERT_TRUE(decline->Tap());
  platform::Device::SetOutsideListener(nullptr);
  EXPECT_TRUE(engine::Application::QuitRequested());
  EXPECT_EQ(told, std::vector<std::string>{
                      "(you declined, so the game closes; start it again to accept)"});
  EXPECT_EQ(UIController::CurrentGameScreen(), GetParam());
  EXPECT_EQ(AppStartController::AgreedPrivacyPolicyVersion(), -1);
  EXPECT_EQ(AppStartController::AgreedGeneralTermsAndConditionsVersion(), -1);
}

INSTANTIATE_TEST_SUITE_P(BothDocuments, LegalDeclineTest,
                         ::testing::Values(GS::PrivacyPolicy, GS::GeneralTermsAndConditions),
                         [](const ::testing::TestParamInfo<GS>& info) {
                           return UIController::GameScreenName(info.param);
                         });

}  // namespace
